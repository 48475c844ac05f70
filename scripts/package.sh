#!/usr/bin/env bash
# Builds the Debian package build/package/lhx_<version>_amd64.deb from a release build: the
# programs lhx, lhx-cli and lhx-planbuilder in /usr/bin, their data in /usr/share/lhx and the
# man pages, with the libraries the programs link declared as its dependencies.
# Install it with: sudo apt-get install ./build/package/lhx_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only what the package holds is built (not the tests, benchmarks or fuzz targets).
# The GDAL driver plugin goes where Debian's GDAL looks for plugins.
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DLHX_TESTS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DLHX_GDAL_PLUGIN_DIR="lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/gdalplugins" >/dev/null
cmake --build build/package --target lhx lhx-cli lhx-planbuilder lhx_man_pages ogr_LHX
rm -f build/package/lhx_*.deb
(cd build/package && cpack -G DEB >/dev/null)
deb=$(ls build/package/lhx_*_amd64.deb)
dpkg-deb --field "$deb" Package Version Depends
echo "The package: $(pwd)/$deb"
