# Inputs that would hang or be read without end: FIFOs, devices, links to
# devices, a /proc file, a sparse 4 GiB file, standard input from /dev/zero,
# lists from devices.
# One row each: every run is refused in words, goes on with the next image,
# and ends within a second (under timeout, so a hang fails instead of waiting).
source "$(dirname "$0")/lib.sh"

W="$E2E_WORK"
cd "$W"
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" A.BIN
"$VELTRANE" --clear A.BIN
mkfifo F.BIN
mkdir dir && cp A.BIN dir/B.BIN && mkfifo dir/F.BIN && ln -s /dev/zero dir/Z.BIN
truncate -s 4G SPARSE.COL
NOTREG="not a regular file"

# row CODE STDERR-LINE STDIN COMMAND...: the run's exit code and the first
# line of its standard error, ended within a second.
row() {
  local want="$1" line="$2" input="$3"
  shift 3
  local code=0 start end
  start=$(date +%s%N)
  timeout 5 setsid "$VELTRANE" "$@" <"$input" >out 2>err || code=$?
  end=$(date +%s%N)
  [[ "$code" != 124 ]] || e2e_fail "$*: still running after 5 seconds"
  (((end - start) / 1000000 < 1000)) || e2e_fail "$*: took $(((end - start) / 1000000)) ms"
  [[ "$code" == "$want" ]] || e2e_fail "$*: exit code $code, expected $want; stderr: $(cat err)"
  [[ "$(head -1 err)" == "$line" ]] || e2e_fail "$*: stderr line '$(head -1 err)', expected '$line'"
}

rm -f A.COL
row 1 "veltrane: F.BIN: $NOTREG (a FIFO)" /dev/null --clear F.BIN A.BIN
[[ -s A.COL ]] || e2e_fail "the run did not go on after the FIFO"
row 1 "veltrane: dir/F.BIN: $NOTREG (a FIFO)" /dev/null --clear dir
[[ -s dir/B.COL ]] || e2e_fail "the directory's image was not converted"
grep -qx "veltrane: dir/Z.BIN: $NOTREG (a device)" err || e2e_fail "the link in dir/: $(cat err)"
row 1 "veltrane: /dev/zero: $NOTREG (a device)" /dev/null --clear -o out.d /dev/zero
row 1 "veltrane: standard input: too large for a picture (more than 1048576 bytes)" \
  /dev/zero --clear -
row 1 "veltrane: /dev/zero: $NOTREG (a device)" /dev/null --decode -o out.d /dev/zero
row 1 "veltrane: standard input: too large for a colour file (more than 1048576 bytes)" \
  /dev/zero --decode -
row 1 "veltrane: /dev/zero: $NOTREG (a device)" /dev/null --png -o out.d /dev/zero
row 1 "veltrane: /dev/zero: $NOTREG (a device)" /dev/null --verify-only /dev/zero --against A.BIN
row 1 "veltrane: /dev/zero: $NOTREG (a device)" /dev/null --verify-only A.COL --against /dev/zero
row 1 "veltrane: F.BIN: $NOTREG (a FIFO)" /dev/null --verify-only A.COL --against F.BIN
row 2 "veltrane: --graphics /dev/zero: $NOTREG (a device)" /dev/null --bw --graphics /dev/zero A.BIN
row 2 "veltrane: --graphics F.BIN: $NOTREG (a FIFO)" /dev/null --bw --graphics F.BIN A.BIN
row 1 "veltrane: dir/Z.BIN: $NOTREG (a device)" /dev/null --png -o out.d dir/Z.BIN
row 1 "veltrane: dir: $NOTREG (a directory)" /dev/null --verify-only dir --against A.BIN
# Lists: the null device is an empty list (nothing to do, no failure); a
# device that would never end is refused unread.
row 0 "" /dev/null --clear --files-from /dev/null
row 1 "veltrane: /dev/zero: $NOTREG (a device)" /dev/null --clear --files-from /dev/zero
row 1 "veltrane: /dev/urandom: $NOTREG (a device)" /dev/null --clear --files-from /dev/urandom
if [[ -r /proc/kallsyms ]]; then
  row 1 "veltrane: /proc/kallsyms: too large for a picture (more than 1048576 bytes)" \
    /dev/null --clear -o out.d /proc/kallsyms
fi
row 1 "veltrane: SPARSE.COL: too large for a colour file (4294967296 bytes)" /dev/null \
  --decode -o out.d SPARSE.COL
row 1 "veltrane: SPARSE.COL: too large for a colour file (4294967296 bytes)" /dev/null \
  --verify-only SPARSE.COL --against A.BIN
row 1 "veltrane: SPARSE.COL: too large for a picture (4294967296 bytes)" /dev/null \
  --clear -o out.d SPARSE.COL
[[ $(find . -name '.*' ! -name . | wc -l) == 0 ]] || e2e_fail "temporary files left: $(find . -name '.*')"
echo "PASS"
