#!/usr/bin/env bash
# Installs every Debian package the project needs. The one list of dependencies.
#   scripts/deps.sh           what building, running and testing need
#   scripts/deps.sh --server  also the Firebird network server, for the server-mode tests
# Fast when everything is already there: apt-get runs only for missing packages.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-translations-l10n qt6-webengine-dev
  libfbclient2 firebird3.0-server-core firebird3.0-utils firebird-dev
  libxlsxwriter-dev libzip-dev libzint-dev libsodium-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox xdotool imagemagick x11-utils fonts-dejavu-core fonts-liberation2 poppler-utils zbar-tools
)
SERVER_PACKAGES=(firebird3.0-server)

want=("${PACKAGES[@]}")
if [[ "${1:-}" == "--server" ]]; then
  want+=("${SERVER_PACKAGES[@]}")
fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
