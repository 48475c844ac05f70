// Value elements wrap one value of a simple type as a named element, so that values can
// sit in entities, be found by name, travel in messages and be saved in streams. All of them
// convert between their own type and the other simple types through the same accessors;
// invalid text leaves a value unchanged and never raises.
#pragma once

#include <cstdint>
#include <string>

#include "framework/element.h"

namespace lhx {

class TIntegerListElement;

// The order must stay in step with the name list given to the Typ enumeration in
// TTypeElement::StaticClass.
enum class TType { _Boolean, _Char, _Byte, _Float, _String, _Integer, _Pointer, _Other };

// The common base of all value elements. Every getter defaults to 0, '\0', false or empty text,
// and every setter defaults to doing nothing, so a conversion a subclass does not override is
// silently dropped rather than raising.
class TTypeElement : public TOwnerElement {
  LHX_ELEMENT_CLASS(TTypeElement, TOwnerElement)

 public:
  // Each shown subclass returns its own enumerator; only the base reports _Other.
  virtual TType GetTyp() const { return TType::_Other; }
  virtual std::string GetTypeAsString() const { return {}; }
  virtual uint8_t GetAsByte() { return 0; }
  virtual void SetAsByte(uint8_t) {}
  virtual int32_t GetAsInteger() { return 0; }
  virtual void SetAsInteger(int32_t) {}
  virtual char GetAsChar() { return '\0'; }
  virtual void SetAsChar(char) {}
  virtual std::string GetAsString() { return {}; }
  virtual void SetAsString(const std::string&) {}
  virtual double GetAsFloat() { return 0; }
  virtual void SetAsFloat(double) {}
  virtual bool GetAsBoolean() { return false; }
  virtual void SetAsBoolean(bool) {}
  // Pointer values are carried as 64-bit integers.
  virtual int64_t GetAsPointer() { return 0; }
  virtual void SetAsPointer(int64_t) {}
  std::string GetUpperName() const;
  // A new element of the same class with the same value, named with this one's GetName.
  virtual TTypeElement* CreateCopy() { return nullptr; }

 protected:
  // Copies only the name onto a freshly built element and returns the same pointer, so each
  // CreateCopy can build and name its copy in one expression.
  template <class T>
  T* NamedCopy(T* copy) const {
    copy->SetName(GetName());
    return copy;
  }
};

// Overrides only the boolean, byte and string conversions. AsInteger, AsFloat and AsChar read the
// base defaults, and their setters are ignored.
class TBooleanElement : public TTypeElement {
  LHX_ELEMENT_CLASS(TBooleanElement, TTypeElement)

 public:
  TBooleanElement() = default;
  explicit TBooleanElement(bool value) : value_(value) {}
  TType GetTyp() const override { return TType::_Boolean; }
  std::string GetTypeAsString() const override { return "boolean"; }
  bool GetAsBoolean() override { return value_; }
  void SetAsBoolean(bool value) override { value_ = value; }
  // True reads as byte 1, and any nonzero byte sets true.
  uint8_t GetAsByte() override { return value_ ? 1 : 0; }
  void SetAsByte(uint8_t value) override { value_ = value != 0; }
  std::string GetAsString() override { return value_ ? "true" : "false"; }
  void SetAsString(const std::string& text) override;
  TTypeElement* CreateCopy() override { return NamedCopy(new TBooleanElement(value_)); }

 private:
  bool value_ = false;
};

// Overrides the char, byte, integer and string conversions; the float and boolean ones keep the
// base defaults.
class TCharElement : public TTypeElement {
  LHX_ELEMENT_CLASS(TCharElement, TTypeElement)

