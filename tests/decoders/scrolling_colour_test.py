#!/usr/bin/env python3
"""Tall pictures in the scrolling colour form, on the real terminals.

Each picture (more rows than the screen) is converted with scrolling_encode
and shown twice: by DOSBox's console through DOS TYPE, which wraps at column
80 at once, and in a tmux pane of 80 x 25 that keeps the rows scrolling off
its top (capture-pane -S -), which wraps only with the next character.
DOSBox's screen must show the picture's last 24 active rows cell for cell
(character and attribute) on rows 1-24, the row the last character's wrap
brought in below them and the cursor at its start; the pane's history and
screen must hold every active row, all 80 cells written, cell for cell, then
at most one blank row. The terminal models must give DOSBox's screen and the
pane's last 25 rows, cursors included.

The pictures mix rows that fill column 80 with visible cells, rows with a
coloured background to the end, rows that change colour at every cell (so
that the line rule ends lines inside rows), rows ending in a blank at column
80, blank rows, and attribute 0; iCE pictures too, with and without the
clear. Each file is also read back: no line longer than 230 characters
before its CR LF, none ended right after a row's 80th character, every line
ended inside a row closed by the reset and followed by the way back to its
column. Some pictures are picked so that a line ends after a row's first
character, or after its 79th where the 80th would have fitted (the rule that
keeps line ends out of row ends); the test checks that these cases occur.

The three artworks taller than a screen that Debian's ansilove package
ships go the same way through the command line (veltrane --clear, and without
it): DOSBox shows their last 24 rows exactly; the pane holds every row, and
rows that hold control codes (which the DOS console draws as glyphs and the
xterm family does not) are the only ones allowed to differ there, as the
xterm model, which must match the pane, shows them.

Environment: SCROLLING_ENCODE (the tool), MODEL_DUMP (the models' dump
tool), VELTRANE (the program), VELTRANE_SOURCE (the repository). Needs
python3, dosbox, tmux, iconv.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.environ["VELTRANE_SOURCE"]
ENCODE = os.environ["SCROLLING_ENCODE"]
MODEL_DUMP = os.environ["MODEL_DUMP"]
VELTRANE = os.environ["VELTRANE"]
ARTWORKS = ("burps/bs-alove.ans", "cleaner/cl!-al02.ans", "nail/n-silove.ans")
TOOLS = os.path.join(SOURCE, "tools")
WORK = tempfile.mkdtemp(prefix="veltrane-scrolling.")

ROW = 160
RESET = b"\x1b[0m"
BACK = re.compile(rb"\x1b\[A\x1b\[(\d+)C")
ESCAPE = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")
LIMIT = 230
ICE_ON = b"\x1b[?33h\x1b[?35h\r\x1b[K"
CLEAR = b"\x1b[2J\x1b[H"


def path(name):
    return os.path.join(WORK, name)


def sgr_length(attribute):
    """The length of the encoder's escape of the attribute."""
    return 10 + (2 if attribute & 0x80 else 0) + (2 if attribute & 0x08 else 0)


# Attributes for the rows that change colour at every cell, escapes of every length.
EVERY_CELL = (0x1F, 0x2E, 0x8C, 0x47, 0x30, 0xF9, 0x06, 0x5B, 0xA4, 0x71, 0x13)


def row_cells(kind, r, shift):
    """One row of the given kind, as (character, attribute) pairs."""
    letters = [ord("A") + (r + c + shift) % 26 for c in range(80)]
    if kind == "letters":  # visible to column 80, one colour
        return [(ch, 0x07) for ch in letters]
    if kind == "background":  # a coloured background to the end, blanks among the letters
        return [(32 if c % 4 == 3 else ch, 0x4E) for c, ch in enumerate(letters)]
    if kind == "every-cell":  # a new colour at every cell
        return [(ch, EVERY_CELL[(c + r + shift) % len(EVERY_CELL)]) for c, ch in
                enumerate(letters)]
    if kind == "blank-80":  # a blank at column 80 after a coloured one at 79
        return [(ch, 0x1A if c == 78 else 0x07) for c, ch in enumerate(letters[:79])] + [(32, 7)]
    if kind == "blank-row":
        return [(32, 0x07)] * 80
    if kind == "black":  # attribute 0: black on black
        return [(ord("x"), 0x00)] * 80
    if kind == "blocks":  # full blocks in bright colours, a coloured background at 80
        return [(219, 0x08 + (c + shift) % 8) for c in range(79)] + [(32, 0x60)]
    raise ValueError(kind)


