// The text rules of attribute values in the exchange file: escaping of strings, numbers with
// a decimal point, coordinates, and reading a value from an object's published properties.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lhx {
class TElement;
}

namespace lhx::islhc {

class ExportSupplier;

// Replaces, in this order and each until none is left: "&" by " a ", "'" by "&apos;", the
// double quote by "&quot;", ">" by "&gt;", "<" by "&lt;".
std::string EscapeAttributeValue(std::string_view text);

// The absolute value rounded to 10 significant digits, written with 3 decimals and a point.
std::string CoordinateText(double value);

// A property read as a number (its floating value, or its text by the number rule); false when
// the object has no such property.
bool ReadNumberProperty(TElement& object, const std::string& name, double& value);

// The text `Name="value"` for attribute `name` of `object`. `supplier` (may be null) answers
// map layers and map objects; `missing` is called when the object has no property for it.
std::string AttributeText(const std::string& name, TElement& object, ExportSupplier* supplier,
                          const std::function<void(const std::string&)>& missing);

}  // namespace lhx::islhc
