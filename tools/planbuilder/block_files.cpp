/*
 * Serialises a Block into the fixed-size binary record files of its directory, a CRLF text file of
 * its strings, and optionally INFO.TXT. A local Record is a zero-filled buffer of one record's
 * size. Fields are written into it at fixed byte offsets, integers little-endian and reals as six
 * bytes from EncodeReal6, and each finished record is appended to its file's string. Lines go
 * first, so each line's coordinates are appended to TN.CRD in order and the running coord_index
 * gives that line's first and last TN.CRD index. One bounding rectangle over line coordinates,
 * points and text starts is gathered for INFO.TXT.
 */
#include "planbuilder/block_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "planbuilder/real6.h"

namespace lhx::planbuilder {
namespace {

// Any byte a caller does not set stays zero, so unused gaps between the offsets below are written
// as zeros.
class Record {
 public:
  explicit Record(size_t size) : bytes_(size, '\0') {}
  // Low byte first: 0x01020304 becomes 04 03 02 01, and -1 becomes FF FF FF FF. The caller keeps
  // at + 4 within the record size.
  void I32(size_t at, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  }
  void I16(size_t at, int16_t v) {
    uint16_t u = static_cast<uint16_t>(v);
    bytes_[at] = static_cast<char>(u & 0xFF);
    bytes_[at + 1] = static_cast<char>(u >> 8);
  }
  void U8(size_t at, uint8_t v) { bytes_[at] = static_cast<char>(v); }
  // Copies exactly six bytes of the EncodeReal6 result at the offset.
  void R6(size_t at, double v) {
    auto r = EncodeReal6(v);
    std::memcpy(&bytes_[at], r.data(), 6);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Throws std::runtime_error if opening or writing left the stream failed. An existing file is
// replaced.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

void WriteBlock(const std::filesystem::path& parent, const Block& block) {
  std::filesystem::path dir = parent / block.name;
  std::filesystem::create_directories(dir);
  // lin, are and pnt begin with one all-zero record, so record 0 is empty and vector index i
  // becomes record i + 1. crd and tbx begin empty, so texts start at record 0 and coordinate
  // indexes start at 0.
  std::string crd, lin(kLinRecord, '\0'), are(kAreRecord, '\0'), pnt(kPntRecord, '\0'), tbx, ttx;
  // The minima start at the largest double and the maxima at its negative. They stay inverted
  // until extend sees a coordinate, and the check before the rectangle is written relies on this.
  double min1 = std::numeric_limits<double>::max(), min2 = min1, max1 = -min1, max2 = -min1;
  auto extend = [&](const Coord& c) {
    min1 = std::min(min1, c.c1), min2 = std::min(min2, c.c2);
    max1 = std::max(max1, c.c1), max2 = std::max(max2, c.c2);
  };

  int32_t coord_index = 0;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const BlockLine& l = block.lines[i];
    Record r(kLinRecord);
    double l1 = std::numeric_limits<double>::max(), l2 = l1, h1 = -l1, h2 = -l1;
    for (const auto& c : l.coords) {
      Record cr(kCrdRecord);
      cr.R6(0, c.c1);
      cr.R6(6, c.c2);
      crd += cr.bytes();
      l1 = std::min(l1, c.c1), l2 = std::min(l2, c.c2), h1 = std::max(h1, c.c1),
      h2 = std::max(h2, c.c2);
      extend(c);
    }
    // This fallback matches the record index because of the empty record 0. For example, lines[2]
    // with number -1 is written as 3.
    r.I32(0, l.number >= 0 ? l.number : static_cast<int32_t>(i + 1));
    r.I16(4, l.kind);
    r.U8(6, l.accuracy);
    r.U8(7, l.flags);
    r.I16(9, l.colour);
    r.I16(11, l.mark);
    r.I16(13, l.symbol);
    // With coord_index 10 and 4 coordinates, the indexes are 10 and 13. An override replaces both
    // values, but the coordinates are still appended and coord_index still advances, so later
    // lines keep their indexes.
    r.I32(19, l.override_coords ? l.first_coord_override : coord_index);
    r.I32(23, l.override_coords ? l.last_coord_override
                                : coord_index + static_cast<int32_t>(l.coords.size()) - 1);
    coord_index += static_cast<int32_t>(l.coords.size());
    r.I32(32, l.next_forward);
    r.U8(36, l.next_forward_dir ? 1 : 0);
    r.I32(37, l.next_backward);
    r.U8(41, l.next_backward_dir ? 1 : 0);
    r.I32(47, l.left_area);
    r.I32(51, l.right_area);
    r.R6(61, h1);
    r.R6(67, h2);
    r.R6(73, l1);
    r.R6(79, l2);
    // The middle coordinate is the line's reference point: 5 points give index 2, 4 points give
    // index 2, and no points give (0, 0).
    const Coord ref = l.coords.empty() ? Coord{} : l.coords[l.coords.size() / 2];
    r.R6(85, ref.c1);
    r.R6(91, ref.c2);
    r.R6(97, l.angle);
    lin += r.bytes();
  }
  for (size_t i = 0; i < block.areas.size(); ++i) {
    const BlockArea& a = block.areas[i];
    Record r(kAreRecord);
    r.I32(0, a.number >= 0 ? a.number : static_cast<int32_t>(i + 1));
    r.I16(4, a.kind);
    r.U8(6, a.flags);
    r.I16(8, a.colour);
    r.I16(10, a.mark);
    r.I32(16, a.line);
    r.U8(24, a.has_children ? 1 : 0);
    r.I32(25, a.parent);
    r.R6(29, a.reference.c1);
    r.R6(35, a.reference.c2);
    r.R6(41, a.max_c1);
    r.R6(47, a.max_c2);
    r.R6(53, a.min_c1);
    r.R6(59, a.min_c2);
    r.R6(65, a.size);
    are += r.bytes();
  }
  for (size_t i = 0; i < block.points.size(); ++i) {
    const BlockPoint& p = block.points[i];
    Record r(kPntRecord);
    // Points have no number field, so they are always numbered by record index, from 1.
    r.I32(0, static_cast<int32_t>(i + 1));
    r.I16(4, p.kind);
    r.U8(6, p.accuracy);
    r.U8(7, p.flags);
    r.I16(9, p.colour);
    r.I16(11, p.mark);
    r.R6(17, p.at.c1);
    r.R6(23, p.at.c2);
    r.R6(29, p.angle);
    pnt += r.bytes();
    extend(p.at);
  }
  for (size_t i = 0; i < block.texts.size(); ++i) {
    const BlockText& t = block.texts[i];
    Record r(kTbxRecord);
    // The fallback is i, not i + 1, because TN.TBX has no empty leading record.
    r.I32(0, t.number >= 0 ? t.number : static_cast<int32_t>(i));
    r.I16(4, t.kind);
    r.U8(11, t.attributes);
    r.U8(12, t.mode);
    r.U8(13, t.font);
    r.R6(14, t.start.c1);
    r.R6(20, t.start.c2);
    r.R6(26, t.height);
    r.R6(32, t.width_coef);
    r.R6(38, t.direction);
    r.R6(45, t.slope_degrees);
    r.R6(51, t.distance);
    r.I16(57, t.colour);
    r.I16(59, t.mark);
    tbx += r.bytes();
    // Line n of TN.TTX pairs with record n of TN.TBX.
    ttx += t.text + "\r\n";
    extend(t.start);
  }
  WriteFile(dir / "TN.CRD", crd);
  WriteFile(dir / "TN.LIN", lin);
  WriteFile(dir / "TN.ARE", are);
  WriteFile(dir / "TN.PNT", pnt);
  WriteFile(dir / "TN.TBX", tbx);
  WriteFile(dir / "TN.TTX", ttx);
  std::string info;
  // The rectangle line is written only if at least one coordinate reached extend; an empty block
  // gets only CODEPAGE. The order is max1 max2 min1 min2, with two decimals.
  if (min1 <= max1)
    info +=
        fmt::format("OPSANYOBDELNIKBLOKU={:.2f} {:.2f} {:.2f} {:.2f}\r\n", max1, max2, min1, min2);
  info += fmt::format("CODEPAGE={}\r\n", block.code_page);
  // info is always built, but it is written only when write_info is set.
  if (block.write_info) WriteFile(dir / "INFO.TXT", info);
}

}  // namespace lhx::planbuilder
