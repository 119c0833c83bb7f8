# The terminal is resized in the middle of the dialog: made smaller than
# 80 x 25 (in one direction or both) it shows the notice; made larger it
# keeps the screen in its top-left corner; back at 80 x 25 the screen is
# redrawn exactly, colours and cursor included, and the dialog goes on where
# it was: the question still waits for its key, and the line editor still
# holds what had been typed.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
e2e_image colourful "$E2E_WORK/PIC.BIN"
notice="veltrane needs a terminal"

# What the screen shows, cell by cell, however tmux spells the colours.
looks() { e2e_screen_escapes | python3 "$(dirname "$0")/faults_screen.py"; }
cursor() { e2e_tmux_format '#{cursor_x},#{cursor_y},#{cursor_flag}'; }
resize() { "${E2E_TMUX[@]}" resize-window -t e2e -x "$1" -y "$2"; }

# Goes to the point of the dialog; the screen there must show TEXT.
go_to() {
  e2e_to_name_prompt
  case "$1" in
    "name line") e2e_type "PIC" ;;
    confirmation)
      e2e_type PIC.BIN
      e2e_keys Enter
      e2e_wait_for "Is this the right screen"
      ;;
    review)
      e2e_open_image PIC.BIN
      e2e_choose_output b 25
      e2e_wait_for "Do you wish to replace IBM graphics Characters"
      e2e_keys y
      e2e_wait_for "Enter Number of IBM Character to Change"
      e2e_type 0
      e2e_keys Enter
      e2e_wait_for "How's This ?? ... "
      ;;
  esac
}

# Goes on from the point, to show that the dialog is where it was.
go_on() {
  case "$1" in
    "name line")
      e2e_type ".BIN"
      e2e_keys Enter
      e2e_wait_for "Is this the right screen"
      ;;
    confirmation)
      e2e_keys y
      e2e_wait_for "Press A  for ANSI Color"
      ;;
    review)
      e2e_keys u
      e2e_wait_for "Finished ! Another Conversion ?"
      ;;
  esac
}

# point in the dialog | size in between (columns x rows) | small: the notice shows
cases=(
  "name line|60x20|small"
  "name line|80x24|small"
  "confirmation|79x25|small"
  "confirmation|100x30|large"
  "review|40x10|small"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r point size kind <<<"$entry"
  label="$size at the $point"
  go_to "$point"
  # Let the screen settle: the cursor's place is part of what is compared.
  [[ "$point" == "name line" ]] && e2e_wait_for "===>> PIC"
  sleep 0.2
  before=$(looks)
  before_cursor=$(cursor)
  resize "${size%x*}" "${size#*x}"
  if [[ "$kind" == small ]]; then
    e2e_wait_for "$notice"
  else
    # Larger: the same screen in the top-left corner, nothing beyond it.
    sleep 0.3
    [[ "$(looks | head -25)" == "$before" ]] || e2e_fail "$label: screen moved or changed"
    [[ -z "$(e2e_screen | tail -n +26 | tr -d ' \n')" ]] || e2e_fail "$label: text below row 25"
  fi
  resize 80 25
  for ((i = 0; i < 100; i++)); do
    [[ "$(looks)" == "$before" && "$(cursor)" == "$before_cursor" ]] && break
    sleep 0.05
  done
  [[ "$(looks)" == "$before" ]] ||
    e2e_fail "$label: not redrawn as it was: $(diff <(echo "$before") <(looks) | head -5)"
  [[ "$(cursor)" == "$before_cursor" ]] || e2e_fail "$label: cursor $(cursor), was $before_cursor"
  go_on "$point"
  e2e_stop
done
echo PASS
