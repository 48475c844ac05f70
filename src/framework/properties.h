// Reading and writing published properties by name or position as text. The conversions
// are fixed: integers in decimal, enumerations by value name, sets as their bit pattern,
// floating point in the general format with 15 significant digits and the platform's
// decimal separator, strings unchanged, class references as numbers.
#pragma once

#include <string>

#include "framework/class_info.h"

namespace lhx {

class TElement;

int PropertyIndex(const TElement& element, const std::string& name);
int PropertyCount(const TElement& element);
std::string PropertyName(const TElement& element, int index);  // empty beyond the list
PropKind PropertyKind(const TElement& element, int index);

// The value as text; a missing property or one without a reader gives empty text. A
// failing read gives "Err Ord Value" (ordinal kinds) or "Err Value" (the others).
std::string GetPropertyTextAt(TElement& element, int index);
std::string GetPropertyTextByName(TElement& element, const std::string& name);
std::string PropertyValueText(TElement& element, const PropertyDef& property);

// Sets the value from text. A missing property, or one without a writer, stays as it was;
// a failing write shows "Error filling property {name} by string {text}".
void SetPropertyTextAt(TElement& element, int index, const std::string& text);
// Answers whether the property exists.
bool SetPropertyTextByName(TElement& element, const std::string& name, const std::string& text);
void SetPropertyValueText(TElement& element, const PropertyDef& property, const std::string& text);

// The object held by a class-typed property; null when missing, unreadable or not a class.
TElement* GetObjectProperty(TElement& element, const std::string& name);
// Stores an object into a class-typed property with a writer; answers whether it did. An
// object that is not of the property's class is refused.
bool SetObjectProperty(TElement& element, const std::string& name, TElement* object);

// The text of an object reference and back. A number that names no living element reads
// back as null, so text can never produce a dangling reference.
std::string ObjectReferenceText(const TElement* object);
TElement* ObjectFromReferenceText(const std::string& text);

}  // namespace lhx
