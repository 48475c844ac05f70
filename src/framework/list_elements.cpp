/*
 * Builds the list elements on the child list that TOwnerEntity keeps. Integer lists hold
 * TIntegerElement children and string lists hold TStringElement children carrying a name and a
 * text; the accessors reach them by static_cast, so only those types may be added. Name lookups
 * compare ASCII upper case and take the first match. TPropertyList fills its items from another
 * element's GetPropertyText, and TDynamicProperties keeps one value element per property, created
 * on first set.
 */
#include "framework/list_elements.h"

#include <filesystem>
#include <fstream>

#include "framework/number_text.h"
#include "framework/properties.h"
#include "framework/text_utils.h"
#include "platform/file_system.h"

namespace lhx {

// ---- TIntegerListElement ----

const ClassInfo& TIntegerListElement::StaticClass() {
  static const ClassInfo info = ClassBuilder<TIntegerListElement>("TIntegerListElement").Build();
  return info;
}

// A sorted list puts the new value before the first greater one, so it lands after its equals:
// adding 3 to [1, 3, 5] with duplicates gives [1, 3, 3, 5]. An unsorted list appends every value
// without consulting duplicates_.
void TIntegerListElement::Add(int value) {
  if (!sorted_) {
    SetNextElement(new TIntegerElement(value));
    return;
  }
  if (!duplicates_ && Contains(value)) return;
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    if (ValueAt(i) > value) {
      InsertElement(i, new TIntegerElement(value));
      return;
    }
  }
  SetNextElement(new TIntegerElement(value));
}

void TIntegerListElement::AddFromText(const std::string& text) {
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    // With no comma, comma - start covers the rest of the text. Example "1, 2,x,,3000000000": 1
    // and 2 are added, while "x", the empty part and the value beyond 32 bits are skipped.
    std::string part = TrimBlanks(text.substr(start, comma - start));
    int64_t value = 0;
    if (TryTextToInt(part, value) && value == static_cast<int32_t>(value)) {
      Add(static_cast<int>(value));
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

int TIntegerListElement::ValueAt(int index) {
  return static_cast<TIntegerElement*>(GetElement(index))->GetAsInteger();
}

bool TIntegerListElement::Contains(int value) {
  for (TElement* e : Elements()) {
    if (static_cast<TIntegerElement*>(e)->GetAsInteger() == value) return true;
  }
  return false;
}

std::vector<int> TIntegerListElement::Values() {
  std::vector<int> values;
  for (TElement* e : Elements()) values.push_back(static_cast<TIntegerElement*>(e)->GetAsInteger());
  return values;
}

// ---- TStringListElement ----

const ClassInfo& TStringListElement::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TStringListElement>("TStringListElement")
          .String("NextValue", nullptr, &TStringListElement::SetNextValue)
          .String("NextName", nullptr, &TStringListElement::SetNextName)
          .String("NextNameIsValue", nullptr, &TStringListElement::SetNextNameIsValue)
          .String("NextStringList", nullptr, &TStringListElement::SetNextStringListText)
          .String("LoadFromFile", nullptr, &TStringListElement::SetLoadFromFile)
          .String("SaveToFile", nullptr, &TStringListElement::SetSaveToFile)
          .Build();
  return info;
}

TStringElement* TStringListElement::ItemAt(int index) {
  return static_cast<TStringElement*>(GetElement(index));
}

std::string TStringListElement::NameAt(int index) {
  return ItemAt(index)->GetName();
}
std::string TStringListElement::UpperNameAt(int index) {
  return UpperAscii(NameAt(index));
}
std::string TStringListElement::ValueAt(int index) {
  return ItemAt(index)->GetAsString();
}
void TStringListElement::SetValueAt(int index, const std::string& text) {
  ItemAt(index)->SetAsString(text);
}
void TStringListElement::SetNameAt(int index, const std::string& name) {
  ItemAt(index)->SetName(name);
}

// Upper-cases both sides in ASCII, so "Width" finds "WIDTH"; with repeated names the first item
// wins.
TStringElement* TStringListElement::FindItem(const std::string& name) {
  const std::string wanted = UpperAscii(name);
  for (TElement* e : Elements()) {
    if (UpperAscii(e->GetName()) == wanted) return static_cast<TStringElement*>(e);
  }
  return nullptr;
}

std::string TStringListElement::ValueOf(const std::string& name) {
  TStringElement* item = FindItem(name);
  return item ? item->GetAsString() : std::string();
}

// Gives 0 for a missing item, a text that is not an integer, or one outside the int range; a "$"
// hex value is accepted.
int TStringListElement::IntValueOf(const std::string& name) {
  return TextToIntOrZero(ValueOf(name));
}

void TStringListElement::SetValue(const std::string& name, const std::string& text) {
  if (TStringElement* item = FindItem(name)) {
    item->SetAsString(text);
  } else {
    AddItem(name, text);
  }
}

TStringElement* TStringListElement::AddItem(const std::string& name, const std::string& text) {
  auto* item = new TStringElement(name, text);
  SetNextElement(item);
  return item;
}

void TStringListElement::SetNextValue(const std::string& text) {
  SetNextElement(new TStringElement(text));
}

void TStringListElement::SetNextName(const std::string& name) {
  AddItem(name, "");
}

void TStringListElement::SetNextNameIsValue(const std::string& text) {
  if (text.find('=') == std::string::npos) return;
  auto* item = new TStringElement();
  item->SetNameIsValue(text);
  SetNextElement(item);
}

void TStringListElement::SetNextStringList(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // Blank lines are skipped; a line without "=" becomes a name with an empty value.
    if (line.empty()) continue;
    if (line.find('=') != std::string::npos) {
      SetNextNameIsValue(line);
    } else {
      SetNextName(line);
    }
  }
}

