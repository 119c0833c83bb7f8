# A colour conversion that runs out of room: with the file size limited to
# 1024 bytes (and SIGXFSZ ignored, so a write fails instead of killing the
# program) the encoder's write fails. The program ends with the run-time error
# report and exit code 101, gives the terminal back, and the earlier good
# WELCOME.COL is kept whole: no part of the new one is left, under that name
# or any other.
source "$(dirname "$0")/lib.sh"

e2e_need_encode
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$E2E_WORK/"

# ulimit -f counts blocks of 512 bytes.
printf '#!/bin/sh\nulimit -f 2\ntrap "" XFSZ\nexec "%s"\n' "$VELTRANE" >"$E2E_META/limited"
chmod +x "$E2E_META/limited"
# The earlier output, whole (written before the limit).
"$ENCODE" "$E2E_WORK/WELCOME.BIN" "$E2E_WORK/WELCOME.COL" 25 clear
cp "$E2E_WORK/WELCOME.COL" "$E2E_META/earlier.COL"
before=$(e2e_files)
e2e_to_name_prompt "$E2E_META/limited"
e2e_open_image "WELCOME.BIN"
e2e_choose_output a 25
e2e_wait_for "Include a Clear Screen"
e2e_keys y

code=$(e2e_wait_exit 20)
[[ "$code" == 101 ]] || e2e_fail "exit code $code"
e2e_wait_for "Runtime error 101 at EncodeScreen."

# The terminal is given back: main screen, cursor visible, cooked mode with echo.
e2e_expect_restored "after the failed write"

cmp -s "$E2E_META/earlier.COL" "$E2E_WORK/WELCOME.COL" || e2e_fail "the earlier WELCOME.COL changed"
[[ "$(e2e_files)" == "$before" ]] || e2e_fail "files left: $(e2e_files | tr '\n' ' ')"
echo "PASS"
