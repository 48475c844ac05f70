/*
 * Builds the QML style document for the stand-group layer from fixed XML templates. One category
 * and one fill symbol are generated per age class, plus one for groups without an age. Categories
 * and symbols share a running index that ties each category to its symbol. The renderer classifies
 * features by an expression on VEK, and the labels use an expression that joins the designation
 * fields. Every text put into XML goes through XmlText.
 */
#include "gis/stand_group_style.h"

#include <fmt/format.h>

#include "forest_map/age_classes.h"
#include "platform/text_encoding.h"

namespace lhx::gis {

namespace {

// The class of the age in the field VEK as forest_map::AgeClassOfAge counts it, -1 without an
// age, as a QGIS expression.
constexpr const char* kAgeClassExpression =
    R"(CASE WHEN "VEK" IS NULL OR "VEK" < 0 THEN -1 ELSE min(8, to_int(floor(("VEK" + 19) / 20))) END)";
// Example: ODD "1", DIL "a", POR "1" and PSK "2" give the label "1a1 2".
constexpr const char* kLabelExpression = R"("ODD" || "DIL" || "POR" || ' ' || "PSK")";

// Escapes the characters that would break an XML attribute value delimited by double quotes.
// Example: "VEK" < 0 becomes &quot;VEK&quot; &lt; 0. The apostrophe is left as it is, because the
// values are never put between apostrophes.
std::string XmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Colour(const forest_map::Rgb& rgb) {
  // Writes the components as r,g,b,a with a fixed alpha of 255, so every fill is opaque.
  return fmt::format("{},{},{},255", rgb.r, rgb.g, rgb.b);
}

// Only the value is escaped. The option names are fixed literals that need no escaping.
std::string Option(const char* name, const std::string& value) {
  return fmt::format(R"(            <Option name="{}" type="QString" value="{}"/>)", name,
                     XmlText(value)) + "\n";
}

// A fill symbol of the colour with the outline the map panel draws around detail areas.
std::string FillSymbol(int index, const forest_map::Rgb& colour) {
  // `index` is the name that a category's symbol attribute refers to, so it must match the index
  // used for the same age class in StandGroupStyle.
  std::string symbol = fmt::format(
      R"(      <symbol name="{}" type="fill" alpha="1" clip_to_extent="1" force_rhr="0">)"
      "\n"
      R"(        <layer class="SimpleFill" enabled="1" locked="0" pass="0">)"
      "\n"
      R"(          <Option type="Map">)"
      "\n",
      index);
  symbol += Option("color", Colour(colour));
  symbol += Option("outline_color", Colour({0x55, 0x5a, 0x50}));
  symbol += Option("outline_style", "solid");
  symbol += Option("outline_width", "0.2");
  symbol += Option("outline_width_unit", "MM");
  symbol += Option("style", "solid");
  symbol += "          </Option>\n        </layer>\n      </symbol>\n";
  return symbol;
}

}  // namespace

std::string StandGroupStyle() {
  std::string categories, symbols;
  int index = 0;
  // Runs kOldestAgeClass + 2 times: classes 0 to kOldestAgeClass, then one extra pass that uses
  // kNoAgeClass. Colour, label and symbol all come from the same value.
  for (int age_class = 0; age_class <= forest_map::kOldestAgeClass + 1; ++age_class, ++index) {
    // The classes first, then the groups without an age.
    const int value = age_class <= forest_map::kOldestAgeClass ? age_class : forest_map::kNoAgeClass;
    // The age-class labels are Windows-1250 and are converted to UTF-8, because the QML document
    // is written in UTF-8.
    categories += fmt::format(R"(      <category render="true" value="{}" symbol="{}" label="{}"/>)",
                              value, index,
                              XmlText(platform::Utf8FromWin1250(forest_map::AgeClassLabel(value)))) +
                  "\n";
    symbols += FillSymbol(index, forest_map::AgeClassColour(value));
  }
  // The renderer's attribute is the age-class expression, so the category values compare with its
  // result. Example: VEK 0 gives floor(19/20) = 0, VEK 25 gives floor(44/20) = 2, VEK 300 is
  // capped at 8, and a null or negative VEK gives -1.
  return fmt::format(
      R"(<!DOCTYPE qgis PUBLIC 'http://mrcc.com/qgis.dtd' 'SYSTEM'>
<qgis version="3.22.16" styleCategories="Symbology|Labeling" labelsEnabled="1">
  <renderer-v2 type="categorizedSymbol" attr="{}" symbollevels="0" enableorderby="0" forceraster="0">
    <categories>
{}    </categories>
    <symbols>
{}    </symbols>
  </renderer-v2>
  <labeling type="simple">
    <settings calloutType="simple">
      <text-style fieldName="{}" isExpression="1" fontSize="8" fontSizeUnit="Point" textColor="32,40,32,255" textOpacity="1" fontWeight="50" fontItalic="0" namedStyle="Regular">
        <text-buffer bufferDraw="1" bufferSize="0.7" bufferSizeUnits="MM" bufferColor="255,255,255,255" bufferOpacity="0.67" bufferJoinStyle="128" bufferNoFill="1"/>
      </text-style>
      <text-format wrapChar="" multilineAlign="3" plussign="0" formatNumbers="0"/>
      <placement placement="1" centroidInside="1" centroidWhole="0" fitInPolygonOnly="0" priority="5"/>
      <rendering obstacle="1" displayAll="0" upsidedownLabels="0" labelPerPart="0" mergeLines="0" limitNumLabels="0" drawLabels="1" scaleVisibility="0"/>
    </settings>
  </labeling>
  <legend type="default-vector"/>
  <layerGeometryType>2</layerGeometryType>
</qgis>
)",
      XmlText(kAgeClassExpression), categories, symbols, XmlText(kLabelExpression));
}

std::string StandGroupStyleTitle() {
  return platform::W("Věková třída");
}

}  // namespace lhx::gis
