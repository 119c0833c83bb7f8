# SIGTERM, SIGHUP and SIGINT (and Ctrl-C) at a key wait give the terminal back
# and end with the conventional status.
source "$(dirname "$0")/lib.sh"

check_restored() {
  [[ $(e2e_tmux_format '#{alternate_on}') == 0 ]] || e2e_fail "$1: still on the alternate screen"
  [[ $(e2e_tmux_format '#{cursor_flag}') == 1 ]] || e2e_fail "$1: cursor left hidden"
  grep -qw icanon "$E2E_WORK/.stty" || e2e_fail "$1: terminal left out of canonical mode"
  grep -qw echo "$E2E_WORK/.stty" || e2e_fail "$1: terminal left without echo"
}

for case in TERM:143 HUP:129 INT:130; do
  sig=${case%%:*} status=${case#*:}
  e2e_start
  e2e_wait_for "Press Any Key to Continue"
  kill "-$sig" "$(e2e_pid)"
  code=$(e2e_wait_exit)
  [[ "$code" == "$status" ]] || e2e_fail "SIG$sig: exit status $code, expected $status"
  check_restored "SIG$sig"
  "${E2E_TMUX[@]}" kill-session -t e2e
done

e2e_start
e2e_wait_for "Press Any Key to Continue"
e2e_keys C-c
code=$(e2e_wait_exit)
[[ "$code" == 130 ]] || e2e_fail "Ctrl-C: exit status $code"
check_restored "Ctrl-C"
echo PASS
