# Names and files the operator may get wrong, each at the first name prompt:
# names that open nothing, files that are no screen image (a FIFO and a
# device among them: neither may hang the dialog), sizes on both sides of
# the limits, and names that work: with blanks, accented letters, "./", a
# drive-like prefix, a directory part, and a line longer than 14 characters
# whose rest answers the active-lines question. A name that works is taken
# through a black & white conversion, so that the output's name and content
# show which file was read; one whose output would overwrite the image itself
# is refused. Every case ends on an empty name with exit 0.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
prompt="Enter Name of Binary File to Convert ===>> "
missing="The Given file Does not exist .... "
not_binary="The File Specified does not appear to be a Binary File !!"

# Set-up items, joined by ";": "file,NAME[,SIZE]" a text image marked with
# its name, "dir,NAME", "fifo,NAME", "link,NAME,TARGET".
setup() {
  local item items words
  IFS=';' read -ra items <<<"$1"
  for item in "${items[@]}"; do
    IFS=',' read -ra words <<<"$item"
    case "${words[0]}" in
      file)
        mkdir -p "$(dirname "$E2E_WORK/${words[1]}")"
        e2e_image text "${words[1]}" ${words[2]:+"${words[2]}"} "$E2E_WORK/${words[1]}" ;;
      dir) mkdir -p "$E2E_WORK/${words[1]}" ;;
      fifo) mkfifo "$E2E_WORK/${words[1]}" ;;
      link) ln -s "${words[2]}" "$E2E_WORK/${words[1]}" ;;
    esac
  done
}

# typed name | set-up | outcome | for "accepted": active-lines answer ("-":
# none typed, the name line's rest answers) | rows written | image read | output
cases=(
  "NOPE.BIN|file,PIC.BIN|missing"
  "SUBDIR|dir,SUBDIR|missing"
  "pic.bin|file,PIC.BIN|missing"
  "PIC.BIN |file,PIC.BIN|missing"
  "/dev/null||not_binary"
  "FIFO|fifo,FIFO|not_binary"
  "EMPTY.BIN|file,EMPTY.BIN,0|not_binary"
  "S3999.BIN|file,S3999.BIN,3999|not_binary"
  "S4097.BIN|file,S4097.BIN,4097|not_binary"
  "S4000.BIN|file,S4000.BIN,4000|accepted|3|3|S4000.BIN|S4000.B&W"
  "S4096.BIN|file,S4096.BIN,4096|accepted|3|3|S4096.BIN|S4096.B&W"
  "MY PIC.BIN|file,MY PIC.BIN|accepted|2|2|MY PIC.BIN|MY PIC.B&W"
  "é.bin|file,é.bin|accepted|2|2|é.bin|é.B&W"
  # The output name's base ends at the first dot, so "./" leaves it empty.
  "./PIC.BIN|file,PIC.BIN|accepted|1|1|PIC.BIN|.B&W"
  # The file literally named A:X.BIN is read, not X.BIN; the output drops "A:".
  "A:X.BIN|file,A:X.BIN;file,X.BIN|accepted|2|2|A:X.BIN|X.B&W"
  "art/LOGO.SCR|file,art/LOGO.SCR|accepted|1|1|art/LOGO.SCR|art/LOGO.B&W"
  "ABCDEFGHIJ.BIN2|file,ABCDEFGHIJ.BIN|accepted|-|2|ABCDEFGHIJ.BIN|ABCDEFGHIJ.B&W"
  "PIC.B&W|file,PIC.B&W|refused"
  "IN.BIN|file,IN.BIN;link,IN.B&W,IN.BIN|refused"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r typed set_up outcome lines rows read_file output <<<"$entry"
  label="name '$typed'"
  e2e_clear_work
  setup "$set_up"
  before=$(e2e_files)
  e2e_to_name_prompt
  e2e_type "$typed"
  e2e_keys Enter
  case "$outcome" in
    missing)
      e2e_wait_for "$missing"
      # The pane does not keep trailing blanks.
      shown="$prompt$typed"
      e2e_expect_row 3 4 "${shown%"${shown##*[! ]}"}"
      e2e_expect_row 6 4 "$missing"
      e2e_expect_row 4 4 "$prompt"
      ;;
    not_binary)
      e2e_wait_for "$not_binary"
      e2e_expect_row 1 1 "$not_binary"
      e2e_expect_row 5 4 "$prompt"
      ;;
    accepted)
      e2e_wait_for "Is this the right screen"
      e2e_expect_row 1 3 "$read_file"
      e2e_keys y
      e2e_wait_for "Press B"
      e2e_keys b
      if [[ "$lines" != "-" ]]; then
        e2e_wait_for "Enter the Number of Active Text Lines"
        e2e_type "$lines"
        e2e_keys Enter
      fi
      e2e_wait_for "Do you wish to replace IBM graphics Characters"
      e2e_keys n
      e2e_wait_for "Finished ! Another Conversion ?"
      e2e_keys y
      e2e_wait_for "$prompt"
      [[ -f "$E2E_WORK/$output" ]] || e2e_fail "$label: no output file '$output'"
      e2e_bw_file "$E2E_WORK/$read_file" "$rows" "$E2E_META/want"
      cmp -s "$E2E_META/want" "$E2E_WORK/$output" ||
        e2e_fail "$label: '$output' is not $rows rows of $read_file"
      before=$(printf '%s\n%s' "$before" "$output" | LC_ALL=C sort)
      ;;
    refused)
      e2e_wait_for "Is this the right screen"
      e2e_keys y
      e2e_wait_for "Press B"
      e2e_keys b
      e2e_wait_for "The Output would Overwrite the Binary File itself !!"
      e2e_keys x
      e2e_wait_for "$prompt"
      e2e_expect_row 3 4 "$prompt"
      e2e_image text "$typed" "$E2E_META/want"
      cmp -s "$E2E_META/want" "$E2E_WORK/$typed" || e2e_fail "$label: the image changed"
      ;;
  esac
  # An empty name ends the program at once.
  e2e_keys Enter
  code=$(e2e_wait_exit)
  [[ "$code" == 0 ]] || e2e_fail "$label: exit code $code after an empty name"
  e2e_expect_restored "$label"
  [[ "$(e2e_files)" == "$before" ]] ||
    e2e_fail "$label: files changed: $(diff <(echo "$before") <(e2e_files) | tr '\n' ' ')"
  e2e_stop
done
echo PASS
