#!/usr/bin/env python3
"""Show a file in a tmux pane of 80 x 25 and dump the pane as PC cells.

The xterm-family counterpart of dos_show.sh: the file's bytes go to a fresh
pane (through iconv from code page 437 to UTF-8, so the pane shows the PC
glyphs while bytes 0-127, and so every control and escape, pass unchanged),
with the pane's own output processing off (stty -opost: the bytes reach
tmux as they are, LF without an added CR), and capture-pane's text and
colours are mapped back to 4000 bytes of character and attribute, the
layout of a PC text page.

Usage: tools/tmux_show.py [--history] [--cursor CURSOR_OUT] [--written WRITTEN_OUT] FILE SCREEN_OUT
  With --history the pane keeps 10000 rows that scroll off the top, and
  SCREEN_OUT (and WRITTEN_OUT) cover them too, oldest first, then the 25 rows
  of the screen: 160 bytes (one byte) a row.
  CURSOR_OUT receives the cursor's column and row, 0-based, as two bytes.
  WRITTEN_OUT receives 25 bytes: for each row, how many of its cells, from
  column 1, capture-pane can see. Past the last character written on a row
  it reports nothing, so those cells come back as blanks in light grey on
  black although tmux draws an erase's or a scroll's background there
  (write a character further right on the row and the cells before it show
  that background): a comparison knows only that they are blank.

Colours: read by tmux_capture.py and given as PC attributes there (ANSI's
order swapped back to the PC's, bold the bright bit, blink bit 7, the pane's
default colours light grey on black). Needs tmux and iconv.
"""
import os
import subprocess
import sys
import tempfile
import time

from tmux_capture import pc_cell, rows

COLS, ROWS = 80, 25
BLANK = bytes((32, 0x07))  # what capture-pane leaves out: a blank in the default colours


HISTORY = 10000


def cells_of_capture(text, count=ROWS):
    """capture-pane -p -e -N output to count rows of 160 bytes (all its rows:
    None), and the cells seen in each row."""
    out = bytearray()
    written = bytearray()
    lines = rows(text)
    if text.endswith("\n"):
        lines = lines[:-1]  # the empty line after the capture's last line end
    for line in lines if count is None else lines[:count]:
        row = b"".join(bytes(pc_cell(cell)) for cell in line)
        written.append(min(COLS, len(row) // 2))
        out += (row + BLANK * COLS)[:COLS * 2]
    while len(out) < COLS * (count or 0) * 2:
        out += BLANK * COLS
        written.append(0)
    return bytes(out), bytes(written)


def show(path, history=False):
    sock = "veltrane-show-%d" % os.getpid()
    work = tempfile.mkdtemp(prefix="tmux_show.")
    config = "/dev/null"
    if history:
        config = os.path.join(work, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g history-limit %d\n" % HISTORY)
    tmux = ["tmux", "-L", sock, "-f", config]
    done = os.path.join(work, "done")
    try:
        command = "stty -opost; iconv -f CP437 -t UTF-8 '%s'; touch '%s'; exec sleep 600" % (
            os.path.abspath(path), done)
        subprocess.run(tmux + ["new-session", "-d", "-s", "show", "-x", str(COLS), "-y", str(ROWS),
                               "env TERM=xterm-256color LANG=C.UTF-8 sh -c \"%s\"" % command],
                       check=True)
        subprocess.run(tmux + ["set-option", "-t", "show", "status", "off"], check=True,
                       stdout=subprocess.DEVNULL)
        deadline = time.time() + 20
        while not os.path.exists(done):
            if time.time() > deadline:
                raise SystemExit("tmux_show.py: the pane did not finish")
            time.sleep(0.02)
        # The pane's output may still be on its way into tmux: read until two
        # captures in a row agree.
        last = None
        while True:
            time.sleep(0.05)
            text = subprocess.run(tmux + ["capture-pane", "-p", "-e", "-N", "-t", "show"] +
                                  (["-S", "-"] if history else []),
                                  check=True, capture_output=True).stdout.decode("utf-8", "replace")
            cursor = subprocess.run(tmux + ["display-message", "-p", "-t", "show",
                                            "#{cursor_x} #{cursor_y}"],
                                    check=True, capture_output=True, text=True).stdout.split()
            if (text, cursor) == last:
                break
            last = (text, cursor)
        cells, written = cells_of_capture(text, None if history else ROWS)
        return cells, bytes(int(v) for v in cursor), written
    finally:
        subprocess.run(tmux + ["kill-server"], stderr=subprocess.DEVNULL)
        for name in os.listdir(work):
            os.unlink(os.path.join(work, name))
        os.rmdir(work)


def main(argv):
    history = bool(argv) and argv[0] == "--history"
    argv = argv[1:] if history else argv
    outs = {"--cursor": None, "--written": None}
    while len(argv) >= 2 and argv[0] in outs:
        outs[argv[0]], argv = argv[1], argv[2:]
    if len(argv) != 2:
        print("usage: tmux_show.py [--history] [--cursor CURSOR_OUT] [--written WRITTEN_OUT] FILE"
              " SCREEN_OUT", file=sys.stderr)
        return 2
    cells, cursor, written = show(argv[0], history)
    for name, data in ((argv[1], cells), (outs["--cursor"], cursor), (outs["--written"], written)):
        if name:
            with open(name, "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
