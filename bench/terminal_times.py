#!/usr/bin/env python3
"""Times the program in an 80 x 25 tmux pane: start-up until the main menu's prompt shows, and a
run of SENTENCES sentences from Enter until the end prompt shows, against `cat` of the same text
in the same pane. The screen is polled with capture-pane; every figure is a median of RUNS.

Usage: terminal_times.py VORKEL SAMPLE_FOLDER [SENTENCES [RUNS]]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

MENU_PROMPT = "Syötä valintakoodi tai 'Enter' aloittaaksesi"
END_PROMPT = "Paina mitä tahansa näppäintä luettuasi"
SERVER = "vorkel-times-%d" % os.getpid()


def tmux(*args):
    return subprocess.run(["tmux", "-L", SERVER, "-f", "/dev/null", *args],
                          capture_output=True, text=True, check=False).stdout


def wait_for(text, timeout=60.0):
    """Seconds until text shows in the pane, polling as fast as capture-pane answers."""
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        if text in tmux("capture-pane", "-p", "-t", "t"):
            return time.monotonic()
        time.sleep(0.0005)
    raise TimeoutError(text)


def session(command, folder):
    tmux("kill-server")
    time.sleep(0.2)  # the old server lets go of its socket
    tmux("new-session", "-d", "-s", "t", "-x", "80", "-y", "25", "-c", folder,
         "sh", "-c", (command + "; " if command else "") + "sleep 30")


def start_up(vorkel, folder):
    session("", folder)
    wait_for("")
    start = time.monotonic()
    tmux("respawn-pane", "-k", "-t", "t", "-c", folder, vorkel)
    return wait_for(MENU_PROMPT) - start


def interactive_run(vorkel, folder, sentences):
    session("exec %s Tarvakki.Fzk %d" % (vorkel, sentences), folder)
    wait_for(MENU_PROMPT)
    start = time.monotonic()
    tmux("send-keys", "-t", "t", "Enter")
    return wait_for(END_PROMPT) - start


def main():
    vorkel, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    sentences = int(sys.argv[3]) if len(sys.argv) > 3 else 5000
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    with tempfile.TemporaryDirectory() as work:
        text = os.path.join(work, "run.txt")
        subprocess.run([vorkel, "--batch", "--seed", "1", "--output", text,
                        os.path.join(folder, "Tarvakki.Fzk"), str(sentences)], check=True)
        ups, runs_s = [], []
        try:
            for _ in range(runs):
                ups.append(start_up(vorkel, folder))
                runs_s.append(interactive_run(vorkel, folder, sentences))
        finally:
            tmux("kill-server")
        # cat is timed from a marker of its own start: the shell runs it at once.
        cats = []
        try:
            for _ in range(runs):
                session("", folder)
                wait_for("")
                start = time.monotonic()
                tmux("respawn-pane", "-k", "-t", "t", "-c", folder,
                     "sh -c 'cat %s; echo CAT-ENDED; sleep 30'" % text)
                cats.append(wait_for("CAT-ENDED") - start)
        finally:
            tmux("kill-server")
    ms = lambda values: statistics.median(values) * 1000
    print("start-up to the main menu:  %7.1f ms (median of %d)" % (ms(ups), runs))
    print("run of %d sentences:      %7.1f ms" % (sentences, ms(runs_s)))
    print("cat of the same text:       %7.1f ms" % ms(cats))
    print("run / cat:                  %7.2f" % (statistics.median(runs_s) / statistics.median(cats)))


if __name__ == "__main__":
    main()
