# Keys the PC has no character for, as tmux sends them: Shift-F5, Ctrl-Up,
# Alt-X, keypad 5 (ESC [ E, as xterm sends it), Home and End (ESC [1~ and
# ESC [4~), Ctrl-@ (a NUL) and an escape sequence nobody knows. Each continues the title
# screen like any key, leaves nothing typed on the name line, is passed over
# at a Y/N question, starts a new try at the review menu (as any key but
# A, R, G and U does) with nothing typed into the editor's prompt, and never
# rings the bell.
source "$(dirname "$0")/lib.sh"
e2e_image colourful "$E2E_WORK/PIC.BIN"
prompt="Enter Name of Binary File to Convert ===>> "

# Each key as a tmux key name, or as raw bytes (-H, hexadecimal).
keys=("S-F5" "C-Up" "M-x" "-H 1b 5b 45" "Home" "End" "C-@" "-H 1b 5b 39 39 3b 35 75")
send_key() { e2e_keys $1; }

# start_logged: e2e_start with every byte the program writes kept in $E2E_META/log.
start_logged() {
  rm -f "$E2E_META/log"
  e2e_start
  e2e_record "$E2E_META/log"
}

expect_no_bell() {
  sleep 0.2
  if [[ -f "$E2E_META/log" ]] && grep -q $'\a' "$E2E_META/log"; then e2e_fail "$1: the bell rang"; fi
}

# The title: any of them continues, and the name line is empty.
for key in "${keys[@]}"; do
  start_logged
  e2e_wait_for "Press Any Key to Continue"
  send_key "$key"
  e2e_wait_for "$prompt"
  e2e_expect_row 3 4 "$prompt"
  line=$(e2e_row 3)
  [[ "${line:46}" =~ ^\ *$ ]] || e2e_fail "title, $key: the name line holds '${line:46}'"
  # The key is consumed whole: the next one, sent right behind it, is typed.
  send_key "$key"
  e2e_type "x"
  e2e_wait_for "${prompt}x"
  expect_no_bell "title, $key"
  e2e_stop
done

# At the image's Y/N question and at the review menu: nothing happens, then
# the right answer goes on.
# still KEYS...: the screen stays as it was while each key is sent.
still() {
  local before after key
  before=$(e2e_screen)
  for key in "${keys[@]}"; do send_key "$key"; done
  sleep 0.4
  after=$(e2e_screen)
  [[ "$after" == "$before" ]] || e2e_fail "the screen changed after the keys: $after"
}

start_logged
e2e_wait_for "Press Any Key to Continue"
e2e_keys x
e2e_wait_for "$prompt"
e2e_type "PIC.BIN"
e2e_keys Enter
e2e_wait_for "Is this the right screen"
still
e2e_keys y
e2e_choose_output b 3
e2e_wait_for "Do you wish to replace IBM graphics Characters  Y/N .... "
still
e2e_keys y
e2e_wait_for "Enter Number of IBM Character to Change (0 to Exit)..."
editor="Enter Number of IBM Character to Change (0 to Exit)..."
for key in "${keys[@]}"; do
  e2e_type "0"
  e2e_keys Enter
  e2e_wait_for "How's This ?? ... "
  send_key "$key"
  e2e_wait_for "$editor"
  sleep 0.2
  line=$(e2e_row 22)
  [[ "${line:59}" =~ ^\ *$ ]] || e2e_fail "review, $key: the editor's prompt holds '${line:59}'"
done
e2e_type "0"
e2e_keys Enter
e2e_wait_for "How's This ?? ... "
e2e_keys g
e2e_wait_for "Finished ! Another Conversion ? Press Y or N ..."
still
e2e_keys n
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"
expect_no_bell "the questions"
echo PASS
