#!/usr/bin/env python3
"""ANSI art read into pictures, judged by the real things: for a table of
crafted files, one per sequence the reader knows, `veltrane --png` equals
`ansilove FILE.ANS` pixel for pixel (or, where the two disagree, the file is
listed with the DOS console's way), and for files that stay on one screen
the picture `veltrane --decode` gives equals DOSBox's screen after TYPE. Then
the five artworks Debian's ansilove package ships: --png equal to ansilove's
whole-height picture, and --decode back through --clear gives the same
colour file as the artwork itself."""
import concurrent.futures
import glob
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.environ["VELTRANE_SOURCE"]
VELTRANE = os.environ["VELTRANE"]
TOOLS = os.path.join(SOURCE, "tools")
sys.path.insert(0, TOOLS)
from ansi_render import first_pixel_difference  # noqa: E402

WORK = tempfile.mkdtemp(prefix="veltrane-art.")
ESC = b"\x1b"
EXAMPLES = "/usr/share/doc/ansilove/examples"


def csi(text):
    return ESC + b"[" + text.encode()


def record(height=0, flags=0, file_type=1):
    """A SAUCE record of ANSI character text, 80 columns wide."""
    r = bytearray(128)
    r[0:7] = b"SAUCE00"
    r[7:90] = b" " * 83
    r[94] = 1
    r[95] = file_type
    r[96:98] = (80).to_bytes(2, "little")
    r[98:100] = height.to_bytes(2, "little")
    r[105] = flags
    return b"\x1a" + bytes(r)


FULL_ROW = bytes(ord("a") + i % 26 for i in range(80))

# (name, bytes, how ansilove compares[, ansilove's options]): "same", or the
# reason the DOS console's way is followed where ansilove draws otherwise.
# ansilove is given -i for iCE pictures, as it reads the record's flags only
# with -S (which also takes the record's font spacing).
SEQUENCES = [
    ("text and line ends", b"one\r\ntwo\r\n\r\nfour", "same"),
    ("foregrounds", b"".join(csi("3%dm" % c) + b"X" for c in range(8)), "same"),
    ("backgrounds", b"".join(csi("4%dm" % c) + b"X" for c in range(8)), "same"),
    ("bright, blink and reset", csi("1;33;44m") + b"B" + csi("5m") + b"L" + csi("0m") + b"N",
     "same"),
    ("empty SGR resets", csi("1;31m") + b"R" + csi("m") + b"N",
     "ansilove keeps the colour after ESC [m; the DOS console resets it"),
    ("cursor forward and back", b"ab" + csi("5C") + b"c" + csi("3D") + b"d", "same"),
    ("cursor up and down", b"\r\n\r\n\r\nx" + csi("2A") + b"u" + csi("1B") + b"d", "same"),
    ("positions", csi("10;20H") + b"P" + csi("3;5f") + b"Q" + csi("H") + b"H", "same"),
    ("save and restore", b"ab" + csi("s") + csi("5;5H") + b"x" + csi("u") + b"c", "same"),
    ("clear screen", b"gone\r\ngone" + csi("2J") + b"kept", "same"),
    ("erase to the row's end", b"abcdef" + csi("3D") + csi("K") + b"z",
     "ansilove leaves the row as it is at ESC [K; the DOS console erases to its end"),
    ("a full row wraps at once", FULL_ROW + b"\r\nnext", "same"),
    ("tab", b"a\tb\tc",
     "ansilove moves a tab otherwise; the DOS console writes blanks to the next multiple of 8"),
    ("end-of-file byte", b"shown\x1ahidden", "same"),
    ("the record is never drawn", b"art" + record(), "same"),
    ("iCE colours from the record", csi("5;41m") + b"I" + csi("0m") + b"n" + record(flags=1),
     "same", ["-i"]),
    ("tall: 60 rows", b"".join(b"row %d\r\n" % i for i in range(60)), "same"),
    ("tall: the record's height", b"short" + record(height=40),
     "ansilove draws only the rows drawn; the picture keeps the height its record gives"),
    ("cursor down stops at the screen's last row", csi("30B") + b"X",
     "ansilove moves down without end; the DOS console stops at row 25"),
    ("a position below the screen", csi("50;1H") + b"X",
     "ansilove places row 50; the DOS console stops at row 25"),
]


def run(*args):
    return subprocess.run([VELTRANE, *args], capture_output=True, cwd=WORK)


