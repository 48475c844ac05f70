// The value encoding of element streams: a one-byte tag and little-endian data. Integers
// take the smallest of the tags 2, 3, 4; floating point values are 80-bit extended;
// strings take tag 6 up to 255 bytes and tag 12 beyond. The reader checks every length
// against the bytes that remain and reports damage with the offset.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/kasor_error.h"

namespace lhx::persistence {

enum class ValueTag : uint8_t {
  kEndOfList = 0,
  kList = 1,
  kInt8 = 2,
  kInt16 = 3,
  kInt32 = 4,
  kExtended = 5,
  kString = 6,
  kLongString = 12,
};

// A stream that cannot be read on: its text names the file, the offset and what was wrong.
class StreamFormatError : public KasorError {
 public:
  using KasorError::KasorError;
};

// The 10 bytes of an 80-bit extended value and back. Values beyond double range read as
// infinity; NaN stays NaN.
std::array<uint8_t, 10> DoubleToExtended(double value);
double ExtendedToDouble(const uint8_t* bytes);

class ValueWriter {
 public:
  void Raw(std::string_view bytes) { out_.append(bytes); }
  void BeginList() { Tag(ValueTag::kList); }
  void EndList() { Tag(ValueTag::kEndOfList); }
  void Integer(int64_t value);
  void Float(double value);
  void String(std::string_view text);
  void Char(char c) { String(std::string_view(&c, 1)); }

  const std::string& Bytes() const { return out_; }
  std::string& Bytes() { return out_; }

 private:
  void Tag(ValueTag tag) { out_.push_back(static_cast<char>(tag)); }
  void Little(uint64_t value, int bytes);
  std::string out_;
};

class ValueReader {
 public:
  // `name` appears in error texts (the file name).
  ValueReader(std::string_view data, std::string name) : data_(data), name_(std::move(name)) {}

  size_t Position() const { return pos_; }
  size_t Size() const { return data_.size(); }
  bool AtEnd() const { return pos_ >= data_.size(); }
  const std::string& Name() const { return name_; }

  std::string_view Raw(size_t count);
  // The next tag without consuming it.
  ValueTag PeekTag() const;
  bool NextIsEndOfList() const { return PeekTag() == ValueTag::kEndOfList; }
  bool NextIsInteger() const;
  bool NextIsString() const;
  bool NextIsFloat() const { return PeekTag() == ValueTag::kExtended; }
  void ReadListBegin();
  void ReadListEnd();
  int32_t ReadInteger();
  double ReadFloat();
  std::string ReadString();
  // Skips one value of any kind (a list with everything in it).
  void SkipValue();

  // Raises StreamFormatError "{name}: poškozený soubor na pozici {offset}: {what}".
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  uint8_t Byte();
  uint64_t Little(int bytes);
  void Need(size_t count) const;
  std::string_view data_;
  std::string name_;
  size_t pos_ = 0;
};

}  // namespace lhx::persistence
