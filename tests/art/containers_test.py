#!/usr/bin/env python3
"""The containers read into pictures, judged by the real things. The five
artworks Debian's ansilove package ships are handed over in every container
(written here from their layouts, in a palette and font of their own where
the container has them): each reads back cell for cell as the artwork's own
picture, and `veltrane --png` of each file equals `ansilove FILE` pixel for
pixel. Then a pack of bad files: each gets one line naming its fault, and
the run goes on to the good ones; `--verify` says callers see the standard
palette and font."""
import concurrent.futures
import glob
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.environ["VELTRANE_SOURCE"]
VELTRANE = os.environ["VELTRANE"]
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from ansi_render import first_pixel_difference  # noqa: E402

WORK = tempfile.mkdtemp(prefix="veltrane-containers.")
EXAMPLES = "/usr/share/doc/ansilove/examples"
VGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


def run(*args):
    return subprocess.run([VELTRANE, *args], capture_output=True, cwd=WORK)


# A palette of its own (each colour another VGA colour's 6-bit values, and a
# few of no VGA colour) and a font of its own (bits no PC glyph has).
PALETTE = b"".join(bytes(((VGA[(c + 5) % 16] >> s & 0xFF) >> 2) ^ (c & 3) for s in (16, 8, 0))
                   for c in range(16))


def font(rows):
    return bytes(((c * 37) ^ (r * 11) ^ (c >> 3)) & 0xFF for c in range(256) for r in range(rows))


def le16(v):
    return bytes([v & 0xFF, v >> 8])


def xbin(cells, rows, ice, palette=b"", font_bytes=b"", font_rows=16, compressed=True):
    flags = (1 if palette else 0) | (2 if font_bytes else 0) | (4 if compressed else 0) | \
        (8 if ice else 0)
    out = bytearray(b"XBIN\x1a" + le16(80) + le16(rows) + bytes([font_rows, flags]))
    out += palette + font_bytes
    if not compressed:
        return bytes(out + cells)
    for row in range(rows):
        line = cells[row * 160:(row + 1) * 160]
        column = 0
        while column < 80:
            ch, attr = line[column * 2], line[column * 2 + 1]
            same = 1
            while column + same < 80 and same < 64 and line[(column + same) * 2:(column + same) * 2 + 2] == bytes([ch, attr]):
                same += 1
            if same > 1:
                out += bytes([0xC0 | (same - 1), ch, attr])
            else:
                # Cells of one attribute, each character its own; else one cell as it is.
                run_ = 1
                while column + run_ < 80 and run_ < 64 and line[(column + run_) * 2 + 1] == attr:
                    run_ += 1
                if run_ > 1:
                    out += bytes([0x80 | (run_ - 1), attr])
                    out += bytes(line[(column + i) * 2] for i in range(run_))
                else:
                    out += bytes([0x00, ch, attr])
                same = run_
            column += same
    return bytes(out)


def artworx(cells, palette, font_bytes):
    table = bytearray(192)
    for c, entry in enumerate([0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63]):
        table[entry * 3:entry * 3 + 3] = palette[c * 3:c * 3 + 3]
    return bytes([1]) + bytes(table) + font_bytes + cells


def ice_draw(cells, rows, palette, font_bytes):
    out = bytearray(b"\x041.4" + le16(0) + le16(0) + le16(79) + le16(rows - 1))
    n = len(cells) // 2
    i = 0
    while i < n:
        cell = cells[i * 2:i * 2 + 2]
        same = 1
        while i + same < n and same < 255 and cells[(i + same) * 2:(i + same) * 2 + 2] == cell:
            same += 1
        if same >= 4 or cell == b"\x01\x00":
            out += b"\x01\x00" + bytes([same, 0]) + cell
            i += same
        else:
            out += cell
            i += 1
    return bytes(out + font_bytes + palette)


def tundra(cells):
    out = bytearray(b"\x18TUNDRA24")
    fg = bg = 0

    def rgb(colour):
        v = VGA[colour]
        return bytes([0, v >> 16, v >> 8 & 0xFF, v & 0xFF])
    for at in range(0, len(cells), 2):
        ch, attr = cells[at], cells[at + 1]
        f, b = attr & 15, attr >> 4
        if f != fg and b != bg:
            out += bytes([6, ch]) + rgb(f) + rgb(b)
        elif f != fg:
            out += bytes([2, ch]) + rgb(f)
        elif b != bg:
            out += bytes([4, ch]) + rgb(b)
        else:
            out.append(ch)
        fg, bg = f, b
    return bytes(out)


