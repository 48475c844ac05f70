/*
 * Implements the text and number conversions of the value elements and the properties through
 * which scripts reach them. Float-to-integer paths go through TruncateToInt64, which rejects
 * values the cast could not hold, and then keep the low 8 or 32 bits. Text parsing goes through
 * the framework's text helpers and leaves the value unchanged when they fail, except in
 * TPointerElement. Each StaticClass builds its class info once, on the first call.
 */
#include "framework/value_elements.h"

#include <cmath>

#include "framework/line_reader.h"
#include "framework/list_elements.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"

namespace lhx {
namespace {

// Truncates toward zero; false when the value lies outside the 64-bit integer range.
bool TruncateToInt64(double value, int64_t& result) {
  // 2^63 is exactly representable as a double, so >= rejects every value at or above it, while
  // -2^63 itself still passes. NaN and infinities already fail isfinite.
  if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0) {
    return false;
  }
  // The conversion drops the fraction toward zero: 3.9 gives 3 and -3.9 gives -3.
  result = static_cast<int64_t>(value);
  return true;
}

}  // namespace

// The Typ names are listed in the same order as the TType enumerators, so each position names its
// enumerator. Text is a second name for AsString. Typ, TypeAsString and UpperName have no setter,
// and AsPointer is not published here.
const ClassInfo& TTypeElement::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TTypeElement>("TTypeElement")
          .Enumeration(
              "Typ",
              {"_Boolean", "_Char", "_Byte", "_Float", "_String", "_Integer", "_Pointer", "_Other"},
              &TTypeElement::GetTyp)
          .String("TypeAsString", &TTypeElement::GetTypeAsString)
          .Integer("AsByte", &TTypeElement::GetAsByte, &TTypeElement::SetAsByte)
          .Integer("AsInteger", &TTypeElement::GetAsInteger, &TTypeElement::SetAsInteger)
          .Char("AsChar", &TTypeElement::GetAsChar, &TTypeElement::SetAsChar)
          .String("AsString", &TTypeElement::GetAsString, &TTypeElement::SetAsString)
          .String("Text", &TTypeElement::GetAsString, &TTypeElement::SetAsString)
          .Float("AsFloat", &TTypeElement::GetAsFloat, &TTypeElement::SetAsFloat)
          .Boolean("AsBoolean", &TTypeElement::GetAsBoolean, &TTypeElement::SetAsBoolean)
          .String("UpperName", &TTypeElement::GetUpperName)
          .Build();
  return info;
}

std::string TTypeElement::GetUpperName() const {
  return UpperCase(GetName());
}

// ---- TBooleanElement ----

const ClassInfo& TBooleanElement::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TBooleanElement>("TBooleanElement")
          .Boolean("Value", &TBooleanElement::GetAsBoolean, &TBooleanElement::SetAsBoolean)
          .Build();
  return info;
}

// Matching is exact and lower case, the form GetAsString writes, so "TRUE", "1" or "yes" leave the
// value as it was.
void TBooleanElement::SetAsString(const std::string& text) {
  if (text == "true") value_ = true;
  if (text == "false") value_ = false;
}

// ---- TCharElement ----

const ClassInfo& TCharElement::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TCharElement>("TCharElement")
          .Char("Value", &TCharElement::GetAsChar, &TCharElement::SetAsChar)
          .Build();
  return info;
}

void TCharElement::SetAsInteger(int32_t value) {
  // Accepts 1 to 255 only: 65 stores 'A', while 0, negatives and 300 are ignored. The value
  // therefore cannot be set to '\0' this way, though SetAsByte can do it.
  if (value > 0 && value < 256) value_ = static_cast<char>(value);
}

void TCharElement::SetAsString(const std::string& text) {
  // Only the first character is kept, so "abc" stores 'a'; empty text leaves the value unchanged.
  if (!text.empty()) value_ = text[0];
}

// ---- TByteElement ----

const ClassInfo& TByteElement::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TByteElement>("TByteElement")
          .Integer("Value", &TByteElement::GetAsByte, &TByteElement::SetAsByte)
          .Build();
  return info;
}

void TByteElement::SetAsFloat(double value) {
  int64_t truncated = 0;
  // Truncates, then keeps the low 8 bits: 258.7 gives 258 and stores 2, and -1.5 gives -1 and
  // stores 255.
  if (TruncateToInt64(value, truncated)) value_ = static_cast<uint8_t>(truncated & 0xFF);
}

void TByteElement::SetAsString(const std::string& text) {
  int64_t parsed = 0;
  // Out-of-range integers wrap the same way: text that parses to 300 stores 44.
  if (TryTextToInt(text, parsed)) value_ = static_cast<uint8_t>(parsed & 0xFF);
}

