"""vorkel-puhe, the synthesizer at the far end of the printer port: its command line, its FIFO
with either start order and restarts, a quiet terminal while espeak-ng fails, Ctrl-C with texts
queued, printer traffic on the same port, and a whole run spoken into a WAV file and as text.
espeak-ng is a stand-in on PATH except in the WAV run, which uses the real one."""

import contextlib
import os
import re
import resource
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import textwrap
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import (  # noqa: E402
    MENU_PROMPT, END_PROMPT, OUTPUT_PROMPT, PRINTER_MENU, SYNTH_FAILED, VERSION,
)
import tmux_harness  # noqa: E402

FIXTURE = "puhe_run.Fzk"  # title "Kukka 7 kertaa", ending "Loppu.", one-word modules
PHRASE_FILE = "Puhe_run.Fzk"  # the program capitalises the name it is given
# Everything a run of the fixture can say, as it comes back from the codes.
RUN_WORDS = {"kukka 7 kerta", "olipa kerran", "iso", "pieni", "kisa", "koira", "juoksi", "ui",
             "kotin", "pois", "loppu"}
KUKKA = b"\x2a\x1f\x2a\x00\x18\x00"  # the codes of "kukka" and the end code
# The drain after a stop for these tests, instead of 10 s: a stop still lets 3 s of texts be spoken.
DRAIN_MS = 3000
DRAIN_S = DRAIN_MS / 1000
ALSA = "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'"

# Logs each text it is given and, once it has slept as long as the text takes, "done"; with
# --stdout it gives 100 samples of WAV audio. STANDIN_STDERR, STANDIN_EXIT and STANDIN_SLEEP
# make it fail or slow. It ends at once after "done", so that a cut that comes after "done"
# finds the text spoken: an interpreter's own ending would leave a gap where the two disagree.
STANDIN = r'''#!/usr/bin/env python3
import os, resource, struct, sys, time
# A limit on file sizes meant for the companion alone is lifted here.
resource.setrlimit(resource.RLIMIT_FSIZE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
def log(line):
    with open(os.environ["STANDIN_LOG"], "a", encoding="utf-8") as f:
        f.write(line + "\n")
log("say " + " ".join(sys.argv[1:]))
if os.environ.get("STANDIN_STDERR"):
    print(os.environ["STANDIN_STDERR"], file=sys.stderr, flush=True)
time.sleep(float(os.environ.get("STANDIN_SLEEP", "0.1")))
if "--stdout" in sys.argv:
    pcm = b"\x01\x00" * 100
    sys.stdout.buffer.write(b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVEfmt "
                            + struct.pack("<IHHIIHH", 16, 1, 1, 22050, 44100, 2, 16)
                            + b"data" + struct.pack("<I", len(pcm)) + pcm)
    sys.stdout.flush()
log("done")
os._exit(int(os.environ.get("STANDIN_EXIT", "0")))
'''


def puhe_bin():
    return os.path.join(os.path.dirname(tmux_harness.vorkel_bin()), "vorkel-puhe")


def wait_until(test, timeout=10.0):
    deadline = time.monotonic() + timeout
    while not test():
        if time.monotonic() > deadline:
            raise AssertionError("the condition did not hold within %.0f s" % timeout)
        time.sleep(0.05)


def read_wav(path):
    """The header's sizes checked against the file; returns the number of data bytes."""
    with open(path, "rb") as f:
        image = f.read()
    riff, riff_size, wave, fmt = struct.unpack_from("<4sI4s4s", image, 0)
    data, data_size = struct.unpack_from("<4sI", image, 36)
    assert (riff, wave, fmt, data) == (b"RIFF", b"WAVE", b"fmt ", b"data"), image[:44]
    assert riff_size == len(image) - 8 and data_size == len(image) - 44, (riff_size, len(image))
    return data_size


def live_members(group):
    """The processes of the group that have not ended (an ended one may wait to be reaped)."""
    members = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == group and fields[0] != "Z":
            members.append(int(pid))
    return members


