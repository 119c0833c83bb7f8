# Large batches: --files-from lists (newline and NUL), directories for
# --decode, -j workers giving the same bytes and the same lines in input
# order as one worker, and interrupts of a run of many workers.
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"
# 300 screens of random cells, some names sharing a stem (refused the same
# way by every run), one with a newline in its name.
python3 - <<'PY'
import os, random
random.seed(7)
os.makedirs("in", exist_ok=True)
for n in range(300):
    cells = bytes(random.randrange(256) for _ in range(4000))
    open(f"in/S{n:03d}.BIN", "wb").write(cells)
for name in ("in/S001.X.BIN", "in/S002.Y.BIN", "in/odd\nname.BIN"):
    open(name, "wb").write(bytes(random.randrange(256) for _ in range(4000)))
PY

# run DIR JOBS ARGS...: the verified batch into DIR, its stdout and stderr kept beside it.
run() {
  local dir="$1" jobs="$2"
  shift 2
  local code=0
  setsid "$VELTRANE" -q --clear --verify -j "$jobs" -o "$dir" "$@" </dev/null \
    >"$dir.out" 2>"$dir.err" || code=$?
  echo "$code" >"$dir.code"
}
run one 1 in
for jobs in 2 4 15; do
  run "many$jobs" "$jobs" in
  diff -r one "many$jobs" >/dev/null || e2e_fail "-j $jobs: outputs differ from one worker's"
  cmp one.out "many$jobs.out" || e2e_fail "-j $jobs: verdict lines not in input order"
  sed "s|many$jobs/|one/|" "many$jobs.err" | cmp one.err - || e2e_fail "-j $jobs: failure lines not in input order"
  cmp one.code "many$jobs.code" || e2e_fail "-j $jobs: exit code $(cat "many$jobs.code")"
done
[[ $(wc -l <one.out) == 301 ]] || e2e_fail "verdict lines: $(wc -l <one.out)"
grep -q 'S001.X.BIN: the output one/S001.COL would replace that of in/S001.BIN' one.err ||
  e2e_fail "the colliding name: $(cat one.err)"
[[ -z $(find one many* -name '.*') ]] || e2e_fail "temporary files left"

# The same inputs from lists: one name a line, NUL-ended with -0, from a file and stdin.
find in -name '*.BIN' ! -name '*
*' | LC_ALL=C sort >list
find in -name '*.BIN' -print0 | LC_ALL=C sort -z >list0
expect() {
  local what="$1" want="$2"
  shift 2
  local code=0
  setsid "$VELTRANE" -q -o "$what" "$@" >"$what.out" 2>"$what.err" || code=$?
  [[ $code == "$want" ]] || e2e_fail "$what: exit code $code: $(head -3 "$what.err")"
}
expect lines 1 --clear --files-from list </dev/null
expect nul 1 --clear -0 --files-from list0 </dev/null
expect piped 1 --clear --files-from - <list
[[ $(ls lines | wc -l) == 300 && $(ls -q nul | wc -l) == 301 ]] ||
  e2e_fail "list outputs: $(ls lines | wc -l) and $(ls nul | wc -l)"
[[ -e $'nul/odd\nname.COL' ]] || e2e_fail "the name with a newline was not read from the NUL list"
diff -r lines piped >/dev/null || e2e_fail "the list on standard input gave other outputs"
# A list read once still names the input an output was claimed by.
grep -q 'S001.X.BIN: the output piped/S001.COL would replace that of in/S001.BIN' piped.err ||
  e2e_fail "the colliding name in a piped list: $(cat piped.err)"
# Listed names are held open while planned: never more than the process may open.
(ulimit -n 40 && expect lowfiles 1 --clear -j 8 --files-from list </dev/null)
diff -r lines lowfiles >/dev/null || e2e_fail "with few open files allowed: $(head -2 lowfiles.err)"
# Outputs past the file-size limit fail alone; the run is not ended by it.
# (Its lines go through a pipe: a file of them would meet the limit too.)
(
  ulimit -f 4
  code=0
  "$VELTRANE" -q --clear -o smallfiles --files-from list </dev/null 2>&1 >/dev/null || code=$?
  echo "exit $code"
) | cat >smallfiles.err
[[ $(grep -c ': file too large$' smallfiles.err) == 300 && $(tail -1 smallfiles.err) == "exit 1" ]] ||
  e2e_fail "past the file-size limit: $(head -2 smallfiles.err) ... $(tail -1 smallfiles.err)"
