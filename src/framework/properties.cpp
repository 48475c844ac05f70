/*
 * Turns published property values into text and back, finding each PropertyDef by index or by name
 * in the element's class. PropertyValueText and SetPropertyValueText switch on the property's kind
 * and call its matching getter or setter. Object references travel as the element's address in
 * decimal. Reading one back gives null unless TElement::IsLive accepts the address.
 */
#include "framework/properties.h"

#include <fmt/format.h>

#include <charconv>

#include "framework/element.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "platform/user_interface.h"

namespace lhx {
namespace {

// Null for a negative index or one at or past the list's end, so the by-index callers treat it as
// a missing property.
const PropertyDef* PropertyAt(const TElement& element, int index) {
  const auto& props = element.GetClass().Properties();
  if (index < 0 || index >= static_cast<int>(props.size())) return nullptr;
  return props[index];
}

// An enumeration gives its value name when 0 <= value < number of names: with names a and b, 1
// gives "b" and 5 gives "5". Sets, integers and the other kinds give the decimal number.
std::string OrdinalText(const PropertyDef& p, int64_t value) {
  switch (p.kind) {
    case PropKind::tkChar:
      return std::string(1, static_cast<char>(value));
    case PropKind::tkEnumeration:
      if (value >= 0 && value < static_cast<int64_t>(p.enum_names.size())) {
        return p.enum_names[value];
      }
      return std::to_string(value);
    default:
      return std::to_string(value);
  }
}

// Enumerations and sets: a decimal text gives the ordinal, else a value name (any case);
// an unknown name gives -1.
int64_t OrdinalFromText(const PropertyDef& p, const std::string& text) {
  int64_t value = 0;
  // Number text wins over names, so "1" gives ordinal 1 whatever the value names are.
  if (TryTextToInt(text, value)) return value;
  for (size_t i = 0; i < p.enum_names.size(); ++i) {
    if (SameTextAscii(p.enum_names[i], text)) return static_cast<int64_t>(i);
  }
  return -1;
}

}  // namespace

int PropertyIndex(const TElement& element, const std::string& name) {
  return element.GetClass().IndexOf(name);
}

int PropertyCount(const TElement& element) {
  return static_cast<int>(element.GetClass().Properties().size());
}

std::string PropertyName(const TElement& element, int index) {
  const PropertyDef* p = PropertyAt(element, index);
  return p ? p->name : std::string();
}

PropKind PropertyKind(const TElement& element, int index) {
  const PropertyDef* p = PropertyAt(element, index);
  return p ? p->kind : PropKind::tkUnknown;
}

std::string PropertyValueText(TElement& element, const PropertyDef& p) {
  if (!p.HasReader()) return {};
  // Exceptions of any type from a getter or a conversion are caught below and become error text.
  try {
    switch (p.kind) {
      case PropKind::tkFloat:
        // FloatToText uses the platform's decimal separator, so 0.5 gives "0,5" where that
        // separator is a comma.
        return FloatToText(p.get_float(element));
      case PropKind::tkString:
      case PropKind::tkLString:
        return p.get_string(element);
      case PropKind::tkClass:
        return ObjectReferenceText(p.get_object(element));
      default:
        return OrdinalText(p, p.get_ord(element));
    }
  } catch (...) {
    return p.IsOrdinal() ? "Err Ord Value" : "Err Value";
  }
}

std::string GetPropertyTextAt(TElement& element, int index) {
  const PropertyDef* p = PropertyAt(element, index);
  return p ? PropertyValueText(element, *p) : std::string();
}

std::string GetPropertyTextByName(TElement& element, const std::string& name) {
  const PropertyDef* p = element.GetClass().Find(name);
  return p ? PropertyValueText(element, *p) : std::string();
}

void SetPropertyValueText(TElement& element, const PropertyDef& p, const std::string& text) {
  if (!p.HasWriter()) return;
  try {
    switch (p.kind) {
      case PropKind::tkInteger: {
        int64_t value = 0;
        // Text that fails to parse or does not fit in 32 bits writes 0: "3000000000" gives 0,
        // while "-5" gives -5.
        p.set_ord(element,
                  TryTextToInt(text, value) && value == static_cast<int32_t>(value) ? value : 0);
        break;
      }
      case PropKind::tkEnumeration:
      case PropKind::tkSet:
        p.set_ord(element, OrdinalFromText(p, text));
        break;
      case PropKind::tkFloat:
        // Empty text writes 0. TextToFloat also gives 0 when neither the platform's separator form
        // nor the exchanged one parses.
        p.set_float(element, text.empty() ? 0.0 : TextToFloat(text));
        break;
      case PropKind::tkString:
      case PropKind::tkLString:
        p.set_string(element, text);
        break;
      case PropKind::tkClass: {
        TElement* object = ObjectFromReferenceText(text);
        // Null, from an unknown or dead address, is written and clears the reference. A non-null
        // object of a class other than the property's is skipped without a message.
        if (object == nullptr || p.ClassType() == nullptr || object->IsA(*p.ClassType())) {
          p.set_object(element, object);
        }
        break;
      }
      default:
        break;  // characters and the other kinds are not written from text
    }
  } catch (const std::exception&) {
    // Only std::exception is caught here, unlike the read path, which catches everything.
    platform::Ui().ShowMessage(fmt::format("Error filling property {} by string {}", p.name, text));
  }
}

void SetPropertyTextAt(TElement& element, int index, const std::string& text) {
  if (const PropertyDef* p = PropertyAt(element, index)) SetPropertyValueText(element, *p, text);
}

// True as soon as the property is found, even when it has no writer or the write failed.
bool SetPropertyTextByName(TElement& element, const std::string& name, const std::string& text) {
  const PropertyDef* p = element.GetClass().Find(name);
  if (p == nullptr) return false;
  SetPropertyValueText(element, *p, text);
  return true;
}

TElement* GetObjectProperty(TElement& element, const std::string& name) {
  const PropertyDef* p = element.GetClass().Find(name);
  if (p == nullptr || p->kind != PropKind::tkClass || !p->get_object) return nullptr;
  return p->get_object(element);
}

bool SetObjectProperty(TElement& element, const std::string& name, TElement* object) {
  const PropertyDef* p = element.GetClass().Find(name);
  if (p == nullptr || p->kind != PropKind::tkClass || !p->set_object) return false;
  // Unlike the text path, an object of the wrong class gives false here.
  if (object != nullptr && p->ClassType() != nullptr && !object->IsA(*p->ClassType())) return false;
  p->set_object(element, object);
  return true;
}

std::string ObjectReferenceText(const TElement* object) {
  // The number is read back only while the element lives: publish it so that is known.
  if (object != nullptr) object->Publish();
  // The address is written in unsigned decimal. Null gives "0", which ObjectFromReferenceText
  // reads back as null.
  return std::to_string(reinterpret_cast<uintptr_t>(object));
}

TElement* ObjectFromReferenceText(const std::string& text) {
  uintptr_t value = 0;
  // Surrounding blanks are dropped and from_chars must consume all the rest, so "12x", "+12" or
  // empty text give null.
  std::string trimmed = TrimBlanks(text);
  auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (ec != std::errc() || end != trimmed.data() + trimmed.size() || value == 0) return nullptr;
  auto* candidate = reinterpret_cast<TElement*>(value);
  return TElement::IsLive(candidate) ? candidate : nullptr;
}

}  // namespace lhx