class Puhe(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vorkel-puhe-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.fifo = os.path.join(self.folder, "puhe.fifo")
        self.log = os.path.join(self.folder, "espeak.log")
        standin = os.path.join(self.folder, "bin", "espeak-ng")
        os.mkdir(os.path.dirname(standin))
        with open(standin, "w") as f:
            f.write(STANDIN)
        os.chmod(standin, 0o755)
        self.env = {"PATH": os.path.dirname(standin) + os.pathsep + os.environ["PATH"],
                    "STANDIN_LOG": os.path.join(self.folder, "standin.log"),
                    "VORKEL_DRAIN_MS": str(DRAIN_MS)}
        shutil.copy(tmux_harness.fixture(FIXTURE), os.path.join(self.folder, PHRASE_FILE))

    def standin_log(self):
        try:
            with open(self.env["STANDIN_LOG"], encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def spoken(self):
        return self.standin_log().count("done")

    def has_reader(self):
        """Whether a writer that opens as the program does (without blocking) finds a reader."""
        try:
            fd = os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            return False
        is_fifo = stat.S_ISFIFO(os.fstat(fd).st_mode)
        os.close(fd)
        return is_fifo

    def assert_never_a_file(self):
        if os.path.lexists(self.fifo):
            self.assertTrue(stat.S_ISFIFO(os.stat(self.fifo).st_mode), "a regular file appeared")

    def write_port(self, data):
        fd = os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK)
        os.set_blocking(fd, True)
        os.write(fd, data)
        os.close(fd)

    def start_puhe(self, *options, env=None, preexec_fn=None, stdout=subprocess.PIPE):
        process = subprocess.Popen(
            [puhe_bin(), *options, self.fifo], stdout=stdout, stderr=subprocess.PIPE,
            env={**os.environ, **self.env, **(env or {})}, preexec_fn=preexec_fn,
        )
        self.addCleanup(lambda: process.poll() is None and process.kill())
        self.wait_until_listening(process.pid)
        return process

    def wait_until_listening(self, pid):
        """Until the companion reads the FIFO and a stop signal is its own to handle."""
        wait_until(lambda: self.has_reader() and tmux_harness.catches(pid, signal.SIGTERM))

    def reading_ends(self, pid):
        """The descriptors by which the process holds the FIFO."""
        return {fd for fd, path in tmux_harness.open_paths(pid).items() if path == self.fifo}

    def stop_puhe(self, process, code=0):
        process.send_signal(signal.SIGTERM)
        out, err = process.communicate(timeout=60)
        self.assertEqual(process.returncode, code, err)
        self.assertTrue(stat.S_ISFIFO(os.stat(self.fifo).st_mode), "the FIFO stays")
        return out.decode("utf-8").splitlines(), err.decode("utf-8")

    def vorkel(self, **session):
        return tmux_harness.Session(
            [tmux_harness.vorkel_bin(), PHRASE_FILE, "1"], cwd=self.folder,
            env={"VORKEL_LPT1": self.fifo}, **session)

    def choose(self, s, key):
        """T and a key; True when the check passed, else back at the main menu with Enter."""
        screens.choose_output(s, key)
        s.wait_until(lambda: MENU_PROMPT in s.row(23) or SYNTH_FAILED in s.row(23), "a check")
        if MENU_PROMPT in s.row(23):
            self.assertIn("Syntetisaattori" if key == "s" else "Kirjoitin", s.row(13))
            return True
        s.wait_for(OUTPUT_PROMPT, row=23)
        s.press("Enter")
        s.wait_for(MENU_PROMPT, row=23)
        return False

    def run_once(self, s):
        s.press("Enter")
        s.wait_for(END_PROMPT, row=24, timeout=90)
        s.send_keys(" ")
        s.wait_for(MENU_PROMPT, row=23)

    def test_command_line(self):
        plain = os.path.join(self.folder, "plain")
        with open(plain, "wb") as f:
            f.write(b"keep")
        no_speech = {"PATH": os.path.join(self.folder, "nothing")}
        cases = (
            # arguments, environment, exit code, on stdout, on stderr
            (["--help"], {}, 0, "Käyttö: vorkel-puhe [VALITSIMET] [POLKU]", ""),
            (["--version"], {}, 0, "vorkel-puhe %s\n" % VERSION, ""),
            ([], {}, 2, "", "vorkel-puhe: portin polku puuttuu: anna POLKU tai aseta "
             "VORKEL_LPT1\nKatso 'vorkel-puhe --help'.\n"),
            (["--wav"], {}, 2, "", "valitsin '--wav' tarvitsee arvon"),
            (["--loud", self.fifo], {}, 2, "", "tuntematon valitsin '--loud'"),
            ([plain], {}, 2, "", plain + ": on tavallinen tiedosto eikä FIFO; poista se (rm "),
            (["/dev/vorkel-puhe-test"], {}, 2, "", "/dev on laitetiedostojen kansio"),
            (["--wav=nowhere/a.wav", self.fifo], {}, 2, "", "nowhere/a.wav: kansiota ei ole\n"),
            ([self.fifo], no_speech, 2, "", "espeak-ng puuttuu: asenna Debian-paketti espeak-ng"),
        )
        for arguments, env, code, out, err in cases:
            with self.subTest(arguments=arguments, env=env):
                done = subprocess.run(
                    [puhe_bin(), *arguments], capture_output=True, timeout=10, cwd=self.folder,
                    env={k: v for k, v in {**os.environ, **env}.items() if k != "VORKEL_LPT1"})
                self.assertEqual(done.returncode, code, done.stderr)
                self.assertIn(out, done.stdout.decode("utf-8"))
                self.assertIn(err, done.stderr.decode("utf-8"))
                self.assertEqual(done.stderr == b"", err == "")
        self.assertFalse(os.path.exists("/dev/vorkel-puhe-test"))
        with open(plain, "rb") as f:
            self.assertEqual(f.read(), b"keep")

    def test_takes_writers_one_after_another(self):
        process = self.start_puhe("--text", "--")
        for stream in (b"\x00", b"\x04", KUKKA + b"\x04\x00", b"\x31\x18\x00"):
            before = self.reading_ends(process.pid)
            self.write_port(stream)
            # The companion has seen the writer go once it holds a new reading end.
            wait_until(lambda: self.reading_ends(process.pid) - before)
        self.assertEqual(self.stop_puhe(process), (["kukka", "ja"], ""))

    def check_start_order(self, *steps):
        """The steps in order: the companion started or stopped, Vorkel started, a speech check
        that passes or fails, a run; then X, and every run's text spoken."""
        with contextlib.ExitStack() as stack:
            texts, process, s = [], None, None
            for step in steps:
                if step == "puhe":
                    process = self.start_puhe("--text")
                elif step == "vorkel":
                    s = stack.enter_context(self.vorkel())
                    s.wait_for(MENU_PROMPT, row=23)
                elif step == "stop":
                    texts += self.stop_puhe(process)[0]
                elif step == "run":
                    self.run_once(s)
                else:
                    self.assertEqual(self.choose(s, "s"), step == "check passes", step)
                self.assert_never_a_file()
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)
            texts += self.stop_puhe(process)[0]
            self.assertEqual(texts[0], "kukka 7 kerta")  # the long a of "kertaa" is sent once
            self.assertEqual(texts[-1], "loppu")
            self.assertLessEqual(set(texts), RUN_WORDS)
            self.assertEqual(texts.count("loppu"), steps.count("run"))

    def test_the_companion_started_first(self):
        self.check_start_order("puhe", "vorkel", "check passes", "run")

    def test_vorkel_started_first(self):
        self.check_start_order("vorkel", "check fails", "puhe", "check passes", "run")

    def test_the_companion_stopped_and_started_again_while_vorkel_runs(self):
        self.check_start_order("puhe", "vorkel", "check passes", "run", "stop", "check fails",
                               "puhe", "check passes", "run")

    def test_printer_traffic_is_not_spoken(self):
        process = self.start_puhe("--text")
        with self.vorkel() as s:
            s.wait_for(MENU_PROMPT, row=23)
            self.assertTrue(self.choose(s, "s"))
            s.send_keys("o")
            s.wait_for(PRINTER_MENU, row=2)
            for key in "abcdefghij":  # every sequence of the menu, I the bell
                s.send_keys(key)
            s.press("Enter")
            s.wait_for(MENU_PROMPT, row=23)
            self.run_once(s)
            self.assertTrue(self.choose(s, "k"))
            self.run_once(s)  # printed lines on the same port
            self.assertTrue(self.choose(s, "s"))
            self.run_once(s)
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)
        texts, _ = self.stop_puhe(process)
        self.assertLessEqual(set(texts), RUN_WORDS, texts)
        self.assertEqual([texts[0], texts.count("kukka 7 kerta"), texts.count("loppu")],
                         ["kukka 7 kerta", 2, 2])

    def test_audio_that_fails_is_counted_not_shown(self):
        cases = (
            ("messages and exit code 0, as without a sound card", {"STANDIN_STDERR": ALSA},
             "äänilaite puuttuu tai on varattu (%s)" % ALSA, 3),
            ("exit code 1 and no message", {"STANDIN_EXIT": "1"},
             "espeak-ng päättyi paluuarvolla 1", 0),
        )
        for what, env, reason, alsa_lines in cases:
            with self.subTest(what):
                for path in (self.log, self.env["STANDIN_LOG"]):
                    if os.path.exists(path):
                        os.unlink(path)
                process = self.start_puhe("--log", self.log, env=env)
                self.write_port(KUKKA * 3)
                wait_until(lambda: self.spoken() == 3)
                out, err = self.stop_puhe(process, code=1)
                self.assertEqual(out, [])
                self.assertEqual(err, "vorkel-puhe: puhe epäonnistui 3 tekstissä 3:sta: %s\n"
                                 "vorkel-puhe: espeak-ng:n viestit ovat tiedostossa %s\n"
                                 % (reason, self.log))
                with open(self.log, encoding="utf-8") as f:
                    log = f.read().splitlines()
                self.assertEqual(log.count(ALSA), alsa_lines)
                notes = [line for line in log if line.startswith("vorkel-puhe:")]
                self.assertEqual(notes, ["vorkel-puhe: puhe epäonnistui tekstissä 'kukka': %s; "
                                         "seuraavat epäonnistumiset vain lasketaan" % reason])

    def test_a_log_that_cannot_be_written_is_told(self):
        # Every write to a file fails, as on a full disk.
        limit = lambda: (signal.signal(signal.SIGXFSZ, signal.SIG_IGN),
                         resource.setrlimit(resource.RLIMIT_FSIZE, (0, resource.RLIM_INFINITY)))
        process = self.start_puhe("--log", self.log, env={"STANDIN_STDERR": ALSA},
                                  preexec_fn=limit)
        self.write_port(KUKKA * 2)
        wait_until(lambda: self.spoken() == 2)
        out, err = self.stop_puhe(process, code=1)
        self.assertEqual(out, [])
        self.assertEqual(err, "vorkel-puhe: puhe epäonnistui 2 tekstissä 2:sta: "
                         "äänilaite puuttuu tai on varattu (%s)\n"
                         "vorkel-puhe: lokiin ei voi kirjoittaa: %s: tiedosto on liian suuri\n"
                         % (ALSA, self.log))

    def test_one_terminal_stays_quiet(self):
        """README's recipe typed on one line, with espeak-ng complaining about every text."""
        recipe = "%s %s & VORKEL_LPT1=%s %s %s 1; kill $!; wait $!" % (
            puhe_bin(), self.fifo, self.fifo, tmux_harness.vorkel_bin(), PHRASE_FILE)
        with tmux_harness.Session(["sh", "-c", recipe], cwd=self.folder,
                                  env={**self.env, "STANDIN_STDERR": ALSA}) as s:
            s.wait_for(MENU_PROMPT, row=23)
            self.assertTrue(self.choose(s, "s"))
            s.press("Enter")
            rows = s.wait_for(END_PROMPT, row=24, timeout=90)
            wait_until(lambda: self.spoken() >= 3)
            self.assertNotIn("ALSA", "\n".join(rows + s.screen()))
            s.send_keys(" ")
            s.wait_for(MENU_PROMPT, row=23)
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 1)  # the companion's: its audio failed
            screen = "".join(s.screen())  # the report wraps at the right edge
            self.assertEqual(screen.count("ALSA"), 1, "only in the companion's report at the end")
            self.assertIn("vorkel-puhe: puhe epäonnistui", screen)
            self.assertIn("valitsimella --log TIEDOSTO", screen)

    def test_ctrl_c_with_texts_queued(self):
        wav = os.path.join(self.folder, "puhe.wav")
        cases = (
            # output options, texts sent, seconds per text, Ctrl-C count, the most seconds
            # from the first Ctrl-C to the end, whether all texts are spoken
            ([], 5, 0.3, 1, DRAIN_S + 2, True),
            ([], 40, 0.5, 1, DRAIN_S + 5, False),
            ([], 40, 0.5, 2, 5, False),
            (["--wav=" + wav], 0, 0.1, 1, 3, True),
            (["--wav", wav], 40, 0.5, 2, 5, False),
        )
        for options, count, seconds, presses, most, all_spoken in cases:
            with self.subTest(options=options, texts=count, presses=presses):
                if os.path.exists(self.env["STANDIN_LOG"]):
                    os.unlink(self.env["STANDIN_LOG"])
                env = {**self.env, "STANDIN_SLEEP": str(seconds)}
                with tmux_harness.Session([puhe_bin(), *options, self.fifo], env=env) as s:
                    self.wait_until_listening(s.program_pid())
                    if count:
                        self.write_port(KUKKA * count)
                        wait_until(lambda: self.standin_log())
                    start = time.monotonic()
                    s.press("C-c")
                    # Reading stops at the first Ctrl-C; a second one comes after it.
                    wait_until(lambda: not self.has_reader())
                    if presses == 2:
                        s.press("C-c")
                    self.assertEqual(s.exit_code(timeout=20), 0 if all_spoken else 1)
                    elapsed = time.monotonic() - start
                    screen = "\n".join(s.screen())
                spoken = self.spoken()
                self.assertLessEqual(elapsed, most, screen)
                self.assertEqual(spoken == count, all_spoken, (spoken, screen))
                if all_spoken:
                    self.assertNotIn("jäi puhumatta", screen)
                else:
                    self.assertGreaterEqual(elapsed, DRAIN_S if presses == 1 else 0, screen)
                    self.assertIn("vorkel-puhe: %d tekstiä jäi puhumatta"
                                  % (count - spoken), screen)
                if options:
                    self.assertEqual(read_wav(wav), 200 * spoken)

    def replace_standin(self, script):
        with open(os.path.join(self.folder, "bin", "espeak-ng"), "w") as f:
            f.write(script)

    def test_a_stubborn_espeak_ng_is_ended(self):
        # Deaf to SIGTERM, with a child of its own that holds its pipes, and one that leaves its
        # group and holds them too.
        self.replace_standin(textwrap.dedent('''\
            #!/bin/sh
            trap '' TERM
            echo "group $$" >> "$STANDIN_LOG"
            setsid sh -c 'echo "away $$" >> "$STANDIN_LOG"; exec sleep 300' &
            sleep 300
            '''))
        for signals, most in ((1, DRAIN_S + 2), (2, 1.5)):
            with self.subTest(signals=signals):
                if os.path.exists(self.env["STANDIN_LOG"]):
                    os.unlink(self.env["STANDIN_LOG"])
                process = self.start_puhe()
                self.write_port(KUKKA * 3)
                wait_until(lambda: len(self.standin_log()) == 2)
                sent = time.monotonic()
                process.send_signal(signal.SIGTERM)
                if signals == 2:
                    # Two signals at once would be one: the second comes once reading has stopped.
                    wait_until(lambda: not self.has_reader())
                    process.send_signal(signal.SIGTERM)
                started = time.monotonic()
                err = process.communicate(timeout=30)[1].decode("utf-8")
                self.assertLess(time.monotonic() - started, most)
                if signals == 1:
                    self.assertGreaterEqual(time.monotonic() - sent, DRAIN_S, "the drain is waited")
                self.assertIn("vorkel-puhe: 3 tekstiä jäi puhumatta", err)
                words = dict(line.split() for line in self.standin_log())
                os.kill(int(words["away"]), signal.SIGKILL)
                wait_until(lambda: not live_members(int(words["group"])), timeout=2)

    def test_endless_audio_and_messages_are_bounded(self):
        wav = os.path.join(self.folder, "puhe.wav")
        self.replace_standin(textwrap.dedent('''\
            #!/bin/sh
            echo started >> "$STANDIN_LOG"
            head -c 70000 /dev/zero | tr '\\0' x >&2
            [ "$3" = --stdout ] || exit 0
            printf 'RIFF\\377\\377\\377\\377WAVEfmt \\020\\0\\0\\0\\1\\0\\1\\0'
            printf '\\42\\126\\0\\0\\104\\254\\0\\0\\2\\0\\20\\0data\\377\\377\\377\\377'
            exec cat /dev/zero
            '''))
        for options, reason in (([], "espeak-ng ilmoitti virheestä (" + "x" * 80 + "…)\n"),
                                (["--wav", wav], "espeak-ng antoi tekstille yli 8 Mt ääntä\n")):
            with self.subTest(options=options):
                if os.path.exists(self.env["STANDIN_LOG"]):
                    os.unlink(self.env["STANDIN_LOG"])
                process = self.start_puhe(*options)
                self.write_port(KUKKA)
                # The text is being spoken; the stop lets it end.
                wait_until(self.standin_log)
                process.send_signal(signal.SIGTERM)
                _, status, usage = os.wait4(process.pid, 0)
                process.returncode = os.waitstatus_to_exitcode(status)
                err = process.stderr.read().decode("utf-8")
                process.stdout.close()
                process.stderr.close()
                self.assertEqual(os.waitstatus_to_exitcode(status), 1, err)
                self.assertIn("puhe epäonnistui 1 tekstissä 1:stä: " + reason, err)
                self.assertLess(usage.ru_maxrss, 100 * 1024, "memory stays bounded")
                if options:
                    self.assertEqual(read_wav(wav), 0)

    def test_lost_text_output_is_a_failure(self):
        with open("/dev/full", "wb") as full:
            process = self.start_puhe("--text", stdout=full)
        # What the FIFO holds when the stop comes is still read.
        self.write_port(KUKKA)
        process.send_signal(signal.SIGTERM)
        err = process.communicate(timeout=10)[1].decode("utf-8")
        self.assertEqual(process.returncode, 1)
        self.assertIn("vorkel-puhe: vakiotulosteeseen ei voi kirjoittaa: levy on täynnä", err)

    def test_a_log_is_only_a_regular_file_and_a_refused_start_leaves_no_fifo(self):
        victim = os.path.join(self.folder, "precious")
        with open(victim, "wb") as f:
            f.write(b"keep")
        link = os.path.join(self.folder, "link.log")
        os.symlink(victim, link)
        fifo_log = os.path.join(self.folder, "fifo.log")
        os.mkfifo(fifo_log)
        cases = (
            # arguments, environment, on stderr
            (["--log", link], {}, link + ": on symbolinen linkki; anna tavallisen tiedoston polku"),
            (["--log", fifo_log], {}, fifo_log + ": ei ole tavallinen tiedosto"),
            (["--log", "/dev/full"], {}, "/dev/full: on laite eikä tavallinen tiedosto"),
            (["--log", self.folder], {}, self.folder + ": on kansio"),
            (["--log", "nowhere/e.log"], {}, "nowhere/e.log: kansiota ei ole"),
            (["--wav", "nowhere/a.wav"], {}, "nowhere/a.wav: kansiota ei ole"),
            ([], {"PATH": os.path.join(self.folder, "nothing")}, "espeak-ng puuttuu"),
        )
        for arguments, env, err in cases:
            with self.subTest(arguments=arguments, env=env):
                done = subprocess.run([puhe_bin(), *arguments, self.fifo], capture_output=True,
                                      timeout=10, cwd=self.folder,
                                      env={**os.environ, **self.env, **env})
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(err, done.stderr.decode("utf-8"))
                self.assertFalse(os.path.lexists(self.fifo), "the FIFO it made is removed")
        with open(victim, "rb") as f:
            self.assertEqual(f.read(), b"keep")
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo_log).st_mode))

    def test_standard_descriptors_closed_at_start_are_none_of_its_files(self):
        process = self.start_puhe("--text", "--log", self.log,
                                  preexec_fn=lambda: [os.close(fd) for fd in (0, 1, 2)])
        for fd in (0, 1, 2):
            self.assertEqual(os.readlink("/proc/%d/fd/%d" % (process.pid, fd)), "/dev/null")
        self.write_port(KUKKA)
        time.sleep(0.3)
        self.stop_puhe(process)
        with open(self.log, encoding="utf-8") as f:
            self.assertEqual(f.read(), "", "the texts are not in the log")

    def test_messages_on_standard_error_move_no_cursor(self):
        self.replace_standin(textwrap.dedent('''\
            #!/usr/bin/env python3
            import sys
            sys.stderr.buffer.write(b"\\x1b]0;otsikko\\x07\\x1b[2Jvirhe \\xe9 \\xc2\\x9b31m\\n")
            '''))
        process = self.start_puhe("--log", "-")
        self.write_port(KUKKA)
        time.sleep(1)
        _, err = self.stop_puhe(process, code=1)
        self.assertNotIn("\x1b", err)
        self.assertNotIn("\x9b", err)
        quoted = "\\x1B]0;otsikko\\x07\\x1B[2Jvirhe \ufffd \\u009B31m"
        self.assertIn("espeak-ng ilmoitti virheestä (%s)" % quoted, err)
        self.assertIn(quoted + "\n", err.split("vorkel-puhe:")[0], "the log, on standard error")
        self.assertIn("espeak-ng:n viestit ovat virhetulosteessa", err)

    def test_an_espeak_ng_that_leaves_a_child_holding_its_pipes_has_ended(self):
        self.replace_standin(textwrap.dedent('''\
            #!/bin/sh
            echo "group $$" >> "$STANDIN_LOG"
            sleep 300 &
            echo done >> "$STANDIN_LOG"
            '''))
        process = self.start_puhe()
        self.write_port(KUKKA * 5)
        wait_until(lambda: self.spoken() == 5, timeout=10)
        out, err = self.stop_puhe(process)
        self.assertEqual((out, err), ([], ""))
        for line in self.standin_log():
            if line.startswith("group "):
                wait_until(lambda: not live_members(int(line.split()[1])), timeout=2)

    def test_a_speech_queue_that_is_full_makes_the_writer_wait(self):
        wav = os.path.join(self.folder, "puhe.wav")
        self.replace_standin("#!/bin/sh\necho say >> \"$STANDIN_LOG\"\nexec sleep 300\n")
        process = self.start_puhe("--wav", wav)
        sent = [0]
        data = KUKKA * 30000  # 180 kB, more than a FIFO holds

        def write():
            fd = os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK)
            os.set_blocking(fd, True)
            try:
                while sent[0] < len(data):
                    sent[0] += os.write(fd, data[sent[0]:sent[0] + 4096])
            except BrokenPipeError:
                pass
            os.close(fd)

        writer = threading.Thread(target=write, daemon=True)
        writer.start()
        wait_until(lambda: self.standin_log())
        time.sleep(2)
        self.assertLess(sent[0], len(data), "the writer waits")
        with open("/proc/%d/status" % process.pid) as f:
            rss_kb = int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))
        self.assertLess(rss_kb, 50 * 1024)
        process.send_signal(signal.SIGTERM)
        time.sleep(0.3)  # two signals at once would be one
        process.send_signal(signal.SIGTERM)
        err = process.communicate(timeout=10)[1].decode("utf-8")
        writer.join(timeout=10)
        self.assertEqual(process.returncode, 1, err)
        self.assertRegex(err, r"vorkel-puhe: [\d ]+ tekstiä jäi puhumatta\n")
        self.assertRegex(err, r"vorkel-puhe: %s: FIFO:on jäi [\d ]+ tavua lukematta\n"
                         % re.escape(self.fifo))
        self.assertEqual(read_wav(wav), 0)

    def run_program(self):
        """One run of one sentence spoken through the FIFO: T, S, Enter, a key, X."""
        with self.vorkel() as s:
            s.wait_for(MENU_PROMPT, row=23)
            self.assertTrue(self.choose(s, "s"))
            self.run_once(s)
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)

    def test_a_run_spoken_into_a_wav_file(self):
        wav = os.path.join(self.folder, "puhe.wav")
        self.env["PATH"] = os.environ["PATH"]  # the real espeak-ng
        del self.env["VORKEL_DRAIN_MS"]  # all of the run is spoken, however busy the machine
        process = self.start_puhe("--wav", wav)
        self.run_program()
        self.stop_puhe(process)
        with open(wav, "rb") as f:
            byte_rate = struct.unpack_from("<I", f.read(44), 28)[0]
        # Title, ending and at least three phrases: a second of audio per few words at least.
        seconds = read_wav(wav) / byte_rate
        self.assertGreaterEqual(seconds, 3.0)
        self.assertLess(seconds, 120.0)

    def test_a_run_spoken_as_text(self):
        process = self.start_puhe("--text")
        self.run_program()
        lines, _ = self.stop_puhe(process)
        self.assertEqual(lines[0], "kukka 7 kerta")
        self.assertEqual(lines[-1], "loppu")
        self.assertGreaterEqual(len(lines), 4, lines)

if __name__ == "__main__":
    unittest.main()
