# The hosts' own colour codes from the command line: --format writes each
# family's file under its extension, --verify reads it through its host on
# the four terminals, --decode gives the picture back; the framing a format
# has not is refused in words; --portable makes a .COL alike on all four.
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$W/"
python3 "$VELTRANE_SOURCE/tools/make_sample.py" random 1 RANDOM.BIN

# same_rows DECODED IMAGE ROWS: the decoded screen holds the image's first rows.
same_rows() {
  python3 - "$@" <<'PY'
import sys
back, image, rows = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read(), int(sys.argv[3])
assert len(back) == 4000, len(back)
def look(ch, attr):  # nothing shows on black: a blank, or a glyph in black
    return ("blank", 0) if (ch in (0, 32, 255) or attr & 0x0F == 0) and attr & 0x70 == 0 else (ch, attr)
for i in range(0, rows * 160, 2):
    assert look(back[i], back[i + 1]) == look(image[i], image[i + 1]), (i // 160 + 1, i % 160 // 2 + 1)
PY
}

for pair in ansi:COL pipe:PIP pcboard:PCB wildcat:BBS avatar:AVT ctrl-a:ASC; do
  format=${pair%%:*} ext=${pair##*:}
  "$VELTRANE" --format "$format" --clear --lines 23 --verify WELCOME.BIN >out 2>err ||
    e2e_fail "$format: exit $? $(cat err)"
  [[ $(cat out) == "WELCOME.$ext: exact on DOS console, BBS terminal, xterm and xterm.js" ]] ||
    e2e_fail "$format verify: $(cat out)"
  rm -rf back && "$VELTRANE" --decode --format "$format" "WELCOME.$ext" -o back/ 2>err ||
    e2e_fail "$format decode: $(cat err)"
  same_rows back/WELCOME.BIN WELCOME.BIN 23 || e2e_fail "$format: the decoded rows differ"
  # --verify-only reads the same codes.
  "$VELTRANE" --format "$format" --lines 23 --verify-only "WELCOME.$ext" --against WELCOME.BIN >out ||
    e2e_fail "$format verify-only: $(cat out)"
done

# The console's picture of a host file is drawn from its host's reading: the
# same as the .COL's.
if "$VELTRANE" --clear --lines 23 --verify --png WELCOME.BIN >/dev/null 2>err; then
  mv WELCOME.dos.png col.dos.png && rm -f WELCOME.png
  "$VELTRANE" --format avatar --clear --lines 23 --verify --png WELCOME.BIN >/dev/null ||
    e2e_fail "avatar --png"
  cmp -s WELCOME.dos.png col.dos.png || e2e_fail "the Avatar file's console picture differs"
fi

# The host's codes, not escapes: no ESC in a pipe file, its first code the clear screen.
"$VELTRANE" --format pipe --clear -o - WELCOME.BIN >menu.pip
head -c 3 menu.pip | grep -q '^|CL$' || e2e_fail "pipe clear: $(head -c 10 menu.pip | od -c)"
! grep -q $'\x1b' menu.pip || e2e_fail "pipe file holds an escape"

# A directory of pictures, one file per picture; rows in order for ctrl-a.
mkdir art && cp WELCOME.BIN art/ && cp RANDOM.BIN art/
"$VELTRANE" -q --format ctrl-a -o text/ art/ || e2e_fail "ctrl-a directory"
[[ -s text/WELCOME.ASC && -s text/RANDOM.ASC ]] || e2e_fail "ctrl-a outputs: $(ls text)"

# Framing a format has not is refused in words, exit 2.
for args in "--format pipe --home WELCOME.BIN" "--format ctrl-a --clear --up 2 WELCOME.BIN" \
  "--format pcboard --bw WELCOME.BIN" "--format basic WELCOME.BIN"; do
  # shellcheck disable=SC2086
  code=0 && "$VELTRANE" $args >out 2>err || code=$?
  [[ $code == 2 ]] || e2e_fail "$args: exit $code"
  head -1 err | grep -q '^veltrane: ' || e2e_fail "$args: $(head -1 err)"
done
[[ ! -e WELCOME.PIP || -s WELCOME.PIP ]] || e2e_fail "a refused run left an empty file"

# --portable: the .COL whose colour xterm restored wrongly is exact on all four;
# without it the bytes are the dialog's.
"$VELTRANE" --home --lines 12 -o - RANDOM.BIN >plain.col
"$VELTRANE" --home --lines 12 --portable --verify RANDOM.BIN >out ||
  e2e_fail "portable: exit $? $(cat out)"
[[ $(cat out) == "RANDOM.COL: exact on DOS console, BBS terminal, xterm and xterm.js" ]] ||
  e2e_fail "portable verify: $(cat out)"
! cmp -s plain.col RANDOM.COL || e2e_fail "--portable changed nothing"
"$VELTRANE" --home --lines 12 RANDOM.BIN && cmp plain.col RANDOM.COL || e2e_fail "the plain .COL changed"
