#include "gis/exchange_file_content.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

#include "islhc/xml_check.h"
#include "islhc/xml_reader.h"

namespace lhx::gis {

namespace {

bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// A value summed over the storeys or species of a stand group; empty when none gave one.
struct Sum {
  const char* attribute;
  double value = 0;
  bool any = false;

  void Add(std::string_view text) {
    double number = 0;
    if (!ParseNumber(text, number)) return;
    value += number;
    any = true;
  }
  std::string Text() const { return any ? fmt::format("{:.2f}", value) : std::string(); }
};

// The volumes summed over a stand group's species, and the intervention areas over its storeys.
using Sums = std::array<Sum, 4>;
const Sums kSpeciesSums{{{"DR_ZAS_CEL"}, {"DR_TV"}, {"DR_TO"}, {"DR_TVYB"}}};
const Sums kStoreySums{{{"PRO_P"}, {"TV_P"}, {"TO_P"}, {"TVYB_P"}}};

// The designation of the current plan unit, from the unit down to the group or land unit.
struct Designation {
  std::string lhc, odd, dil, por, group, etaz;
};

class ContentHandler : public islhc::XmlHandler {
 public:
  explicit ContentHandler(GisContent& content) : content_(content) {
    // Every layer exists from the start, so pointers to layers stay valid while reading.
    for (const char* name : {kStandGroups, kNonStocked, kOtherLand, kRemainingLand}) {
      content_.LayerNamed(name, GeometryKind::kArea);
    }
    content_.LayerNamed(kMapPoints, GeometryKind::kPoint);
    content_.LayerNamed(kMapLines, GeometryKind::kLine);
    content_.LayerNamed(kMapAreas, GeometryKind::kArea);
    content_.LayerNamed(kMapTexts, GeometryKind::kPoint);
    for (const char* name : {"ODD", "DIL", "POR", "ETZ", "DRV"}) {
      content_.LayerNamed(name, GeometryKind::kNone);
    }
  }

  bool StartElement(const islhc::XmlStartTag& tag) override {
    const std::string_view name = tag.name;
    if (name == "B") return AddPoint(tag);
    if (name == "L") return StartRing(tag);
    if (name == "P") return StartPolygon(tag);
    if (name == "LHC") {
      FinishFeature();
      at_ = {};
      at_.lhc = tag.Value("LHC_KOD");
      feature_layer_ = nullptr;
      Feature unit;
      AddAttributes(unit, tag);
      content_.unit = std::move(unit.attributes);
    } else if (name == "ODD") {
      at_ = {at_.lhc, std::string(tag.Value("ODD")), {}, {}, {}, {}};
      AddRow("ODD", tag, 2);
    } else if (name == "DIL") {
      at_ = {at_.lhc, at_.odd, std::string(tag.Value("DIL")), {}, {}, {}};
      AddRow("DIL", tag, 3);
    } else if (name == "POR") {
      at_.por = tag.Value("POR");
      at_.group.clear();
      AddRow("POR", tag, 4);
    } else if (name == "PSK" || name == "BZL" || name == "JP" || name == "OP") {
      StartUnit(tag);
    } else if (name == "ETZ") {
      at_.etaz = tag.Value("ETAZ");
      AddRow("ETZ", tag, 6);
      NoteStorey(tag);
    } else if (name == "DRV") {
      AddRow("DRV", tag, 7);
      NoteSpecies(tag);
    } else if (name == "KBO" || name == "KLO" || name == "KPO" || name == "KTO") {
      StartMapObject(tag);
    }
    return true;
  }

  void AttributeError(const std::string& message) override { content_.reports.push_back(message); }
  void Progress(size_t, size_t) override {}

  // Adds the feature read last to its layer.
  void FinishFeature() {
    FinishStandGroup();
    CheckLastRing();
    if (feature_layer_ != nullptr) feature_layer_->Add(current_);
    feature_layer_ = nullptr;
    current_ = {};
  }

 private:
  Feature& Current() { return current_; }

  // A table row of the plan level `level` (LHC 1, ODD 2, ..., ETZ 6, DRV 7): the keys of the
  // levels above it (LHC_KOD, ODD, DIL, POR, PSK, ETAZ) and the element's attributes.
  void AddRow(const char* table, const islhc::XmlStartTag& tag, int level) {
    Feature row;
    row.source_line = tag.line;
    AddKeys(row, level - 1);
    AddAttributes(row, tag);
    content_.LayerNamed(table, GeometryKind::kNone).Add(row);
  }

