// The files of one Vorta block directory (NAME.BLK) as the readers see them: fixed-size
// little-endian records with 6-byte reals (TN.CRD, TN.LIN, TN.ARE, TN.PNT, TN.TBX), the text
// lines of TN.TTX and the keys of INFO.TXT. A file is held as its bytes; a record is decoded
// on request, so a truncated or damaged file gives fewer records, never a read beyond it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lhx::vector_import {

// The 6-byte real: byte 0 the exponent biased by 129 (0 is the value 0), bytes 1 to 5 the
// mantissa, least significant byte first, sign in the top bit of byte 5, implicit leading 1.
double DecodeReal6(const uint8_t* bytes);

inline constexpr size_t kCrdRecordSize = 12, kLinRecordSize = 103, kAreRecordSize = 71,
                        kPntRecordSize = 35, kTbxRecordSize = 85;

// A rectangle in the file's own coordinates: maximum and minimum of both coordinates.
struct RecordRect {
  double max1 = 0, max2 = 0, min1 = 0, min2 = 0;
};

struct CrdRecord {
  double c1 = 0, c2 = 0;
};

struct LinRecord {
  int32_t cislo = 0;
  int16_t druh = 0;
  uint8_t presnost = 0;
  uint8_t flags = 0;
  int16_t barva = 0, znacka = 0, symbol = 0;
  int32_t first_coord = 0, last_coord = 0;
  std::array<uint8_t, 20> link_data{};
  int32_t next_forward = 0;
  bool next_forward_dir = false;
  int32_t next_backward = 0;
  bool next_backward_dir = false;
  int32_t left_area = 0, right_area = 0;
  RecordRect rect;
  double ref1 = 0, ref2 = 0;
  double angle = 0;

  bool Deleted() const { return (flags & 1) != 0; }
  // Flag bit 2 or 3: the line is not imported as a line object.
  bool NotImported() const { return (flags & 0x0C) != 0; }
};

struct AreRecord {
  int32_t cislo = 0;
  int16_t druh = 0;
  uint8_t flags = 0;
  int16_t barva = 0, znacka = 0;
  int32_t line_no = 0;
  bool has_children = false;
  int32_t pater_no = 0;
  double ref1 = 0, ref2 = 0;
  RecordRect rect;
  double size = 0;

  // Flag bits 0 to 2, or a size not above 0.001.
  bool Invalid() const { return (flags & 0x07) != 0 || !(size > 0.001); }
};

struct PntRecord {
  int32_t cislo = 0;
  int16_t druh = 0;
  uint8_t presnost = 0;
  uint8_t flags = 0;
  int16_t barva = 0, znacka = 0;
  double c1 = 0, c2 = 0;
  double angle = 0;

  bool Deleted() const { return (flags & 1) != 0; }
};

struct TbxRecord {
  int32_t cislo = 0;
  int16_t druh = 0;
  uint8_t text_atrib = 0;
  uint8_t text_mode = 0;
  uint8_t vorta_font = 0;
  double start1 = 0, start2 = 0;
  double height = 0, width_coef = 0, direction = 0;
  double slope_degrees = 0;
  double distance = 0;
  int16_t barva = 0, znacka = 0;

  bool Deleted() const { return (text_atrib & 1) != 0; }
};

CrdRecord DecodeCrd(const uint8_t* bytes);
LinRecord DecodeLin(const uint8_t* bytes);
AreRecord DecodeAre(const uint8_t* bytes);
PntRecord DecodePnt(const uint8_t* bytes);
TbxRecord DecodeTbx(const uint8_t* bytes);

// One record file held in memory: record i is bytes [i × size, (i + 1) × size).
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(std::string bytes, size_t record_size)
      : bytes_(std::move(bytes)), record_size_(record_size) {}

  // Record count: the size divided by the record size.
  int Count() const {
    return record_size_ == 0 ? 0 : static_cast<int>(bytes_.size() / record_size_);
  }
  bool Has(int index) const { return index >= 0 && index < Count(); }
  // The record's bytes; `index` must be in range.
  const uint8_t* At(int index) const {
    return reinterpret_cast<const uint8_t*>(bytes_.data()) +
           static_cast<size_t>(index) * record_size_;
  }

 private:
  std::string bytes_;
  size_t record_size_ = 0;
};

// TN.TTX: one text per line (CR LF or LF); line i belongs to TN.TBX record i.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The values of TCodePage, in order.
enum CodePage { cpIBM = 0, cpLatin2 = 1, cpKamenickych = 2, cpWindows = 3 };

// INFO.TXT: "OPSANYOBDELNIKBLOKU" (four numbers, each negated, in the order of the TN.LIN
// rectangle; missing ones count as 0) and "CODEPAGE".
struct BlockInfo {
  bool has_rect = false;  // the key was present
  RecordRect rect;        // the numbers as written, not yet negated
  CodePage code_page = cpIBM;
};
BlockInfo ParseBlockInfo(std::string_view text);
CodePage CodePageFromInfoValue(std::string_view value);

// A whole file's bytes; nullopt when it cannot be read. The name is looked up in the
// directory without regard to case.
std::optional<std::string> ReadBlockFile(const std::string& block_directory,
                                         const std::string& file_name);

}  // namespace lhx::vector_import
