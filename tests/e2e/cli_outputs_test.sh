# What the command line writes and where, without a terminal: one naming
# rule for every output, no output over an input or another output, pictures
# and decoded images kept unless --force, standard output for one output,
# write errors on standard output, names shown visibly, reasons in words.
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" A.BIN

# expect_run CODE COMMAND...: runs without a terminal (out, err), checks the exit code.
expect_run() {
  local want="$1"
  shift
  local code=0
  timeout 20 setsid "$@" </dev/null >out 2>err || code=$?
  [[ "$code" == "$want" ]] || e2e_fail "$*: exit code $code, expected $want; stderr: $(cat err)"
}

# One naming rule: MY.PIC.BIN gives MY.* for every kind of output.
cp A.BIN MY.PIC.BIN
expect_run 0 "$VELTRANE" --clear --lines 23 --verify --png MY.PIC.BIN
[[ -s MY.COL && -s MY.png && -s MY.dos.png && ! -e MY.PIC.png ]] || e2e_fail "names: $(ls)"
expect_run 0 "$VELTRANE" --decode -o back MY.COL
[[ -s back/MY.BIN ]] || e2e_fail "decoded name: $(ls back)"

# Pictures never replace an input or each other; existing ones only with --force.
mkdir d1 d2 && cp A.BIN d1/X.BIN && cp A.BIN d2/X.BIN && cp A.BIN A.bin && cp A.BIN P.png
expect_run 1 "$VELTRANE" --png -o pics d1/X.BIN d2/X.BIN A.BIN A.bin P.png
cat >want <<'TXT'
veltrane: d2/X.BIN: the output pics/X.png would replace that of d1/X.BIN
veltrane: A.bin: the output pics/A.png would replace that of A.BIN
TXT
diff want err || e2e_fail "picture collisions: $(cat err)"
expect_run 1 "$VELTRANE" --png P.png
[[ $(cat err) == "veltrane: P.png: the output P.png would replace it" ]] || e2e_fail "P.png: $(cat err)"
cmp P.png A.BIN || e2e_fail "the input P.png was replaced"
expect_run 1 "$VELTRANE" --png -o pics A.BIN
[[ $(cat err) == "veltrane: A.BIN: the output pics/A.png already exists (--force replaces it)" ]] ||
  e2e_fail "existing picture: $(cat err)"
expect_run 0 "$VELTRANE" --png --force -o pics A.BIN

# --decode keeps the image beside its colour file unless --force.
cp MY.COL WELCOME.COL && cp A.BIN WELCOME.BIN
expect_run 1 "$VELTRANE" --decode WELCOME.COL
[[ $(cat err) == "veltrane: WELCOME.COL: the output WELCOME.BIN already exists (--force replaces it)" ]] ||
  e2e_fail "decode over an image: $(cat err)"
cmp WELCOME.BIN A.BIN || e2e_fail "the image beside the colour file was replaced"
expect_run 0 "$VELTRANE" --decode --force WELCOME.COL
cmp WELCOME.BIN back/MY.BIN || e2e_fail "--force did not replace it"

# -o - for one picture; standard input's picture only there.
expect_run 0 "$VELTRANE" --png -o - A.BIN
cmp out pics/A.png || e2e_fail "--png -o - differs from the picture file"
timeout 20 "$VELTRANE" --png -o - - <A.BIN >stdin.png 2>err || e2e_fail "--png -o - -: $(cat err)"
cmp stdin.png pics/A.png || e2e_fail "standard input's picture differs"
expect_run 2 "$VELTRANE" --png -
grep -q '^veltrane: - and --png: the picture of standard input has no name' err || e2e_fail "--png -: $(cat err)"
[[ ! -e stdin.png.png && ! -e ./-.png ]] || e2e_fail "a picture of standard input was named"

# Options that do nothing together: exit 2, the line names them.
for args in "--png --bw A.BIN" "--png --utf8 A.BIN" "--png --clear A.BIN" "--png --sauce A.BIN" \
  "--png --lines 20 A.BIN" "--verify-only MY.COL --against A.BIN -o pics" "--lines 3 --lines 4 A.BIN"; do
  # shellcheck disable=SC2086
  expect_run 2 "$VELTRANE" $args
  first=${args%% *}
  head -1 err | grep -q -- "^veltrane: .*${first}" || e2e_fail "$args: $(head -1 err)"
