"""The program and the terminal: refusing pipes and terminal types it cannot use, the size notice
and the last screen left in view on each terminal type. Signals are in test_signals.py."""

import os
import pty
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import HEADING, MENU_PROMPT  # noqa: E402
import test_faults as faults  # noqa: E402
import tmux_harness  # noqa: E402

PHRASES = (
    b"Otsikko\r\nLoppu\r\nAlku\r\n"
    b"#yksi $\r\nkaksi $\r\n#kolme $\r\nnelj\x84 $\r\n#viisi $\r\nkuusi $\r\n#seitsem\x84n $\r\nkahdeksan $\r\n"
)


def menu_session(**options):
    return tmux_harness.Session(
        [tmux_harness.vorkel_bin()], files={"Tarvakki.Fzk": PHRASES}, **options
    )


class NotATerminal(unittest.TestCase):
    def test_refuses_to_run_without_a_terminal_on_both_sides(self):
        for side in ("stdin", "stdout"):
            with self.subTest(side=side):
                main, other = pty.openpty()
                try:
                    tty = {"stdin": other, "stdout": other}
                    tty[side] = subprocess.DEVNULL if side == "stdin" else subprocess.PIPE
                    done = subprocess.run(
                        [tmux_harness.vorkel_bin()], stdin=tty["stdin"], stdout=tty["stdout"],
                        stderr=subprocess.PIPE, timeout=10,
                    )
                finally:
                    os.close(main)
                    os.close(other)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(
                    done.stderr.decode("utf-8"),
                    "vorkel: vakiosyötteen ja vakiotulosteen on oltava pääte (eräajo: --batch)\n")


class Size(unittest.TestCase):
    def test_a_small_pane_shows_the_notice_until_it_is_enlarged(self):
        with menu_session(width=60, height=20) as s:
            s.wait_for("Suurenna ikkuna vähintään 80 x 25 merkin kokoiseksi")
            self.assertNotIn(MENU_PROMPT, "\n".join(s.screen()))
            s.resize(80, 25)
            s.wait_for(MENU_PROMPT, row=23)
            s.wait_for(HEADING, row=9)

    def test_the_real_window_counts_not_lines_and_columns_in_the_environment(self):
        for lines, columns in (("24", "80"), ("25", "70")):
            with self.subTest(LINES=lines, COLUMNS=columns):
                with menu_session(env={"LINES": lines, "COLUMNS": columns}) as s:
                    s.wait_for(MENU_PROMPT, row=23)
        with menu_session(width=60, height=20, env={"LINES": "25", "COLUMNS": "80"}) as s:
            s.wait_for("Suurenna ikkuna vähintään 80 x 25 merkin kokoiseksi")
            s.resize(80, 25)
            s.wait_for(MENU_PROMPT, row=23)

    def test_a_larger_pane_shows_the_screen_at_the_top_left(self):
        with menu_session(width=100, height=30) as s:
            rows = s.wait_for(MENU_PROMPT, row=23)
            self.assertTrue(rows[22].startswith(" " * 17 + MENU_PROMPT))
            self.assertEqual(rows[22][80:], " " * 20)


class TerminalTypes(unittest.TestCase):
    def test_the_last_screen_stays_in_view_on_each_terminal_type(self):
        # Their strings carry padding ($<5>) and other capabilities of their own; none may show.
        for term in ("vt100", "vt102", "xterm", "linux", "screen", "tmux-256color"):
            with self.subTest(term=term), menu_session(env={"TERM": term}) as s:
                before = s.wait_for(MENU_PROMPT, row=23)
                s.send_keys("x")
                self.assertEqual(s.exit_code(), 0)
                s.wait_until(lambda: not s.alternate_screen(), "leaving the alternate screen")
                after = s.wait_for(MENU_PROMPT, row=23)
                self.assertEqual([row.rstrip() for row in after], [row.rstrip() for row in before])
                self.assertNotIn("$<", "".join(after))
                self.assertEqual(s.cursor(), (64, 23))

    def test_a_terminal_that_cannot_place_the_cursor_is_refused(self):
        with menu_session(env={"TERM": "dumb"}, keep_shell=True) as s:
            self.assertEqual(s.exit_code(), 2)
            rows = s.wait_for("$ ")
            self.assertEqual(rows[0].rstrip(),
                             "vorkel: pääte ei osaa siirtää kohdistinta (TERM=dumb)")
            self.assertEqual([row.strip() for row in rows[1:]], ["$"] + [""] * 23)
            self.assertTrue(faults.terminal_is_cooked(s))


class TerminalStrings(unittest.TestCase):
    def test_no_byte_of_a_terminal_string_or_mouse_report_reaches_a_prompt(self):
        strings = [b"\x1b]0;title 42\x07", b"\x1b[M #$", b"\x1b[M \xc3\x80$",
                   b"\x1bP1$r0m\x1b\\", b"\x1b_apc 7\x1b\\", b"\x1b^pm 8\x07",
                   b"\x1b[<0;12;5M", b"\x1b]52;c;" + b"QUJD" * 40 + b"\x07",
                   b"\x1b[<128;1000;1000M", b"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"]
        with menu_session() as s:
            screens.open_file_names(s)
            s.press("Enter")
            s.wait_for("Anna tulostustiedoston nimi", row=23)
            raw = b"ab" + b"".join(strings) + b"cd"
            s._tmux("send-keys", "-t", "main", "-H", *("%02x" % byte for byte in raw))
            s.wait_for("Anna tulostustiedoston nimi  abcd ", row=23)

    def test_a_long_mouse_report_at_the_main_menu_does_nothing(self):
        with menu_session() as s:
            screens.at_main_menu(s)
            raw = b"\x1b[<128;1000;1000M" + b"t"  # its last byte would open the settings menu
            s._tmux("send-keys", "-t", "main", "-H", *("%02x" % byte for byte in raw))
            s.wait_for(screens.OUTPUT_PROMPT, row=23)


if __name__ == "__main__":
    unittest.main()
