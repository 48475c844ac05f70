#!/bin/sh
# lhx-cli validate on lhx's own exports with map. Usage:
#   validate_exports.sh LHX_CLI LHX_PLANBUILDER SAMPLE_PLAN_DIR WORK_DIR
# - The sample plan and a generated plan with the builder's situations, each exported with map
#   and with map and other land, validate with no error and no warning.
# - A storey area changed in the sample's export gives a warning labelled "warning:" and
#   exit 0; a polygon ring whose closing point is removed gives "ring not closed" at the
#   ring's line and a non-zero exit.
set -u
cli=$1 builder=$2 sample=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAILED: $*"; exit 1; }

"$builder" --compartments 3 --groups 12 --seed 5 --situations --forms rux98 phs map scripts \
  --out "$work/generated" >/dev/null 2>&1 || fail "the plan builder"
for plan in "$sample/PLAN98" "$work/generated/PLAN98"; do
  for kind in --map --map-other-land; do
    out="$work/out$(echo "$plan$kind" | tr -c 'a-zA-Z0-9' _)"
    "$cli" export "$plan" "$out" $kind >/dev/null 2>&1 || fail "export $plan $kind"
    for xml in "$out"/ISHULXML/*.xml; do
      "$cli" validate "$xml" 2>"$work/said.txt" || { cat "$work/said.txt"; fail "validate $xml"; }
      grep -q ": valid, 0 errors, 0 warnings$" "$work/said.txt" ||
        { cat "$work/said.txt"; fail "findings on $xml"; }
    done
  done
done

export="$work/out$(echo "$sample/PLAN98--map" | tr -c 'a-zA-Z0-9' _)/ISHULXML/602.xml"
grep -q '<KBO' "$export" || fail "the sample's export has no free point after its polygons"
# The first storey's partial area made larger by a leading digit.
awk '!done && /<ETZ / { sub(/ETAZ_PP="/, "ETAZ_PP=\"1"); done = 1 } { print }' "$export" \
  >"$work/storey.xml"
cp "$(dirname "$export")/602.dtd" "$work/602.dtd"
"$cli" validate "$work/storey.xml" 2>"$work/said.txt" || { cat "$work/said.txt"; fail "storey"; }
grep -q "storey.xml:[0-9]*: warning: PSK .*ETAZ_PP add up to" "$work/said.txt" ||
  { cat "$work/said.txt"; fail "no storey warning"; }

# The last point of the last polygon ring before the free points removed.
ring=$(grep -n '^[[:space:]]*<L>[[:space:]]*$' "$export" | tail -1 | cut -d: -f1)
end=$(awk -v from="$ring" 'NR > from && /<\/L>/ { print NR; exit }' "$export")
awk -v drop=$((end - 1)) 'NR != drop' "$export" >"$work/ring.xml"
if "$cli" validate "$work/ring.xml" 2>"$work/said.txt"; then fail "an open ring accepted"; fi
grep -q "ring.xml:$ring: ring \\(not closed\\|of 3 points\\)" "$work/said.txt" ||
  { cat "$work/said.txt"; fail "no open ring at line $ring"; }
exit 0
