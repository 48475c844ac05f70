#!/bin/sh
# The LHX driver plugin through GDAL's own programs, as GIS users run them: the sample plan
# directory, its map directory alone and its exchange file with map each list their layers
# and counts; every area is valid; ogr2ogr's GeoPackage from the driver equals lhx-cli gis's;
# a damaged exchange file fails with its message; a directory of shapefiles and an XML file of
# another vocabulary stay with GDAL's own drivers.
#
# Usage: driver_test.sh PLUGIN_DIR LHX_CLI SAMPLE_PLAN_DIR WORK_DIR
set -u
plugin_dir=$1 cli=$2 sample=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAILED: $*"; exit 1; }
run() { "$@" >"$work/said.txt" 2>&1 || { cat "$work/said.txt"; fail "$*"; }; }

export GDAL_DRIVER_PATH="$plugin_dir"
# A plugin built with AddressSanitizer needs its run-time library loaded first into GDAL's
# programs; what GDAL itself leaves allocated at exit is not the plugin's to answer for.
asan=$(ldd "$plugin_dir/ogr_LHX.so" | awk '/libasan/ { print $3 }')
if [ -n "$asan" ]; then
  export LD_PRELOAD="$asan" ASAN_OPTIONS=detect_leaks=0
fi

run ogrinfo --format LHX
grep -q 'Supports: Vector' "$work/said.txt" || fail "no LHX driver in $plugin_dir"

# The exchange file with map, and lhx-cli gis's GeoPackages to compare with.
run "$cli" -q export "$sample/PLAN98" "$work/export" --map
xml="$work/export/ISHULXML/602.xml"
run "$cli" -q gis "$sample" "$work/plan.gpkg"
run "$cli" -q gis "$xml" "$work/xml.gpkg"

# layers SOURCE: "LAYER COUNT" per line, as ogrinfo lists the source through the driver.
layers() {
  run ogrinfo -ro -so -al "$1"
  grep -q "using driver \`LHX' successful" "$work/said.txt" || fail "$1 not opened by LHX"
  awk '/^Layer name:/ { name = $3 } /^Feature Count:/ { print name, $3 }' "$work/said.txt"
}
map_layers='PSK 48
BZL 1
JP 1
OP 2
KBO 1
KLO 168
KPO 52
KTO 57'
# The export with map holds the map objects as it writes them and, without
# --map-other-land, no remaining land units.
xml_layers='PSK 48
BZL 1
JP 1
OP 0
KBO 3
KLO 166
KPO 52
KTO 57'
tables='ODD 4
DIL 8
POR 8
ETZ 71
DRV 150'
for case in "$sample/PLAN98|$map_layers
$tables" "$sample/MAPA|$map_layers" "$xml|$xml_layers
$tables"; do
  source=${case%%|*} expected=${case#*|}
  [ "$(layers "$source")" = "$expected" ] || { layers "$source"; fail "$source: layers and counts differ from
$expected"; }
  for layer in PSK BZL JP OP KPO; do
    run ogrinfo -ro -q -dialect sqlite -sql "select count(*) as invalid from $layer where not st_isvalid(geometry)" "$source"
    grep -q 'invalid (Integer) = 0' "$work/said.txt" || { cat "$work/said.txt"; fail "$source: invalid $layer"; }
  done
done
run ogrinfo -ro -so "$sample/PLAN98"
for item in LHC_KOD=602 SOURCE_FORM=PLAN98; do
  grep -q "^  $item\$" "$work/said.txt" || { cat "$work/said.txt"; fail "$sample/PLAN98: no $item"; }
done

# dump GPKG LAYERS...: every layer's fields, features and geometry, without the lines that
# name the file.
dump() {
  file=$1; shift
  ogrinfo -ro -al -nomd "$file" "$@" | grep -v -e '^INFO: Open of' -e 'using driver' -e '^Had to open'
}
spatial='PSK BZL JP OP KBO KLO KPO KTO'
for case in "$sample|$work/plan.gpkg|$spatial ODD DIL POR ETZ DRV" "$xml|$work/xml.gpkg|$spatial ODD DIL POR ETZ DRV"; do
  source=${case%%|*} rest=${case#*|}
  gpkg=${rest%%|*} names=${rest#*|}
  copy="$work/copy.gpkg"
  rm -f "$copy"
  run ogr2ogr -f GPKG "$copy" "$source"
  # shellcheck disable=SC2086
  dump "$gpkg" $names >"$work/expected.txt"
  # shellcheck disable=SC2086
  dump "$copy" $names >"$work/copied.txt"
  diff "$work/expected.txt" "$work/copied.txt" >"$work/diff.txt" ||
    { head -40 "$work/diff.txt"; fail "ogr2ogr of $source differs from lhx-cli gis"; }
done

# A damaged exchange file: the driver claims it and says what is wrong; no dataset.
head -c 20000 "$xml" >"$work/damaged.xml"
if ogrinfo -ro -so "$work/damaged.xml" >"$work/said.txt" 2>&1; then fail "a damaged file opened"; fi
grep -q 'damaged.xml: not an exchange file of a plan' "$work/said.txt" || { cat "$work/said.txt"; fail "no message for the damaged file"; }

# Other formats stay with their own drivers.
run ogr2ogr -f "ESRI Shapefile" "$work/shapes" "$work/plan.gpkg" PSK BZL
printf '<?xml version="1.0"?>\n<gpx version="1.1" creator="lhx test"><wpt lat="49.5" lon="17.2"><name>LHC</name></wpt></gpx>\n' >"$work/points.gpx"
for case in "$work/shapes|ESRI Shapefile" "$work/points.gpx|GPX"; do
  source=${case%%|*} driver=${case#*|}
  run ogrinfo -ro -so "$source"
  grep -q "using driver \`$driver' successful" "$work/said.txt" || { cat "$work/said.txt"; fail "$source not opened by $driver"; }
done
echo "driver ok"
