#!/usr/bin/env python3
"""veltrane's pictures against the ansilove command.

A screen image's picture must equal what `ansilove -c 80` draws for the same
4000 bytes as a .BIN, blink drawn on the cell's own background as ansilove
draws blink in ANSI art (its .BIN reader draws attribute 8xh on dark grey:
the reference .BIN has bit 7 cleared, and one check shows ansilove drawing
ANSI blink so); the picture of what the DOS console shows of a colour
file must equal what ansilove draws for the screen DOSBox's console shows
after TYPE of that file (dumped by dos_show.sh). Files are compared byte
for byte, and when they are not identical, pixel for pixel after decoding.

Environment: PREVIEW_PNG, VELTRANE_ENCODE, VELTRANE_SOURCE.
Needs python3, ansilove and dosbox.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.environ["VELTRANE_SOURCE"]
PREVIEW = os.environ["PREVIEW_PNG"]
ENCODE = os.environ["VELTRANE_ENCODE"]
TOOLS = os.path.join(SOURCE, "tools")
sys.path.insert(0, TOOLS)
from ansi_render import first_pixel_difference  # noqa: E402

WORK = tempfile.mkdtemp(prefix="veltrane-png.")


def path(name):
    return os.path.join(WORK, name)


def ansilove(bin_path, out):
    subprocess.run(["ansilove", "-c", "80", "-o", out, bin_path], check=True,
                   stdout=subprocess.DEVNULL)
    with open(out, "rb") as f:
        return f.read()


def blink_as_ansi(data):
    """The cells with bit 7 of each attribute cleared: blink as ansilove draws ANSI art."""
    cells = bytearray(data[:4000])
    for at in range(1, len(cells), 2):
        cells[at] &= 0x7F
    return bytes(cells)


def reference(image, copy):
    """A copy of the image for ansilove, blink as it draws ANSI art."""
    with open(image, "rb") as f, open(copy, "wb") as g:
        g.write(blink_as_ansi(f.read()))


def same_picture(ours, theirs):
    d = first_pixel_difference(ours, theirs)
    return d if d is None or isinstance(d, str) else "pixel %d,%d differs: %s and %s" % d


def check_image(name, image):
    ours = path(name + ".png")
    subprocess.run([PREVIEW, image, ours], check=True)
    copy = path(name + ".BIN")
    reference(image, copy)
    with open(ours, "rb") as f:
        problem = same_picture(f.read(), ansilove(copy, path(name + ".ansilove.png")))
    return None if problem is None else "picture of %s: %s" % (name, problem)


def check_console(name, image, rows, form):
    col = path(name + ".col")
    subprocess.run([ENCODE, image, col, str(rows), form, "--tail", "" if form == "none" else "N"],
                   check=True)
    ours = path(name + ".dos.png")
    subprocess.run([PREVIEW, "--console", col, ours], check=True)
    shown = path(name + ".SHOWN.BIN")
    run = subprocess.run([os.path.join(TOOLS, "dos_show.sh"), col, shown], capture_output=True,
                         text=True)
    if run.returncode != 0:
        return "dos_show.sh failed: " + run.stderr.strip()
    reference(shown, shown + ".ref.BIN")
    with open(ours, "rb") as f:
        problem = same_picture(f.read(), ansilove(shown + ".ref.BIN", path(name + ".shown.png")))
    return None if problem is None else "console picture of %s: %s" % (name, problem)


def check_blink_as_ansi():
    """ansilove draws ANSI blink on the cell's own background: the 128 blinking
    attributes as ANSI art against the reference rule, and against veltrane."""
    ansi = bytearray()
    cells = bytearray()
    for cell in range(2000):
        attr = 0x80 | cell % 128
        fg, bg = attr & 7, attr >> 4 & 7
        if cell % 80 == 0:
            ansi += b"\x1b[%d;1H" % (cell // 80 + 1)
        ansi += b"\x1b[0;5;%s3%d;4%dm%c" % (b"1;" if attr & 8 else b"", ANSI[fg], ANSI[bg],
                                            ord("A") + cell % 26)
        cells += bytes([ord("A") + cell % 26, attr])
    art = path("blink.ANS")
    with open(art, "wb") as f:
        f.write(bytes(ansi))
    image = path("blink-all.img")
    with open(image, "wb") as f:
        f.write(bytes(cells))
    theirs = ansilove(art, path("blink.ansi.png"))
    copy = path("blink-all.BIN")
    reference(image, copy)
    problem = same_picture(ansilove(copy, path("blink-all.ref.png")), theirs)
    if problem is not None:
        return "ansilove's ANSI blink against the reference rule: " + problem
    ours = path("blink-all.png")
    subprocess.run([PREVIEW, image, ours], check=True)
    with open(ours, "rb") as f:
        problem = same_picture(f.read(), theirs)
    return None if problem is None else "blink against ansilove's ANSI art: " + problem


ANSI = [0, 4, 2, 6, 1, 5, 3, 7]  # the ANSI colour of each PC colour


def main():
    for tool in ("ansilove", "dosbox"):
        if shutil.which(tool) is None:
            print("png_preview_test: %s is not installed" % tool, file=sys.stderr)
            return 1
    make = os.path.join(TOOLS, "make_sample.py")
    images = {"welcome": os.path.join(SOURCE, "samples", "WELCOME.BIN")}
    for name, args in (("attrs", ["attrs"]), ("chars", ["chars", "--controls"]),
                       ("random", ["random", "3", "--controls"]), ("blink", ["fill", "0xB1", "0xCE"])):
        images[name] = path(name + ".img")
        subprocess.run([sys.executable, make, *args, images[name]], check=True)
    checks = [(check_image, name, image) for name, image in images.items()]
    checks.append((check_blink_as_ansi,))
    # What the console shows, scrolled or not, positioned or not.
    for name in ("welcome", "attrs", "random"):
        for rows, form in ((12, "clear"), (23, "home"), (25, "clear"), (12, "none"), (24, "none")):
            checks.append((check_console, "%s-%d-%s" % (name, rows, form), images[name], rows,
                           form))
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        futures = [pool.submit(check, *args) for check, *args in checks]
        for future in futures:
            problem = future.result()
            if problem is not None:
                failures += 1
                print("FAIL " + problem)
    print("%d of %d picture checks passed" % (len(checks) - failures, len(checks)))
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
