#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Vostrel need.
# Idempotent: only the missing packages are installed. Usage: install-deps.sh [run|test]
set -euo pipefail

mode=${1:-test}

run_pkgs=(
  g++ cmake make ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libxkbcommon-dev libgl-dev libxcb1-dev
  qt6-multimedia-dev libqt6sql6-sqlite libqt6sql6-odbc libsqlite3-dev unixodbc-dev
  libjpeg62-turbo-dev libfontconfig-dev libxlsxwriter-dev libical-dev fonts-noto-cjk libxcb1-dev
  qt6-wayland qt6-translations-l10n
)
test_pkgs=(
  libgtest-dev libgmock-dev libbenchmark-dev clang python3 python3-erfa
  postgresql odbc-postgresql tdsodbc
  xvfb xdotool x11-apps x11-utils imagemagick trayer unzip sqlite3 openbox
  weston xwayland
  dbus-daemon dbus-bin python3-dbus python3-gi gir1.2-glib-2.0
  locales-all opencc libopencc-data
  at-spi2-core python3-pyatspi
)

pkgs=("${run_pkgs[@]}")
[ "$mode" = test ] && pkgs+=("${test_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
