"""File names beyond ASCII on the real terminal: Linux hands them over as UTF-8, the screen shows
their own letters, and the files on disk are found and made under their UTF-8 names."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import MENU_PROMPT, END_PROMPT  # noqa: E402
import tmux_harness  # noqa: E402



def phrases():
    with open(tmux_harness.fixture("load_example.fzk"), "rb") as f:
        return f.read()


class FileNames(unittest.TestCase):
    def test_argument_one_in_utf8_is_shown_and_loaded(self):
        cases = (
            # argument, the file on disk, row 12's name
            ("äijä.txt", "äijä.txt", "äijä.txt"),
            ("ääääääää.fzk", "ääääääää.fzk", "ääääääää.fzk"),  # 12 characters in 20 bytes
            ("häämatkat.fzkx", "Häämatkat.fzk", "Häämatkat.fzk"),  # 14: the first 13 kept
            ("€uro.fzk", "€uro.fzk", "■uro.fzk"),  # no € in the code page: a square stands in
        )
        for argument, on_disk, shown in cases:
            with self.subTest(argument), tmux_harness.Session(
                [tmux_harness.vorkel_bin(), argument], files={on_disk: phrases()}
            ) as s:
                rows = s.wait_for(MENU_PROMPT, row=23)
                self.assertEqual(rows[11][46:].rstrip(), "Syöttö   : " + shown)
                self.assertIn("T2:  3 modulia", rows[17])
                s.send_keys("x")
                self.assertEqual(s.exit_code(), 0)

    def test_typed_names_open_and_make_their_utf8_files(self):
        with tmux_harness.Session([tmux_harness.vorkel_bin()],
                                  files={"Tarvakki.Fzk": phrases(), "Öljyä.fzk": phrases()}) as s:
            s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("f")
            s.wait_for("Anna uusi syöttötiedosto", row=23)
            s.send_keys("Öljyä.fzk\r")
            s.wait_for("Anna tulostustiedoston nimi", row=23)
            self.assertEqual(s.row(12)[46:].rstrip(), "Syöttö   : Öljyä.fzk")
            s.send_keys("tulos-åäö.txt\r")
            s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("\r")
            s.wait_for(END_PROMPT, row=24)
            made = os.path.join(s.folder, "Tulos-åäö.txt")
            self.assertTrue(os.path.exists(made), sorted(os.listdir(s.folder)))
            with open(made, "rb") as f:
                self.assertTrue(f.read().endswith(b"\r\n"))
            s.send_keys(" ")
            s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
