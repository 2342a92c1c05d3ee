"""The real program in a private tmux server with a fixed 80 x 25 pane.

    with tmux_harness.Session([tmux_harness.vorkel_bin()], cwd=folder) as s:
        s.wait_for("Valitse")
        s.send_keys("x")
        assert s.exit_code() == 0

Each session has its own server, its own temporary folder (s.folder, the default working
folder) and its own printer port path (VORKEL_LPT1 is s.folder/lpt1 unless given; nothing is
there, so no printer is attached, until a test makes a file or FIFO there). The pane
stays open after the program ends, so its last screen can still be read. When the block
fails, the last screen is printed; the server is always killed.
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

ROWS = 25
COLUMNS = 80


def source_dir():
    return os.environ.get(
        "VORKEL_SOURCE", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    )


def vorkel_bin():
    return os.path.abspath(os.environ.get("VORKEL_BIN", os.path.join(source_dir(), "build", "vorkel")))


def fixture(name):
    return os.path.join(source_dir(), "tests", "fixtures", name)


class NotShown(AssertionError):
    """A wait that timed out; its message holds the last screen."""


def wait_until(condition, what, timeout=10.0):
    """Waits until condition() is true; fails after timeout, naming what was awaited."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("%s: not within %.0f s" % (what, timeout))
        time.sleep(0.02)


def open_paths(pid):
    """The paths the process's descriptors name, by descriptor number ({} once it has ended)."""
    folder = "/proc/%d/fd" % pid
    paths = {}
    try:
        for fd in os.listdir(folder):
            try:
                paths[int(fd)] = os.readlink(os.path.join(folder, fd))
            except OSError:
                pass  # closed meanwhile
    except OSError:
        pass
    return paths


def catches(pid, number):
    """Whether the process has a handler of its own for the signal (its SigCgt mask)."""
    try:
        with open("/proc/%d/status" % pid) as f:
            caught = next(line for line in f if line.startswith("SigCgt:")).split()[1]
    except (OSError, StopIteration):
        return False
    return bool(int(caught, 16) >> (number - 1) & 1)


def format_screen(rows):
    return "\n".join("%2d|%s|" % (number, row) for number, row in enumerate(rows, 1))