namespace {
// Splits at "\n" and drops one "\r" before it, so both line ends work. A text ending in a newline
// yields a final empty line, and an empty text yields one empty line; SetNextStringList skips
// both.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}
}  // namespace

void TStringListElement::SetNextStringListText(const std::string& text) {
  SetNextStringList(SplitLines(text));
}

void TStringListElement::SetLoadFromFile(const std::string& path) {
  std::ifstream in(platform::ToFsPath(path), std::ios::binary);
  // A file that cannot be opened is ignored, and loaded lines are appended to the items already
  // held.
  if (!in) return;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SetNextStringList(SplitLines(text));
}

void TStringListElement::SetSaveToFile(const std::string& path) {
  std::ofstream out(platform::ToFsPath(path), std::ios::binary | std::ios::trunc);
  for (TElement* e : Elements()) {
    auto* item = static_cast<TStringElement*>(e);
    // Every item is written as name=value with a CRLF end, so each saved line holds an "=" and is
    // read back through SetNextNameIsValue.
    out << item->GetName() << '=' << item->GetAsString() << "\r\n";
  }
}

std::vector<std::string> TStringListElement::ToStrings() {
  std::vector<std::string> values;
  for (TElement* e : Elements()) values.push_back(static_cast<TStringElement*>(e)->GetAsString());
  return values;
}

void TStringListElement::SplitNameValues() {
  for (TElement* e : Elements()) {
    auto* item = static_cast<TStringElement*>(e);
    // Only the first "=" splits: an item text " a = b=c " becomes name "a" and value "b=c". Items
    // without "=" keep their name and text.
    std::string text = item->GetAsString();
    size_t eq = text.find('=');
    if (eq == std::string::npos) continue;
    item->SetName(TrimBlanks(text.substr(0, eq)));
    item->SetAsString(TrimBlanks(text.substr(eq + 1)));
  }
}

std::string TStringListElement::GetPropertyText(const std::string& name) {
  // A published property with an empty text does not answer; the item of the same name is looked
  // up instead, and a name with neither gives an empty text.
  if (PropertyIndex(*this, name) >= 0) {
    std::string text = GetPropertyTextByName(*this, name);
    if (!text.empty()) return text;
  }
  return ValueOf(name);
}