for f in lines/S000.COL lines/S299.COL; do
  cmp "$f" "one/$(basename "$f")" || e2e_fail "$f differs from the directory run's"
done
# A name in a list is a file or a directory of them; a missing one fails
# alone; an empty line is skipped.
mkdir -p listed && cp in/S001.BIN listed/LISTED.BIN
printf 'in/S000.BIN\n\nmissing.BIN\n-\nlisted\n' >short.list
expect short 1 --clear --files-from short.list
[[ $(cat short.err) == $'veltrane: missing.BIN: not found\nveltrane: -: standard input is named only as an argument' ]] ||
  e2e_fail "short list: $(cat short.err)"
cmp short/LISTED.COL one/S001.COL || e2e_fail "the directory in the list was not converted"
expect nolist 1 --clear --files-from no-such-list
[[ $(cat nolist.err) == "veltrane: no-such-list: not found" ]] || e2e_fail "missing list: $(cat nolist.err)"
expect twice 2 --clear --files-from - -
grep -q 'standard input can be read only once' twice.err || e2e_fail "stdin twice: $(cat twice.err)"

# --decode takes a directory's colour files and ANSI art.
mkdir -p cols && cp one/S000.COL one/S001.COL cols/ && cp in/S002.BIN cols/
expect back 0 --decode cols
[[ $(ls back) == $'S000.BIN\nS001.BIN' ]] || e2e_fail "decoded from the directory: $(ls back)"
mkdir -p empty
expect none 1 --decode empty
[[ $(cat none.err) == "veltrane: empty: no colour files (.COL, .ANS, .ICE, .DIZ or .NFO files) in this directory" ]] ||
  e2e_fail "--decode of an empty directory: $(cat none.err)"

# An interrupt of many workers: a list on standard input gives 300 names
# and is then held open; the run waits for more, is signalled, says how many
# it made, leaves no temporary file and ends with 128 + the signal.
mkfifo HELD
e2e_start "true; (cat list; cat HELD) | $E2E_META/run $VELTRANE --clear -j 8 -o sig --files-from -"
for ((i = 0; i < 200; i++)); do
  [[ $(ls sig 2>/dev/null | wc -l) == 300 ]] && break
  sleep 0.05
done
kill -s INT "$(e2e_pid)"
e2e_wait_for "300 converted, 2 failed, interrupted"
: >HELD
[[ $(e2e_wait_exit 10) == 130 ]] || e2e_fail "-j 8 interrupted: exit code $(cat .exit)"
[[ -z $(find sig -name '.*') ]] || e2e_fail "temporary files left after the interrupt"
e2e_stop

# An interrupt in the middle of a directory's run of many workers, each
# claiming its inputs a run at a time: the summary counts every output made,
# those of inputs after one an interrupted worker never began included, and
# no temporary file is left.
mkdir -p many
python3 - <<'PY'
import os
open("many/M0.BIN", "wb").write(open("in/S000.BIN", "rb").read())
for n in range(1, 40000):
    os.link("many/M0.BIN", f"many/M{n}.BIN")
PY
e2e_start "$VELTRANE --clear -j 4 -o mid many"
for ((i = 0; i < 400; i++)); do
  (($(find mid -name 'M*.COL' 2>/dev/null | wc -l) >= 300)) && break
  sleep 0.02
done
kill -s INT "$(e2e_pid)"
e2e_wait_for "interrupted"
[[ $(e2e_wait_exit 10) == 130 ]] || e2e_fail "-j 4 interrupted mid-run: exit code $(cat .exit)"
made=$(find mid -name 'M*.COL' | wc -l)
((made < 40000)) || e2e_fail "the interrupt came only after the run's end"
summary=$(e2e_screen | grep -o '[0-9]* converted, 0 failed, interrupted')
[[ $summary == "$made converted, 0 failed, interrupted" ]] ||
  e2e_fail "interrupted mid-run with $made outputs made: $(e2e_screen | grep interrupted)"
[[ -z $(find mid -name '.*') ]] || e2e_fail "temporary files left after the interrupt mid-run"
e2e_stop
echo "PASS"
