"""vorkel-kirjoitin, the printer at the far end of the printer port: its command line, jobs as PDF
pages read back with poppler's tools, jobs sent to a private CUPS server, bad input, and a whole
run of the program printed through the FIFO."""

import fcntl
import os
import re
import resource
import shutil
import signal
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import termios
import textwrap
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402
from screens import MENU_PROMPT, END_PROMPT, VERSION  # noqa: E402
import tmux_harness  # noqa: E402

ITALIC, BOLD, RESET = b"\x1b4", b"\x1bE", b"\x1b@"


def kirjoitin_bin():
    return os.path.join(os.path.dirname(tmux_harness.vorkel_bin()), "vorkel-kirjoitin")


def wait_until(test, what, timeout=20.0):
    deadline = time.monotonic() + timeout
    while not test():
        if time.monotonic() > deadline:
            raise AssertionError("%s: not within %.0f s" % (what, timeout))
        time.sleep(0.05)


def run_tool(*args):
    return subprocess.run(args, capture_output=True, check=True, timeout=60).stdout.decode()


def page_count(pdf):
    return int(re.search(r"^Pages:\s+(\d+)", run_tool("pdfinfo", pdf), re.M).group(1))


def font_names(pdf):
    """The font names pdffonts lists, without their subset prefix."""
    rows = run_tool("pdffonts", pdf).splitlines()[2:]
    return {row.split()[0].split("+")[-1] for row in rows}


def pdf_text(pdf):
    """The PDF's text laid out at the pica pitch, 7.2 points: without it pdftotext guesses the
    pitch from the page and may take two blanks of a justified line for one."""
    return run_tool("pdftotext", "-layout", "-fixed", "7.2", pdf, "-")


def printed_lines(text):
    """The lines that hold text, without the common left margin and trailing blanks."""
    lines = [line.rstrip() for line in text.replace("\f", "").splitlines()]
    return textwrap.dedent("\n".join(line for line in lines if line)).splitlines()


def unread(fd):
    """How many of the bytes written to the pipe its reader has not taken yet."""
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]


def write_port(fifo, data, stall=30.0):
    """One writer, as the program opens the port: without blocking. Fails when the reader takes
    nothing for stall seconds."""
    fd = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
    try:
        view = memoryview(data)
        deadline = time.monotonic() + stall
        while view:
            try:
                view = view[os.write(fd, view):]
                deadline = time.monotonic() + stall
            except BlockingIOError:
                if time.monotonic() > deadline:
                    raise AssertionError("the reader took nothing for %.0f s" % stall) from None
                time.sleep(0.005)
    finally:
        os.close(fd)


def has_reader(fifo):
    """Whether a writer that opens as the program does (without blocking) finds a reader."""
    try:
        os.close(os.open(fifo, os.O_WRONLY | os.O_NONBLOCK))
    except OSError:
        return False
    return True


class Companion:
    """vorkel-kirjoitin on a FIFO in folder, its log in folder/log."""

    def __init__(self, test, folder, *options, env=None, preexec_fn=None):
        self.fifo = os.path.join(folder, "lpt1")
        self.log = os.path.join(folder, "log")
        self.out = os.path.join(folder, "stdout")
        self.unsent = os.path.join(folder, "xdg", "vorkel", "unsent")
        self.err = os.path.join(folder, "stderr")
        with open(self.out, "wb") as out, open(self.err, "wb") as err:
            self.process = subprocess.Popen(
                [kirjoitin_bin(), "--log", self.log, *options, self.fifo],
                stdout=out, stderr=err, preexec_fn=preexec_fn,
                env=dict(os.environ, XDG_STATE_HOME=os.path.join(folder, "xdg"), **(env or {})),
            )
        test.addCleanup(lambda: self.process.poll() is None and self.process.kill())
        wait_until(lambda: os.path.exists(self.log) and "kuuntelee" in self.log_text(), "start")

    def write(self, data):
        write_port(self.fifo, data)

    def log_text(self):
        with open(self.log, encoding="utf-8") as f:
            return f.read()

    def wait_for_log(self, text, timeout=30.0):
        try:
            wait_until(lambda: text in self.log_text(), "log line %r" % text, timeout)
        except AssertionError as failure:
            raise AssertionError("%s; the log:\n%s" % (failure, self.log_text())) from None

    def stop(self):
        """Ctrl-C; returns stdout, exit code and the peak memory in kilobytes."""
        self.process.send_signal(signal.SIGINT)
        _, status, usage = os.wait4(self.process.pid, 0)
        self.process.returncode = os.waitstatus_to_exitcode(status)
        with open(self.out, encoding="utf-8") as f:
            return f.read(), self.process.returncode, usage.ru_maxrss


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vorkel-kirjoitin-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def path(self, name):
        return os.path.join(self.folder, name)


