"""Start-up: the main screen with the loaded file's statistics, and the end at once when the
phrase file is missing or refused."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import HEADING, MENU_PROMPT  # noqa: E402
import tmux_harness  # noqa: E402



def fixture_bytes(name):
    with open(tmux_harness.fixture(name), "rb") as f:
        return f.read()


def centred(text):
    """Row 23 as WriteCentered leaves it with the default ScreenWidth of 80."""
    indent = (80 - len(text)) // 2
    return (" " * indent + text).ljust(80)


class MainScreen(unittest.TestCase):
    def test_the_main_screen_and_the_statistics_at_their_columns(self):
        files = {"Tarvakki.Fzk": fixture_bytes("load_example.fzk")}
        with tmux_harness.Session([tmux_harness.vorkel_bin()], files=files) as s:
            rows = s.wait_for(MENU_PROMPT, row=23)
            expected = {
                9: (25, HEADING),
                11: (47, "Pääte    : IBM PC"),
                12: (47, "Syöttö   : Tarvakki.Fzk"),
                13: (47, "Tulostus : Pääte"),
                15: (47, "JÄRJESTELMÄN STATUS :"),
                17: (42, "T1:  2 modulia yhteensä   40 tavua"),
                18: (42, "T2:  3 modulia yhteensä   19 tavua"),
                19: (42, "T3:  2 modulia yhteensä   12 tavua"),
                20: (42, "T4:  2 modulia yhteensä   21 tavua"),
                23: (18, MENU_PROMPT),
            }
            for row, (column, text) in expected.items():
                self.assertEqual(rows[row - 1][column - 1:column - 1 + len(text)], text, row)
                self.assertEqual(rows[row - 1][column - 1 + len(text):].strip(), "", row)
            menu = {15: " ?: Ohjeet näyttöön", 16: " M: Aseta muuttujat",
                    17: " F: Määrittele tiedostot", 18: " T: Määrittele tulostukset",
                    19: " O: Kirjoitinohjaus", 20: " X: Poistu ohjelmasta"}
            for row, text in menu.items():
                self.assertEqual(rows[row - 1][:len(text)], text, row)
            for row in range(1, 8):  # the doubled banner in columns 15..66
                self.assertEqual(rows[row - 1][:14].strip(), "", row)
                self.assertEqual(rows[row - 1][66:].strip(), "", row)
            self.assertEqual(s.cursor(), (64, 23))
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)

    def test_argument_one_names_the_file(self):
        files = {"Koe.fzk": fixture_bytes("load_example.fzk")}
        with tmux_harness.Session([tmux_harness.vorkel_bin(), "koe.fzk", "20"], files=files) as s:
            rows = s.wait_for(MENU_PROMPT, row=23)
            self.assertEqual(rows[11][46:].rstrip(), "Syöttö   : Koe.fzk")
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)


class UnusableFile(unittest.TestCase):
    def test_a_missing_or_refused_file_ends_with_its_message_and_no_key(self):
        cases = (
            ("missing", {}, "Syöttötiedostoa ei löytynyt"),
            ("refused", {"Tarvakki.Fzk": fixture_bytes("load_refused.fzk")},
             "Virheellinen syöttötiedosto, rivi 10: tyhjä moduuli"),
        )
        for name, files, message in cases:
            with self.subTest(name), tmux_harness.Session(
                [tmux_harness.vorkel_bin()], files=files
            ) as s:
                self.assertEqual(s.exit_code(), 0)  # no key is sent
                rows = s.wait_for(message, row=23)
                self.assertEqual(rows[22], centred(message))
                self.assertEqual(rows[8][24:56], HEADING)  # the main screen stays in view
                self.assertEqual(s.cursor(), (1, 24))  # the shell's prompt on a line of its own


if __name__ == "__main__":
    unittest.main()
