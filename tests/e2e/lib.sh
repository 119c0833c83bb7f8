# Shared helpers of the end-to-end tests: run the built veltrane in a private
# tmux server at 80 x 25, send keys, read the screen back, wait for the exit.
# Each test sources this file; everything lives in a scratch directory.
set -euo pipefail

: "${VELTRANE:?path of the built veltrane binary}"
VELTRANE=$(realpath "$VELTRANE")
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-e2e.XXXXXX")
E2E_META=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-e2e-meta.XXXXXX")
# Records the program's own PID, so a test signals its own process only.
printf '#!/bin/sh\necho $$ > "%s/pid"\nexec "$@"\n' "$E2E_META" > "$E2E_META/run"
chmod +x "$E2E_META/run"
# The tests' own tools: screen images (e2e_image, from tools/make_sample.py),
# the black & white files they give (e2e_bw_file), and the colour file for
# given answers (veltrane_encode, built beside veltrane; a test that uses it
# calls e2e_need_encode first).
E2E_TOOLS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools" && pwd)"
E2E_BW_FILE="$(dirname "${BASH_SOURCE[0]}")/bw_file.py"
ENCODE="$(dirname "$VELTRANE")/veltrane_encode"
E2E_SOCKET="veltrane-e2e-$$"
E2E_TMUX=(tmux -L "$E2E_SOCKET" -f /dev/null)

e2e_cleanup() {
  "${E2E_TMUX[@]}" kill-server 2>/dev/null || true
  chmod -R u+rwx "$E2E_WORK" 2>/dev/null || true
  rm -rf "$E2E_WORK" "$E2E_META"
}
trap e2e_cleanup EXIT

# e2e_start [command...]: starts veltrane (or the command) in $E2E_WORK; the
# exit code lands in $E2E_WORK/.exit. Extra environment goes in E2E_ENV.
e2e_start() {
  local cmd="${*:-$VELTRANE}"
  rm -f "$E2E_WORK/.exit" "$E2E_META/pid"
  "${E2E_TMUX[@]}" new-session -d -s e2e -x 80 -y 25 -c "$E2E_WORK" \
    "env TERM=xterm-256color ${E2E_ENV:-} sh -c '$E2E_META/run $cmd; echo \$? > .exit.tmp; stty -a > .stty; mv .exit.tmp .exit'; sleep 600"
  "${E2E_TMUX[@]}" set-option -t e2e status off >/dev/null
  # Keep the server when a test ends its session: a new session started as
  # the old server winds down fails with "server exited unexpectedly".
  "${E2E_TMUX[@]}" set-option -s exit-empty off >/dev/null
}

# e2e_record FILE: from now on every byte the program writes to the terminal
# is appended to FILE as well.
e2e_record() { "${E2E_TMUX[@]}" pipe-pane -o -t e2e "cat >> '$1'"; }

# A tmux format of the pane, e.g. '#{cursor_flag}'.
e2e_tmux_format() { "${E2E_TMUX[@]}" display-message -p -t e2e "$1"; }

# The PID of the running program (once it has started).
e2e_pid() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -s "$E2E_META/pid" ]] && { cat "$E2E_META/pid"; return 0; }
    sleep 0.05
  done
  e2e_fail "the program did not start"
}

e2e_keys() { "${E2E_TMUX[@]}" send-keys -t e2e "$@"; }
# Types text literally (no key names).
e2e_type() { "${E2E_TMUX[@]}" send-keys -t e2e -l "$1"; }
e2e_screen() { "${E2E_TMUX[@]}" capture-pane -p -N -t e2e; }
# The screen with colours as escapes, for checking attributes.
e2e_screen_escapes() { "${E2E_TMUX[@]}" capture-pane -p -e -t e2e; }
# e2e_row N: screen row N (from 1), trailing blanks kept as the pane has them.
e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  e2e_screen >&2 || true
  echo "----------------" >&2
  exit 1
}

# e2e_wait_for TEXT [seconds]: waits until TEXT stands somewhere on the screen.
e2e_wait_for() {
  local text="$1" limit="${2:-10}" i
  for ((i = 0; i < limit * 20; i++)); do
    e2e_screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  e2e_fail "timed out waiting for: $text"
}