  void AddKeys(Feature& feature, int levels) {
    const std::pair<const char*, const std::string*> keys[] = {
        {"LHC_KOD", &at_.lhc}, {"ODD", &at_.odd},   {"DIL", &at_.dil},
        {"POR", &at_.por},     {"PSK", &at_.group}, {"ETAZ", &at_.etaz}};
    for (int i = 0; i < levels && i < 6; ++i) {
      feature.attributes.push_back({keys[i].first, *keys[i].second});
    }
  }

  static void AddAttributes(Feature& feature, const islhc::XmlStartTag& tag) {
    for (const islhc::XmlAttribute& attribute : tag.attributes) {
      bool present = false;
      for (const Attribute& have : feature.attributes) present |= have.name == attribute.name;
      if (!present)
        feature.attributes.push_back({std::string(attribute.name), std::string(attribute.value)});
    }
  }

  void StartUnit(const islhc::XmlStartTag& tag) {
    FinishFeature();
    const std::string element(tag.name);
    const char* key = element == "OP" ? "OST" : element.c_str();
    at_.group = tag.Value(key);
    at_.etaz.clear();
    feature_layer_ = &content_.LayerNamed(element, GeometryKind::kArea);
    current_.source_line = tag.line;
    current_.label =
        fmt::format("{} {}/{}/{}/{}/{}", element, at_.lhc, at_.odd, at_.dil, at_.por, at_.group);
    AddKeys(current_, 4);
    AddAttributes(current_, tag);
    in_group_ = element == kStandGroups;
    storeys_ = 0;
    in_main_storey_ = false;
    main_share_ = -1;
    species_sums_ = kSpeciesSums;
    storey_sums_ = kStoreySums;
  }

  // The main plan values of a stand group: age and stocking of its main storey (the one with
  // the greatest area share, the first of equals, as the window's map panel takes it), the
  // species with the greatest share in that storey, the volume of all its species, and its
  // felling proposals: the areas of its storeys' interventions and its species' felling volumes.
  void NoteStorey(const islhc::XmlStartTag& tag) {
    if (!in_group_) return;
    for (Sum& sum : storey_sums_) sum.Add(tag.Value(sum.attribute));
    double area_share = 0;
    ParseNumber(tag.Value("ETAZ_PS"), area_share);
    in_main_storey_ = ++storeys_ == 1 || area_share > main_storey_share_;
    if (!in_main_storey_) return;
    main_storey_share_ = area_share;
    main_age_ = tag.Value("VEK");
    main_stocking_ = tag.Value("ZAKM");
    main_share_ = -1;
  }

  void NoteSpecies(const islhc::XmlStartTag& tag) {
    if (!in_group_) return;
    for (Sum& sum : species_sums_) sum.Add(tag.Value(sum.attribute));
    double share = 0;
    if (in_main_storey_ && ParseNumber(tag.Value("ZAST"), share) && share > main_share_) {
      main_share_ = share;
      main_species_ = tag.Value("DR_ZKR");
      main_share_text_ = tag.Value("ZAST");
    }
  }

  void FinishStandGroup() {
    if (!in_group_) return;
    in_group_ = false;
    if (storeys_ > 0) {
      Current().attributes.push_back({"VEK", main_age_});
      Current().attributes.push_back({"ZAKM", main_stocking_});
    }
    Current().attributes.push_back({"DR_ZKR", main_share_ >= 0 ? main_species_ : ""});
    Current().attributes.push_back({"ZAST", main_share_ >= 0 ? main_share_text_ : ""});
    for (const Sum& sum : species_sums_) Current().attributes.push_back({sum.attribute, sum.Text()});
    for (const Sum& sum : storey_sums_) Current().attributes.push_back({sum.attribute, sum.Text()});
  }

  void StartMapObject(const islhc::XmlStartTag& tag) {
    FinishFeature();
    const std::string element(tag.name);
    feature_layer_ = &content_.LayerNamed(element, GeometryKind::kNone);
    current_.source_line = tag.line;
    current_.label = fmt::format("{} {}", element, feature_layer_->FeatureCount() + 1);
    AddAttributes(current_, tag);
  }

