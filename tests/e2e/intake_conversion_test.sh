# The intake dialog in a real terminal: a missing name, a short file, the
# sample image with its ruler, labels and question, the output kind and the
# framing questions up to the finishing question; the colour file is created
# under the derived name. Then an empty name ends the next conversion with 0.
source "$(dirname "$0")/lib.sh"
# The image holds box-drawing characters: count columns as characters.
export LC_ALL=C.UTF-8

cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$E2E_WORK/"
head -c 3999 "$VELTRANE_SOURCE/samples/WELCOME.BIN" >"$E2E_WORK/SHORT.BIN"
prompt="Enter Name of Binary File to Convert ===>> "

# expect_colour ROW SGR TEXT: TEXT on screen row ROW starts in the colour that
# the escape ESC[SGR]m gives (a background escape may come between them). At
# 256 colours the PC's are the palette's nearest: light red 203, yellow 227,
# white 231, black 16.
expect_colour() {
  local line esc=$'\e'
  line=$(e2e_screen_escapes | sed -n "${1}p")
  [[ "$line" == *"${esc}[$2m$3"* || "$line" == *"${esc}[$2m${esc}[48;5;16m$3"* ]] ||
    e2e_fail "row $1: '$3' not in colour $2"
}

e2e_start
e2e_wait_for "Press Any Key to Continue"
e2e_keys x
e2e_wait_for "$prompt"
e2e_expect_row 1 1 "Drive: is Optional.  Press Return Only to Exit ...."
e2e_expect_row 3 4 "$prompt"

e2e_type "NOPE.BIN"
e2e_keys Enter
e2e_wait_for "The Given file Does not exist"
e2e_expect_row 3 4 "${prompt}NOPE.BIN"
e2e_expect_row 6 4 "The Given file Does not exist .... "
e2e_expect_row 4 4 "$prompt"
expect_colour 6 "38;5;203" "The Given file"
expect_colour 4 "38;5;227" "Enter Name"

e2e_type "SHORT.BIN"
e2e_keys Enter
e2e_wait_for "does not appear to be a Binary File"
e2e_expect_row 1 1 "The File Specified does not appear to be a Binary File !!"
e2e_expect_row 3 1 "Drive: is Optional.  Press Return Only to Exit ...."
e2e_expect_row 5 4 "$prompt"

e2e_type "WELCOME.BIN"
e2e_keys Enter
e2e_wait_for "Is this the right screen"
for row in $(seq 1 25); do
  e2e_expect_row "$row" 1 "$(printf '%2d' "$row")"
done
e2e_expect_row 11 12 "Hello, caller!"
e2e_expect_row 22 70 "Left Hand"
e2e_expect_row 23 70 "Row #'s"
e2e_expect_row 24 1 "24 Is this the right screen ??  Press Y or N .... "
e2e_expect_row 24 70 "Not your"
e2e_expect_row 25 1 "25      "
e2e_expect_row 25 70 "Screen"
expect_colour 22 "38;5;231" "Left Hand"
expect_colour 24 "38;5;227" "Is this the right screen"
[[ $(e2e_tmux_format '#{cursor_x},#{cursor_y}') == "2,23" ]] ||
  e2e_fail "cursor not at (3,24): $(e2e_tmux_format '#{cursor_x},#{cursor_y}')"

e2e_keys y
e2e_wait_for "Press A  for ANSI Color"
e2e_expect_row 24 4 "   Press A  for ANSI Color    (ZK extensions .CBS)"
e2e_expect_row 25 4 "   Press B  for Black & White (ZK extensions .BBS) ..."

e2e_keys a
e2e_wait_for "Enter the Number of Active Text Lines"
e2e_expect_row 24 4 "Enter the Number of Active Text Lines ===>> "
e2e_expect_row 25 4 "Answer above is usually the Max you see in the left Column"
[[ $(e2e_tmux_format '#{cursor_x},#{cursor_y}') == "47,23" ]] ||
  e2e_fail "cursor not at (48,24): $(e2e_tmux_format '#{cursor_x},#{cursor_y}')"

e2e_type "25"
e2e_keys Enter
e2e_wait_for "Include a Clear Screen"
e2e_expect_row 24 4 "This is usually for you ZKWELCOM screen"
e2e_expect_row 25 4 "Include a Clear Screen at the Beginning of the file ?? Y/N .."
e2e_keys n
e2e_wait_for "Home the Cursor at the Start"
e2e_expect_row 24 4 "This is usually Yes to Overwrite & Clean up bottom"
e2e_expect_row 25 4 "Home the Cursor at the Start ??  Press Y or N .... "
e2e_keys n

e2e_wait_for "Finished ! Another Conversion ? Press Y or N ..." 30
[[ -f "$E2E_WORK/WELCOME.COL" ]] || e2e_fail "WELCOME.COL was not created"
cmp -s "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$E2E_WORK/WELCOME.BIN" || e2e_fail "the image changed"

e2e_keys y
e2e_wait_for "Drive: is Optional"
e2e_keys Enter
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"
extra=$(cd "$E2E_WORK" && ls | grep -v -x -e WELCOME.BIN -e WELCOME.COL -e SHORT.BIN || true)
[[ -z "$extra" ]] || e2e_fail "unexpected files: $extra"
echo "PASS"
