# The command line without a terminal: outputs beside the input, in a
# directory and on standard output, standard input, the failure lines and
# exit codes, refused outputs, and no partial output after a failed write.
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$W/"
# An 80x25 image with a SAUCE record, an 80x50 one, a short file, an ANSI file.
# The records say title "Title", author "Author", group "Group".
e2e_image sauce WELCOME.BIN 5 40 2 SAUCED.BIN
cat WELCOME.BIN WELCOME.BIN >"$E2E_META/two"
e2e_image sauce "$E2E_META/two" 5 40 0 TALL.BIN
head -c 1234 WELCOME.BIN >SHORT.BIN
e2e_image sauce WELCOME.BIN 1 1 0 ART.ANS


# One image beside itself, byte for byte the file standard output gets.
e2e_expect_run 0 err "$VELTRANE" --clear --up 3 WELCOME.BIN
[[ -s WELCOME.COL && ! -s err ]] || e2e_fail "WELCOME.COL not made quietly"
e2e_expect_run 0 err "$VELTRANE" --clear --up 3 -o - WELCOME.BIN >stdout.col
cmp WELCOME.COL stdout.col || e2e_fail "-o - differs from the file"
setsid "$VELTRANE" --clear --up 3 - <WELCOME.BIN >stdin.col 2>err || e2e_fail "standard input failed"
cmp WELCOME.COL stdin.col || e2e_fail "standard input's output differs"
# The image of a SAUCE file is the 4000 bytes before its record.
e2e_expect_run 0 err "$VELTRANE" --clear --up 3 -o - SAUCED.BIN >sauced.col
cmp WELCOME.COL sauced.col || e2e_fail "the SAUCE file's image differs"

# --sauce: the output, the end-of-file byte, then a record carrying the image's names.
e2e_expect_run 0 err "$VELTRANE" --clear --up 3 --sauce -o - SAUCED.BIN >carried.col
head -c "$(stat -c %s WELCOME.COL)" carried.col | cmp - WELCOME.COL || e2e_fail "--sauce changed the output"
tail -c 129 carried.col | head -c 8 | od -An -c | tr -d ' ' | grep -qx '032SAUCE00' || e2e_fail "no record"
[[ $(tail -c 121 carried.col | head -c 75) == "$(printf '%-35s%-20s%-20s' Title Author Group)" ]] ||
  e2e_fail "the names were not carried over"

# A run with failures goes on, one line each, exit code 1. An 80x50 picture
# and ANSI art (here the image's bytes read as escapes) convert too.
mkdir art && cp WELCOME.BIN art/one.bin && cp WELCOME.BIN art/TWO.Bin && cp SHORT.BIN art/BAD.BIN
e2e_expect_run 1 err "$VELTRANE" --bw --graphics ascii -o plain/ MISSING.BIN art TALL.BIN SHORT.BIN ART.ANS
cat >want <<'TXT'
veltrane: MISSING.BIN: not found
veltrane: art/BAD.BIN: not a screen image (1234 bytes, a screen has 4000)
veltrane: SHORT.BIN: not a screen image (1234 bytes, a screen has 4000)
veltrane: ART.ANS: 331 unknown escape sequences skipped
TXT
diff want err || e2e_fail "failure lines differ"
[[ $(ls plain | LC_ALL=C sort | tr '\n' ' ') == "ART.B&W TALL.B&W TWO.B&W one.B&W " ]] || e2e_fail "plain/ holds: $(ls plain)"

# An output that would replace an input of the run is refused; the rest convert.
cp WELCOME.BIN X.COL
e2e_expect_run 1 err "$VELTRANE" X.COL WELCOME.BIN
[[ $(cat err) == "veltrane: X.COL: the output X.COL would replace it" ]] || e2e_fail "refusal: $(cat err)"
cmp X.COL WELCOME.BIN || e2e_fail "the input was touched"

# Mistakes in the options: one line naming the option, the usage, exit 2, nothing written.
rm -f WELCOME.COL
for args in "--bw --clear WELCOME.BIN" "--menu WELCOME.BIN" "--up 2 WELCOME.BIN" \
  "--bogus WELCOME.BIN" "-o - WELCOME.BIN SAUCED.BIN" "--bw --graphics nosuchtable WELCOME.BIN"; do
  # shellcheck disable=SC2086
  e2e_expect_run 2 err "$VELTRANE" $args
  head -1 err | grep -q '^veltrane: ' || e2e_fail "$args: first line $(head -1 err)"
  grep -q '^usage: veltrane \[options\] IMAGE\.\.\.' err || e2e_fail "$args: no usage"
  [[ ! -e WELCOME.COL ]] || e2e_fail "$args: wrote an output"
done
grep -q "nosuchtable: not found" err || e2e_fail "the missing table file: $(cat err)"

# Disk full: standard output on /dev/full, and a file on a full file system
# (a small tmpfs in a mount namespace of its own, when this runs as root).
e2e_expect_run 1 err "$VELTRANE" --clear -o - WELCOME.BIN >/dev/full
[[ $(cat err) == "veltrane: WELCOME.BIN: standard output: disk full" ]] || e2e_fail "/dev/full: $(cat err)"
if [[ $(id -u) == 0 ]] && unshare -m true 2>/dev/null; then
  mkdir full
  # shellcheck disable=SC2016
  unshare -m sh -c 'mount -t tmpfs -o size=12k tmpfs full;
    head -c 8192 /dev/zero > full/filler 2>/dev/null; "$0" --clear -o full WELCOME.BIN 2>err;
    echo $? > code; ls -A full > left' "$VELTRANE" || true
  [[ $(cat code) == 1 ]] || e2e_fail "full disk: exit code $(cat code)"
  [[ $(cat err) == "veltrane: WELCOME.BIN: full/WELCOME.COL: disk full" ]] || e2e_fail "full disk: $(cat err)"
  [[ $(cat left) == "filler" ]] || e2e_fail "full disk left: $(cat left)"
else
  echo "SKIP: the full file system case needs root"
fi

# Permission denied, as an ordinary user (when root can become one).
if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null; then
  chmod 755 "$W"
  cp WELCOME.BIN LOCKED.BIN && chmod 600 LOCKED.BIN
  mkdir -m 555 ro && cp WELCOME.BIN ro/
  code=0
  setpriv --reuid=65534 --regid=65534 --clear-groups "$VELTRANE" LOCKED.BIN ro/WELCOME.BIN \
    2>err </dev/null || code=$?
  [[ "$code" == 1 ]] || e2e_fail "permission: exit code $code"
  printf 'veltrane: LOCKED.BIN: permission denied\nveltrane: ro/WELCOME.BIN: ro/WELCOME.COL: permission denied\n' >want
  diff want err || e2e_fail "permission lines differ"
  [[ $(ls -A ro) == "WELCOME.BIN" ]] || e2e_fail "ro/ holds: $(ls -A ro)"
else
  echo "SKIP: the permission case needs root and setpriv"
fi
echo "PASS"
