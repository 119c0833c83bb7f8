#!/usr/bin/env python3
"""Colour files from the encoder, drawn by real ANSI decoders.

Each image is converted with veltrane_encode and the result is drawn twice
over: by ansilove (positioned forms; it cannot follow the unpositioned form's
scrolling) and by DOSBox's own ANSI console through DOS TYPE (both forms, up
to 23 active rows: at 24 and 25 the final line end scrolls the picture, as
the format has it). The active rows must come out cell for cell as the image
has them.

The same files also check the terminal models: for every file DOSBox
TYPEs, the DOS-console model's screen (all 25 rows, and the cursor) must be
DOSBox's screen, character and attribute, also at 24 and 25 active lines
where the picture scrolls; and the xterm model's screen must be what a tmux
pane of 80 x 25 shows for the same bytes. Every framing form runs with and
without its tail. And the models' verify verdict must agree with the real
screens: exact on the DOS console exactly where DOSBox shows the image's
active rows as the image has them (blanks on black being alike), and
likewise on xterm with tmux for the positioned forms.

Besides sample pictures the set holds images tuned so that the length rule
ends a line exactly at a row end and exactly after the last active character;
the test checks in each file that the tuned case really occurs.

Environment: VELTRANE_ENCODE (the tool), MODEL_DUMP (the models' dump tool),
VELTRANE_SOURCE (the repository). Needs python3, ansilove, dosbox and tmux.
"""
import concurrent.futures
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.environ["VELTRANE_SOURCE"]
ENCODE = os.environ["VELTRANE_ENCODE"]
MODEL_DUMP = os.environ["MODEL_DUMP"]
TOOLS = os.path.join(SOURCE, "tools")
WORK = tempfile.mkdtemp(prefix="veltrane-decoders.")

SGR = rb"\x1b\[[0-9;]*m"
ROW_ESCAPE = rb"\x1b\[\d+;1H"
# The tail's answers that add nothing after the reset escape.
NO_TAIL = {"clear": "N", "home": "N", "none": ""}
# The tails that add escapes: cursor up 1 after a clear, the menu clean-up
# after a home (the unpositioned form asks nothing).
TAIL = {"clear": "Y1\r", "home": "Y", "none": ""}


def path(name):
    return os.path.join(WORK, name)


def sample(name, *args):
    out = path(name + ".bin")
    subprocess.run([sys.executable, os.path.join(TOOLS, "make_sample.py"), *args, out],
                   check=True)
    return out


def write_image(name, cells):
    out = path(name + ".bin")
    with open(out, "wb") as f:
        f.write(bytes(b for cell in cells for b in cell))
    return out


def encode(image, rows, form, name, tail=False):
    out = path(name + ".col")
    keys = (TAIL if tail else NO_TAIL)[form]
    subprocess.run([ENCODE, image, out, str(rows), form, "--tail", keys], check=True)
    with open(out, "rb") as f:
        return out, f.read()


def body_lines(data):
    """The encoder's lines: everything before the last CR LF, split at CR LF."""
    return data[:data.rindex(b"\r\n")].split(b"\r\n")


def breaks_after_last_char(data, rows, form):
    last = body_lines(data)[-1]
    if form == "none":
        return re.fullmatch(SGR, last) is not None
    return re.fullmatch(SGR + rb"\x1b\[" + str(rows + 1).encode() + b";1H", last) is not None


def breaks_at_row_end(data, form):
    inner = body_lines(data)[:-1]
    if form == "none":
        return any(not line.endswith(b"\x1b[s") for line in inner)
    return any(re.search(ROW_ESCAPE + b"$", line) for line in inner)


# Grey letters with single cells of other colours in row 1, each followed by
# grey again: every such cell lengthens the output by its escape and grey's.
BLIPS = (0x70, 0x78, 0x8F)  # escapes of 10, 12 and 14 characters


def blipped(counts, rows):
    cells = [[ord("A") + c % 26, 0x07] for c in range(2000)]
    at = 2
    for attr, count in zip(BLIPS, counts):
        for _ in range(count):
            cells[at][1] = attr
            at += 2
    if rows < 25:
        for c in range(rows * 80, 2000):
            cells[c][1] = 0x1F  # the cell below has a colour of its own
    return cells


