"""The settings menu and the help viewer on the real terminal: a changed ScreenWidth redraws the
main screen centred on it, a refused entry shows its message on its own row, the manual is paged
through to the end, and a missing manual is reported over the main screen."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import HEADING, MENU_PROMPT, MENU_PROMPT_CENTRED, SCREEN_WIDTH_PROMPT  # noqa: E402
import tmux_harness  # noqa: E402

MISSING_MANUAL = "En pysty löytämään 'Vorkel.doc' ohjetiedostoa !!"


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def session(**files):
    files = {"Tarvakki.Fzk": read_bytes(tmux_harness.fixture("load_example.fzk")), **files}
    return tmux_harness.Session([tmux_harness.vorkel_bin()], files=files)


def centred(text, width=80):
    """A row as WriteCentered leaves it, cut to the 80 columns of the pane."""
    return (" " * ((width - len(text)) // 2) + text).ljust(80)[:80]


def manual_pages(data):
    """The rows each page of a help file shows: lines end at CR, "$tauko" ends a page, ^Z the
    file. The file's pages must fit above the prompt row."""
    text = data.split(b"\x1a")[0].decode("cp437").replace("\r\n", "\r")
    lines = text.split("\r")
    if text.endswith("\r"):
        lines.pop()  # the last line end opens no line
    pages, page = [], []
    for number, line in enumerate(lines, 1):
        if line == "$tauko":
            pages.append(page)
            page = []
        else:
            assert "\n" not in line and len(line) <= 80, "line %d of the manual" % number
            page.append(line)
    pages.append(page)
    for page in pages:
        assert len(page) <= 21, "a page of the manual has more than 21 lines"
    return pages


def wait_for_rows(s, expected, timeout=10.0):
    """Waits until rows 1.. of the screen are the expected rows (each padded to 80)."""
    expected = [row.ljust(80) for row in expected]
    deadline = time.monotonic() + timeout
    while True:
        rows = s.screen()
        if rows[: len(expected)] == expected:
            return rows
        if time.monotonic() > deadline:
            raise AssertionError(
                "screen differs\n---- expected ----\n%s\n---- shown ----\n%s"
                % (tmux_harness.format_screen(expected), tmux_harness.format_screen(rows))
            )
        time.sleep(0.05)


class SettingsMenu(unittest.TestCase):
    def test_a_new_screen_width_centres_the_main_screen_on_it(self):
        with session() as s:
            s.wait_for(MENU_PROMPT, row=23)
            screens.open_settings(s)
            s.press("Enter")
            s.wait_for(SCREEN_WIDTH_PROMPT + "80", row=8)
            s.press("BSpace", "BSpace")
            s.send_keys("100")
            s.press("Enter")
            s.wait_for("Oikea marginaali", row=9)
            self.assertEqual(s.row(8), (SCREEN_WIDTH_PROMPT + "100").ljust(80))
            for _ in range(6):
                s.press("Enter")
            rows = s.wait_for(MENU_PROMPT, row=23)
            self.assertEqual(rows[8], centred(HEADING, 100))
            self.assertEqual(rows[22], centred(MENU_PROMPT_CENTRED, 100))
            self.assertEqual(rows[0].index("VV"), 24)  # the doubled 52-column banner row
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)

    def test_an_entry_out_of_range_is_refused_on_its_row(self):
        with session() as s:
            s.wait_for(MENU_PROMPT, row=23)
            screens.open_settings(s, "M")
            s.press("Enter")
            s.wait_for(SCREEN_WIDTH_PROMPT + "80", row=8)
            s.send_keys("0")  # behind the shown 80: 800
            s.press("Enter")
            s.wait_for("Oikea marginaali", row=9)
            self.assertEqual(s.row(8), (SCREEN_WIDTH_PROMPT + "800 Virhe ! Arvoksi jää 80").ljust(80))
            for _ in range(6):
                s.press("Enter")
            rows = s.wait_for(MENU_PROMPT, row=23)
            self.assertEqual(rows[8], centred(HEADING))  # still 80 wide

    def test_f11_in_a_number_prompt_rings_the_bell(self):
        with session() as s:
            s.wait_for(MENU_PROMPT, row=23)
            screens.open_settings(s, "M")
            s.send_keys("5")  # a digit rings nothing
            s.wait_for(": 65", row=7)
            self.assertFalse(s.bell_rang())
            s.press("F11")  # 0, then 85h: a code of 41h..99h, the bell
            s.wait_until(s.bell_rang, "the bell")
            s.press("Enter")
            s.wait_for(SCREEN_WIDTH_PROMPT + "80", row=8)
            self.assertEqual(s.row(7).rstrip(), "Lausemäärä          < 1  - 5000 >  : 65")


class HelpViewer(unittest.TestCase):
    def assert_main_screen_redrawn(self, before, after):
        # The statistics rows 17 to 20 are drawn anew from the store, which counts differently
        # from the loader's progress; every other row is as before.
        for row in list(range(1, 17)) + list(range(21, 26)):
            self.assertEqual(after[row - 1], before[row - 1], "row %d" % row)

    def test_the_manual_is_paged_through_and_the_main_screen_returns(self):
        manual = read_bytes(os.path.join(tmux_harness.source_dir(), "sample", "Vorkel.doc"))
        pages = manual_pages(manual)
        self.assertGreater(len(pages), 1)
        # The same manual saved by a Linux editor: UTF-8, LF line ends, no Ctrl-Z.
        linux = manual.split(b"\x1a")[0].decode("cp437").replace("\r\n", "\n").encode("utf-8")
        for form, data in (("code page 437, CR LF", manual), ("UTF-8, LF", linux)):
            with self.subTest(form):
                self.page_through(data, pages)

    def page_through(self, manual, pages):
        with session(**{"Vorkel.doc": manual}) as s:
            before = s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("?")
            for number, page in enumerate(pages):
                with self.subTest(page=number + 1):
                    wait_for_rows(s, page + [""] * (22 - len(page)) + [centred(screens.END_PROMPT)])
                s.send_keys("k")
            s.wait_for(HEADING, row=9)
            after = s.wait_for(MENU_PROMPT, row=23)
            self.assert_main_screen_redrawn(before, after)
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)

    def test_a_missing_manual_is_reported_and_one_key_returns(self):
        with session() as s:
            before = s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("?")
            rows = s.wait_for(MISSING_MANUAL, row=23)
            self.assertEqual(rows[22], centred(MISSING_MANUAL))
            self.assertEqual(rows[:22], before[:22])  # over the main screen
            s.send_keys("k")
            s.wait_for(HEADING, row=9)
            self.assert_main_screen_redrawn(before, s.wait_for(MENU_PROMPT, row=23))
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
