#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs one of them.
# Usage: scripts/fuzz.sh TARGET [SECONDS]   (for example: scripts/fuzz.sh fuzz_ini 60)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
target=${1:?name of a fuzz target}
seconds=${2:-60}
CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLHX_FUZZ=ON -DLHX_GUI=OFF -DLHX_TESTS=OFF >/dev/null
cmake --build build/fuzz --target "$target"
corpus=build/fuzz/corpus/$target
mkdir -p "$corpus"
build/fuzz/fuzz/"$target" -max_total_time="$seconds" "$corpus" fuzz/seeds/"$target"
