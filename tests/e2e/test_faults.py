"""Faults from outside: a full disk, disk and printer readers that stall, crawl or go away,
hostile phrase files and a terminal resized mid-run. None may crash, hang or lose written lines.
Signals are in test_signals.py."""

import fcntl
import os
import random
import shutil
import signal
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import MENU_PROMPT, END_PROMPT, NOT_FOUND, DISK_FAILED, PRINTER_FAILED  # noqa: E402
import tmux_harness  # noqa: E402

PHRASES = (
    b"Otsikko\r\nLoppu\r\nAlku\r\n"
    b"#yksi $\r\nkaksi+kolme $\r\n#nelj\x84 $\r\nviisi, $\r\n#kuusi $\r\nseitsem\x84n. $\r\n"
    b"#kahdeksan $\r\nyhdeks\x84n. $\r\n"
)


def session(sentences="6", files=None, **options):
    return tmux_harness.Session(
        [tmux_harness.vorkel_bin(), "Tarvakki.Fzk", sentences],
        files=dict({"Tarvakki.Fzk": PHRASES}, **(files or {})), **options
    )


def start_and_step(s, phrases):
    """Starts a run that pauses after its first phrase, then lets it compose that many more.
    A waiting key pauses a run and the next key resumes it, so each pair of keys typed ahead is
    one more phrase: the run stops at a known point, however fast it is."""
    s.send_keys("\r" + "a" + "bc" * phrases)  # in one go, before the run could end


def steady_screen(s, settle=0.3, timeout=10.0):
    """The screen once it has stopped changing."""
    deadline = time.monotonic() + timeout
    previous = s.screen()
    while time.monotonic() < deadline:
        time.sleep(settle)
        current = s.screen()
        if current == previous:
            return current
        previous = current
    raise AssertionError("the screen kept changing")


def file_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("cp437").split("\r\n")


def terminal_is_cooked(s):
    s.wait_for("$ ")
    # The marker is printed as "stty-2done", which the typed command does not show.
    s.send_keys("stty -a | tr ' ' '\\n' | grep -x -e echo -e icanon -e -echo -e -icanon;"
                " echo stty-$((1+1))done")
    s.press("Enter")
    shown = [row.strip() for row in s.wait_for("stty-2done")]
    return "echo" in shown and "icanon" in shown and "-echo" not in shown


STALL_MS = "1000"  # the stall bound for the tests, instead of 10 s


def open_small_fifo(path):
    """Makes a FIFO of one page and opens its reading end: a writer finds it full after 4 kB."""
    os.mkfifo(path)
    reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    fcntl.fcntl(reader, fcntl.F_SETPIPE_SZ, 4096)
    return reader


class DiskFileFails(unittest.TestCase):
    def test_the_run_ends_normally_and_says_the_file_could_not_be_written(self):
        # A full disk; a pipe that nobody reads; a pipe whose reader never reads.
        for name in ("/dev/full", "Putki", "Seis"):
            with self.subTest(output=name), session("200", env={"VORKEL_STALL_MS": STALL_MS}) as s:
                os.mkfifo(os.path.join(s.folder, "Putki"))
                reader = open_small_fifo(os.path.join(s.folder, "Seis"))
                self.addCleanup(os.close, reader)
                screens.name_disk_file(s, name)
                s.press("Enter")
                rows = s.wait_for(END_PROMPT, row=24)
                self.assertIn(DISK_FAILED, rows[22])
                self.assertIn("Loppu", "\n".join(rows))
                s.send_keys("x")
                screens.quit_from_main_menu(self, s)


class KilledWhilePaused(unittest.TestCase):
    def test_the_disk_file_holds_what_the_screen_shows(self):
        for phrases in (0, 40):  # paused as the title shows, and a screen later
            with self.subTest(phrases=phrases), session("6000") as s:
                screens.name_disk_file(s, "Ulos.txt")
                start_and_step(s, phrases)
                shown = [row.rstrip() for row in steady_screen(s)]
                os.kill(s.program_pid(), signal.SIGKILL)
                s.exit_code()
                lines = file_lines(os.path.join(s.folder, "Ulos.txt"))
                self.assertEqual(lines[0].strip(), "Otsikko")
                written = [row for number, row in enumerate(shown, 1) if row and number != 2]
                self.assertEqual([line.rstrip() for line in lines[1:-1]], written)
                self.assertEqual(lines[-1], "")


