"""Output choice, device checks, the printer control menu and what a run sends to the port, with
the printer port bound to a file, /dev/full, a FIFO or nothing in a temporary folder."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import MENU_PROMPT, END_PROMPT, OUTPUT_PROMPT, PRINTER_FAILED  # noqa: E402
import tmux_harness  # noqa: E402

FIXTURE = "dev_short.Fzk"  # title "Ab", ending "Loppu", one module text per section
PHRASE_FILE = "Dev_short.Fzk"  # the program capitalises the name it is given


class Devices(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vorkel-dev-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        shutil.copy(tmux_harness.fixture(FIXTURE), os.path.join(self.folder, PHRASE_FILE))
        self.port = os.path.join(self.folder, "lpt1")
        open(self.port, "wb").close()  # the port collects its bytes in a file the user made

    def start(self, port=None, sentences="1"):
        session = tmux_harness.Session(
            [tmux_harness.vorkel_bin(), PHRASE_FILE, sentences],
            cwd=self.folder,
            env={"VORKEL_LPT1": port or self.port},
        )
        self.addCleanup(session.close)
        session.wait_for(MENU_PROMPT, row=23)
        return session

    def port_bytes(self):
        with open(self.port, "rb") as f:
            return f.read()

    def test_working_printer_is_listed_on_row_13(self):
        with self.start() as s:
            screens.choose_output(s, "k")
            s.wait_for(MENU_PROMPT, row=23)
            self.assertEqual(s.row(13)[57:], "Kirjoitin".ljust(23))
            self.assertEqual(self.port_bytes(), b"\x00")

    def test_refusing_port_shows_the_message_and_asks_again(self):
        fifo = os.path.join(self.folder, "synth")
        os.mkfifo(fifo)
        for port in ("/dev/full", fifo):
            with self.subTest(port=port), self.start(port=port) as s:
                screens.choose_output(s, "K")
                s.wait_for(PRINTER_FAILED, row=23)
                s.wait_for(OUTPUT_PROMPT, row=23)
                s.press("Enter")
                s.wait_for(MENU_PROMPT, row=23)
                self.assertEqual(s.row(13)[57:62], "Pääte")

    def test_nothing_is_created_at_the_port_and_a_file_made_later_is_used(self):
        missing = os.path.join(self.folder, "ei-ole")
        with self.start(port=missing) as s:
            screens.choose_output(s, "K")
            s.wait_for(PRINTER_FAILED, row=23)
            s.wait_for(OUTPUT_PROMPT, row=23)
            self.assertFalse(os.path.exists(missing))
            open(missing, "wb").close()  # : > ei-ole
            s.send_keys("K")  # the check looks again
            s.wait_for(MENU_PROMPT, row=23)
            self.assertEqual(s.row(13)[57:66], "Kirjoitin")
            with open(missing, "rb") as f:
                self.assertEqual(f.read(), b"\x00")

    def test_printer_menu_keys_append_their_sequences(self):
        with self.start() as s:
            s.send_keys("o")
            s.wait_for("Kirjoitinohjausmenu", row=2)
            s.send_keys("abcdefghiJ")
            s.press("F10")  # its scan code 44h is the letter D
            s.press("Enter")
            s.wait_for(MENU_PROMPT, row=23)
            self.assertEqual(
                self.port_bytes(),
                b"\x1b\x34"
                b"\x1b\x42\x04"
                b"\x1b\x42\x01"
                b"\x1b\x42\x02"
                b"\x1b\x42\x03"
                b"\x1b\x45"
                b"\x1b\x47"
                b"\x1b\x53\x01\x1b\x41\x06\x1b\x42\x03"
                b"\x07"
                b"\x1b\x40"
                b"\x1b\x42\x02",
            )

    def run_once(self, s):
        s.press("Enter")
        s.wait_for(END_PROMPT, row=24, timeout=30)
        s.send_keys("q")
        s.wait_for(MENU_PROMPT, row=23)

    def test_run_speaks_title_phrases_and_ending(self):
        with self.start() as s:
            screens.choose_output(s, "s")
            s.wait_for(MENU_PROMPT, row=23)
            self.run_once(s)
            self.assertEqual(
                self.port_bytes(),
                b"\x04"  # the check
                b"\x18\x3f\x00"  # Ab
                b"\x04\x00"  # the blank spoken before the first run
                b"\x18\x2d\x2a\x1f\x04\x00"  # Alku
                b"\x2a\x18\x2a\x37\x13\x04\x00"  # kaksi
                b"\x2a\x1e\x2d\x10\x0c\x04\x00"  # kolme
                b"\x0b\x0c\x2d\x31\x1a\x04\x00"  # neljä
                b"\x2d\x1e\x09\x09\x1f\x00",  # Loppu
            )

    def test_run_prints_title_lines_and_ending(self):
        with self.start() as s:
            screens.choose_output(s, "k")
            s.wait_for(MENU_PROMPT, row=23)
            self.run_once(s)
            line = (" " * 8 + "Alku kaksi kolme nelj\x84 ").ljust(75).encode("latin-1")
            self.assertEqual(
                self.port_bytes(),
                b"\x00"  # the check
                + b" " * 39 + b"Ab\n\r\n"
                + line + b"\r\n"
                + b"\n\r\n" + b" " * 40 + b"Loppu\n\n\n\n\r\n",
            )


if __name__ == "__main__":
    unittest.main()
