#!/usr/bin/env bash
# Configures (once) and builds into build/; the program folder is build/dist.
# VELMORA_SANITIZE=ON configures a build with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test.sh
# uses it for build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# Compiler-cache entries are shared between clones in other folders (paths kept relative to the clone).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
# Line tables only (-g1): enough for the sanitizers' and a debugger's backtraces. With full debug info every
# test program, each linking the whole application, was about 200 MB, and the two test builds filled a disk.
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE="${VELMORA_SANITIZE:-OFF}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
