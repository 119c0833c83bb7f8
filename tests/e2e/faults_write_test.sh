# Writing the output fails: a full disk (a small tmpfs, a file-size limit,
# /dev/full behind the output name) and an output file that cannot be
# created (a read-only mount, a directory or a FIFO under the output name, a
# directory part that does not exist). Each ends with the run-time error
# report and its number as the exit code, gives the terminal back, keeps an
# earlier output of that name whole and leaves no part of the new one, under
# its name or any other. The mounts are made in a private
# mount namespace (as root, or as a user where user namespaces are allowed);
# where neither works the mount cases are skipped, and said so.
source "$(dirname "$0")/lib.sh"

# How to get a mount namespace of our own, if at all.
UNSHARE=""
probe="$E2E_META/probe"
mkdir -p "$probe"
for try in "unshare -m" "unshare -r -m"; do
  if $try sh -c "mount -t tmpfs -o size=8k tmpfs '$probe'" 2>/dev/null; then
    UNSHARE="$try"
    break
  fi
done
[[ -n "$UNSHARE" ]] || echo "SKIP (mount cases): no private mount namespace with tmpfs here"

# Runners: each starts veltrane in $E2E_WORK in its own way.
# tmpfs: a 12 KiB tmpfs over the working directory (three pages: the image,
# an earlier output and one page more), with the files copied in; all that
# is left on it, hidden files too, is copied to after/ when the program has ended.
cat >"$E2E_META/tmpfs" <<EOF
#!/bin/sh
exec $UNSHARE sh -c '
  mkdir -p "$E2E_META/saved" && cp -p "$E2E_WORK"/* "$E2E_META/saved"/ &&
  mount -t tmpfs -o size=12k tmpfs "$E2E_WORK" && cp -p "$E2E_META/saved"/* "$E2E_WORK"/ ||
  exit 90
  cd "$E2E_WORK" && "$VELTRANE"
  code=\$?
  mkdir -p "$E2E_META/after" && cp -pR "$E2E_WORK"/. "$E2E_META/after"/
  exit \$code'
EOF
# readonly: the working directory mounted read-only.
cat >"$E2E_META/readonly" <<EOF
#!/bin/sh
exec $UNSHARE sh -c '
  mount --bind "$E2E_WORK" "$E2E_WORK" && mount -o remount,ro,bind "$E2E_WORK" || exit 90
  cd "$E2E_WORK" && exec "$VELTRANE"'
EOF
# ulimit: files of at most 512 bytes.
printf '#!/bin/sh\nulimit -f 1\nexec "%s"\n' "$VELTRANE" >"$E2E_META/ulimit"
printf '#!/bin/sh\nexec "%s"\n' "$VELTRANE" >"$E2E_META/plain"
chmod +x "$E2E_META/tmpfs" "$E2E_META/readonly" "$E2E_META/ulimit" "$E2E_META/plain"

e2e_image colourful "$E2E_META/PIC.BIN"

# runner | set-up | typed name | output kind | error number and place | the
# output afterwards: "none", or what the set-up put there ("earlier" output,
# "dir", "fifo", "link")
cases=(
  "tmpfs||PIC.BIN|a|101 at EncodeScreen|none"
  "tmpfs|earlier|PIC.BIN|a|101 at EncodeScreen|earlier"
  "ulimit||PIC.BIN|b|101 at WritePlainText|none"
  "ulimit|earlier|PIC.BIN|b|101 at WritePlainText|earlier"
  "plain|link|PIC.BIN|a|101 at EncodeScreen|link"
  "readonly||PIC.BIN|a|005 at AskFramingOptions|none"
  "plain|dir|PIC.BIN|a|005 at AskFramingOptions|dir"
  "plain|fifo|PIC.BIN|a|005 at AskFramingOptions|fifo"
  "plain|subdir|Q:d/PIC.BIN|a|003 at AskFramingOptions|none"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r runner set_up typed kind failure left <<<"$entry"
  label="$runner $set_up $typed ($kind)"
  if [[ -z "$UNSHARE" && ( "$runner" == tmpfs || "$runner" == readonly ) ]]; then
    echo "SKIP: $label"
    continue
  fi
  e2e_clear_work
  rm -rf "$E2E_META/saved" "$E2E_META/after"
  image="$E2E_WORK/PIC.BIN"
  out="$E2E_WORK/PIC.$([[ $kind == a ]] && echo COL || echo 'B&W')"
  case "$set_up" in
    earlier) printf 'an earlier output\r\n' >"$out" && cp "$out" "$E2E_META/earlier" ;;
    link) ln -s /dev/full "$out" ;;
    dir) mkdir "$out" ;;
    fifo) mkfifo "$out" ;;
    subdir) mkdir "$E2E_WORK/Q:d" && image="$E2E_WORK/Q:d/PIC.BIN" ;;
  esac
  cp "$E2E_META/PIC.BIN" "$image"
  before=$(e2e_files)

  e2e_to_name_prompt "$E2E_META/$runner"
  e2e_open_image "$typed"
  e2e_wait_for "Press A  for ANSI Color"
  e2e_keys "$kind"
  e2e_wait_for "Enter the Number of Active Text Lines"
  e2e_type 25
  e2e_keys Enter
  if [[ "$kind" == a ]]; then
    e2e_wait_for "Include a Clear Screen"
    e2e_keys y
  else
    e2e_wait_for "Do you wish to replace IBM graphics Characters"
    e2e_keys n
  fi
  code=$(e2e_wait_exit 20)
  [[ "$code" == "$((10#${failure%% *}))" ]] || e2e_fail "$label: exit code $code"
  e2e_expect_restored "$label"
  e2e_screen | grep -qx -- "Runtime error $failure." || e2e_fail "$label: no 'Runtime error $failure.'"

  files=$(e2e_files)
  if [[ "$runner" == tmpfs ]]; then
    out="$E2E_META/after/$(basename "$out")"
    files=$(cd "$E2E_META/after" && find . -mindepth 1 | sed 's#^\./##' | LC_ALL=C sort)
    image="$E2E_META/after/PIC.BIN"
  fi
  case "$left" in
    none) ;;
    earlier) cmp -s "$E2E_META/earlier" "$out" || e2e_fail "$label: the earlier output changed" ;;
    link) [[ -L "$out" ]] || e2e_fail "$label: the link to /dev/full was replaced" ;;
    dir) [[ -d "$out" ]] || e2e_fail "$label: the directory is gone" ;;
    fifo) [[ -p "$out" ]] || e2e_fail "$label: the FIFO is gone" ;;
  esac
  [[ "$files" == "$before" ]] || e2e_fail "$label: files: $(tr '\n' ' ' <<<"$files")"
  cmp -s "$E2E_META/PIC.BIN" "$image" || e2e_fail "$label: the image changed"
  e2e_stop
done
echo PASS
