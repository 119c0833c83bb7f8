#!/usr/bin/env python3
"""What a screen looks like, from `tmux capture-pane -p -e` on standard input.

Prints one line per row: each cell as its character, foreground, background
and attributes. Two captures that differ only in how tmux chose to spell the
colours (or in the foreground of a blank cell, which nothing shows) give the
same lines. Cells of the line-drawing set carry the flag "acs".
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from tmux_capture import rows  # noqa: E402


def colour(value):
    if value is None:
        return "default"
    if isinstance(value, tuple):
        return "rgb%d,%d,%d" % value
    return str(value) if value < 16 else "c%d" % value


def main():
    for line in rows(sys.stdin.read()):
        shown = []
        for cell in line:
            fg, bg = colour(cell.fg), colour(cell.bg)
            if "reverse" in cell.flags:
                fg, bg = bg, fg
            if cell.char == " " and "underline" not in cell.flags:
                fg = "-"
            flags = ",".join(sorted(cell.flags - {"reverse"}))
            shown.append("%s/%s/%s/%s" % (cell.char, fg, bg, flags))
        print(" ".join(shown))


if __name__ == "__main__":
    main()
