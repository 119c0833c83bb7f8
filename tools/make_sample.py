#!/usr/bin/env python3
"""Write 80x25 text-screen images (4000 bytes: char, attribute per cell).

These are the inputs we feed the converter and the reference tools in
tests. Every image is deterministic: the same arguments give the same bytes.

Usage:
  make_sample.py welcome OUT.BIN           the demo welcome screen
  make_sample.py attrs OUT.BIN             all 256 attributes, one per cell
  make_sample.py chars [--controls] OUT.BIN
                                           every printable char code (with
                                           --controls also 0-31 and 127)
  make_sample.py random SEED [--controls] OUT.BIN
                                           pseudo-random chars and attributes
  make_sample.py fill CHAR ATTR OUT.BIN    one char/attribute everywhere
                                           (numbers may be given as 0x..)

samples/WELCOME.BIN is `make_sample.py welcome samples/WELCOME.BIN`.
"""
import random
import sys

COLS, ROWS = 80, 25

# CP437 drawing characters by name, so the pictures below stay readable.
DH, DV, DTL, DTR, DBL, DBR = 205, 186, 201, 187, 200, 188   # double lines
SH, SV, STL, STR, SBL, SBR = 196, 179, 218, 191, 192, 217   # single lines
LIGHT, MEDIUM, DARK, FULL, LOWER, UPPER = 176, 177, 178, 219, 220, 223


def attr(fg, bg=0, blink=False):
    """fg 0-15 (8-15 bright), bg 0-7."""
    return (0x80 if blink else 0) | (bg << 4) | fg


