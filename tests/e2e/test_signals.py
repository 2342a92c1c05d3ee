"""Every signal that would end the program, in every state it can be in: the terminal is given
back cooked, a disk file or batch output ends with its last whole line, and then the program ends
killed by the signal itself (a shell shows 128 + the signal and stops its loop)."""

import concurrent.futures
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import MENU_PROMPT  # noqa: E402
import test_faults as faults  # noqa: E402
import tmux_harness  # noqa: E402

SIGNALS = [
    ("Ctrl-C", signal.SIGINT, "C-c"),
    ("Ctrl-\\", signal.SIGQUIT, "C-\\"),
    ("SIGTERM", signal.SIGTERM, None),
    ("SIGHUP", signal.SIGHUP, None),
    ("SIGUSR1", signal.SIGUSR1, None),
    ("SIGUSR2", signal.SIGUSR2, None),
    ("SIGALRM", signal.SIGALRM, None),
    ("SIGSEGV", signal.SIGSEGV, None),  # a crash
]
BIG = "Iso.Fzk"  # 20 GB of nothing: its load would take minutes


def send(s, number, key):
    if key:
        s.press(key)
    else:
        os.kill(s.program_pid(), number)


def wait_until_open(s, name):
    """Waits until the program has the file open: it is being loaded."""
    pid = s.program_pid()
    s.wait_until(lambda: any(path.endswith("/" + name)
                             for path in tmux_harness.open_paths(pid).values()), "opening " + name)


def at_main_menu(s):
    s.wait_for(MENU_PROMPT, row=23)


def during_a_run(s):
    screens.name_disk_file(s, "Ulos.txt")
    faults.start_and_step(s, 40)
    return [row.rstrip() for row in faults.steady_screen(s)]


def text_rows(rows):
    """The rows of a run's text below its title, blank ones kept, up to the last that holds any."""
    text = list(rows)
    while text and not text[-1].strip():
        text.pop()
    return [row.rstrip() for row in text]


def during_a_load_at_start_up(s):
    wait_until_open(s, BIG)


def during_a_load_in_the_file_names_dialog(s):
    screens.open_file_names(s)
    s.send_keys(BIG)
    s.press("Enter")
    wait_until_open(s, BIG)


def in_the_file_names_dialog(s):
    screens.open_file_names(s)
    s.send_keys("Puoli")
    s.wait_for("Puoli", row=23)  # typed ahead, it would reach the shell after the end


STATES = [
    ("main menu", at_main_menu, []),
    # A seed where the text has a blank line (a paragraph ends with a full line).
    ("run with disk output", during_a_run, ["--seed", "5", "Tarvakki.Fzk", "6000"]),
    ("load at start-up", during_a_load_at_start_up, [BIG]),
    ("load in the F dialog", during_a_load_in_the_file_names_dialog, []),
    ("F dialog", in_the_file_names_dialog, []),
]


def interactive_case(state, number, key):
    """Runs one case; the list of what went wrong."""
    _, reach, args = state
    errors = []
    folder = tempfile.mkdtemp(prefix="vorkel-signal-")
    try:
        with open(os.path.join(folder, "Tarvakki.Fzk"), "wb") as f:
            f.write(faults.PHRASES)
        with open(os.path.join(folder, BIG), "wb") as f:
            f.truncate(20 << 30)  # sparse: nothing on the disk
        with tmux_harness.Session([tmux_harness.vorkel_bin()] + (args or ["Tarvakki.Fzk"]),
                                  cwd=folder, keep_shell=True) as s:
            try:
                shown = reach(s)
                sent = time.monotonic()
                send(s, number, key)
                code = s.exit_code(timeout=10)
                took = time.monotonic() - sent
                if code != -number:
                    errors.append("ended with %s, not killed by the signal"
                                  % ("exit code %d" % code if code >= 0 else "signal %d" % -code))
                if took > 1.5:
                    errors.append("ended %.1f s after the signal" % took)
                if s.alternate_screen():
                    errors.append("left in the alternate screen")
                if not faults.terminal_is_cooked(s):
                    errors.append("the terminal is not cooked")
                if shown is not None:
                    # Row 2 is the title, row 3 the blank line the title's line ends with.
                    lines = faults.file_lines(os.path.join(folder, "Ulos.txt"))
                    written = text_rows(shown[3:])
                    if lines[-1] != "":
                        errors.append("the disk file ends mid-line")
                    if len(written) < 4 or text_rows(lines[1:-1]) != written:
                        errors.append("the disk file does not hold the lines shown")
            except AssertionError as failure:
                errors.append(str(failure))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return errors


