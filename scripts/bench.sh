#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them. Usage: scripts/bench.sh [TARGET...]
# Each benchmark reports its figures as ratios against a baseline measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLHX_BENCH=ON -DLHX_TESTS=OFF -DLHX_GUI=OFF >/dev/null
cmake --build build/bench
for t in "${@:-$(cd build/bench/bench && ls | grep '^bench_' || true)}"; do
  echo "== $t"
  build/bench/bench/"$t"
done
