# A file that reports size 0 but reads on for megabytes (/proc/kallsyms) is
# judged by what can be read from it: not a screen image.
source "$(dirname "$0")/lib.sh"

if [[ $(head -c 4097 /proc/kallsyms 2>/dev/null | wc -c) -le 4096 ]]; then
  echo "SKIP: /proc/kallsyms cannot be read past 4096 bytes here"
  exit 0
fi
[[ $(stat -c %s /proc/kallsyms) == 0 ]] || echo "note: /proc/kallsyms reports a size here"

e2e_to_name_prompt
e2e_type "/proc/kallsyms"
e2e_keys Enter
e2e_wait_for "The File Specified does not appear to be a Binary File !!"
e2e_wait_for "Enter Name of Binary File to Convert ===>> "
e2e_keys Enter
code=$(e2e_wait_exit)
[[ "$code" == 0 ]] || e2e_fail "exit code $code"
echo PASS