class CommandLine(Folder):
    def test_help_version_and_refusals(self):
        plain = self.path("plain")
        with open(plain, "wb") as f:
            f.write(b"keep")
        cases = [
            (["--help"], 0, "Käyttö: vorkel-kirjoitin", ""),
            (["--version"], 0, "vorkel-kirjoitin " + VERSION, ""),
            (["--text"], 2, "", "portin polku puuttuu: anna POLKU tai aseta VORKEL_LPT1"),
            ([self.path("f")], 2, "", "tulostuskohde puuttuu"),
            (["--text", plain], 2, "", "on tavallinen tiedosto eikä FIFO"),
            (["--text", "/dev/vorkel-kirjoitin-test"], 2, "", "/dev on laitetiedostojen kansio"),
            (["--pdf-dir", self.path("none"), self.path("f")], 2, "",
             self.path("none") + ": kansiota ei ole\n"),
            (["--pdf-dir", plain, self.path("f")], 2, "", plain + ": ei ole kansio\n"),
            (["--text", self.path("none/lpt1")], 2, "", self.path("none/lpt1") + ": kansiota ei ole\n"),
            (["--idle", "-1", "--text", self.path("f")], 2, "",
             "valitsimen '--idle' arvo '-1' ei kelpaa: sekunteja 0,01-86400"),
            (["--pdf", self.path("none/out.pdf"), self.path("f")], 2, "",
             self.path("none/out.pdf") + ": kansiota ei ole\n"),
            (["--pdf", self.folder, self.path("f")], 2, "", self.folder + ": on kansio\n"),
            (["--pdf-dir", self.folder, "--pdf", self.path("vorkel-0001.pdf"), self.path("f")],
             2, "", self.path("vorkel-0001.pdf") + ": on kansiossa --pdf-dir " + self.folder),
            (["--log", "/dev/full", "--text", self.path("f")], 2, "",
             "/dev/full: on laite eikä tavallinen tiedosto\n"),
            (["--max-pages", "0", "--text", self.path("f")], 2, "",
             "valitsimen '--max-pages' arvo '0' ei kelpaa: sivuja 1-1 000 000"),
            (["--lp-timeout", "0", "--lp=", self.path("f")], 2, "",
             "valitsimen '--lp-timeout' arvo '0' ei kelpaa: sekunteja 0,1-3600"),
            (["--värit", self.path("f")], 2, "", "tuntematon valitsin '--värit'"),
        ]
        env = {k: v for k, v in os.environ.items() if k != "VORKEL_LPT1"}
        for args, code, out, err in cases:
            with self.subTest(args=args):
                done = subprocess.run([kirjoitin_bin(), *args], capture_output=True, timeout=10,
                                      env=env)
                self.assertEqual(done.returncode, code)
                self.assertIn(out, done.stdout.decode("utf-8"))
                self.assertIn(err, done.stderr.decode("utf-8"))
        with open(plain, "rb") as f:
            self.assertEqual(f.read(), b"keep")
        self.assertFalse(os.path.exists(self.path("f")), "a refused line creates nothing")