class Session:
    """One program run in a pane. files (name -> bytes) are written into the folder before the
    program starts; keep_shell leaves an interactive shell in the pane afterwards (prompt "$ ")
    so that a test can check the terminal is usable."""

    def __init__(self, args, cwd=None, env=None, width=COLUMNS, height=ROWS, keep_shell=False,
                 files=None):
        self.server = "vorkel-%d-%s" % (os.getpid(), uuid.uuid4().hex[:8])
        self.folder = tempfile.mkdtemp(prefix="vorkel-e2e-")
        for name, data in (files or {}).items():
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)
        self.height = height
        # How the program started and ended is kept apart, so the folder holds only its files.
        self._own_folder = tempfile.mkdtemp(prefix="vorkel-e2e-session-")
        self._end_file = os.path.join(self._own_folder, "end")
        self._pid_file = os.path.join(self._own_folder, "pid")
        variables = {"LANG": "C.UTF-8", "VORKEL_LPT1": os.path.join(self.folder, "lpt1")}
        variables.update(env or {})
        # A Ctrl-C reaches the pane's shell too; trapped, it outlives a program killed by the
        # signal. How the program ended comes from its wait status, in report_end.py.
        report_end = os.path.join(os.path.dirname(os.path.abspath(__file__)), "report_end.py")
        command = "trap : INT; env %s %s; exec %s" % (
            " ".join(shlex.quote("%s=%s" % item) for item in variables.items()),
            " ".join(shlex.quote(str(a)) for a in
                     [sys.executable, report_end, self._pid_file, self._end_file, *args]),
            "env PS1='$ ' sh -i" if keep_shell else "sleep 100000",
        )
        self._socket = None
        try:
            self._tmux(
                "new-session", "-d", "-s", "main", "-x", str(width), "-y", str(height),
                "-c", cwd or self.folder, command,
            )
            # A killed server leaves its socket behind; close() removes it.
            self._socket = self._tmux("display-message", "-p", "#{socket_path}").strip()
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None and not issubclass(kind, NotShown):
            self.print_screen(sys.stderr)
        self.close()
        return False

    def close(self):
        subprocess.run(["tmux", "-L", self.server, "kill-server"], capture_output=True)
        if self._socket:
            try:
                os.unlink(self._socket)
            except FileNotFoundError:
                pass
        shutil.rmtree(self.folder, ignore_errors=True)
        shutil.rmtree(self._own_folder, ignore_errors=True)

    def _tmux(self, *args):
        done = subprocess.run(
            ["tmux", "-u", "-L", self.server, "-f", "/dev/null", *args],
            capture_output=True, text=True, encoding="utf-8",
        )
        if done.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (args[0], done.stderr.strip()))
        return done.stdout

    def send_keys(self, text):
        """Types text literally, as the user would."""
        self._tmux("send-keys", "-t", "main", "-l", text)

    def press(self, *keys):
        """Presses named keys: Enter, Escape, BSpace, Tab, Up, Down, Left, Right, Home, End,
        PPage, NPage, IC, DC, F1..F10, C-c."""
        self._tmux("send-keys", "-t", "main", *keys)

    def resize(self, width, height):
        self.height = height
        self._tmux("resize-window", "-t", "main", "-x", str(width), "-y", str(height))

    def screen(self):
        """The pane as a list of rows (the first is row 1), each padded to the pane's width."""
        text = self._tmux("capture-pane", "-p", "-t", "main")
        width = int(self._tmux("display", "-p", "-t", "main", "#{pane_width}"))
        rows = text.split("\n")[: self.height]
        rows += [""] * (self.height - len(rows))
        return [row.ljust(width) for row in rows]

    def row(self, number):
        return self.screen()[number - 1]

    def cursor(self):
        """(column, row) of the pane's cursor, from 1."""
        x, y = self._tmux("display", "-p", "-t", "main", "#{cursor_x} #{cursor_y}").split()
        return int(x) + 1, int(y) + 1

    def wait_for(self, text, row=None, timeout=10.0):
        """Waits until text shows on the screen (or on the given row); fails after timeout."""
        deadline = time.monotonic() + timeout
        while True:
            rows = self.screen()
            shown = rows[row - 1] if row else "\n".join(rows)
            if text in shown:
                return rows
            if time.monotonic() > deadline:
                where = "row %d" % row if row else "the screen"
                raise NotShown(
                    "%r did not show on %s within %.0f s\n---- last screen ----\n%s"
                    % (text, where, timeout, format_screen(rows))
                )
            time.sleep(0.05)

    def bell_rang(self):
        """Whether the program has rung the terminal's bell since the session began."""
        return self._tmux("display", "-p", "-t", "main", "#{window_bell_flag}").strip() == "1"

    def alternate_screen(self):
        """Whether the pane shows the terminal's alternate screen (curses is running)."""
        return self._tmux("display", "-p", "-t", "main", "#{alternate_on}").strip() == "1"

    def wait_until(self, condition, what, timeout=10.0):
        """Waits until condition() is true; fails after timeout, naming what was awaited."""
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise NotShown(
                    "%s did not happen within %.0f s\n---- last screen ----\n%s"
                    % (what, timeout, format_screen(self.screen()))
                )
            time.sleep(0.05)

    def _written(self, path, what, timeout):
        deadline = time.monotonic() + timeout
        while True:
            try:
                with open(path) as f:
                    return f.read().split()
            except FileNotFoundError:
                pass
            if time.monotonic() > deadline:
                raise AssertionError("the program did not %s within %.0f s" % (what, timeout))
            time.sleep(0.05)

    def exit_code(self, timeout=10.0):
        """Once the program has ended: its exit code, or minus the signal that killed it (as
        Python's returncode); fails after timeout."""
        how, number = self._written(self._end_file, "end", timeout)
        return int(number) if how == "exit" else -int(number)

    def program_pid(self, timeout=10.0):
        """The process id of the program."""
        return int(self._written(self._pid_file, "start", timeout)[0])

    def print_screen(self, out):
        try:
            rows = self.screen()
        except RuntimeError as error:
            print("(no screen: %s)" % error, file=out)
            return
        print("---- last screen ----\n" + format_screen(rows), file=out)