 public:
  TCharElement() = default;
  explicit TCharElement(char value) : value_(value) {}
  TType GetTyp() const override { return TType::_Char; }
  std::string GetTypeAsString() const override { return "char"; }
  char GetAsChar() override { return value_; }
  void SetAsChar(char value) override { value_ = value; }
  uint8_t GetAsByte() override { return static_cast<uint8_t>(value_); }
  void SetAsByte(uint8_t value) override { value_ = static_cast<char>(value); }
  // Goes through uint8_t, so characters above 127 read as 128 to 255 and never as negative
  // numbers.
  int32_t GetAsInteger() override { return static_cast<uint8_t>(value_); }
  void SetAsInteger(int32_t value) override;
  std::string GetAsString() override { return std::string(1, value_); }
  void SetAsString(const std::string& text) override;
  TTypeElement* CreateCopy() override { return NamedCopy(new TCharElement(value_)); }

 private:
  char value_ = '\0';
};

// Numeric conversions keep the low 8 bits, and the string form is decimal digits, not the
// character.
class TByteElement : public TTypeElement {
  LHX_ELEMENT_CLASS(TByteElement, TTypeElement)

 public:
  TByteElement() = default;
  explicit TByteElement(uint8_t value) : value_(value) {}
  TType GetTyp() const override { return TType::_Byte; }
  std::string GetTypeAsString() const override { return "byte"; }
  uint8_t GetAsByte() override { return value_; }
  void SetAsByte(uint8_t value) override { value_ = value; }
  int32_t GetAsInteger() override { return value_; }
  // 257 stores 1, and -1 stores 255.
  void SetAsInteger(int32_t value) override { value_ = static_cast<uint8_t>(value & 0xFF); }
  bool GetAsBoolean() override { return value_ != 0; }
  void SetAsBoolean(bool value) override { value_ = value ? 1 : 0; }
  char GetAsChar() override { return static_cast<char>(value_); }
  void SetAsChar(char value) override { value_ = static_cast<uint8_t>(value); }
  double GetAsFloat() override { return value_; }
  void SetAsFloat(double value) override;
  // to_string receives the byte promoted to int, so 65 gives "65", not "A".
  std::string GetAsString() override { return std::to_string(value_); }
  void SetAsString(const std::string& text) override;
  TTypeElement* CreateCopy() override { return NamedCopy(new TByteElement(value_)); }

 private:
  uint8_t value_ = 0;
};

// Has no char conversion, so AsChar reads '\0' and its setter is ignored.
class TIntegerElement : public TTypeElement {
  LHX_ELEMENT_CLASS(TIntegerElement, TTypeElement)

 public:
  TIntegerElement() = default;
  explicit TIntegerElement(int32_t value) : value_(value) {}
  TType GetTyp() const override { return TType::_Integer; }
  std::string GetTypeAsString() const override { return "integer"; }
  int32_t GetAsInteger() override { return value_; }
  void SetAsInteger(int32_t value) override { value_ = value; }
  // Sign-extends, so -1 reads as -1, not 4294967295.
  int64_t GetAsPointer() override { return value_; }
  // Keeps only the low 32 bits of larger values.
  void SetAsPointer(int64_t value) override { value_ = static_cast<int32_t>(value); }
  bool GetAsBoolean() override { return value_ != 0; }
  void SetAsBoolean(bool value) override { value_ = value ? 1 : 0; }
  // 256 reads as 0, and -1 reads as 255.
  uint8_t GetAsByte() override { return static_cast<uint8_t>(value_ & 0xFF); }
  void SetAsByte(uint8_t value) override { value_ = value; }
  double GetAsFloat() override { return value_; }
  void SetAsFloat(double value) override;
  std::string GetAsString() override { return std::to_string(value_); }
  void SetAsString(const std::string& text) override;
  TTypeElement* CreateCopy() override { return NamedCopy(new TIntegerElement(value_)); }

 private:
  int32_t value_ = 0;
};

// Only the float, integer and string conversions are overridden; boolean and byte keep the base
// defaults.
class TFloatElement : public TTypeElement {
  LHX_ELEMENT_CLASS(TFloatElement, TTypeElement)

