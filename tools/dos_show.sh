#!/bin/sh
# dos_show.sh - show a .COL file with DOS TYPE inside DOSBox and dump the
# resulting text screen, so our ANSI output can be checked against what a
# real DOS console (DOSBox's built-in ANSI driver) makes of it.
#
# Usage: tools/dos_show.sh [--cursor CURSOR_OUT] FILE.COL SCREEN_OUT
#        tools/dos_show.sh --batch OUT_DIR FILE.COL...
#
#   SCREEN_OUT receives the 4000-byte video memory (80x25, char+attr) as it
#   stood right after TYPE finished. With --cursor, CURSOR_OUT receives two
#   bytes: cursor column and row, 0-based.
#
#   --batch shows up to 999 files in one DOSBox (its start costs far more
#   than a TYPE): the Nth file's screen goes to OUT_DIR/N.dmp and its cursor
#   to OUT_DIR/N.cur, N from 1. Between files the console is put back as
#   DOSBox starts it (colour reset, saved cursor position at the top left)
#   and the screen cleared, so each file meets the console a single run gives
#   it.
#
# DOSBox runs headless (SDL dummy drivers) with a private HOME and config.
# Environment: DOS_SHOW_TIMEOUT (seconds, default 60), DOSBOX (binary).
# Exit status: 0 on success, 1 if DOSBox failed or left no dump, 2 on usage.
#
# Nothing is printed between TYPE and DUMP: the batch runs with ECHO OFF,
# and the DOSBox shell adds no newline or prompt between batch commands,
# so the dump shows exactly what TYPE left on the screen.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cursor_out=
batch=
if [ "${1:-}" = "--batch" ]; then
    [ $# -ge 3 ] || { echo "usage: dos_show.sh --batch OUT_DIR FILE.COL..." >&2; exit 2; }
    batch=$2
    shift 2
    [ -d "$batch" ] || { echo "dos_show.sh: no such directory: $batch" >&2; exit 2; }
    [ $# -le 999 ] || { echo "dos_show.sh: at most 999 files at once" >&2; exit 2; }
    for col in "$@"; do
        [ -f "$col" ] || { echo "dos_show.sh: no such file: $col" >&2; exit 2; }
    done
elif [ "${1:-}" = "--cursor" ]; then
    [ $# -ge 2 ] || { echo "dos_show.sh: --cursor needs a file" >&2; exit 2; }
    cursor_out=$2
    shift 2
fi
if [ -z "$batch" ]; then
    if [ $# -ne 2 ]; then
        echo "usage: dos_show.sh [--cursor CURSOR_OUT] FILE.COL SCREEN_OUT" >&2
        exit 2
    fi
    [ -f "$1" ] || { echo "dos_show.sh: no such file: $1" >&2; exit 2; }
fi
dosbox=${DOSBOX:-dosbox}
limit=${DOS_SHOW_TIMEOUT:-60}

work=$(mktemp -d "${TMPDIR:-/tmp}/dos_show.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/c" "$work/home"

python3 "$here/dosdump/make_dump_com.py" "$work/c/DUMP.COM"
# DOS wants CR LF line ends in batch files.
if [ -z "$batch" ]; then
    cp "$1" "$work/c/FILE.COL"
    out=$2
    printf '@ECHO OFF\r\nCLS\r\nTYPE FILE.COL\r\nDUMP\r\n' > "$work/c/RUN.BAT"
else
    # The console as DOSBox starts it: colours reset, the saved position at
    # the top left, the last character a line end.
    printf '\033[0m\033[1;1H\033[s\r\n' > "$work/c/RESET.ANS"
    printf '@ECHO OFF\r\n' > "$work/c/RUN.BAT"
    n=0
    for col in "$@"; do
        n=$((n + 1))
        name=$(printf '%03d' "$n")
        cp "$col" "$work/c/F$name.COL"
        printf 'TYPE RESET.ANS\r\nCLS\r\nTYPE F%s.COL\r\nDUMP\r\nREN SCREEN.DMP S%s.DMP\r\nREN CURSOR.DMP C%s.DMP\r\n' \
            "$name" "$name" "$name" >> "$work/c/RUN.BAT"
    done
fi

# Small, quiet machine: no sound, no extended memory, fastest cycles.
cat > "$work/dosbox.conf" <<CONF
[sdl]
output=surface
waitonerror=false
[dosbox]
machine=svga_s3
memsize=4
[render]
frameskip=0
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[serial]
serial1=disabled
serial2=disabled
[dos]
xms=false
ems=false
umb=false
keyboardlayout=none
[autoexec]
mount c "$work/c"
c:
call RUN.BAT
exit
CONF

status=0
HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -k 5 "$limit" "$dosbox" -conf "$work/dosbox.conf" -noconsole \
    > "$work/dosbox.log" 2>&1 || status=$?

# fail DUMP: says why DOSBox gave no usable DUMP, with its log.
fail() {
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "dos_show.sh: DOSBox timed out after ${limit}s" >&2
    fi
    echo "dos_show.sh: DOSBox exit status $status, screen dump $1 $(wc -c < "$work/c/$1" 2>/dev/null || echo 0) bytes (want 4000)" >&2
    echo "--- DOSBox log ---" >&2
    cat "$work/dosbox.log" >&2
    exit 1
}
usable() { [ "$status" -eq 0 ] && [ "$(wc -c < "$work/c/$1" 2>/dev/null || echo 0)" -eq 4000 ]; }

if [ -z "$batch" ]; then
    usable SCREEN.DMP || fail SCREEN.DMP
    cp "$work/c/SCREEN.DMP" "$out"
    if [ -n "$cursor_out" ]; then
        cp "$work/c/CURSOR.DMP" "$cursor_out"
    fi
    exit 0
fi
n=0
for col in "$@"; do
    n=$((n + 1))
    name=$(printf '%03d' "$n")
    usable "S$name.DMP" || fail "S$name.DMP"
    cp "$work/c/S$name.DMP" "$batch/$n.dmp"
    cp "$work/c/C$name.DMP" "$batch/$n.cur"
done
