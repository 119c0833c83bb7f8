# A second run over a converted pack: outputs that already hold what the run
# would write are left as they are (their times kept), the output of the one
# picture edited since is replaced, and every output holds what a fresh run
# writes. Random packs, several output kinds, one worker and several.
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"

for round in 1 2 3; do
  for kind in "--clear" "--format pipe" "--bw" "--clear --verify"; do
    for jobs in 1 4; do
      rm -rf pack out fresh
      python3 - "$round" <<'PY'
import os, random, sys
random.seed(int(sys.argv[1]))
os.makedirs("pack")
for n in range(random.randrange(5, 40)):
    rows = random.choice([25, 25, 40])
    open(f"pack/P{n:02d}.BIN", "wb").write(bytes(random.randrange(256) for _ in range(rows * 160)))
PY
      # shellcheck disable=SC2086
      "$VELTRANE" -q $kind -j "$jobs" -o out pack >/dev/null 2>&1 || true
      ls out >/dev/null
      touch -d '2001-01-01 00:00:00' out/*
      edited=$(ls pack | shuf -n 1 --random-source=<(yes "$round"))
      python3 - "pack/$edited" <<'PY'
import sys
p = sys.argv[1]
b = bytearray(open(p, "rb").read())
b[0] = (b[0] + 1) % 256 or 65   # one character of the first cell
if b[0] in (0, 32, 255): b[0] = 65
open(p, "wb").write(bytes(b))
PY
      # shellcheck disable=SC2086
      "$VELTRANE" -q $kind -j "$jobs" -o out pack >/dev/null 2>&1 || true
      # shellcheck disable=SC2086
      "$VELTRANE" -q $kind -j 1 -o fresh pack >/dev/null 2>&1 || true
      diff -r fresh out >/dev/null || e2e_fail "$kind -j $jobs: the second run's outputs differ from a fresh run's"
      stem=${edited%.BIN}
      for f in out/*; do
        old=$([[ $(stat -c %Y "$f") == $(date -d '2001-01-01 00:00:00' +%s) ]] && echo kept || echo new)
        case "$(basename "$f")" in
          "$stem".*) [[ $old == new ]] || e2e_fail "$kind -j $jobs: $f of the edited picture was not replaced" ;;
          *) [[ $old == kept ]] || e2e_fail "$kind -j $jobs: $f was rewritten although its bytes are the same" ;;
        esac
      done
    done
  done
done
echo PASS
