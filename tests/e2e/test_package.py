"""The Debian packages that `make deb` left in the build's deb/ folder (skipped until it has run):
what the .changes names, the files and their modes and times, the debug symbols, lintian's view,
the unpacked program run from a temporary root, and the bash completion of all three programs."""

import email.utils
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from screens import VERSION  # noqa: E402

SOURCE = tmux_harness.source_dir()
BUILD = os.path.dirname(tmux_harness.vorkel_bin())
PACKAGES = os.path.join(BUILD, "deb")  # the Makefile's DEB_BUILD
SAMPLE = os.path.join(SOURCE, "sample", "Tarvakki.Fzk")
PROGRAMS = ("vorkel", "vorkel-puhe", "vorkel-kirjoitin")


def output(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, check=True, timeout=120,
                          **kwargs).stdout


def members(deb):
    with subprocess.Popen(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE) as tar:
        with tarfile.open(fileobj=tar.stdout, mode="r|") as archive:
            return [member for member in archive]


def completion(script, line, folder):
    """What the completion script offers at the end of line, typed in folder, bash's own words split at "=" as
    COMP_WORDBREAKS has them."""
    words = re.findall(r"=|[^\s=]+", line) + ([""] if line[-1] in " =" else [])
    command = ('source /usr/share/bash-completion/bash_completion; source "$1"; shift; '
              'COMP_LINE=$1; COMP_POINT=${#1}; shift; COMP_WORDS=("$@"); '
              'COMP_CWORD=$(($# - 1)); "$(complete -p "$1" | sed "s/.*-F \\([^ ]*\\) .*/\\1/")"; '
              'echo "${COMPREPLY[*]}"')
    return output("bash", "-c", command, "bash", script, line, *words, cwd=folder).strip()


@unittest.skipUnless(glob.glob(os.path.join(PACKAGES, "vorkel_*.changes")),
                     "no packages in %s: make deb" % PACKAGES)