# e2e_expect_row N COLUMN TEXT: TEXT stands on row N from COLUMN (from 1).
e2e_expect_row() {
  local row="$1" col="$2" text="$3" line
  line=$(e2e_row "$row")
  [[ "${line:col-1:${#text}}" == "$text" ]] ||
    e2e_fail "row $row column $col: expected '$text', got '${line:col-1:${#text}}'"
}

# e2e_wait_exit [seconds]: waits for the program to end and prints its exit code.
e2e_wait_exit() {
  local limit="${1:-10}" i
  for ((i = 0; i < limit * 20; i++)); do
    if [[ -s "$E2E_WORK/.exit" ]]; then
      cat "$E2E_WORK/.exit"
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "the program did not end"
}

# ---- Helpers of the fault tests ----

# e2e_image KIND [ARGS...] OUT: a screen image of make_sample.py's kinds.
e2e_image() { python3 "$E2E_TOOLS/make_sample.py" "$@"; }

# e2e_bw_file IMAGE ROWS OUT: the black & white file of IMAGE's first ROWS rows.
e2e_bw_file() { python3 "$E2E_BW_FILE" "$@"; }

e2e_need_encode() { [[ -x "$ENCODE" ]] || e2e_fail "veltrane_encode is not built next to veltrane"; }

# e2e_stop: ends the tmux session of the last e2e_start, so the next can begin.
e2e_stop() { "${E2E_TMUX[@]}" kill-session -t e2e 2>/dev/null || true; }

# e2e_to_name_prompt [command...]: starts, passes the title screen and waits
# for the first name prompt.
e2e_to_name_prompt() {
  e2e_start "$@"
  e2e_wait_for "Press Any Key to Continue"
  e2e_keys x
  e2e_wait_for "Enter Name of Binary File to Convert ===>> "
}

# e2e_expect_restored LABEL: once the program has ended, the terminal is back
# as it was: main screen, cursor shown, canonical mode with echo.
e2e_expect_restored() {
  [[ $(e2e_tmux_format '#{alternate_on}') == 0 ]] || e2e_fail "$1: still on the alternate screen"
  [[ $(e2e_tmux_format '#{cursor_flag}') == 1 ]] || e2e_fail "$1: cursor left hidden"
  grep -qw icanon "$E2E_WORK/.stty" || e2e_fail "$1: terminal left out of canonical mode"
  grep -qw echo "$E2E_WORK/.stty" || e2e_fail "$1: terminal left without echo"
}

# e2e_files: the names in $E2E_WORK (not the harness's own dot files), one a line, sorted.
e2e_files() {
  (cd "$E2E_WORK" && find . -mindepth 1 -maxdepth 2 ! -name .exit ! -name .stty \
    ! -name .exit.tmp | sed 's#^\./##' | LC_ALL=C sort)
}

# e2e_clear_work: empties $E2E_WORK for the next case.
e2e_clear_work() {
  chmod -R u+rwx "$E2E_WORK" 2>/dev/null || true
  find "$E2E_WORK" -mindepth 1 -delete
}

# e2e_type_literal TEXT: types text literally, also text that begins with "-".
e2e_type_literal() { "${E2E_TMUX[@]}" send-keys -t e2e -l -- "$1"; }

# e2e_open_image NAME: at the name prompt, types NAME and Enter, waits for the
# confirmation and answers Y.
e2e_open_image() {
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "Is this the right screen"
  e2e_keys y
}

# e2e_choose_output a|b ROWS: waits for the output question, answers A (ANSI
# colour) or B (black & white), then types ROWS and Enter at the active lines.
e2e_choose_output() {
  if [[ "$1" == a ]]; then
    e2e_wait_for "Press A  for ANSI Color"
  else
    e2e_wait_for "Press B"
  fi
  e2e_keys "$1"
  e2e_wait_for "Enter the Number of Active Text Lines"
  e2e_type "$2"
  e2e_keys Enter
}

# e2e_expect_run CODE STDERR-FILE COMMAND...: runs the command without a terminal
# or standard input, its standard error into the file, and checks its exit code.
e2e_expect_run() {
  local want="$1" err="$2"
  shift 2
  local code=0
  setsid "$@" </dev/null 2>"$err" || code=$?
  [[ "$code" == "$want" ]] || e2e_fail "$*: exit code $code, expected $want; stderr: $(cat "$err")"
}
