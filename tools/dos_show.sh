#!/bin/sh
# dos_show.sh - show a .COL file with DOS TYPE inside DOSBox and dump the
# resulting text screen, so our ANSI output can be checked against what a
# real DOS console (DOSBox's built-in ANSI driver) makes of it.
#
# Usage: tools/dos_show.sh [--cursor CURSOR_OUT] FILE.COL SCREEN_OUT
#
#   SCREEN_OUT receives the 4000-byte video memory (80x25, char+attr) as it
#   stood right after TYPE finished. With --cursor, CURSOR_OUT receives two
#   bytes: cursor column and row, 0-based.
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
if [ "${1:-}" = "--cursor" ]; then
    [ $# -ge 2 ] || { echo "dos_show.sh: --cursor needs a file" >&2; exit 2; }
    cursor_out=$2
    shift 2
fi
if [ $# -ne 2 ]; then
    echo "usage: dos_show.sh [--cursor CURSOR_OUT] FILE.COL SCREEN_OUT" >&2
    exit 2
fi
col=$1
out=$2
[ -f "$col" ] || { echo "dos_show.sh: no such file: $col" >&2; exit 2; }
dosbox=${DOSBOX:-dosbox}
limit=${DOS_SHOW_TIMEOUT:-60}

work=$(mktemp -d "${TMPDIR:-/tmp}/dos_show.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/c" "$work/home"

python3 "$here/dosdump/make_dump_com.py" "$work/c/DUMP.COM"
cp "$col" "$work/c/FILE.COL"
# DOS wants CR LF line ends in batch files.
printf '@ECHO OFF\r\nCLS\r\nTYPE FILE.COL\r\nDUMP\r\n' > "$work/c/RUN.BAT"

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

dump="$work/c/SCREEN.DMP"
size=$(wc -c < "$dump" 2>/dev/null || echo 0)
if [ "$status" -ne 0 ] || [ "$size" -ne 4000 ]; then
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "dos_show.sh: DOSBox timed out after ${limit}s" >&2
    fi
    echo "dos_show.sh: DOSBox exit status $status, screen dump $size bytes (want 4000)" >&2
    echo "--- DOSBox log ---" >&2
    cat "$work/dosbox.log" >&2
    exit 1
fi
cp "$dump" "$out"
if [ -n "$cursor_out" ]; then
    cp "$work/c/CURSOR.DMP" "$cursor_out"
fi