KINDS = ("every-cell", "letters", "every-cell", "background", "every-cell", "blank-80",
         "blank-row", "every-cell", "blocks", "black", "every-cell")


def make_picture(name, rows, shift=0, ice=False):
    cells = []
    for r in range(rows):
        row = row_cells(KINDS[(r + shift) % len(KINDS)], r, shift)
        if ice and r % 2 == 0:
            row = [(ch, at | 0x80) for ch, at in row]
        cells += row
    out = path(name + ".pic")
    with open(out, "wb") as f:
        f.write(bytes(b for cell in cells for b in cell))
    return out


def encode(picture, lines, form, colours, name):
    out = path(name + ".col")
    subprocess.run([ENCODE, picture, out, str(lines), form, colours], check=True)
    with open(out, "rb") as f:
        return out, f.read()


def line_ends(data):
    """For each CR LF of the file: the output line before it and the number
    of cells drawn up to it."""
    ends = []
    cells = 0
    lines = data.split(b"\r\n")
    for line in lines[:-1]:
        cells += len(ESCAPE.sub(b"", line).replace(b"\r", b""))  # the iCE opening's CR
        ends.append((line, cells))
    return ends, lines


def structure_problem(data, picture, lines, form, colours):
    """Where the file breaks the form's rules, or None."""
    prefix = (ICE_ON if colours == "ice" else b"") + (CLEAR if form == "clear" else b"")
    if not data.startswith(prefix) or data[len(prefix):len(prefix) + 2] != b"\x1b[":
        return "the file does not open with %r and a colour escape" % prefix
    if not data.endswith(RESET) or data.endswith(b"\r\n" + RESET):
        return "the file does not end with the reset right after the last row"
    ends, pieces = line_ends(data)
    for number, piece in enumerate(pieces, 1):
        if len(piece) > LIMIT:
            return "line %d has %d characters" % (number, len(piece))
    for number, (line, cells) in enumerate(ends, 1):
        column = cells % 80
        if column == 0:
            return "line %d ends right after a row's 80th character" % number
        back = BACK.match(pieces[number])
        if not line.endswith(RESET) or back is None or int(back.group(1)) != column:
            return "line %d, ended at column %d, lacks the reset or the way back" % (number,
                                                                                     column)
    text = ESCAPE.sub(b"", data.replace(b"\r\n", b"")).replace(b"\r", b"")
    if text != picture[:lines * ROW:2]:
        return "the file's characters are not the active rows'"
    return None


def moved_row_end(data, picture):
    """A line ended after a row's 79th character although its 80th would have
    fitted: the rule that keeps line ends out of row ends did it."""
    for line, cells in line_ends(data)[0]:
        if cells % 80 == 79:
            attr79, attr80 = picture[(cells - 1) * 2 + 1], picture[cells * 2 + 1]
            cost = 1 + (sgr_length(attr80) if attr80 != attr79 else 0)
            if len(line) - len(RESET) + cost + len(RESET) <= LIMIT:
                return True
    return False


def after_first_character(data):
    return any(cells % 80 == 1 for _, cells in line_ends(data)[0])


def tuned(kind, rows):
    """A picture of the family (by its shift) whose file shows the wanted line end."""
    for shift in range(200):
        name = "%s-%d-%d" % (kind, rows, shift)
        picture = make_picture(name, rows, shift)
        _, data = encode(picture, rows, "clear", "blink", name)
        with open(picture, "rb") as f:
            cells = f.read()
        if kind == "row-end" and moved_row_end(data, cells):
            return picture
        if kind == "first" and after_first_character(data):
            return picture
    raise SystemExit("no picture of the family gives a %s line end in %d rows" % (kind, rows))


