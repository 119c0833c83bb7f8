#!/usr/bin/env python3
"""Write a text-screen image out as ANSI the simplest possible way.

Known-good reference output for checking the comparison tools, not a
converter to ship: it writes every cell in order, with a full
"ESC[0;...m" whenever the attribute changes and no line breaks (both DOS
and ansilove wrap after column 80 on their own). The bottom-right cell is
left out when it is a plain grey space, because writing it makes DOS
scroll the whole screen up one line.

Usage: naive_col.py IMAGE.BIN OUT.COL
"""
import sys

ANSI_COLOUR = [0, 4, 2, 6, 1, 5, 3, 7]   # PC colour number -> ANSI 30+n


def sgr(at):
    parts = ["0"]
    if at & 0x08:
        parts.append("1")
    if at & 0x80:
        parts.append("5")
    parts.append("3%d" % ANSI_COLOUR[at & 7])
    parts.append("4%d" % ANSI_COLOUR[(at >> 4) & 7])
    return b"\x1b[" + ";".join(parts).encode() + b"m"


def encode(screen):
    cells = [(screen[i], screen[i + 1]) for i in range(0, 4000, 2)]
    if cells[-1] == (32, 0x07):
        cells.pop()
    out, current = bytearray(b"\x1b[2J"), None   # ESC[2J also homes the cursor
    for ch, at in cells:
        if at != current:
            out += sgr(at)
            current = at
        out.append(ch)
    return bytes(out + b"\x1b[0m")


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], "rb") as f:
        screen = f.read()
    if len(screen) != 4000:
        print("naive_col.py: %s is not 4000 bytes" % argv[1], file=sys.stderr)
        return 2
    with open(argv[2], "wb") as f:
        f.write(encode(screen))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
