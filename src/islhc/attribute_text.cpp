#include "islhc/attribute_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "framework/class_info.h"
#include "framework/element.h"
#include "framework/number_text.h"
#include "framework/properties.h"
#include "framework/text_utils.h"
#include "islhc/export_sources.h"

namespace lhx::islhc {

namespace {

void ReplaceAll(std::string& text, std::string_view what, std::string_view by) {
  std::size_t pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) {
    text.replace(pos, what.size(), by);
    pos += by.size();
  }
}

bool IsStringKind(PropKind kind) {
  return kind == PropKind::tkString || kind == PropKind::tkLString || kind == PropKind::tkWString ||
         kind == PropKind::tkChar || kind == PropKind::tkWChar;
}

}  // namespace

bool ReadNumberProperty(TElement& object, const std::string& name, double& value) {
  const PropertyDef* def = object.GetClass().Find(name);
  if (def != nullptr && def->get_float) {
    value = def->get_float(object);
    return true;
  }
  std::string text;
  if (def != nullptr) {
    text = PropertyValueText(object, *def);
  } else if (object.HasProperty(name)) {
    text = object.GetPropertyText(name);
  } else {
    return false;
  }
  value = 0;
  TryTextToFloat(TrimBlanks(text), value);
  return true;
}

std::string EscapeAttributeValue(std::string_view text) {
  std::string value(text);
  // None of the replacements contains what it replaces, so one pass each leaves none behind.
  ReplaceAll(value, "&", " a ");
  ReplaceAll(value, "'", "&apos;");
  ReplaceAll(value, "\"", "&quot;");
  ReplaceAll(value, ">", "&gt;");
  ReplaceAll(value, "<", "&lt;");
  return value;
}

std::string CoordinateText(double value) {
  value = std::fabs(value);
  if (!std::isfinite(value)) return "0.000";
  const std::string rounded = fmt::format("{:.9e}", value);
  double back = value;
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), back);
  if (back >= 1e10) return fmt::format("{:.9E}", back);
  return fmt::format("{:.3f}", back);
}

std::string AttributeText(const std::string& name, TElement& object, ExportSupplier* supplier,
                          const std::function<void(const std::string&)>& missing) {
  std::string value;
  if (name == "S") {
    double x = 0;
    double y = 0;
    const bool has_x = ReadNumberProperty(object, "X", x);
    const bool has_y = ReadNumberProperty(object, "Y", y);
    if (has_x && has_y) {
      value = CoordinateText(x) + "$" + CoordinateText(y);
    } else if (missing) {
      missing(name);
    }
    return name + "=\"" + value + "\"";
  }
  if (name == "L_") {
    if (supplier != nullptr) value = supplier->LayerName();
    return name + "=\"" + value + "\"";
  }

  std::string property = name;
  const bool map_object = supplier != nullptr && supplier->IsMapObject(object);
  std::optional<std::string> computed;
  if (map_object) computed = supplier->MapObjectValue(object, property);

  const PropertyDef* def = nullptr;
  bool found = computed.has_value();
  if (computed) {
    value = *computed;
  } else {
    // The export form ("_xml") comes first, then the bare name. A map object's attribute
    // record answers without a declared type, in the same order as its class; other objects
    // are asked beyond their class only when the class has neither name.
    const ClassInfo& cls = object.GetClass();
    const std::string candidates[] = {property + "_xml", property};
    auto answer_undeclared = [&](const std::string& candidate) {
      if (!object.HasProperty(candidate)) return false;
      property = candidate;
      value = object.GetPropertyText(property);
      return true;
    };
    for (const std::string& candidate : candidates) {
      def = cls.Find(candidate);
      if (def != nullptr) {
        property = def->name;
        value = PropertyValueText(object, *def);
        found = true;
        break;
      }
      if (map_object && answer_undeclared(candidate)) {
        found = true;
        break;
      }
    }
    if (!found && !map_object) {
      for (const std::string& candidate : candidates) {
        if ((found = answer_undeclared(candidate))) break;
      }
    }
  }
  if (!found) {
    if (missing) missing(name);
    return name + "=\"\"";
  }
  if (map_object && SameTextAscii(property, "DRUH"))
    value = supplier->SubstituteKind(object, value);
  if (name == "PSK") value = RemoveBlanks(value);
  if (def != nullptr && !computed) {
    if (def->kind == PropKind::tkFloat) {
      for (char& c : value) {
        if (c == ',') c = '.';
      }
    } else if (IsStringKind(def->kind)) {
      value = EscapeAttributeValue(value);
    }
  }
  // The angles of map objects carry one blank of their own after the closing quote.
  const bool angle =
      map_object && (SameTextAscii(name, "BOD_UHELZN") || SameTextAscii(name, "TXT_UHEL"));
  return name + "=\"" + value + (angle ? "\" " : "\"");
}

}  // namespace lhx::islhc
