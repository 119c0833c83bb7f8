# --utf8 in a real terminal: the positioned forms' output, shown by cat in a
# tmux pane of 80 x 25, stands cell for cell like the image for 1 to 23
# active lines: every character's glyph, colours, brightness and blink.
source "$(dirname "$0")/lib.sh"

CELLS="$(dirname "$0")/cli_cells.py"
e2e_image codes 7 "$E2E_WORK/U.BIN"
for form in --home --clear; do
  for rows in $(seq 1 23); do
    out="$E2E_META/u$form$rows.col"
    "$VELTRANE" --utf8 "$form" --lines "$rows" -o - "$E2E_WORK/U.BIN" >"$out"
    rm -f "$E2E_META/shown"
    e2e_start "cat '$out'; touch '$E2E_META/shown'; sleep 600"
    for ((i = 0; i < 100; i++)); do
      [[ -e "$E2E_META/shown" ]] && break
      sleep 0.05
    done
    [[ -e "$E2E_META/shown" ]] || e2e_fail "$form $rows: cat did not finish"
    "${E2E_TMUX[@]}" capture-pane -p -e -N -t e2e >"$E2E_META/capture"
    python3 "$CELLS" compare "$E2E_WORK/U.BIN" "$rows" "$E2E_META/capture" ||
      e2e_fail "$form --lines $rows: the pane differs from the image"
    e2e_stop
  done
done
# --utf8 files have names of their own: the host's file of the same picture
# stays as it was.
cd "$E2E_WORK"
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" .
"$VELTRANE" --clear WELCOME.BIN
"$VELTRANE" --bw WELCOME.BIN
cp WELCOME.COL host.col && cp WELCOME.B\&W host.bw
"$VELTRANE" --utf8 WELCOME.BIN 2>err || e2e_fail "--utf8: $(cat err)"
"$VELTRANE" --utf8 --bw WELCOME.BIN 2>err || e2e_fail "--utf8 --bw: $(cat err)"
cmp -s WELCOME.COL host.col || e2e_fail "--utf8 replaced WELCOME.COL"
cmp -s WELCOME.B\&W host.bw || e2e_fail "--utf8 --bw replaced WELCOME.B&W"
"$VELTRANE" --utf8 -o - WELCOME.BIN | cmp -s - WELCOME.utf8 || e2e_fail "no WELCOME.utf8"
"$VELTRANE" --utf8 --bw -o - WELCOME.BIN | cmp -s - WELCOME.bw.utf8 || e2e_fail "no WELCOME.bw.utf8"
echo "PASS"
