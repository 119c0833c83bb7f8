# Packaging: the install rules put the program and its manual page under
# DESTDIR/PREFIX (what `make install` runs), and the Debian package CPack makes
# from the same build lists them, installs into an empty root with dpkg and
# runs there. The package's manual page and changelog are compressed as
# Debian has them (gzip -9n: no name, no time), the changelog's latest entry
# is the package's version, and the copyright file is in Debian's
# machine-readable format with LICENSE's text.
source "$(dirname "$0")/lib.sh"

BUILD=$(dirname "$VELTRANE")
[[ -f "$BUILD/CPackConfig.cmake" ]] || e2e_fail "no CPack configuration in $BUILD"
cp "$VELTRANE_SOURCE/samples/WELCOME.BIN" "$E2E_WORK/"

# Installed runs: the version, a conversion equal to the built program's, the manual page.
check_installed() {
  local label="$1" program="$2" man_page="$3"
  [[ -x "$program" ]] || e2e_fail "$label: no program at $program"
  [[ $("$program" --version) == "veltrane "* ]] || e2e_fail "$label: --version"
  "$program" --home --menu -o - "$E2E_WORK/WELCOME.BIN" >"$E2E_META/installed.col" ||
    e2e_fail "$label: the conversion failed"
  "$VELTRANE" --home --menu -o - "$E2E_WORK/WELCOME.BIN" | cmp - "$E2E_META/installed.col" ||
    e2e_fail "$label: the conversion differs"
  [[ -f "$man_page" ]] || e2e_fail "$label: no manual page at $man_page"
  MANWIDTH=80 man -l "$man_page" 2>/dev/null | grep -q -- "--graphics keep" ||
    e2e_fail "$label: the manual page does not render"
}

# The install rules, as make install PREFIX=/opt/veltrane DESTDIR=... runs them.
DESTDIR="$E2E_META/dest" cmake --install "$BUILD" --prefix /opt/veltrane >/dev/null
check_installed "install" "$E2E_META/dest/opt/veltrane/bin/veltrane" \
  "$E2E_META/dest/opt/veltrane/share/man/man1/veltrane.1.gz"
[[ -f "$E2E_META/dest/opt/veltrane/share/doc/veltrane/LICENSE" ]] || e2e_fail "install: no LICENSE"

# The package: its contents, then dpkg into an empty root.
(cd "$E2E_META" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$E2E_META/pkg" >/dev/null) ||
  e2e_fail "cpack failed"
deb=$(ls "$E2E_META"/pkg/veltrane_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sort >"$E2E_META/contents"
for path in ./usr/bin/veltrane ./usr/share/man/man1/veltrane.1.gz ./usr/share/doc/veltrane/LICENSE \
  ./usr/share/doc/veltrane/copyright ./usr/share/doc/veltrane/changelog.Debian.gz; do
  grep -qx -- "$path" "$E2E_META/contents" || e2e_fail "the package lacks $path"
done
[[ $(dpkg-deb -f "$deb" Package) == veltrane ]] || e2e_fail "package name"
root="$E2E_META/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends -i "$deb" >/dev/null 2>&1 ||
  e2e_fail "dpkg could not install the package"
grep -q '^Status: install ok installed' "$root/var/lib/dpkg/status" || e2e_fail "not installed"
check_installed "package" "$root/usr/bin/veltrane" "$root/usr/share/man/man1/veltrane.1.gz"

# gzip -9n: the header's flags byte names no file and its time is 0; the
# extra-flags byte says maximum compression.
doc="$root/usr/share/doc/veltrane"
for gz in "$root/usr/share/man/man1/veltrane.1.gz" "$doc/changelog.Debian.gz"; do
  header=$(od -A n -t x1 -N 9 "$gz" | tr -d ' \n')
  [[ $header == 1f8b08000000000002 ]] ||
    e2e_fail "$gz: not compressed with gzip -9n (header $header)"
done
version=$(dpkg-deb -f "$deb" Version)
[[ $(zcat "$doc/changelog.Debian.gz" | head -n 1) == "veltrane ($version) "*"; urgency="* ]] ||
  e2e_fail "the changelog does not begin with veltrane ($version)"
zcat "$doc/changelog.Debian.gz" | grep -qE '^ -- .+ <.+>  [A-Z][a-z]{2}, [0-9]{1,2} [A-Z][a-z]{2} [0-9]{4} ' ||
  e2e_fail "the changelog has no signature line"
copyright="$doc/copyright"
[[ $(head -n 1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
  e2e_fail "the copyright file is not in the machine-readable format"
grep -qx "Files: \*" "$copyright" || e2e_fail "copyright: no Files paragraph"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$VELTRANE_SOURCE/LICENSE")" "$copyright" ||
  e2e_fail "copyright: not LICENSE's copyright line"
# The licence paragraph, unindented and with " ." as an empty line, is LICENSE's text.
[[ $(grep -c '^License: Expat$' "$copyright") == 2 ]] || e2e_fail "copyright: no Expat licence paragraph"
awk 'f {print} /^License: Expat$/ {n++; if (n == 2) f = 1}' "$copyright" | sed 's/^ //; s/^\.$//' \
  >"$E2E_META/licence"
tail -n +5 "$VELTRANE_SOURCE/LICENSE" | cmp -s - "$E2E_META/licence" ||
  e2e_fail "copyright: the licence text is not LICENSE's"
echo "PASS"
