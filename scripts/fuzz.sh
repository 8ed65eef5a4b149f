#!/usr/bin/env bash
# Builds the fuzz targets of the outside-file readers with clang, libFuzzer and the sanitizers in build-fuzz/,
# and runs each through CTest: its whole corpus (seeds and the regression files of earlier findings) replayed,
# then VELMORA_FUZZ_SECONDS (default 60) of fuzzing. A crash, a sanitizer report, a hang or memory past the
# reader's limit fails the run; the input that did it is left in build-fuzz/findings/.
# Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
if [[ ! -f "$FUZZ_DIR/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S fuzz -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ_SECONDS="${VELMORA_FUZZ_SECONDS:-60}"
elif [[ -n "${VELMORA_FUZZ_SECONDS:-}" ]]; then
  cmake "$FUZZ_DIR" -DVELMORA_FUZZ_SECONDS="$VELMORA_FUZZ_SECONDS" >/dev/null
fi
cmake --build "$FUZZ_DIR" -j "$(nproc)"
(cd "$FUZZ_DIR" && ctest --output-on-failure -j 3 "$@")
