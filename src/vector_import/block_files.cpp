/*
 * Decodes the fixed-layout binary records of block files (coordinates, lines, areas, points and
 * texts) from little-endian integers and six-byte reals. It also parses the key=value info text
 * and reads a block file by name. Each Decode function takes a pointer to one record's first byte
 * and reads fields at fixed offsets, so the caller must supply bytes up to the furthest field, for
 * example 103 for a line record, whose angle sits at 97 to 102. ReadBlockFile returns raw bytes,
 * and ParseBlockInfo and SplitTextLines work on text obtained from such bytes.
 */
#include "vector_import/block_files.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/file_system.h"

namespace lhx::vector_import {
namespace {

// The value is little-endian, and the cast of the assembled unsigned value gives the sign.
int32_t I32(const uint8_t* b) {
  return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                              uint32_t{b[3]} << 24);
}
int16_t I16(const uint8_t* b) {
  return static_cast<int16_t>(static_cast<uint16_t>(b[0] | b[1] << 8));
}
double R6(const uint8_t* b) {
  return DecodeReal6(b);
}

// The rectangle is four consecutive six-byte reals, 24 bytes in all.
RecordRect Rect(const uint8_t* b) {
  return {R6(b), R6(b + 6), R6(b + 12), R6(b + 18)};
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

}  // namespace

// Byte 0 is the exponent with a bias of 129, and 0 there means zero whatever the mantissa. Bytes 1
// to 5 hold a 40-bit little-endian mantissa whose top bit is the sign, with an implied leading 1.
// For example, 81 00 00 00 00 00 gives 1.0, 82 00 00 00 00 00 gives 2.0, and 81 00 00 00 00 80
// gives -1.0.
double DecodeReal6(const uint8_t* b) {
  if (b[0] == 0) return 0;
  uint64_t mantissa = 0;
  for (int i = 0; i < 5; ++i) mantissa |= uint64_t{b[1 + i]} << (8 * i);
  const bool negative = ((mantissa >> 39) & 1) != 0;
  mantissa &= (uint64_t{1} << 39) - 1;
  const double value =
      std::ldexp(1.0 + std::ldexp(static_cast<double>(mantissa), -39), int{b[0]} - 129);
  return negative ? -value : value;
}

CrdRecord DecodeCrd(const uint8_t* b) {
  return {R6(b), R6(b + 6)};
}

LinRecord DecodeLin(const uint8_t* b) {
  LinRecord r;
  r.cislo = I32(b);
  r.druh = I16(b + 4);
  r.presnost = b[6];
  r.flags = b[7];
  r.barva = I16(b + 9);
  r.znacka = I16(b + 11);
  r.symbol = I16(b + 13);
  r.first_coord = I32(b + 19);
  r.last_coord = I32(b + 23);
  for (size_t i = 0; i < r.link_data.size(); ++i) r.link_data[i] = b[31 + i];
  r.next_forward = I32(b + 32);
  r.next_forward_dir = b[36] != 0;
  r.next_backward = I32(b + 37);
  r.next_backward_dir = b[41] != 0;
  r.left_area = I32(b + 47);
  r.right_area = I32(b + 51);
  r.rect = Rect(b + 61);
  r.ref1 = R6(b + 85);
  r.ref2 = R6(b + 91);
  r.angle = R6(b + 97);
  return r;
}

AreRecord DecodeAre(const uint8_t* b) {
  AreRecord r;
  r.cislo = I32(b);
  r.druh = I16(b + 4);
  r.flags = b[6];
  r.barva = I16(b + 8);
  r.znacka = I16(b + 10);
  r.line_no = I32(b + 16);
  r.has_children = b[24] != 0;
  r.pater_no = I32(b + 25);
  r.ref1 = R6(b + 29);
  r.ref2 = R6(b + 35);
  r.rect = Rect(b + 41);
  r.size = R6(b + 65);
  return r;
}

PntRecord DecodePnt(const uint8_t* b) {
  PntRecord r;
  r.cislo = I32(b);
  r.druh = I16(b + 4);
  r.presnost = b[6];
  r.flags = b[7];
  r.barva = I16(b + 9);
  r.znacka = I16(b + 11);
  r.c1 = R6(b + 17);
  r.c2 = R6(b + 23);
  r.angle = R6(b + 29);
  return r;
}

TbxRecord DecodeTbx(const uint8_t* b) {
  TbxRecord r;
  r.cislo = I32(b);
  r.druh = I16(b + 4);
  r.text_atrib = b[11];
  r.text_mode = b[12];
  r.vorta_font = b[13];
  r.start1 = R6(b + 14);
  r.start2 = R6(b + 20);
  r.height = R6(b + 26);
  r.width_coef = R6(b + 32);
  r.direction = R6(b + 38);
  r.slope_degrees = R6(b + 45);
  r.distance = R6(b + 51);
  r.barva = I16(b + 57);
  r.znacka = I16(b + 59);
  return r;
}

// Splits on LF and drops one CR before each break. A final newline adds no empty line, so
// "a\r\nb\n" gives ["a", "b"], while "a\n\nb" keeps the empty middle line, and empty input gives
// no lines.
std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

CodePage CodePageFromInfoValue(std::string_view value) {
  const std::string_view v = Trimmed(value);
  if (v == "1" || v == "867") return cpKamenickych;
  if (v == "2" || v == "852") return cpLatin2;
  if (v == "1250") return cpWindows;
  // Any other value, including an empty one, falls back to cpIBM.
  return cpIBM;
}

BlockInfo ParseBlockInfo(std::string_view text) {
  BlockInfo info;
  for (const std::string& raw : SplitTextLines(text)) {
    const size_t eq = raw.find('=');
    // Lines without '=' are skipped. Keys are trimmed and compared upper-cased, and a later
    // duplicate key overrides an earlier one.
    if (eq == std::string::npos) continue;
    const std::string key = Upper(Trimmed(std::string_view(raw).substr(0, eq)));
    const std::string value(Trimmed(std::string_view(raw).substr(eq + 1)));
    if (key == "OPSANYOBDELNIKBLOKU") {
      double numbers[4] = {0, 0, 0, 0};
      const char* p = value.c_str();
      // The four numbers are separated by spaces, tabs or semicolons, and a decimal comma is
      // accepted. Missing or unparsable pieces stay 0, so "1,5;2 3" gives 1.5, 2, 3 and 0.
      for (double& n : numbers) {
        while (*p == ' ' || *p == '\t' || *p == ';') ++p;
        if (*p == '\0') break;
        char* end = nullptr;
        std::string piece;
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != ';') {
          piece += *p == ',' ? '.' : *p;
          ++p;
        }
        const double v = std::strtod(piece.c_str(), &end);
        n = (end != nullptr && *end == '\0' && std::isfinite(v)) ? v : 0;
      }
      // has_rect is set even when the value held no numbers.
      info.has_rect = true;
      info.rect = {numbers[0], numbers[1], numbers[2], numbers[3]};
    } else if (key == "CODEPAGE") {
      info.code_page = CodePageFromInfoValue(value);
    }
  }
  return info;
}

std::optional<std::string> ReadBlockFile(const std::string& block_directory,
                                         const std::string& file_name) {
  namespace fs = std::filesystem;
  const fs::path dir = platform::ToFsPath(block_directory);
  fs::path path = dir / file_name;
  std::error_code ec;
  // When the exact name is missing, the directory is scanned for a name that differs only in
  // letter case, and the first match in iteration order wins.
  if (!fs::is_regular_file(path, ec)) {
    path.clear();
    const std::string wanted = Upper(file_name);
    // The error_code overloads keep a missing or unreadable directory from throwing; an error ends
    // the scan and leads to nullopt.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (Upper(it->path().filename().string()) == wanted && it->is_regular_file(ec)) {
        path = it->path();
        break;
      }
    }
    if (path.empty()) return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  in.seekg(0, std::ios::beg);
  bytes.resize(static_cast<size_t>(size));
  in.read(bytes.data(), size);
  // Trimming to gcount keeps only the bytes actually read when the file is shorter than tellg
  // reported.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace lhx::vector_import
