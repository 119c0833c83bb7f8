# The progress line in a real terminal: shown while a run of several images
# is under way (one input is standard input, a pipe that holds the run until
# written), redrawn in place, cleared at the end and followed by the summary;
# absent with -q, and absent when standard error is a file.
source "$(dirname "$0")/lib.sh"

cd "$E2E_WORK"
for name in A B C; do cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$name.BIN"; done

# run_held OPTIONS: starts a run over A.BIN, standard input, B.BIN, a
# missing file and C.BIN; standard input waits for HELD to be written.
run_held() {
  rm -f HELD ./*.COL && mkfifo HELD
  e2e_start "cat HELD | $VELTRANE $1 A.BIN - B.BIN GONE.BIN C.BIN >stdin.col"
}
release() { cat C.BIN >HELD; }

# run_unseen OPTIONS WHAT: a held run that shows nothing on the terminal while
# it waits, then released; it ends with 1 for the missing file.
run_unseen() {
  run_held "$1"
  sleep 0.5
  [[ -z $(e2e_screen | tr -d ' \n') ]] || e2e_fail "the terminal shows, $2: $(e2e_screen)"
  release
  [[ $(e2e_wait_exit 20) == 1 ]] || e2e_fail "exit code $2"
}

# Shown from the first image, redrawn in place for a later one, then cleared
# and followed by the summary; the failure line stays.
run_held "--clear"
e2e_record "$E2E_META/bytes"
e2e_wait_for "0/5"
[[ $(e2e_row 1) == "[....................] 0/5 0/s A.BIN"* ]] || e2e_fail "first: '$(e2e_row 1)'"
sleep 0.3
release
[[ $(e2e_wait_exit 20) == 1 ]] || e2e_fail "exit code"
e2e_wait_for "4 converted, 1 failed"
[[ $(e2e_row 1) == "veltrane: GONE.BIN: not found"* ]] || e2e_fail "row 1: $(e2e_row 1)"
[[ $(e2e_row 2) == "4 converted, 1 failed"* ]] || e2e_fail "row 2: $(e2e_row 2)"
e2e_screen | grep -qF '[' && e2e_fail "the progress line was left on the screen"
# The second drawing went over the first with CR: since the recording began
# (the first drawing stood then), no new line came before it.
python3 - "$E2E_META/bytes" <<'PY' || e2e_fail "the bar was not redrawn in place: $(cat -v "$E2E_META/bytes")"
import re, sys
data = open(sys.argv[1], "rb").read()
found = re.search(rb"\r\[#{8}\.{12}\] 2/5 [0-9]+/s B\.BIN\x1b\[K", data)
assert found and b"\n" not in data[:found.start()], data
PY
[[ -s A.COL && -s B.COL && -s C.COL && -s stdin.col ]] || e2e_fail "outputs missing"
e2e_stop

# -q: neither the bar nor the summary, only the failure line.
run_unseen "-q --clear" "with -q"
sleep 0.2
[[ $(e2e_row 1) == "veltrane: GONE.BIN: not found"* ]] || e2e_fail "-q row 1: $(e2e_row 1)"
e2e_screen | grep -q 'converted' && e2e_fail "-q shows the summary"
e2e_stop

# Standard error a file: only the failure line in it, nothing on the terminal.
run_unseen "--clear 2>err.txt" "with stderr a file"
[[ $(cat err.txt) == "veltrane: GONE.BIN: not found" ]] || e2e_fail "err.txt holds: $(cat -v err.txt)"
e2e_stop

# One image: no bar, no summary.
e2e_start "$VELTRANE --clear A.BIN"
[[ $(e2e_wait_exit 20) == 0 ]] || e2e_fail "exit code of one image"
[[ -z $(e2e_screen | tr -d ' \n') ]] || e2e_fail "one image shows: $(e2e_screen)"
echo "PASS"
