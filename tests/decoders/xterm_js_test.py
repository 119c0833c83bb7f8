#!/usr/bin/env python3
"""The xterm model against xterm.js, a second real xterm-family terminal.

The colour decoder test's files (every framing form of the sample and tuned
pictures, 1 to 25 active rows, with and without tails, and the crafted files
of the models' edges) go to xterm.js (the npm package @xterm/headless, in
tests/xterm, 80 x 25, the bytes mapped from code page 437 to Unicode first,
as a web terminal gets them) and to the xterm model. Their screens and
cursors must agree cell by cell, or the difference must be one the xterm
model's policy names: a file listed in KNOWN_DIFFERENCES with the policy
field that explains it (and the difference must then really be there).

The xterm.js model goes against xterm.js as web terminals run it, with its
default 1000 rows of scrollback (where ESC [u finds the saved row against
the whole buffer), over the same files and one more that saves the cursor
on the bottom row before a line end: its screens and cursors must agree
with no exception, and verify's xterm.js verdict must be exact exactly
where xterm.js shows the picture. The unpositioned form written with
--portable (veltrane itself, VELTRANE in the environment) must show the
picture whole in xterm.js, as verify says it does on all four models.

Environment: as colour_decoders_test.py. Needs node and tests/xterm's
node_modules (scripts/ensure-deps test installs them).
"""
import concurrent.futures
import itertools
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import colour_decoders_test as decoders  # noqa: E402  (the same files)

SHOW = os.path.join(decoders.SOURCE, "tests", "xterm", "xterm_show.js")
ANSI_TO_PC = (0, 4, 2, 6, 1, 5, 3, 7)

# Crafted files on which xterm.js and the xterm model (which follows tmux)
# part, with the field of the xterm policy that names the behaviour. All
# three are moves while a wrap waits in column 80 (DeferredWrap): tmux counts
# BS and ESC [D from column 81 and keeps the wrap waiting over LF, xterm.js
# takes them from column 80 and drops the waiting wrap. The encoder's files
# never move the cursor while a wrap waits.
KNOWN_DIFFERENCES = {
    "backspace-at-80": "DeferredWrap",
    "moves-at-80": "DeferredWrap",
    "lf-at-80": "DeferredWrap",
}


# Files on which the BBS terminal model must part from xterm.js, each for a
# field in which its policy differs from the xterm policy (which agrees with
# xterm.js on the same files, above): ESC [2J homing, and the wrap at once
# before an erase and a tab in column 80.
POLICY_CONTRASTS = {
    "clear-mid-screen": "ClearHomes",
    "erase-at-80": "DeferredWrap",
    "tab": "DeferredWrap",
}


def pc_cell(text, fg, bg, bold, blink):
    ch = 32 if text == "" else text.encode("cp437", errors="replace")[0]
    fore = 7 if fg < 0 else ANSI_TO_PC[fg & 7] | (fg & 8)
    if bold:
        fore |= 8
    back = 0 if bg < 0 else ANSI_TO_PC[bg & 7]
    return bytes((ch, (0x80 if blink else 0) | back << 4 | fore))


# The scrollback xterm.js keeps by default, which the xterm.js model follows.
SCROLLBACK = 1000

# Crafted files for the xterm.js model alone: the position saved on the
# bottom row, then a line end that scrolls (A on row 24, B on row 23).
XTERM_JS_CRAFTED = {
    "save-line-end-restore": b"\x1b[25;1HA\x1b[s\r\n\x1b[u\x1b[AB",
    "save-top-scroll-twice": b"X\x1b[s\x1b[25;1H\r\n\r\n\x1b[uB",
}


