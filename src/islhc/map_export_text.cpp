/*
 * Turns map geometry and text into the exchange file's text forms, and substitutes the kinds of
 * map objects from INI lists. Numbers are written through AppendFixed, which the point writers and
 * the angle texts share. KindSubstitution::Load fills one list per section in the order of
 * kSections, and Apply picks a list by the index ListOf answers, so these two orders must match.
 */
#include "islhc/map_export_text.h"

#include <charconv>
#include <cmath>

#include "framework/text_utils.h"
#include "geometry/poly_elements.h"
#include "geometry/space_entity.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "vector_import/vorta_props.h"

namespace lhx::islhc {

namespace {

constexpr double kFullTurn = 6.2831852;
constexpr double kQuarterTurn = 1.5707963;
// Index i of this array is the section read into lists_[i], and ListOf answers the same indices: 0
// lines, 1 areas, 2 points, 3 texts.
constexpr const char* kSections[] = {"LIN", "ARE", "PNT", "TXT"};

// Appends `value` with `decimals` decimals and a decimal point, a value that is no number as 0.
// std::to_chars rounds the exact binary value as printf does, without its locale.
void AppendFixed(std::string& out, double value, int decimals) {
  // Infinity and NaN are written as zero, so such a value with 6 decimals gives "0.000000".
  if (!std::isfinite(value)) value = 0;
  char text[400];  // the largest double with its decimals fits
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  out.append(text, result.ptr);
}

std::string Fixed(double value, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals);
  return text;
}

// The list of the object's type: lines, areas, points, texts; -1 for anything else.
int ListOf(TElement& object) {
  // Areas are tested before lines, so an object that is both is looked up in the area list.
  if (object.IsA(TAreaElement::StaticClass())) return 1;
  if (object.IsA(TPolyLineElement::StaticClass())) return 0;
  if (object.IsA(TPointElement::StaticClass())) return 2;
  if (object.IsA(TTextElement::StaticClass())) return 3;
  return -1;
}

}  // namespace

void AppendMapPoint(std::string& out, double x, double y) {
  // Both signs are dropped: x = -700000.5 and y = -1100000.25 give "1100000.250000$700000.500000".
  AppendFixed(out, std::fabs(y), 6);
  out += '$';
  AppendFixed(out, std::fabs(x), 6);
}

std::string MapPointText(double x, double y) {
  std::string text;
  AppendMapPoint(text, x, y);
  return text;
}

std::string MapAngleText(double radians) {
  const double a = std::fabs(radians);
  // The magnitude is reduced by whole turns, and only then is a negative angle counted back: -1.0
  // gives d = 1.0, then kFullTurn - 1.0, written "5.28".
  double d = a - std::trunc(a / kFullTurn) * kFullTurn;
  if (radians < 0) d = kFullTurn - d;
  return Fixed(d, 2);
}

std::string LineSymbolAngleText(double line_angle) {
  const double a = line_angle + kQuarterTurn;
  // Truncation keeps the sign, so a result can be negative: -3.0 plus a quarter turn is
  // -1.4292037, which stays and is written "-1.43".
  return Fixed(a - std::trunc(a / kFullTurn) * kFullTurn, 2);
}

KindSubstitution KindSubstitution::Load(const std::string& ini_path) {
  KindSubstitution result;
  if (!platform::FileExists(ini_path)) return result;
  const platform::IniFile file(ini_path);
  for (std::size_t i = 0; i < result.lists_.size(); ++i) {
    result.lists_[i] = file.ReadSectionValues(kSections[i]);
  }
  return result;
}

KindSubstitution KindSubstitution::LoadFromDataDirectory() {
  return Load(platform::DataDirectory() + "/SubstituceDruhu.ini");
}

std::string KindSubstitution::Apply(TElement& object, const std::string& kind) const {
  const int list = ListOf(object);
  if (list < 0) return kind;
  const std::string key = TrimBlanks(kind);
  for (const auto& [name, replacement] : lists_[static_cast<std::size_t>(list)]) {
    // The first entry matching the trimmed kind decides; an empty replacement, like no match,
    // returns the kind as given, untrimmed.
    if (SameTextAscii(name, key)) return replacement.empty() ? kind : replacement;
  }
  return kind;
}

std::string ExportedMapText(TTextElement& text) {
  auto* props = dynamic_cast<TVortaTextProps*>(text.GetProperties());
  // A text without properties of this type counts as Windows and passes through unconverted.
  const int code_page = props != nullptr ? props->code_page : vector_import::cpWindows;
  std::string written =
      code_page == vector_import::cpLatin2        ? platform::Win1250FromCp852(text.GetText())
      : code_page == vector_import::cpKamenickych ? platform::Win1250FromKamenicky(text.GetText())
                                                  : text.GetText();
  for (char& c : written) {
    const auto b = static_cast<unsigned char>(c);
    const bool xml_blank = b == '\t' || b == '\n' || b == '\r';
    if ((b < 0x20 && !xml_blank) || b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98)
      c = '?';
  }
  return written;
}

}  // namespace lhx::islhc
