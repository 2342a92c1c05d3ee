"""The Debian package of the build under test: made with cpack into a temporary folder, unpacked
into a temporary root with dpkg -x, the installed program run from there, and lintian's view."""

import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from screens import VERSION  # noqa: E402

SOURCE = tmux_harness.source_dir()
BUILD = os.path.dirname(tmux_harness.vorkel_bin())
SAMPLE = os.path.join(SOURCE, "sample", "Tarvakki.Fzk")
PLACEHOLDER_MAINTAINER = "Vorkel-projekti <vorkel@localhost>"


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
        self.assertEqual(os.path.basename(self.deb), "vorkel_%s_%s.deb" % (VERSION, architecture))
        fields = {name: output("dpkg-deb", "-f", self.deb, name).strip()
                  for name in ("Package", "Version", "Depends", "Recommends", "Section")}
        self.assertEqual(fields["Package"], "vorkel")
        self.assertEqual(fields["Version"], VERSION)
        self.assertEqual(fields["Recommends"],
                         "espeak-ng, fonts-dejavu-core, fonts-dejavu-extra, voikko-fi")
        self.assertEqual(fields["Section"], "text")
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
                    "usr/share/bash-completion/completions/vorkel",
                    "usr/share/doc/vorkel/copyright",
                    "usr/share/doc/vorkel/changelog.gz",
                    "usr/share/lintian/overrides/vorkel"]
        for part in ("ftdetect", "syntax", "ftplugin", "compiler"):
            expected.append("usr/share/vim/vimfiles/%s/vorkel.vim" % part)
        for language in ("", "fi"):
            for page in glob.glob(os.path.join(SOURCE, "doc", language, "*.[16]")):
                folder = os.path.join("usr/share/man", language, "man" + page[-1])
                expected.append(os.path.join(folder, os.path.basename(page) + ".gz"))
        for program in ("vorkel-puhe", "vorkel-kirjoitin"):
            if os.path.exists(os.path.join(BUILD, program)):
                expected.append("usr/bin/" + program)
        for name in expected:
            self.assertTrue(os.path.isfile(os.path.join(self.root, name)), name)

    def test_every_manual_page_is_compressed_without_name_or_time(self):
        pages = [os.path.join(folder, name)
                 for folder, _, names in os.walk(os.path.join(self.root, "usr", "share", "man"))
                 for name in names]
        self.assertGreaterEqual(len(pages), 3)
        for page in pages + [os.path.join(self.root, "usr/share/doc/vorkel/changelog.gz")]:
            with self.subTest(page):
                self.assertTrue(page.endswith(".gz"))
                with open(page, "rb") as f:
                    header = f.read(10)
                # No name flag, no time, the best compression (gzip -9n).
                self.assertEqual((header[3], header[4:8], header[8]), (0, b"\0\0\0\0", 2))

    def test_the_changelog_names_this_version_and_the_maintainer(self):
        with gzip.open(os.path.join(self.root, "usr/share/doc/vorkel/changelog.gz"), "rt") as f:
            lines = f.read().split("\n")
        self.assertEqual(lines[0], "vorkel (%s) unstable; urgency=medium" % VERSION)
        maintainer = output("dpkg-deb", "-f", self.deb, "Maintainer").strip()
        trailer = [line for line in lines if line.startswith(" -- ")]
        self.assertEqual(len(trailer), 1)
        self.assertRegex(trailer[0], r"^ -- %s  \w{3}, \d\d \w{3} \d{4} \d\d:\d\d:\d\d \+0000$"
                         % re.escape(maintainer))

    def test_lintian_has_nothing_to_say(self):
        with open(os.path.join(BUILD, "CMakeCache.txt")) as f:
            release = "CMAKE_BUILD_TYPE:STRING=Release\n" in f.read()
        if not release:
            self.skipTest("only a Release build is hardened, and the package is made from one")
        self.assertIsNotNone(shutil.which("lintian"), "lintian is missing: sh tools/install-deps.sh")
        maintainer = output("dpkg-deb", "-f", self.deb, "Maintainer").strip()
        # The placeholder's host is no real one; a package made with MAINTAINER has none of these.
        allowed = ({"bogus-mail-host", "bogus-mail-host-in-debian-changelog"}
                   if maintainer == PLACEHOLDER_MAINTAINER else set())
        # Its scratch files in our folder, which goes when the test ends.
        done = subprocess.run(["lintian", "-I", "-E", self.deb], capture_output=True, text=True,
                              timeout=300, env=dict(os.environ, TMPDIR=self.folder))
        tags = [line for line in done.stdout.splitlines() if re.match(r"^[EWIXP]: ", line)]
        unexpected = [line for line in tags if line.split()[2] not in allowed]
        self.assertEqual(unexpected, [], done.stdout)
        self.assertNotIn("error", done.stderr.lower())

    def test_the_installed_program_runs_from_the_root(self):
        installed = os.path.join(self.root, "usr", "bin", "vorkel")
        self.assertEqual(output(installed, "--version"), "vorkel %s\n" % VERSION)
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
            (["vorkel", "--l"], "--lsp --left-margin"),
            (["vorkel", "--width", ""], ""),
            (["vorkel", "--check", "oma.fzk", "--"], "--no-spelling --stdin-name --color"),
            (["vorkel", "--check", "--color", ""], "auto always never"),
            (["vorkel", "--batch", "--n"], ""),
        )
        for words, expected in cases:
            with self.subTest(words):
                script = ('source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); '
                          '_vorkel; echo "${COMPREPLY[*]}"')
                got = output("bash", "-c", script, "bash", completion, *words).strip()
                self.assertEqual(got, expected)


if __name__ == "__main__":
    unittest.main()
