"""A generation run of the sample phrase file in the real program: the disk file named with F,
the run started with Enter, the end prompt, the disk file's bytes, a second run replacing the
file, and a key pausing the run."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import MENU_PROMPT, END_PROMPT  # noqa: E402
import tmux_harness  # noqa: E402
from test_faults import steady_screen  # noqa: E402

LINE_WIDTH = 75
LEFT_MARGIN = 3

with open(os.path.join(tmux_harness.source_dir(), "sample", "Tarvakki.Fzk"), "rb") as f:
    SAMPLE = f.read()
TITLE, ENDING = SAMPLE.split(b"\r\n")[:2]


def sample_session(sentences="50"):
    return tmux_harness.Session(
        [tmux_harness.vorkel_bin(), "Tarvakki.Fzk", sentences], files={"Tarvakki.Fzk": SAMPLE}
    )


def run_to_end(s):
    s.press("Enter")
    rows = s.wait_for(END_PROMPT, row=24, timeout=30)
    s.send_keys("x")
    s.wait_for(MENU_PROMPT, row=23)
    return rows


def text_lines(data):
    """The text lines of a disk file between its title and its ending."""
    opening = b" " * ((80 - len(TITLE)) // 2) + TITLE + b"\n\r\n"
    closing = b"\n\n\r\r\n" + b" " * 40 + ENDING + b"\r\n"
    assert data.startswith(opening), data[:100]
    assert data.endswith(closing), data[-100:]
    body = data[len(opening):-len(closing)]
    assert body.endswith(b"\r\n")
    return body[:-2].split(b"\r\n")


class GenerationRun(unittest.TestCase):
    def test_a_run_writes_title_justified_paragraphs_and_ending_to_the_disk_file(self):
        with sample_session() as s:
            screens.name_disk_file(s, "tulos.txt")
            rows = run_to_end(s)
            ending = ENDING.decode("cp437")
            # The text scrolled; the ending's LF LF CR LF moved it up to row 22, column 41.
            self.assertEqual([n for n, row in enumerate(rows, 1) if ending in row], [22])
            self.assertEqual(rows[21].index(ending), 40)

            with open(os.path.join(s.folder, "Tulos.txt"), "rb") as f:
                lines = text_lines(f.read())
            self.assertTrue(lines[0].startswith(b" " * (LEFT_MARGIN + 5)))
            paragraph_ends = 0
            for number, line in enumerate(lines[:-1]):
                following = lines[number + 1]
                if not following.strip():
                    continue  # the closing blanks filled a line of their own
                if following.startswith(b" " * (LEFT_MARGIN + 4)):
                    # A paragraph's last line: unjustified, still ending with its blank.
                    paragraph_ends += 1
                    self.assertTrue(line.endswith(b" "), line)
                    self.assertLessEqual(len(line), LINE_WIDTH)
                else:
                    self.assertEqual(len(line), LINE_WIDTH, line)
                    self.assertNotEqual(following[LEFT_MARGIN:LEFT_MARGIN + 1], b" ", following)
            self.assertEqual(len(lines[-1]), LINE_WIDTH)  # pushed out by the closing blanks
            self.assertGreaterEqual(paragraph_ends, 1)
            self.assertLessEqual(paragraph_ends, 50 // 6)

    def test_a_second_run_replaces_the_disk_file(self):
        with sample_session() as s:
            screens.name_disk_file(s, "tulos.txt")
            run_to_end(s)
            path = os.path.join(s.folder, "Tulos.txt")
            with open(path, "rb") as f:
                first = f.read()
            run_to_end(s)
            with open(path, "rb") as f:
                second = f.read()
            self.assertEqual(second.count(TITLE), 1)
            self.assertEqual(second.count(ENDING), 1)
            text_lines(second)
            self.assertNotEqual(first, b"")

    def test_a_key_pauses_the_run_and_another_resumes_it(self):
        # A long run, so the key typed with Enter is surely seen by one of its pause polls
        # (which one depends on the terminal's timing; the unit tests pin the exact place).
        with sample_session(sentences="5000") as s:
            s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("\rp")
            rows = s.wait_for(TITLE.decode("cp437"), row=2)
            self.assertEqual(rows[1].index(TITLE.decode("cp437")), (80 - len(TITLE)) // 2)
            # Nothing moves while paused: the screen stands for half a second, before the end.
            paused = steady_screen(s, settle=0.5)
            self.assertNotIn(END_PROMPT, paused[23])
            s.send_keys("r")
            s.wait_for(END_PROMPT, row=24, timeout=60)
            s.send_keys("x")
            s.wait_for(MENU_PROMPT, row=23)

if __name__ == "__main__":
    unittest.main()
