#!/usr/bin/env python3
"""Write 80x25 text-screen images (4000 bytes: char, attribute per cell).

These are the inputs we feed the converter and the reference tools in
tests: the one builder of every test's images. Every image is
deterministic: the same arguments give the same bytes.

Usage:
  make_sample.py welcome OUT.BIN           the demo welcome screen
  make_sample.py attrs OUT.BIN             all 256 attributes, one per cell
  make_sample.py chars [--controls] OUT.BIN
                                           every printable char code (with
                                           --controls also 0-31 and 127)
  make_sample.py random SEED [--controls] OUT.BIN
                                           pseudo-random chars and attributes
  make_sample.py codes SEED OUT.BIN        every char code in turn (code 7 *
                                           cell), pseudo-random attributes
  make_sample.py fill CHAR ATTR [CHAR ATTR...] OUT.BIN
                                           the cells given, repeated over the
                                           screen (numbers may be given as 0x..)
  make_sample.py text MARKER [SIZE] OUT.BIN
                                           white on blue: MARKER on row 1 from
                                           column 3, "Row NN MARKER" on the
                                           other rows; cut or padded (with
                                           0xAA) to SIZE bytes
  make_sample.py hostile OUT.BIN           control codes among plain text
  make_sample.py colourful OUT.BIN         every cell a different colour from
                                           the one before
  make_sample.py box OUT.BIN               a double-line box with a light
                                           shade over rows 1-3, yellow on blue
  make_sample.py palette OUT.BIN           the 16 foregrounds, the 8
                                           backgrounds, dark grey with blink
  make_sample.py c1 OUT.BIN                CP437 codes whose UTF-8 read as
                                           Latin-1 would be C1 controls, and
                                           every code 0-255
  make_sample.py sauce FILE DATATYPE FILETYPE COMMENT_LINES OUT
                                           FILE's bytes, then a SAUCE record
                                           (title "Title", author "Author",
                                           group "Group", COMMENT_LINES lines
                                           of "c" before it)

samples/WELCOME.BIN is `make_sample.py welcome samples/WELCOME.BIN`.
"""
import random
import struct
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


def codes_image(seed):
    rng = random.Random(seed)
    return bytes(b for cell in range(COLS * ROWS) for b in ((cell * 7) % 256, rng.randrange(256)))


