# The names the command line gives its outputs, from names a user may have:
# the name up to its first dot after any leading dots, the whole name when
# it has none, a drive prefix dropped only at the start of the name as given.
# No two inputs of a run share an output, no run's output is hidden by its
# naming alone, and a name that would be empty is refused in words.
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"
mkdir -p t d "a.b"

# input | the output it gives (beside it)
cases=(
  "t/FOO|t/FOO.COL"
  "t/BAR|t/BAR.COL"
  "12:30.BIN|12:30.COL"
  "ART.BIN:v2|ART.COL"
  ".hidden.BIN|.hidden.COL"
  "MY.PIC.BIN|MY.COL"
  "a.b/NAME|a.b/NAME.COL"
  "d/A:X.BIN|d/A:X.COL"
  "B:LOGO.BIN|LOGO.COL"
)
inputs=()
for entry in "${cases[@]}"; do
  cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "${entry%%|*}"
  inputs+=("${entry%%|*}")
done
# All in one run: none may take another's output.
e2e_expect_run 0 "$E2E_META/err" "$VELTRANE" --clear "${inputs[@]}"
"$VELTRANE" --clear -o - "$VELTRANE_SOURCE/samples/WELCOME.BIN" >"$E2E_META/want"
for entry in "${cases[@]}"; do
  out="${entry##*|}"
  cmp -s "$E2E_META/want" "$out" || e2e_fail "${entry%%|*}: no $out"
done
# Nothing else was made: no ".COL", ":30.COL" or "T.COL".
made=$(find . -name '*.COL' | sed 's#^\./##' | LC_ALL=C sort | tr '\n' ' ')
want=$(for entry in "${cases[@]}"; do echo "${entry##*|}"; done | LC_ALL=C sort | tr '\n' ' ')
[[ "$made" == "$want" ]] || e2e_fail "outputs made: $made"

# A name that keeps nothing before its extension: refused, said, and the run goes on.
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "A:"
e2e_expect_run 1 "$E2E_META/err" "$VELTRANE" --clear "A:" t/FOO
grep -q "A:: an output's name would be empty" "$E2E_META/err" ||
  e2e_fail "no refusal in words: $(cat "$E2E_META/err")"
[[ ! -e .COL ]] || e2e_fail "a hidden .COL was written"
echo PASS