class SignalsInEveryState(unittest.TestCase):
    def test_each_signal_ends_the_program_cleanly_in_each_state(self):
        cases = [(state, entry) for state in STATES for entry in SIGNALS]
        # Each case has a tmux server of its own, so a few run side by side.
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(
                lambda case: interactive_case(case[0], case[1][1], case[1][2]), cases))
        for (state, entry), errors in zip(cases, results):
            with self.subTest(state=state[0], signal=entry[0]):
                self.assertEqual(errors, [])

    def test_each_signal_ends_a_batch_run_with_whole_lines(self):
        folder = tempfile.mkdtemp(prefix="vorkel-batch-signal-")
        command = [tmux_harness.vorkel_bin(), "--batch", "--seed", "5",
                   os.path.join(tmux_harness.source_dir(), "sample", "Tarvakki.Fzk"), "1000000"]
        whole = os.path.join(folder, "whole.txt")
        subprocess.run(command + ["--output", whole], check=True, timeout=120)
        with open(whole, "rb") as f:
            expected = f.read()
        for name, number, _ in SIGNALS:
            with self.subTest(signal=name):
                out = os.path.join(folder, "out.txt")
                run = subprocess.Popen(command + ["--output", out], stderr=subprocess.PIPE)
                self.addCleanup(lambda run=run: run.poll() is None and run.kill())
                deadline = time.monotonic() + 10
                while not os.path.exists(out) or os.path.getsize(out) == 0:
                    self.assertIsNone(run.poll(), "the run ended before it wrote")
                    self.assertLess(time.monotonic(), deadline, "nothing written within 10 s")
                    time.sleep(0.001)
                run.send_signal(number)
                _, errors = run.communicate(timeout=10)
                self.assertEqual(run.returncode, -number)
                self.assertEqual(errors, b"")
                with open(out, "rb") as f:
                    written = f.read()
                self.assertLess(len(written), len(expected), "ended before its end")
                self.assertTrue(written.endswith(b"\n"))
                self.assertEqual(written, expected[: len(written)])
                os.unlink(out)
        os.unlink(whole)
        os.rmdir(folder)

    def test_a_signal_ends_a_batch_run_whose_reader_takes_nothing(self):
        command = [tmux_harness.vorkel_bin(), "--batch", "--seed", "5",
                   os.path.join(tmux_harness.source_dir(), "sample", "Tarvakki.Fzk"), "1000000"]
        whole = subprocess.run(command, stdout=subprocess.PIPE, check=True, timeout=120).stdout
        for name, number in [("Ctrl-C", signal.SIGINT), ("SIGTERM", signal.SIGTERM)]:
            with self.subTest(signal=name):
                # The pipe is held open and never read: the output's write blocks on a full pipe.
                run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                self.addCleanup(lambda run=run: run.poll() is None and run.kill())
                time.sleep(0.5)
                self.assertIsNone(run.poll(), "the run ended with its reader taking nothing")
                run.send_signal(number)
                run.wait(timeout=5)
                self.assertEqual(run.returncode, -number)
                written = run.stdout.read()
                self.assertEqual(run.stderr.read(), b"")
                run.stdout.close()
                run.stderr.close()
                self.assertGreater(len(written), 0)
                self.assertEqual(written, whole[: len(written)])

    def test_a_reader_that_goes_ends_a_batch_run_killed_by_sigpipe(self):
        run = subprocess.Popen(
            [tmux_harness.vorkel_bin(), "--batch", "--seed", "5",
             os.path.join(tmux_harness.source_dir(), "sample", "Tarvakki.Fzk"), "1000000"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.assertEqual(len(run.stdout.read(100)), 100)  # as head -c 100 does
        run.stdout.close()
        errors = run.stderr.read()
        run.stderr.close()
        run.wait(timeout=10)
        self.assertEqual((run.returncode, errors), (-signal.SIGPIPE, b""))


class ShellLoop(unittest.TestCase):
    def test_ctrl_c_stops_the_loop_of_the_shell_around_it(self):
        with open(os.path.join(tmux_harness.source_dir(), "sample", "Tarvakki.Fzk"), "rb") as f:
            sample = f.read()
        with tmux_harness.Session(["bash", "--norc", "--noprofile", "-i"], env={"PS1": "$ "},
                                  files={"Tarvakki.Fzk": sample}, keep_shell=True) as s:
            s.wait_for("$ ")
            s.send_keys("for i in 1 2; do %s; echo next $i; done" % tmux_harness.vorkel_bin())
            s.press("Enter")
            s.wait_for(faults.MENU_PROMPT, row=23)
            s.press("C-c")
            # The shell answers the typed stty only once the loop is over.
            self.assertTrue(faults.terminal_is_cooked(s))
            self.assertNotIn("next 1", [row.strip() for row in s.screen()], "the loop went on")


if __name__ == "__main__":
    unittest.main()