class PrinterReaderGoes(unittest.TestCase):
    def test_the_run_goes_on_and_the_next_check_reports_the_printer(self):
        folder = tempfile.mkdtemp(prefix="vorkel-fifo-")
        self.addCleanup(shutil.rmtree, folder, True)
        fifo = os.path.join(folder, "lpt1")
        os.mkfifo(fifo)
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        received = []

        def read_a_little_then_go():
            got = 0
            while got < 4000:
                try:
                    chunk = os.read(reader, 4096)
                except BlockingIOError:
                    time.sleep(0.01)
                    continue
                got += len(chunk)
            received.append(got)
            os.close(reader)

        with session("3000", env={"VORKEL_LPT1": fifo}) as s:
            s.wait_for(MENU_PROMPT, row=23)
            screens.choose_printer(s)
            thread = threading.Thread(target=read_a_little_then_go, daemon=True)
            thread.start()
            s.press("Enter")
            s.wait_for(END_PROMPT, row=24, timeout=60)
            thread.join(5)
            self.assertTrue(received, "the reader took its bytes and went")
            s.send_keys("x")
            s.wait_for(MENU_PROMPT, row=23)
            screens.choose_output(s, "k")
            s.wait_for(PRINTER_FAILED, row=23)
            s.wait_for("'K'=Kirjoitin", row=23)  # asked again
            s.press("Enter")
            screens.quit_from_main_menu(self, s)


    def test_a_reader_that_stops_reading_holds_the_run_up_once(self):
        folder = tempfile.mkdtemp(prefix="vorkel-fifo-")
        self.addCleanup(shutil.rmtree, folder, True)
        fifo = os.path.join(folder, "lpt1")
        reader = open_small_fifo(fifo)  # open, and never read
        self.addCleanup(os.close, reader)
        with session("3000", env={"VORKEL_LPT1": fifo, "VORKEL_STALL_MS": STALL_MS}) as s:
            s.wait_for(MENU_PROMPT, row=23)
            screens.choose_printer(s)
            started = time.monotonic()
            s.press("Enter")
            # The pipe fills after 4 kB; one wait of the stall bound, not one per line.
            s.wait_for(END_PROMPT, row=24, timeout=30)
            self.assertLess(time.monotonic() - started, 6)
            s.send_keys("x")
            s.wait_for(MENU_PROMPT, row=23)
            screens.choose_output(s, "k")
            s.wait_for(PRINTER_FAILED, row=23)
            s.wait_for("'K'=Kirjoitin", row=23)
            s.press("Enter")
            screens.quit_from_main_menu(self, s)


class SlowPrinter(unittest.TestCase):
    def test_a_slow_reader_gets_every_byte_of_the_run(self):
        """The bytes a slow FIFO reader receives are the bytes the same run (the same seed) writes
        to a regular file; the next check finds the printer working."""
        received = {}
        for port in ("file", "slow"):
            folder = tempfile.mkdtemp(prefix="vorkel-slow-")
            self.addCleanup(shutil.rmtree, folder, True)
            path = os.path.join(folder, "lpt1")
            if port == "file":
                open(path, "wb").close()
            else:
                reader = open_small_fifo(path)
                got = bytearray()
                done = threading.Event()

                def read_slowly():  # 1.6 kB a second: room for more only every 2.6 s
                    while True:
                        try:
                            chunk = os.read(reader, 64)
                        except BlockingIOError:
                            chunk = b""
                        if not chunk and done.is_set():
                            return
                        got.extend(chunk)
                        time.sleep(0.04)

                thread = threading.Thread(target=read_slowly, daemon=True)
                thread.start()
            with tmux_harness.Session(
                [tmux_harness.vorkel_bin(), "--seed", "7", "Tarvakki.Fzk", "120"],
                files={"Tarvakki.Fzk": PHRASES},
                env={"VORKEL_LPT1": path, "VORKEL_STALL_MS": "300"},
            ) as s:
                s.wait_for(MENU_PROMPT, row=23)
                screens.choose_printer(s)
                s.press("Enter")
                s.wait_for(END_PROMPT, row=24, timeout=60)
                s.send_keys("x")
                s.wait_for(MENU_PROMPT, row=23)
                screens.choose_output(s, "k")  # the check: the port still works
                s.wait_for(MENU_PROMPT, row=23)
                self.assertIn("Kirjoitin", s.row(13))
                s.send_keys("x")
                self.assertEqual(s.exit_code(), 0)
            if port == "file":
                with open(path, "rb") as f:
                    received[port] = f.read()
            else:
                done.set()
                thread.join(30)
                os.close(reader)
                received[port] = bytes(got)
        self.assertGreater(len(received["file"]), 4096)  # more than the pipe holds
        self.assertEqual(received["slow"], received["file"])


