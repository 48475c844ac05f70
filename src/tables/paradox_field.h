// Paradox field types and the encoding of one field inside a record. Numbers are stored
// big-endian with the sign bit flipped (so that the bytes sort like the numbers), negative
// floating values with every bit inverted; a field of zero bytes is null. Alpha fields are
// Windows-1250 bytes padded with zeros. Memo, binary, OLE and graphic fields keep a leader
// (the first bytes of the value) and 10 bytes that locate the rest in the .MB file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/value.h"

namespace lhx::tables {

enum class FieldType : uint8_t {
  kAlpha = 0x01,
  kDate = 0x02,
  kShort = 0x03,
  kLong = 0x04,
  kCurrency = 0x05,
  kNumber = 0x06,
  kLogical = 0x09,
  kMemo = 0x0C,
  kBlob = 0x0D,
  kFmtMemo = 0x0E,
  kOle = 0x0F,
  kGraphic = 0x10,
  kTime = 0x14,
  kTimestamp = 0x15,
  kAutoInc = 0x16,
  kBcd = 0x17,
  kBytes = 0x18,
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::kAlpha;
  // Bytes the field takes in a record (for blob types: leader + 10).
  uint16_t size = 0;
  // Digits after the decimal point of a BCD field.
  uint8_t bcd_decimals = 0;
};

// Whether a type code read from a file is one this engine knows.
bool IsKnownFieldType(uint8_t code);
bool IsBlobType(FieldType type);
// "A", "N", "$", "D", "M" ... the letters Paradox shows in a table's structure.
std::string FieldTypeLetter(FieldType type);
std::string FieldTypeName(FieldType type);
// The record size a type demands, or 0 when the declared size is taken as is (alpha,
// bytes, blobs). BCD fields always take 17 bytes.
uint16_t FixedFieldSize(FieldType type);

// A field definition with the size checked or filled in: alpha 1..255, bytes 1..255, blob
// leaders 0..240 (memo at least 1); throws std::invalid_argument otherwise.
FieldDef MakeField(std::string name, FieldType type, uint16_t size = 0);

// Decodes a non-blob field. Blob fields decode to their leader bytes only; the table
// resolves them through the .MB file.
Value DecodeField(const FieldDef& field, const uint8_t* data);
// Encodes a non-blob field; throws std::invalid_argument when the value cannot be stored in
// the field (text that is not a number in a number field, for example).
void EncodeField(const FieldDef& field, const Value& value, uint8_t* data);
bool FieldIsNull(const FieldDef& field, const uint8_t* data);

// Orders two encoded key fields the way the primary index orders them: numbers by value,
// alpha text by the international sort order (letters without regard to case or accents
// first, then the exact bytes).
int CompareFieldBytes(const FieldDef& field, const uint8_t* a, const uint8_t* b);

}  // namespace lhx::tables
