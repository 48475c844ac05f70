// The content of a GIS file read from an exchange file with map: the stand groups and land
// units with their "_OBRAZ" polygons, the free map objects (KBO, KLO, KPO, KTO) and the plan
// levels as tables keyed to the groups. A file is first checked as the import checks it (a
// file that is no plan's exchange file gives nothing), then read once by the streaming
// reader; geometry that is wrong in the file (rings not closed, points that are no "|y|$|x|"
// text) is reported with its line and kept as written.
#pragma once

#include <string>
#include <string_view>

#include "gis/gis_content.h"

namespace lhx::gis {

// `path` in Windows-1250. False, with `error` naming the file and what is wrong, for a file
// that cannot be read or fails the check.
bool ContentFromExchangeFile(const std::string& path, GisContent& content, std::string& error);
GisContent ContentFromExchangeText(std::string_view text);

// A point text of the exchange file, "1043021.250000$743912.500000" (|y| "$" |x| of the map
// model), as EPSG:5514 easting and northing; false when it is no such text.
bool ParseExchangePoint(std::string_view text, Point& point);

}  // namespace lhx::gis
