/*
 * Converts single Paradox field values between a record's bytes and Value, and orders encoded key
 * fields. Integers are stored big-endian with the sign bit flipped. Floating values have the sign
 * bit set when positive and every bit inverted when negative, so the raw bytes of two fields
 * compare in numeric order, and CompareFieldBytes uses memcmp for everything but alpha text.
 * DecodeField and FieldIsNull read all zeros as null, so the short, long, logical and floating
 * encodings keep stored values off that pattern. MakeField fixes sizes on the way in, and the type
 * tables give each type's letter, name and fixed size.
 */
#include "tables/paradox_field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace lhx::tables {
namespace {

// Reads `size` bytes as a big-endian unsigned number; no caller here passes more than 8.
uint64_t LoadBigEndian(const uint8_t* data, int size) {
  uint64_t v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | data[i];
  return v;
}

// Writes the low `size` bytes of v, most significant first.
void StoreBigEndian(uint64_t v, uint8_t* data, int size) {
  for (int i = size - 1; i >= 0; --i) {
    data[i] = static_cast<uint8_t>(v & 0xFF);
    v >>= 8;
  }
}

bool AllZero(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != 0) return false;
  }
  return true;
}

// Signed integers of 1, 2 or 4 bytes: flip the sign bit.
int64_t DecodeInteger(const uint8_t* data, int size) {
  // Flipping the top bit undoes the encoding; if the top bit is then set, the value is negative,
  // and twice the sign bit is subtracted. Example for 2 bytes: stored 0x7FFB becomes 0xFFFB, and
  // 0xFFFB - 0x10000 = -5; stored 0x8005 becomes 5.
  uint64_t raw = LoadBigEndian(data, size) ^ (uint64_t{1} << (size * 8 - 1));
  uint64_t sign = uint64_t{1} << (size * 8 - 1);
  return (raw & sign) ? static_cast<int64_t>(raw) - static_cast<int64_t>(sign << 1)
                      : static_cast<int64_t>(raw);
}

void EncodeInteger(int64_t value, uint8_t* data, int size) {
  // The mask keeps the two's-complement pattern of the low bytes, and then the top bit is flipped:
  // 5 in 2 bytes becomes 0x8005 and -5 becomes 0x7FFB. The 8-byte case avoids a shift by 64.
  uint64_t mask = size == 8 ? ~uint64_t{0} : (uint64_t{1} << (size * 8)) - 1;
  uint64_t raw = (static_cast<uint64_t>(value) & mask) ^ (uint64_t{1} << (size * 8 - 1));
  StoreBigEndian(raw, data, size);
}

// Stored positives have the top bit set and lose it here; stored negatives have it clear and get
// every bit inverted back. Example: 1.0 is stored as 0xBFF0000000000000 and -1.0 as
// 0x400FFFFFFFFFFFFF.
double DecodeDouble(const uint8_t* data) {
  uint64_t raw = LoadBigEndian(data, 8);
  if (raw & (uint64_t{1} << 63)) {
    raw &= ~(uint64_t{1} << 63);
  } else {
    raw = ~raw;
  }
  double v;
  std::memcpy(&v, &raw, 8);
  return v;
}

void EncodeDouble(double value, uint8_t* data) {
  uint64_t raw;
  std::memcpy(&raw, &value, 8);
  // Negative zero takes the positive branch, so both zeros are stored as 0x80 followed by seven
  // zero bytes, which is not null.
  if (std::signbit(value) && value != 0) {
    raw = ~raw;
  } else {
    raw = (raw & ~(uint64_t{1} << 63)) | (uint64_t{1} << 63);
  }
  StoreBigEndian(raw, data, 8);
}

