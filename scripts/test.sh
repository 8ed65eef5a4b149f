#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds, and runs every test through CTest twice: in build/,
# then in build-asan/, built with AddressSanitizer and UndefinedBehaviorSanitizer (a report fails its test).
# Last, the fuzz targets of the outside-file readers run for a bounded time (scripts/fuzz.sh, build-fuzz/).
# Extra arguments go to ctest (for example: scripts/test.sh -L db).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --server
bash scripts/build.sh
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure -j "$(nproc)" "$@")
bash scripts/bench-smoke.sh "${BUILD_DIR:-build}"
BUILD_DIR="${SANITIZE_BUILD_DIR:-build-asan}" VELMORA_SANITIZE=ON bash scripts/build.sh
# The sanitizer run runs as a Turkish desktop does (deps.sh generates the locale).
(cd "${SANITIZE_BUILD_DIR:-build-asan}" && env -u LC_ALL LANG=tr_TR.UTF-8 ctest --output-on-failure -j "$(nproc)" "$@")
bash scripts/fuzz.sh
