# Writing to a slow disk (every write to a regular file takes 150 ms, made so
# by a small preloaded library): the status panel comes up at once, and
# SIGTERM, SIGHUP or Ctrl-C in the middle of the writing ends the program at
# the next write, with the terminal given back and the signal's status, and
# leaves nothing of the file it was writing (it takes its name only when
# whole). For the unpositioned colour form and for the black & white file.
source "$(dirname "$0")/lib.sh"

cat >"$E2E_META/slow_write.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
ssize_t write(int fd, const void* data, size_t size) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  struct stat st;
  if (fd > 2 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    struct timespec pause = {0, 150000000};
    nanosleep(&pause, 0); /* a signal cuts it short, as it would a slow network write */
  }
  return real(fd, data, size);
}
C
cc -shared -fPIC -o "$E2E_META/slow_write.so" "$E2E_META/slow_write.c" -ldl ||
  e2e_fail "cannot build the slow-write library"
# The sanitizers' runtime wants to come first; here the library must.
E2E_ENV="LD_PRELOAD=$E2E_META/slow_write.so ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
e2e_need_encode
e2e_image colourful "$E2E_WORK/PIC.BIN"
# The whole files, to tell that the writing was cut short.
"$ENCODE" "$E2E_WORK/PIC.BIN" "$E2E_META/whole.COL" 25 none
e2e_bw_file "$E2E_WORK/PIC.BIN" 25 "$E2E_META/whole.B&W"

now_ms() { date +%s%3N; }

# written PID: the size of the file the program has open in the working
# directory (the output, which has no name there until it is whole).
written() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    [[ $(readlink "$fd") == "$E2E_WORK/"* ]] && { stat -L -c %s "$fd"; return; }
  done
  echo 0
}

# to_writing a|b: runs a conversion up to the writing of the file.
to_writing() {
  e2e_to_name_prompt
  e2e_open_image "PIC.BIN"
  e2e_choose_output "$1" 25
  if [[ "$1" == a ]]; then
    e2e_wait_for "Include a Clear Screen"
    e2e_keys n
    e2e_wait_for "Home the Cursor at the Start"
    e2e_keys n
  else
    e2e_wait_for "Do you wish to replace IBM graphics Characters  Y/N .... "
    e2e_keys n
  fi
}

for kind in a b; do
  out=PIC.COL
  [[ $kind == b ]] && out="PIC.B&W"
  for sig in TERM HUP C-c; do
    to_writing "$kind"
    # The panel is up while the first writes are still going on.
    e2e_wait_for "Output is $out" 2
    sleep 0.5
    size=$(written "$(e2e_pid)")
    ((size > 0)) || e2e_fail "$kind/$sig: nothing written after 0.5 s"
    [[ ! -e "$E2E_WORK/$out" ]] || e2e_fail "$kind/$sig: $out is there before it is whole"
    start=$(now_ms)
    case $sig in
      C-c) e2e_keys C-c; status=130 ;;
      TERM) kill -TERM "$(e2e_pid)"; status=143 ;;
      HUP) kill -HUP "$(e2e_pid)"; status=129 ;;
    esac
    code=$(e2e_wait_exit 10)
    took=$(($(now_ms) - start))
    echo "$kind/$sig: ended with $code after $took ms, $size bytes written before"
    [[ "$code" == "$status" ]] || e2e_fail "$kind/$sig: exit status $code, expected $status"
    ((took < 1500)) || e2e_fail "$kind/$sig: took $took ms to end"
    e2e_expect_restored "$kind/$sig"
    whole=$(stat -c %s "$E2E_META/whole.${out#PIC.}")
    ((size < whole)) || e2e_fail "$kind/$sig: the whole file ($size bytes) was written first"
    [[ "$(e2e_files)" == PIC.BIN ]] || e2e_fail "$kind/$sig: files left: $(e2e_files | tr '\n' ' ')"
    e2e_stop
  done
done
echo PASS
