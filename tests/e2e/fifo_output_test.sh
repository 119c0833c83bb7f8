# The colour file written to a FIFO whose reader comes to it late and reads
# slowly, through a pipe of one page: the writes wait for the reader, as for
# a slow disk, the conversion finishes, and the reader gets the whole file.
source "$(dirname "$0")/lib.sh"
e2e_need_encode
export LC_ALL=C.UTF-8
e2e_image colourful "$E2E_WORK/PIC.BIN"
"$ENCODE" "$E2E_WORK/PIC.BIN" "$E2E_META/whole.COL" 25 none --tail ""
mkfifo "$E2E_WORK/PIC.COL"

# The reader: holds the FIFO open (so that the program's open finds it),
# shrinks the pipe to one page, and once the first bytes are in sleeps a
# second before it reads the rest a little at a time.
python3 - "$E2E_WORK/PIC.COL" "$E2E_META/received" "$E2E_META/reading" <<'PY' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(fd, fcntl.F_SETPIPE_SZ, 4096)
open(sys.argv[3], "w").close()
data = b""
deadline = time.time() + 30
while not data and time.time() < deadline:
    try:
        data = os.read(fd, 1)
    except BlockingIOError:
        pass
    time.sleep(0.02)
os.set_blocking(fd, True)
time.sleep(1)
while chunk := os.read(fd, 512):
    data += chunk
    time.sleep(0.005)
open(sys.argv[2], "wb").write(data)
PY
reader=$!
for ((i = 0; i < 100; i++)); do [[ -e "$E2E_META/reading" ]] && break; sleep 0.05; done

e2e_to_name_prompt
e2e_open_image PIC.BIN
e2e_choose_output a 25
e2e_wait_for "Include a Clear Screen"
e2e_keys n
e2e_wait_for "Home the Cursor at the Start"
e2e_keys n
e2e_wait_for "Finished ! Another Conversion ? Press Y or N ..." 30
e2e_keys n
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"
wait "$reader" || e2e_fail "the reader failed"
size=$(stat -c %s "$E2E_META/whole.COL")
((size > 3 * 4096)) || e2e_fail "the colour file ($size bytes) does not outgrow the pipe"
cmp -s "$E2E_META/whole.COL" "$E2E_META/received" ||
  e2e_fail "the reader got $(stat -c %s "$E2E_META/received") bytes, not the $size of the file"
echo PASS
