"""Helpers of the command line's terminal tests (their image is
make_sample.py's codes kind).

  cli_cells.py compare FILE ROWS CAPTURE
                                      checks a tmux capture (capture-pane -p -e -N)
                                      against the image: rows 1..ROWS cell for
                                      cell (glyph, colours, bright, blink), the
                                      rows below blank
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from tmux_capture import rows as capture_rows  # noqa: E402

# The PC's glyphs of codes 0-31 and 127; codes 32-126 and 128-255 are the
# cp437 codec's.
LOW = ("\u0020\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C"
       "\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC")
# PC colour number -> ANSI colour number.
ANSI = [0, 4, 2, 6, 1, 5, 3, 7]


def glyph(code):
    if code < 32:
        return LOW[code]
    if code == 127:
        return "\u2302"
    return bytes([code]).decode("cp437")


def parse_capture(text):
    """Rows of cells (glyph, fg, bg, bold, blink) from capture-pane -e output;
    the pane's default colours are light grey on black."""
    return [[(cell.char, 7 if cell.fg is None else cell.fg, 0 if cell.bg is None else cell.bg,
              "bold" in cell.flags, "blink" in cell.flags) for cell in line]
            for line in capture_rows(text)[:25]]


def compare(image_path, rows, capture_path):
    image = open(image_path, "rb").read()
    got = parse_capture(open(capture_path, encoding="utf-8").read())
    problems = []
    for r in range(25):
        line = got[r] if r < len(got) else []
        for c in range(80):
            cell = line[c] if c < len(line) else (" ", 7, 0, False, False)
            if r < rows:
                ch, attr = image[(r * 80 + c) * 2], image[(r * 80 + c) * 2 + 1]
                want = (glyph(ch), ANSI[attr & 7], ANSI[(attr >> 4) & 7], bool(attr & 8),
                        bool(attr & 0x80))
                # A blank's foreground, brightness and blink do not show.
                same = cell == want or (want[0] in " \u00a0" and cell[0] == want[0] and
                                        cell[2] == want[2])
            else:
                same = cell[0] == " " and cell[2] == 0
                want = "a blank"
            if not same:
                problems.append(f"row {r + 1} column {c + 1}: {cell!r}, expected {want!r}")
    if problems:
        print(f"{len(problems)} cells differ; first: " + "; ".join(problems[:5]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(compare(sys.argv[2], int(sys.argv[3]), sys.argv[4]))
