#!/usr/bin/env bash
# Configures (once) and builds into build/; the program folder is build/dist.
# VELMORA_SANITIZE=ON configures a build with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test.sh
# uses it for build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE="${VELMORA_SANITIZE:-OFF}"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