 public:
  TFloatElement() = default;
  explicit TFloatElement(double value) : value_(value) {}
  TType GetTyp() const override { return TType::_Float; }
  std::string GetTypeAsString() const override { return "float"; }
  double GetAsFloat() override { return value_; }
  void SetAsFloat(double value) override { value_ = value; }
  // Exact, because every int32 fits in a double.
  void SetAsInteger(int32_t value) override { value_ = value; }
  // Truncated toward zero; 0 when out of the integer range.
  int32_t GetAsInteger() override;
  // The 23-character scientific form, 15 significant digits.
  std::string GetAsString() override;
  // The fixed number syntax with "." whatever the platform's settings.
  void SetAsString(const std::string& text) override;
  TTypeElement* CreateCopy() override { return NamedCopy(new TFloatElement(value_)); }

 private:
  double value_ = 0;
};

// Holds text and converts it on each read, so a numeric value is parsed again every time it is
// read.
class TStringElement : public TTypeElement {
  LHX_ELEMENT_CLASS(TStringElement, TTypeElement)

 public:
  TStringElement() = default;
  explicit TStringElement(std::string value) : value_(std::move(value)) {}
  // The name is set after construction, through SetName.
  TStringElement(std::string name, std::string value) : value_(std::move(value)) { SetName(name); }
  TType GetTyp() const override { return TType::_String; }
  std::string GetTypeAsString() const override { return "string"; }
  std::string GetAsString() override { return value_; }
  void SetAsString(const std::string& text) override { value_ = text; }
  // Non-virtual access to the stored text; TPathElement builds its copies through it.
  const std::string& Value() const { return value_; }
  void SetAsInteger(int32_t value) override { value_ = std::to_string(value); }
  int32_t GetAsInteger() override;
  void SetAsFloat(double value) override;
  double GetAsFloat() override;
  // Writes upper-case text, which GetAsBoolean reads back as the same boolean. The boolean
  // element's SetAsString does not accept this form, because it matches only lower case.
  void SetAsBoolean(bool value) override { value_ = value ? "TRUE" : "FALSE"; }
  // A number (by the framework's rule) is true when not 0; other text when it is TRUE or ANO.
  bool GetAsBoolean() override;

  // Round-trips through SetNameIsValue when both sides are non-empty after trimming. With an empty
  // value, "a=" comes back as value a, and the old name is kept.
  std::string GetNameIsValue() const { return GetName() + "=" + value_; }
  void SetNameIsValue(const std::string& text);
  // The integers read from the text by the line reader, or null when there are none. The
  // caller owns the list.
  TIntegerListElement* AsIntegerList() const;
  // The copy is named through NamedCopy because this constructor takes only the value.
  TTypeElement* CreateCopy() override { return NamedCopy(new TStringElement(value_)); }

 private:
  std::string value_;
};

// A string element that holds a path.
class TPathElement : public TStringElement {
  LHX_ELEMENT_CLASS(TPathElement, TStringElement)

 public:
  using TStringElement::TStringElement;
  // Rebuilds a TPathElement so the copy keeps its class; the inherited CreateCopy would yield a
  // plain TStringElement.
  TTypeElement* CreateCopy() override { return NamedCopy(new TPathElement(Value())); }
};

// Overrides only the integer, pointer and string conversions.
class TPointerElement : public TTypeElement {
  LHX_ELEMENT_CLASS(TPointerElement, TTypeElement)

 public:
  TPointerElement() = default;
  explicit TPointerElement(int64_t value) : value_(value) {}
  TType GetTyp() const override { return TType::_Pointer; }
  std::string GetTypeAsString() const override { return "pointer"; }
  // Keeps only the low 32 bits of the stored value.
  int32_t GetAsInteger() override { return static_cast<int32_t>(value_); }
  void SetAsInteger(int32_t value) override { value_ = value; }
  int64_t GetAsPointer() override { return value_; }
  void SetAsPointer(int64_t value) override { value_ = value; }
  // Writes decimal text, which SetAsString parses back.
  std::string GetAsString() override { return std::to_string(value_); }
  void SetAsString(const std::string& text) override;
  TTypeElement* CreateCopy() override { return NamedCopy(new TPointerElement(value_)); }

 private:
  int64_t value_ = 0;
};

}  // namespace lhx
