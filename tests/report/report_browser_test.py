#!/usr/bin/env python3
"""--report read back in a real browser. A small pack: the five artworks of
Debian's ansilove package, one of them different on one terminal only, a
file that is no picture, and a file named as markup. Every page must pass
tidy (HTML5, warnings count) and html5lib's strict parse, name no address
outside the report's directory and carry no script; headless Chromium's DOM
of the index and of each page must hold every input with the verdicts
`--verify` gives for the same pack; in Chromium every picture must load;
and the screenshots must show the pictures."""
import glob
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.environ["VELTRANE_SOURCE"]
VELTRANE = os.environ["VELTRANE"]
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from ansi_render import decode_png  # noqa: E402

EXAMPLES = "/usr/share/doc/ansilove/examples"
HOSTILE = "<img src=x onerror=alert(1)>.ANS"
TERMINALS = ["DOS console", "BBS terminal", "xterm", "xterm.js"]
WORK = tempfile.mkdtemp(prefix="veltrane-report.")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def make_pack():
    pack = os.path.join(WORK, "art")
    os.mkdir(pack)
    artworks = sorted(glob.glob(os.path.join(EXAMPLES, "*", "*.ans")))
    if len(artworks) != 5:
        sys.exit("the five artworks of Debian's ansilove package are missing")
    for art in artworks:
        shutil.copy(art, pack)
    with open(os.path.join(pack, HOSTILE), "wb") as f:
        f.write(b"\x1b[1;31mhostile\x1b[0m name")
    with open(os.path.join(pack, "BROKEN.BIN"), "wb") as f:
        f.write(b"no picture")
    # Three full rows on a screen, unpositioned: the saved row xterm.js keeps
    # in its scrollback puts them higher there, and only there.
    with open(os.path.join(pack, "ONLY.BIN"), "wb") as f:
        f.write((b"\xdb\x1e" * 80 * 3) + (b" \x07" * 80 * 22))
    return pack


def chromium(*args):
    """Chromium headless with a fresh profile; the sandbox off only for root."""
    browser = shutil.which("chromium")
    if browser is None:
        sys.exit("chromium is not installed (scripts/ensure-deps test installs it)")
    profile = tempfile.mkdtemp(prefix="profile.", dir=WORK)
    command = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--hide-scrollbars", "--user-data-dir=" + profile]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    run = subprocess.run(command + list(args), capture_output=True, timeout=120)
    return run.stdout.decode("utf-8", "replace")


class Page(html.parser.HTMLParser):
    """A page's elements, addresses and text."""

    def __init__(self, markup):
        super().__init__(convert_charrefs=True)
        self.tags, self.addresses, self.text, self.images = [], [], [], []
        self.rows = {}
        self.feed(markup)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.append((tag, attrs))
        for name in ("src", "href", "action", "data", "poster"):
            if name in attrs:
                self.addresses.append(attrs[name])
        if tag == "img":
            self.images.append(attrs.get("src"))

    def handle_data(self, data):
        self.text.append(data)

    def all_text(self):
        return " ".join("".join(self.text).split())


def validate(path):
    tidy = subprocess.run(["tidy", "-q", "-e", "--show-warnings", "yes", path],
                          capture_output=True, text=True)
    check(tidy.returncode == 0, "tidy on %s: %s" % (path, tidy.stderr.strip()))
    import html5lib
    parser = html5lib.HTMLParser(strict=True)
    try:
        with open(path, "rb") as f:
            parser.parse(f.read())
    except html5lib.html5parser.ParseError as error:
        check(False, "html5lib strict parse of %s: %s" % (path, error))


def standalone(site, path, page):
    """Every address a file of the report's own directory; no script at all."""
    for address in page.addresses:
        target = address.split("#", 1)[0]
        check(target and "/" not in target and ":" not in target and not target.startswith("."),
              "%s names %r, outside the report" % (path, address))
        check(os.path.isfile(os.path.join(site, target)), "%s names %r, not there" % (path, address))
    for tag, attrs in page.tags:
        check(tag != "script", "%s has a script" % path)
        check(not any(name.startswith("on") for name in attrs), "%s has an event handler" % path)
    with open(path, encoding="utf-8") as f:
        check("url(" not in f.read(), "%s names an address in its style" % path)


def verify_lines(pack):
    """The verdicts --verify gives for the same pack, by input name."""
    run = subprocess.run([VELTRANE, "--verify", "-q", "-o", os.path.join(WORK, "verify"), pack],
                         capture_output=True)
    lines = {}
    for line in run.stdout.decode("utf-8", "replace").splitlines():
        lines[line.split(".COL: ", 1)[0]] = line.split(".COL: ", 1)[1]
    return lines