class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        architecture = output("dpkg", "--print-architecture").strip()
        cls.changes = os.path.join(PACKAGES, "vorkel_%s_%s.changes" % (VERSION, architecture))
        cls.deb = os.path.join(PACKAGES, "vorkel_%s_%s.deb" % (VERSION, architecture))
        cls.dbgsym = os.path.join(PACKAGES, "vorkel-dbgsym_%s_%s.deb" % (VERSION, architecture))
        cls.folder = tempfile.mkdtemp(prefix="vorkel-deb-")
        cls.root = os.path.join(cls.folder, "root")
        output("dpkg", "-x", cls.deb, cls.root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_the_changes_name_the_source_the_package_and_its_debug_symbols(self):
        with open(self.changes) as f:
            files = re.findall(r"^ [0-9a-f]{32} \d+ \S+ \S+ (\S+)$", f.read(), re.M)
        self.assertEqual(sorted(files), sorted(
            os.path.basename(path) for path in
            (self.deb, self.dbgsym, "vorkel_%s.dsc" % VERSION, "vorkel_%s.tar.xz" % VERSION,
             self.changes.replace(".changes", ".buildinfo"))))
        for name in files:
            self.assertTrue(os.path.isfile(os.path.join(PACKAGES, name)), name)

    def test_depends_come_from_the_linked_libraries_and_the_loaded_ones(self):
        depends = output("dpkg-deb", "-f", self.deb, "Depends")
        for library in ("libc6 (>=", "libcairo2", "libcups2"):
            self.assertIn(library, depends)
        self.assertIn("libncursesw6", depends)  # opened when a screen is first shown
        self.assertIn("libvoikko1", depends)  # opened only when a check runs

    def test_its_files(self):
        expected = ["usr/share/vorkel/Tarvakki.Fzk", "usr/share/vorkel/Vorkel.doc",
                    "usr/share/doc/vorkel/copyright", "usr/share/doc/vorkel/changelog.gz",
                    "usr/share/lintian/overrides/vorkel",
                    "usr/share/man/man6/vorkel.6.gz", "usr/share/man/fi/man6/vorkel.6.gz"]
        for program in PROGRAMS:
            expected += ["usr/bin/" + program,
                         "usr/share/bash-completion/completions/" + program]
        for language in ("", "fi"):
            for page in glob.glob(os.path.join(SOURCE, "doc", language, "*.1")):
                expected.append(os.path.join("usr/share/man", language, "man1",
                                             os.path.basename(page) + ".gz"))
        vim = os.path.join(SOURCE, "editors", "vim")
        for folder, _, names in os.walk(vim):
            expected += [os.path.join("usr/share/vim/vimfiles", os.path.relpath(folder, vim), name)
                         for name in names]
        for name in expected:
            self.assertTrue(os.path.isfile(os.path.join(self.root, name)), name)

    def test_every_member_has_the_changelogs_date_and_a_standard_mode(self):
        with open(os.path.join(SOURCE, "debian", "changelog")) as f:
            date = re.search(r"^ -- .*>  (.*)$", f.read(), re.M).group(1)
        epoch = email.utils.parsedate_to_datetime(date).timestamp()
        for deb in (self.deb, self.dbgsym):
            for member in members(deb):
                with self.subTest(deb=os.path.basename(deb), member=member.name):
                    self.assertEqual(member.mtime, epoch)
                    self.assertEqual((member.uname, member.gname), ("root", "root"))
                    if member.isdir() or member.name.startswith("./usr/bin/"):
                        self.assertEqual(member.mode, 0o755)
                    elif not member.issym():
                        self.assertEqual(member.mode, 0o644)

    def test_every_manual_page_is_compressed_without_name_or_time(self):
        pages = [os.path.join(folder, name)
                 for folder, _, names in os.walk(os.path.join(self.root, "usr", "share", "man"))
                 for name in names]
        for page in pages + [os.path.join(self.root, "usr/share/doc/vorkel/changelog.gz")]:
            with self.subTest(page):
                self.assertTrue(page.endswith(".gz"))
                with open(page, "rb") as f:
                    header = f.read(10)
                # No name flag, no time, the best compression (gzip -9n).
                self.assertEqual((header[3], header[4:8], header[8]), (0, b"\0\0\0\0", 2))

    def test_the_debug_symbols_are_each_programs_and_name_no_build_folder(self):
        symbols = os.path.join(self.folder, "dbgsym")
        output("dpkg", "-x", self.dbgsym, symbols)
        built_in = os.path.join(PACKAGES, "vorkel").encode()
        for program in PROGRAMS:
            with self.subTest(program):
                notes = output("readelf", "-n", os.path.join(self.root, "usr/bin", program))
                build_id = re.search(r"Build ID: ([0-9a-f]+)", notes).group(1)
                debug = os.path.join(symbols, "usr/lib/debug/.build-id", build_id[:2],
                                     build_id[2:] + ".debug")
                self.assertTrue(os.path.isfile(debug), debug)
                for path in (debug, os.path.join(self.root, "usr/bin", program)):
                    with open(path, "rb") as f:
                        self.assertNotIn(built_in, f.read(), path)

    def test_lintian_has_nothing_to_say(self):
        self.assertIsNotNone(shutil.which("lintian"), "lintian is missing: sh tools/install-deps.sh")
        # Its scratch files in our folder, which goes when the test ends.
        done = subprocess.run(["lintian", "-I", "-E", self.changes], capture_output=True,
                              text=True, timeout=300, env=dict(os.environ, TMPDIR=self.folder))
        self.assertEqual((done.returncode, done.stdout), (0, ""))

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

    def test_bash_completes_every_program(self):
        self.assertTrue(os.path.isfile("/usr/share/bash-completion/bash_completion"),
                        "bash-completion is missing: sh tools/install-deps.sh")
        files = tempfile.mkdtemp(prefix="vorkel-complete-")
        os.mkdir(os.path.join(files, "kansio"))
        open(os.path.join(files, "oma.fzk"), "w").close()
        cases = (
            ("vorkel --enc", "--encoding"),
            ("vorkel --batch --encoding ", "utf-8 cp437"),
            ("vorkel --batch --encoding=c", "cp437"),
            ("vorkel --l", "--lsp --left-margin"),
            ("vorkel --width ", ""),
            ("vorkel --check oma.fzk --", "--no-spelling --stdin-name --color"),
            ("vorkel --check --color=", "auto always never"),
            ("vorkel --batch --n", ""),
            ("vorkel --batch --output o", "oma.fzk"),
            ("vorkel --batch --trace=o", "oma.fzk"),
            ("vorkel o", "oma.fzk"),
            ("vorkel-puhe --", "--help --version --text --wav --log"),
            ("vorkel-puhe --wav ", "kansio oma.fzk"),
            ("vorkel-puhe --text=", ""),
            ("vorkel-kirjoitin --p", "--pdf --pdf-dir --paper"),
            ("vorkel-kirjoitin --paper ", "a4 letter"),
            ("vorkel-kirjoitin --paper=l", "letter"),
            ("vorkel-kirjoitin --pdf-dir ", "kansio"),
            ("vorkel-kirjoitin --max-pages ", ""),
            ("vorkel-kirjoitin --ff", "--ff-ends-job"),
        )
        try:
            for line, expected in cases:
                with self.subTest(line):
                    program = line.split()[0]
                    script = os.path.join(self.root, "usr/share/bash-completion/completions",
                                          program)
                    got = completion(script, line, files)
                    self.assertEqual(sorted(got.split()), sorted(expected.split()))
        finally:
            shutil.rmtree(files)


if __name__ == "__main__":
    unittest.main()