// Collation weights for Windows-1250 bytes: letters fold to the upper-case letter without
// its accent, so "ČÁST" sorts with "CAST"; the exact bytes break ties.
const std::array<uint8_t, 256>& SortWeights() {
  // Built once, on first use. Every byte starts with itself as its weight, a-z take the weights of
  // A-Z, and each byte listed in a group string takes the weight of the plain letter at the start
  // of that string.
  static const std::array<uint8_t, 256> weights = [] {
    std::array<uint8_t, 256> w{};
    for (int i = 0; i < 256; ++i) w[i] = static_cast<uint8_t>(i);
    for (int c = 'a'; c <= 'z'; ++c) w[c] = static_cast<uint8_t>(c - 'a' + 'A');
    const char* groups[] = {"A\xC1\xC2\xC3\xC4\xE1\xE2\xE3\xE4\xA5\xB9",
                            "C\xC7\xC8\xC6\xE7\xE8\xE6",
                            "D\xCF\xD0\xEF\xF0",
                            "E\xC9\xCA\xCB\xCC\xE9\xEA\xEB\xEC",
                            "I\xCD\xCE\xED\xEE",
                            "L\xC5\xBC\xA3\xE5\xBE\xB3",
                            "N\xD1\xD2\xF1\xF2",
                            "O\xD3\xD4\xD5\xD6\xF3\xF4\xF5\xF6",
                            "R\xC0\xD8\xE0\xF8",
                            "S\x8A\x8C\xAA\x9A\x9C\xBA",
                            "T\x8D\xDE\x9D\xFE",
                            "U\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC",
                            "Y\xDD\xFD",
                            "Z\x8E\x8F\xAF\x9E\x9F\xBF"};
    for (const char* g : groups) {
      auto base = static_cast<uint8_t>(g[0]);
      for (const char* p = g + 1; *p != 0; ++p) w[static_cast<uint8_t>(*p)] = base;
    }
    return w;
  }();
  return weights;
}

}  // namespace

// Accepts exactly the codes of the FieldType enumerators, so casting an accepted code always gives
// a named type.
bool IsKnownFieldType(uint8_t code) {
  switch (code) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x09:
    case 0x0C:
    case 0x0D:
    case 0x0E:
    case 0x0F:
    case 0x10:
    case 0x14:
    case 0x15:
    case 0x16:
    case 0x17:
    case 0x18:
      return true;
    default:
      return false;
  }
}

// Types whose record bytes hold a leader plus 10 bytes that locate the rest of the value in the
// .MB file.
bool IsBlobType(FieldType type) {
  return type == FieldType::kMemo || type == FieldType::kBlob || type == FieldType::kFmtMemo ||
         type == FieldType::kOle || type == FieldType::kGraphic;
}

std::string FieldTypeLetter(FieldType type) {
  switch (type) {
    case FieldType::kAlpha:
      return "A";
    case FieldType::kDate:
      return "D";
    case FieldType::kShort:
      return "S";
    case FieldType::kLong:
      return "I";
    case FieldType::kCurrency:
      return "$";
    case FieldType::kNumber:
      return "N";
    case FieldType::kLogical:
      return "L";
    case FieldType::kMemo:
      return "M";
    case FieldType::kBlob:
      return "B";
    case FieldType::kFmtMemo:
      return "F";
    case FieldType::kOle:
      return "O";
    case FieldType::kGraphic:
      return "G";
    case FieldType::kTime:
      return "T";
    case FieldType::kTimestamp:
      return "@";
    case FieldType::kAutoInc:
      return "+";
    case FieldType::kBcd:
      return "#";
    case FieldType::kBytes:
      return "Y";
  }
  // Reached only for a FieldType value outside the enumerators, such as one cast from an unchecked
  // byte.
  return "?";
}

std::string FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::kAlpha:
      return "alpha";
    case FieldType::kDate:
      return "date";
    case FieldType::kShort:
      return "short";
    case FieldType::kLong:
      return "long";
    case FieldType::kCurrency:
      return "currency";
    case FieldType::kNumber:
      return "number";
    case FieldType::kLogical:
      return "logical";
    case FieldType::kMemo:
      return "memo";
    case FieldType::kBlob:
      return "binary";
    case FieldType::kFmtMemo:
      return "formatted memo";
    case FieldType::kOle:
      return "OLE";
    case FieldType::kGraphic:
      return "graphic";
    case FieldType::kTime:
      return "time";
    case FieldType::kTimestamp:
      return "timestamp";
    case FieldType::kAutoInc:
      return "autoincrement";
    case FieldType::kBcd:
      return "BCD";
    case FieldType::kBytes:
      return "bytes";
  }
  return "unknown";
}

