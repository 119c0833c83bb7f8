"""The cells of a tmux pane, read from `tmux capture-pane -p -e` output.

The one reader of capture-pane's escapes for every test and tool. tmux writes
each row's text with SGR escapes where the colours or attributes change
(parameters split by ";" or ":"), and SO ... SI around cells drawn from the
line-drawing set; the SGR state carries over from one row to the next.

  rows(text)     -> one list per line of Cell(char, fg, bg, flags)
  pc_cell(cell)  -> (character code, attribute byte) as a PC text page has it

A colour is None for the pane's default, a palette number (30-37 and 40-47
give 0-7, 90-97 and 100-107 give 8-15, 38;5;N and 48;5;N give N) or an
(r, g, b) triple. flags is a frozenset of "bold", "dim", "italic",
"underline", "blink", "reverse", "hidden", "strike" and "acs" (line drawing).
"""
import re
from collections import namedtuple

Cell = namedtuple("Cell", "char fg bg flags")

TOKEN = re.compile(r"\x1b\[([0-9;:]*)m|(\x0e)|(\x0f)|(.)", re.S)
FLAGS = {1: "bold", 2: "dim", 3: "italic", 4: "underline", 5: "blink", 7: "reverse",
         8: "hidden", 9: "strike"}
RESETS = {22: ("bold", "dim"), 23: ("italic",), 24: ("underline",), 25: ("blink",),
          27: ("reverse",), 28: ("hidden",), 29: ("strike",)}
# PC colour number of each ANSI one (red and blue, cyan and brown swap).
ANSI_TO_PC = (0, 4, 2, 6, 1, 5, 3, 7)


def apply_sgr(params, pen):
    """The pen (dict of fg, bg, flags) after the SGR escape's parameters."""
    codes = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            pen.update(fg=None, bg=None, flags=pen["flags"] & {"acs"})
        elif c in FLAGS:
            pen["flags"] = pen["flags"] | {FLAGS[c]}
        elif c in RESETS:
            pen["flags"] = pen["flags"] - set(RESETS[c])
        elif 30 <= c <= 37 or 90 <= c <= 97:
            pen["fg"] = c - 30 if c < 90 else c - 90 + 8
        elif 40 <= c <= 47 or 100 <= c <= 107:
            pen["bg"] = c - 40 if c < 100 else c - 100 + 8
        elif c in (39, 49):
            pen["fg" if c == 39 else "bg"] = None
        elif c in (38, 48) and i + 1 < len(codes):
            kind = "fg" if c == 38 else "bg"
            if codes[i + 1] == 5 and i + 2 < len(codes):
                pen[kind] = codes[i + 2]
                i += 2
            elif codes[i + 1] == 2 and i + 4 < len(codes):
                pen[kind] = tuple(codes[i + 2:i + 5])
                i += 4
        i += 1


def rows(text):
    """Each line of the capture as a list of its cells."""
    pen = dict(fg=None, bg=None, flags=frozenset())
    out = []
    for line in text.split("\n"):
        cells = []
        for m in TOKEN.finditer(line):
            sgr, shift_out, shift_in, char = m.groups()
            if sgr is not None:
                apply_sgr(sgr, pen)
            elif shift_out:
                pen["flags"] = pen["flags"] | {"acs"}
            elif shift_in:
                pen["flags"] = pen["flags"] - {"acs"}
            else:
                cells.append(Cell(char, pen["fg"], pen["bg"], frozenset(pen["flags"])))
        out.append(cells)
    return out


def pc_cell(cell):
    """The PC's character code (cp437, "?" where it has none) and attribute:
    bold is the bright bit, blink bit 7, the default colours light grey on
    black. Only the 16 palette colours have a PC attribute."""
    for colour in (cell.fg, cell.bg):
        if colour is not None and not (isinstance(colour, int) and colour < 16):
            raise ValueError("colour %r of %r is not a PC colour" % (colour, cell.char))
    if "acs" in cell.flags:
        raise ValueError("%r is drawn from the line-drawing set" % cell.char)
    fore = 7 if cell.fg is None else ANSI_TO_PC[cell.fg & 7] | (cell.fg & 8)
    back = 0 if cell.bg is None else ANSI_TO_PC[cell.bg & 7]
    if "bold" in cell.flags:
        fore |= 8
    code = cell.char.encode("cp437", errors="replace")[0]
    return code, (0x80 if "blink" in cell.flags else 0) | back << 4 | fore
