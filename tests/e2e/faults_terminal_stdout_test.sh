# A picture's bytes never act on the terminal: an output written to standard
# output that is a terminal (tmux) is refused in words for every kind of
# file, and --utf8, meant for terminals, shows the picture's control codes as
# their glyphs. The picture's cells spell a title-setting escape.
source "$(dirname "$0")/lib.sh"

cd "$E2E_WORK"
python3 - <<'PY'
cells = b"\x1b]2;PWNED\x07" + b"\x1b[2J"
image = bytearray(b" \x07" * 2000)
for i, c in enumerate(cells):
    image[2 * i] = c
open("EVIL.BIN", "wb").write(bytes(image))
PY
"$VELTRANE" --clear EVIL.BIN && mv EVIL.COL OLD.COL

# run COMMAND: runs it in the pane, standard output the terminal; sets $code.
run() {
  e2e_start "$1"
  code=$(e2e_wait_exit 10)
}
title_kept() {
  [[ $(e2e_tmux_format '#{pane_title}') != *PWNED* ]] || e2e_fail "$1: the picture set the title"
}

for command in "$VELTRANE --clear -o - EVIL.BIN" "cat EVIL.BIN | $VELTRANE -" \
  "$VELTRANE --format pipe -o - EVIL.BIN" "$VELTRANE --bw -o - EVIL.BIN" \
  "$VELTRANE --decode -o - OLD.COL" "$VELTRANE --png -o - EVIL.BIN"; do
  run "$command"
  [[ $code == 2 ]] || e2e_fail "$command: exit code $code, expected 2"
  e2e_wait_for "standard output is a terminal" 5
  title_kept "$command"
  e2e_stop
done

# --utf8 is for the terminal: written, with ESC as its glyph.
for command in "$VELTRANE --utf8 -o - EVIL.BIN" "cat EVIL.BIN | $VELTRANE --utf8 --bw -"; do
  run "$command"
  [[ $code == 0 ]] || e2e_fail "$command: exit code $code"
  e2e_wait_for "←]2;PWNED•←[2J" 5
  title_kept "$command"
  e2e_stop
done

# Anything but a terminal takes the bytes as before.
"$VELTRANE" --clear -o - EVIL.BIN | cmp -s - OLD.COL || e2e_fail "a pipe no longer takes the bytes"
echo "PASS"
