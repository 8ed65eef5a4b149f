#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds, and starts Velmora on the embedded database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
DIST="$(pwd)/${BUILD_DIR:-build}/dist"
if [[ -x "$DIST/velmora" ]]; then
  exec "$DIST/velmora"
fi
echo "Built. The program folder is $DIST (the velmora executable is not built yet)."
