#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds, and runs every test through CTest.
# Extra arguments go to ctest (for example: scripts/test.sh -L db).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --server
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" "$@"
