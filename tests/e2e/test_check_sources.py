"""vorkel --check beyond a named file: standard input under the editor's name, every finding of a
file that has errors, colour on a terminal and NO_COLOR, and the two lists of words the author
accepts."""

import os
import pty
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402

EDITOR = tmux_harness.fixture("editor_utf8.fzk")
WARNINGS = tmux_harness.fixture("check_warnings.fzk")
BOLD_PLACE = "\x1b[1m"
WARNING_WORD = "\x1b[1;35mvaroitus:\x1b[m"


def check(args, stdin=None, env=None, cwd=None):
    done = subprocess.run([tmux_harness.vorkel_bin(), "--check", *args], input=stdin, env=env,
                          cwd=cwd, capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def on_terminal(args, env):
    """The check's standard output when it is a pseudo-terminal."""
    leader, follower = pty.openpty()
    try:
        done = subprocess.run([tmux_harness.vorkel_bin(), "--check", *args], stdout=follower,
                              stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, env=env,
                              timeout=60)
        os.close(follower)
        follower = -1
        chunks = []
        while True:
            try:
                chunk = os.read(leader, 65536)
            except OSError:  # the terminal's far end is closed: all is read
                break
            if not chunk:
                break
            chunks.append(chunk)
        return done.returncode, b"".join(chunks).decode("utf-8")
    finally:
        os.close(leader)
        if follower >= 0:
            os.close(follower)


class CheckSources(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vorkel-check-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        self.env.pop("NO_COLOR", None)

    def test_standard_input_gives_what_the_file_gives_under_its_given_name(self):
        with open(EDITOR, "rb") as f:
            text = f.read()
        named = check([EDITOR], env=self.env)
        for args, name in ((["-"], "-"), (["--stdin-name", "oma.fzk", "-"], "oma.fzk")):
            with self.subTest(args=args):
                self.assertEqual(check(args, stdin=text, env=self.env),
                                 (named[0], named[1].replace(EDITOR, name), ""))
        code, _, stderr = check(["-", "-"], stdin=text, env=self.env)
        self.assertEqual((code, stderr.splitlines()[0]),
                         (2, "vorkel: --check: vakiosyöte (-) voidaan lukea vain kerran"))

    def test_spelling_and_grammar_are_told_beside_an_error(self):
        code, stdout, _ = check([EDITOR], env=self.env)
        self.assertEqual(code, 1)
        lines = stdout.splitlines()
        self.assertIn(EDITOR + ":8:1: virhe: tyhjä moduuli", lines)
        self.assertIn(EDITOR + ":7:1: varoitus: tuntematon sana 'zorkelin'", lines)
        self.assertIn(EDITOR + ":9:5: varoitus: sama sana kahteen kertaan", lines)

    def test_colour_on_a_terminal_unless_told_otherwise(self):
        place = BOLD_PLACE + WARNINGS + ":"
        cases = (
            ([], {}, True),
            ([], {"NO_COLOR": "1"}, False),
            (["--color=never"], {}, False),
            (["--color=always"], {"NO_COLOR": "1"}, True),
        )
        for args, extra, coloured in cases:
            with self.subTest(args=args, env=extra):
                code, text = on_terminal(["--no-spelling", *args, WARNINGS], dict(self.env, **extra))
                self.assertEqual(code, 0)
                self.assertEqual(place in text and WARNING_WORD in text, coloured, text[:200])
                self.assertEqual("\x1b" in text, coloured)
        # Into a pipe only when asked.
        self.assertNotIn("\x1b", check(["--no-spelling", WARNINGS], env=self.env)[1])
        self.assertIn(WARNING_WORD, check(["--no-spelling", "--color=always", WARNINGS],
                                          env=self.env)[1])

    def test_both_word_lists_pass_their_words_and_an_unreadable_one_is_named(self):
        path = os.path.join(self.folder, "oma.fzk")
        shutil.copy(EDITOR, path)
        own = os.path.join(self.folder, "config", "vorkel")
        os.makedirs(own)
        with open(os.path.join(own, "sanat.txt"), "w", encoding="utf-8") as f:
            f.write("hallinon\n")
        with open(os.path.join(self.folder, "oma.sanat"), "w", encoding="utf-8") as f:
            f.write("Zorkelin\n")
        _, stdout, stderr = check([path], env=self.env)
        self.assertEqual(stderr, "")
        # A listed capital accepts only itself: "zorkelin" stays unknown.
        self.assertNotIn("'hallinon'", stdout)
        self.assertIn("'zorkelin'", stdout)
        with open(os.path.join(self.folder, "oma.sanat"), "w", encoding="utf-8") as f:
            f.write("zorkelin\n")
        self.assertNotIn("tuntematon sana", check([path], env=self.env)[1])
        os.remove(os.path.join(own, "sanat.txt"))
        os.mkdir(os.path.join(own, "sanat.txt"))
        code, stdout, stderr = check([path], env=self.env)
        self.assertEqual(stderr, "vorkel: sanalistaa %s ei voi lukea: on kansio\n"
                         % os.path.join(own, "sanat.txt"))
        self.assertEqual(code, 1)
        self.assertIn("'hallinon'", stdout)


if __name__ == "__main__":
    unittest.main()
