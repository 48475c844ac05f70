/*
 * Writes single export attributes as NAME="value" texts. AttributeText looks a value up first in
 * the map supplier's computed value for map objects, then in a property named with "_xml" and then
 * in one with the bare name. S is built from the X and Y properties and L_ from the layer's name.
 * DeclaredAttributeProperty and AppendDeclaredAttribute repeat the declared part of that lookup
 * and its formatting. A value that is not found still gives the attribute, with an empty value,
 * and the missing callback receives its name.
 */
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

bool IsStringKind(PropKind kind) {
  return kind == PropKind::tkString || kind == PropKind::tkLString || kind == PropKind::tkWString ||
         kind == PropKind::tkChar || kind == PropKind::tkWChar;
}

// Appends the value of a declared property as written: decimal commas become points, texts
// are escaped; other kinds are written as they read.
void AppendDeclaredValue(std::string& out, const PropertyDef& def, std::string_view value) {
  // Only the appended part is scanned, from start, so commas already in out stay; "12,5" is
  // written as "12.5".
  if (def.kind == PropKind::tkFloat) {
    const std::size_t start = out.size();
    out += value;
    for (std::size_t i = start; i < out.size(); ++i) {
      if (out[i] == ',') out[i] = '.';
    }
  } else if (IsStringKind(def.kind)) {
    AppendEscapedAttributeValue(out, value);
  } else {
    out += value;
  }
}

}  // namespace

// Tries a float getter first, then the declared property's text, then an undeclared property. It
// answers false only when the object has none of them, and true even when the text does not parse;
// value is set to 0 before parsing.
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

void AppendEscapedAttributeValue(std::string& out, std::string_view text) {
  // None of the replacements holds a character that a later one replaces, so one pass over
  // the text gives what the replacements one after another give.
  for (const char c : text) {
    switch (c) {
      case '&':
        // An ampersand becomes the word " a " rather than an entity, so "A&B" is written "A a B".
        out += " a ";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '<':
        out += "&lt;";
        break;
      default:
        out += c;
    }
  }
}

std::string EscapeAttributeValue(std::string_view text) {
  std::string value;
  value.reserve(text.size());
  AppendEscapedAttributeValue(value, text);
  return value;
}

// The sign is dropped, and a value that is not finite gives "0.000". The value is first rounded to
// ten significant digits through "{:.9e}", so 1234567.891234 becomes 1.234567891e+06 and is
// written "1234567.891"; from 1e10 up the exponent form is kept.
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
    // Both X and Y are needed; with either one missing, S is written empty and reported as
    // missing.
    if (has_x && has_y) {
      value = CoordinateText(x) + "$" + CoordinateText(y);
    } else if (missing) {
      missing(name);
    }
    return name + "=\"" + value + "\"";
  }
  if (name == "L_") {
    // Without a supplier, L_ is written empty, and it is never reported as missing.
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
      // For a map object, an undeclared "_xml" property wins over a declared bare name. For other
      // objects, undeclared properties are tried only after both declared names fail.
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
  std::string text = name + "=\"";
  // Only a value read through a declared property gets the float and escape formatting; computed
  // and undeclared values are written as they are.
  if (def != nullptr && !computed) {
    AppendDeclaredValue(text, *def, value);
  } else {
    text += value;
  }
  // The angles of map objects carry one blank of their own after the closing quote.
  const bool angle =
      map_object && (SameTextAscii(name, "BOD_UHELZN") || SameTextAscii(name, "TXT_UHEL"));
  text += angle ? "\" " : "\"";
  return text;
}

const PropertyDef* DeclaredAttributeProperty(const ClassInfo& cls, const std::string& name) {
  // S and L_ never name a declared property. Other names are looked up in the same order as in
  // AttributeText, but without the supplier or undeclared properties.
  if (name == "S" || name == "L_") return nullptr;
  if (const PropertyDef* def = cls.Find(name + "_xml")) return def;
  return cls.Find(name);
}

void AppendDeclaredAttribute(std::string& out, const std::string& name, TElement& object,
                             const PropertyDef& def) {
  out += name;
  out += "=\"";
  if (name == "PSK") {
    AppendDeclaredValue(out, def, RemoveBlanks(PropertyValueText(object, def)));
  } else {
    AppendDeclaredValue(out, def, PropertyValueText(object, def));
  }
  out += '"';
}

}  // namespace lhx::islhc