def tuned(kind, rows, form):
    """An image of the blip family whose conversion shows the wanted line end."""
    for total in range(0, 39):
        for a in range(total + 1):
            for b in range(total - a + 1):
                counts = (a, b, total - a - b)
                name = "%s-%s-%d-%d-%d-%d" % (kind, form, rows, *counts)
                image = write_image(name, blipped(counts, rows))
                _, data = encode(image, rows, form, name)
                if kind == "last" and breaks_after_last_char(data, rows, form):
                    return image
                if kind == "row-end" and breaks_at_row_end(data, form):
                    return image
    raise SystemExit("no image of the family gives a %s line end for %d rows, %s" %
                     (kind, rows, form))


def first_difference(screen, image, first_screen_row, rows):
    for r in range(rows):
        for c in range(80):
            s = ((first_screen_row - 1 + r) * 80 + c) * 2
            i = (r * 80 + c) * 2
            if screen[s:s + 2] != image[i:i + 2]:
                return "row %d column %d: screen %s, image %s" % (
                    r + 1, c + 1, screen[s:s + 2].hex(), image[i:i + 2].hex())
    return None


def as_shown(image, name):
    """The image as a decoder should show it. The encoder's colour starts as
    attribute 0, so leading cells of attribute 0 get no escape and come out in
    the console's own colours, light grey on black."""
    with open(image, "rb") as f:
        picture = bytearray(f.read()[:4000])
    cell = 0
    while cell < 2000 and picture[cell * 2 + 1] == 0:
        picture[cell * 2 + 1] = 0x07
        cell += 1
    out = path(name + ".shown.bin")
    with open(out, "wb") as f:
        f.write(picture)
    return out


def check_ansilove(image, rows, form, name):
    col, _ = encode(image, rows, form, name)
    run = subprocess.run([sys.executable, os.path.join(TOOLS, "ansi_render.py"), "compare", col,
                          as_shown(image, name), str(rows)], capture_output=True, text=True)
    if run.returncode != 0:
        return "ansilove differs at %s %s" % (run.stdout.strip(), run.stderr.strip())
    return None


def model_screen(model, col, name):
    """The model's screen and cursor for the file."""
    dump, cursor = path(name + "." + model + ".dmp"), path(name + "." + model + ".cur")
    subprocess.run([MODEL_DUMP, model, col, dump, cursor], check=True)
    with open(dump, "rb") as f, open(cursor, "rb") as g:
        return f.read(), g.read()


