# The command line's workers: a list fed slowly through a pipe is converted
# name by name as it comes, whatever -j, and its lines come in their turn;
# failures known before reading cost no more with many workers than with one
# and their lines are never split; workers that cannot be started
# (too little memory for their stacks) leave the run to those that could,
# said once, exit 0; -j never starts more workers than there are processors
# (said so), so that pictures' memory grows with the workers that run.
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"
for n in 1 2 3 4 5 6 7 8 9 10 11 12; do cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "P$n.BIN"; done

# A slow list: the first name's output is there long before the second name comes.
(echo P1.BIN; sleep 3; echo P2.BIN) | setsid "$VELTRANE" --clear -j 4 --files-from - \
  2>"$E2E_META/slow.err" &
listing=$!
for ((i = 0; i < 40; i++)); do [[ -s P1.COL ]] && break; sleep 0.05; done
[[ -s P1.COL ]] || e2e_fail "-j 4 --files-from -: P1.COL not made within 2 s of its name"
[[ ! -e P2.COL ]] || e2e_fail "P2.COL before its name came"
wait "$listing" || e2e_fail "the slow list's run failed: $(cat "$E2E_META/slow.err")"
[[ -s P2.COL ]] || e2e_fail "P2.COL not made"
rm -f ./*.COL

# A slow list holds back no line whose turn has come: P1's verdict and the
# missing name's failure come while the list still waits for P2.
(printf 'P1.BIN\nNONE.BIN\n'; sleep 3; echo P2.BIN) |
  setsid "$VELTRANE" --clear --lines 23 --verify -j 4 --files-from - \
    >"$E2E_META/turn.out" 2>"$E2E_META/turn.err" &
listing=$!
for ((i = 0; i < 40; i++)); do [[ -s "$E2E_META/turn.err" ]] && break; sleep 0.05; done
grep -qx "P1.COL: exact on DOS console, BBS terminal, xterm and xterm.js" "$E2E_META/turn.out" ||
  e2e_fail "P1's verdict waited for the list: '$(cat "$E2E_META/turn.out")'"
grep -qx "veltrane: NONE.BIN: not found" "$E2E_META/turn.err" ||
  e2e_fail "NONE.BIN's failure waited for the list: '$(cat "$E2E_META/turn.err")'"
wait "$listing" && e2e_fail "the run with a missing name ended 0"
[[ $(wc -l <"$E2E_META/turn.out") == 2 ]] || e2e_fail "verdicts: $(cat "$E2E_META/turn.out")"
rm -f ./*.COL

# Failures that need no reading cost no more with the workers than with one,
# and each line is one write: four runs sharing standard error never split
# each other's lines.
seq -f "missing%g.BIN" 1 20000 >"$E2E_META/missing"
took() {
  local best=999999 start end k
  for k in 1 2 3; do
    start=$(date +%s%N)
    setsid "$VELTRANE" --clear "$@" --files-from "$E2E_META/missing" </dev/null 2>/dev/null || true
    end=$(date +%s%N)
    (((end - start) / 1000000 < best)) && best=$(((end - start) / 1000000))
  done
  echo "$best"
}
one=$(took -j 1)
all=$(took)
echo "20000 missing names: -j 1 $one ms, default workers $all ms"
((all <= 2 * one + 50)) || e2e_fail "20000 missing names: $all ms with the workers, $one ms with one"
(for k in 1 2 3 4; do setsid "$VELTRANE" --clear --files-from "$E2E_META/missing" </dev/null & done
  wait) 2>&1 >/dev/null | cat >"$E2E_META/shared.err"
[[ $(wc -l <"$E2E_META/shared.err") == 80000 ]] || e2e_fail "$(wc -l <"$E2E_META/shared.err") lines"
bad=$(grep -cvx 'veltrane: missing[0-9]*\.BIN: not found' "$E2E_META/shared.err" || true)
[[ $bad == 0 ]] || e2e_fail "$bad lines split: $(grep -vx 'veltrane: missing[0-9]*\.BIN: not found' "$E2E_META/shared.err" | head -3)"

# Workers that cannot be started: 60 MB of address space leaves room for a
# few thread stacks only. (A sanitized build reserves far more than that for
# itself, so there the case cannot be made.)
if ldd "$VELTRANE" 2>/dev/null | grep -q 'libasan\|libtsan'; then
  echo "SKIP: the thread-limit case needs a build without sanitizers"
else
  code=0
  (ulimit -v 60000 && exec setsid "$VELTRANE" --clear -j 12 P*.BIN) </dev/null \
    2>"$E2E_META/few.err" || code=$?
  [[ $code == 0 ]] || e2e_fail "under a thread limit: exit $code: $(head -3 "$E2E_META/few.err")"
  [[ $(ls ./*.COL | wc -l) == 12 ]] || e2e_fail "under a thread limit: $(ls ./*.COL | wc -l) outputs"
  # Besides the notice, only the one that -j asks for more workers than
  # there are processors (on a machine of fewer than 12).
  grep -v "processors to run on, so" "$E2E_META/few.err" >"$E2E_META/few.rest" || true
  notices=$(grep -c "no more workers could be started" "$E2E_META/few.rest" || true)
  [[ $(wc -l <"$E2E_META/few.rest") == "$notices" && $notices -le 1 ]] ||
    e2e_fail "under a thread limit, standard error: $(cat "$E2E_META/few.err")"
  rm -f ./*.COL
fi

# -j above the processors: said once, and no more workers than processors.
processors=$(nproc)
e2e_expect_run 0 "$E2E_META/many.err" "$VELTRANE" --clear -j 1000 P1.BIN P2.BIN
grep -qx "veltrane: -j 1000: $processors processors\? to run on, so $processors workers\?" \
  "$E2E_META/many.err" || e2e_fail "-j 1000: $(cat "$E2E_META/many.err")"
e2e_expect_run 0 "$E2E_META/quiet.err" "$VELTRANE" -q --clear -j 1000 P1.BIN P2.BIN
[[ ! -s "$E2E_META/quiet.err" ]] || e2e_fail "-q -j 1000 said: $(cat "$E2E_META/quiet.err")"

# Memory of tall pictures: -j 100 takes what -j of the processors takes.
python3 - "$W" <<'PY'
import sys
rows = ["\x1b[%d;%dm" % (30 + r % 8, 40 + r // 8 % 8) + ("%04d " % r) * 16 for r in range(1000)]
text = "\r\n".join(rows) + "\r\n"
for n in range(40):
    open("%s/T%02d.ANS" % (sys.argv[1], n), "w").write(text)
PY
peak() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}
many=$(peak "$VELTRANE" --png -q --force -j 100 T*.ANS)
own=$(peak "$VELTRANE" --png -q --force -j "$processors" T*.ANS)
echo "--png peak: -j 100 $many KB, -j $processors $own KB"
((many * 4 <= own * 5)) || e2e_fail "--png -j 100 takes $many KB, -j $processors $own KB"
echo PASS
