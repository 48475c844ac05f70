/*
 * Converts doubles to and from the 10-byte 80-bit extended layout, and implements ValueWriter and
 * ValueReader. The writer appends a tag byte and little-endian data to its string. The reader
 * walks a string_view by position, calling Need before each read so that a length beyond the
 * remaining bytes raises StreamFormatError through Fail instead of reading past the end. Typed
 * reads peek at the tag and consume it only when it matches, so a mismatch is reported at the
 * tag's own offset.
 */
#include "persistence/stream_values.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/text_encoding.h"

namespace lhx::persistence {

std::array<uint8_t, 10> DoubleToExtended(double value) {
  // Zero-initialised, so ±0 leaves every byte 0 except the sign bit set below.
  std::array<uint8_t, 10> out{};
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  uint16_t ext_exponent = 0;
  uint64_t mantissa = 0;
  if (exponent == 0x7FF) {  // infinity or NaN
    ext_exponent = 0x7FFF;
    // Infinity has fraction 0 and becomes mantissa 0x8000000000000000; a NaN keeps its fraction
    // bits, so the bits below bit 63 stay nonzero.
    mantissa = (uint64_t{1} << 63) | (fraction << 11);
  } else if (exponent != 0) {
    // Rebias from 1023 to 16383, with the leading 1 stored explicitly at bit 63: 1.0 (exponent
    // 1023, fraction 0) becomes exponent 0x3FFF and mantissa 0x8000000000000000.
    ext_exponent = static_cast<uint16_t>(exponent - 1023 + 16383);
    mantissa = (uint64_t{1} << 63) | (fraction << 11);
  } else if (fraction != 0) {  // subnormal double: normalise
    // Shifts until the hidden-bit position 52 is set, lowering the exponent by one per shift: the
    // smallest subnormal (fraction 1) takes 52 shifts and gets exponent 1 - 1023 - 52 + 16383 =
    // 15309, that is 2^-1074.
    int shift = 0;
    while ((fraction & (uint64_t{1} << 52)) == 0) {
      fraction <<= 1;
      ++shift;
    }
    ext_exponent = static_cast<uint16_t>(1 - 1023 - shift + 16383);
    mantissa = fraction << 11;
  }
  // Bytes 0 to 7 hold the mantissa, low byte first; bytes 8 and 9 hold exponent and sign, low byte
  // first.
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(mantissa >> (8 * i));
  ext_exponent |= negative ? 0x8000 : 0;
  out[8] = static_cast<uint8_t>(ext_exponent);
  out[9] = static_cast<uint8_t>(ext_exponent >> 8);
  return out;
}

// For the bytes of 1.0, the mantissa 2^63 is scaled by 2^(16383 - 16383 - 63), which gives 1.
double ExtendedToDouble(const uint8_t* bytes) {
  uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= uint64_t{bytes[i]} << (8 * i);
  const uint16_t se = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
  const bool negative = (se & 0x8000) != 0;
  const int exponent = se & 0x7FFF;
  double value;
  if (exponent == 0x7FFF) {
    // Shifting left by one drops bit 63, so infinity is recognised whether or not the explicit bit
    // is set; any other mantissa bit means NaN.
    value = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::quiet_NaN();
  } else if (mantissa == 0) {
    // A zero mantissa reads as zero for any exponent below the maximum; the sign is applied
    // afterwards, so -0 survives.
    value = 0;
  } else {
    // mantissa * 2^(exponent - 16383 - 63); ldexp rounds and saturates to infinity or 0.
    value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
  }
  return negative ? -value : value;
}

// Low byte first; the cast keeps only the bits of each byte, and bytes beyond `bytes` are not
// written.
void ValueWriter::Little(uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>(value >> (8 * i)));
}

// Uses the narrowest tag that holds the value: 100 takes tag 2 and byte 64, and 200 takes tag 3
// and bytes C8 00. Anything else takes tag 4 with the low 32 bits.
void ValueWriter::Integer(int64_t value) {
  if (value >= -128 && value <= 127) {
    Tag(ValueTag::kInt8);
    Little(static_cast<uint64_t>(value), 1);
  } else if (value >= -32768 && value <= 32767) {
    Tag(ValueTag::kInt16);
    Little(static_cast<uint64_t>(value), 2);
  } else {
    Tag(ValueTag::kInt32);
    Little(static_cast<uint64_t>(static_cast<int32_t>(value)), 4);
  }
}

