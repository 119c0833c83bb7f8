# A malformed number at each numeric question ends the program with the
# run-time error report "Runtime error 106 at StdIn." and exit code 106,
# written once the terminal has been given back. The output file is left as
# it stands: none yet at the active-lines question; at the lines-up question
# the encoded screen and the colour reset, without the cursor-up escape; in
# the substitution editor the black & white file, still empty.
source "$(dirname "$0")/lib.sh"
e2e_need_encode
report="Runtime error 106 at StdIn."

# question | output kind (a or b) | typed answer | the output file afterwards
# ("none", "encoded": the screen encoded with a clear-screen start and the
# colour reset, "empty")
cases=(
  "active lines|a|abc|none"
  "active lines|b|12x|none"
  "active lines|a|\$|none"
  "active lines|b|3-|none"
  "active lines|a|+|none"
  "lines up|a|1.5|encoded"
  "lines up|a|--1|encoded"
  "lines up|a|\$G|encoded"
  "editor|b|x130|empty"
  "editor|b|130a|empty"
)

e2e_image colourful "$E2E_META/PIC.BIN"
"$ENCODE" "$E2E_META/PIC.BIN" "$E2E_META/encoded.COL" 25 clear --tail N

for entry in "${cases[@]}"; do
  IFS='|' read -r question kind typed left <<<"$entry"
  label="'$typed' at the $question question"
  e2e_clear_work
  cp "$E2E_META/PIC.BIN" "$E2E_WORK/"
  e2e_to_name_prompt
  e2e_open_image PIC.BIN
  e2e_wait_for "Press A  for ANSI Color"
  e2e_keys "$kind"
  e2e_wait_for "Enter the Number of Active Text Lines ===>> "
  case "$question" in
    "active lines") ;;
    "lines up")
      e2e_type 25
      e2e_keys Enter
      e2e_wait_for "Include a Clear Screen"
      e2e_keys y
      e2e_wait_for "Do you wish to position the cursor UP after the Display ??" 20
      e2e_keys y
      e2e_wait_for "How Many Lines Up ?? ===>> "
      ;;
    editor)
      e2e_type 3
      e2e_keys Enter
      e2e_wait_for "Do you wish to replace IBM graphics Characters"
      e2e_keys y
      e2e_wait_for "Enter Number of IBM Character to Change (0 to Exit)..."
      ;;
  esac
  e2e_type_literal "$typed"
  e2e_keys Enter
  code=$(e2e_wait_exit)
  [[ "$code" == 106 ]] || e2e_fail "$label: exit code $code"
  e2e_expect_restored "$label"
  # The report stands alone on its row of the terminal's own screen.
  e2e_screen | grep -qx -- "$report" || e2e_fail "$label: no '$report' line"
  case "$left" in
    none) [[ "$(e2e_files)" == PIC.BIN ]] || e2e_fail "$label: files: $(e2e_files | tr '\n' ' ')" ;;
    encoded) cmp "$E2E_META/encoded.COL" "$E2E_WORK/PIC.COL" || e2e_fail "$label: PIC.COL" ;;
    empty)
      [[ -f "$E2E_WORK/PIC.B&W" && ! -s "$E2E_WORK/PIC.B&W" ]] ||
        e2e_fail "$label: PIC.B&W is not there and empty"
      ;;
  esac
  e2e_stop
done

# Redirected answers: the report goes to standard output, exactly, with CR LF.
e2e_clear_work
cp "$E2E_META/PIC.BIN" "$E2E_WORK/"
printf 'PIC.BIN\nten\n' >"$E2E_META/answers"
e2e_start "$VELTRANE < $E2E_META/answers > $E2E_META/report"
e2e_wait_for "Press Any Key to Continue"
e2e_keys x
e2e_wait_for "Is this the right screen"
e2e_keys y
e2e_wait_for "Press A  for ANSI Color"
e2e_keys a
code=$(e2e_wait_exit)
[[ "$code" == 106 ]] || e2e_fail "redirected 'ten': exit code $code"
e2e_expect_restored "redirected 'ten'"
printf '%s\r\n' "$report" | cmp - "$E2E_META/report" || e2e_fail "the report is not '$report' CR LF"
[[ "$(e2e_files)" == PIC.BIN ]] || e2e_fail "redirected 'ten': files: $(e2e_files | tr '\n' ' ')"
echo PASS
