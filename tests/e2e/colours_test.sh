# The 16 PC colours as each kind of terminal gets them, read back from tmux
# (capture-pane -e): at 256 colours the palette entry nearest to the VGA
# colour, with direct colour (COLORTERM=truecolor) the VGA RGB itself, and
# on 8-colour terminals (xterm, screen) the terminal's own colours with the
# bright ones bold, dark grey (08h, 88h) as bold black rather than nothing.
source "$(dirname "$0")/lib.sh"
SCREEN="$(dirname "$0")/faults_screen.py"

# Row 1: "A".."P" in colours 0-15 on black (0 on light grey, to be seen);
# row 2: "a".."h" in white on backgrounds 0-7; row 3: "X" in 08h, 88h.
e2e_image palette "$E2E_WORK/PAL.BIN"

# What each kind of terminal should get, in faults_screen.py's terms.
cat >"$E2E_META/expect.py" <<'PY'
import re
import sys
kind = sys.argv[1]
# Cells are "char/fg/bg/flags" between blanks; the char may be a blank itself.
CELL = re.compile(r"(.)/([^/ ]*)/([^/ ]*)/([^ ]*)(?: |$)")
rows = [CELL.findall(line) for line in sys.stdin.read().split("\n")[:3]]
vga = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
nearest = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]
ansi = [0, 4, 2, 6, 1, 5, 3, 7]
def colour(c):
    if kind == "256":
        return "c%d" % nearest[c]
    if kind == "direct":
        # Black is colour 0 of the direct-colour descriptions, sent as the palette's.
        return "0" if c == 0 else "rgb%d,%d,%d" % (vga[c] >> 16, vga[c] >> 8 & 255, vga[c] & 255)
    return str(ansi[c & 7])
def bold(c):
    return kind == "8" and c >= 8
def cell(row, col):
    ch, fg, bg, flags = rows[row][col]
    return ch, fg, bg, set(filter(None, flags.split(",")))
bad = []
def expect(row, col, ch, fg, bg, flags):
    got = cell(row, col)
    if got != (ch, colour(fg), colour(bg), flags):
        bad.append("row %d col %d: got %s, want %s" % (row + 1, col + 1, got,
                   (ch, colour(fg), colour(bg), flags)))
for c in range(16):
    expect(0, 2 + c, chr(65 + c), c & 7 if kind == "8" else c, 7 if c == 0 else 0,
           {"bold"} if bold(c) else set())
for j in range(8):
    expect(1, 2 + j, chr(97 + j), 7 if kind == "8" else 15, j, {"bold"} if kind == "8" else set())
expect(2, 2, "X", 0 if kind == "8" else 8, 0, {"bold"} if kind == "8" else set())
expect(2, 3, "X", 0 if kind == "8" else 8, 0, {"bold", "blink"} if kind == "8" else {"blink"})
if bad:
    print("\n".join(bad), file=sys.stderr)
    sys.exit(1)
PY
check() {
  e2e_screen_escapes | python3 "$SCREEN" | python3 "$E2E_META/expect.py" "$2" ||
    e2e_fail "$1: colours"
}

for terminal in "TERM=xterm:8" "TERM=xterm-256color:256" "TERM=xterm-256color COLORTERM=truecolor:direct" \
  "TERM=screen:8"; do
  E2E_ENV=${terminal%:*}
  e2e_to_name_prompt
  e2e_type "PAL.BIN"
  e2e_keys Enter
  e2e_wait_for "Is this the right screen"
  check "$E2E_ENV" "${terminal##*:}"
  e2e_stop
done
echo PASS
