# An image whose characters include ESC, CR, LF, BEL, NUL and DEL among
# plain text. Shown, reviewed and converted, not one of them reaches the
# terminal as a control: the terminal's byte stream holds no BEL, NUL or DEL
# at all, and the screen shows each as its glyph (blank for NUL) at exactly
# its cell, with the rows around them in place. The colour and the black &
# white file hold the characters unchanged.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
e2e_need_encode
e2e_image hostile "$E2E_WORK/EVIL.BIN"
stream="$E2E_META/stream"

# The glyphs of the image's rows 1-3 and of the last cell of row 23, as the
# screen must show them: 27 ←, 13 ♪, 10 ◙, 7 •, 0 blank, 127 ⌂.
cycle="←♪◙• ⌂"
row2=""
for ((i = 0; i < 78; i++)); do row2+="${cycle:i%6:1}"; done
row1="A←B♪C◙D•E F⌂G"
row1+="$(printf '%*s' $((77 - ${#row1})) '')◙"

# expect_image ruler|plain: rows 1-4 as they stand, behind the row ruler or
# (in the review) without it, and the last cell of row 23.
expect_image() {
  local row line want
  local -a rows=("$row1" "$row2" "Plain text after the controls" "")
  for row in 1 2 3 4; do
    if [[ "$1" == ruler ]]; then want=$(printf '%2d' "$row"); else want="  "; fi
    want+="${rows[row - 1]}"
    line=$(e2e_row "$row")
    # The pane may or may not keep the blanks at the end of a row.
    [[ "${line%"${line##*[! ]}"}" == "${want%"${want##*[! ]}"}" ]] ||
      e2e_fail "row $row: expected '$want', got '$line'"
  done
  e2e_expect_row 23 80 "♪"
}

no_controls() {
  [[ -s "$stream" ]] || e2e_fail "nothing recorded from the terminal"
  grep -q "←" "$stream" || e2e_fail "the recorded stream lacks the glyphs"
  local found
  found=$(LC_ALL=C tr -dc '\000\007\177' <"$stream" | od -An -c | tr -s ' ')
  [[ -z "$found" ]] || e2e_fail "$1: control bytes reached the terminal:$found"
}

e2e_start
e2e_record "$stream"
e2e_wait_for "Press Any Key to Continue"
e2e_keys x

# Shown for confirmation, then converted to colour.
e2e_wait_for "Enter Name of Binary File to Convert ===>> "
e2e_type EVIL.BIN
e2e_keys Enter
e2e_wait_for "Is this the right screen"
expect_image ruler
no_controls "the shown image"
e2e_keys y
e2e_choose_output a 25
e2e_wait_for "Include a Clear Screen"
e2e_keys y
e2e_wait_for "Do you wish to position the cursor UP after the Display ??"
e2e_keys n
e2e_wait_for "Finished ! Another Conversion ?"
no_controls "the status panel"

# Again, to black & white, through the review of the substituted copy.
e2e_keys y
e2e_wait_for "Enter Name of Binary File to Convert ===>> "
e2e_open_image EVIL.BIN
e2e_choose_output b 25
e2e_wait_for "Do you wish to replace IBM graphics Characters"
e2e_keys y
e2e_wait_for "Enter Number of IBM Character to Change (0 to Exit)..."
e2e_type 0
e2e_keys Enter
e2e_wait_for "How's This ?? ... "
expect_image plain
no_controls "the review"
e2e_keys u
e2e_wait_for "Finished ! Another Conversion ?"
e2e_keys n
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"
no_controls "the whole run"

# The files: the characters as they stand, controls included.
"$ENCODE" "$E2E_WORK/EVIL.BIN" "$E2E_META/want.COL" 25 clear --tail N
cmp "$E2E_META/want.COL" "$E2E_WORK/EVIL.COL" || e2e_fail "EVIL.COL differs from the encoder's"
python3 - "$E2E_WORK/EVIL.COL" <<'PY' || e2e_fail "EVIL.COL lacks row 1 as it stands"
import sys
sys.exit(b"  A\x1bB\rC\nD\x07E\x00F\x7fG" not in open(sys.argv[1], "rb").read())
PY
e2e_bw_file "$E2E_WORK/EVIL.BIN" 25 "$E2E_META/want.B&W"
[[ $(wc -c <"$E2E_WORK/EVIL.B&W") == $((1 + 81 * 25)) ]] || e2e_fail "EVIL.B&W is not 2026 bytes"
cmp "$E2E_META/want.B&W" "$E2E_WORK/EVIL.B&W" || e2e_fail "EVIL.B&W is not the rows as they stand"
echo PASS
