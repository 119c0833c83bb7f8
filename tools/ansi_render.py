#!/usr/bin/env python3
"""Compare how ansilove draws a .COL file and a text-screen image.

ansilove renders the .COL as ANSI and the 4000-byte image as a raw screen
(.BIN, 80 columns, iCE colours so attribute bit 7 shows as a bright
background on both sides instead of being dropped). The two PNGs are
decoded here (plain zlib, no imaging library) and the first ROWS text rows
are compared pixel by pixel, cell by cell.

Usage:
  ansi_render.py compare FILE.COL IMAGE.BIN ROWS
      exit 0 if the first ROWS rows look the same; otherwise print the
      first differing cell as "column,row" (1-based) and exit 1.
  ansi_render.py render FILE OUT.PNG [bin|ans]
      just run ansilove the same way (type from the extension if not given;
      anything but .BIN is taken as ANSI).

Rows the ANSI side never reached count as black: ansilove crops its canvas
after the last row written, while a terminal shows black there.
Needs /usr/bin/ansilove (Debian package ansilove).
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

COLS = 80
CELL_W, CELL_H = 8, 16     # ansilove's default 80x25 font, 8-bit wide cells
ANSILOVE = os.environ.get("ANSILOVE", "ansilove")


class PNGError(Exception):
    pass


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    """Return (width, height, rows) with rows a list of lists of RGB tuples.

    Handles non-interlaced greyscale, RGB, palette, grey+alpha and RGBA at
    the bit depths the PNG format allows; alpha is dropped.
    """
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PNGError("not a PNG file")
    pos, idat, palette, hdr = 8, [], None, None
    while pos < len(data):
        if pos + 8 > len(data):
            raise PNGError("truncated chunk header")
        length, ctype = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise PNGError("truncated %s chunk" % ctype.decode("latin-1"))
        if ctype == b"IHDR":
            hdr = struct.unpack(">IIBBBBB", body)
        elif ctype == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, length, 3)]
        elif ctype == b"IDAT":
            idat.append(body)
        elif ctype == b"IEND":
            break
        pos += 12 + length
    if hdr is None:
        raise PNGError("no IHDR chunk")
    width, height, depth, ctype, _, _, interlace = hdr
    if interlace:
        raise PNGError("interlaced PNG not supported")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(ctype)
    if channels is None:
        raise PNGError("bad colour type %d" % ctype)
    if ctype == 3 and palette is None:
        raise PNGError("palette image without PLTE")
    raw = zlib.decompress(b"".join(idat))
    bits = depth * channels
    stride = (width * bits + 7) // 8
    bpp = max(1, bits // 8)          # filter unit, in bytes
    if len(raw) < height * (stride + 1):
        raise PNGError("image data too short")
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 0xFF
            elif ftype != 0:
                raise PNGError("bad filter type %d" % ftype)
        prev = line
        rows.append(_unpack_row(line, width, depth, ctype, channels, palette))
    return width, height, rows


def first_pixel_difference(ours, theirs):
    """The first difference between two PNG files' pixels, as (x, y, ours,
    theirs), or a text when their sizes differ; None when they are the same
    picture."""
    if ours == theirs:
        return None
    a, b = decode_png(ours), decode_png(theirs)
    if a[:2] != b[:2]:
        return "sizes differ: %dx%d and %dx%d" % (a[0], a[1], b[0], b[1])
    for y, (row_a, row_b) in enumerate(zip(a[2], b[2])):
        for x, (pa, pb) in enumerate(zip(row_a, row_b)):
            if pa != pb:
                return (x, y, pa, pb)
    return None


def _unpack_row(line, width, depth, ctype, channels, palette):
    if depth < 8:
        per_byte = 8 // depth
        mask = (1 << depth) - 1
        samples = [(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask
                   for x in range(width)]
    elif depth == 8:
        samples = list(line)
    else:  # 16-bit: keep the high byte, enough to tell colours apart
        samples = list(line[0::2])
    if ctype == 3:
        try:
            return [palette[s] for s in samples]
        except IndexError:
            raise PNGError("palette index out of range")
    if ctype in (0, 4):
        scale = 255 // ((1 << depth) - 1) if depth < 8 else 1
        return [(s * scale,) * 3 for s in samples[::channels]]
    return [tuple(samples[x * channels:x * channels + 3]) for x in range(width)]


def render(path, out_png, kind):
    cmd = [ANSILOVE, "-q", "-i", "-c", str(COLS), "-t", kind, "-o", out_png, path]
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if res.returncode != 0 or not os.path.exists(out_png):
        raise RuntimeError("ansilove failed on %s:\n%s"
                           % (path, res.stdout.decode(errors="replace")))


def load(path, kind):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "out.png")
        render(path, png, kind)
        with open(png, "rb") as f:
            return decode_png(f.read())


def first_difference(img_a, img_b, rows):
    """First differing cell as (column, row), 1-based, or None."""
    black = (0, 0, 0)
    for img in (img_a, img_b):
        if img[0] != COLS * CELL_W:
            raise PNGError("unexpected image width %d" % img[0])
    for row in range(rows):
        for y in range(row * CELL_H, (row + 1) * CELL_H):
            line_a = img_a[2][y] if y < img_a[1] else None
            line_b = img_b[2][y] if y < img_b[1] else None
            if line_a == line_b:
                continue
            for col in range(COLS):
                xs = range(col * CELL_W, (col + 1) * CELL_W)
                pa = [line_a[x] if line_a else black for x in xs]
                pb = [line_b[x] if line_b else black for x in xs]
                if pa != pb:
                    return col + 1, row + 1
    return None


def main(argv):
    if len(argv) == 5 and argv[1] == "compare":
        _, _, col_file, bin_file, rows = argv
        rows = int(rows)
        if not 1 <= rows <= 25:
            print("ansi_render.py: ROWS must be 1-25", file=sys.stderr)
            return 2
        if os.path.getsize(bin_file) != 4000:
            print("ansi_render.py: %s is not 4000 bytes" % bin_file, file=sys.stderr)
            return 2
        diff = first_difference(load(col_file, "ans"), load(bin_file, "bin"), rows)
        if diff:
            print("first difference at cell %d,%d (column,row)" % diff)
            return 1
        return 0
    if len(argv) in (4, 5) and argv[1] == "render":
        kind = argv[4] if len(argv) == 5 else (
            "bin" if argv[2].lower().endswith(".bin") else "ans")
        render(argv[2], argv[3], kind)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
