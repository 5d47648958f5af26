#!/usr/bin/env bash
# Builds the Debian package and checks it as installed: unpacked into a temporary root, each program
# runs from there (--version, and --help naming the conversion files inside that root, so a
# relocated install finds its own data, and the settings file in $XDG_CONFIG_HOME), its menu entry and metainfo pass their validators, its
# icons and man page are where the desktop looks, and the package depends on what the programs load.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(bash scripts/package.sh | tail -n 1)
root=$(mktemp -d "${TMPDIR:-/tmp}/package-root-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
fail() { echo "check-package: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libicu libopencc fonts-wqy-microhei; do
  grep -q "\b$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$root/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Every installed command answers --version (the command-line tool too, when the package has it).
for exe in "$root"/usr/bin/*; do
  "$exe" --version >/dev/null || fail "$(basename "$exe") --version failed"
done
for program in orvoini pelkini; do
  id=org.gameinieditors.$program
  exe=$root/usr/bin/$program
  [ -x "$exe" ] || fail "$program is not installed in bin/"
  version=$("$exe" --version) || fail "$program --version failed"
  grep -q "^$program\|^[A-Za-z]* [0-9]" <<<"$version" || fail "$program --version printed: $version"
  # The folder of the installed program is writable here and holds no settings file: the
  # settings belong in the user's configuration folder.
  help=$(XDG_CONFIG_HOME=$root/config "$exe" --help) || fail "$program --help failed"
  grep -qF "Conversion files: $root/usr/share/gameinieditors/opencc" <<<"$help" ||
    fail "$program --help does not name the installed conversion files: $help"
  grep -qiF "Settings file: $root/config/$program/" <<<"$help" ||
    fail "$program --help does not name a settings file in \$XDG_CONFIG_HOME/$program: $help"

  desktop=$root/usr/share/applications/$id.desktop
  desktop-file-validate "$desktop"
  grep -qx "Exec=$program %[fF]" "$desktop" || fail "$desktop does not start $program"
  grep -qx "Icon=$id" "$desktop" || fail "$desktop names another icon"
  for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
    grep -qs "type=\"$type\"" "$root"/usr/share/mime/packages/*.xml || fail "the package defines no $type"
  done
  appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
  icons=$root/usr/share/icons/hicolor
  [ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon of $program"
  for size in 16 32 48 64 128 256; do
    png=$icons/${size}x$size/apps/$id.png
    file "$png" | grep -q "PNG image data, $size x $size" || fail "no $size px icon of $program"
  done
  warnings=$(man --warnings -l "$root/usr/share/man/man1/$program.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page of $program: $warnings"
done
echo "check-package: $(basename "$deb") installs and runs $(ls "$root/usr/bin" | tr '\n' ' ')"
