// The text rules of attribute values in the exchange file: escaping of strings, numbers with
// a decimal point, coordinates, and reading a value from an object's published properties.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lhx {
class ClassInfo;
class TElement;
struct PropertyDef;
}

namespace lhx::islhc {

class ExportSupplier;

// Replaces, in this order and each until none is left: "&" by " a ", "'" by "&apos;", the
// double quote by "&quot;", ">" by "&gt;", "<" by "&lt;".
std::string EscapeAttributeValue(std::string_view text);
// Appends `text` escaped so.
void AppendEscapedAttributeValue(std::string& out, std::string_view text);

// The absolute value rounded to 10 significant digits, written with 3 decimals and a point.
std::string CoordinateText(double value);

// A property read as a number (its floating value, or its text by the number rule); false when
// the object has no such property.
bool ReadNumberProperty(TElement& object, const std::string& name, double& value);

// The text `Name="value"` for attribute `name` of `object`. `supplier` (may be null) answers
// map layers and map objects; `missing` is called when the object has no property for it.
std::string AttributeText(const std::string& name, TElement& object, ExportSupplier* supplier,
                          const std::function<void(const std::string&)>& missing);

// The property of class `cls` that answers attribute `name` of an object that is no map
// object: the export form ("_xml") first, then the bare name. Null when the class declares
// neither, and for the attributes with rules of their own ("S", "L_"): AttributeText answers
// those. The answer depends on the class alone, so a writer resolves it once per class.
const PropertyDef* DeclaredAttributeProperty(const ClassInfo& cls, const std::string& name);

// Appends what AttributeText gives for `name` of an object that is no map object, when
// DeclaredAttributeProperty answered `def` for the object's class.
void AppendDeclaredAttribute(std::string& out, const std::string& name, TElement& object,
                             const PropertyDef& def);

}  // namespace lhx::islhc
