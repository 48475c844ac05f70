#!/usr/bin/env bash
# Builds the release configuration and runs the main job. Until the plan export lands, the
# main job writes the empty skeleton of the bundled DTD (plan with map) into out/ISHULXML.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release
build/release/src/cli/lhx-cli --help
build/release/src/cli/lhx-cli skeleton data/Xml_Exp.dtd out
ls -l out/ISHULXML
