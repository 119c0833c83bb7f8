# A key wait sleeps until something happens: over 10 idle seconds at the
# title and at the name prompt the program is not woken once (its voluntary
# context switches do not grow), and a key still gets through at once. The
# two waits are watched at the same time, in two programs of their own.
source "$(dirname "$0")/lib.sh"

switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }

# idle LABEL: counts the wake-ups of the running program over 10 s.
idle() {
  local pid before after
  pid=$(e2e_pid)
  sleep 0.5  # let the frame go out
  before=$(switches "$pid")
  sleep 10
  after=$(switches "$pid")
  echo "$1: $((after - before)) wake-ups in 10 s"
  ((after - before == 0)) || e2e_fail "$1: woken $((after - before)) times in 10 s"
}

case "${1:-}" in
  title)
    e2e_start
    e2e_wait_for "Press Any Key to Continue"
    idle "title"
    e2e_keys x
    e2e_wait_for "Enter Name of Binary File to Convert ===>> "
    ;;
  prompt)
    e2e_to_name_prompt
    idle "name prompt"
    e2e_type "AB"
    e2e_wait_for "===>> AB"
    ;;
  *)
    bash "$0" title &
    title=$!
    bash "$0" prompt &
    prompt=$!
    status=0
    wait "$title" || status=1
    wait "$prompt" || status=1
    ((status == 0)) || exit 1
    echo PASS
    ;;
esac
