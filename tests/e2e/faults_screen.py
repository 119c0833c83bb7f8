#!/usr/bin/env python3
"""What a screen looks like, from `tmux capture-pane -p -e` on standard input.

Prints one line per row: each cell as its character, foreground, background
and attributes. Two captures that differ only in how tmux chose to spell the
colours (or in the foreground of a blank cell, which nothing shows) give the
same lines. The SGR state carries over from one row to the next, as tmux
writes it.
"""
import re
import sys

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
RESETS = {22: ("bold", "dim"), 23: ("italic",), 24: ("underline",), 25: ("blink",),
          27: ("reverse",), 28: ("hidden",), 29: ("strike",)}
FLAGS = {1: "bold", 2: "dim", 3: "italic", 4: "underline", 5: "blink", 7: "reverse",
         8: "hidden", 9: "strike"}


def apply(params, state):
    codes = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state.update(fg="default", bg="default", flags=set())
        elif c in FLAGS:
            state["flags"].add(FLAGS[c])
        elif c in RESETS:
            state["flags"].difference_update(RESETS[c])
        elif 30 <= c <= 37 or 90 <= c <= 97:
            state["fg"] = str(c - 30 if c < 90 else c - 90 + 8)
        elif 40 <= c <= 47 or 100 <= c <= 107:
            state["bg"] = str(c - 40 if c < 100 else c - 100 + 8)
        elif c == 39:
            state["fg"] = "default"
        elif c == 49:
            state["bg"] = "default"
        elif c in (38, 48):
            kind = "fg" if c == 38 else "bg"
            if codes[i + 1] == 5:
                state[kind] = "c" + str(codes[i + 2])
                i += 2
            else:
                state[kind] = "rgb" + ",".join(map(str, codes[i + 2:i + 5]))
                i += 4
        i += 1


def cells(line, state):
    out = []
    at = 0
    for m in SGR.finditer(line):
        out += [(ch, dict(state, flags=set(state["flags"]))) for ch in line[at:m.start()]]
        apply(m.group(1), state)
        at = m.end()
    out += [(ch, dict(state, flags=set(state["flags"]))) for ch in line[at:]]
    return out


def main():
    state = {"fg": "default", "bg": "default", "flags": set()}
    for line in sys.stdin.read().split("\n"):
        shown = []
        for ch, s in cells(line, state):
            fg, bg = s["fg"], s["bg"]
            if "reverse" in s["flags"]:
                fg, bg = bg, fg
            if ch == " " and "underline" not in s["flags"]:
                fg = "-"
            flags = ",".join(sorted(s["flags"] - {"reverse"}))
            shown.append("%s/%s/%s/%s" % (ch, fg, bg, flags))
        print(" ".join(shown))


if __name__ == "__main__":
    main()
