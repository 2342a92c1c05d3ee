"""vorkel --check reading the Finnish: unknown words with suggestions and grammar findings at
their lines and columns, in both forms of a phrase file, --no-spelling, and the check without
a dictionary (hidden in a mount namespace of its own)."""

import glob
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from test_command_line import run  # noqa: E402

SAMPLE = os.path.join(tmux_harness.source_dir(), "sample", "Tarvakki.Fzk")
SPELLING = "check_spelling_%s.fzk"
LANGUAGE = "check_language_%s.fzk"
# Where the dictionary may be found, besides the user's own folders.
DICTIONARY_FOLDERS = ("/usr/lib/voikko", "/usr/share/voikko", "/etc/voikko")
SPELLING_OFF = ("vorkel: oikeinkirjoitusta ja kielioppia ei tarkisteta: suomen sanastoa ei "
                "löytynyt; asenna voikko-fi (")


def findings(stdout, path):
    """(line, column, reason) of each finding line; the summary line is left out."""
    found = []
    for line in stdout.decode("utf-8").splitlines()[:-1]:
        self_path, line_number, column, reason = line.split(":", 3)
        assert self_path == path, line
        found.append((int(line_number), int(column), reason))
    return found


class Language(unittest.TestCase):
    def test_each_fixture_gives_its_findings_in_both_forms(self):
        cases = (
            (SPELLING, [
                (1, 10, " varoitus: tuntematon sana 'hallinon' (hallinnon"),
                (12, 1, " varoitus: tuntematon sana 'virheelistä' (virheellistä"),
            ]),
            (LANGUAGE, [
                (8, 1, " varoitus: tuntematon sana 'kunnanvaltusto' (kunnanvaltuusto"),
                (9, 2, " varoitus: sama sana kahteen kertaan"),
                (12, 22, " varoitus: osion 4 moduuli ei pääty pisteeseen"),
            ]),
        )
        for name, expected in cases:
            for form in ("dos", "utf8"):
                path = tmux_harness.fixture(name % form)
                with self.subTest(path=path):
                    code, stdout, stderr = run(["--check", path])
                    self.assertEqual((code, stderr), (0, ""))
                    found = findings(stdout, path)
                    self.assertEqual([(line, column) for line, column, _ in found],
                                     [(line, column) for line, column, _ in expected])
                    for (_, _, reason), (_, _, start) in zip(found, expected):
                        self.assertTrue(reason.startswith(start), reason)
                        if "tuntematon sana" in reason:
                            self.assertTrue(reason.endswith("?)"), reason)

    def test_no_spelling_leaves_the_finnish_out(self):
        path = tmux_harness.fixture(LANGUAGE % "utf8")
        code, stdout, stderr = run(["--check", "--no-spelling", path])
        self.assertEqual((code, stderr), (0, ""))
        self.assertEqual([line for line, _, _ in findings(stdout, path)], [12])
        self.assertEqual(run(["--batch", "--no-spelling", SAMPLE])[2].split("\n")[0],
                         "vorkel: valitsin '--no-spelling' kuuluu --check-tarkistukseen: "
                         "lisää --check")

    def check_with_hidden(self, hide, files):
        """vorkel --check on files in a mount namespace where the shell commands hide ran first."""
        environment = {key: value for key, value in os.environ.items()
                       if key != "VOIKKO_DICTIONARY_PATH"}
        environment["HOME"] = "/nonexistent"
        hidden = subprocess.run(
            ["unshare", "--map-root-user", "--mount", "sh", "-c", hide + ' && exec "$0" "$@"',
             tmux_harness.vorkel_bin(), "--check", *files],
            stdin=subprocess.DEVNULL, capture_output=True, timeout=60, env=environment)
        if hidden.returncode != 0 and b"unshare" in hidden.stderr:
            self.skipTest("no mount namespace here: " + hidden.stderr.decode())
        return hidden

    def test_without_a_dictionary_the_check_says_so_once_and_does_the_rest(self):
        files = [tmux_harness.fixture(SPELLING % "dos"), tmux_harness.fixture("check_errors.fzk")]
        hide = " && ".join("mount -t tmpfs none %s" % folder
                           for folder in DICTIONARY_FOLDERS if os.path.isdir(folder))
        hidden = self.check_with_hidden(hide, files)
        without = run(["--check", "--no-spelling", *files])
        errors = hidden.stderr.decode("utf-8").splitlines()
        self.assertEqual(len(errors), 1, errors)
        self.assertTrue(errors[0].startswith(SPELLING_OFF), errors[0])
        self.assertEqual((hidden.returncode, hidden.stdout), (without[0], without[1]))
        self.assertEqual(hidden.returncode, 1)

    def test_without_the_library_the_check_names_its_package(self):
        libraries = glob.glob("/usr/lib/*/libvoikko.so.1") + glob.glob("/usr/lib/libvoikko.so.1")
        if not libraries:
            self.skipTest("libvoikko.so.1 is not where Debian puts it")
        library = os.path.realpath(libraries[0])
        files = [tmux_harness.fixture(SPELLING % "dos")]
        hidden = self.check_with_hidden("mount --bind /dev/null %s" % library, files)
        errors = hidden.stderr.decode("utf-8").splitlines()
        self.assertEqual(len(errors), 1, errors)
        self.assertTrue(errors[0].startswith(
            "vorkel: oikeinkirjoitusta ja kielioppia ei tarkisteta: Voikko-kirjastoa ei "
            "löytynyt; asenna libvoikko1 ("), errors[0])
        self.assertEqual((hidden.returncode, hidden.stdout),
                         run(["--check", "--no-spelling", *files])[:2])

if __name__ == "__main__":
    unittest.main()
