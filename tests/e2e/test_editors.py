"""Phrase files in the editors: Neovim's own LSP client against vorkel --lsp, and Vim's :make
with editors/vim on its runtimepath, each on a UTF-8 file and its code page 437 twin. Every
diagnostic and quickfix entry must land on the character the check names."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
VIM_FILES = os.path.join(tmux_harness.source_dir(), "editors", "vim")
# (fixture, how the editor decodes it)
TWINS = (("editor_utf8.fzk", "utf-8"), ("editor_dos.fzk", "cp437"))


def check_findings(path):
    """(line, column, type letter, reason) of each finding vorkel --check gives."""
    done = subprocess.run([tmux_harness.vorkel_bin(), "--check", path], capture_output=True,
                          timeout=60)
    found = []
    for text in done.stdout.decode("utf-8").splitlines()[:-1]:
        _, line, column, rest = text.split(":", 3)
        kind, reason = rest.strip().split(": ", 1)
        found.append((int(line), int(column), "E" if kind == "virhe" else "W", reason))
    return found


def char_at(path, encoding, line, column):
    with open(path, encoding=encoding, newline="") as f:
        lines = f.read().replace("\r\n", "\n").split("\n")
    return lines[line - 1][column - 1]


class Editors(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vorkel-editors-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                        PATH=os.path.dirname(tmux_harness.vorkel_bin()) + ":" + os.environ["PATH"])

    def copy(self, name):
        path = os.path.join(self.folder, name)
        shutil.copy(tmux_harness.fixture(name), path)
        return path

    def test_neovim_places_fixes_and_accepts_words_in_both_twins(self):
        # The UTF-8 file's word goes to the list beside it, the twin's to the author's own.
        lists = {"utf-8": ("editor_utf8.sanat", "editor_utf8.sanat"),
                 "cp437": ("oma sanasto", os.path.join("config", "vorkel", "sanat.txt"))}
        for name, encoding in TWINS:
            with self.subTest(file=name):
                path = self.copy(name)
                expected = check_findings(path)
                title, list_file = lists[encoding]
                out = os.path.join(self.folder, name + ".json")
                env = dict(self.env, TEST_OUT=out, TEST_FILE=path, VORKEL_BIN=tmux_harness.vorkel_bin(),
                           TEST_ENC="cp437" if encoding == "cp437" else "", TEST_LIST_TITLE=title)
                subprocess.run(["nvim", "--headless", "--clean", "-i", "NONE", "-n", "-c",
                                "luafile " + os.path.join(HERE, "nvim_lsp_client.lua")],
                               env=env, cwd=self.folder, stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=120)
                with open(out, encoding="utf-8") as f:
                    seen = json.load(f)
                self.assertNotIn("timeout", seen, seen.get("last"))
                opened = seen["steps"]["opened"]
                self.assertEqual(
                    [(d["line"], d["column"], "E" if d["severity"] == 1 else "W", d["message"])
                     for d in opened], expected)
                for d in opened:
                    self.assertEqual(d["char"], char_at(path, encoding, d["line"], d["column"]), d)
                self.assertFalse(any(d["severity"] == 1 for d in seen["steps"]["changed"]))
                self.assertEqual(seen["fix"], "korjaa: 'hallinnon'")
                self.assertEqual(seen["fixed_line"], "Päätöksiä hallinnon kehittämisestä")
                self.assertIn(title, seen["added"])
                with open(os.path.join(self.folder, list_file), encoding="utf-8") as f:
                    self.assertEqual(f.read(), "zorkelin\n")

    def test_vim_make_puts_each_entry_on_its_character_with_its_type(self):
        for name, encoding in TWINS:
            with self.subTest(file=name):
                path = self.copy(name)
                out = os.path.join(self.folder, name + ".qf")
                script = (
                    "for n in range(1, len(getqflist()))\n"
                    "  execute 'cc' n\n"
                    "  let e = getqflist()[n - 1]\n"
                    "  call writefile([json_encode([line('.'), strchars(strpart(getline('.'), 0, col('.') - 1)),"
                    " matchstr(getline('.'), '\\%' . col('.') . 'c.'), e.type])], OUT, 'a')\n"
                    "endfor\n"
                    "call writefile([json_encode([&filetype, &fileencoding, len(getqflist())])], OUT, 'a')\n"
                ).replace("OUT", "'" + out + "'")
                with open(out + ".vim", "w", encoding="utf-8") as f:
                    f.write(script)
                subprocess.run(["vim", "-N", "-u", "NONE", "-i", "NONE", "-n", "-es",
                                "--cmd", "set rtp^=" + VIM_FILES, "--cmd", "filetype plugin on",
                                "-c", "edit " + name, "-c", "silent make", "-c", "source " + out + ".vim",
                                "-c", "qa!"],
                               env=self.env, cwd=self.folder, stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=60)
                with open(out, encoding="utf-8") as f:
                    rows = [json.loads(line) for line in f]
                expected = check_findings(path)
                self.assertEqual(rows[-1], ["vorkel", "cp437" if encoding == "cp437" else "utf-8",
                                            len(expected)])
                self.assertEqual(
                    rows[:-1],
                    [[line, column - 1, char_at(path, encoding, line, column), kind]
                     for line, column, kind, _ in expected])


if __name__ == "__main__":
    unittest.main()
