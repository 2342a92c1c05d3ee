"""vorkel --batch --trace FILE: each sentence's number and the place and text of every module it
took, in the form an editor's quickfix list reads; the run's output unchanged."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402

SAMPLE = os.path.join(tmux_harness.source_dir(), "sample", "Tarvakki.Fzk")
ENTRY = re.compile(r"^Tarvakki\.Fzk:(\d+):(\d+): (avaus|T[1-4]): (.*)$")


def batch(args, cwd):
    done = subprocess.run([tmux_harness.vorkel_bin(), "--batch", "--seed", "3", *args], cwd=cwd,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    return done.returncode, done.stdout, done.stderr.decode("utf-8")


class Trace(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vorkel-trace-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        shutil.copy(SAMPLE, self.folder)

    def test_each_module_is_traced_to_its_place_and_the_output_stays(self):
        plain = batch(["Tarvakki.Fzk", "40"], self.folder)
        traced = batch(["--trace", "trace.txt", "Tarvakki.Fzk", "40"], self.folder)
        self.assertEqual(traced, plain)
        with open(SAMPLE, encoding="cp437", newline="") as f:
            lines = f.read().split("\r\n")
        with open(os.path.join(self.folder, "trace.txt"), encoding="utf-8") as f:
            trace = f.read().splitlines()
        headers = [line for line in trace if not ENTRY.match(line)]
        self.assertEqual(len(headers), 40)
        self.assertTrue(all(re.fullmatch(r"(virke|toteamus) \d+", h) for h in headers), headers)
        self.assertEqual([int(h.split()[1]) for h in headers], list(range(1, 41)))
        sections = []
        for line in trace:
            entry = ENTRY.match(line)
            if entry:
                number, column, label, text = entry.groups()
                rest = lines[int(number) - 1][int(column) - 1:]
                # Line 3 is the whole line; a module ends at its "$".
                if label == "avaus":
                    self.assertEqual(rest, text)
                else:
                    self.assertEqual(rest[:len(text) + 1], text + "$")
                sections.append(label)
        # A sentence takes T1 or opens as a statement, then T2, T3 and T4.
        self.assertEqual(sections[:4], ["avaus", "T2", "T3", "T4"])
        self.assertTrue(any(h.startswith("toteamus") for h in headers))

    def test_a_trace_that_cannot_be_written_is_refused_before_the_run(self):
        cases = (
            ("puuttuu/trace.txt", "vorkel: puuttuu/trace.txt: jäljitystiedostoon ei voi kirjoittaa: "
             "kansiota ei ole\n"),
            ("Tarvakki.Fzk", "vorkel: Tarvakki.Fzk: jäljitystiedosto ei voi olla lausetiedosto eikä "
             "tulostustiedosto\n"),
        )
        for trace, message in cases:
            with self.subTest(trace=trace):
                self.assertEqual(batch(["--trace", trace, "Tarvakki.Fzk", "3"], self.folder),
                                 (2, b"", message))
        # The default phrase file, and the phrase file through another name, are guarded too.
        os.link(os.path.join(self.folder, "Tarvakki.Fzk"), os.path.join(self.folder, "toinen.txt"))
        for trace, arguments in (("Tarvakki.Fzk", []), ("toinen.txt", ["Tarvakki.Fzk", "3"])):
            with self.subTest(trace=trace, arguments=arguments):
                code, output, errors = batch(["--trace", trace, *arguments], self.folder)
                self.assertEqual((code, output), (2, b""))
                self.assertIn("jäljitystiedosto ei voi olla lausetiedosto", errors)
        with open(os.path.join(self.folder, "Tarvakki.Fzk"), "rb") as f, open(SAMPLE, "rb") as g:
            self.assertEqual(f.read(), g.read())


if __name__ == "__main__":
    unittest.main()
