# A colour conversion that runs out of room: with the file size limited to
# 1024 bytes (and SIGXFSZ ignored, so a write fails instead of killing the
# program) the encoder's write fails. The program ends with the run-time error
# report and exit code 101, gives the terminal back, and the file keeps what
# was written before the failure.
source "$(dirname "$0")/lib.sh"

e2e_need_encode
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$E2E_WORK/"

# ulimit -f counts blocks of 512 bytes.
printf '#!/bin/sh\nulimit -f 2\ntrap "" XFSZ\nexec "%s"\n' "$VELTRANE" >"$E2E_META/limited"
chmod +x "$E2E_META/limited"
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

# The first 1024 bytes of the whole file: the lines before the failure whole,
# then the start of the line that failed.
"$ENCODE" "$E2E_WORK/WELCOME.BIN" "$E2E_WORK/whole.ref" 25 clear
[[ $(wc -c <"$E2E_WORK/WELCOME.COL") -eq 1024 ]] || e2e_fail "WELCOME.COL is not 1024 bytes"
head -c 1024 "$E2E_WORK/whole.ref" | cmp - "$E2E_WORK/WELCOME.COL" ||
  e2e_fail "WELCOME.COL is not the start of the whole file"
echo "PASS"
