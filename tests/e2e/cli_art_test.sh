# The command line with the art sysops hold: ANSI files and binary pictures
# taller than a screen, iCE colours, through conversion, decode, UTF-8 and
# verify; and the refusals, each one line and the run going on.
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"
mkdir art
python3 - <<'PY'
import struct
def record(height=0, flags=0, file_type=1, width=80):
    rec = b"SAUCE00" + b" " * 83 + struct.pack("<I", 0) + bytes([1, file_type])
    rec += struct.pack("<HH", width, height) + b"\0" * 4 + bytes([0, flags]) + b"\0" * 22
    return b"\x1a" + rec
rows = b"".join(b"\x1b[1;3%dm row %02d \x1b[0m\r\n" % (r % 8, r) for r in range(60))
open("art/NEWS.ANS", "wb").write(rows + record())
open("art/ICE.ANS", "wb").write(b"\x1b[5;41mhot\x1b[0m" + record(flags=1))
tall = bytearray()
for r in range(50):
    for c in range(80):
        tall += bytes([ord("A") + r % 26, 0x07 + (r % 7) * 16])
open("art/TALL.BIN", "wb").write(bytes(tall))
open("MOVIE.ANS", "wb").write(b"frame" + record(file_type=2))
open("WIDE.ANS", "wb").write(b"wide" + record(width=132))
PY


# A directory gives its .ANS and .BIN files, whatever their height.
e2e_expect_run 0 err "$VELTRANE" --clear -o bbs/ art/
[[ $(ls bbs | LC_ALL=C sort | tr '\n' ' ') == "ICE.COL NEWS.COL TALL.COL " ]] ||
  e2e_fail "bbs/ holds: $(ls bbs)"
head -c 16 bbs/ICE.COL | cmp - <(printf '\033[?33h\033[?35h\r\033[K') || e2e_fail "the iCE file does not switch first"

# Verify follows every row of the tall ones, and names the iCE cells a DOS console blinks.
e2e_expect_run 0 err "$VELTRANE" --clear --verify -o checked/ art/NEWS.ANS art/TALL.BIN >verdicts
cat >want <<'TXT'
NEWS.COL: exact on DOS console, BBS terminal, xterm and xterm.js
TALL.COL: exact on DOS console, BBS terminal, xterm and xterm.js
TXT
diff want verdicts || e2e_fail "verdicts of the tall pictures differ"
e2e_expect_run 0 err "$VELTRANE" --verify -o checked/ art/ICE.ANS >verdict
grep -q "the DOS console, xterm and xterm.js show 3 iCE cells blinking, not on a bright background" verdict ||
  e2e_fail "the iCE cells are not named: $(cat verdict)"

# Decode: the whole picture with a record giving its height; it converts back the same.
e2e_expect_run 0 err "$VELTRANE" --decode -o bins/ art/NEWS.ANS
[[ $(stat -c %s bins/NEWS.BIN) == $((60 * 160 + 129)) ]] || e2e_fail "NEWS.BIN: $(stat -c %s bins/NEWS.BIN) bytes"
e2e_expect_run 0 err "$VELTRANE" --clear -o - bins/NEWS.BIN >again.col
cmp again.col bbs/NEWS.COL || e2e_fail "the decoded picture converts otherwise"

# UTF-8: every row, each ended by a reset and CR LF; black & white: every row and a CR.
e2e_expect_run 0 err "$VELTRANE" --utf8 -o - art/TALL.BIN >tall.txt
[[ $(grep -c $'\033\\[0m\r$' tall.txt) == 50 ]] || e2e_fail "UTF-8 rows: $(grep -c $'\r$' tall.txt)"
e2e_expect_run 0 err "$VELTRANE" --bw -o - art/TALL.BIN >tall.bw
[[ $(stat -c %s tall.bw) == $((1 + 50 * 81)) ]] || e2e_fail "B&W: $(stat -c %s tall.bw) bytes"

# Refusals: one line each, and the rest of the run converts.
e2e_expect_run 1 err "$VELTRANE" --home -o homed/ art/TALL.BIN MOVIE.ANS WIDE.ANS art/ICE.ANS
cat >want <<'TXT'
veltrane: art/TALL.BIN: --home positions the picture on one screen, and this one has 50 active lines (more than 25 scroll)
veltrane: MOVIE.ANS: an ANSiMation (a moving picture), not a still picture
veltrane: WIDE.ANS: a 132-column picture (only 80-column pictures convert)
TXT
diff want err || e2e_fail "refusal lines differ"
[[ -s homed/ICE.COL && ! -e homed/TALL.COL ]] || e2e_fail "homed/ holds: $(ls homed)"
echo "PASS"