def read(name):
    with open(name, "rb") as f:
        return f.read()


def model(which, col, name):
    dump, cursor = path(name + "." + which), path(name + "." + which + ".cur")
    subprocess.run([MODEL_DUMP, which, col, dump, cursor], check=True)
    return read(dump), read(cursor)


def first_row_difference(screen, screen_row, picture, picture_row, count):
    for r in range(count):
        got = screen[(screen_row + r) * ROW:(screen_row + r + 1) * ROW]
        want = picture[(picture_row + r) * ROW:(picture_row + r + 1) * ROW]
        if got != want:
            c = next(i for i in range(0, ROW, 2) if got[i:i + 2] != want[i:i + 2])
            return "picture row %d column %d: %s, picture %s" % (
                picture_row + r + 1, c // 2 + 1, got[c:c + 2].hex(), want[c:c + 2].hex())
    return None


def check_dosbox(col, picture, lines, name):
    dump, cursor = path(name + ".dmp"), path(name + ".cur")
    run = subprocess.run([os.path.join(TOOLS, "dos_show.sh"), "--cursor", cursor, col, dump],
                         capture_output=True, text=True)
    if run.returncode != 0:
        return "dos_show.sh failed: " + run.stderr.strip()
    screen, at = read(dump), read(cursor)
    shown = min(lines, 24)
    diff = first_row_difference(screen, 24 - shown, picture, lines - shown, shown)
    if diff is not None:
        return "DOSBox differs at " + diff
    if any(screen[i] != 32 for i in range(24 * ROW, 25 * ROW, 2)) or tuple(at) != (0, 24):
        return "DOSBox's last row is not blank with the cursor at its start (cursor %s)" % (
            tuple(at),)
    if model("dos", col, name) != (screen, at):
        return "the DOS-console model's screen or cursor is not DOSBox's"
    return None


def check_tmux(col, picture, lines, name):
    dump, cursor, written = path(name + ".tmux"), path(name + ".tcur"), path(name + ".twr")
    run = subprocess.run([sys.executable, os.path.join(TOOLS, "tmux_show.py"), "--history",
                          "--cursor", cursor, "--written", written, col, dump],
                         capture_output=True, text=True)
    if run.returncode != 0:
        return "tmux_show.py failed: " + run.stderr.strip()
    screen, at, seen = read(dump), read(cursor), read(written)
    rows = len(screen) // ROW
    if rows not in (lines, lines + 1) or (rows == lines + 1 and seen[-1] != 0):
        return "the pane holds %d rows for %d active rows" % (rows, lines)
    if any(count != 80 for count in seen[:lines]):
        return "the pane shows rows not written to column 80: %s" % list(seen[:lines])
    diff = first_row_difference(screen, 0, picture, 0, lines)
    if diff is not None:
        return "tmux differs at " + diff
    mine, my_at = model("xterm", col, name)
    if mine != screen[(rows - 25) * ROW:] or my_at != at:
        return "the xterm model's screen or cursor is not the pane's last 25 rows"
    return None


def check_tmux_art(col, picture, lines, name):
    """As check_tmux, but a row holding control codes, and the row after it
    (the cells a skipped code moves run on into it), may differ."""
    dump, cursor = path(name + ".tmux"), path(name + ".tcur")
    run = subprocess.run([sys.executable, os.path.join(TOOLS, "tmux_show.py"), "--history",
                          "--cursor", cursor, col, dump], capture_output=True, text=True)
    if run.returncode != 0:
        return "tmux_show.py failed: " + run.stderr.strip()
    screen, at = read(dump), read(cursor)
    rows = len(screen) // ROW
    if rows not in (lines, lines + 1):
        return "the pane holds %d rows for %d active rows" % (rows, lines)
    def controls(r):
        return r >= 0 and any(picture[r * ROW + i] < 0x20 for i in range(0, ROW, 2))
    for r in range(lines):
        if controls(r) or controls(r - 1):
            continue
        diff = first_row_difference(screen, r, picture, r, 1)
        if diff is not None:
            return "tmux differs at " + diff
    mine, my_at = model("xterm", col, name)
    if mine != screen[(rows - 25) * ROW:] or my_at != at:
        return "the xterm model's screen or cursor is not the pane's last 25 rows"
    return None


def check_artwork(artwork, form, name):
    """An artwork through the command line, on DOSBox and in tmux."""
    copy = path(name + ".ANS")
    shutil.copyfile(artwork, copy)
    decoded = path(name + "-bin")
    subprocess.run([VELTRANE, "--decode", "-o", decoded, copy], check=True)
    cells = read(os.path.join(decoded, name + ".BIN"))
    if cells[-128:-121] == b"SAUCE00":
        cells = cells[:-129]
    lines = len(cells) // ROW
    col = path(name + ".col")
    args = ["--clear"] if form == "clear" else []
    with open(col, "wb") as f:
        f.write(subprocess.run([VELTRANE, *args, "--lines", str(lines), "-o", "-", copy],
                               check=True, capture_output=True).stdout)
    problems = [check_dosbox(col, cells, lines, name), check_tmux_art(col, cells, lines, name)]
    return "; ".join(p for p in problems if p is not None) or None


def check(picture, lines, form, colours, name):
    col, data = encode(picture, lines, form, colours, name)
    cells = read(picture)
    problems = [structure_problem(data, cells, lines, form, colours),
                check_dosbox(col, cells, lines, name), check_tmux(col, cells, lines, name)]
    return "; ".join(p for p in problems if p is not None) or None


def main():
    for tool in ("dosbox", "tmux", "iconv"):
        if shutil.which(tool) is None:
            print("scrolling_colour_test: %s is not installed" % tool, file=sys.stderr)
            return 1
    checks = []  # (label, picture, active lines, form, colours)
    for rows in (26, 40, 60, 200, 2000):
        for shift in (0, 5):
            picture = make_picture("mixed-%d-%d" % (rows, shift), rows, shift)
            for form in ("clear", "none"):
                checks.append(("%d rows, shift %d" % (rows, shift), picture, rows, form,
                               "blink"))
    tall = make_picture("fewer", 60, 3)
    checks.append(("60 rows, 45 active", tall, 45, "clear", "blink"))
    checks.append(("60 rows, 26 active", tall, 26, "none", "blink"))
    for rows in (26, 61):
        ice = make_picture("ice-%d" % rows, rows, 2, ice=True)
        checks.append(("iCE, %d rows" % rows, ice, rows, "clear", "ice"))
        checks.append(("iCE, %d rows" % rows, ice, rows, "none", "ice"))
    for kind in ("row-end", "first"):
        for rows in (30, 57):
            checks.append(("%s line end, %d rows" % (kind, rows), tuned(kind, rows), rows,
                           "clear", "blink"))

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        futures = {}
        for i, (label, picture, lines, form, colours) in enumerate(checks):
            label = "%s, %s" % (label, form)
            futures[pool.submit(check, picture, lines, form, colours, "check-%d" % i)] = label
        for i, artwork in enumerate(ARTWORKS):
            for form in ("clear", "none"):
                name = "art%d%s" % (i, form)
                full = os.path.join("/usr/share/doc/ansilove/examples", artwork)
                futures[pool.submit(check_artwork, full, form, name)] = "%s, %s" % (artwork, form)
                checks.append(None)
        for future in concurrent.futures.as_completed(futures):
            problem = future.result()
            if problem is not None:
                failures += 1
                print("FAIL %s: %s" % (futures[future], problem))
    print("%d of %d scrolling checks passed" % (len(checks) - failures, len(checks)))
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
