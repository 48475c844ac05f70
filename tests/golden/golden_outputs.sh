#!/bin/sh
# Everything lhx writes for the sample plan and for a generated plan in every source form,
# reduced to one checksum per file, compared with the checksums kept beside this script.
# A change of any output byte (an exchange file, a GeoPackage's features, an imported table)
# fails the test and names the file; restructuring and speed work must keep them all.
#
# Usage: golden_outputs.sh LHX_CLI LHX_PLANBUILDER SAMPLE_PLAN_DIR WORK_DIR [--update]
#   --update writes the checksums of this run into outputs.sha256 (after a deliberate change).
set -u
cli=$1 builder=$2 sample=$3 work=$4 update=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
manifest="$here/outputs.sha256"
rm -rf "$work" && mkdir -p "$work/out" || exit 1
fail() { echo "FAILED: $*"; exit 1; }
run() { "$@" >"$work/said.txt" 2>&1 || { cat "$work/said.txt"; fail "$*"; }; }

# export NAME PLAN_DIR [OPTIONS...]: the exchange file and error.txt under out/NAME.
export_plan() {
  name=$1 plan=$2; shift 2
  run "$cli" -q export "$plan" "$work/run/$name" "$@"
  mkdir -p "$work/out/$name"
  cp "$work/run/$name"/ISHULXML/*.xml "$work/run/$name"/ISHULXML/error.txt "$work/out/$name/"
}

# import NAME FILE.xml: a new plan with the file imported; every table file of the plan.
import_file() {
  name=$1 xml=$2
  run "$cli" -q new-plan "$work/run/$name/PLAN98"
  run "$cli" -q import "$xml" "$work/run/$name/PLAN98"
  mkdir -p "$work/out/$name"
  (cd "$work/run/$name" && find . -type f ! -name '*.ini' ! -name '*.LCK' ! -name '*.lck' \
     | sort | while read -r f; do
       mkdir -p "$work/out/$name/$(dirname "$f")" && cp "$f" "$work/out/$name/$f"; done)
}

# gis NAME SOURCE: the GeoPackage's layers, fields and features as ogrinfo lists them (the
# file itself carries the time it was written).
gis_layers() {
  name=$1 source=$2
  mkdir -p "$work/run/$name" "$work/out/$name"
  run "$cli" -q gis "$source" "$work/run/$name/plan.gpkg"
  ogrinfo -ro -al "$work/run/$name/plan.gpkg" | grep -v '^INFO: Open of' >"$work/out/$name/layers.txt"
}

for form in PLAN98 PLAN97 FST97 FST98 FST2000 LHP160; do
  export_plan "sample_$form" "$sample/$form"
done
export_plan sample_map "$sample/PLAN98" --map
export_plan sample_map_other_land "$sample/PLAN98" --map-other-land
import_file sample_import "$work/out/sample_map/602.xml"
gis_layers sample_gis "$sample"

run "$builder" --compartments 4 --groups 16 --seed 23 --situations --out "$work/generated"
for form in PLAN98 PLAN97 FST97 FST98 FST2000 LHP160; do
  [ -d "$work/generated/$form" ] || fail "the plan builder wrote no $form"
  export_plan "generated_$form" "$work/generated/$form"
done
export_plan generated_map "$work/generated/PLAN98" --map-other-land
import_file generated_import "$work/out/generated_map/$(ls "$work/out/generated_map" | grep '\.xml$')"
gis_layers generated_gis "$work/generated"

(cd "$work/out" && find . -type f | sort | xargs sha256sum) >"$work/outputs.sha256"
if [ "$update" = --update ]; then
  cp "$work/outputs.sha256" "$manifest" && echo "wrote $manifest" && exit 0
fi
diff "$manifest" "$work/outputs.sha256" >"$work/diff.txt" ||
  { cat "$work/diff.txt"; fail "outputs differ from $manifest (the files are in $work/out)"; }
echo "$(wc -l <"$manifest") outputs unchanged"
