#!/usr/bin/env bash
# Writes the bundled sample plan (samples/plan) from its recipe samples/sample_plan.txt, and
# the code lists that ship beside the executable (data/ciselnik), with lhx-planbuilder.
# The outputs are committed; run this after changing the plan builder or the recipe.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
if [ ! -x "$build/tools/planbuilder/lhx-planbuilder" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target lhx-planbuilder
fi
rm -rf samples/plan data/ciselnik
"$build/tools/planbuilder/lhx-planbuilder" --recipe samples/sample_plan.txt --out samples/plan \
  --forms rux98 rux97 phs fst97 fst98 fst2000 lhp160 map scripts
"$build/tools/planbuilder/lhx-planbuilder" --ciselnik data/ciselnik
cp samples/plan/SysReg.Ksl samples/plan/Model.Ksl data/