uint16_t FixedFieldSize(FieldType type) {
  switch (type) {
    case FieldType::kDate:
    case FieldType::kLong:
    case FieldType::kTime:
    case FieldType::kAutoInc:
      return 4;
    case FieldType::kShort:
      return 2;
    case FieldType::kCurrency:
    case FieldType::kNumber:
    case FieldType::kTimestamp:
      return 8;
    case FieldType::kLogical:
      return 1;
    case FieldType::kBcd:
      return 17;
    default:
      return 0;
  }
}

// The size argument means different things by type. For BCD it is the number of decimals (0 to
// 32), and the field always takes 17 bytes. For blob types it is the leader length, and the record
// size is leader + 10, so 240 gives 250. For alpha and bytes it is the width, and for fixed-size
// types it is ignored.
FieldDef MakeField(std::string name, FieldType type, uint16_t size) {
  FieldDef f;
  f.name = std::move(name);
  f.type = type;
  if (type == FieldType::kBcd) {
    if (size > 32)
      throw std::invalid_argument("BCD field " + f.name + " has more than 32 decimals");
    f.bcd_decimals = static_cast<uint8_t>(size);
    f.size = 17;
    return f;
  }
  uint16_t fixed = FixedFieldSize(type);
  if (fixed != 0) {
    f.size = fixed;
    return f;
  }
  if (IsBlobType(type)) {
    uint16_t min_leader = type == FieldType::kMemo || type == FieldType::kFmtMemo ? 1 : 0;
    if (size < min_leader || size > 240) {
      throw std::invalid_argument("blob field " + f.name + " needs a leader of " +
                                  std::to_string(min_leader) + " to 240 bytes");
    }
    f.size = static_cast<uint16_t>(size + 10);
    return f;
  }
  if (size < 1 || size > 255) {
    throw std::invalid_argument("field " + f.name + " needs a width of 1 to 255");
  }
  f.size = size;
  return f;
}

// An alpha field is null when its first byte is zero, matching DecodeField, which stops at the
// first zero byte. Every other type is null only when all its bytes are zero.
bool FieldIsNull(const FieldDef& field, const uint8_t* data) {
  if (field.type == FieldType::kAlpha) return data[0] == 0;
  return AllZero(data, field.size);
}

