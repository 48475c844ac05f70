#!/usr/bin/env bash
# Builds the release configuration and runs the main job. Until lhx reads plan directories,
# the main job shows the bundled sample plan's unit as lhx reads it from its Paradox table,
# and writes the empty exchange-file skeleton of that unit (plan with map) into out/ISHULXML.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release
cli=build/release/src/cli/lhx-cli
"$cli" --help
"$cli" table samples/plan/PLAN98/LHC.DB --password qv
"$cli" skeleton build/release/src/cli/Xml_Exp.dtd out --lhc 602
ls -l out/ISHULXML
