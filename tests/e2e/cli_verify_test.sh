# The command line's checks of how callers will see a file: --verify after a
# conversion, --verify-only of an existing file, --decode back to a screen
# image, and the pictures of --png, without a terminal.
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$W/"
# A random screen whose lines break mid-row where the colour changes: the
# xterm family restores an older colour there.
e2e_image random 1 RANDOM.BIN

# expect_run CODE STDOUT-FILE STDERR-FILE COMMAND...: runs without a terminal, checks the exit code.
expect_run() {
  local want="$1" out="$2" err="$3"
  shift 3
  local code=0
  setsid "$@" </dev/null >"$out" 2>"$err" || code=$?
  [[ "$code" == "$want" ]] || e2e_fail "$*: exit code $code, expected $want; stderr: $(cat "$err")"
}

# An exact file: one line, exit 0, the colour file as the conversion makes it.
expect_run 0 out err "$VELTRANE" --clear --lines 23 --verify WELCOME.BIN
[[ $(cat out) == "WELCOME.COL: exact on DOS console, BBS terminal, xterm and xterm.js" ]] || e2e_fail "exact: $(cat out)"
[[ ! -s err ]] || e2e_fail "exact: stderr $(cat err)"
expect_run 0 plain.col err "$VELTRANE" --clear --lines 23 -o - WELCOME.BIN
cmp plain.col WELCOME.COL || e2e_fail "--verify changed the colour file"

# A scrolled one: 25 active lines scroll on every console; exit 3, 23 suggested.
expect_run 3 out err "$VELTRANE" --clear --lines 25 --verify WELCOME.BIN
grep -q '^WELCOME.COL: DOS console: [0-9]* cells differ from row 1 (the screen scrolled at row 25); BBS terminal: [0-9]* cells differ from row 1 (the screen scrolled at row 25); xterm: [0-9]* cells differ from row 1 (the screen scrolled at row 25); xterm.js: [0-9]* cells differ from row 1 (the screen scrolled at row 25); 24 and 25 active lines scroll on every console: use 23$' out ||
  e2e_fail "scrolled: $(cat out)"

# A restored colour: exact on the DOS console (exit 0), not on xterm.
expect_run 0 out err "$VELTRANE" --home --lines 12 --verify RANDOM.BIN
[[ $(cat out) == "RANDOM.COL: exact on DOS console and BBS terminal; xterm: 2 cells differ at 51,1 37,11 (ESC [u restored an older colour); xterm.js: 2 cells differ at 51,1 37,11 (ESC [u restored an older colour)" ]] ||
  e2e_fail "restored colour: $(cat out)"

# --verify-only of the files just made gives the same lines; --lines as above.
expect_run 0 out err "$VELTRANE" --lines 12 --verify-only RANDOM.COL --against RANDOM.BIN
[[ $(cat out) == "RANDOM.COL: exact on DOS console and BBS terminal; xterm: 2 cells differ at 51,1 37,11 (ESC [u restored an older colour); xterm.js: 2 cells differ at 51,1 37,11 (ESC [u restored an older colour)" ]] ||
  e2e_fail "verify-only: $(cat out)"
"$VELTRANE" --clear --lines 25 WELCOME.BIN
expect_run 3 out err "$VELTRANE" --lines 25 --verify-only WELCOME.COL --against WELCOME.BIN
grep -q 'the screen scrolled at row 25' out || e2e_fail "verify-only scrolled: $(cat out)"
expect_run 1 out err "$VELTRANE" --verify-only NOSUCH.COL --against WELCOME.BIN
[[ $(cat err) == "veltrane: NOSUCH.COL: not found" ]] || e2e_fail "verify-only missing: $(cat err)"

# Mistakes: --verify with --bw, --against without --verify-only, --decode with --clear.
for args in "--bw --verify WELCOME.BIN" "--against WELCOME.BIN WELCOME.COL" \
  "--verify-only WELCOME.COL" "--decode --clear WELCOME.COL" "--verify-only X.COL --against WELCOME.BIN WELCOME.BIN"; do
  # shellcheck disable=SC2086
  expect_run 2 out err "$VELTRANE" $args
  head -1 err | grep -q '^veltrane: ' || e2e_fail "$args: first line $(head -1 err)"
done