def fifty_megabytes_of_preface():
    remark = b"Huomautus ennen osioita, ei tallenneta. " * 2 + b"\r\n"
    body = PHRASES.index(b"#")
    return PHRASES[:body] + remark * (50 * 1024 * 1024 // len(remark)) + PHRASES[body:]


class HostilePhraseFiles(unittest.TestCase):
    def test_each_file_is_loaded_or_refused_with_its_message(self):
        # Without Ctrl-Z, which would end the file at once.
        binary = random.Random(437).randbytes(4096).replace(b"\x1a", b"")
        cases = [
            ("folder", lambda path: os.mkdir(path), NOT_FOUND),
            ("read fails", lambda path: os.symlink("/proc/self/mem", path), NOT_FOUND),
            ("pipe nobody writes", lambda path: os.mkfifo(path), NOT_FOUND),
            ("endless device", lambda path: os.symlink("/dev/zero", path), NOT_FOUND),
            ("empty", lambda path: open(path, "wb").close(),
             "Virheellinen syöttötiedosto, rivi 1: ei yhtään osiota"),
            ("binary", lambda path: open(path, "wb").write(binary),
             "Virheellinen syöttötiedosto, rivi 4: $-merkki ennen ensimmäistä osiota"),
            ("50 MB", lambda path: open(path, "wb").write(fifty_megabytes_of_preface()),
             MENU_PROMPT),
        ]
        if os.geteuid() != 0:  # the superuser reads any file
            cases.append(("no permission",
                          lambda path: (open(path, "wb").write(PHRASES), os.chmod(path, 0)),
                          NOT_FOUND))
        for name, make, expected in cases:
            with self.subTest(file=name):
                folder = tempfile.mkdtemp(prefix="vorkel-hostile-")
                self.addCleanup(shutil.rmtree, folder, True)
                make(os.path.join(folder, "Vaikea.Fzk"))
                with tmux_harness.Session([tmux_harness.vorkel_bin(), "Vaikea.Fzk"], cwd=folder) as s:
                    rows = s.wait_for(expected, row=23, timeout=30)
                    if expected == MENU_PROMPT:
                        self.assertEqual(rows[16][45:47], " 2", "section 1 holds its modules")
                        s.send_keys("x")
                    self.assertEqual(s.exit_code(timeout=30), 0)


class ResizedDuringARun(unittest.TestCase):
    def test_the_run_waits_while_too_small_and_ends_whole(self):
        with session("2000") as s:
            screens.name_disk_file(s, "Ulos.txt")
            start_and_step(s, 10)
            steady_screen(s)
            s.resize(40, 10)
            s.wait_for("Suurenna ikkuna")
            s.resize(80, 25)
            s.wait_for("Otsikko", row=2)
            s.send_keys("d")  # the run goes on
            s.wait_for(END_PROMPT, row=24, timeout=60)
            s.send_keys("x")
            screens.quit_from_main_menu(self, s)
            lines = file_lines(os.path.join(s.folder, "Ulos.txt"))
            self.assertEqual(lines[-2].strip(), "Loppu")
            self.assertLessEqual(max(len(line) for line in lines[2:-2]), 75)


class KeysFromAPipe(unittest.TestCase):
    def test_the_program_refuses_and_leaves_the_terminal_as_it_was(self):
        command = "printf 'x\\r' | exec %s" % tmux_harness.vorkel_bin()
        with tmux_harness.Session(["sh", "-c", command], keep_shell=True,
                                  files={"Tarvakki.Fzk": PHRASES}) as s:
            self.assertEqual(s.exit_code(), 2)
            s.wait_for("vorkel: vakiosyötteen ja vakiotulosteen on oltava pääte (eräajo: --batch)",
                       row=1)
            self.assertTrue(terminal_is_cooked(s))


if __name__ == "__main__":
    unittest.main()
