#!/usr/bin/env python3
"""The readings beyond plain code page 437 art, judged with the five artworks
Debian's ansilove package ships: none is taken for UTF-8; a UTF-8 export of
each (every byte through the code page 437 table, the escapes kept) gives the
same colour file and picture as the artwork; each through --clear and back
through --decode gives its own picture where the DOS console shows the colour
file exactly, with its SAUCE fields kept and veltrane's iCE switch read as
iCE. Then crafted files: characters code page 437 has not, bytes that are not
UTF-8, and colours beyond the 16."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

VELTRANE = os.environ["VELTRANE"]
EXAMPLES = "/usr/share/doc/ansilove/examples"
WORK = tempfile.mkdtemp(prefix="veltrane-readings.")
ROW = 160
# The PC's glyphs of codes 1-31 (Python's cp437 codec has the controls there).
GLYPHS_LOW = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
# The bytes the DOS console acts on rather than draws: they stay bytes.
ACTING = {0x00, 0x07, 0x08, 0x09, 0x0A, 0x0D, 0x1A, 0x1B}
EPOCH = "1700000000"  # 20231114, the date --sauce writes
failures = []


def run(*args, stdin=None):
    env = dict(os.environ, SOURCE_DATE_EPOCH=EPOCH)
    return subprocess.run([VELTRANE, *args], capture_output=True, cwd=WORK, env=env, input=stdin)


def check(ok, what):
    if not ok:
        failures.append(what)


def split(data):
    """The art's text (up to its end-of-file byte) and what follows it."""
    end = data.find(b"\x1a")
    return (data, b"") if end < 0 else (data[:end], data[end:])


def utf8_export(data, glyphs):
    """Every byte from 80h on as its glyph in UTF-8; with glyphs, also the
    control bytes the console draws; escapes and line ends as they are."""
    text, rest = split(data)
    out = bytearray()
    for b in text:
        if b >= 0x80:
            out += bytes([b]).decode("cp437").encode()
        elif glyphs and b == 0x7F:
            out += "⌂".encode()
        elif glyphs and b < 0x20 and b not in ACTING:
            out += GLYPHS_LOW[b - 1].encode()
        else:
            out.append(b)
    return bytes(out) + rest


def write(name, data):
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(data)
    return name


def decoded(name, *options):
    """The picture --decode writes (cells, record or None) and its warnings."""
    done = run("--decode", "-o", "-", *options, name)
    if done.returncode != 0:
        failures.append("%s: --decode failed: %s" % (name, done.stderr.decode(errors="replace")))
        return b"", None, ""
    data, record = done.stdout, None
    if len(data) % ROW != 0 and data[-128:-121] == b"SAUCE00":
        record = data[-128:]
        comments = record[104]
        cut = 129 + (5 + 64 * comments if comments else 0)
        record = data[-cut:]
        data = data[:-cut]
    return data, record, done.stderr.decode(errors="replace")


def colour(name, *options):
    done = run(*options, "-o", "-", name)
    check(done.returncode == 0, "%s: %s failed: %s" % (name, " ".join(options), done.stderr))
    return done.stdout


def fields(record):
    """Title, author, group and date of a record (the last 128 bytes)."""
    r = record[-128:]
    return r[7:42], r[42:62], r[62:82], r[82:90]


