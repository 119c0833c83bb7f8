# Outside a UTF-8 locale the screen follows the locale's character set: the
# terminal's line-drawing set for frames, the locale's own letters (an
# ISO-8859-1 locale) and ASCII look-alikes for the rest. No byte 80h-9Fh,
# which an 8-bit terminal takes for a C1 control, ever reaches it, and an
# image's bytes never act as controls: CP437 BCh "0;TITLE" BDh would set the
# window title and BEh "2J" clear the screen if sent as UTF-8 read as Latin-1.
# Checked on the bytes the program writes (pipe-pane) through a whole
# colour conversion, status panel included.
source "$(dirname "$0")/lib.sh"

# Row 1 from column 3: BCh "0;TITLE" BDh BEh "2J" 82h 9Bh; rows 2-5 every code.
e2e_image c1 "$E2E_WORK/C1.BIN"

# An ISO-8859-1 locale of our own, where the system has the sources for one.
LATIN1=""
if localedef -i en_US -f ISO-8859-1 "$E2E_META/en_US.ISO-8859-1" 2>/dev/null; then
  LATIN1="LOCPATH=$E2E_META LC_ALL=en_US.ISO-8859-1"
else
  echo "SKIP (ISO-8859-1): no locale sources to build one from"
fi

for locale in "LC_ALL=C" "LC_ALL=POSIX" ${LATIN1:+"$LATIN1"}; do
  rm -f "$E2E_META/log"
  E2E_ENV="$locale"
  e2e_start
  e2e_record "$E2E_META/log"
  title=$(e2e_tmux_format '#{pane_title}')
  e2e_wait_for "Press Any Key to Continue"
  e2e_keys x
  e2e_wait_for "Enter Name of Binary File to Convert ===>> "
  e2e_open_image C1.BIN
  e2e_choose_output a 25
  e2e_wait_for "Include a Clear Screen"
  e2e_keys n
  e2e_wait_for "Home the Cursor at the Start"
  e2e_keys n
  e2e_wait_for "Finished ! Another Conversion ? Press Y or N ..." 30
  # The status panel's frame in the terminal's line-drawing set (SO ... SI in the capture).
  e2e_screen_escapes | sed -n 9p | grep -qF $'\x0elqqqqqqqqqqqqqqqqwqqqqqk' ||
    e2e_fail "$locale: the panel's frame is not in the line-drawing set"
  e2e_keys n
  code=$(e2e_wait_exit)
  [[ "$code" == 0 ]] || e2e_fail "$locale: exit code $code"
  [[ $(e2e_tmux_format '#{pane_title}') == "$title" ]] || e2e_fail "$locale: the window title changed"
  python3 - "$E2E_META/log" "$locale" <<'PY' || e2e_fail "$locale: unsafe bytes reached the terminal"
import sys
data, locale = open(sys.argv[1], "rb").read(), sys.argv[2]
c1 = [b for b in data if 0x80 <= b < 0xA0]
bad = []
if c1:
    bad.append("%d bytes 80h-9Fh" % len(c1))
if b"\x1b]" in data or b"\x1bP" in data:
    bad.append("an OSC or DCS sequence")
if b"\x0e" in data or b"\x1b(0" not in data:
    bad.append("no line-drawing set")
if "ISO-8859-1" in locale:
    if b"\xe9" not in data:  # CP437 82h, e acute, as the locale's own byte
        bad.append("no Latin-1 e acute")
elif any(b >= 0x80 for b in data):
    bad.append("8-bit bytes in a 7-bit locale")
if bad:
    print(locale + ": " + ", ".join(bad), file=sys.stderr)
    sys.exit(1)
PY
  e2e_stop
done
echo PASS
