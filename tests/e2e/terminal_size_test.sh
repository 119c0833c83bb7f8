# A terminal smaller than 80 x 25 shows a notice until it is large enough,
# keys typed meanwhile are refused (the operator cannot see what they
# answer), and growing it again redraws the screen exactly.
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_wait_for "Press Any Key to Continue"
before=$(e2e_screen)
"${E2E_TMUX[@]}" resize-window -t e2e -x 60 -y 20
e2e_wait_for "needs a terminal of at least 80 x 25"
e2e_keys x
sleep 0.3
"${E2E_TMUX[@]}" resize-window -t e2e -x 80 -y 25
e2e_wait_for "Press Any Key to Continue"
[[ "$(e2e_screen)" == "$before" ]] || e2e_fail "the screen was not redrawn as it was"
echo PASS