def screen_difference(real, model, real_name, written=None):
    """The first cell (or the cursor) where a model's screen is not the real one's.
    Past a row's written cells (tmux) only the blank can be seen."""
    (screen, cursor), (mine, my_cursor) = real, model
    for cell in range(2000):
        if written is not None and cell % 80 >= written[cell // 80]:
            if mine[cell * 2] != 32:
                return "column %d row %d: %s blank, model %s" % (
                    cell % 80 + 1, cell // 80 + 1, real_name, mine[cell * 2:cell * 2 + 2].hex())
            continue
        if screen[cell * 2:cell * 2 + 2] != mine[cell * 2:cell * 2 + 2]:
            return "column %d row %d: %s %s, model %s" % (
                cell % 80 + 1, cell // 80 + 1, real_name, screen[cell * 2:cell * 2 + 2].hex(),
                mine[cell * 2:cell * 2 + 2].hex())
    if cursor != my_cursor:
        return "cursor: %s at %s, model at %s" % (real_name, tuple(cursor), tuple(my_cursor))
    return None


def blank_on_black(ch, at):
    return ch in (0, 32, 255) and at & 0x70 == 0


def shows_image(screen, image, first_screen_row, rows, written=None):
    """The screen shows the image's rows from first_screen_row (1-based) as the
    image has them, blanks on black being alike. Past a row's written cells
    (tmux) only blanks are known."""
    for r in range(rows):
        for c in range(80):
            i = (r * 80 + c) * 2
            ch, at = image[i], image[i + 1]
            row = first_screen_row - 1 + r
            if not 0 <= row < 25:
                if not blank_on_black(ch, at):
                    return False
                continue
            s = (row * 80 + c) * 2
            if written is not None and c >= written[row]:
                if ch not in (0, 32, 255):
                    return False
                continue
            if screen[s:s + 2] != image[i:i + 2] and not (
                    blank_on_black(ch, at) and blank_on_black(screen[s], screen[s + 1])):
                return False
    return True


def verdict(col, image, rows):
    """The differing cells verify counts on the DOS console and on xterm, and its line."""
    run = subprocess.run([MODEL_DUMP, "verify", col, image, str(rows)], check=True,
                         capture_output=True, text=True)
    dos, xterm = run.stdout.split("\n")[0].split()[:2]
    return int(dos), int(xterm), run.stdout.split("\n")[1]


def verdicts(col, image, rows):
    """The differing cells verify counts on each model, by the dump's name, and its line."""
    run = subprocess.run([MODEL_DUMP, "verify", col, image, str(rows)], check=True,
                         capture_output=True, text=True)
    counts = [int(n) for n in run.stdout.split("\n")[0].split()]
    return dict(zip(("dos", "xterm", "bbs", "xtermjs"), counts)), run.stdout.split("\n")[1]


# DOSBox's screens and cursors, by file: {path: (bytes shown, screen, cursor)}
# or {path: (bytes shown, None, why not)}. Starting DOSBox costs far more than
# one TYPE, so the files go to it in batches (show_in_dosbox) before the checks.
DOSBOX_SCREENS = {}
BATCH = 50  # a start takes ~0.7 s of CPU, a file ~5 ms


def show_batch(cols, number):
    """One DOSBox for the files: their screens into DOSBOX_SCREENS."""
    out = path("dosbox-batch-%d" % number)
    os.mkdir(out)
    run = subprocess.run([os.path.join(TOOLS, "dos_show.sh"), "--batch", out, *cols],
                         capture_output=True, text=True)
    for n, col in enumerate(cols, 1):
        with open(col, "rb") as f:
            shown = f.read()
        if run.returncode != 0:
            DOSBOX_SCREENS[col] = shown, None, "dos_show.sh failed: " + run.stderr.strip()
            continue
        with open(os.path.join(out, "%d.dmp" % n), "rb") as f, \
                open(os.path.join(out, "%d.cur" % n), "rb") as g:
            DOSBOX_SCREENS[col] = shown, f.read(), g.read()


def show_in_dosbox(pool, cols):
    batches = [cols[i:i + BATCH] for i in range(0, len(cols), BATCH)]
    for future in [pool.submit(show_batch, batch, n) for n, batch in enumerate(batches)]:
        future.result()


def against_dosbox(col, name):
    """DOSBox's screen and cursor after TYPE of the file, and where the
    DOS-console model's differ from them (None when they do not)."""
    shown, screen, cursor = DOSBOX_SCREENS[col]
    if screen is None:
        return None, cursor
    with open(col, "rb") as f:
        if f.read() != shown:
            return None, "the file is not the one DOSBox showed"
    screen = screen, cursor
    diff = screen_difference(screen, model_screen("dos", col, name), "DOSBox")
    return screen, None if diff is None else "the DOS-console model differs from DOSBox at " + diff


def against_tmux(col, name):
    """A tmux pane's screen and cursor for the file with how many cells of
    each row it shows, and where the xterm model's differ (None when they do not)."""
    dump, cursor, written = path(name + ".tmux"), path(name + ".tcur"), path(name + ".twr")
    run = subprocess.run([sys.executable, os.path.join(TOOLS, "tmux_show.py"), "--cursor", cursor,
                          "--written", written, col, dump], capture_output=True, text=True)
    if run.returncode != 0:
        return None, None, "tmux_show.py failed: " + run.stderr.strip()
    with open(dump, "rb") as f, open(cursor, "rb") as g, open(written, "rb") as h:
        screen, seen = (f.read(), g.read()), h.read()
    diff = screen_difference(screen, model_screen("xterm", col, name), "tmux", seen)
    return screen, seen, None if diff is None else "the xterm model differs from tmux at " + diff


def check_dosbox(image, rows, form, name, tail=False):
    col, data = encode(image, rows, form, name, tail)
    screen, problem = against_dosbox(col, name)
    if problem is not None:
        return problem
    with open(as_shown(image, name), "rb") as f:
        picture = f.read()
    with open(image, "rb") as f:
        raw = f.read()[:4000]
    # The unpositioned form starts on row 25 and scrolls: the last active row
    # ends up on row 23, above the final line end and the cursor; one row
    # higher when a last line without characters adds a line end of its own.
    # From 24 active rows on the final line end scrolls the picture in every
    # form: there only the models are checked.
    first = 1
    if form == "none":
        first = 24 - rows - (1 if breaks_after_last_char(data, rows, form) else 0)
    dos_differ, _, message = verdict(col, image, rows)
    if (dos_differ == 0) != shows_image(screen[0], raw, first, rows):
        return "verify says %r, DOSBox %s the image" % (
            message, "shows" if dos_differ else "does not show")
    if rows > 23 or first < 1:
        return None
    diff = first_difference(screen[0], picture, first, rows)
    return None if diff is None else "DOSBox differs at " + diff


def check_tmux(image, rows, form, name, tail=False):
    col, _ = encode(image, rows, form, name, tail)
    screen, seen, problem = against_tmux(col, name)
    if problem is not None:
        return problem
    if form == "none":
        return None  # where the pane leaves the picture is the model's own reckoning
    with open(image, "rb") as f:
        raw = f.read()[:4000]
    _, xterm_differ, message = verdict(col, image, rows)
    if (xterm_differ == 0) != shows_image(screen[0], raw, 1, rows, seen):
        return "verify says %r, tmux %s the image" % (
            message, "shows" if xterm_differ else "does not show")
    return None


# Files of the same escapes in forms the encoder never writes, for the
# models' edges: each is shown by DOSBox and by tmux, and both models must
# give their screens and cursors.
CRAFTED = {
    "backspace-at-80": b"\x1b[1;79HAB\x08C\x1b[2;79HAB\x08\x08D",
    "erase-at-80": b"\x1b[3;1H" + b"x" * 80 + b"\x1b[44m\x1b[K\x1b[0mZ",
    "tab": b"\x1b[4;75H\tA\x1b[5;80HB\tC\x1b[6;1HD\t\tE",
    "restore-unsaved": b"\x1b[10;10HA\x1b[uB",
    "moves-at-80": b"\x1b[7;1H" + b"y" * 80 + b"\x1b[2DQ\x1b[8;1H" + b"z" * 80 + b"\x1b[AR",
    "lf-at-80": b"\x1b[9;1H" + b"w" * 80 + b"\nS\r\nT",
    "big-parameters": b"\x1b[300;5HA\x1b[5;300HB\x1b[0;0HC",
    "sgr-forms": b"\x1b[5;1m\x1b[44mA\x1b[mB\x1b[;31mC\x1b[1;;32mD",
    "escape-in-csi": b"\x1b[3\x1b[31mA\x1b[4\r5mB",
    "cr-lf-mix": b"A\r\r\nB\n\rC\x1b[0m\nD",
    "save-and-scroll": b"\x1b[24;1HA\x1b[s\r\n\r\n\r\n\x1b[uB",
    "clear-mid-screen": b"\x1b[12;40HA\x1b[2JB",
    "erase-left-whole": b"\x1b[13;1HABCDEFGH\x1b[13;4H\x1b[1KX\x1b[14;1HABCDEFGH\x1b[14;4H"
                        b"\x1b[2KY",
    "erase-below": b"\x1b[15;1HABCDEFGH\x1b[16;1HIJKL\x1b[15;4H\x1b[0JZ",
    "reset-keeps-cell": b"\x1b[44m\x1b[2J\x1b[0mA\x1b[31mB\x1b[0;mC\x1b[32;0mD",
    "controls": b"\x01\x02\x07\x0b\x0c\x0e\x7fZ\x08\x08W\nA\tB",
    "scroll-fill": b"\x1b[44m\x1b[25;1HA\r\n\x1b[0m\x1b[25;40HX",
    "unknown": b"A\x1b7B\x1b8C\x1b[?5hD\x1b[1;2zE\x1b(BF\x1b[4mG",
}


def write_crafted(name, data):
    col = path(name + ".ans")
    with open(col, "wb") as f:
        f.write(data)
    return col


def check_crafted(name, data):
    col = write_crafted(name, data)
    _, problem = against_dosbox(col, name)
    if problem is not None:
        return problem
    _, _, problem = against_tmux(col, name)
    return problem


def tuned_checks(pool):
    """Line ends at a row end, and right after the last active character,
    each image of the blip family searched for at once."""
    checks = []
    row_end = {form: pool.submit(tuned, "row-end", 12, form) for form in ("clear", "home", "none")}
    for form, image in row_end.items():
        image = image.result()
        if form != "none":
            checks.append((check_ansilove, "row-end", image, 12, form))
        checks.append((check_dosbox, "row-end", image, 12, form))
        checks.append((check_tmux, "row-end", image, 12, form))
    # In the unpositioned form such a file has one line end more, so 22 rows
    # is the most that stays on the screen.
    last = {(rows, form): pool.submit(tuned, "last", rows, form) for rows, form in (
        (1, "clear"), (12, "clear"), (23, "clear"), (25, "clear"), (12, "home"), (1, "none"),
        (12, "none"), (22, "none"))}
    for (rows, form), image in last.items():
        image = image.result()
        if form != "none":
            checks.append((check_ansilove, "last", image, rows, form))
        checks.append((check_dosbox, "last", image, rows, form))
        checks.append((check_tmux, "last", image, rows, form))
    return checks


def main():
    for tool in ("ansilove", "dosbox", "tmux", "iconv"):
        if shutil.which(tool) is None:
            print("colour_decoders_test: %s is not installed" % tool, file=sys.stderr)
            return 1
    images = {
        "plain": sample("plain", "fill", "0xDB", "0x1F"),
        "welcome": os.path.join(SOURCE, "samples", "WELCOME.BIN"),
        "attrs": sample("attrs", "attrs"),
        "chars": sample("chars", "chars"),
        "random1": sample("random1", "random", "1"),
        "random2": sample("random2", "random", "2"),
    }
    checks = []  # (decoder, image name, image, rows, form[, tail])
    for (name, image), rows, form in itertools.product(images.items(), (1, 12, 23, 24, 25),
                                                       ("clear", "home")):
        checks.append((check_ansilove, name, image, rows, form))
    # DOSBox and tmux: every form, with and without its tail (the unpositioned
    # form has none), up to the rows that scroll.
    for (name, image), rows, (form, tail) in itertools.product(
            images.items(), (1, 12, 23, 24, 25),
            (("clear", False), ("clear", True), ("home", False), ("home", True),
             ("none", False))):
        checks.append((check_dosbox, name, image, rows, form, tail))
        checks.append((check_tmux, name, image, rows, form, tail))

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        checks += tuned_checks(pool)
        # The files DOSBox shows, made first and shown in batches.
        cols = [write_crafted(name, data) for name, data in CRAFTED.items()]
        encodes = [pool.submit(encode, image, rows, form, "%s-%d" % (name, i), *tail)
                   for i, (check, name, image, rows, form, *tail) in enumerate(checks)
                   if check is check_dosbox]
        cols += [future.result()[0] for future in encodes]
        show_in_dosbox(pool, cols)
        futures = {pool.submit(check_crafted, name, data): "crafted " + name
                   for name, data in CRAFTED.items()}
        for i, (check, name, image, rows, form, *tail) in enumerate(checks):
            label = "%s %s, %d rows, %s%s" % (check.__name__[6:], name, rows, form,
                                              " with tail" if tail and tail[0] else "")
            futures[pool.submit(check, image, rows, form, "%s-%d" % (name, i), *tail)] = label
        for future in concurrent.futures.as_completed(futures):
            problem = future.result()
            if problem is not None:
                failures += 1
                print("FAIL %s: %s" % (futures[future], problem))
    total = len(checks) + len(CRAFTED)
    print("%d of %d decoder checks passed" % (total - failures, total))
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
