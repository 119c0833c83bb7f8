# The command line's streams in a real terminal: verdict lines on standard
# output while the progress bar is on standard error, and a batch
# interrupted by SIGINT, SIGTERM or SIGHUP: bar cleared, summary, no
# temporary files, exit 128 + the signal's number.
source "$(dirname "$0")/lib.sh"

cd "$E2E_WORK"
for name in A B C; do cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$name.BIN"; done

# The report goes to its file even while the bar is on the terminal.
e2e_start "$VELTRANE --clear --lines 23 --verify A.BIN B.BIN C.BIN >report"
[[ $(e2e_wait_exit 20) == 0 ]] || e2e_fail "exit code of the verified batch"
e2e_wait_for "3 converted, 0 failed"
printf '%s: exact on DOS console, BBS terminal, xterm and xterm.js\n' A.COL B.COL C.COL >want
diff want report || e2e_fail "the report file: $(cat report)"
e2e_screen | grep -q 'exact' && e2e_fail "a verdict line reached the terminal"
e2e_stop
# Without a terminal, the same report.
setsid "$VELTRANE" --clear --lines 23 --verify A.BIN B.BIN C.BIN </dev/null >report2 2>err
diff want report2 || e2e_fail "the report without a terminal"
[[ ! -s err ]] || e2e_fail "stderr without a terminal: $(cat err)"

# interrupt SIGNAL NUMBER: a batch held on standard input, signalled.
interrupt() {
  rm -f HELD ./*.COL && mkfifo HELD
  # e2e_start's own wrapper, which records a PID, goes to "true": only the
  # program's records its PID, not cat's.
  e2e_start "true; cat HELD | $E2E_META/run $VELTRANE --clear A.BIN - B.BIN C.BIN >stdin.col"
  e2e_wait_for "0/4"
  kill -s "$1" "$(e2e_pid)"
  e2e_wait_for "1 converted, 0 failed, interrupted"
  : >HELD  # lets cat end, and with it the shell's pipeline
  [[ $(e2e_wait_exit 10) == $((128 + $2)) ]] || e2e_fail "$1: exit code $(cat .exit)"
  e2e_screen | grep -qF '[' && e2e_fail "$1: the progress line was left on the screen"
  [[ -s A.COL && ! -e B.COL && ! -e C.COL ]] || e2e_fail "$1: outputs $(ls)"
  [[ -z $(find . -name '.*' ! -name . ! -name '.exit*' ! -name .stty) ]] ||
    e2e_fail "$1: temporary files left: $(find . -name '.*')"
  e2e_stop
}
interrupt INT 2
interrupt TERM 15
interrupt HUP 1

# Ctrl-C from the keyboard, as a user gives it. The shell around the run
# ends with it, and the pane with the shell: what reached the terminal is
# read from the recording.
rm -f HELD ./*.COL && mkfifo HELD
e2e_start "cat HELD | $VELTRANE --clear A.BIN - B.BIN C.BIN >stdin.col"
e2e_wait_for "0/4"
e2e_record "$E2E_META/keyboard"
e2e_keys C-c
for ((i = 0; i < 100; i++)); do
  grep -q "1 converted, 0 failed, interrupted" "$E2E_META/keyboard" 2>/dev/null && break
  sleep 0.05
done
timeout 1 sh -c ": >HELD" || true  # cat may have ended with the shell
grep -q $'\r\e\[K1 converted, 0 failed, interrupted' "$E2E_META/keyboard" ||
  e2e_fail "Ctrl-C: $(cat -v "$E2E_META/keyboard")"
echo "PASS"
