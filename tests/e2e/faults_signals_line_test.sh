# Signals while a line is being read: SIGTERM, SIGHUP and SIGINT (and
# Ctrl-C) with half a name typed in the line editor, SIGTERM at the
# active-lines question and while a redirected standard input has nothing to
# give. Each gives the terminal back and ends with the signal's status; no
# file is created. A terminal that goes away (its pane closed, as when an SSH
# session drops) ends the program too instead of leaving it behind.
source "$(dirname "$0")/lib.sh"
e2e_image text PIC.BIN "$E2E_WORK/PIC.BIN"

writer=""
stop_writer() {
  [[ -n "$writer" ]] && kill "$writer" 2>/dev/null
  writer=""
  return 0
}
trap 'stop_writer; e2e_cleanup' EXIT

# where the program waits | how it is stopped (a signal name, or "Ctrl-C") | status
cases=(
  "name line|TERM|143"
  "name line|HUP|129"
  "name line|INT|130"
  "name line|Ctrl-C|130"
  "active lines|TERM|143"
  "silent standard input|TERM|143"
  "silent standard input|Ctrl-C|130"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r where how status <<<"$entry"
  label="$how at the $where"
  case "$where" in
    "name line")
      e2e_to_name_prompt
      e2e_type "PIC.B"
      e2e_wait_for "===>> PIC.B"
      ;;
    "active lines")
      e2e_to_name_prompt
      e2e_open_image PIC.BIN
      e2e_wait_for "Press A  for ANSI Color"
      e2e_keys a
      e2e_wait_for "Enter the Number of Active Text Lines ===>> "
      e2e_type 2
      ;;
    "silent standard input")
      # A writer that holds the FIFO open and never writes.
      rm -f "$E2E_META/fifo"
      mkfifo "$E2E_META/fifo"
      sleep 60 >"$E2E_META/fifo" &
      writer=$!
      e2e_to_name_prompt "$VELTRANE < $E2E_META/fifo"
      ;;
  esac
  if [[ "$how" == Ctrl-C ]]; then
    e2e_keys C-c
  else
    kill "-$how" "$(e2e_pid)"
  fi
  code=$(e2e_wait_exit)
  [[ "$code" == "$status" ]] || e2e_fail "$label: exit status $code, expected $status"
  e2e_expect_restored "$label"
  [[ "$(e2e_files)" == PIC.BIN ]] || e2e_fail "$label: files: $(e2e_files | tr '\n' ' ')"
  stop_writer
  e2e_stop
done

# The terminal goes away under the line editor: the program must not outlive it.
e2e_to_name_prompt
e2e_type "PIC"
e2e_wait_for "===>> PIC"
pid=$(e2e_pid)
"${E2E_TMUX[@]}" kill-pane -t e2e
for ((i = 0; i < 100; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  e2e_fail "the program still runs 5 seconds after its terminal went away"
fi
echo PASS