def padded(cells, rows):
    """The picture gone on in blank rows to at least rows."""
    missing = rows * ROW - len(cells)
    return cells + b" \x07" * (missing // 2) if missing > 0 else cells


def check_artwork(path):
    base = os.path.basename(path)
    with open(path, "rb") as f:
        data = f.read()
    name = write(base.replace(".ans", ".ANS"), data)
    cells, record, warnings = decoded(name)
    _, record_rest = split(data)
    own = data[-128:] if data[-128:-121] == b"SAUCE00" else None

    # Not taken for UTF-8: the guess reads it as code page 437 asked for by hand.
    as_cp437, _, _ = decoded(name, "--encoding", "cp437")
    check(as_cp437 == cells, "%s: taken for UTF-8" % base)
    check("UTF-8" not in warnings, "%s: %s" % (base, warnings))
    col = colour(name, "--clear")

    # Its UTF-8 exports give the same colour file and picture.
    for glyphs in (False, True):
        export = write("U%d-%s" % (glyphs, name), utf8_export(data, glyphs))
        check(colour(export, "--clear") == col,
              "%s: the UTF-8 export%s gives another .COL" % (base, " with glyphs" * glyphs))
        got, _, export_warnings = decoded(export)
        check(got == cells, "%s: the UTF-8 export%s decodes otherwise" % (base, " with glyphs" * glyphs))
        check(export_warnings == warnings, "%s: export warnings %r" % (base, export_warnings))
        forced, _, _ = decoded(export, "--encoding", "cp437")
        check(forced != cells, "%s: --encoding cp437 reads the export as UTF-8" % base)

    # The artwork's own record's fields stay with its decoded picture.
    if own is not None:
        check(record is not None and fields(record) == fields(own),
              "%s: --decode lost its record's fields" % base)

    # Through --clear (and --sauce) and back: the picture, where the console is exact.
    verdict = run("--clear", "--verify", "-o", "checked", name).stdout.decode()
    exact = "exact on DOS console" in verdict
    rows = max(25, len(cells) // ROW)
    # Without a record a colour file is at least a screen high; with one, as high as it says.
    for options, kept, high in ((["--clear"], None, rows), (["--clear", "--sauce"], own, 1)):
        col_name = write("RT-" + name.replace(".ANS", ".COL"), colour(name, *options))
        back, back_record, back_warnings = decoded(col_name)
        if exact:
            check(back == padded(cells, high),
                  "%s: %s then --decode gives another picture" % (base, " ".join(options)))
            check(back_warnings == "", "%s: decode warns: %s" % (base, back_warnings))
        elif "scrolled at row 25" not in verdict:
            failures.append("%s: not exact on the DOS console for no known cause: %s" %
                            (base, verdict))
        if kept is not None:
            want = fields(kept)[:3] + (b"20231114",)
            check(back_record is not None and fields(back_record) == want,
                  "%s: %s then --decode lost the fields: %r" % (base, " ".join(options),
                                                               back_record and fields(back_record)))
    if not exact:
        return

    # The iCE switch, alone or with the blink switch, reads back as iCE.
    ice = colour(name, "--clear", "--ice")
    check(ice.startswith(b"\x1b[?33h"), "%s: no iCE switch" % base)
    for form in (b"\x1b[?33h", b"\x1b[?33h\x1b[?35h", b"\x1b[?33;35h", b"\x1b[?35h"):
        ice_name = write("ICE-" + name.replace(".ANS", ".COL"), form + ice[len(b"\x1b[?33h"):])
        back, back_record, back_warnings = decoded(ice_name)
        check(back_warnings == "", "%s %r: %s" % (base, form, back_warnings))
        check(back_record is not None and back_record[-128 + 105] & 1,
              "%s %r: not read as iCE" % (base, form))
        ice_cells, _, _ = decoded(name, "--ice")
        check(back == padded(ice_cells, rows), "%s %r: the iCE picture differs" % (base, form))


def check_crafted():
    # Comments in the record are kept, lines and all.
    comments = b"COMNT" + b"first comment".ljust(64) + b"second".ljust(64)
    record = bytearray(b"SAUCE00" + b" " * 83 + b"\0" * 38)
    record[7:12], record[82:90] = b"Title", b"19960101"
    record[94], record[95], record[96], record[104] = 1, 1, 80, 2
    name = write("NOTES.ANS", b"\x1b[1;32mhi\x1a" + comments + bytes(record))
    _, got, _ = decoded(name)
    check(got is not None and got[1:].startswith(comments) and fields(got)[0].startswith(b"Title")
          and fields(got)[3] == b"19960101", "the comments or the date are not kept: %r" % got)

    # Characters code page 437 has not, and bytes that are not UTF-8.
    name = write("EURO.ANS", "█€ é😀".encode())
    cells, _, warnings = decoded(name)
    check(cells[0:10:2] == b"\xdb? \x82?", "UTF-8 cells: %r" % cells[0:10:2])
    check(warnings == 'veltrane: EURO.ANS: 2 UTF-8 characters without a code page 437 code, '
          'shown as "?"\n', warnings)
    name = write("MIXED.ANS", "█".encode() + b"\xdb")
    cells, _, warnings = decoded(name)
    check(cells[0:8:2] == b"\xe2\x96\x88\xdb" and warnings == "",
          "not UTF-8, read as code page 437: %r %s" % (cells[0:8:2], warnings))
    cells, _, warnings = decoded(name, "--encoding", "utf8")
    check(cells[0:4:2] == b"\xdb?" and "1 UTF-8 character without" in warnings,
          "not UTF-8, read as UTF-8: %r %s" % (cells[0:4:2], warnings))

    # Colours beyond the 16: one line counts the cells; a bright background makes it iCE.
    # D is exact red on the background still taken as near.
    name = write("DEEP.ANS", b"\x1b[38;5;196mAB\x1b[0;250;250;80tC\x1b[38;2;170;0;0mD\x1b[0mE")
    cells, record, warnings = decoded(name)
    check(cells[1:10:2] == b"\x04\x04\xe4\xe4\x07", "approximated attributes: %r" % cells[1:10:2])
    check(warnings == "veltrane: DEEP.ANS: 4 cells in colours beyond the 16, each shown in its "
          "nearest VGA colour\n", warnings)
    check(record is not None and record[-128 + 105] & 1, "a bright background is not iCE")


def main():
    artworks = sorted(glob.glob(os.path.join(EXAMPLES, "*", "*.ans")))
    if len(artworks) != 5:
        print("expected the five artworks of Debian's ansilove package in " + EXAMPLES)
        return 1
    for path in artworks:
        check_artwork(path)
    check_crafted()
    for failure in failures:
        print(failure)
    print("%d artworks, %d failure(s)" % (len(artworks), len(failures)))
    shutil.rmtree(WORK, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