def pcboard(cells):
    out = bytearray()
    colour = None
    for at in range(0, len(cells), 2):
        ch, attr = cells[at], cells[at + 1]
        if attr != colour:
            out += b"@X%02X" % attr
            colour = attr
        out.append(ch)
    return bytes(out)


# What a container cannot hold, and so is handed over otherwise: TundraDraw
# has no cell of a code's byte (01h 02h 04h 06h); PCBoard art no byte the
# console acts on and no "@", and no colour 00h or FFh (PCBoard saves and
# restores the colour at @X00 and @XFF).
def held_by_tundra(cells):
    out = bytearray(cells)
    for at in range(0, len(out), 2):
        if out[at] in (1, 2, 4, 6):
            out[at] = 0x20
    return bytes(out)


def held_by_pcboard(cells):
    out = bytearray(cells)
    for at in range(0, len(out), 2):
        if out[at] in (7, 8, 9, 10, 12, 13, 0x1A, 0x1B, ord("@")):
            out[at] = 0x20
        if out[at + 1] in (0x00, 0xFF):
            out[at + 1] = 0x08
    return bytes(out)


def artwork_picture(path):
    """The artwork's picture as veltrane reads it, and whether it is iCE."""
    out = os.path.join(WORK, "pictures")
    os.makedirs(out, exist_ok=True)
    done = run("--decode", "--force", "-o", out, path)
    if done.returncode != 0:
        raise RuntimeError("veltrane --decode failed: " + done.stderr.decode(errors="replace"))
    with open(os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".BIN"), "rb") as f:
        data = f.read()
    if data[-128:-121] == b"SAUCE00":
        data = data[:-129]
    with open(path, "rb") as f:
        art = f.read()
    ice = art[-128:-121] == b"SAUCE00" and art[-128 + 105] & 1 == 1
    return data, ice


def decoded(path):
    out = path + ".out"
    os.makedirs(out, exist_ok=True)
    done = run("--decode", "--force", "-o", out, path)
    if done.returncode != 0:
        return None, done.stderr.decode(errors="replace").strip()
    with open(os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".BIN"), "rb") as f:
        data = f.read()
    if data[-128:-121] == b"SAUCE00":
        data = data[:-129]
    return data, None


def same_pixels(ours, theirs):
    d = first_pixel_difference(ours, theirs)
    return d if d is None or isinstance(d, str) else "pixel %d,%d differs: %s and %s" % d


def png_against_ansilove(path):
    out = path + ".png-out"
    os.makedirs(out, exist_ok=True)
    done = run("--png", "-o", out, path)
    if done.returncode != 0:
        return "veltrane --png failed: " + done.stderr.decode(errors="replace")
    stem = os.path.splitext(os.path.basename(path))[0]
    theirs = path + ".ansilove.png"
    subprocess.run(["ansilove", "-q", "-o", theirs, path], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(out, stem + ".png"), "rb") as f, open(theirs, "rb") as g:
        return same_pixels(f.read(), g.read())