done
expect_run 2 "$VELTRANE" -o "" A.BIN
[[ $(head -1 err) == 'veltrane: -o: an empty name is no directory' ]] || e2e_fail '-o "": '"$(head -1 err)"
expect_run 2 "$VELTRANE"  --lines
[[ $(head -1 err) == 'veltrane: --lines needs a value (N|auto)' ]] || e2e_fail "--lines: $(head -1 err)"
expect_run 0 "$VELTRANE" --help
awk 'length > 80 { bad = 1 } END { exit bad }' out || e2e_fail "--help has lines over 80 columns"

# Verdict lines on standard output; a write error there is said and ends with 1.
cp A.BIN B.BIN
expect_run 3 "$VELTRANE" --clear --lines 25 --verify A.BIN B.BIN
[[ $(wc -l <out) == 2 && ! -s err ]] || e2e_fail "verdicts: $(cat out) / $(cat err)"
code=0
setsid "$VELTRANE" --clear --verify A.BIN B.BIN </dev/null >/dev/full 2>err || code=$?
[[ $code == 1 && $(cat err) == "veltrane: standard output: disk full" ]] ||
  e2e_fail "/dev/full: $code $(cat err)"
# A reader that has closed its end before the first verdict line comes (the
# pipe's reading end closed before veltrane starts, so no race decides it).
python3 - "$VELTRANE" >code 2>err <<'PY'
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
done = subprocess.run([sys.argv[1], "--clear", "--verify", "A.BIN", "B.BIN"], stdin=subprocess.DEVNULL,
                      stdout=w, stderr=subprocess.PIPE, start_new_session=True)
sys.stderr.buffer.write(done.stderr)
print(done.returncode)
PY
[[ $(cat code) == 1 && $(cat err) == "veltrane: standard output: broken pipe" ]] ||
  e2e_fail "closed pipe: $(cat code) $(cat err)"
code=0
setsid "$VELTRANE" --help </dev/null >/dev/full 2>err || code=$?
[[ $code == 1 && $(cat err) == "veltrane: standard output: disk full" ]] || e2e_fail "--help to /dev/full"
expect_run 1 "$VELTRANE" -o /dev/full A.BIN
[[ $(cat err) == "veltrane: -o /dev/full: not a directory" ]] || e2e_fail "-o /dev/full: $(cat err)"

# Names with escapes are shown visibly; the files keep their names.
evil=$'\e]0;owned\a\e[2J.BIN'
head -c 10 A.BIN >"$evil"
cp A.BIN $'ok\e[31m\xff.BIN'
expect_run 1 "$VELTRANE" --clear --lines 23 --verify "$evil" $'ok\e[31m\xff.BIN'
[[ $(cat err) == 'veltrane: \x1B]0;owned\x07\x1B[2J.BIN: not a screen image (10 bytes, a screen has 4000)' ]] ||
  e2e_fail "escaped failure line: $(cat -v err)"
[[ $(cat out) == 'ok\x1B[31m\xFF.COL: exact on DOS console, BBS terminal, xterm and xterm.js' ]] || e2e_fail "verdict: $(cat -v out)"
[[ -s $'ok\e[31m\xff.COL' ]] || e2e_fail "the output lost its own name"
! grep -q $'\e' err out || e2e_fail "an escape reached the terminal"

# Reasons that say what is wrong.
python3 - <<'PY'
img = open("A.BIN", "rb").read()[:4000]
rec = bytearray(b"SAUCE00".ljust(128, b" "))
rec[90:94] = (4000).to_bytes(4, "little"); rec[94] = 5; rec[95] = 80; rec[104] = 0
open("WIDE.BIN", "wb").write(img + b"\x1a" + bytes(rec))
PY
expect_run 1 "$VELTRANE" WIDE.BIN
[[ $(cat err) == "veltrane: WIDE.BIN: not a screen image (its SAUCE record says 160 columns; the 4000 bytes before it are not whole rows of 320 bytes, 160 cells of 2 bytes)" ]] ||
  e2e_fail "160 columns: $(cat err)"
# 25 active lines with an end-of-file byte in the picture: the DOS console
# stops there, and the report names that and the answers' scroll.
python3 -c '
b = bytearray(open("A.BIN", "rb").read()[:4000]); b[2 * (80 * 3)] = 0x1A
open("SUB.BIN", "wb").write(b)'
expect_run 3 "$VELTRANE" --clear --lines 25 --verify SUB.BIN
grep -q '^SUB.COL: DOS console: [0-9]* cells differ from row 4 (an end-of-file byte (1Ah) in the picture ends the file at 1,4); BBS terminal: .*; xterm: .*; xterm.js: .*; 24 and 25 active lines scroll on every console: use 23$' out ||
  e2e_fail "end-of-file byte: $(cat out)"
echo "PASS"
