#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds, and starts Brenvik, the year-transfer tool, in the
# same program folder as Velmora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec "$(pwd)/${BUILD_DIR:-build}/dist/brenvik"
