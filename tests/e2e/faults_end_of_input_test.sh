# The end of standard input, typed or redirected. An empty name, Ctrl-D or
# Ctrl-Z at a name prompt ends the program with 0 and creates nothing; at
# the active-lines question the end of input reads as 0, so one row is
# written. With standard input redirected from a file the names and numbers
# come from its lines (LF or CR LF, the last one with or without a line end)
# while the keys still come from the terminal; a name that opens nothing
# drops the rest of its line, however long; and when the file is used up
# the next name read ends the program.
source "$(dirname "$0")/lib.sh"

# standard input ("tty", "closed", or the text of a file, printf-style) | keys at the
# name prompt | keys at the active-lines question | outcome: "ends" or the
# number of rows in PIC.B&W
cases=(
  "tty|Enter||ends"
  "tty|C-d||ends"
  "tty|C-z||ends"
  "tty|NOPE.BIN Enter C-d||ends"
  "tty|PIC C-d .BIN Enter|2 Enter|2"
  "tty|PIC.BIN Enter|C-d|1"
  "|||ends"
  "closed|||ends"
  "PIC.BIN\n|||1"
  "PIC.BIN|||1"
  "PIC.BIN\r\n2\r\n|||2"
  "NOPE.BIN\nPIC.BIN\n 3\n|||3"
  "$(printf '%*s' 255 '' | tr ' ' X)\r\nPIC.BIN\r\n2\r\n|||2"
  "$(printf '%*s' 600 '' | tr ' ' X)\nPIC.BIN\n2\n|||2"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r input name_keys lines_keys outcome <<<"$entry"
  label="input '${input:0:40}', keys '$name_keys' / '$lines_keys'"
  echo "case: $label" >&2
  e2e_clear_work
  e2e_image text PIC.BIN "$E2E_WORK/PIC.BIN"
  if [[ "$input" == tty ]]; then
    e2e_to_name_prompt
  elif [[ "$input" == closed ]]; then
    # Standard input closed reads as its end; the terminal stays the terminal.
    e2e_start "$VELTRANE <&-"
    e2e_wait_for "Press Any Key to Continue"
    e2e_keys x
  else
    # shellcheck disable=SC2059
    printf "$input" >"$E2E_META/answers"
    # The name prompt may be passed at once: no waiting for it.
    e2e_start "$VELTRANE < $E2E_META/answers"
    e2e_wait_for "Press Any Key to Continue"
    e2e_keys x
  fi
  # shellcheck disable=SC2086
  [[ -n "$name_keys" ]] && e2e_keys $name_keys
  if [[ "$outcome" != ends ]]; then
    e2e_wait_for "Is this the right screen"
    e2e_keys y
    e2e_wait_for "Press B"
    e2e_keys b
    if [[ -n "$lines_keys" ]]; then
      e2e_wait_for "Enter the Number of Active Text Lines"
      # shellcheck disable=SC2086
      e2e_keys $lines_keys
    fi
    e2e_wait_for "Do you wish to replace IBM graphics Characters"
    e2e_keys n
    e2e_wait_for "Finished ! Another Conversion ?"
    e2e_bw_file "$E2E_WORK/PIC.BIN" "$outcome" "$E2E_META/want"
    cmp -s "$E2E_META/want" "$E2E_WORK/PIC.B&W" || e2e_fail "$label: PIC.B&W is not $outcome rows"
    rm "$E2E_WORK/PIC.B&W"
    e2e_keys y
    # A redirected file is used up by now: the next name read ends the program.
    if [[ "$input" == tty ]]; then
      e2e_wait_for "Enter Name of Binary File to Convert ===>> "
      e2e_keys C-d
    fi
  fi
  code=$(e2e_wait_exit)
  [[ "$code" == 0 ]] || e2e_fail "$label: exit code $code"
  e2e_expect_restored "$label"
  [[ "$(e2e_files)" == PIC.BIN ]] || e2e_fail "$label: files left: $(e2e_files | tr '\n' ' ')"
  e2e_stop
done
echo PASS
