# A black & white conversion in a real terminal: the graphics question, the
# listing of the used graphics characters, two replacements (one of them from
# a line that answers two number prompts), the review menu, G, and the plain
# file with the substituted characters.
source "$(dirname "$0")/lib.sh"

# 80 x 25 cells of blanks, yellow on blue, with a double-line box over rows
# 1-3 and a light shade inside it.
e2e_image box "$E2E_WORK/PIC.BIN"

e2e_to_name_prompt
e2e_open_image "PIC.BIN"
e2e_choose_output b 3

e2e_wait_for "Do you wish to replace IBM graphics Characters  Y/N .... "
e2e_expect_row 20 5 "Do you wish to replace IBM graphics Characters  Y/N .... "
e2e_keys y

# The listing: the used codes in ascending order, every other row from row 3.
e2e_wait_for "Enter Number of IBM Character to Change (0 to Exit)..."
e2e_expect_row 1 18 "IBM Graphics Characters in PIC.BIN"
e2e_expect_row 2 5 "Now  New"
rows=$(e2e_screen)
n=0
for entry in "176 ░ sp." "186 ║ sp." "187 ╗ sp." "188 ╝ sp." "200 ╚ sp." "201 ╔ sp." "205 ═ sp."; do
  line=$(sed -n "$((3 + 2 * n))p" <<<"$rows")
  [[ "$line" == "   $entry"* ]] || e2e_fail "row $((3 + 2 * n)): expected '$entry', got '$line'"
  n=$((n + 1))
done
e2e_expect_row 22 5 "Enter Number of IBM Character to Change (0 to Exit)..."

e2e_type "205"
e2e_keys Enter
e2e_wait_for "Press the Replacement Char Key ... "
e2e_type "="
e2e_wait_for "205 ═ =  "
# One line answers the next number prompt and the one after it.
e2e_type "186 0"
e2e_keys Enter
e2e_wait_for "Press the Replacement Char Key ... "
e2e_type "|"

# The substituted copy with the menu over its bottom rows.
e2e_wait_for "How's This ?? ... "
e2e_expect_row 1 1 " ===================="
e2e_expect_row 2 1 "|  Hello there       |"
e2e_expect_row 3 1 " ===================="
e2e_expect_row 23 30 "How's This ?? ... "
e2e_expect_row 24 5 "A)bort (leave program)   R)edo (have another try)  G)ood (use this one)"
e2e_expect_row 25 5 "U)se (use full IBM Char Set, but get rid of ANSI)"
e2e_keys g

e2e_wait_for "Finished ! Another Conversion ? Press Y or N ..."
e2e_keys n
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"

# CR, then each of the 3 rows as 80 characters and a CR.
python3 - "$E2E_WORK/PIC.B&W" <<'PY' || e2e_fail "PIC.B&W is not as expected"
import sys
rows = [b" " + b"=" * 20 + b" ", b"|  Hello there  " + b" " * 5 + b"|", b" " + b"=" * 20 + b" "]
want = b"\r" + b"".join(r.ljust(80) + b"\r" for r in rows)
got = open(sys.argv[1], "rb").read()
if got != want:
    print("want", want, "\ngot ", got, file=sys.stderr)
    sys.exit(1)
PY
echo "PASS"
