# Without any terminal the program says so on standard error and fails.
set -euo pipefail
: "${VELTRANE:?path of the built veltrane binary}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
set +e
setsid -w "$VELTRANE" </dev/null >/dev/null 2>"$out"
code=$?
set -e
[[ $code -ne 0 ]] || { echo "FAIL: exit code 0 without a terminal"; exit 1; }
grep -q "no terminal" "$out" || { echo "FAIL: no message on standard error"; cat "$out"; exit 1; }
echo PASS