def first_difference(a, b):
    if len(a) != len(b):
        return "%d rows, not %d" % (len(a) // 160, len(b) // 160)
    for at in range(0, len(a), 2):
        if a[at:at + 2] != b[at:at + 2]:
            return "cell %d,%d: %r, not %r" % (at // 2 % 80 + 1, at // 160 + 1, a[at:at + 2],
                                              b[at:at + 2])
    return None


def check_artwork(path):
    cells, ice = artwork_picture(path)
    rows = len(cells) // 160
    stem = os.path.splitext(os.path.basename(path))[0].replace("!", "")
    files = [
        ("%s.XB" % stem, xbin(cells, rows, ice, PALETTE, font(16)), cells),
        ("%s-8.xb" % stem, xbin(cells, rows, True, b"", font(8), 8, False), cells),
        ("%s-plain.Xb" % stem, xbin(cells, rows, True), cells),
        ("%s.ADF" % stem, artworx(cells, PALETTE, font(16)), cells),
        ("%s.IDF" % stem, ice_draw(cells, rows, PALETTE, font(16)), cells),
        ("%s.TND" % stem, tundra(held_by_tundra(cells)), held_by_tundra(cells)),
        ("%s.pcb" % stem, pcboard(held_by_pcboard(cells)), held_by_pcboard(cells)),
    ]
    failures = []
    for name, data, want in files:
        file = os.path.join(WORK, name)
        with open(file, "wb") as f:
            f.write(data)
        got, error = decoded(file)
        if error:
            failures.append("%s: not read: %s" % (name, error))
            continue
        problem = first_difference(got, want)
        if problem:
            failures.append("%s: read back otherwise: %s" % (name, problem))
        problem = png_against_ansilove(file)
        if problem:
            failures.append("%s: --png differs from ansilove: %s" % (name, problem))
    return failures


def check_faults():
    """A pack of one good file of each container and bad ones: one line each."""
    pack = os.path.join(WORK, "pack")
    os.makedirs(pack)
    row = b" \x07" * 80
    bad = {
        "SHORT.XB": (b"XBIN\x1a\x50\x00", "an XBin file cut short in its header (7 bytes of 11)"),
        "WIDE.XB": (xbin(row, 1, True)[:5] + le16(132) + xbin(row, 1, True)[7:],
                    "an XBin file 132 columns wide (only 80-column pictures convert)"),
        "TALL.XB": (b"XBIN\x1a" + le16(80) + le16(2001) + b"\x10\x00" + row,
                    "an XBin file of 2001 rows (at most 2000 rows convert)"),
        "RUN.XB": (b"XBIN\x1a" + le16(80) + le16(1) + b"\x10\x04" + b"\xe7 \x07\xff \x07",
                   "an XBin file with a run of 64 cells past the end of row 1"),
        "ZERO.XB": (b"XBIN\x1a" + le16(0) + le16(1) + b"\x10\x00",
                    "an XBin file 0 columns wide (only 80-column pictures convert)"),
        "CUT.ADF": (b"\x01" + bytes(100), "an Artworx file cut short in its palette and font"),
        "COUNT.IDF": (b"\x041.4" + le16(0) + le16(0) + le16(79) + le16(0) + b"\x01\x00\x05" +
                      font(16) + PALETTE, "an iCE Draw file with a run cut short by its font"),
        "MOVE.TND": (b"\x18TUNDRA24\x01\x00\x00\x07\xd0\x00\x00\x00\x00x",
                     "a TundraDraw file with a move to row 2001 (at most 2000 rows convert)"),
        "COLOUR.TND": (b"\x18TUNDRA24\x06a\x00\x01", "a TundraDraw file cut short in a colour"),
    }
    good = {"A.XB": xbin(row, 1, True, PALETTE), "B.TND": tundra(row), "C.PCB": b"@X1Fhi",
            "D.ADF": artworx(row, PALETTE, font(16)), "E.IDF": ice_draw(row, 1, PALETTE, font(16))}
    for name, (data, _) in bad.items():
        with open(os.path.join(pack, name), "wb") as f:
            f.write(data)
    for name, data in good.items():
        with open(os.path.join(pack, name), "wb") as f:
            f.write(data)
    out = os.path.join(WORK, "pack-out")
    done = run("--clear", "-o", out, pack)
    lines = done.stderr.decode(errors="replace").splitlines()
    failures = []
    for name, (_, reason) in bad.items():
        mine = [line for line in lines if line.startswith("veltrane: %s/%s: " % (pack, name))]
        if len(mine) != 1 or reason not in mine[0]:
            failures.append("%s: expected one line with %r, got %r" % (name, reason, mine))
    made = sorted(os.listdir(out)) if os.path.isdir(out) else []
    if made != ["A.COL", "B.COL", "C.COL", "D.COL", "E.COL"]:
        failures.append("the good files of the pack gave %r" % made)
    if done.returncode == 0:
        failures.append("a run with refused files ended with 0")
    verify = run("--verify", "--clear", "-o", os.path.join(WORK, "verify-out"),
                 os.path.join(pack, "A.XB"), os.path.join(pack, "B.TND"))
    said = verify.stdout.decode(errors="replace") + verify.stderr.decode(errors="replace")
    look = [line for line in said.splitlines() if "not the file's own palette and font" in line]
    if len(look) != 1 or not look[0].startswith("A.COL: "):
        failures.append("--verify of a file with its own palette said %r" % said)
    return failures


def main():
    artworks = sorted(glob.glob(os.path.join(EXAMPLES, "*", "*.ans")))
    if len(artworks) != 5 or shutil.which("ansilove") is None:
        print("expected ansilove and the five artworks of Debian's ansilove package")
        return 1
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        jobs = [pool.submit(check_artwork, path) for path in artworks]
        jobs.append(pool.submit(check_faults))
        for job in jobs:
            failures += job.result()
    for failure in failures:
        print(failure)
    print("%d artworks in 7 containers each, the faults' pack: %d failure(s)" %
          (len(artworks), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
