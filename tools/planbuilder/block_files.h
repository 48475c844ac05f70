// One map block directory (NAME.BLK) of the GIS as plain data, and the writer of its files:
// TN.CRD (coordinate pairs), TN.LIN (lines with their links, left and right areas), TN.ARE
// (areas with a boundary line, parent and size), TN.PNT (points), TN.TBX and TN.TTX (texts)
// and INFO.TXT (the block's rectangle and code page). Record 0 of TN.LIN, TN.ARE and TN.PNT is
// an empty record; objects are numbered by their record index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lhx::planbuilder {

struct Coord {
  double c1 = 0;  // first coordinate (S-JTSK Y)
  double c2 = 0;  // second coordinate (S-JTSK X)
};

struct BlockLine {
  int32_t number = -1;  // Cislo; -1: the record index
  int16_t kind = 0, colour = 0, mark = 0, symbol = 0;
  uint8_t accuracy = 0, flags = 0;
  std::vector<Coord> coords;
  int32_t next_forward = 0;  // record index of the next line leaving forward
  bool next_forward_dir = true;
  int32_t next_backward = 0;
  bool next_backward_dir = true;
  int32_t left_area = 0, right_area = 0;
  double angle = 0;
  // Damaged records: explicit TN.CRD indexes instead of the line's own coordinates
  // (the coordinates are still written).
  int32_t first_coord_override = -1, last_coord_override = -1;
  bool override_coords = false;
};

struct BlockArea {
  int32_t number = -1;  // Cislo; -1: the record index
  int16_t kind = 0, colour = 0, mark = 0;
  uint8_t flags = 0;  // bits 0 to 2 make the record invalid
  int32_t line = 0;   // a boundary line of the outer ring
  bool has_children = false;
  int32_t parent = 0;
  Coord reference;
  double size = 0;  // square metres
  // Outer ring bounds for the record's rectangle.
  double min_c1 = 0, min_c2 = 0, max_c1 = 0, max_c2 = 0;
};

struct BlockPoint {
  int16_t kind = 0, colour = 0, mark = 0;
  uint8_t accuracy = 0, flags = 0;
  Coord at;
  double angle = 0;
};

struct BlockText {
  int32_t number = -1;  // Cislo; -1: the record index
  int16_t kind = 0, colour = 0, mark = 0;
  uint8_t mode = 0, font = 1, attributes = 0;  // attribute bit 0: deleted
  Coord start;
  double height = 2.5, width_coef = 1, direction = 0, slope_degrees = 0, distance = 0;
  std::string text;  // bytes in the block's code page
};

struct Block {
  explicit Block(std::string block_name) : name(std::move(block_name)) {}
  std::string name;                // "DET.BLK"
  int code_page = 1250;            // written to INFO.TXT: 1250, 852 or 867
  bool write_info = true;          // false: no INFO.TXT
  std::vector<BlockLine> lines;    // index 0 is record 1
  std::vector<BlockArea> areas;    // index 0 is record 1
  std::vector<BlockPoint> points;  // index 0 is record 1
  std::vector<BlockText> texts;    // index 0 is record 0
};

// Writes the block's files into parent/block.name (created).
void WriteBlock(const std::filesystem::path& parent, const Block& block);

// Record sizes of the block files.
inline constexpr size_t kCrdRecord = 12, kLinRecord = 103, kAreRecord = 71, kPntRecord = 35,
                        kTbxRecord = 85;

}  // namespace lhx::planbuilder
