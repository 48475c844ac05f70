// The GIS commands of lhx-cli: "gis SOURCE OUT" writes the plan's map as a GeoPackage,
// shapefiles, GeoJSON or FlatGeobuf files (by OUT's extension), "validate FILE.xml" checks an
// exchange file. Findings go to standard error, one per line; the exit status is non-zero
// when nothing was written or the file is not valid.
#pragma once

namespace CLI {
class App;
}

namespace lhx::cli {

void AddGisCommands(CLI::App& app);

}  // namespace lhx::cli
