"""The Debian package of the build under test: made with cpack into a temporary folder, unpacked
into a temporary root with dpkg -x, and the installed program run from there."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402

SOURCE = tmux_harness.source_dir()
BUILD = os.path.dirname(tmux_harness.vorkel_bin())
SAMPLE = os.path.join(SOURCE, "sample", "Tarvakki.Fzk")


def output(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, check=True, timeout=120,
                          **kwargs).stdout


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="vorkel-deb-")
        output("cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
               "-B", cls.folder)
        debs = glob.glob(os.path.join(cls.folder, "vorkel_*.deb"))
        assert len(debs) == 1, os.listdir(cls.folder)
        cls.deb = debs[0]
        cls.root = os.path.join(cls.folder, "root")
        output("dpkg", "-x", cls.deb, cls.root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_name_and_fields(self):
        architecture = output("dpkg", "--print-architecture").strip()
        self.assertEqual(os.path.basename(self.deb), "vorkel_3.02_%s.deb" % architecture)
        fields = {name: output("dpkg-deb", "-f", self.deb, name).strip()
                  for name in ("Package", "Version", "Depends", "Recommends", "Section")}
        self.assertEqual(fields["Package"], "vorkel")
        self.assertEqual(fields["Version"], "3.02")
        self.assertEqual(fields["Recommends"],
                         "espeak-ng, fonts-dejavu-core, fonts-dejavu-extra, voikko-fi")
        self.assertEqual(fields["Section"], "games")
        # Worked out from the libraries the programs link.
        self.assertIn("libc6 (>=", fields["Depends"])
        self.assertIn("libncursesw6", fields["Depends"])
        self.assertIn("libcairo2", fields["Depends"])
        self.assertIn("libcups2", fields["Depends"])
        # Loaded only when a check runs, so named by hand.
        self.assertIn("libvoikko1", fields["Depends"])

    def test_its_files(self):
        expected = ["usr/bin/vorkel", "usr/bin/vorkel-puhe", "usr/bin/vorkel-kirjoitin",
                    "usr/share/vorkel/Tarvakki.Fzk",
                    "usr/share/vorkel/Vorkel.doc",
                    "usr/share/bash-completion/completions/vorkel"]
        for language in ("", "fi"):
            for page in glob.glob(os.path.join(SOURCE, "doc", language, "*.[16]")):
                folder = os.path.join("usr/share/man", language, "man" + page[-1])
                expected.append(os.path.join(folder, os.path.basename(page)))
        for program in ("vorkel-puhe", "vorkel-kirjoitin"):
            if os.path.exists(os.path.join(BUILD, program)):
                expected.append("usr/bin/" + program)
        for name in expected:
            self.assertTrue(os.path.isfile(os.path.join(self.root, name)), name)

    def test_the_installed_program_runs_from_the_root(self):
        installed = os.path.join(self.root, "usr", "bin", "vorkel")
        self.assertEqual(output(installed, "--version"), "vorkel 3.02\n")
        elsewhere = tempfile.mkdtemp(prefix="vorkel-elsewhere-")
        try:
            # No Tarvakki.Fzk in the current folder: the installed one is used.
            unpacked = subprocess.run([installed, "--batch", "--seed", "1", "--", "*", "$14"],
                                      cwd=elsewhere, capture_output=True, timeout=60)
        finally:
            shutil.rmtree(elsewhere)
        self.assertEqual((unpacked.returncode, unpacked.stderr), (0, b""))
        built = subprocess.run([tmux_harness.vorkel_bin(), "--batch", "--seed", "1", SAMPLE, "20"],
                               capture_output=True, timeout=60)
        self.assertEqual(unpacked.stdout, built.stdout)
        self.assertGreater(len(built.stdout), 1000)

    def test_bash_completes_the_options(self):
        completion = os.path.join(self.root, "usr", "share", "bash-completion", "completions",
                                  "vorkel")
        cases = (
            (["vorkel", "--enc"], "--encoding"),
            (["vorkel", "--batch", "--encoding", ""], "utf-8 cp437"),
            (["vorkel", "--l"], "--left-margin"),
            (["vorkel", "--width", ""], ""),
        )
        for words, expected in cases:
            with self.subTest(words):
                script = ('source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); '
                          '_vorkel; echo "${COMPREPLY[*]}"')
                got = output("bash", "-c", script, "bash", completion, *words).strip()
                self.assertEqual(got, expected)


if __name__ == "__main__":
    unittest.main()
