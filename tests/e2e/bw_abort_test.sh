# Abort in the black & white review: the program ends at once with exit code
# 0 on a cleared screen, and the output file stays empty.
source "$(dirname "$0")/lib.sh"

# A full block in yellow on red, then an A in white on blue, over the screen.
e2e_image fill 219 0x4E 65 0x1F "$E2E_WORK/ABORT.BIN"

e2e_to_name_prompt
e2e_open_image "ABORT.BIN"
e2e_choose_output b 25
e2e_wait_for "Do you wish to replace IBM graphics Characters"
e2e_keys Y
e2e_wait_for "Enter Number of IBM Character to Change"
e2e_expect_row 3 4 "219 █ sp."
e2e_type "0"
e2e_keys Enter
e2e_wait_for "How's This ?? ... "
# The graphics character came out as a blank.
e2e_expect_row 1 1 " A A A A"
e2e_keys a

code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"
[[ -f "$E2E_WORK/ABORT.B&W" ]] || e2e_fail "the output file is missing"
[[ ! -s "$E2E_WORK/ABORT.B&W" ]] || e2e_fail "the output file is not empty"
echo "PASS"
