"""The command line of the real program: options, batch runs to a pipe or a file, the seed, the
installed program finding its files, and the man page."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import MENU_PROMPT, END_PROMPT, VERSION  # noqa: E402
import tmux_harness  # noqa: E402

SOURCE = tmux_harness.source_dir()
SAMPLE = os.path.join(SOURCE, "sample", "Tarvakki.Fzk")
NOT_A_TERMINAL = "vorkel: vakiosyötteen ja vakiotulosteen on oltava pääte (eräajo: --batch)"
with open(SAMPLE, "rb") as f:
    SAMPLE_TITLE = f.read().split(b"\r\n")[0].decode("cp437")


def run(args, program=None, cwd=None):
    """The program run without a terminal: (exit code, stdout bytes, stderr text)."""
    done = subprocess.run(
        [program or tmux_harness.vorkel_bin(), *args], cwd=cwd, stdin=subprocess.DEVNULL,
        capture_output=True, timeout=60,
    )
    return done.returncode, done.stdout, done.stderr.decode("utf-8")


def first_line(text):
    return text.split("\n", 1)[0]


class CommandLines(unittest.TestCase):
    def test_exit_codes_and_first_lines(self):
        refused = tmux_harness.fixture("load_refused.fzk")
        cases = (
            (["--help"], 0, "Käyttö: vorkel [VALITSIMET] [LAUSETIEDOSTO [VIRKEMÄÄRÄ]]", ""),
            (["-h", "--bogus"], 2, "", "vorkel: tuntematon valitsin '--bogus'"),
            (["Tarvakki.Fzk", "-h"], 0, "Käyttö: vorkel [VALITSIMET] [LAUSETIEDOSTO [VIRKEMÄÄRÄ]]", ""),
            (["-V"], 0, "vorkel " + VERSION, ""),
            (["--version"], 0, "vorkel " + VERSION, ""),
            (["--bogus"], 2, "", "vorkel: tuntematon valitsin '--bogus'"),
            (["--seed"], 2, "", "vorkel: valitsin '--seed' tarvitsee arvon"),
            (["--width", "80"], 2, "", "vorkel: valitsin '--width' kuuluu eräajoon: lisää --batch"),
            (["--batch", "--width=29"], 2, "",
             "vorkel: valitsimen '--width' arvo '29' ei kelpaa: kokonaisluku 30-150"),
            (["--batch", "--encoding", "latin1"], 2, "",
             "vorkel: valitsimen '--encoding' arvo 'latin1' ei kelpaa: utf-8 tai cp437"),
            (["--batch", SAMPLE, "1000001"], 2, "",
             "vorkel: virkemäärä '1000001' ei kelpaa: kokonaisluku 1-1 000 000"),
            # Plain arguments, a lone "-" and "-x" too, start the interactive program.
            ([], 2, "", NOT_A_TERMINAL),
            (["-", "-3"], 2, "", NOT_A_TERMINAL),
            (["--batch"], 1, "", "vorkel: Tarvakki.Fzk: lausetiedostoa ei voi lukea: ei ole olemassa"),
            (["--batch", "puuttuu.fzk", "3"], 1, "",
             "vorkel: puuttuu.fzk: lausetiedostoa ei voi lukea: ei ole olemassa"),
            (["--batch", SOURCE], 1, "",
             "vorkel: %s: lausetiedostoa ei voi lukea: on kansio" % SOURCE),
            (["--batch", refused], 1, "",
             "vorkel: %s: virheellinen lausetiedosto, rivi 10: tyhjä moduuli" % refused),
            (["--batch", "--width", "30", "--left-margin", "25", "--right-margin", "25", SAMPLE],
             2, "", "vorkel: rivin leveys ei riitä: pienennä marginaaleja tai kasvata leveyttä "
             "(--width)"),
            (["--batch", "--output", "/nonexistent/tulos.txt", SAMPLE], 1, "",
             "vorkel: /nonexistent/tulos.txt: kansiota ei ole"),
            (["--batch", "--seed", "1", SAMPLE, "1"], 0,
             " " * ((80 - len(SAMPLE_TITLE)) // 2) + SAMPLE_TITLE, ""),
        )
        folder = tempfile.mkdtemp(prefix="vorkel-cli-")  # holds no Tarvakki.Fzk
        try:
            for args, code, stdout, stderr in cases:
                with self.subTest(args=args):
                    got_code, got_stdout, got_stderr = run(args, cwd=folder)
                    self.assertEqual(got_code, code)
                    self.assertEqual(first_line(got_stdout.decode("utf-8")), stdout)
                    self.assertEqual(first_line(got_stderr), stderr)
        finally:
            shutil.rmtree(folder)


class BatchRuns(unittest.TestCase):
    def test_a_seeded_run_matches_the_expected_text(self):
        code, out, err = run(["--batch", "--seed", "1", "--width", "50", "--left-margin", "2",
                              "--right-margin", "4", "--paragraph", "2", "--statements", "40",
                              tmux_harness.fixture("cli_batch.Fzk"), "5"])
        self.assertEqual((code, err), (0, ""))
        with open(tmux_harness.fixture("cli_batch_seed1.txt"), "rb") as f:
            self.assertEqual(out, f.read())

    def test_the_seed_fixes_the_text_and_another_seed_changes_it(self):
        first = run(["--batch", "--seed", "1", SAMPLE, "50"])[1]
        again = run(["--batch", "--seed=1", SAMPLE, "50"])[1]
        other = run(["--batch", "--seed", "2", SAMPLE, "50"])[1]
        self.assertGreater(len(first), 3000)
        self.assertEqual(first, again)
        self.assertNotEqual(first, other)

    def test_utf8_is_the_disk_bytes_shown_and_an_output_file_gets_the_same(self):
        folder = tempfile.mkdtemp(prefix="vorkel-cli-")
        try:
            path = os.path.join(folder, "tulos.txt")
            args = ["--batch", "--seed", "7", SAMPLE, "40"]
            code, cp437, _ = run(args + ["--encoding", "cp437"])
            self.assertEqual(code, 0)
            self.assertEqual(run(args + ["--output", path, "--encoding=cp437"])[0], 0)
            with open(path, "rb") as f:
                self.assertEqual(f.read(), cp437)
            utf8 = run(args)[1]
            self.assertEqual(utf8, cp437.decode("cp437").replace("\r", "").encode("utf-8"))
            self.assertIn(b"\r\n", cp437)
        finally:
            shutil.rmtree(folder)

    def test_a_phrase_file_through_a_pipe_is_read_to_its_end(self):
        expected = run(["--batch", "--seed", "3", SAMPLE, "4"])
        self.assertEqual(expected[0], 0)
        with open(SAMPLE, "rb") as f:
            sample = f.read()
        folder = tempfile.mkdtemp(prefix="vorkel-cli-")
        self.addCleanup(shutil.rmtree, folder)
        fifo = os.path.join(folder, "lauseet.fifo")
        os.mkfifo(fifo)
        # A FIFO whose writer comes once the program waits at it, standard input as a pipe, a
        # process substitution.
        reader = subprocess.Popen([tmux_harness.vorkel_bin(), "--batch", "--seed", "3", fifo, "4"],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        self.addCleanup(lambda: reader.poll() is None and reader.kill())
        tmux_harness.wait_until(lambda: fifo in tmux_harness.open_paths(reader.pid).values(),
                                "the FIFO opened")
        with open(fifo, "wb") as f:
            f.write(sample)
        out, err = reader.communicate(timeout=60)
        self.assertEqual((reader.returncode, out), expected[:2], err)
        done = subprocess.run([tmux_harness.vorkel_bin(), "--batch", "--seed", "3", "/dev/stdin",
                               "4"], input=sample, capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stdout), expected[:2], done.stderr)
        done = subprocess.run(["bash", "-c", '"$1" --batch --seed 3 <(cat "$2") 4', "-",
                               tmux_harness.vorkel_bin(), SAMPLE], capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stdout), expected[:2], done.stderr)

    def test_what_cannot_be_a_phrase_file_names_its_reason(self):
        for path, reason in (("/tmp", "on kansio"), ("/dev/null", "ei ole tavallinen tiedosto"),
                             ("/ei/ole.fzk", "ei ole olemassa")):
            with self.subTest(path):
                self.assertEqual(run(["--batch", path]), (
                    1, b"", "vorkel: %s: lausetiedostoa ei voi lukea: %s\n" % (path, reason)))

    def test_standard_output_as_dash_and_closed(self):
        expected = run(["--batch", "--seed", "3", SAMPLE, "2"])
        folder = tempfile.mkdtemp(prefix="vorkel-cli-")
        self.addCleanup(shutil.rmtree, folder)
        self.assertEqual(run(["--batch", "--seed", "3", "--output", "-", SAMPLE, "2"],
                             cwd=folder), expected)
        self.assertEqual(os.listdir(folder), [], "no file named -")
        done = subprocess.run(["sh", "-c", 'exec "$@" >&-', "-", tmux_harness.vorkel_bin(),
                               "--batch", SAMPLE, "2"], capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr.decode("utf-8"), "vorkel: -: vakiotuloste on suljettu\n")

    def test_standard_descriptors_closed_at_start_are_none_of_its_files(self):
        """The phrase file comes through a FIFO nobody writes yet, so the run waits while its
        descriptors are looked at."""
        folder = tempfile.mkdtemp(prefix="vorkel-cli-")
        self.addCleanup(shutil.rmtree, folder)
        fifo = os.path.join(folder, "lauseet.fifo")
        os.mkfifo(fifo)
        out = os.path.join(folder, "out.txt")
        process = subprocess.Popen(
            [tmux_harness.vorkel_bin(), "--batch", "--output", out, fifo, "1"],
            preexec_fn=lambda: [os.close(fd) for fd in (0, 2)])
        self.addCleanup(lambda: process.poll() is None and process.kill())
        deadline = time.monotonic() + 10

        def target(fd):
            # A descriptor may close between the listing and the look at it (the program opens
            # and closes files as it starts).
            try:
                return os.readlink("/proc/%d/fd/%s" % (process.pid, fd))
            except FileNotFoundError:
                return None

        while not any(target(fd) == fifo for fd in os.listdir("/proc/%d/fd" % process.pid)):
            self.assertLess(time.monotonic(), deadline, "the FIFO was not opened")
            time.sleep(0.05)
        for fd in (0, 2):
            self.assertEqual(os.readlink("/proc/%d/fd/%d" % (process.pid, fd)), "/dev/null")
        with open(fifo, "wb") as f, open(SAMPLE, "rb") as sample:
            f.write(sample.read())
        self.assertEqual(process.wait(timeout=60), 0)
        with open(out, encoding="utf-8") as f:
            self.assertEqual(f.readline().strip(), SAMPLE_TITLE.strip())

    def test_every_output_failure_names_its_reason(self):
        folder = tempfile.mkdtemp(prefix="vorkel-cli-")
        try:
            os.mkdir(os.path.join(folder, "kansio"))
            os.mkdir(os.path.join(folder, "lukittu"), 0o555)
            with open(os.path.join(folder, "tiedosto"), "w"):
                pass
            as_user = {}
            program, sample = tmux_harness.vorkel_bin(), SAMPLE
            if os.geteuid() == 0:
                as_user = {"user": 65534, "group": 65534}  # root may write anywhere; nobody not
                os.chmod(folder, 0o755)
                # The clone may lie where nobody cannot reach: what runs is copied beside.
                program = shutil.copy(program, os.path.join(folder, "vorkel"))
                sample = shutil.copy(sample, os.path.join(folder, "Tarvakki.Fzk"))
            cases = (
                ("/ei/ole/tulos.txt", "kansiota ei ole", {}),
                ("kansio", "on kansio", {}),
                ("tiedosto/tulos.txt", "polun osa ei ole kansio", {}),
                ("/dev/full", "levy on täynnä", {}),
                ("lukittu/tulos.txt", "ei kirjoitusoikeutta", as_user),
            )
            for output, reason, user in cases:
                with self.subTest(output):
                    done = subprocess.run(
                        [program, "--batch", "--output", output, sample],
                        cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, timeout=60,
                        **user)
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(done.stderr.decode("utf-8"),
                                     "vorkel: %s: %s\n" % (output, reason))
        finally:
            shutil.rmtree(folder)

    def test_batch_and_interactive_runs_with_one_seed_write_the_same_disk_file(self):
        with open(SAMPLE, "rb") as f:
            sample = f.read()
        args = [tmux_harness.vorkel_bin(), "--seed", "3", "Tarvakki.Fzk", "30"]
        with tmux_harness.Session(args, files={"Tarvakki.Fzk": sample}) as s:
            screens.name_disk_file(s, "tulos.txt")
            s.press("Enter")
            s.wait_for(END_PROMPT, row=24, timeout=30)
            with open(os.path.join(s.folder, "Tulos.txt"), "rb") as f:
                interactive = f.read()
        batch = run(["--batch", "--seed", "3", "--encoding", "cp437", SAMPLE, "30"])[1]
        self.assertEqual(interactive, batch)


class Installation(unittest.TestCase):
    def test_the_installed_program_finds_its_files_from_another_folder(self):
        prefix = tempfile.mkdtemp(prefix="vorkel-prefix-")
        elsewhere = tempfile.mkdtemp(prefix="vorkel-elsewhere-")
        try:
            build = os.path.dirname(tmux_harness.vorkel_bin())
            # The build is done already; building again here could relink programs that other
            # tests are running.
            done = subprocess.run(["make", "-C", SOURCE, "-o", "all", "install", "BUILD=" + build,
                                   "PREFIX=" + prefix], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            for name in ("bin/vorkel", "bin/vorkel-puhe", "share/vorkel/Tarvakki.Fzk",
                         "share/vorkel/Vorkel.doc", "share/man/man1/vorkel.1",
                         "share/man/man1/vorkel-puhe.1",
                         "share/bash-completion/completions/vorkel-kirjoitin"):
                self.assertTrue(os.path.isfile(os.path.join(prefix, name)), name)
            installed = os.path.join(prefix, "bin", "vorkel")

            code, out, err = run(["--batch", "--seed", "1"], program=installed, cwd=elsewhere)
            self.assertEqual((code, err), (0, ""))
            self.assertEqual(out, run(["--batch", "--seed", "1", SAMPLE])[1])
            # Its name in any case finds it, in a batch run, in the check and in the program.
            for name in ("Tarvakki.Fzk", "tarvakki.fzk", "TARVAKKI.FZK"):
                with self.subTest(name):
                    self.assertEqual(run(["--batch", "--seed", "1", name], program=installed,
                                         cwd=elsewhere), (0, out, ""))
                    self.assertEqual(run(["--check", "--no-spelling", name], program=installed,
                                         cwd=elsewhere)[0], 0)
                    with tmux_harness.Session([installed, name], cwd=elsewhere) as s:
                        rows = s.wait_for(MENU_PROMPT, row=23)
                        self.assertNotIn(screens.NOT_FOUND, rows[22])
                        self.assertNotIn(" 0 modulia", rows[16])
            # A file of that name in the current folder comes first.
            with open(tmux_harness.fixture("cli_batch.Fzk"), "rb") as f:
                own = f.read()
            with open(os.path.join(elsewhere, "Tarvakki.Fzk"), "wb") as f:
                f.write(own)
            out = run(["--batch"], program=installed, cwd=elsewhere)[1]
            self.assertTrue(out.startswith(b" " * 35 + "Pöytäkirja".encode("utf-8")), out[:60])

            with open(os.path.join(SOURCE, "sample", "Vorkel.doc"), "rb") as f:
                manual_line = f.read().split(b"\r\n")[0].decode("cp437").strip()
            with tmux_harness.Session([installed]) as s:  # its own empty folder
                rows = s.wait_for(MENU_PROMPT, row=23)
                self.assertIn("Syöttö   : Tarvakki.Fzk", rows[11])
                self.assertNotIn(" 0 modulia", rows[16])
                s.send_keys("?")
                s.wait_for(manual_line)
        finally:
            shutil.rmtree(prefix)
            shutil.rmtree(elsewhere)


class ManPage(unittest.TestCase):
    def test_the_man_pages_render_without_warnings(self):
        for page, marker in (("vorkel.1", "--batch"), ("vorkel-puhe.1", "--wav file")):
            with self.subTest(page):
                done = subprocess.run(
                    ["man", "--warnings", "-l", os.path.join(SOURCE, "doc", page)],
                    capture_output=True, text=True,
                    env=dict(os.environ, MANWIDTH="80", LANG="C.UTF-8"),
                )
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(done.stderr, "")
                self.assertIn(marker, done.stdout)


if __name__ == "__main__":
    unittest.main()
