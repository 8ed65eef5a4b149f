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
  xvfb xauth openbox xdotool imagemagick x11-utils fonts-dejavu-core fonts-liberation2 adwaita-icon-theme
  poppler-utils zbar-tools
  clang libclang-rt-14-dev
  locales
)
SERVER_PACKAGES=(firebird3.0-server)

want=("${PACKAGES[@]}")
if [[ "${1:-}" == "--server" ]]; then
  want+=("${SERVER_PACKAGES[@]}")
fi

# The locales the tests run under (a Turkish desktop's, and an English one), generated once.
LOCALES=(tr_TR.UTF-8 en_US.UTF-8)
make_locales() {
  local l gen=()
  for l in "${LOCALES[@]}"; do
    locale -a 2>/dev/null | grep -qix "${l%%.*}.utf8" || gen+=("$l")
  done
  [[ ${#gen[@]} -eq 0 ]] && return 0
  local S=""; [[ $(id -u) -ne 0 ]] && S="sudo"
  for l in "${gen[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null ||
      echo "$l UTF-8" | $S tee -a /etc/locale.gen >/dev/null
  done
  echo "Generating locales: ${gen[*]}"
  $S locale-gen >/dev/null
}

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
make_locales

# The server-computer test run as root plays the shop's normal user with velmoratest, whose group the
# server's user firebird is in (as the README's server setup puts firebird into the shop's group).
if [[ "${1:-}" == "--server" && $(id -u) -eq 0 ]] && id firebird >/dev/null 2>&1; then
  id -u velmoratest >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin velmoratest
  id -nG firebird | tr ' ' '\n' | grep -qx velmoratest || usermod -aG velmoratest firebird
fi