def fill_image(*pairs):
    if not pairs or len(pairs) % 2:
        raise ValueError
    pattern = bytes(int(n, 0) for n in pairs)
    return (pattern * (COLS * ROWS * 2 // len(pattern) + 1))[:COLS * ROWS * 2]


def chars_at(chars, col, row, codes):
    """Puts char codes from column col of row row (both from 1)."""
    for i, code in enumerate(codes):
        chars[(row - 1) * COLS + col - 1 + i] = code


def of_chars(chars, attrs):
    return bytes(b for pair in zip(chars, attrs) for b in pair)


def text_image(marker, size=str(COLS * ROWS * 2)):
    chars = [32] * (ROWS * COLS)
    chars_at(chars, 3, 1, marker.encode("cp437")[:78])
    for row in range(2, ROWS + 1):
        chars_at(chars, 3, row, ("Row %02d %s" % (row, marker)).encode("cp437")[:78])
    data = of_chars(chars, [0x1F] * (ROWS * COLS))
    size = int(size)
    return (data + b"\xaa" * max(0, size - len(data)))[:size]


# The codes that would do something if they reached a terminal as they stand.
CONTROLS = [27, 13, 10, 7, 0, 127]


def hostile_image():
    # Row 1: each control code between letters; row 2: the codes over the
    # whole row; row 3: plain text; and one of them in the last cell of rows
    # 1 and 23, where a raw line feed or carriage return would move the
    # terminal's cursor or scroll it; row 25 ends in an escape.
    chars = [32] * (ROWS * COLS)
    chars_at(chars, 3, 1, [65, 27, 66, 13, 67, 10, 68, 7, 69, 0, 70, 127, 71])
    chars_at(chars, 3, 2, [CONTROLS[i % len(CONTROLS)] for i in range(78)])
    chars_at(chars, 3, 3, b"Plain text after the controls")
    chars_at(chars, 80, 1, [10])
    chars_at(chars, 80, 23, [13])
    chars_at(chars, 80, 25, [27])
    return of_chars(chars, [0x07] * (ROWS * COLS))


def colourful_image():
    return of_chars([ord("A") + i % 26 for i in range(ROWS * COLS)],
                    [1 + i % 15 for i in range(ROWS * COLS)])


def box_image():
    chars = [32] * (ROWS * COLS)
    chars_at(chars, 1, 1, [DTL] + [DH] * 20 + [DTR])
    chars_at(chars, 1, 2, [DV] + list(b"  Hello there  ") + [LIGHT] * 5 + [DV])
    chars_at(chars, 1, 3, [DBL] + [DH] * 20 + [DBR])
    return of_chars(chars, [0x1E] * (ROWS * COLS))


def palette_image():
    # Row 1: "A".."P" in colours 0-15 on black (0 on light grey, to be seen);
    # row 2: "a".."h" in white on backgrounds 0-7; row 3: "X" in 08h, 88h.
    scr = Screen()
    for i in range(16):
        scr.put(2 + i, 0, chr(ord("A") + i), 0x70 if i == 0 else i)
    for j in range(8):
        scr.put(2 + j, 1, chr(ord("a") + j), (j << 4) | 15)
    scr.put(2, 2, "X", 0x08)
    scr.put(3, 2, "X", 0x88)
    return scr.tobytes()


def c1_image():
    # BCh "0;TITLE" BDh would set the window title and BEh "2J" clear the
    # screen if their UTF-8 were read as Latin-1; rows 2-5 hold every code.
    chars = [32] * (ROWS * COLS)
    chars_at(chars, 3, 1, [0xBC] + list(b"0;TITLE") + [0xBD, 0xBE] + list(b"2J") + [0x82, 0x9B])
    for row in range(4):
        chars_at(chars, 3, 2 + row, list(range(row * 64, row * 64 + 64)))
    return of_chars(chars, [0x07] * (ROWS * COLS))


def sauce_file(path, datatype, filetype, comment_lines):
    with open(path, "rb") as f:
        data = f.read()
    n = int(comment_lines)
    rec = b"SAUCE00" + b"Title".ljust(35) + b"Author".ljust(20) + b"Group".ljust(20)
    rec += b"20261222" + struct.pack("<I", 4000) + bytes([int(datatype), int(filetype)])
    rec += b"\0" * 8 + bytes([n, 0]) + b"\0" * 22
    return data + b"\x1a" + (b"COMNT" + b"c" * 64 * n if n else b"") + rec


def kinds(controls):
    """kind: (how many arguments it takes before OUT, its maker)."""
    return {
        "welcome": (range(0, 1), welcome),
        "attrs": (range(0, 1), attrs_image),
        "chars": (range(0, 1), lambda: chars_image(controls)),
        "random": (range(1, 2), lambda seed: random_image(int(seed, 0), controls)),
        "codes": (range(1, 2), lambda seed: codes_image(int(seed, 0))),
        "fill": (range(2, COLS * ROWS * 2 + 1), fill_image),
        "text": (range(1, 3), text_image),
        "hostile": (range(0, 1), hostile_image),
        "colourful": (range(0, 1), colourful_image),
        "box": (range(0, 1), box_image),
        "palette": (range(0, 1), palette_image),
        "c1": (range(0, 1), c1_image),
        "sauce": (range(4, 5), sauce_file),
    }


def main(argv):
    args = argv[1:]
    controls = "--controls" in args
    args = [a for a in args if a != "--controls"]
    try:
        kind, rest = args[0], args[1:]
        counts, maker = kinds(controls)[kind]
        if len(rest) - 1 not in counts:
            raise ValueError
        data = maker(*rest[:-1])
    except (IndexError, KeyError, ValueError):
        print(__doc__, file=sys.stderr)
        return 2
    assert kind in ("text", "sauce") or len(data) == COLS * ROWS * 2
    with open(rest[-1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