// ---- TIntegerElement ----

const ClassInfo& TIntegerElement::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TIntegerElement>("TIntegerElement")
          .Integer("Value", &TIntegerElement::GetAsInteger, &TIntegerElement::SetAsInteger)
          .Build();
  return info;
}

void TIntegerElement::SetAsFloat(double value) {
  int64_t truncated = 0;
  // Keeps the low 32 bits as a signed value: 3000000000.0 stores -1294967296, and 4294967297.0
  // stores 1.
  if (TruncateToInt64(value, truncated)) value_ = static_cast<int32_t>(truncated & 0xFFFFFFFF);
}

void TIntegerElement::SetAsString(const std::string& text) {
  int64_t parsed = 0;
  if (TryTextToInt(text, parsed)) value_ = static_cast<int32_t>(parsed & 0xFFFFFFFF);
}

// ---- TFloatElement ----

const ClassInfo& TFloatElement::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TFloatElement>("TFloatElement")
          .Float("Value", &TFloatElement::GetAsFloat, &TFloatElement::SetAsFloat)
          .Build();
  return info;
}

// Returns 0 for non-finite values and for truncated values that change when passed through int32:
// -7.8 gives -7, but 2.5e9 gives 0.
int32_t TFloatElement::GetAsInteger() {
  int64_t truncated = 0;
  if (!TruncateToInt64(value_, truncated) || truncated != static_cast<int32_t>(truncated)) return 0;
  return static_cast<int32_t>(truncated);
}

std::string TFloatElement::GetAsString() {
  return FloatToScientificText(value_);
}

void TFloatElement::SetAsString(const std::string& text) {
  double parsed = 0;
  // A failed parse leaves the value unchanged.
  if (ParseFixedFloat(text, parsed)) value_ = parsed;
}

// ---- TStringElement ----

const ClassInfo& TStringElement::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TStringElement>("TStringElement")
          .String("Value", &TStringElement::GetAsString, &TStringElement::SetAsString)
          .String("NameIsValue", &TStringElement::GetNameIsValue, &TStringElement::SetNameIsValue)
          .Build();
  return info;
}

int32_t TStringElement::GetAsInteger() {
  return TextToIntOrZero(value_);
}

void TStringElement::SetAsFloat(double value) {
  value_ = FloatToText(value);
}

double TStringElement::GetAsFloat() {
  return TextToFloat(value_);
}

// The number test runs first, so "0" and "0.0" read false and "2.5" reads true. Only then is the
// text compared, ignoring case: "true" and "Ano" read true, and any other text reads false.
bool TStringElement::GetAsBoolean() {
  double number = 0;
  if (TryTextToFloat(value_, number)) return number != 0;
  std::string upper = UpperCase(value_);
  return upper == "TRUE" || upper == "ANO";
}

// Both sides are trimmed. " a = b " sets the name to a and the value to b. "abc" and "abc=" set
// only the value, to abc, and keep the name. "=b" and empty text change nothing.
void TStringElement::SetNameIsValue(const std::string& text) {
  if (text.empty()) return;
  size_t eq = text.find('=');
  std::string left = TrimBlanks(text.substr(0, eq));
  std::string right = eq == std::string::npos ? std::string() : TrimBlanks(text.substr(eq + 1));
  if (left.empty()) return;
  if (!right.empty()) {
    SetName(left);
    value_ = right;
  } else {
    value_ = left;
  }
}

// AtEnd is tested after each ReadInt, so the value from the read that reports the end is not
// added. An empty result is deleted here, and null is returned in its place.
TIntegerListElement* TStringElement::AsIntegerList() const {
  auto* list = new TIntegerListElement();
  TCtiRadekClass reader(value_);
  for (;;) {
    int value = reader.ReadInt();
    if (reader.AtEnd()) break;
    list->Add(value);
  }
  if (list->GetCount() == 0) {
    delete list;
    return nullptr;
  }
  return list;
}

// ---- TPathElement, TPointerElement ----

const ClassInfo& TPathElement::StaticClass() {
  // The builder is given no properties for these two classes.
  static const ClassInfo info = ClassBuilder<TPathElement>("TPathElement").Build();
  return info;
}

const ClassInfo& TPointerElement::StaticClass() {
  static const ClassInfo info = ClassBuilder<TPointerElement>("TPointerElement").Build();
  return info;
}

void TPointerElement::SetAsString(const std::string& text) {
  int64_t parsed = 0;
  // Unlike the other elements, text that does not parse resets the value to 0 instead of leaving
  // it unchanged.
  value_ = TryTextToInt(text, parsed) ? parsed : 0;
}

}  // namespace lhx
