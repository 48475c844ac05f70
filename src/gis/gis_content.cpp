#include "gis/gis_content.h"

#include <array>

#include "framework/text_utils.h"

namespace lhx::gis {

Layer& GisContent::LayerNamed(const std::string& name, GeometryKind geometry) {
  for (Layer& layer : layers) {
    if (layer.name == name) return layer;
  }
  layers.push_back({name, geometry, {}});
  return layers.back();
}

const Layer* GisContent::FindLayer(const std::string& name) const {
  for (const Layer& layer : layers) {
    if (layer.name == name) return &layer;
  }
  return nullptr;
}

bool IsKeyAttribute(const std::string& name) {
  static constexpr std::array<const char*, 10> kKeys = {"LHC_KOD", "ODD", "DIL", "POR",  "PSK",
                                                        "BZL",     "JP",  "OST", "ETAZ", "DR_ZKR"};
  for (const char* key : kKeys) {
    if (SameTextAscii(name, key)) return true;
  }
  return false;
}

const std::string& AttributeValue(const Feature& feature, const std::string& name) {
  static const std::string kNone;
  for (const Attribute& attribute : feature.attributes) {
    if (attribute.name == name) return attribute.value;
  }
  return kNone;
}

}  // namespace lhx::gis
