# The title screen in a real terminal: its four lines, a key leads on, and the
# terminal is given back on exit.
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_wait_for "Press Any Key to Continue"
e2e_expect_row 5 10 "VELTRANE Conversion Program, Version 1.14, for ZK-Relaynet"
e2e_expect_row 7 10 "      an effort to help get those ANSI files easily !!"
e2e_expect_row 9 10 "  Hope This Helps with those cantankerous ANSI files !!"
e2e_expect_row 11 10 "             Press Any Key to Continue ...... "
# Nothing else on the screen.
[[ $(e2e_screen | grep -c '[^ ]') -eq 4 ]] || e2e_fail "unexpected text on the title screen"

e2e_keys x
sleep 0.3
e2e_keys Enter
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"

# The terminal is given back: main screen, cursor visible, cooked mode with echo.
[[ $(e2e_tmux_format '#{alternate_on}') == 0 ]] || e2e_fail "still on the alternate screen"
[[ $(e2e_tmux_format '#{cursor_flag}') == 1 ]] || e2e_fail "cursor left hidden"
grep -qw icanon "$E2E_WORK/.stty" || e2e_fail "terminal left out of canonical mode"
grep -qw echo "$E2E_WORK/.stty" || e2e_fail "terminal left without echo"
echo "PASS"