class Pdf(Folder):
    def test_faces_follow_italic_and_bold(self):
        pdf = self.path("out.pdf")
        companion = Companion(self, self.folder, "--pdf", pdf, "--idle", "0.3")
        companion.write(b"plain\r\n" + ITALIC + b"italic\r\n" + RESET + BOLD + b"bold\r\n" +
                        RESET + b"\x1bB\x04nlq\r\n")
        companion.wait_for_log("työ 1: " + pdf)
        self.assertEqual(companion.stop()[1], 0)
        self.assertEqual(font_names(pdf), {"DejaVuSansMono", "DejaVuSansMono-Oblique",
                                           "DejaVuSansMono-Bold", "DejaVuSerif"})
        self.assertEqual(printed_lines(pdf_text(pdf)), ["plain", "italic", "bold", "nlq"])

    def test_ctrl_c_ends_the_job_in_progress(self):
        pdf = self.path("out.pdf")
        companion = Companion(self, self.folder, "--pdf", pdf)  # the idle time, 10 s, never ends
        fd = os.open(companion.fifo, os.O_WRONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, fd)
        os.write(fd, b"torn off\r\n")
        wait_until(lambda: unread(fd) == 0, "the line read")
        self.assertNotIn("työ", companion.log_text())
        self.assertEqual(companion.stop()[1], 0)
        self.assertIn("työ 1: 1 sivu", companion.log_text())
        self.assertEqual(printed_lines(pdf_text(pdf)), ["torn off"])

    def test_page_count_follows_line_spacing_and_paper(self):
        # A4 takes 64 lines at 6 lines per inch, letter 60; ESC A 6 doubles both.
        cases = [("a4", b"", 64, 1), ("a4", b"", 125, 2), ("letter", b"", 125, 3),
                 ("letter", b"\x1bA\x06", 125, 2), ("a4", b"\x1bA\x06", 125, 1)]
        for paper, spacing, lines, pages in cases:
            with self.subTest(paper=paper, spacing=spacing, lines=lines):
                folder = tempfile.mkdtemp(dir=self.folder)
                pdf = os.path.join(folder, "out.pdf")
                companion = Companion(self, folder, "--pdf", pdf, "--paper", paper,
                                      "--idle", "0.2")
                companion.write(spacing + b"".join(b"line %d\r\n" % n for n in range(lines)))
                companion.wait_for_log("sivu")
                companion.stop()
                self.assertEqual(page_count(pdf), pages)
                size = run_tool("pdfinfo", pdf)
                self.assertIn("595.276 x 841.89" if paper == "a4" else "612 x 792", size)

    def test_jobs_end_when_quiet_when_the_writer_leaves_and_at_form_feeds(self):
        companion = Companion(self, self.folder, "--pdf-dir", self.folder, "--idle", "5",
                              "--ff-ends-job")
        companion.write(b"first\r\n")
        companion.wait_for_log("työ 1: 1 sivu")  # the writer left, long before the idle time
        companion.write(b"second\r\n")
        companion.wait_for_log("työ 2: 1 sivu")
        companion.process.send_signal(signal.SIGSTOP)  # two writers while nothing is read
        companion.write(b"third\r\n")
        companion.write(b"third, still\r\n\x0cfourth\r\n")
        companion.process.send_signal(signal.SIGCONT)
        companion.wait_for_log("työ 4: 1 sivu")
        fd = os.open(companion.fifo, os.O_WRONLY | os.O_NONBLOCK)
        os.write(fd, b"fifth, quiet for a while")
        started = time.monotonic()
        companion.wait_for_log("työ 5: 1 sivu")
        self.assertGreater(time.monotonic() - started, 4, "the idle time, with the writer there")
        os.close(fd)
        self.assertEqual(companion.stop()[1], 0)
        texts = []
        for number in range(1, 6):
            pdf = self.path("vorkel-%04d.pdf" % number)
            texts.append(printed_lines(pdf_text(pdf)))
        self.assertEqual(texts, [["first"], ["second"], ["third", "third, still"], ["fourth"],
                                 ["fifth, quiet for a while"]])
        self.assertFalse(os.path.exists(self.path("vorkel-0006.pdf")))

    def test_a_pdf_that_cannot_be_written_is_reported_and_removed(self):
        # Beyond 30 kB every write fails, as on a full disk.
        limit = lambda: (signal.signal(signal.SIGXFSZ, signal.SIG_IGN),
                         resource.setrlimit(resource.RLIMIT_FSIZE, (30000, 30000)))
        companion = Companion(self, self.folder, "--pdf-dir", self.folder, "--text",
                              "--idle", "0.3", preexec_fn=limit)
        companion.write(b"".join(b"page %d\r\n\x0c" % n for n in range(40)))
        companion.wait_for_log("tiedosto on liian suuri")
        companion.write(b"small\r\n")
        companion.wait_for_log("työ 2: 1 sivu")
        out, code, _ = companion.stop()
        self.assertEqual(code, 1)
        log = companion.log_text()
        # Written under a hidden name; only a whole job takes a number.
        self.assertRegex(log, r"työ 1: %s/\.vorkel-\w{6}: tiedosto on liian suuri"
                         % re.escape(self.folder))
        self.assertIn("työ 1: 40 sivua jäi tallentamatta\n", log)
        self.assertEqual(sorted(n for n in os.listdir(self.folder) if "vorkel-" in n),
                         ["vorkel-0001.pdf"], "the failed job leaves no file")
        self.assertEqual(out.count("page "), 40, "the other outputs still get the job")

    def test_a_log_that_fails_in_mid_run_ends_the_run_with_status_1(self):
        # The log's first line fits under the file size limit, no second one does.
        fifo = self.path("lpt1")
        most = len("00:00:00 kuuntelee: %s\n" % fifo) + 5
        limit = lambda: (signal.signal(signal.SIGXFSZ, signal.SIG_IGN),
                         resource.setrlimit(resource.RLIMIT_FSIZE, (most, most)))
        companion = Companion(self, self.folder, "--text", "--idle", "0.2", preexec_fn=limit)
        companion.write(b"printed all the same\r\n")
        wait_until(lambda: os.path.getsize(companion.out) > 0, "the job printed")
        out, code, _ = companion.stop()
        self.assertEqual((out, code), ("printed all the same\n", 1))
        self.assertIn("kuuntelee", companion.log_text())
        self.assertNotIn("tavuja", companion.log_text())

    def test_a_job_ends_at_its_most_pages(self):
        cases = [([], 1001, [1000, 1]), (["--max-pages", "2"], 5, [2, 2, 1])]
        for options, pages, jobs in cases:
            with self.subTest(options=options):
                folder = tempfile.mkdtemp(dir=self.folder)
                companion = Companion(self, folder, "--pdf-dir", folder, "--idle", "0.5",
                                      *options)
                companion.write(b"x\x0c" * (pages - 1) + b"x")
                companion.wait_for_log("työ %d: %d sivu" % (len(jobs), jobs[-1]), timeout=60)
                self.assertEqual(companion.stop()[1], 0)
                self.assertEqual([page_count(os.path.join(folder, "vorkel-%04d.pdf" % n))
                                  for n in range(1, len(jobs) + 1)], jobs)
                self.assertIn("työssä on enimmäismäärä %d sivua (--max-pages)" % jobs[0],
                              companion.log_text())

    def test_bad_input_prints_what_it_can_in_bounded_memory(self):
        garbage = bytes((n * 7919 + n // 13) % 256 for n in range(300000))
        cases = [
            ("garbage and a half sequence", garbage + b"\x1bK\xff\xff", None),
            ("a line of 100000 characters", b"x" * 100000, 20),  # 1250 lines of 80
            ("a million lines", b"line\r\n" * 1000000, (1000000 + 63) // 64),
        ]
        for name, data, pages in cases:
            with self.subTest(name):
                folder = tempfile.mkdtemp(dir=self.folder)
                # A sanitizer build keeps freed memory a while; here it may not.
                companion = Companion(self, folder, "--text", "--pdf-dir", folder, "--idle", "1",
                                      "--max-pages", "100000",
                                      env={"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") +
                                           ":quarantine_size_mb=1"})
                companion.write(data)
                companion.wait_for_log("työ 1: ", timeout=120)
                companion.wait_for_log("sivu", timeout=120)
                out, code, peak_kb = companion.stop()
                self.assertEqual(code, 0)
                # Long counts are grouped by three: "tavuja 1 048 576".
                counts = re.search(r"tavuja ([\d ]+): tulostettu ([\d ]+), ohjauskoodeja ([\d ]+), "
                                   r"ohitettu ([\d ]+)$", companion.log_text(), re.MULTILINE)
                total, printed, controls, skipped = (int(n.replace(" ", "")) for n in counts.groups())
                self.assertEqual(total, len(data))
                self.assertEqual(printed + controls + skipped, total)
                if pages:
                    self.assertEqual(page_count(os.path.join(folder, "vorkel-0001.pdf")), pages)
                    self.assertEqual(out.count("\f") + 1, pages)
                self.assertLess(peak_kb, 64 * 1024, "memory stays bounded")


class Cups(Folder):
    """A private cupsd: its configuration, state and socket in the folder, one queue whose
    device is a file, fed by a filter that passes the job on as it is."""

    def setUp(self):
        super().setUp()
        cupsd = shutil.which("cupsd") or "/usr/sbin/cupsd"
        if not os.access(cupsd, os.X_OK) or not shutil.which("lpadmin"):
            self.skipTest("cupsd or lpadmin is not installed (cups-daemon, cups-client)")
        os.chmod(self.folder, 0o755)  # filters run as the user lp
        for name in ("state", "cache", "spool", "tmp", "out"):
            os.mkdir(self.path(name))
        os.chmod(self.path("tmp"), 0o1777)
        os.chmod(self.path("out"), 0o777)
        self.socket = self.path("cups.sock")
        self.write_file("cupsd.conf", """\
            LogLevel info
            Listen {socket}
            Browsing Off
            WebInterface No
            DefaultAuthType None
            <Location />
              Order allow,deny
              Allow all
            </Location>
            <Location /admin>
              Order allow,deny
              Allow all
            </Location>
            <Policy default>
              <Limit All>
                Order deny,allow
              </Limit>
            </Policy>
            """)
        self.write_file("cups-files.conf", """\
            FileDevice Yes
            ServerRoot {folder}
            StateDir {folder}/state
            CacheDir {folder}/cache
            RequestRoot {folder}/spool
            TempDir {folder}/tmp
            ErrorLog {folder}/error_log
            AccessLog {folder}/access_log
            PageLog {folder}/page_log
            """)
        self.write_file("pass", """\
            #!/bin/sh
            if [ -n "$6" ]; then exec cat "$6"; else exec cat; fi
            """, mode=0o755)
        self.write_file("pass.ppd", """\
            *PPD-Adobe: "4.3"
            *FormatVersion: "4.3"
            *FileVersion: "1.0"
            *LanguageVersion: English
            *LanguageEncoding: ISOLatin1
            *PCFileName: "PASS.PPD"
            *Manufacturer: "Vorkel"
            *Product: "(Pass)"
            *ModelName: "Pass"
            *ShortNickName: "Pass"
            *NickName: "Pass"
            *PSVersion: "(3010.000) 0"
            *LanguageLevel: "3"
            *ColorDevice: False
            *DefaultColorSpace: Gray
            *cupsFilter: "application/pdf 0 {folder}/pass"
            *cupsFilter: "application/vnd.cups-raw 0 {folder}/pass"
            *cupsFilter: "application/octet-stream 0 {folder}/pass"
            *OpenUI *PageSize: PickOne
            *DefaultPageSize: A4
            *PageSize A4: "<</PageSize[595 842]>>setpagedevice"
            *CloseUI: *PageSize
            *DefaultImageableArea: A4
            *ImageableArea A4: "0 0 595 842"
            *DefaultPaperDimension: A4
            *PaperDimension A4: "595 842"
            """)
        self.cupsd = subprocess.Popen(
            [cupsd, "-f", "-c", self.path("cupsd.conf"), "-s", self.path("cups-files.conf")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop_cupsd)
        try:
            wait_until(lambda: os.path.exists(self.socket) or self.cupsd.poll() is not None,
                       "cupsd", timeout=10)
        except AssertionError:
            pass
        if not os.path.exists(self.socket):
            self.skipTest("cupsd did not start: %s" % self.error_log())
        for queue in ("kirjoitin", "toinen"):
            subprocess.run(["lpadmin", "-h", self.socket, "-p", queue, "-E",
                            "-v", "file://%s/out/%s.pdf" % (self.folder, queue),
                            "-P", self.path("pass.ppd")], check=True, capture_output=True)
        subprocess.run(["lpadmin", "-h", self.socket, "-d", "kirjoitin"], check=True,
                       capture_output=True)

    def write_file(self, name, text, mode=0o644):
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text).format(folder=self.folder, socket=self.socket))
        os.chmod(self.path(name), mode)

    def error_log(self):
        try:
            with open(self.path("error_log"), encoding="utf-8") as f:
                return f.read()[-2000:]
        except FileNotFoundError:
            return "no error log"

    def stop_cupsd(self):
        if self.cupsd.poll() is None:
            self.cupsd.terminate()
            try:
                self.cupsd.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.cupsd.kill()
                self.cupsd.wait()

    def test_a_job_arrives_as_a_pdf_of_the_run(self):
        text = b"   Otsikko\n\r\n   Ensimm\x84inen rivi\r\n   " + ITALIC + b"toinen rivi\r\n"
        for option, queue in (("--lp=toinen", "toinen"), ("--lp=", "kirjoitin")):
            with self.subTest(option=option):
                folder = tempfile.mkdtemp(dir=self.folder)
                os.chmod(folder, 0o755)
                companion = Companion(self, folder, option, "--idle", "0.3",
                                      env={"CUPS_SERVER": self.socket})
                companion.write(text)
                companion.wait_for_log("jono %s, työn tunnus" % queue)
                self.assertEqual(companion.stop()[1], 0)
                arrived = self.path("out/%s.pdf" % queue)
                wait_until(lambda: os.path.exists(arrived) and os.path.getsize(arrived) > 0 and
                           "Job completed" in self.error_log(), "the job's file", timeout=30)
                with open(arrived, "rb") as f:
                    self.assertEqual(f.read(5), b"%PDF-")
                self.assertEqual(printed_lines(pdf_text(arrived)),
                                 ["Otsikko", "Ensimmäinen rivi", "toinen rivi"])
                os.unlink(arrived)

    def test_a_refused_job_is_reported(self):
        missing_server = self.path("none.sock")
        cases = (
            ("eiole", self.socket,
             r"jonoa eiole ei ole palvelimella %s \(.+\)" % re.escape(self.socket)),
            ("kirjoitin", missing_server,
             r"CUPS-palvelimeen %s ei saada yhteyttä \(.+\)" % re.escape(missing_server)),
        )
        for queue, server, reason in cases:
            with self.subTest(queue=queue, server=server):
                companion = Companion(self, tempfile.mkdtemp(dir=self.folder), "--lp", queue,
                                      "--idle", "0.2", env={"CUPS_SERVER": server})
                companion.write(b"text\r\n")
                # The pages are told before CUPS answers, which it does in a thread of its own.
                wait_until(lambda: re.search(r"työ 1: %s\n" % reason, companion.log_text()),
                           "the reason")
                out, code, _ = companion.stop()
                self.assertEqual(code, 1)
                # In Finnish first, CUPS's own words after it.
                self.assertRegex(companion.log_text(), r"työ 1: %s\n" % reason)


class ProgramRun(Folder):
    """The program prints a run with the printer menu's italic and emphasized type on; the
    companion on the same FIFO writes the PDF."""

    def test_a_printed_run_reads_back_as_its_disk_file(self):
        pdf = self.path("ajo.pdf")
        companion = Companion(self, self.folder, "--pdf", pdf, "--idle", "1")
        with open(os.path.join(tmux_harness.source_dir(), "sample", "Tarvakki.Fzk"), "rb") as f:
            sample = f.read()
        with tmux_harness.Session(
            [tmux_harness.vorkel_bin(), "Tarvakki.Fzk", "20"], files={"Tarvakki.Fzk": sample},
            env={"VORKEL_LPT1": companion.fifo},
        ) as s:
            s.wait_for(MENU_PROMPT, row=23)
            screens.choose_printer(s)
            s.send_keys("o")
            s.wait_for("Kirjoitinohjausmenu", row=2)
            s.send_keys("af")
            s.press("Enter")
            screens.name_disk_file(s, "ajo.txt")
            s.press("Enter")
            s.wait_for(END_PROMPT, row=24, timeout=60)
            s.send_keys(" ")
            s.wait_for(MENU_PROMPT, row=23)
            with open(os.path.join(s.folder, "Ajo.txt"), "rb") as f:
                disk = f.read().decode("cp437")
            companion.wait_for_log("työ 1: " + pdf)
            s.send_keys("x")
            self.assertEqual(s.exit_code(), 0)
        self.assertEqual(companion.stop()[1], 0)
        lines = printed_lines(pdf_text(pdf))
        self.assertEqual(lines, printed_lines(disk))
        self.assertGreater(len(lines), 20)
        self.assertEqual(font_names(pdf), {"DejaVuSansMono-BoldOblique"})
        self.assertNotIn("ohitettu 0", companion.log_text(), "the check's 00h is skipped")


    def test_a_spoken_run_prints_nothing(self):
        companion = Companion(self, self.folder, "--text", "--idle", "0.5")
        with open(tmux_harness.fixture("puhe_run.Fzk"), "rb") as f:
            phrases = f.read()
        with tmux_harness.Session(
            [tmux_harness.vorkel_bin(), "Puhe_run.Fzk", "1"], files={"Puhe_run.Fzk": phrases},
            env={"VORKEL_LPT1": companion.fifo},
        ) as s:
            s.wait_for(MENU_PROMPT, row=23)
            screens.choose_output(s, "s")
            s.wait_for("Syntetisaattori", row=13)
            s.press("Enter")
            s.wait_for(END_PROMPT, row=24, timeout=90)
            s.send_keys(" ")
            screens.quit_from_main_menu(self, s)
        out, code, _ = companion.stop()
        self.assertEqual((out, code), ("", 0))
        self.assertNotIn("työ", companion.log_text())
        total, skipped = re.search(r"tavuja ([\d ]+): .* ohitettu ([\d ]+)$",
                                   companion.log_text(), re.MULTILINE).groups()
        self.assertGreater(int(total.replace(" ", "")), 40)
        self.assertEqual(skipped, total)


class MuteServer:
    """A CUPS server's socket that takes every connection and never answers."""

    def __init__(self, test, path):
        self.socket = socket.socket(socket.AF_UNIX)
        self.socket.bind(path)
        self.socket.listen(16)
        self.held = []
        threading.Thread(target=self.accept, daemon=True).start()
        test.addCleanup(self.close)

    def accept(self):
        try:
            while True:
                self.held.append(self.socket.accept()[0])
        except OSError:
            pass

    def close(self):
        for held in self.held:
            held.close()
        self.socket.close()


class OddServer(MuteServer):
    """A CUPS server's socket that gives every connection to answer, in a thread of its own."""

    def __init__(self, test, path, answer):
        self.answer = answer
        super().__init__(test, path)

    def accept(self):
        try:
            while True:
                connection = self.socket.accept()[0]
                self.held.append(connection)
                threading.Thread(target=self.answer, args=(connection,), daemon=True).start()
        except OSError:
            pass


class Surroundings(Folder):
    """Links, devices, a second reader, a mute server and outputs that fail: nothing it did not
    make is replaced or followed, and nothing waits without bound."""

    def run_refused(self, *args, env=None):
        done = subprocess.run([kirjoitin_bin(), *args], capture_output=True, timeout=10,
                              env=dict(os.environ, **(env or {})))
        return done.returncode, done.stderr.decode("utf-8")

    def test_what_stands_at_the_pdf_path_is_never_replaced_or_followed(self):
        victim = self.path("victim")
        with open(victim, "wb") as f:
            f.write(b"keep")
        os.symlink(victim, self.path("link.pdf"))
        os.mkfifo(self.path("fifo.pdf"))
        cases = [("link.pdf", "on symbolinen linkki"), ("fifo.pdf", "ei ole tavallinen tiedosto")]
        if os.geteuid() == 0:  # only root makes device nodes
            os.mknod(self.path("null.pdf"), 0o600 | stat.S_IFCHR, os.makedev(1, 3))
            cases.append(("null.pdf", "on laite eikä tavallinen tiedosto"))
        for name, reason in cases:
            with self.subTest(name=name):
                code, err = self.run_refused("--pdf", self.path(name), self.path("port"))
                self.assertEqual(code, 2)
                self.assertIn("%s: %s" % (self.path(name), reason), err)
        with open(victim, "rb") as f:
            self.assertEqual(f.read(), b"keep")
        self.assertTrue(os.path.islink(self.path("link.pdf")))
        self.assertFalse(os.path.exists(self.path("port")), "nothing is made for a refused line")

    def test_links_planted_at_its_names_are_left_alone(self):
        outside = self.path("outside")
        os.mkdir(self.path("jobs"))
        os.symlink(outside, self.path("jobs/vorkel-0001.pdf"))  # dangling: a taken number
        os.symlink(outside, self.path("out.pdf.tmp"))
        companion = Companion(self, self.folder, "--pdf", self.path("out.pdf"),
                              "--pdf-dir", self.path("jobs"), "--idle", "0.2")
        companion.write(b"job\r\n")
        companion.wait_for_log("työ 1: 1 sivu")
        self.assertEqual(companion.stop()[1], 0)
        self.assertFalse(os.path.lexists(outside), "no link is followed")
        self.assertIn("työ 1: %s/vorkel-0002.pdf" % self.path("jobs"), companion.log_text())
        self.assertEqual(printed_lines(pdf_text(self.path("out.pdf"))), ["job"])
        self.assertEqual(sorted(os.listdir(self.path("jobs"))),
                         ["vorkel-0001.pdf", "vorkel-0002.pdf"])
        self.assertEqual(sorted(os.listdir(self.folder)),
                         ["jobs", "log", "lpt1", "out.pdf", "out.pdf.tmp", "stderr", "stdout"])

    def test_a_second_reader_of_the_port_is_refused(self):
        companion = Companion(self, self.folder, "--text", "--idle", "0.2")
        puhe = os.path.join(os.path.dirname(kirjoitin_bin()), "vorkel-puhe")
        for program in (kirjoitin_bin(), puhe):
            with self.subTest(program=os.path.basename(program)):
                done = subprocess.run([program, "--text", companion.fifo], capture_output=True,
                                      timeout=10)
                self.assertEqual(done.returncode, 2)
                self.assertIn("toinen ohjelma lukee jo " + companion.fifo,
                              done.stderr.decode("utf-8"))
        companion.write(b"all of it\r\n")
        companion.wait_for_log("työ 1: 1 sivu")
        self.assertEqual(companion.stop()[:2], ("all of it\n", 0))

    def test_the_fifo_is_watched(self):
        companion = Companion(self, self.folder, "--text", "--idle", "0.2")
        os.unlink(companion.fifo)
        wait_until(lambda: os.path.exists(companion.fifo), "the FIFO made again", timeout=5)
        companion.write(b"again\r\n")
        companion.wait_for_log("työ 1: 1 sivu")
        with open(self.path("plain"), "wb") as f:
            f.write(b"in its place")
        os.rename(self.path("plain"), companion.fifo)  # at once: no moment without a name
        self.assertEqual(companion.process.wait(timeout=5), 1)
        with open(companion.fifo, "rb") as f:
            self.assertEqual(f.read(), b"in its place")
        with open(companion.out, encoding="utf-8") as f:
            self.assertEqual(f.read(), "again\n")

    def test_a_mute_cups_server_holds_neither_the_port_nor_a_stop(self):
        MuteServer(self, self.path("mute.sock"))
        companion = Companion(self, self.folder, "--lp", "jono", "--lp-timeout", "3",
                              "--idle", "0.2", env={"CUPS_SERVER": self.path("mute.sock")})
        companion.write(b"first\r\n")
        companion.wait_for_log("työ 1: 1 sivu")
        started = time.monotonic()
        companion.write(b"second\r\n" * 3000)  # more than the FIFO holds: read meanwhile
        companion.wait_for_log("työ 2: 47 sivua", timeout=2.5)
        self.assertLess(time.monotonic() - started, 2.5)
        companion.wait_for_log("työ 1: jono jono (%s): CUPS-palvelin ei vastannut 3 sekunnissa"
                               % self.path("mute.sock"), timeout=5)
        companion.write(b"third\r\n")  # queued behind job 2's send
        companion.wait_for_log("työ 3: 1 sivu")
        companion.process.send_signal(signal.SIGTERM)
        # Two signals at once would be one: the second comes once reading has stopped.
        wait_until(lambda: not has_reader(companion.fifo), "the reading stopped")
        companion.process.send_signal(signal.SIGTERM)
        started = time.monotonic()
        self.assertEqual(companion.process.wait(timeout=10), 1)
        self.assertLess(time.monotonic() - started, 1.0, "the second signal ends it at once")
        for job in (2, 3):  # the one being sent and the one still queued, in one wording
            self.assertIn("työ %d: jono jono (%s): lähetys keskeytettiin"
                          % (job, self.path("mute.sock")), companion.log_text())

    def test_a_server_that_is_not_there_is_told_so(self):
        companion = Companion(self, self.folder, "--lp=", "--idle", "0.2",
                              env={"CUPS_SERVER": self.path("none.sock")})
        companion.write(b"job\r\n")
        companion.wait_for_log("työ 1: CUPS-palvelimeen %s ei saada yhteyttä (" %
                               self.path("none.sock"))
        self.assertEqual(companion.stop()[1], 1)

    def test_a_log_is_only_a_regular_file(self):
        victim = self.path("precious")
        with open(victim, "wb") as f:
            f.write(b"keep")
        os.symlink(victim, self.path("link.log"))
        os.mkfifo(self.path("fifo.log"))
        reader = os.open(self.path("fifo.log"), os.O_RDONLY | os.O_NONBLOCK)  # one that reads
        self.addCleanup(os.close, reader)
        cases = [
            ("link.log", "on symbolinen linkki; anna tavallisen tiedoston polku"),
            ("fifo.log", "ei ole tavallinen tiedosto"),
            (".", "on kansio"),
        ]
        for name, reason in cases:
            with self.subTest(name=name):
                code, err = self.run_refused("--log", self.path(name), "--text",
                                             self.path("port"))
                self.assertEqual((code, err), (2, "vorkel-kirjoitin: %s: %s\n"
                                               % (self.path(name), reason)))
        with open(victim, "rb") as f:
            self.assertEqual(f.read(), b"keep")
        self.assertFalse(os.path.exists(self.path("port")), "nothing is made for a refused start")

    def test_standard_descriptors_closed_at_start_are_none_of_its_files(self):
        def close_all():
            for fd in (0, 1, 2):
                os.close(fd)
        companion = Companion(self, self.folder, "--text", "--idle", "0.2", preexec_fn=close_all)
        for fd in (0, 1, 2):
            self.assertEqual(os.readlink("/proc/%d/fd/%d" % (companion.process.pid, fd)),
                             "/dev/null")
        companion.write(b"paperille\r\n")
        companion.wait_for_log("työ 1: 1 sivu")
        self.assertEqual(companion.stop()[1], 0)
        self.assertNotIn("paperille", companion.log_text(), "the pages are not in the log")

    def test_a_job_of_the_folder_appears_only_whole(self):
        companion = Companion(self, self.folder, "--pdf-dir", self.folder)  # a 10 s idle time
        fd = os.open(companion.fifo, os.O_WRONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, fd)
        os.write(fd, b"a page and a half\r\n" * 100)
        wait_until(lambda: any("vorkel-" in n for n in os.listdir(self.folder)), "a file")
        time.sleep(0.3)
        self.assertEqual([n for n in os.listdir(self.folder) if n.startswith("vorkel-")], [])
        companion.process.kill()
        companion.process.wait()
        self.assertEqual([n for n in os.listdir(self.folder) if n.startswith("vorkel-")], [],
                         "a job killed half-written takes no number")

    def test_jobs_for_cups_need_a_folder_to_keep_them_and_no_tmpdir(self):
        with open(self.path("plain"), "wb"):
            pass
        code, err = self.run_refused("--lp=", self.path("port"),
                                     env={"XDG_STATE_HOME": self.path("plain")})
        self.assertEqual(code, 2)
        self.assertIn(self.path("plain") + "/vorkel: ", err)
        self.assertFalse(os.path.exists(self.path("port")))
        MuteServer(self, self.path("mute.sock"))
        companion = Companion(self, self.folder, "--lp=", "--lp-timeout", "0.5", "--idle", "0.2",
                              env={"CUPS_SERVER": self.path("mute.sock"),
                                   "TMPDIR": self.path("none")})
        companion.write(b"job\r\n")
        companion.wait_for_log("työ 1: jäi lähettämättä; PDF on tallessa: %s/vorkel-0001.pdf"
                               % companion.unsent)
        self.assertEqual(companion.stop()[1], 1)
        self.assertEqual(printed_lines(pdf_text(companion.unsent + "/vorkel-0001.pdf")), ["job"])

    def test_a_stop_behind_a_mute_server_waits_once_and_keeps_every_job(self):
        MuteServer(self, self.path("mute.sock"))
        companion = Companion(self, self.folder, "--lp", "jono", "--lp-timeout", "5",
                              "--ff-ends-job", env={"CUPS_SERVER": self.path("mute.sock")})
        companion.write(b"".join(b"job %d\r\n\x0c" % n for n in range(1, 13)))
        # One job being sent and eight waiting: then the port is not read.
        companion.wait_for_log("työ 9: 1 sivu")
        time.sleep(1)
        self.assertNotIn("työ 10", companion.log_text())
        started = time.monotonic()
        companion.process.send_signal(signal.SIGTERM)
        self.assertEqual(companion.process.wait(timeout=30), 1)
        self.assertLess(time.monotonic() - started, 7, "one deadline for every job")
        # The nine, and the first bytes of a tenth when a read took them.
        read = len(re.findall(r"työ \d+: 1 sivu", companion.log_text()))
        self.assertIn(read, (9, 10))
        kept = ["%s/vorkel-%04d.pdf" % (companion.unsent, n) for n in range(1, read + 1)]
        self.assertEqual(sorted(os.listdir(companion.unsent)), [os.path.basename(k) for k in kept])
        self.assertLessEqual({"job %d" % n for n in range(1, 10)},
                             {printed_lines(pdf_text(k))[0] for k in kept})
        with open(companion.err, encoding="utf-8") as f:
            err = f.read()
        for path in kept:
            self.assertIn("jäi lähettämättä; PDF on tallessa: %s\n" % path, err)
            self.assertIn("jäi lähettämättä; PDF on tallessa: %s\n" % path, companion.log_text())
        self.assertRegex(err, r"%s: FIFO:on jäi [\d ]+ tavua lukematta" % re.escape(companion.fifo))

    def test_a_server_that_breaks_off_is_not_told_as_a_missing_queue(self):
        def close(c):
            c.close()

        def reset(c):
            c.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            c.close()

        def babble(c):
            c.recv(65536)
            c.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n\x1b[2Jjunk!")

        cases = [(close, "CUPS-palvelin %s katkaisi yhteyden ("),
                 (reset, "CUPS-palvelin %s katkaisi yhteyden ("),
                 (babble, "CUPS-palvelimen %s vastaus ei ole IPP:tä")]
        for answer, reason in cases:
            with self.subTest(answer.__name__):
                folder = tempfile.mkdtemp(dir=self.folder)
                sock = self.path(answer.__name__ + ".sock")
                reason %= sock
                OddServer(self, sock, answer)
                companion = Companion(self, folder, "--lp", "q1", "--lp-timeout", "5",
                                      "--idle", "0.2", env={"CUPS_SERVER": sock})
                companion.write(b"job\r\n")
                companion.wait_for_log("työ 1: jäi lähettämättä")
                self.assertEqual(companion.stop()[1], 1)
                self.assertIn("työ 1: " + reason, companion.log_text())
                self.assertNotIn("\x1b", companion.log_text())

    def read_log(self):
        try:
            with open(self.path("log"), encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def test_lost_text_output_is_a_failure(self):
        fifo = self.path("lpt1")
        for name, stdout in (("a full disk", "/dev/full"), ("a reader gone", None)):
            with self.subTest(name):
                with open(stdout or os.devnull, "wb") as out:
                    process = subprocess.Popen(
                        [kirjoitin_bin(), "--text", "--idle", "0.2", "--log", self.path("log"),
                         fifo], stdout=out if stdout else subprocess.PIPE,
                        stderr=subprocess.PIPE)
                self.addCleanup(lambda: process.poll() is None and process.kill())
                if stdout is None:
                    process.stdout.close()
                wait_until(lambda: "kuuntelee" in self.read_log(), "start")
                write_port(fifo, b"lost\r\n")
                wait_until(lambda: "työ 1: 1 sivu" in self.read_log(), "the job printed")
                process.send_signal(signal.SIGINT)
                err = process.communicate(timeout=10)[1].decode("utf-8")
                self.assertEqual(process.returncode, 1)
                self.assertIn("vakiotulosteeseen ei voi kirjoittaa", err)
                os.unlink(self.path("log"))


if __name__ == "__main__":
    unittest.main()
