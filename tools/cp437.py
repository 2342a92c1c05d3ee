#!/usr/bin/env python3
"""Convert between an editable UTF-8 text and the program's own text files.

  tools/cp437.py encode IN OUT   UTF-8 with LF line ends -> code page 437, CR LF, final ^Z
  tools/cp437.py decode IN OUT   the reverse (stops at the first ^Z)

Use "-" for standard input or output. Encoding refuses a character that code page 437 lacks,
a tab, or a line longer than the limit given with --width, naming the line.
"""
import argparse
import sys

CTRL_Z = b"\x1a"


def encode(text: str, width: int) -> bytes:
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()  # a final line end is not an extra empty line
    out = bytearray()
    for number, line in enumerate(lines, 1):
        if "\t" in line or "\r" in line:
            raise ValueError(f"line {number}: tab or carriage return")
        if width and len(line) > width:
            raise ValueError(f"line {number}: {len(line)} characters, more than {width}")
        try:
            out += line.encode("cp437") + b"\r\n"
        except UnicodeEncodeError as error:
            raise ValueError(f"line {number}: {line[error.start]!r} is not in code page 437")
    return bytes(out) + CTRL_Z


def decode(data: bytes) -> str:
    data = data.split(CTRL_Z, 1)[0]
    return data.decode("cp437").replace("\r\n", "\n")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("direction", choices=["encode", "decode"])
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("--width", type=int, default=0, help="longest line allowed when encoding")
    args = parser.parse_args()

    source = sys.stdin.buffer if args.source == "-" else open(args.source, "rb")
    with source:
        data = source.read()
    try:
        result = (encode(data.decode("utf-8"), args.width) if args.direction == "encode"
                  else decode(data).encode("utf-8"))
    except ValueError as error:
        print(f"{args.source}: {error}", file=sys.stderr)
        return 1
    target = sys.stdout.buffer if args.target == "-" else open(args.target, "wb")
    with target:
        target.write(result)
    return 0


if __name__ == "__main__":
    sys.exit(main())