  bool StartPolygon(const islhc::XmlStartTag&) {
    if (feature_layer_ == nullptr || feature_layer_->geometry != GeometryKind::kArea) return true;
    CheckLastRing();
    Current().polygons.emplace_back();
    ring_ = nullptr;
    return true;
  }

  bool StartRing(const islhc::XmlStartTag& tag) {
    if (feature_layer_ == nullptr) return true;
    CheckLastRing();
    if (feature_layer_->geometry == GeometryKind::kLine) {
      ring_ = &Current().lines.emplace_back();
    } else if (feature_layer_->geometry == GeometryKind::kArea && !Current().polygons.empty()) {
      Polygon& polygon = Current().polygons.back();
      ring_ = polygon.shell.empty() && polygon.holes.empty() ? &polygon.shell
                                                             : &polygon.holes.emplace_back();
      ring_line_ = tag.line;
    }
    return true;
  }

  bool AddPoint(const islhc::XmlStartTag& tag) {
    if (feature_layer_ == nullptr) return true;
    Point point;
    if (!ParseExchangePoint(tag.Value("S"), point)) {
      content_.reports.push_back(fmt::format("{}, line {}: point \"{}\" is no \"Y$X\" text",
                                             Current().label, tag.line, tag.Value("S")));
      return true;
    }
    if (feature_layer_->geometry == GeometryKind::kPoint) {
      if (Current().points.empty()) Current().points.push_back(point);
    } else if (ring_ != nullptr) {
      ring_->push_back(point);
    }
    return true;
  }

  // Polygon rings must end where they start; a ring that does not is reported, not mended.
  void CheckLastRing() {
    if (ring_ != nullptr && feature_layer_ != nullptr &&
        feature_layer_->geometry == GeometryKind::kArea) {
      const Ring& ring = *ring_;
      if (ring.empty() || ring.front().e != ring.back().e || ring.front().n != ring.back().n) {
        content_.reports.push_back(
            fmt::format("{}, line {}: ring not closed", Current().label, ring_line_));
      }
    }
    ring_ = nullptr;
  }

  GisContent& content_;
  Designation at_;
  Layer* feature_layer_ = nullptr;  // the layer of the feature that takes geometry
  Feature current_;                 // that feature, added to its layer when the next one starts
  Ring* ring_ = nullptr;
  int ring_line_ = 0;
  bool in_group_ = false;
  int storeys_ = 0;
  bool in_main_storey_ = false;
  double main_storey_share_ = 0;
  std::string main_age_, main_stocking_;
  double main_share_ = -1;
  std::string main_species_, main_share_text_;
  Sums species_sums_ = kSpeciesSums;
  Sums storey_sums_ = kStoreySums;
};

}  // namespace

bool ParseExchangePoint(std::string_view text, Point& point) {
  const size_t dollar = text.find('$');
  if (dollar == std::string_view::npos) return false;
  double first = 0, second = 0;
  if (!ParseNumber(text.substr(0, dollar), first) ||
      !ParseNumber(text.substr(dollar + 1), second)) {
    return false;
  }
  // The text holds the absolute values of the model's y and x, which are both negative.
  point = {-std::fabs(second), -std::fabs(first)};
  return true;
}

GisContent ContentFromExchangeText(std::string_view text) {
  GisContent content;
  ContentHandler handler(content);
  islhc::ReadXml(text, handler);
  handler.FinishFeature();
  return content;
}

bool ContentFromExchangeFile(const std::string& path, GisContent& content, std::string& error) {
  const islhc::XmlCheckResult check = islhc::CheckExchangeFile(path);
  if (!check) {
    error = fmt::format("{}: not an exchange file of a plan: {}", path, check.error);
    return false;
  }
  content = {};
  ContentHandler handler(content);
  const islhc::XmlReadResult result = islhc::ReadXmlFile(path, handler, check.size);
  handler.FinishFeature();
  if (!result.opened || !result.failure.empty()) {
    error = fmt::format("{}: {}", path, result.opened ? result.failure : "cannot be read");
    return false;
  }
  return true;
}

}  // namespace lhx::gis
