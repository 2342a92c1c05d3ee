"""File names beyond ASCII on the real terminal: Linux hands them over as UTF-8, the screen shows
their own letters, and the files on disk are found and made under their UTF-8 names."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import MENU_PROMPT, END_PROMPT  # noqa: E402
import tmux_harness  # noqa: E402

OUTPUT_PROMPT = "Anna tulostustiedoston nimi"
OUTPUT_IS_PHRASE_FILE = "Tulostustiedosto ei voi olla lausetiedosto"


def phrases():
    with open(tmux_harness.fixture("load_example.fzk"), "rb") as f:
        return f.read()


def expect_names_at_start_up(test, cases):
    """Each (argument, the file on disk, row 12's name) loads the file and shows the name."""
    for argument, on_disk, shown in cases:
        with test.subTest(on_disk), tmux_harness.Session(
            [tmux_harness.vorkel_bin(), argument], files={on_disk: phrases()}
        ) as s:
            rows = s.wait_for(MENU_PROMPT, row=23)
            test.assertEqual(rows[11][46:].rstrip(), "Syöttö   : " + shown)
            test.assertIn("T2:  3 modulia", rows[17])
            s.send_keys("x")
            test.assertEqual(s.exit_code(), 0)


class FileNames(unittest.TestCase):
    def test_argument_one_in_utf8_is_shown_and_loaded(self):
        cases = (
            # argument, the file on disk, row 12's name
            ("äijä.txt", "äijä.txt", "äijä.txt"),
            ("ääääääää.fzk", "ääääääää.fzk", "ääääääää.fzk"),  # 12 characters in 20 bytes
            ("häämatkat.fzkx", "Häämatkat.fzk", "Häämatkat.fzk"),  # 14: the first 13 kept
            ("€uro.fzk", "€uro.fzk", "■uro.fzk"),  # no € in the code page: a square stands in
        )
        expect_names_at_start_up(self, cases)

    def test_typed_names_open_and_make_their_utf8_files(self):
        with tmux_harness.Session([tmux_harness.vorkel_bin()],
                                  files={"Tarvakki.Fzk": phrases(), "Öljyä.fzk": phrases()}) as s:
            screens.open_file_names(s)
            s.send_keys("Öljyä.fzk\r")
            s.wait_for("Anna tulostustiedoston nimi", row=23)
            self.assertEqual(s.row(12)[46:].rstrip(), "Syöttö   : Öljyä.fzk")
            s.send_keys("tulos-åäö.txt\r")
            s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("\r")
            s.wait_for(END_PROMPT, row=24)
            made = os.path.join(s.folder, "Tulos-åäö.txt")
            self.assertTrue(os.path.exists(made), sorted(os.listdir(s.folder)))
            with open(made, "rb") as f:
                self.assertTrue(f.read().endswith(b"\r\n"))
            s.send_keys(" ")
            screens.quit_from_main_menu(self, s)


class AnyCase(unittest.TestCase):
    """A name is found whatever the case of the file on disk, as a file system that ignored case
    found it; the name shown stays as it is."""

    def test_the_phrase_file_at_start_up(self):
        cases = (
            # argument, the file on disk, row 12's name
            ("oma.fzk", "oma.fzk", "Oma.fzk"),  # as typed
            ("oma.fzk", "OMA.FZK", "Oma.fzk"),  # the one of another case
            ("äijä.fzk", "ÄIJÄ.FZK", "äijä.fzk"),
        )
        expect_names_at_start_up(self, cases)

    def test_the_file_names_dialog_opens_and_writes_the_file_there_is(self):
        files = {"Tarvakki.Fzk": phrases(), "OMA.FZK": phrases(), "tulos.txt": b""}
        with tmux_harness.Session([tmux_harness.vorkel_bin()], files=files) as s:
            screens.open_file_names(s)
            s.send_keys("oma.fzk\r")
            s.wait_for(OUTPUT_PROMPT, row=23)
            self.assertEqual(s.row(12)[46:].rstrip(), "Syöttö   : Oma.fzk")
            s.send_keys("tulos.txt\r")
            s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("\r")
            s.wait_for(END_PROMPT, row=24)
            self.assertEqual(sorted(os.listdir(s.folder)),
                             ["OMA.FZK", "Tarvakki.Fzk", "tulos.txt"])
            with open(os.path.join(s.folder, "tulos.txt"), "rb") as f:
                self.assertTrue(f.read().endswith(b"\r\n"))
            s.send_keys(" ")
            screens.quit_from_main_menu(self, s)

    def test_the_help_viewer_shows_a_lower_case_manual(self):
        files = {"Tarvakki.Fzk": phrases(), "vorkel.doc": b"Oma ohje\r\n"}
        with tmux_harness.Session([tmux_harness.vorkel_bin()], files=files) as s:
            s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("?")
            rows = s.wait_for("Oma ohje", row=1)
            self.assertNotIn("En pysty", rows[22])
            s.send_keys("k")
            screens.quit_from_main_menu(self, s)


class PhraseFileIsNeverTheDiskFile(unittest.TestCase):
    def test_the_file_names_dialog_refuses_it_and_asks_again(self):
        for name in ("oma.fzk", "Oma.fzk", "OMA.FZK", "linkki"):
            with self.subTest(name), tmux_harness.Session(
                    [tmux_harness.vorkel_bin(), "oma.fzk"], files={"oma.fzk": phrases()}) as s:
                os.link(os.path.join(s.folder, "oma.fzk"), os.path.join(s.folder, "linkki"))
                screens.open_file_names(s)
                s.press("Enter")  # Oma.fzk kept
                s.wait_for(OUTPUT_PROMPT, row=23)
                s.send_keys(name + "\r")
                s.wait_for(OUTPUT_IS_PHRASE_FILE, row=23)
                s.wait_for(OUTPUT_PROMPT, row=23)  # asked again
                s.press("Enter")  # no disk file
                s.wait_for(MENU_PROMPT, row=23)
                s.send_keys("\r")
                s.wait_for(END_PROMPT, row=24)
                with open(os.path.join(s.folder, "oma.fzk"), "rb") as f:
                    self.assertEqual(f.read(), phrases())
                self.assertEqual(sorted(os.listdir(s.folder)), ["linkki", "oma.fzk"])
                s.send_keys(" ")
                screens.quit_from_main_menu(self, s)

    def test_a_link_to_it_made_after_the_dialog_is_refused_by_the_run(self):
        with tmux_harness.Session(
                [tmux_harness.vorkel_bin(), "oma.fzk"], files={"oma.fzk": phrases()}) as s:
            screens.name_disk_file(s, "Out.txt")
            os.symlink("oma.fzk", os.path.join(s.folder, "Out.txt"))
            s.send_keys("\r")
            s.wait_for(END_PROMPT, row=24)
            s.wait_for(OUTPUT_IS_PHRASE_FILE, row=23)
            with open(os.path.join(s.folder, "oma.fzk"), "rb") as f:
                self.assertEqual(f.read(), phrases())
            s.send_keys(" ")
            screens.quit_from_main_menu(self, s)

    def test_a_batch_run_refuses_it_with_exit_2(self):
        folder = tempfile.mkdtemp(prefix="vorkel-same-")
        try:
            with open(os.path.join(folder, "oma.fzk"), "wb") as f:
                f.write(phrases())
            os.symlink("oma.fzk", os.path.join(folder, "viittaus"))
            for output in ("oma.fzk", "./oma.fzk", os.path.join(folder, "oma.fzk"), "viittaus"):
                with self.subTest(output):
                    done = subprocess.run(
                        [tmux_harness.vorkel_bin(), "--batch", "--output", output, "oma.fzk"],
                        cwd=folder, capture_output=True, timeout=60)
                    self.assertEqual(done.returncode, 2)
                    self.assertEqual(done.stderr.decode("utf-8"),
                                     "vorkel: %s: %s\n" % (output, OUTPUT_IS_PHRASE_FILE.lower()))
                    with open(os.path.join(folder, "oma.fzk"), "rb") as f:
                        self.assertEqual(f.read(), phrases())
            # Standard output open on it, read-write or appending, directly or through a link.
            for redirection in ("1<>oma.fzk", ">>oma.fzk", "1<>viittaus"):
                with self.subTest(redirection):
                    done = subprocess.run(
                        ["bash", "-c", '"$0" --batch oma.fzk 2 ' + redirection,
                         tmux_harness.vorkel_bin()], cwd=folder, capture_output=True, timeout=60)
                    self.assertEqual(done.returncode, 2)
                    self.assertEqual(done.stderr.decode("utf-8"),
                                     "vorkel: -: %s\n" % OUTPUT_IS_PHRASE_FILE.lower())
                    with open(os.path.join(folder, "oma.fzk"), "rb") as f:
                        self.assertEqual(f.read(), phrases())
            # Batch paths are as given: another case is another file.
            done = subprocess.run(
                [tmux_harness.vorkel_bin(), "--batch", "--output", "OMA.FZK", "oma.fzk"],
                cwd=folder, capture_output=True, timeout=60)
            self.assertEqual((done.returncode, done.stderr), (0, b""))
            # "--output -" is standard output, never a file named "-", even a phrase file so named.
            shutil.copy(os.path.join(folder, "oma.fzk"), os.path.join(folder, "-"))
            done = subprocess.run(
                [tmux_harness.vorkel_bin(), "--batch", "--output", "-", "--", "-", "2"],
                cwd=folder, capture_output=True, timeout=60)
            self.assertEqual((done.returncode, done.stderr), (0, b""))
            self.assertGreater(len(done.stdout), 100)
        finally:
            shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main()
