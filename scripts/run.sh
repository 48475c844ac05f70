#!/usr/bin/env bash
# Builds the release configuration and runs the main job: converts the bundled sample plan
# (samples/plan/PLAN98) with its map (samples/plan/MAPA) into its exchange file,
# out/ISHULXML/602.xml with 602.dtd and error.txt beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release
cli=build/release/src/cli/lhx-cli
"$cli" export samples/plan/PLAN98 out --map
ls -l out/ISHULXML
echo "The exchange file: $(pwd)/out/ISHULXML/602.xml"
