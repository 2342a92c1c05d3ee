"""vorkel-puhe, the synthesizer at the far end of the printer port: its FIFO, writers that come
and go, and a whole run of the program spoken into a WAV file and printed as text."""

import os
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402

MAIN_PROMPT = "Syötä valintakoodi tai 'Enter' aloittaaksesi"
OUTPUT_PROMPT = "'K'=Kirjoitin  'S'=Syntetisaattori  'ENTER'=Päätetulostus"
END_PROMPT = "Paina mitä tahansa näppäintä luettuasi"
FIXTURE = "puhe_run.Fzk"  # title "Kukka 7 kertaa", ending "Loppu.", one-word modules
PHRASE_FILE = "Puhe_run.Fzk"  # the program capitalises the name it is given


def puhe_bin():
    return os.path.join(os.path.dirname(tmux_harness.vorkel_bin()), "vorkel-puhe")


def wait_until(test, timeout=10.0):
    deadline = time.monotonic() + timeout
    while not test():
        if time.monotonic() > deadline:
            raise AssertionError("the condition did not hold within %.0f s" % timeout)
        time.sleep(0.05)


class Puhe(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vorkel-puhe-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.fifo = os.path.join(self.folder, "puhe.fifo")

    def start_puhe(self, *options):
        process = subprocess.Popen(
            [puhe_bin(), *options, self.fifo],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        )
        self.addCleanup(lambda: process.poll() is None and process.kill())
        wait_until(lambda: os.path.exists(self.fifo))
        return process

    def stop_puhe(self, process):
        process.send_signal(signal.SIGTERM)
        out, err = process.communicate(timeout=60)
        self.assertEqual(process.returncode, 0, err)
        self.assertTrue(stat.S_ISFIFO(os.stat(self.fifo).st_mode), "the FIFO stays for the next reader")
        return out.decode("utf-8").splitlines()

    def test_refuses_paths_it_must_not_use(self):
        plain = os.path.join(self.folder, "plain")
        with open(plain, "wb") as f:
            f.write(b"keep")
        for path, reason in (("/dev/vorkel-puhe-test", "/dev"), (plain, "FIFO")):
            with self.subTest(path=path):
                done = subprocess.run([puhe_bin(), "--text", path], capture_output=True, timeout=10)
                self.assertEqual(done.returncode, 2)
                self.assertIn(reason, done.stderr.decode("utf-8"))
        self.assertFalse(os.path.exists("/dev/vorkel-puhe-test"))
        with open(plain, "rb") as f:
            self.assertEqual(f.read(), b"keep")

    def test_takes_writers_one_after_another(self):
        process = self.start_puhe("--text")
        # Each writer opens as the program does: without blocking, which fails with no reader.
        for stream in (b"\x00", b"\x04", b"\x2a\x1f\x2a\x00\x18\x04\x00", b"\x31\x18\x00"):
            fd = os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK)
            os.write(fd, stream)
            os.close(fd)
            time.sleep(0.1)
        self.assertEqual(self.stop_puhe(process), ["kukka", "ja"])

    def run_program(self):
        """One run of one sentence spoken through the FIFO: T, S, Enter, a key, X."""
        shutil.copy(tmux_harness.fixture(FIXTURE), os.path.join(self.folder, PHRASE_FILE))
        with tmux_harness.Session(
            [tmux_harness.vorkel_bin(), PHRASE_FILE, "1"], cwd=self.folder,
            env={"VORKEL_LPT1": self.fifo},
        ) as s:
            s.wait_for(MAIN_PROMPT, row=23)
            s.send_keys("t")
            s.wait_for(OUTPUT_PROMPT, row=23)
            s.send_keys("s")
            s.wait_for("Syntetisaattori", row=13)
            s.press("Enter")
            s.wait_for(END_PROMPT, row=24, timeout=90)
            s.send_keys(" ")
            s.wait_for(MAIN_PROMPT, row=23)
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)

    def test_a_run_spoken_into_a_wav_file_and_as_text(self):
        wav = os.path.join(self.folder, "puhe.wav")
        process = self.start_puhe("--wav", wav)
        self.run_program()
        self.stop_puhe(process)
        with open(wav, "rb") as f:
            image = f.read()
        riff, riff_size, wave, fmt = struct.unpack_from("<4sI4s4s", image, 0)
        channels, rate, byte_rate = struct.unpack_from("<HII", image, 22)
        data, data_size = struct.unpack_from("<4sI", image, 36)
        self.assertEqual((riff, wave, fmt, data), (b"RIFF", b"WAVE", b"fmt ", b"data"))
        self.assertEqual(riff_size, len(image) - 8)
        self.assertEqual(data_size, len(image) - 44)
        # Title, ending and at least three phrases: a second of audio per few words at least.
        seconds = data_size / byte_rate
        self.assertGreaterEqual(seconds, 3.0)
        self.assertLess(seconds, 120.0)

        process = self.start_puhe("--text")
        self.run_program()
        lines = self.stop_puhe(process)
        self.assertEqual(lines[0], "kukka 7 kerta")  # the long a of "kertaa" is sent once
        self.assertEqual(lines[-1], "loppu")
        self.assertGreaterEqual(len(lines), 4, lines)


if __name__ == "__main__":
    unittest.main()
