"""The main menu on the real terminal: keys in either case, keys that are no command, redrawing
after a dialog, and X leaving with the main screen in view."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import HEADING, MENU_PROMPT  # noqa: E402
import tmux_harness  # noqa: E402



def menu_session():
    with open(tmux_harness.fixture("load_example.fzk"), "rb") as f:
        phrases = f.read()
    return tmux_harness.Session([tmux_harness.vorkel_bin()], files={"Tarvakki.Fzk": phrases})


class MainMenu(unittest.TestCase):
    def test_keys_that_are_no_command_change_nothing_and_x_leaves(self):
        with menu_session() as s:
            before = s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("qä-")
            s.press("Up", "F1")  # extended keys: 0, then a scan code that is no command
            # Keys are read in order: the manual's message after them shows none of them quit.
            s.send_keys("?")
            self.assertEqual(s.wait_for("ohjetiedostoa", row=23)[:22], before[:22])
            s.send_keys(" ")
            redrawn = s.wait_for(MENU_PROMPT, row=23)
            self.assertEqual(redrawn[:16], before[:16])
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)
            self.assertEqual(s.screen(), redrawn)  # the last screen stays in view

    def test_alt_x_is_an_extended_key_and_does_not_quit(self):
        with menu_session() as s:
            before = s.wait_for(MENU_PROMPT, row=23)
            s.press("M-x")  # 0, then 2Dh ("-"): no command
            s.press("M-m")  # 0, then 32h ("2"): the settings menu stays shut
            s.send_keys("?")  # a key read after them still works: the manual's message
            s.wait_for("ohjetiedostoa", row=23)
            s.send_keys(" ")
            self.assertEqual(s.wait_for(MENU_PROMPT, row=23)[:16], before[:16])
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)

    def test_a_lower_case_key_opens_its_dialog_and_the_main_screen_is_drawn_again(self):
        with menu_session() as s:
            before = s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("o")
            s.wait_for("Kirjoitinohjausmenu", row=2)
            s.press("Enter")
            after = s.wait_for(MENU_PROMPT, row=23)
            # Drawn anew, the statistics show each SectionLength, one past the loader's last "$".
            redrawn = list(before)
            cells = {17: (40, 41), 18: (19, 20), 19: (12, 13), 20: (21, 22)}
            for row, (shown, stored) in cells.items():
                redrawn[row - 1] = before[row - 1].replace("%4d tavua" % shown,
                                                           "%4d tavua" % stored)
            self.assertNotEqual(redrawn, before)
            self.assertEqual(after, redrawn)
            s.press("End")  # its scan code 4Fh reads as "O"
            s.wait_for("Kirjoitinohjausmenu", row=2)
            s.press("Enter")
            self.assertEqual(s.wait_for(HEADING, row=9), redrawn)
            s.send_keys("X")
            self.assertEqual(s.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