class Screen:
    def __init__(self, char=32, at=0x07):
        self.cells = [[char, at] for _ in range(COLS * ROWS)]

    def put(self, x, y, text, at):
        """Text is a str (plain ASCII) or a list of char codes."""
        codes = [ord(c) for c in text] if isinstance(text, str) else text
        for i, code in enumerate(codes):
            if 0 <= x + i < COLS and 0 <= y < ROWS:
                self.cells[y * COLS + x + i] = [code, at]

    def fill(self, x0, y0, x1, y1, char, at):
        for y in range(y0, y1 + 1):
            self.put(x0, y, [char] * (x1 - x0 + 1), at)

    def box(self, x0, y0, x1, y1, at, double):
        h, v, tl, tr, bl, br = ((DH, DV, DTL, DTR, DBL, DBR) if double
                                else (SH, SV, STL, STR, SBL, SBR))
        self.put(x0, y0, [tl] + [h] * (x1 - x0 - 1) + [tr], at)
        self.put(x0, y1, [bl] + [h] * (x1 - x0 - 1) + [br], at)
        for y in range(y0 + 1, y1):
            self.put(x0, y, [v], at)
            self.put(x1, y, [v], at)

    def centre(self, y, text, at, x0=0, x1=COLS - 1):
        self.put(x0 + (x1 - x0 + 1 - len(text)) // 2, y, text, at)

    def tobytes(self):
        return bytes(b for cell in self.cells for b in cell)


# Title letters, three rows high: '#' full block, '^' upper half, '_' lower half.
FONT = {
    "V": ["#   #", "^_ _^", "  ^  "],
    "E": ["#^^^", "#^^ ", "^^^^"],
    "L": ["#   ", "#   ", "^^^^"],
    "T": ["^^#^^", "  #  ", "  ^  "],
    "R": ["#^^_", "#__^", "^  ^"],
    "A": ["_^^_", "#__#", "^  ^"],
    "N": ["#_  #", "# ^_#", "^   ^"],
}
GLYPH = {"#": FULL, "^": UPPER, "_": LOWER, " ": 32}


def title(scr, y, word, ats, bg):
    widths = [len(FONT[c][0]) for c in word]
    x = (COLS - (sum(widths) + 2 * (len(word) - 1))) // 2
    for c, w in zip(word, widths):
        for row in range(3):
            codes = [GLYPH[g] for g in FONT[c][row]]
            scr.put(x, y + row, codes, attr(ats[row], bg))
        x += w + 2


def welcome():
    blue, black = 1, 0
    scr = Screen()
    # Blue panel framed by a double line, title set into the top edge.
    scr.fill(0, 0, COLS - 1, 23, 32, attr(7, blue))
    scr.box(0, 0, COLS - 1, 23, attr(11, blue), double=True)
    scr.centre(0, " Veltrane BBS ", attr(15, blue))
    title(scr, 2, "VELTRANE", [14, 14, 6], blue)
    # Shaded band under the title, darkening toward the middle.
    ramp = [LIGHT, MEDIUM, DARK, FULL]
    band = [ramp[min(3, min(x, 77 - x) // 9)] for x in range(78)]
    scr.put(1, 6, band, attr(11, blue))
    scr.centre(7, "text screens for the modern terminal", attr(11, blue))
    # Message box.
    scr.fill(8, 9, 71, 15, 32, attr(15, black))
    scr.box(8, 9, 71, 15, attr(9, black), double=False)
    scr.centre(9, "[ Welcome ]", attr(14, black), 8, 71)
    lines = [
        ("Hello, caller! This board speaks code page 437 and ANSI.", 15),
        ("Screens are drawn 80 columns wide and 25 rows high.", 7),
        ("", 7),
        ("Nodes online: 2      Callers today: 17      Files: 1,204", 10),
    ]
    for i, (text, fg) in enumerate(lines):
        scr.put(11, 10 + i, text, attr(fg, black))
    scr.put(11, 14, "Sysop is ", attr(7, black))
    scr.put(20, 14, "IN", attr(12, black, blink=True))
    scr.put(23, 14, "- page with P.", attr(7, black))
    # Colour swatches: every foreground on the panel, every background too.
    scr.put(3, 17, "Foreground:", attr(7, blue))
    scr.fill(14, 17, 62, 17, 32, attr(7, black))
    for fg in range(16):
        scr.put(15 + 3 * fg, 17, [FULL, FULL], attr(fg, black))
    scr.put(3, 19, "Background:", attr(7, blue))
    for bg in range(8):
        scr.put(15 + 6 * bg, 19, " %X%X  " % (bg, 15 - bg), attr(15 - bg, bg))
    # Menu keys along the bottom of the panel.
    x = 3
    for key, label in [("M", "essages"), ("F", "iles"), ("C", "hat"),
                       ("W", "ho's on"), ("G", "oodbye")]:
        scr.put(x, 21, "[", attr(9, blue))
        scr.put(x + 1, 21, key, attr(15, blue))
        scr.put(x + 2, 21, "]", attr(9, blue))
        scr.put(x + 3, 21, label, attr(11, blue))
        x += len(label) + 7
    # Row 25 stays plain grey on black apart from one short prompt.
    scr.put(1, 24, "Press any key to continue", attr(7, black))
    return scr.tobytes()


def attrs_image():
    # Attribute n gets a patch at row n/16, column 5*(n%16): a full block
    # showing its foreground, then n in hex over its background, so a wrong
    # colour is easy to name when the image is shown.
    scr = Screen()
    for n in range(256):
        x, y = (n % 16) * 5, n // 16
        scr.put(x, y, [FULL] + [ord(c) for c in "%02X " % n], n)
    return scr.tobytes()


def printable(controls):
    return [c for c in range(256) if controls or (c >= 32 and c != 127)]


def chars_image(controls):
    codes = printable(controls)
    scr = Screen()
    for i, code in enumerate(codes):
        scr.put((i % 32) * 2, i // 32, [code], attr(15 if i % 2 else 14, 1))
    return scr.tobytes()


def random_image(seed, controls):
    rng = random.Random(seed)
    codes = printable(controls)
    out = bytearray()
    for _ in range(COLS * ROWS):
        out += bytes([rng.choice(codes), rng.randrange(256)])
    return bytes(out)


def fill_image(char, at):
    return Screen(char, at).tobytes()


def main(argv):
    args = argv[1:]
    controls = "--controls" in args
    args = [a for a in args if a != "--controls"]
    try:
        kind, rest = args[0], args[1:]
        if kind == "welcome" and len(rest) == 1:
            data = welcome()
        elif kind == "attrs" and len(rest) == 1:
            data = attrs_image()
        elif kind == "chars" and len(rest) == 1:
            data = chars_image(controls)
        elif kind == "random" and len(rest) == 2:
            data = random_image(int(rest[0], 0), controls)
        elif kind == "fill" and len(rest) == 3:
            data = fill_image(int(rest[0], 0), int(rest[1], 0))
        else:
            raise ValueError
    except (IndexError, ValueError):
        print(__doc__, file=sys.stderr)
        return 2
    assert len(data) == COLS * ROWS * 2
    with open(rest[-1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
