# A paste far longer than a typed line (520 characters, which the terminal
# delivers in several reads) at the name prompt: the line editor takes the
# paste's first 127 characters, echoed from column 47 and wrapping as typing
# does, and nothing after them is echoed or kept; the name is the first 14.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
prompt="Enter Name of Binary File to Convert ===>> "

python3 -c '
import string, sys
chars = string.ascii_letters + string.digits
sys.stdout.write("".join(chars[i % len(chars)] for i in range(520)))' >"$E2E_META/paste"
paste=$(cat "$E2E_META/paste")
kept=${paste:0:127}

e2e_to_name_prompt
"${E2E_TMUX[@]}" load-buffer "$E2E_META/paste"
"${E2E_TMUX[@]}" paste-buffer -t e2e
e2e_wait_for "${kept:114:13}"
sleep 0.5  # the rest of the paste has arrived, and must not show
e2e_expect_row 3 4 "$prompt${kept:0:34}"
e2e_expect_row 4 1 "${kept:34:80}"
[[ "$(e2e_row 5 | sed 's/ *$//')" == "${kept:114:13}" ]] ||
  e2e_fail "row 5 holds more than the line's last 13 characters: '$(e2e_row 5)'"
[[ -z "$(e2e_row 6 | tr -d ' ')" ]] || e2e_fail "echo below the line: '$(e2e_row 6)'"
[[ $(e2e_tmux_format '#{cursor_x},#{cursor_y}') == "13,4" ]] ||
  e2e_fail "cursor at $(e2e_tmux_format '#{cursor_x},#{cursor_y}'), not after the line"
# Backspace takes back the line's own last character, and typing goes on there.
e2e_keys BSpace
e2e_type "#"
e2e_wait_for "${kept:114:12}#"
e2e_keys Enter
e2e_wait_for "The Given file Does not exist .... "
# The name read was the paste's first 14 characters.
e2e_expect_row 6 4 "$prompt"
e2e_keys Enter
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"
echo PASS