# --decode: the round trip gives back the active rows where --verify says exact.
"$VELTRANE" --clear --lines 23 WELCOME.BIN
expect_run 0 out err "$VELTRANE" --decode WELCOME.COL -o back/
[[ -s back/WELCOME.BIN && ! -s err ]] || e2e_fail "decode into back/: $(ls back) $(cat err)"
python3 - back/WELCOME.BIN WELCOME.BIN 23 <<'PY' || e2e_fail "the decoded rows differ"
import sys
back, image, rows = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read(), int(sys.argv[3])
assert len(back) == 4000, len(back)
assert back[:rows * 160] == image[:rows * 160]
PY
expect_run 0 stdout.bin err "$VELTRANE" --decode -o - WELCOME.COL
cmp stdout.bin back/WELCOME.BIN || e2e_fail "decode to standard output differs"
# Beside the input, and refused where it would replace the input.
mkdir beside && cp WELCOME.COL beside/ && "$VELTRANE" --decode beside/WELCOME.COL
cmp beside/WELCOME.BIN back/WELCOME.BIN || e2e_fail "decode beside the input differs"
cp WELCOME.BIN SELF.BIN
expect_run 1 out err "$VELTRANE" --decode SELF.BIN
[[ $(cat err) == "veltrane: SELF.BIN: the output SELF.BIN would replace it" ]] || e2e_fail "decode onto itself: $(cat err)"

# Unknown escapes are skipped and counted in a warning; the run still succeeds.
printf '\033[2J\033[0;1;33mA\033[?25lB\033[3mC\033[5nD\033%%GE\r\n' > ODD.ANS
expect_run 0 out err "$VELTRANE" --decode ODD.ANS
[[ $(cat err) == "veltrane: ODD.ANS: 4 unknown escape sequences skipped" ]] || e2e_fail "unknown: $(cat err)"
python3 - ODD.BIN <<'PY' || e2e_fail "ODD.BIN: wrong cells"
import sys
cells = open(sys.argv[1], "rb").read()
# ESC [? ends at the "?" on the DOS console, so "25lB" is text; ESC %% drops
# its byte, "G" stays.
text = bytes(cells[0:20:2])
assert text == b"A25lBCDGE ", text
assert cells[1] == 0x0E, hex(cells[1])
PY

# --png: the picture as the ansilove command draws it, byte for byte, blink
# on the cell's own background as it draws blink in ANSI art (the reference
# .BIN has bit 7 cleared: ansilove's .BIN reader draws 8xh on dark grey);
# with --verify also the DOS console's view, which for an exact file looks alike.
expect_run 0 out err "$VELTRANE" --png WELCOME.BIN
[[ ! -e WELCOME.png.COL ]] || e2e_fail "--png wrote a colour file"
blink_as_ansi() {
  python3 -c 'import sys; d = bytearray(open(sys.argv[1], "rb").read()[:4000]); d[1::2] = bytes(a & 0x7F for a in d[1::2]); open(sys.argv[2], "wb").write(d)' "$1" "$2"
}
blink_as_ansi WELCOME.BIN WELCOME.ref.BIN
ansilove -c 80 -o ansilove.png WELCOME.ref.BIN >/dev/null
cmp WELCOME.png ansilove.png || e2e_fail "WELCOME.png differs from ansilove's picture"
expect_run 0 out err "$VELTRANE" --clear --lines 23 --verify --png -o pics/ WELCOME.BIN
[[ -s pics/WELCOME.COL && -s pics/WELCOME.png && -s pics/WELCOME.dos.png ]] || e2e_fail "pics/: $(ls pics)"
cmp pics/WELCOME.png ansilove.png || e2e_fail "pics/WELCOME.png differs"
"$VELTRANE" --decode -o - pics/WELCOME.COL > shown.BIN
blink_as_ansi shown.BIN shown.ref.BIN
ansilove -c 80 -o shown.png shown.ref.BIN >/dev/null
cmp pics/WELCOME.dos.png shown.png || e2e_fail "WELCOME.dos.png is not the decoded screen's picture"

# The picture library is opened when a picture is drawn, not at every start.
if ldd "$VELTRANE" >/dev/null 2>&1; then
  ! ldd "$VELTRANE" | grep -q libansilove || e2e_fail "the program loads libansilove at start"
fi

# Callers' screens of 24 rows: 23 active lines scroll there, 22 fit; only 24 and 25 are heights.
"$VELTRANE" --clear --lines 23 --verify --rows 24 WELCOME.BIN >out && e2e_fail "--rows 24: exit 0"
grep -q '(the screen scrolled at row 24);.*; 23 and 24 active lines scroll on a screen of that height: use 22$' out ||
  e2e_fail "--rows 24, 23 lines: $(cat out)"
expect_run 0 out err "$VELTRANE" --clear --lines 22 --verify --rows 24 WELCOME.BIN
[[ $(cat out) == "WELCOME.COL: exact on DOS console, BBS terminal, xterm and xterm.js" ]] ||
  e2e_fail "--rows 24, 22 lines: $(cat out)"
expect_run 2 out err "$VELTRANE" --verify --rows 26 WELCOME.BIN
grep -q '^veltrane: --rows: "26" is not 24 or 25$' err || e2e_fail "--rows 26: $(cat err)"
