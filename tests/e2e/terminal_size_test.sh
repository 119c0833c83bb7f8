# A terminal smaller than 80 x 25 shows a notice until it is large enough,
# keys typed meanwhile are refused (the operator cannot see what they
# answer), and growing it again redraws the screen exactly. The notice says
# the size and that Ctrl-C leaves, broken between words in a narrow pane;
# Ctrl-C there ends the program with the terminal given back.
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_wait_for "Press Any Key to Continue"
before=$(e2e_screen)
"${E2E_TMUX[@]}" resize-window -t e2e -x 60 -y 20
e2e_wait_for "needs a terminal of at least 80 x 25"
e2e_expect_row 1 1 "veltrane needs a terminal of at least 80 x 25."
e2e_expect_row 2 1 "This one is 60 x 20: please make it larger, or press Ctrl-C"
e2e_expect_row 3 1 "to leave."
e2e_keys x
sleep 0.3
"${E2E_TMUX[@]}" resize-window -t e2e -x 80 -y 25
e2e_wait_for "Press Any Key to Continue"
[[ "$(e2e_screen)" == "$before" ]] || e2e_fail "the screen was not redrawn as it was"

# Narrow panes: every row within the width, no word cut, the words in order.
notice="veltrane needs a terminal of at least 80 x 25. This one is WIDTH x 12: please make it larger, or press Ctrl-C to leave."
for width in 30 17; do
  "${E2E_TMUX[@]}" resize-window -t e2e -x "$width" -y 12
  e2e_wait_for "This one is $width x"
  e2e_screen | python3 -c '
import sys
width, want = int(sys.argv[1]), sys.argv[2].replace("WIDTH", sys.argv[1])
rows = [row.rstrip() for row in sys.stdin.read().split("\n")]
if any(len(row) > width for row in rows):
    sys.exit("a row wider than the pane")
got = " ".join(row for row in rows if row)
if got.split() != want.split():
    sys.exit("not the notice broken between words: " + repr(got))
' "$width" "$notice" || e2e_fail "the notice at $width columns"
done
e2e_keys C-c
code=$(e2e_wait_exit)
[[ "$code" == 130 ]] || e2e_fail "Ctrl-C at the notice: exit status $code"
e2e_expect_restored "Ctrl-C at the notice"
echo PASS
