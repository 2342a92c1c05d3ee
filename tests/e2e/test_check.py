"""vorkel --check, the authors' check of phrase files: the GNU form editors jump to, the summary
line of each file, and the exit codes.

Each tests/fixtures/check_*.fzk has its whole output kept in tests/fixtures/check_outputs/, every
line with its position and wording; the test shows the first line that differs. A change meant to
add or reword findings records them again and reviews every changed line before committing:

    python3 tests/e2e/test_check.py --record && git diff tests/fixtures/check_outputs/
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from test_command_line import run  # noqa: E402
from test_golden_batch import first_difference  # noqa: E402

SAMPLE = os.path.join(tmux_harness.source_dir(), "sample", "Tarvakki.Fzk")
CLEAN = tmux_harness.fixture("check_clean.fzk")
ERRORS = tmux_harness.fixture("check_errors.fzk")
WARNINGS = tmux_harness.fixture("check_warnings.fzk")
FOLDER = os.path.dirname(CLEAN)
OUTPUTS = os.path.join(FOLDER, "check_outputs")


def check_fixtures():
    return sorted(os.path.basename(path) for path in glob.glob(os.path.join(FOLDER, "check_*.fzk")))


def kept_output_path(name):
    return os.path.join(OUTPUTS, os.path.splitext(name)[0] + ".txt")


def check_output(name):
    """vorkel --check of a fixture named as it stands in its folder: exit code, stdout, stderr."""
    done = subprocess.run([tmux_harness.vorkel_bin(), "--check", name], cwd=FOLDER,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


class Check(unittest.TestCase):
    def test_each_fixture_gives_its_kept_output_line_for_line(self):
        for name in check_fixtures():
            with self.subTest(name):
                code, stdout, stderr = check_output(name)
                self.assertEqual(stderr, b"")
                self.assertEqual(code, 1 if b": virhe: " in stdout else 0)
                if not os.path.exists(kept_output_path(name)):
                    self.fail("no kept output: record it (see this file's docstring)")
                with open(kept_output_path(name), "rb") as f:
                    kept = f.read()
                if stdout != kept:
                    self.fail(first_difference(kept, stdout, "utf-8") or "the line ends differ")

    def test_the_sample_is_clean_and_gives_its_count(self):
        code, stdout, stderr = run(["--check", SAMPLE])
        self.assertEqual((code, stderr), (0, ""))
        self.assertEqual(stdout.decode("utf-8"), SAMPLE + ": moduuleja osioissa 34, 36, 36 ja 37; "
                         "erilaisia tekstejä 1 678 320\n")

    def test_every_error_in_the_gnu_form(self):
        code, stdout, _ = run(["--check", ERRORS])
        self.assertEqual(code, 1)
        self.assertEqual(stdout.decode("utf-8").splitlines(), [
            ERRORS + ":6:1: virhe: tyhjä moduuli",
            ERRORS + ":10:256: virhe: liian pitkä moduuli",
            ERRORS + ": 2 virhettä; ohjelma ei lataa tiedostoa",
        ])

    def test_warnings_leave_the_exit_code_at_zero(self):
        code, stdout, _ = run(["--check", "--no-spelling", WARNINGS])
        lines = stdout.decode("utf-8").splitlines()
        self.assertEqual(code, 0)
        self.assertEqual(len(lines), 17)
        self.assertTrue(all(": varoitus: " in line for line in lines[:-1]))
        self.assertEqual(lines[4], WARNINGS + ":6:10: varoitus: välilyönti ennen $-merkkiä: ohjelma "
                         "lisää moduulin perään itse välilyönnin, joten väli tulee kahdesti; "
                         "poista välilyönti")
        self.assertTrue(lines[-1].endswith("; 16 varoitusta"))

    def test_the_summary_counts_agree_with_their_numbers(self):
        one_each = tmux_harness.fixture("check_one_each.fzk")
        code, stdout, _ = run(["--check", "--no-spelling", one_each])
        self.assertEqual(code, 1)
        self.assertEqual(stdout.decode("utf-8").splitlines(), [
            one_each + ":4:11: varoitus: välilyönti ennen $-merkkiä: ohjelma lisää moduulin "
            "perään itse välilyönnin, joten väli tulee kahdesti; poista välilyönti",
            one_each + ":5:1: virhe: tyhjä moduuli",
            one_each + ": 1 virhe, 1 varoitus; ohjelma ei lataa tiedostoa",
        ])

    def test_exit_codes(self):
        cases = (
            (["--check", CLEAN], 0, ""),
            (["--check", CLEAN, WARNINGS], 0, ""),
            (["--check", CLEAN, ERRORS], 1, ""),
            (["--check", "puuttuu.fzk", ERRORS], 2,
             "vorkel: puuttuu.fzk: lausetiedostoa ei voi lukea: ei ole olemassa"),
            (["--check", FOLDER], 2, "vorkel: %s: lausetiedostoa ei voi lukea: on kansio" % FOLDER),
            (["--check", "/dev/null"], 2,
             "vorkel: /dev/null: lausetiedostoa ei voi lukea: ei ole tavallinen tiedosto"),
            (["--check"], 2, "vorkel: --check: lausetiedosto puuttuu"),
            (["--check", "--width", "70", CLEAN], 2,
             "vorkel: valitsin '--width' kuuluu eräajoon, ei --check-tarkistukseen"),
            (["--check", "--batch", CLEAN], 2,
             "vorkel: valitsimia --check ja --batch ei voi käyttää yhdessä"),
            (["--check", "x" * 256, CLEAN], 2,
             "vorkel: %s: lausetiedoston nimi on liian pitkä (enintään 255 tavua)" % ("x" * 256)),
        )
        for args, code, stderr in cases:
            with self.subTest(args=args[:3]):
                got_code, _, got_stderr = run(args)
                self.assertEqual(got_code, code)
                self.assertEqual(got_stderr.split("\n", 1)[0], stderr)

    def test_a_name_finds_the_file_the_program_would_load(self):
        folder = tempfile.mkdtemp(prefix="vorkel-case-")
        try:
            shutil.copy(CLEAN, os.path.join(folder, "OMA.FZK"))
            code, stdout, stderr = run(["--check", "oma.fzk"], cwd=folder)
            self.assertEqual((code, stderr), (0, ""))
            self.assertTrue(stdout.startswith(b"oma.fzk: moduuleja"), stdout)
            self.assertEqual(run(["--batch", "oma.fzk", "1"], cwd=folder)[0], 0)
        finally:
            shutil.rmtree(folder)

    def test_a_name_too_long_is_told_and_the_other_files_are_checked(self):
        code, out, _ = run(["--check", CLEAN, "x" * 256, WARNINGS])
        self.assertEqual(code, 2)
        summaries = [line.split(": ", 1)[0] for line in out.decode("utf-8").splitlines()
                     if ": moduuleja" in line]
        self.assertEqual(summaries, [CLEAN, WARNINGS])

    def test_a_file_through_a_pipe_is_checked_as_a_batch_run_reads_it(self):
        with open(ERRORS, "rb") as f:
            errors = f.read()
        done = subprocess.run([tmux_harness.vorkel_bin(), "--check", "/dev/stdin"], input=errors,
                              capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stderr), (1, b""))
        self.assertEqual(done.stdout.decode("utf-8").splitlines()[:2], [
            "/dev/stdin:6:1: virhe: tyhjä moduuli",
            "/dev/stdin:10:256: virhe: liian pitkä moduuli",
        ])

    def test_files_are_told_in_the_order_given(self):
        _, stdout, _ = run(["--check", ERRORS, CLEAN])
        lines = stdout.decode("utf-8").splitlines()
        self.assertEqual([line.split(":", 1)[0] for line in lines], [ERRORS] * 3 + [CLEAN])


if __name__ == "__main__":
    if sys.argv[1:] == ["--record"]:
        os.makedirs(OUTPUTS, exist_ok=True)
        for name in check_fixtures():
            stdout = check_output(name)[1]
            path = kept_output_path(name)
            before = open(path, "rb").read() if os.path.exists(path) else None
            with open(path, "wb") as f:
                f.write(stdout)
            print("%-9s %s" % ("same" if before == stdout else "RECORDED", path))
        sys.exit(0)
    unittest.main()
