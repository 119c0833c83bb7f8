# Every signal whose default ends a program (SIGTERM, SIGHUP, SIGINT, Ctrl-C,
# SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
# SIGPWR, a real-time signal) gives the terminal back at a key wait and ends
# the program with that signal's status. A flood of SIGTSTP (no job control
# here, so nothing stops) is not taken for a hang-up: the program goes on.
# Under a shell with job control, SIGTSTP stops it with the terminal given
# back, and "fg" brings the screen back as it was.
source "$(dirname "$0")/lib.sh"

for case in TERM:143 HUP:129 INT:130 QUIT:131 USR1:138 USR2:140 ALRM:142 VTALRM:154 \
  PROF:155 XCPU:152 IO:157 PWR:158 RTMIN+2:164; do
  sig=${case%%:*} status=${case#*:}
  e2e_start
  e2e_wait_for "Press Any Key to Continue"
  kill "-$sig" "$(e2e_pid)"
  code=$(e2e_wait_exit)
  [[ "$code" == "$status" ]] || e2e_fail "SIG$sig: exit status $code, expected $status"
  e2e_expect_restored "SIG$sig"
  e2e_stop
done

e2e_start
e2e_wait_for "Press Any Key to Continue"
e2e_keys C-c
code=$(e2e_wait_exit)
[[ "$code" == 130 ]] || e2e_fail "Ctrl-C: exit status $code"
e2e_expect_restored "Ctrl-C"
e2e_stop

e2e_start
e2e_wait_for "Press Any Key to Continue"
pid=$(e2e_pid)
for ((i = 0; i < 51; i++)); do kill -TSTP "$pid"; done
sleep 0.5
kill -0 "$pid" 2>/dev/null || e2e_fail "51 SIGTSTP ended the program with $(e2e_wait_exit)"
e2e_wait_for "Press Any Key to Continue"
e2e_keys x
e2e_wait_for "Enter Name of Binary File to Convert ===>> "
for ((i = 0; i < 51; i++)); do kill -TSTP "$pid"; done
sleep 0.5
e2e_type "AB"
e2e_wait_for "===>> AB"
e2e_keys BSpace BSpace Enter
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "after the SIGTSTP flood: exit status $code"
e2e_expect_restored "after SIGTSTP"
e2e_stop

"${E2E_TMUX[@]}" new-session -d -s e2e -x 80 -y 25 -c "$E2E_WORK" \
  "env TERM=xterm-256color PS1='$ ' bash --norc --noprofile -i"
"${E2E_TMUX[@]}" set-option -t e2e status off >/dev/null
e2e_type "$E2E_META/run $VELTRANE"
e2e_keys Enter
e2e_wait_for "Press Any Key to Continue"
before=$(e2e_screen)
kill -TSTP "$(e2e_pid)"
e2e_wait_for "Stopped"
[[ $(e2e_tmux_format '#{alternate_on}') == 0 ]] || e2e_fail "stopped on the alternate screen"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "Press Any Key to Continue"
sleep 0.3
[[ "$(e2e_screen)" == "$before" ]] || e2e_fail "the screen did not come back after fg"
e2e_keys x
e2e_wait_for "Enter Name of Binary File to Convert ===>> "
echo PASS
