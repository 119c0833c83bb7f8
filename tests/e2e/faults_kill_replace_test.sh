# Killed while replacing: SIGKILL, which no program can handle, at random
# moments of runs that replace large outputs. What a killed run leaves
# beside them (a temporary name held for the moment of a rename) is removed
# by the next run into the directory; every output is whole all along.
source "$(dirname "$0")/lib.sh"

cd "$E2E_WORK"
python3 - <<'PY'
rows = ["\x1b[%d;%dm" % (30 + r % 8, 40 + r // 8 % 8) + ("%04d " % r) * 16 for r in range(1000)]
text = "\r\n".join(rows) + "\r\n"
for n in range(60):
    open("K%02d.ANS" % n, "w").write(text)
PY
"$VELTRANE" -q K*.ANS || e2e_fail "the first run failed"
cp K00.COL want.col
# How long a whole run of replacing takes: each kill comes at a random moment of it.
start=$(date +%s%N)
"$VELTRANE" -q K*.ANS || e2e_fail "the second run failed"
span=$((($(date +%s%N) - start) / 1000000 + 1))
kills=0
for ((round = 0; round < 30; round++)); do
  setsid "$VELTRANE" -q K*.ANS </dev/null 2>/dev/null &
  run=$!
  sleep "$(printf '0.%03d' $((RANDOM % span % 1000)))"
  kill -KILL "$run" 2>/dev/null && kills=$((kills + 1))
  wait "$run" 2>/dev/null || true
done
left=$(find . -name '.*' ! -name . | wc -l)
echo "$kills runs of $span ms killed; $left temporary names left by them"
for output in K*.COL; do cmp -s "$output" want.col || e2e_fail "$output is not whole after the kills"; done
# And one such name as a killed run may leave in the moment of a rename.
sh -c 'exit 0' & gone=$!
wait "$gone"
echo left >".K00.COL.veltrane-$gone-7"
"$VELTRANE" -q K00.ANS || e2e_fail "the run after the kills failed"
[[ -z $(find . -name '.*' ! -name .) ]] || e2e_fail "left after a later run: $(find . -name '.*' ! -name . | head -3)"
echo "PASS"
