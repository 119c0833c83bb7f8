# Colour conversions of the sample image in a real terminal, one for each
# framing answer, in one run: clear screen with and without cursor up, cursor
# home with and without the menu clean-up, and neither. Each file must be the
# one veltrane_encode makes for the same answers, and the status panel must
# show the conversion's counts when the tail's question comes up.
source "$(dirname "$0")/lib.sh"
# The panel holds box-drawing characters: count columns as characters.
export LC_ALL=C.UTF-8

e2e_need_encode
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$E2E_WORK/"
prompt="Enter Name of Binary File to Convert ===>> "

# panel_counts FILE FORM: "LINES LENGTH", the File Lines and Length fields'
# values: the line count, and the last line's length as stored (an
# unpositioned line's cursor prefix is put on after it is counted).
panel_counts() {
  python3 - "$1" "$2" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
lines = data[:data.rindex(b"\r\n")].split(b"\r\n")
last = lines[-1]
if sys.argv[2] == "none" and len(lines) > 1:
    for prefix in (b"\x1b[u", b"\x1b[A"):
        if last.startswith(prefix):
            last = last[len(prefix):]
print(len(lines), len(last))
PY
}

# expect_panel ROWS FORM: the counters and labels after encoding ROWS rows.
expect_panel() {
  local rows=$1 form=$2 counts lines length
  "$ENCODE" "$E2E_WORK/WELCOME.BIN" "$E2E_WORK/expected-counts.COL" "$rows" "$form"
  read -r lines length < <(panel_counts "$E2E_WORK/expected-counts.COL" "$form")
  e2e_expect_row 5 9 "$(printf 'Chars.[%4d]' $((rows * 160)))"
  e2e_expect_row 5 24 "$(printf 'Text Lines [%2d]' "$rows")"
  e2e_expect_row 5 42 "$(printf 'File Lines [%2d]' "$lines")"
  e2e_expect_row 5 60 "$(printf 'Length [%3d]' "$length")"
  e2e_expect_row 8 28 "    Escape Code   Total"
  e2e_expect_row 9 28 "┌────────────────┬─────┐"
  e2e_expect_row 11 28 "└────────────────┴─────┘"
  # The escape built last ends in column 43, its ESC shown as a glyph.
  local box
  box=$(e2e_row 10)
  [[ $box =~ ^.{27}│\ *←\[0\;[0-9\;]*m\ │\ *[0-9]+\ *│ && ${box:42:1} == m ]] ||
    e2e_fail "escape box: '$box'"
  e2e_expect_row 15 29 "Output is WELCOME.COL    "
  e2e_expect_row 2 1 "╔══════════════════"
}

# convert NAME ROWS CLEAR [ANSWERS...]: one colour conversion of WELCOME.BIN;
# the answers go to the home question and the tail's questions, then the
# file is kept as NAME.COL.
convert() {
  local name=$1 rows=$2 clear=$3
  shift 3
  e2e_wait_for "$prompt"
  e2e_open_image "WELCOME.BIN"
  e2e_choose_output a "$rows"
  e2e_wait_for "Include a Clear Screen"
  e2e_keys "$clear"
  local form=clear
  if [[ $clear == n ]]; then
    e2e_wait_for "Home the Cursor at the Start"
    e2e_keys "$1"
    if [[ $1 == y ]]; then form=home; else form=none; fi
    shift
  fi
  case $form in
    clear) e2e_wait_for "Do you wish to position the cursor UP after the Display ??" 30 ;;
    home) e2e_wait_for "Is This a Menu or Internal Bulletin File ?? Press Y or N ..." 30 ;;
    none) e2e_wait_for "Finished ! Another Conversion ? Press Y or N ..." 30 ;;
  esac
  expect_panel "$rows" "$form"
  local answer
  for answer in "$@"; do
    if [[ $answer == [yn] ]]; then
      e2e_keys "$answer"
    else
      e2e_wait_for "How Many Lines Up ?? ===>> "
      e2e_type "$answer"
      e2e_keys Enter
    fi
  done
  e2e_wait_for "Finished ! Another Conversion ? Press Y or N ..." 30
  cp "$E2E_WORK/WELCOME.COL" "$E2E_WORK/$name.COL"
}

# expect_file NAME ROWS FORM TAIL_KEYS: NAME.COL is what veltrane_encode makes.
expect_file() {
  "$ENCODE" "$E2E_WORK/WELCOME.BIN" "$E2E_WORK/$1.ref" "$2" "$3" --tail "$4" ||
    e2e_fail "veltrane_encode failed for $1"
  cmp "$E2E_WORK/$1.COL" "$E2E_WORK/$1.ref" || e2e_fail "$1.COL differs from veltrane_encode's"
}

e2e_start
e2e_wait_for "Press Any Key to Continue"
e2e_keys x

convert clear-noup 25 y n
expect_file clear-noup 25 clear N
e2e_keys y
convert clear-up 23 y y 1
expect_file clear-up 23 clear $'Y1\r'
# The lines-up answer's text goes into the escape: ESC "[1A" ends the file.
[[ $(tail -c 4 "$E2E_WORK/clear-up.COL") == $'\e[1A' ]] || e2e_fail "no cursor-up escape"
e2e_keys y
convert home-menu 12 n y y
expect_file home-menu 12 home Y
# The clean-up from row 13 down to 21 and back.
cleanup=$'\e[0m\e[13;1f\e[K'"$(printf '\e[B\e[K%.0s' {14..21})"$'\e[13;1f'
[[ $(tail -c ${#cleanup} "$E2E_WORK/home-menu.COL") == "$cleanup" ]] ||
  e2e_fail "the clean-up tail is wrong"
e2e_keys y
convert home-plain 18 n y n
expect_file home-plain 18 home N
e2e_keys y
convert unpositioned 25 n n
expect_file unpositioned 25 none ""
[[ $(head -c 7 "$E2E_WORK/unpositioned.COL") == $'\e[25;1H' ]] || e2e_fail "unpositioned start"

e2e_keys n
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"
echo "PASS"