// Alpha text ends at the first zero byte or at the field width. Bytes fields keep all their bytes,
// trailing zeros included.
Value DecodeField(const FieldDef& field, const uint8_t* data) {
  switch (field.type) {
    case FieldType::kAlpha: {
      size_t n = 0;
      while (n < field.size && data[n] != 0) ++n;
      if (n == 0) return Value::Null();
      return Value::Text(std::string(reinterpret_cast<const char*>(data), n));
    }
    case FieldType::kBytes:
      if (AllZero(data, field.size)) return Value::Null();
      return Value::Bytes(std::string(reinterpret_cast<const char*>(data), field.size));
    default:
      break;
  }
  // The null check comes first, so the decoders below never see all-zero bytes.
  if (AllZero(data, field.size)) return Value::Null();
  switch (field.type) {
    case FieldType::kShort:
      return Value::Integer(DecodeInteger(data, 2));
    case FieldType::kLong:
    case FieldType::kAutoInc:
      return Value::Integer(DecodeInteger(data, 4));
    case FieldType::kDate:
      return Value::Date(static_cast<int32_t>(DecodeInteger(data, 4)));
    case FieldType::kTime:
      return Value::Time(static_cast<int32_t>(DecodeInteger(data, 4)));
    case FieldType::kNumber:
    case FieldType::kCurrency:
      return Value::Float(DecodeDouble(data));
    case FieldType::kTimestamp:
      return Value::Timestamp(DecodeDouble(data));
    case FieldType::kLogical:
      // Only the low seven bits count; EncodeField writes 0x80 for false and 0x81 for true.
      return Value::Boolean((data[0] & 0x7F) != 0);
    case FieldType::kBcd: {
      // Nibble 0 holds the sign (bit 7 of the first byte set: positive), the 6 low bits of
      // the first byte the number of decimals; 32 digit nibbles follow, inverted when negative.
      bool negative = (data[0] & 0x80) == 0;
      int decimals = data[0] & 0x3F;
      if (decimals > 32) decimals = 32;
      uint8_t flip = negative ? 0x0F : 0x00;
      std::string digits;
      for (int i = 2; i < 34; ++i) {
        uint8_t nibble = (i % 2) ? (data[i / 2] & 0x0F) : (data[i / 2] >> 4);
        int d = (nibble ^ flip) & 0x0F;
        digits.push_back(static_cast<char>('0' + (d > 9 ? 9 : d)));
      }
      // The leading 32 - decimals digits form the whole part with leading zeros removed ("0" if
      // none remain), and the rest are the decimals. The text is then parsed, so the result has
      // only a double's precision.
      std::string whole = digits.substr(0, 32 - decimals);
      size_t first = whole.find_first_not_of('0');
      whole = first == std::string::npos ? "0" : whole.substr(first);
      std::string text = (negative ? "-" : "") + whole;
      if (decimals > 0) text += "." + digits.substr(32 - decimals);
      return Value::Float(std::strtod(text.c_str(), nullptr));
    }
    default:
      // Blob types: the leader only.
      return Value::Bytes(std::string(reinterpret_cast<const char*>(data), field.size - 10));
  }
}

