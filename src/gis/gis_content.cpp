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

bool IsCodeAttribute(const std::string& name) {
  static constexpr std::array<const char*, 5> kCodeEndings = {"_KOD", "_DRUH", "_ZNACKA",
                                                              "_BARVA", "_STYL"};
  static constexpr std::array<const char*, 22> kCodes = {
      "LES_URAD", "TER_TYP",     "Terenni_skupina", "Uzivatel",    "HOSP_ZP",  "POT_VLAST",
      "SKUPPARC", "INV_CIS",     "DRUH_POZ",        "PAS_OHR",     "LES_OBL",  "KAT_SPEC",
      "CIL_HS",   "ORG_UROVEN1", "ORG_UROVEN2",     "ORG_UROVEN3", "OLH",      "HS",
      "TO_DUVOD", "DR_PUVOD",    "DR_STAV_ZPRAC",   "METODA_ZJISTENI_PRIRUSTU"};
  for (const char* ending : kCodeEndings) {
    const size_t length = std::char_traits<char>::length(ending);
    if (name.size() > length && SameTextAscii(name.substr(name.size() - length), ending)) {
      return true;
    }
  }
  for (const char* code : kCodes) {
    if (SameTextAscii(name, code)) return true;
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
