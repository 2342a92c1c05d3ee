#!/usr/bin/env python3
"""Writes one grammar of four slots in three forms: a phrase file (code page 437, CR LF), a
polygen grammar and a tracery-grammar JSON file. Four sections of 50 modules of 3 to 10 words;
the same seed gives the same words.

Usage: make_grammars.py FOLDER [SEED] [--ascii]
With --ascii the words have no letters beyond ASCII (a and o in place of ä and ö).
"""
import json
import os
import random
import sys

SYLLABLES = ["ka", "lo", "vi", "men", "ta", "sä", "ro", "ju", "kes", "po", "hal", "lin",
             "tö", "ne", "mi", "va", "sel", "ty", "ris", "ko", "pää", "tös", "ar", "vo"]
SECTIONS = 4
MODULES = 50
MIN_WORDS, MAX_WORDS = 3, 10


def word(rng, ascii_only):
    text = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 3)))
    return text.replace("ä", "a").replace("ö", "o") if ascii_only else text


def module(rng, section, ascii_only):
    words = [word(rng, ascii_only) for _ in range(rng.randint(MIN_WORDS, MAX_WORDS))]
    text = " ".join(words)
    return text + "." if section == SECTIONS else text


def main():
    ascii_only = "--ascii" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--ascii"]
    folder = args[0]
    rng = random.Random(int(args[1]) if len(args) > 1 else 1)
    sections = [[module(rng, s + 1, ascii_only) for _ in range(MODULES)] for s in range(SECTIONS)]
    os.makedirs(folder, exist_ok=True)

    lines = ["Hallinnon kehittämisen ohjelma", "Asia jätetään pöydälle.",
             "Aluksi on syytä todeta, että"]
    for modules in sections:
        lines.append("#" + modules[0] + "$")
        lines.extend(m + "$" for m in modules[1:])
    with open(os.path.join(folder, "peer.Fzk"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp437"))

    # polygen: one sentence of four slots, each slot one of its alternatives.
    with open(os.path.join(folder, "peer.grm"), "w", encoding="utf-8") as f:
        f.write("S ::= T1 T2 T3 T4 ;\n")
        for n, modules in enumerate(sections, 1):
            alternatives = " | ".join('"' + m + '"' for m in modules)
            f.write("T%d ::= %s ;\n" % (n, alternatives))

    # tracery-grammar: the same four slots.
    grammar = {"origin": ["#t1# #t2# #t3# #t4#"]}
    for n, modules in enumerate(sections, 1):
        grammar["t%d" % n] = modules
    with open(os.path.join(folder, "peer.json"), "w", encoding="utf-8") as f:
        json.dump(grammar, f, ensure_ascii=False)


if __name__ == "__main__":
    main()
