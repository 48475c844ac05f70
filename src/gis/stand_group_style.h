// The QGIS style of the stand groups (a .qml document): each group filled by the age class of
// its main storey in the colours and with the legend texts of the window's map panel, outlined
// as the panel outlines them, and labelled with its designation (compartment, sub-compartment
// and stand, then the group: "1a1 2a"). The age class comes from the group's field VEK. It is
// shipped beside the program's data and stored as the stand groups' default style in the
// GeoPackages lhx writes.
#pragma once

#include <string>

namespace lhx::gis {

// The QML document, UTF-8.
std::string StandGroupStyle();
// Its title, the legend's title in the window (Windows-1250).
std::string StandGroupStyleTitle();

}  // namespace lhx::gis