def same_pixels(ours, theirs):
    d = first_pixel_difference(ours, theirs)
    if d is None or isinstance(d, str):
        return d
    return "pixel %d,%d differs (cell %d,%d)" % (d[0], d[1], d[0] // 8 + 1, d[1] // 16 + 1)


def png_against_ansilove(path, options=()):
    """None when veltrane's picture equals ansilove's, else the difference."""
    base = os.path.splitext(os.path.basename(path))[0]
    out = os.path.join(WORK, "png-" + base)
    os.makedirs(out, exist_ok=True)
    done = run("--png", "-o", out, path)
    if done.returncode != 0:
        return "veltrane --png failed: " + done.stderr.decode(errors="replace")
    theirs = os.path.join(out, base + ".ansilove.png")
    subprocess.run(["ansilove", "-q", *options, "-o", theirs, path], check=True,
                   stdout=subprocess.DEVNULL)
    with open(os.path.join(out, base + ".png"), "rb") as f, open(theirs, "rb") as g:
        return same_pixels(f.read(), g.read())


def decoded_picture(path):
    out = os.path.join(WORK, "bin-" + os.path.basename(path))
    os.makedirs(out, exist_ok=True)
    done = run("--decode", "--force", "-o", out, path)
    if done.returncode != 0:
        raise RuntimeError("veltrane --decode failed: " + done.stderr.decode(errors="replace"))
    base = os.path.splitext(os.path.basename(path))[0]
    with open(os.path.join(out, base + ".BIN"), "rb") as f:
        data = f.read()
    if len(data) % 160 == 129 % 160 and data[-128:-121] == b"SAUCE00":
        data = data[:-129]
    return data


def console_against_reader(path):
    """None when DOSBox's screen after TYPE equals the picture read."""
    dump = path + ".dump"
    done = subprocess.run([os.path.join(TOOLS, "dos_show.sh"), path, dump], capture_output=True,
                          text=True)
    if done.returncode != 0:
        return "dos_show.sh failed: " + done.stderr.strip()
    with open(dump, "rb") as f:
        screen = f.read()
    picture = decoded_picture(path)
    for at in range(0, min(len(picture), 4000), 2):
        if picture[at:at + 2] != screen[at:at + 2]:
            return "cell %d,%d: read %r, DOSBox %r" % (at // 2 % 80 + 1, at // 160 + 1,
                                                      picture[at:at + 2], screen[at:at + 2])
    return None


def check_sequence(index, case):
    name, data, expect = case[:3]
    options = case[3] if len(case) > 3 else []
    path = os.path.join(WORK, "SEQ%02d.ANS" % index)
    with open(path, "wb") as f:
        f.write(data)
    failures = []
    problem = png_against_ansilove(path, options)
    if expect == "same" and problem:
        failures.append("%s: --png differs from ansilove: %s" % (name, problem))
    if expect != "same" and not problem:
        failures.append("%s: ansilove now agrees; the case need not be listed" % name)
    picture = decoded_picture(path)
    if len(picture) <= 4000:
        problem = console_against_reader(path)
        if problem:
            failures.append("%s: the picture differs from DOSBox's screen: %s" % (name, problem))
    return failures


def check_artwork(path):
    failures = []
    base = os.path.basename(path)
    copy = os.path.join(WORK, base)
    shutil.copyfile(path, copy)
    problem = png_against_ansilove(copy)
    if problem:
        failures.append("%s: --png differs from ansilove: %s" % (base, problem))
    # The decoded picture through --clear makes the artwork's own colour file.
    stem = os.path.splitext(base)[0]
    decoded = os.path.join(WORK, "bin-" + base, stem + ".BIN")
    decoded_picture(copy)
    first = run("--clear", "-o", "-", copy)
    again = run("--clear", "-o", "-", decoded)
    if first.returncode != 0 or again.returncode != 0 or first.stdout != again.stdout:
        failures.append("%s: --decode then --clear differs from --clear" % base)
    return failures


def main():
    artworks = sorted(glob.glob(os.path.join(EXAMPLES, "*", "*.ans")))
    if len(artworks) != 5:
        print("expected the five artworks of Debian's ansilove package in " + EXAMPLES)
        return 1
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        jobs = [pool.submit(check_sequence, i, case) for i, case in enumerate(SEQUENCES)]
        jobs += [pool.submit(check_artwork, path) for path in artworks]
        for job in jobs:
            failures += job.result()
    for failure in failures:
        print(failure)
    print("%d sequences, %d artworks, %d failure(s)" % (len(SEQUENCES), len(artworks),
                                                          len(failures)))
    shutil.rmtree(WORK, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
