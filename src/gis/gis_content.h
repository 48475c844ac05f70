// What a GIS file of the plan holds, independent of where it came from (the plan directory's
// map or an exchange file with map) and of how it is written: layers of features, each with
// named text attributes and a geometry in S-JTSK / Krovak East North (EPSG:5514).
//
// The map model holds S-JTSK coordinates with both signs reversed (x = -Y, y = -X), which is
// exactly EPSG:5514's easting and northing; the exchange file's "|y|$|x|" texts are the same
// point with both values made positive again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_descriptor.h"

namespace lhx::gis {

struct Point {
  double e = 0;  // easting, EPSG:5514 (negative in the Czech Republic)
  double n = 0;  // northing
};

// A ring as it will be written: closed rings repeat their first vertex at the end.
using Ring = std::vector<Point>;

struct Polygon {
  Ring shell;
  std::vector<Ring> holes;
};

enum class GeometryKind { kNone, kPoint, kLine, kArea };

struct Attribute {
  std::string name;   // as named in the exchange file
  std::string value;  // Windows-1250 text
};

struct Feature {
  // How reports name the feature: its layer and keys ("PSK 602/1/a/1/2a").
  std::string label;
  std::vector<Attribute> attributes;
  std::vector<Polygon> polygons;  // kArea
  std::vector<Ring> lines;        // kLine
  std::vector<Point> points;      // kPoint: one point
  int source_line = 0;            // line of an exchange file, 0 when not from one
};

// The smallest rectangle holding every point of a layer's features.
struct Extent {
  bool empty = true;
  double min_e = 0, min_n = 0, max_e = 0, max_n = 0;

  void Add(const Point& point);
};

// What the values of one attribute of a layer are like, for the type of its field.
struct AttributeValues {
  bool any = false;     // some feature gives a value
  bool numbers = true;  // every value given is a number that keeps its value as a real
};

// The features of one layer. They are kept in a temporary file as they are added, never all
// in memory, so a plan of any size reads in the same memory; the file is unlinked as soon as
// it is created, so nothing is left behind however the program ends. A feature is read back
// by its index, in the order added.
class Layer {
 public:
  Layer(std::string name, GeometryKind geometry);

  // Throws std::runtime_error when the temporary file cannot be written.
  void Add(const Feature& feature);
  size_t FeatureCount() const { return starts_.size(); }
  // The feature added as the index-th (from 0); its attributes as named where first met.
  Feature Read(size_t index) const;

  // The names of the features' attributes in the order first met; a name met again in other
  // letter case is the same attribute.
  const std::vector<std::string>& AttributeNames() const { return names_; }
  const AttributeValues& ValuesOf(size_t attribute) const { return values_[attribute]; }
  const Extent& GetExtent() const { return extent_; }

  std::string name;  // the exchange file's element name: PSK, BZL, JP, OP, KBO, ..., ODD, DRV
  GeometryKind geometry = GeometryKind::kNone;

 private:
  // The attribute's index, added when new; `guess` is where it probably is.
  size_t AttributeIndex(const std::string& attribute_name, size_t guess);
  void Flush() const;

  platform::FileDescriptor file_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, size_t> index_of_name_;  // by the name in upper case
  std::vector<AttributeValues> values_;
  Extent extent_;
  std::vector<uint64_t> starts_;   // each feature's offset in the file
  mutable std::string unwritten_;  // the end of the file not yet written
  mutable uint64_t written_ = 0;   // the bytes in the file
};

struct GisContent {
  std::vector<Layer> layers;
  // The plan unit's own values as the exchange file names them (LHC_KOD, LHC_NAZ, LHP_OD,
  // LHP_DO, ...), as far as the source gave them.
  std::vector<Attribute> unit;
  // Where the content came from: the plan's source form (PLAN98, PLAN97, FST97, FST98,
  // FST2000, LHP160), "XML" for an exchange file, "MAPA" for a map directory alone.
  std::string source_form;
  // What the reading found wrong, one line each (Windows-1250).
  std::vector<std::string> reports;

  // The layer of that name, appended (with that geometry) when missing.
  Layer& LayerNamed(const std::string& name, GeometryKind geometry);
  const Layer* FindLayer(const std::string& name) const;
};

// The names of the layers and tables, in the order they are written.
inline constexpr const char* kStandGroups = "PSK";
inline constexpr const char* kNonStocked = "BZL";
inline constexpr const char* kOtherLand = "JP";
inline constexpr const char* kRemainingLand = "OP";
inline constexpr const char* kMapPoints = "KBO";
inline constexpr const char* kMapLines = "KLO";
inline constexpr const char* kMapAreas = "KPO";
inline constexpr const char* kMapTexts = "KTO";

// The attributes that key features to the plan: the unit and the designations down to the
// group or land unit, the storey and the species.
bool IsKeyAttribute(const std::string& name);

// The attributes that hold a code (of a code list, an office, a cadastral area, a map symbol):
// they are texts in every layer, even where each value given is a number.
bool IsCodeAttribute(const std::string& name);

// The feature's value of an attribute, empty when it has none.
const std::string& AttributeValue(const Feature& feature, const std::string& name);

}  // namespace lhx::gis