// The field is zeroed first, so a null value, or blank text in a number field, leaves it null.
void EncodeField(const FieldDef& field, const Value& value, uint8_t* data) {
  std::memset(data, 0, field.size);
  if (value.IsNull()) return;
  auto integer_in_range = [&](int64_t v, int64_t lo, int64_t hi) {
    if (v < lo || v > hi) {
      throw std::invalid_argument("value " + std::to_string(v) + " does not fit field " +
                                  field.name);
    }
    return v;
  };
  // Text is read as a number after dropping spaces and taking a comma as the decimal point: "1
  // 234,5" gives 1234.5. Any characters left unparsed, or an infinite or NaN result, throw.
  auto number_of = [&](const Value& v) -> double {
    if (v.kind() != Value::Kind::kText) return v.AsFloat();
    std::string t;
    for (char c : v.text()) {
      if (c != ' ') t.push_back(c == ',' ? '.' : c);
    }
    if (t.empty()) return NAN;  // blank text stores null
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    if (end == nullptr || *end != '\0' || !std::isfinite(d)) {
      throw std::invalid_argument("'" + v.text() + "' is not a number for field " + field.name);
    }
    return d;
  };
  switch (field.type) {
    case FieldType::kAlpha: {
      std::string text = value.AsString();
      // Text longer than the field is cut to the field width without error; shorter text is padded
      // by the zeroing above.
      std::memcpy(data, text.data(), std::min<size_t>(text.size(), field.size));
      return;
    }
    case FieldType::kBytes: {
      // Bytes are copied up to the field width, and any extra bytes are dropped.
      const std::string& bytes = value.text();
      std::memcpy(data, bytes.data(), std::min<size_t>(bytes.size(), field.size));
      return;
    }
    case FieldType::kShort:
    case FieldType::kLong:
    case FieldType::kAutoInc: {
      double d = number_of(value);
      if (std::isnan(d)) return;
      // Rounds to the nearest integer. The ranges stop one short of the type's minimum because
      // -32768 in 2 bytes, or -2147483648 in 4, would encode as all zero bytes and read back as
      // null.
      auto v = static_cast<int64_t>(std::llround(d));
      if (field.type == FieldType::kShort) {
        EncodeInteger(integer_in_range(v, -32767, 32767), data, 2);
      } else {
        EncodeInteger(integer_in_range(v, -2147483647, 2147483647), data, 4);
      }
      return;
    }
    case FieldType::kDate:
      // Dates and times are stored from AsInteger with no range check.
      EncodeInteger(value.AsInteger(), data, 4);
      return;
    case FieldType::kTime:
      EncodeInteger(value.AsInteger(), data, 4);
      return;
    case FieldType::kNumber:
    case FieldType::kCurrency: {
      double d = number_of(value);
      if (std::isnan(d)) return;
      EncodeDouble(d, data);
      return;
    }
    case FieldType::kTimestamp:
      EncodeDouble(value.AsFloat(), data);
      return;
    case FieldType::kLogical:
      // False is 0x80 rather than 0, so it stays distinct from null.
      data[0] = value.AsBoolean() ? 0x81 : 0x80;
      return;
    case FieldType::kBcd: {
      double d = number_of(value);
      if (std::isnan(d)) return;
      bool negative = d < 0;
      int decimals = field.bcd_decimals;
      char buffer[64];
      // The absolute value is printed with exactly the field's decimals, rounded by snprintf, and
      // split at the point. Example: 12.5 with 2 decimals gives "12.50", whole part "12" and
      // fraction "50", padded on the left to 32 digits.
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(d));
      std::string text(buffer);
      std::string whole = text.substr(0, text.find('.'));
      std::string frac = decimals > 0 ? text.substr(text.find('.') + 1) : "";
      // The whole part may use only the 32 - decimals digit places left after the fraction.
      if (whole.size() > static_cast<size_t>(32 - decimals)) {
        throw std::invalid_argument("value does not fit BCD field " + field.name);
      }
      std::string digits = std::string(32 - decimals - whole.size(), '0') + whole + frac;
      uint8_t flip = negative ? 0x0F : 0x00;
      // Byte 0 holds the sign bit (set for positive) and the decimal count. A negative value's
      // digits are stored inverted, each nibble xor 0x0F. Example: -12.5 with 2 decimals gives a
      // first byte of 0x42.
      data[0] = static_cast<uint8_t>((negative ? 0x40 : 0xC0) | decimals);
      for (int i = 2; i < 34; ++i) {
        auto nibble = static_cast<uint8_t>((digits[i - 2] - '0') ^ flip);
        if (i % 2) {
          data[i / 2] = static_cast<uint8_t>((data[i / 2] & 0xF0) | nibble);
        } else {
          data[i / 2] = static_cast<uint8_t>((data[i / 2] & 0x0F) | (nibble << 4));
        }
      }
      if (negative) data[0] = static_cast<uint8_t>(0x40 | decimals);
      return;
    }
    default:
      throw std::invalid_argument("field " + field.name + " is a blob field");
  }
}

// Non-alpha fields compare byte by byte, which the sign-flipped encodings turn into numeric order.
// Alpha text compares by weight over the shorter length, then puts the shorter text first, then
// compares the exact bytes. So "CAST" sorts before "cast": only the last step tells them apart,
// and 'C' is below 'c'.
int CompareFieldBytes(const FieldDef& field, const uint8_t* a, const uint8_t* b) {
  if (field.type != FieldType::kAlpha) {
    int c = std::memcmp(a, b, field.size);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // Alpha text ends at its first zero byte; whatever follows it is not part of the value.
  size_t la = strnlen(reinterpret_cast<const char*>(a), field.size);
  size_t lb = strnlen(reinterpret_cast<const char*>(b), field.size);
  const auto& w = SortWeights();
  size_t n = std::min(la, lb);
  for (size_t i = 0; i < n; ++i) {
    if (w[a[i]] != w[b[i]]) return w[a[i]] < w[b[i]] ? -1 : 1;
  }
  if (la != lb) return la < lb ? -1 : 1;
  int c = std::memcmp(a, b, n);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace lhx::tables
