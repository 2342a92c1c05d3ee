"""Whole batch outputs against stored hashes: any change to a byte of the text, under any of
these settings, fails here, showing the first line that differs from the output kept beside the
hash (tests/fixtures/golden/*.gz). The hashes were taken from a build known to be right; a change
that is meant to alter the text must say so and record new ones (--record writes both)."""

import gzip
import hashlib
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402

SOURCE = tmux_harness.source_dir()

# (phrase file, seed, width, left, right, paragraph, statements, encoding, sha256 of stdout)
CASES = (
    ("sample/Tarvakki.Fzk", 1, 80, 3, 5, 6, 12, "utf-8",
     "121905adc24b5d51da16d14809219c7605a52fedf355cd63611db260c4ca59ba"),
    ("sample/Tarvakki.Fzk", 7, 80, 3, 5, 6, 12, "cp437",
     "65402e90813aa0cf61684290d974316d39674b0fbe165450be0b92d4d163e65d"),
    ("sample/Tarvakki.Fzk", 2, 30, 1, 1, 1, 0, "utf-8",
     "6f7cebb6adbd91ed9fe5b59c71e78f0c7261bfcb9032c0a6139e9b8808adc336"),
    ("sample/Tarvakki.Fzk", 3, 150, 25, 25, 7, 100, "cp437",
     "7e96e8d17b0f48f9b87fe94078bb8d09d843d536024c28d87ae152f00a8a0b88"),
    ("sample/Tarvakki.Fzk", 12345, 150, 1, 1, 3, 50, "utf-8",
     "0433beb095d9ccd13888a8b95b0bf698c0af3701e56654e341e7d6aeb5f70383"),
    ("sample/Tarvakki.Fzk", 4, 31, 1, 24, 2, 12, "utf-8",
     "60e16063bb0c040afcfb1806b6aded133397efc58dda982b82bd50ecb93947c0"),
    ("sample/Tarvakki.Fzk", 5, 100, 10, 3, 5000, 12, "cp437",
     "9a3dd8f71a70a88fb78059767d33a265e201b247a85cc63ca2e56f45be602cd0"),
    ("tests/fixtures/cli_batch.Fzk", 1, 80, 3, 5, 6, 12, "utf-8",
     "db9f12c7934d89febceb019d0e207c8b88a762056a84b0524dec57b4087c1b7d"),
    ("tests/fixtures/gen_small.Fzk", 9, 60, 4, 6, 4, 30, "cp437",
     "bf51885252c00afaa454eade25f9669ef050e988e3e50a41717d4e879bf26c33"),
    ("tests/fixtures/linux_twin_utf8.Fzk", 6, 45, 2, 2, 2, 12, "utf-8",
     "2e5a85f45ad7b8cf0b3bcefa9aaea90b5493f475be95c2fa1803baf6bc5ab468"),
)
SENTENCES = "3000"
GOLDEN = os.path.join(SOURCE, "tests", "fixtures", "golden")


def golden_path(case):
    path, seed, width, _, _, _, _, encoding, _ = case
    name = os.path.splitext(os.path.basename(path))[0].lower()
    return os.path.join(GOLDEN, "%s-%d-%d-%s.gz" % (name, seed, width, encoding))


def read_golden(case):
    with gzip.open(golden_path(case), "rb") as f:
        return f.read()


def first_difference(recorded, output, encoding):
    """The first line where output leaves recorded, both shown, or "" when they are the same."""
    codec = "cp437" if encoding == "cp437" else "utf-8"
    old, new = recorded.split(b"\n"), output.split(b"\n")
    for number in range(max(len(old), len(new))):
        before = old[number] if number < len(old) else None
        after = new[number] if number < len(new) else None
        if before != after:
            shown = [("(no line)" if line is None else repr(line.decode(codec, "replace")))
                     for line in (before, after)]
            return "line %d differs\n  recorded: %s\n  now:      %s" % (number + 1, *shown)
    return ""


def batch_output(case):
    path, seed, width, left, right, paragraph, statements, encoding, _ = case
    done = subprocess.run(
        [tmux_harness.vorkel_bin(), "--batch", "--seed", str(seed), "--width", str(width),
         "--left-margin", str(left), "--right-margin", str(right), "--paragraph", str(paragraph),
         "--statements", str(statements), "--encoding", encoding,
         os.path.join(SOURCE, path), SENTENCES],
        stdin=subprocess.DEVNULL, capture_output=True, timeout=60,
    )
    return done.returncode, done.stdout


def sha256(data):
    return hashlib.sha256(data).hexdigest()


class GoldenBatchOutputs(unittest.TestCase):
    def test_every_output_byte_is_as_recorded(self):
        for case in CASES:
            with self.subTest(case=case[:8]):
                code, output = batch_output(case)
                self.assertEqual(code, 0)
                self.assertGreater(len(output), 0)
                if sha256(output) != case[8]:
                    self.fail(first_difference(read_golden(case), output, case[7]) or
                              "the output's hash differs, the kept output is the same: record again")

    def test_each_kept_output_is_the_one_hashed(self):
        for case in CASES:
            with self.subTest(case=case[:8]):
                self.assertEqual(sha256(read_golden(case)), case[8], golden_path(case))


if __name__ == "__main__":
    if sys.argv[1:] == ["--record"]:
        os.makedirs(GOLDEN, exist_ok=True)
        for case in CASES:
            output = batch_output(case)[1]
            with open(golden_path(case), "wb") as f:
                f.write(gzip.compress(output, 9, mtime=0))
            print(case[:8], sha256(output))
        sys.exit(0)
    unittest.main()