void ValueWriter::Float(double value) {
  Tag(ValueTag::kExtended);
  const auto bytes = DoubleToExtended(value);
  out_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A 300-byte text is written as tag 12, length bytes 2C 01 00 00, and then the text itself.
void ValueWriter::String(std::string_view text) {
  if (text.size() <= 255) {
    Tag(ValueTag::kString);
    Little(text.size(), 1);
  } else {
    Tag(ValueTag::kLongString);
    Little(text.size(), 4);
  }
  out_.append(text);
}

void ValueReader::Fail(const std::string& what) const {
  throw StreamFormatError(
      fmt::format("{}: {} {}: {}", name_, platform::W("poškozený soubor na pozici"), pos_, what));
}

void ValueReader::Need(size_t count) const {
  // Compares against the bytes that remain rather than adding to pos_, so a huge length from a
  // damaged file cannot wrap the sum; pos_ never passes the size, because it only advances after
  // this check.
  if (count > data_.size() - pos_) Fail(platform::W("neočekávaný konec souboru"));
}

uint8_t ValueReader::Byte() {
  Need(1);
  return static_cast<uint8_t>(data_[pos_++]);
}

uint64_t ValueReader::Little(int bytes) {
  Need(bytes);
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= uint64_t{static_cast<uint8_t>(data_[pos_ + i])} << (8 * i);
  pos_ += bytes;
  return value;
}

std::string_view ValueReader::Raw(size_t count) {
  Need(count);
  std::string_view bytes = data_.substr(pos_, count);
  pos_ += count;
  return bytes;
}

// Need(1) makes a peek at the end raise the end-of-file error instead of reading past the data.
ValueTag ValueReader::PeekTag() const {
  Need(1);
  return static_cast<ValueTag>(data_[pos_]);
}

bool ValueReader::NextIsInteger() const {
  const ValueTag tag = PeekTag();
  return tag == ValueTag::kInt8 || tag == ValueTag::kInt16 || tag == ValueTag::kInt32;
}

bool ValueReader::NextIsString() const {
  const ValueTag tag = PeekTag();
  return tag == ValueTag::kString || tag == ValueTag::kLongString;
}

void ValueReader::ReadListBegin() {
  if (PeekTag() != ValueTag::kList) Fail(platform::W("očekáván začátek seznamu"));
  ++pos_;
}

void ValueReader::ReadListEnd() {
  if (PeekTag() != ValueTag::kEndOfList) Fail(platform::W("očekáván konec seznamu"));
  ++pos_;
}

// Each cast to the signed width sign-extends: a tag-2 byte FF reads as -1. Fail does not return,
// so the default case needs no value.
int32_t ValueReader::ReadInteger() {
  switch (PeekTag()) {
    case ValueTag::kInt8:
      ++pos_;
      return static_cast<int8_t>(Little(1));
    case ValueTag::kInt16:
      ++pos_;
      return static_cast<int16_t>(Little(2));
    case ValueTag::kInt32:
      ++pos_;
      return static_cast<int32_t>(Little(4));
    default:
      Fail(platform::W("očekáváno celé číslo"));
  }
}

double ValueReader::ReadFloat() {
  if (PeekTag() != ValueTag::kExtended) Fail(platform::W("očekáváno reálné číslo"));
  ++pos_;
  // The tag is already consumed here, so a truncated value is reported at the offset just after
  // it.
  Need(10);
  const double value = ExtendedToDouble(reinterpret_cast<const uint8_t*>(data_.data() + pos_));
  pos_ += 10;
  return value;
}

std::string ValueReader::ReadString() {
  size_t length;
  switch (PeekTag()) {
    case ValueTag::kString:
      ++pos_;
      length = Little(1);
      break;
    case ValueTag::kLongString:
      ++pos_;
      length = Little(4);
      break;
    default:
      Fail(platform::W("očekáván řetězec"));
  }
  // Raw checks the length against the remaining bytes before the string is built, so a damaged
  // length raises instead of allocating.
  return std::string(Raw(length));
}

// A single scalar leaves depth at 0 and ends the loop after one step; a list raises depth, and the
// loop runs to its matching end. An end-of-list at depth 0 fails, so skipping never consumes the
// end of the enclosing list.
void ValueReader::SkipValue() {
  // Lists are skipped by counting depth, so nesting costs no stack.
  size_t depth = 0;
  do {
    switch (PeekTag()) {
      case ValueTag::kList:
        ++pos_;
        ++depth;
        break;
      case ValueTag::kEndOfList:
        if (depth == 0) Fail(platform::W("neočekávaný konec seznamu"));
        ++pos_;
        --depth;
        break;
      case ValueTag::kInt8:
      case ValueTag::kInt16:
      case ValueTag::kInt32:
        ReadInteger();
        break;
      case ValueTag::kExtended:
        ReadFloat();
        break;
      case ValueTag::kString:
      case ValueTag::kLongString:
        ReadString();
        break;
      default:
        // The tag is peeked again only to put its number into the message.
        Fail(fmt::format("{} {}", platform::W("neznámá značka hodnoty"),
                         static_cast<int>(PeekTag())));
    }
  } while (depth > 0);
}

}  // namespace lhx::persistence