def xterm_js_screen(col, name, scrollback=0):
    with open(col, "rb") as f:
        text = f.read().decode("cp437")
    utf8 = decoders.path(name + ".utf8")
    with open(utf8, "w", encoding="utf-8") as f:
        f.write(text)
    run = subprocess.run(["node", SHOW, "--scrollback", str(scrollback), utf8],
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        raise RuntimeError("xterm_show.js failed: " + run.stderr.strip()[-500:])
    shown = json.loads(run.stdout)
    screen = b"".join(pc_cell(*cell) for cell in shown["cells"])
    return screen, bytes(shown["cursor"])


def check(col, name):
    """None when the screens agree, else the first difference."""
    real = xterm_js_screen(col, name)
    return decoders.screen_difference(real, decoders.model_screen("xterm", col, name), "xterm.js")


def check_js(col, name):
    """The xterm.js model against xterm.js with its scrollback: None when they agree."""
    real = xterm_js_screen(col, name + ".js", SCROLLBACK)
    problem = decoders.screen_difference(real, decoders.model_screen("xtermjs", col, name),
                                         "xterm.js")
    return None if problem is None else "the xterm.js model differs at " + problem


VERDICTS = []  # per encoded file: xterm.js showed the picture (verify agreeing)


def shown_anywhere(screen, image, rows):
    """xterm.js shows the image's rows from some screen row on."""
    with open(image, "rb") as f:
        raw = f.read()[:4000]
    return any(decoders.shows_image(screen, raw, first, rows) for first in range(1, 27 - rows))


def check_encoded(image, rows, form, name, tail=False):
    col, _ = decoders.encode(image, rows, form, name, tail)
    problem = check(col, name)
    if problem is not None:
        return problem
    problem = check_js(col, name)
    if problem is not None:
        return problem
    counts, message = decoders.verdicts(col, image, rows)
    screen, _ = xterm_js_screen(col, name + ".js", SCROLLBACK)
    shown = shown_anywhere(screen, image, rows) if form == "none" else decoders.shows_image(
        screen, open(image, "rb").read()[:4000], 1, rows)
    VERDICTS.append(shown)
    if (counts["xtermjs"] == 0) != shown:
        return "verify says %r, xterm.js %s the image" % (
            message, "shows" if shown else "does not show")
    return None


def check_portable(image, rows, name):
    """An unpositioned --portable file: xterm.js shows the picture, verify is exact on all four."""
    col = decoders.path(name + ".col")
    with open(col, "wb") as f:
        subprocess.run([os.environ["VELTRANE"], "--portable", "--lines", str(rows), "-o", "-",
                        image], check=True, stdout=f)
    problem = check_js(col, name)
    if problem is not None:
        return problem
    counts, message = decoders.verdicts(col, image, rows)
    screen, _ = xterm_js_screen(col, name + ".js", SCROLLBACK)
    if not shown_anywhere(screen, image, rows):
        return "xterm.js does not show the picture (verify: %r)" % message
    if any(counts.values()):
        return "verify is not exact on all four: %r" % message
    return None


def check_crafted(name, data):
    col = decoders.path(name + ".ans")
    with open(col, "wb") as f:
        f.write(data)
    problem = check(col, name)
    js_problem = check_js(col, name)
    if js_problem is not None:
        return js_problem
    field = KNOWN_DIFFERENCES.get(name)
    if field is None:
        return problem
    if problem is None:
        return "expected a difference named by the policy's %s, saw none" % field
    return None


def check_contrast(name, data, field):
    """The BBS model must differ from xterm.js on the file (the field's behaviour)."""
    col = decoders.path(name + ".contrast.ans")
    with open(col, "wb") as f:
        f.write(data)
    real = xterm_js_screen(col, name + ".contrast")
    if decoders.screen_difference(real, decoders.model_screen("bbs", col, name), "xterm.js") is None:
        return "the BBS terminal shows it as xterm.js does: %s does not tell them apart" % field
    return None


def main():
    if shutil.which("node") is None or not os.path.exists(
            os.path.join(decoders.SOURCE, "tests", "xterm", "node_modules", "@xterm", "headless")):
        print("xterm_js_test: node or @xterm/headless is missing (scripts/ensure-deps test)",
              file=sys.stderr)
        return 1
    images = {
        "plain": decoders.sample("plain", "fill", "0xDB", "0x1F"),
        "welcome": os.path.join(decoders.SOURCE, "samples", "WELCOME.BIN"),
        "attrs": decoders.sample("attrs", "attrs"),
        "chars": decoders.sample("chars", "chars"),
        "random1": decoders.sample("random1", "random", "1"),
        "random2": decoders.sample("random2", "random", "2"),
    }
    checks = []
    for (name, image), rows, (form, tail) in itertools.product(
            images.items(), (1, 12, 23, 24, 25),
            (("clear", False), ("clear", True), ("home", False), ("home", True),
             ("none", False))):
        checks.append((name, image, rows, form, tail))
    for form in ("clear", "home", "none"):
        checks.append(("row-end", decoders.tuned("row-end", 12, form), 12, form, False))
    for rows, form in ((1, "clear"), (23, "clear"), (12, "home"), (12, "none"), (22, "none")):
        checks.append(("last", decoders.tuned("last", rows, form), rows, form, False))

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        futures = {pool.submit(check_crafted, name, data): "crafted " + name
                   for name, data in decoders.CRAFTED.items()}
        for name, data in XTERM_JS_CRAFTED.items():
            col = decoders.write_crafted(name, data)
            futures[pool.submit(check_js, col, name)] = "xterm.js model, crafted " + name
        for name, field in POLICY_CONTRASTS.items():
            futures[pool.submit(check_contrast, name, decoders.CRAFTED[name], field)] = (
                "BBS terminal against xterm.js, " + name)
        for (name, image), rows in itertools.product(images.items(), (1, 12, 23)):
            futures[pool.submit(check_portable, image, rows, "portable-%s-%d" % (name, rows))] = (
                "%s, %d rows, unpositioned --portable" % (name, rows))
        for i, (name, image, rows, form, tail) in enumerate(checks):
            label = "%s, %d rows, %s%s" % (name, rows, form, " with tail" if tail else "")
            futures[pool.submit(check_encoded, image, rows, form, "%s-%d" % (name, i),
                                tail)] = label
        for future in concurrent.futures.as_completed(futures):
            problem = future.result()
            if problem is not None:
                failures += 1
                print("FAIL %s: %s" % (futures[future], problem))
    total = len(futures)
    print("%d of %d xterm.js checks passed; xterm.js showed %d of %d encoded files whole" % (
        total - failures, total, sum(VERDICTS), len(VERDICTS)))
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    finally:
        shutil.rmtree(decoders.WORK, ignore_errors=True)
