"""Runs a program as its child and writes how it ended, read from its wait status: "exit N" or
"signal N". A shell's $? cannot tell the two apart (128 + N is both a death by signal N and an
exit with that code).

    report_end.py PID_FILE END_FILE PROGRAM [ARGUMENT...]

PID_FILE gets the program's process id once it is started. The program starts with every
signal at its default action, as a shell would start it.
"""

import os
import signal
import sys


def write_whole(path, text):
    """Writes text so that a reader sees all of it or no file at all."""
    with open(path + ".part", "w") as f:
        f.write(text)
    os.rename(path + ".part", path)


def main():
    pid_file, end_file, *command = sys.argv[1:]
    # The terminal's Ctrl-C and Ctrl-\ go to the whole process group; this one outlives them.
    for number in (signal.SIGINT, signal.SIGQUIT):
        signal.signal(number, signal.SIG_IGN)
    pid = os.fork()
    if pid == 0:
        for number in signal.valid_signals():
            try:
                signal.signal(number, signal.SIG_DFL)
            except (OSError, ValueError):
                pass  # SIGKILL, SIGSTOP
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    write_whole(pid_file, "%d\n" % pid)
    _, status = os.waitpid(pid, 0)
    if os.WIFSIGNALED(status):
        write_whole(end_file, "signal %d\n" % os.WTERMSIG(status))
    else:
        write_whole(end_file, "exit %d\n" % os.WEXITSTATUS(status))


if __name__ == "__main__":
    main()