def images_load(site, pages):
    """Loads the pages in frames of a page of the test's own, whose script
    counts in each the pictures Chromium loaded and those it could not."""
    frames = "".join('<iframe src="file://%s" width="1600" height="900"></iframe>'
                     % os.path.join(site, page) for page in pages)
    probe = os.path.join(WORK, "probe.html")
    with open(probe, "w") as f:
        f.write("<!DOCTYPE html><html><body>%s<pre id='out'></pre><script>"
                "window.onload = function () {"
                " var out = '';"
                " try { for (var f of document.querySelectorAll('iframe')) {"
                "  var images = f.contentDocument.images, bad = 0;"
                "  for (var i of images) if (!i.complete || i.naturalWidth == 0) bad++;"
                "  out += 'frame ' + images.length + ' ' + bad + '\\n'; }"
                " } catch (e) { out += 'error ' + e + '\\n'; }"
                " document.getElementById('out').textContent = out + 'done'; };"
                "</script></body></html>" % frames)
    dom = chromium("--allow-file-access-from-files", "--virtual-time-budget=10000",
                   "--dump-dom", "file://" + probe)
    counts = re.findall(r"frame (\d+) (\d+)", dom)
    check("done" in dom and len(counts) == len(pages), "the probe did not run: %r" % dom[-300:])
    for page, (total, bad) in zip(pages, counts):
        check(int(total) > 0 and bad == "0", "%s: %s of %s pictures did not load" % (page, bad, total))


def colours_shown(png, box):
    """The distinct colours a screenshot has within (left, top, right, bottom)."""
    with open(png, "rb") as f:
        width, height, rows = decode_png(f.read())
    left, top, right, bottom = box
    return len({rows[y][x] for y in range(top, min(bottom, height))
                for x in range(left, min(right, width))})


def main():
    pack = make_pack()
    inputs = sorted(os.listdir(pack))
    site = os.path.join(WORK, "site")
    run = subprocess.run([VELTRANE, "-q", "-o", os.path.join(WORK, "out"), "--report", site, pack],
                         capture_output=True)
    check(run.returncode == 1, "the run with a failed input ends with 1, not %d" % run.returncode)
    expected = verify_lines(pack)
    names = [os.path.join(pack, name) for name in inputs]
    index = os.path.join(site, "index.html")
    check(os.path.isfile(index), "no index.html")
    pages = sorted(os.path.basename(p) for p in glob.glob(os.path.join(site, "*.html")))
    check(len(pages) == len(inputs), "pages %s for %d inputs, the failed one without" % (pages, len(inputs)))
    for page in pages:
        path = os.path.join(site, page)
        validate(path)
        with open(path, encoding="utf-8") as f:
            standalone(site, path, Page(f.read()))

    # The index as Chromium builds it: every input in order, with its verdicts.
    dom = Page(chromium("--dump-dom", "file://" + index))
    text = dom.all_text()
    check(not any(tag == "img" and attrs.get("src") == "x" for tag, attrs in dom.tags),
          "the hostile name made an element")
    at = [text.find(name) for name in names]
    check(all(a >= 0 for a in at) and at == sorted(at), "inputs missing or out of order: %s" % at)
    check("no picture" in text or "not a screen image" in text, "the failed input's reason")
    one_terminal = 0
    for name in inputs:
        stem = name.split(".")[0]
        if name == "BROKEN.BIN":
            continue
        verdicts = expected.get(stem)
        check(verdicts is not None, "--verify gave no line for %s" % name)
        if verdicts is None:
            continue
        page = Page(chromium("--dump-dom", "file://" + os.path.join(site, "%d.html" % (inputs.index(name) + 1))))
        page_text = page.all_text()
        check(os.path.join(pack, name) in page_text, "page of %s lacks its name" % name)
        check(" ".join(verdicts.split()) in page_text, "page of %s lacks the verify line %r" % (name, verdicts))
        differing = [t for t in TERMINALS if t + ": " in verdicts]
        for terminal in TERMINALS:
            shown = terminal + ": exact" if terminal not in differing else terminal + ": "
            check(shown in text and shown in page_text, "%s's verdict for %s" % (terminal, name))
        marks = sum(1 for tag, attrs in page.tags if tag == "div" and attrs.get("class") == "cell")
        check((marks > 0) == bool(differing), "%s: %d cells marked, differing on %s" % (name, marks, differing))
        one_terminal += len(differing) == 1
        check(("differs on %d of %d terminals" % (len(differing), len(TERMINALS)) in page_text) if differing
              else "exact everywhere" in page_text, "%s's tag" % name)
    check(one_terminal >= 1, "no picture of the pack differs on one terminal only")

    images_load(site, pages)
    # The screenshots: the index's first thumbnail and a page's first picture
    # drawn in colour (the report's own colours are three or four greys).
    shot = os.path.join(WORK, "index.png")
    chromium("--window-size=1200,1600", "--screenshot=" + shot, "file://" + index)
    check(os.path.isfile(shot) and colours_shown(shot, (40, 100, 360, 1600)) > 16,
          "the index's screenshot shows no pictures")
    page_shot = os.path.join(WORK, "page.png")
    chromium("--window-size=2800,1400", "--screenshot=" + page_shot,
             "file://" + os.path.join(site, "%d.html" % (inputs.index("bs-ansilove.ans") + 1)))
    check(os.path.isfile(page_shot) and colours_shown(page_shot, (0, 200, 2800, 1000)) > 16,
          "the page's screenshot shows no pictures")
    if os.environ.get("VELTRANE_KEEP_REPORT"):
        print("kept in", WORK)
    else:
        shutil.rmtree(WORK, ignore_errors=True)
    if failures:
        sys.exit("%d checks failed" % len(failures))
    print("report read back in Chromium: %d pages, every check passed" % len(pages))


if __name__ == "__main__":
    main()
