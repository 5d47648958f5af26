#!/usr/bin/env bash
# Installs every Debian package the project needs (packages already present are skipped), then
# the conversion dictionaries: the .ocd2 files of the npm package opencc at a pinned version, checked
# against scripts/opencc-dictionaries.sha256, in a fixed folder the build reads (the default of
# CMake's CHINESE_SCRIPT_DICTIONARY_DIR). A folder already holding the checked files is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
opencc_version=1.4.2
dictionaries=/usr/local/share/chinese-dictionaries/opencc-$opencc_version
sums=$PWD/scripts/opencc-dictionaries.sha256
archive=opencc-$opencc_version.tgz

# The sums of the files kept in the dictionary folder: every line but the archive's.
folder_sums=$(grep -v "  $archive\$" "$sums")
dictionaries_ready() {
  [ -d "$dictionaries" ] && (cd "$dictionaries" && sha256sum --quiet --strict -c - <<<"$folder_sums" >/dev/null 2>&1)
}
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libopencc-dev opencc
  qt6-base-dev libgl-dev libx11-dev
  fonts-wqy-microhei
  clang-14 libclang-rt-14-dev
  libinih-dev jq
  librsvg2-bin desktop-file-utils appstream
  dpkg-dev file man-db
  xvfb xdotool imagemagick
)
need_dictionaries=0
dictionaries_ready || need_dictionaries=1
if ((need_dictionaries)) && ! command -v npm >/dev/null; then packages+=(npm); fi
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ((need_dictionaries)); then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # A registry that fails to answer once gets two more tries before the set-up gives up.
  for attempt in 1 2 3; do
    (cd "$work" && npm pack --silent "opencc@$opencc_version" >/dev/null) && break
    ((attempt < 3)) || { echo "setup: npm could not fetch opencc@$opencc_version" >&2; exit 1; }
    sleep 10
  done
  if ! (cd "$work" && sha256sum --quiet --strict -c - <<<"$(grep "  $archive\$" "$sums")"); then
    echo "setup: $archive does not match its hash in scripts/opencc-dictionaries.sha256; nothing installed" >&2
    exit 1
  fi
  # Only the files the hash list names: the dictionaries the two conversions use and the licence.
  mapfile -t names < <(awk '{print $2}' <<<"$folder_sums")
  members=()
  for name in "${names[@]}"; do
    if [ "$name" = LICENSE ]; then members+=("package/LICENSE"); else members+=("package/prebuilds/assets/$name"); fi
  done
  tar -xzf "$work/$archive" -C "$work" "${members[@]}"
  mkdir -p "$work/checked"
  for member in "${members[@]}"; do cp "$work/$member" "$work/checked/"; done
  if ! (cd "$work/checked" && sha256sum --quiet --strict -c - <<<"$folder_sums"); then
    echo "setup: the dictionaries in $archive do not match scripts/opencc-dictionaries.sha256; nothing installed" >&2
    exit 1
  fi
  $sudo_cmd install -d -m 755 "$dictionaries"
  $sudo_cmd install -m 644 "$work"/checked/* "$dictionaries/"
  dictionaries_ready || { echo "setup: $dictionaries does not hold the checked dictionaries" >&2; exit 1; }
  echo "setup: installed the opencc $opencc_version dictionaries in $dictionaries"
fi