void TStringListElement::SetPropertyText(const std::string& name, const std::string& text) {
  // When SetPropertyTextByName reports false, the text goes to the item of that name, which is
  // created when missing.
  if (!SetPropertyTextByName(*this, name, text)) SetValue(name, text);
}

// ---- TPropertyList ----

const ClassInfo& TPropertyList::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TPropertyList>("TPropertyList")
          .String("Delimiter", &TPropertyList::GetDelimiter, &TPropertyList::SetDelimiter)
          .Object<TElement>("Element", nullptr, &TPropertyList::SetElement)
          .String("Catenation", &TPropertyList::GetCatenation)
          .Build();
  return info;
}

void TPropertyList::SetElement(TElement* element) {
  if (element == nullptr) return;
  for (TElement* e : Elements()) {
    auto* item = static_cast<TStringElement*>(e);
    std::string name = item->GetName();
    // The "-" is stripped only from the local copy, so the item keeps its name and the next call
    // negates again. With element property "Offset" at "5", item "-Offset" gets "-5"; at "-5" it
    // gets "5"; an empty value gives "-".
    bool negated = !name.empty() && name[0] == '-';
    if (negated) name.erase(0, 1);
    std::string value = element->GetPropertyText(name);
    if (negated) value = (!value.empty() && value[0] == '-') ? value.substr(1) : "-" + value;
    item->SetAsString(value);
  }
}

std::string TPropertyList::GetCatenation() {
  std::string result;
  bool first = true;
  for (TElement* e : Elements()) {
    // The delimiter goes only between items: "a", "b", "c" with "; " give "a; b; c", and an empty
    // list gives an empty text.
    if (!first) result += delimiter_;
    result += static_cast<TStringElement*>(e)->GetAsString();
    first = false;
  }
  return result;
}

// ---- Property bags ----

const ClassInfo& TProperties::StaticClass() {
  static const ClassInfo info = ClassBuilder<TProperties>("TProperties").Build();
  return info;
}

const ClassInfo& TDynamicProperties::StaticClass() {
  static const ClassInfo info = ClassBuilder<TDynamicProperties>("TDynamicProperties").Build();
  return info;
}

TTypeElement* TDynamicProperties::Child(const std::string& name) {
  // dynamic_cast makes a child of that name that is not a TTypeElement count as missing here,
  // though HasProperty still reports it; setting such a name then appends a new element.
  return dynamic_cast<TTypeElement*>(FindElementByName(name));
}

bool TDynamicProperties::HasProperty(const std::string& name) {
  return FindElementByName(name) != nullptr;
}

std::string TDynamicProperties::GetPropertyText(const std::string& name) {
  TTypeElement* child = Child(name);
  return child ? child->GetAsString() : std::string();
}

void TDynamicProperties::SetPropertyText(const std::string& name, const std::string& text) {
  // An existing child keeps its type and converts the text itself; a new property starts as a
  // string element.
  if (TTypeElement* child = Child(name)) {
    child->SetAsString(text);
  } else {
    SetNextElement(new TStringElement(name, text));
  }
}

int TDynamicProperties::GetPropertyInt(const std::string& name) {
  TTypeElement* child = Child(name);
  return child ? child->GetAsInteger() : 0;
}

void TDynamicProperties::SetPropertyInt(const std::string& name, int value) {
  if (TTypeElement* child = Child(name)) {
    child->SetAsInteger(value);
  } else {
    auto* element = new TIntegerElement(value);
    element->SetName(name);
    SetNextElement(element);
  }
}

bool TDynamicProperties::GetPropertyBool(const std::string& name) {
  TTypeElement* child = Child(name);
  return child ? child->GetAsBoolean() : false;
}

void TDynamicProperties::SetPropertyBool(const std::string& name, bool value) {
  if (TTypeElement* child = Child(name)) {
    child->SetAsBoolean(value);
  } else {
    auto* element = new TBooleanElement(value);
    element->SetName(name);
    SetNextElement(element);
  }
}

}  // namespace lhx
