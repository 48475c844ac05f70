#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed programs from another
# directory: they must find their data (DTDs, code lists, start scripts) under the prefix,
# change nothing there, and export the sample plan with its map into a file valid against
# its DTD.
# Arguments: the cmake program, the build directory, the source tree, and 1 when the window
# program was built.
set -euo pipefail
cmake=$1 build=$2 source=$3 with_window=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

programs=(lhx-cli lhx-planbuilder)
[ "$with_window" = 1 ] && programs+=(lhx)
for program in "${programs[@]}"; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program not installed"
done
for data in Xml_Exp.dtd XmlExpNU.dtd Xml_Exp_SOST.dtd SysReg.Ksl Model.Ksl ciselnik/CisDokum.DB; do
  [ -f "$prefix/share/lhx/$data" ] || fail "share/lhx/$data not installed"
done
for page in lhx-cli lhx; do
  man_page=$prefix/share/man/man1/$page.1.gz
  [ -f "$man_page" ] || fail "man page $page.1.gz not installed"
  warnings=$(zcat "$man_page" | groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# The data must stay as installed: an installed tree is often read-only for its users.
snapshot() { (cd "$prefix/share" && find . -type f -exec md5sum {} + | sort); }
before=$(snapshot)

cp -r "$source/samples/plan" "$scratch/plan"
mkdir "$scratch/work" "$scratch/home"
cd "$scratch/work"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config

"$prefix/bin/lhx-cli" --help | grep -q "export" || fail "lhx-cli --help lists no export"
"$prefix/bin/lhx-planbuilder" --help >/dev/null || fail "lhx-planbuilder --help"
"$prefix/bin/lhx-cli" --version | grep -q "^lhx-cli [0-9]" || fail "the installed lhx-cli --version names no version"

"$prefix/bin/lhx-cli" export "$scratch/plan/PLAN98" out --map 2>"$scratch/export.log" ||
  { cat "$scratch/export.log" >&2; fail "the installed lhx-cli export failed"; }
if grep -q "Nelze nalézt soubor" "$scratch/export.log"; then
  cat "$scratch/export.log" >&2
  fail "the installed lhx-cli did not find its start scripts"
fi
xml=out/ISHULXML/602.xml
[ -s "$xml" ] || fail "$xml not written"
grep -q "<MP" "$xml" || fail "$xml has no map"
xmllint --valid --noout "$xml" || fail "$xml is not valid against its DTD"
"$prefix/bin/lhx-cli" validate "$xml" 2>"$scratch/validate.log" ||
  { cat "$scratch/validate.log" >&2; fail "the installed lhx-cli validate rejects $xml"; }

# The GDAL driver plugin, installed where GDAL looks for plugins under the prefix, opens the
# plan with the installed data (its start scripts found) and changes nothing there either.
plugin=$(find "$prefix" -name ogr_LHX.so)
[ -n "$plugin" ] || fail "the GDAL driver plugin ogr_LHX.so not installed"
asan=$(ldd "$plugin" | awk '/libasan/ { print $3 }')
GDAL_DRIVER_PATH=$(dirname "$plugin") CPL_DEBUG=LHX LD_PRELOAD=$asan ASAN_OPTIONS=detect_leaks=0 \
  ogrinfo -ro -so "$scratch/plan/PLAN98" >"$scratch/ogrinfo.log" 2>&1 ||
  { cat "$scratch/ogrinfo.log" >&2; fail "ogrinfo through the installed plugin failed"; }
grep -q "using driver \`LHX' successful" "$scratch/ogrinfo.log" || fail "the installed plugin did not open the plan"
if grep -q "Nelze nalézt soubor" "$scratch/ogrinfo.log"; then
  cat "$scratch/ogrinfo.log" >&2
  fail "the installed plugin did not find its start scripts"
fi

[ "$(snapshot)" = "$before" ] || fail "running the programs changed the installed data"
# An installation is shared: the user's start directories go to the user's own lhx.ini.
[ ! -e "$prefix/bin/lhx.ini" ] || fail "lhx.ini was written beside the installed programs"
[ -e "$XDG_CONFIG_HOME/lhx/lhx.ini" ] || fail "the user's lhx.ini was not written"
echo "installed into $prefix: programs, data and man pages work"
