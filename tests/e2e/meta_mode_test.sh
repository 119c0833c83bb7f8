# In xterm's family the dialog asks the terminal to send Esc before a Meta
# key's character (mode 1036, its own setting saved first), so that Alt with a
# letter arrives as a key and not as an 8-bit character typed into a name;
# every way out restores the saved setting: the end, Ctrl-C, a signal and a
# run-time error. Other terminals are sent neither. Checked on the bytes the
# program writes (pipe-pane).
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
e2e_image colourful "$E2E_WORK/PIC.BIN"
# The program starts once the recording has: the mode is set at its start.
printf '#!/bin/sh\nwhile [ ! -e "%s/go" ]; do sleep 0.02; done\nexec "%s"\n' \
  "$E2E_META" "$VELTRANE" >"$E2E_META/held"
chmod +x "$E2E_META/held"

# TERM | how the dialog ends | exit code
cases=(
  "xterm-256color|empty name|0"
  "xterm|empty name|0"
  "xterm-256color|Ctrl-C|130"
  "xterm-256color|SIGTERM|143"
  "xterm-256color|run-time error|106"
  "screen-256color|empty name|0"
  "tmux-256color|Ctrl-C|130"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r term ending want <<<"$entry"
  label="TERM=$term, $ending"
  rm -f "$E2E_META/log" "$E2E_META/go"
  E2E_ENV="TERM=$term"
  e2e_start "$E2E_META/held"
  e2e_record "$E2E_META/log"
  touch "$E2E_META/go"
  e2e_wait_for "Press Any Key to Continue"
  e2e_keys x
  e2e_wait_for "Enter Name of Binary File to Convert ===>> "
  case "$ending" in
    "empty name") e2e_keys Enter ;;
    Ctrl-C) e2e_keys C-c ;;
    SIGTERM) kill -TERM "$(e2e_pid)" ;;
    "run-time error")
      e2e_open_image PIC.BIN
      e2e_wait_for "Press A  for ANSI Color"
      e2e_keys a
      e2e_wait_for "Enter the Number of Active Text Lines ===>> "
      e2e_type abc
      e2e_keys Enter
      ;;
  esac
  code=$(e2e_wait_exit)
  [[ "$code" == "$want" ]] || e2e_fail "$label: exit code $code"
  e2e_expect_restored "$label"
  sleep 0.2  # pipe-pane hands on the last bytes
  python3 - "$E2E_META/log" "$term" <<'PY' || e2e_fail "$label: mode 1036 not set and restored"
import sys
data, term = open(sys.argv[1], "rb").read(), sys.argv[2]
save_set, restore = b"\x1b[?1036s\x1b[?1036h", b"\x1b[?1036r"
if not term.startswith("xterm"):
    sys.exit("sent to " + term if b"\x1b[?1036" in data else 0)
if data.count(save_set) != 1 or data.count(restore) != 1:
    sys.exit("saved and set %d times, restored %d times" % (data.count(save_set), data.count(restore)))
if data.index(save_set) > data.index(b"Press Any Key"):
    sys.exit("set after the first screen")
if data.index(restore) < data.rindex(b"Enter Name"):
    sys.exit("restored before the end")
PY
  e2e_stop
done
echo PASS
