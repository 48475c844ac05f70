#include "planbuilder/map_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "planbuilder/attribute_table_writer.h"
#include "planbuilder/block_files.h"
#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

constexpr double kCell = 100.0;
constexpr double kOriginC1 = 470000.0;
constexpr double kOriginC2 = 1120000.0;
constexpr double kHole = 20.0;

constexpr int16_t kGroupKind = 12, kNonStockedKind = 13, kOtherKind = 14, kRemainingKind = 15;

struct Unit {
  int16_t kind = 0;
  std::string odd, dil, por, skupina;
  int cell = -1;  // grid cell, -1 for a unit inside another (other land, islands)
  int host = 0;   // area number of the enclosing area for a unit inside another
  // A unit inside another: its square, from the corner of the grid cell it lies in.
  double offset = (kCell - kHole) / 2, side = kHole;
};

// The walk of one ring: (line record index, forward?) in the order an area on the left
// travels it.
using Ring = std::vector<std::pair<int32_t, bool>>;

class DetailMap {
 public:
  explicit DetailMap(const PlanDescription& plan) : plan_(plan) {}

  void Build() {
    CollectUnits();
    if (plan_.quirks.map_islands) AddIslands();
    int cells = 0;
    for (const auto& u : units_)
      if (u.cell >= 0) cells = std::max(cells, u.cell + 1);
    // A roughly square grid.
    columns_ = std::max(4, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cells)))));
    rows_ = (cells + columns_ - 1) / columns_;
    cell_area_.assign(static_cast<size_t>(rows_ * columns_), 0);
    for (size_t i = 0; i < units_.size(); ++i)
      if (units_[i].cell >= 0)
        cell_area_[static_cast<size_t>(units_[i].cell)] = static_cast<int32_t>(i + 1);
    MakeGridLines();
    MakeAreas();
    LinkRings();
    MeasureAreas();
    AddDamage();
  }

  Block& block() { return block_; }
  const std::vector<Unit>& units() const { return units_; }

 private:
  void CollectUnits() {
    int cell = 0;
    for (const auto& odd : plan_.compartments)
      for (const auto& dil : odd.parts)
        for (const auto& por : dil.stands) {
          int first_group_area = 0;
          for (const auto& psk : por.groups) {
            units_.push_back(
                {kGroupKind, std::to_string(odd.number), dil.code, por.code, psk.code, cell++, 0});
            if (first_group_area == 0) first_group_area = static_cast<int>(units_.size());
          }
          for (const auto& land : por.land) {
            Unit u{land.kind == LandKind::kNonStocked ? kNonStockedKind
                   : land.kind == LandKind::kOther    ? kOtherKind
                                                      : kRemainingKind,
                   std::to_string(odd.number),
                   dil.code,
                   por.code,
                   std::to_string(land.number),
                   -1,
                   0};
            if (land.kind == LandKind::kOther && first_group_area > 0) {
              u.host = first_group_area;
            } else {
              u.cell = cell++;
            }
            units_.push_back(u);
          }
        }
  }

  // Two islands in the first area, away from the other land in its middle, and an islet in
  // the first island: the area gets several holes and the islet's parent has a parent.
  void AddIslands() {
    if (units_.empty()) return;
    Unit island = units_.front();
    island.kind = kRemainingKind;
    island.cell = -1;
    island.host = 1;
    island.side = 10;
    island.offset = 10;
    island.skupina = "os1";
    units_.push_back(island);
    const int first_island = static_cast<int>(units_.size());
    island.offset = 80;
    island.skupina = "os2";
    units_.push_back(island);
    island.host = first_island;
    island.offset = 13;
    island.side = 4;
    island.skupina = "os3";
    units_.push_back(island);
  }

  // The grid cell that a unit lies in, through the units that hold it.
  int CellOf(const Unit& u) const {
    const Unit* at = &u;
    while (at->cell < 0) at = &units_[static_cast<size_t>(at->host - 1)];
    return at->cell;
  }

  int32_t AreaAt(int col, int row) const {
    if (col < 0 || col >= columns_ || row < 0 || row >= rows_) return 0;
    return cell_area_[static_cast<size_t>(row * columns_ + col)];
  }

  Coord Corner(int col, int row) const {
    return {kOriginC1 + col * kCell, kOriginC2 + row * kCell};
  }

  // A line along a cell edge, with a vertex in its middle pushed aside by a metre or two
  // (the same for both areas that share it).
  int32_t AddLine(Coord a, Coord b, int32_t left, int32_t right, bool horizontal) {
    BlockLine l;
    l.kind = 1;
    l.colour = 7;
    Coord mid{(a.c1 + b.c1) / 2, (a.c2 + b.c2) / 2};
    double shift = static_cast<double>((block_.lines.size() * 7919) % 5) - 2.0;
    if (horizontal)
      mid.c2 += shift;
    else
      mid.c1 += shift;
    l.coords = {a, mid, b};
    l.left_area = left;
    l.right_area = right;
    block_.lines.push_back(l);
    return static_cast<int32_t>(block_.lines.size());
  }

  void MakeGridLines() {
    // Horizontal edges run from west to east: the cell above is on the left.
    // Vertical edges run from south to north: the cell to the west is on the left.
    horizontal_.assign(static_cast<size_t>((rows_ + 1) * columns_), 0);
    vertical_.assign(static_cast<size_t>(rows_ * (columns_ + 1)), 0);
    for (int row = 0; row <= rows_; ++row)
      for (int col = 0; col < columns_; ++col) {
        int32_t above = AreaAt(col, row), below = AreaAt(col, row - 1);
        if (above == 0 && below == 0) continue;
        horizontal_[static_cast<size_t>(row * columns_ + col)] =
            AddLine(Corner(col, row), Corner(col + 1, row), above, below, true);
      }
    for (int row = 0; row < rows_; ++row)
      for (int col = 0; col <= columns_; ++col) {
        int32_t west = AreaAt(col - 1, row), east = AreaAt(col, row);
        if (west == 0 && east == 0) continue;
        vertical_[static_cast<size_t>(row * (columns_ + 1) + col)] =
            AddLine(Corner(col, row), Corner(col, row + 1), west, east, false);
      }
  }

  void MakeAreas() {
    block_.areas.resize(units_.size());
    rings_.resize(units_.size() + 1);
    for (size_t i = 0; i < units_.size(); ++i) {
      const Unit& u = units_[i];
      BlockArea& a = block_.areas[i];
      a.kind = u.kind;
      a.colour = static_cast<int16_t>(u.kind - 10);
      if (u.cell < 0) continue;
      int col = u.cell % columns_, row = u.cell / columns_;
      int32_t bottom = horizontal_[static_cast<size_t>(row * columns_ + col)];
      int32_t top = horizontal_[static_cast<size_t>((row + 1) * columns_ + col)];
      int32_t west = vertical_[static_cast<size_t>(row * (columns_ + 1) + col)];
      int32_t east = vertical_[static_cast<size_t>(row * (columns_ + 1) + col + 1)];
      // Counter-clockwise: bottom (forward), east (forward), top (backward), west (backward).
      rings_[i + 1].push_back({{bottom, true}, {east, true}, {top, false}, {west, false}});
      Coord c = Corner(col, row);
      a.line = bottom;
      a.min_c1 = c.c1 - 2, a.min_c2 = c.c2 - 2, a.max_c1 = c.c1 + kCell + 2,
      a.max_c2 = c.c2 + kCell + 2;
      a.reference = {c.c1 + kCell * 0.25, c.c2 + kCell * 0.25};
      a.size = kCell * kCell;
    }
    // Units inside another: a square of two lines inside the host's cell.
    for (size_t i = 0; i < units_.size(); ++i) {
      const Unit& u = units_[i];
      if (u.cell >= 0) continue;
      int32_t self = static_cast<int32_t>(i + 1);
      const int cell = CellOf(u);
      Coord c = Corner(cell % columns_, cell / columns_);
      double lo1 = c.c1 + u.offset, lo2 = c.c2 + u.offset;
      double hi1 = lo1 + u.side, hi2 = lo2 + u.side;
      BlockLine first, second;
      first.kind = second.kind = 2;
      first.coords = {{lo1, lo2}, {hi1, lo2}, {hi1, hi2}};
      second.coords = {{hi1, hi2}, {lo1, hi2}, {lo1, lo2}};
      first.left_area = second.left_area = self;
      first.right_area = second.right_area = u.host;
      block_.lines.push_back(first);
      int32_t l1 = static_cast<int32_t>(block_.lines.size());
      block_.lines.push_back(second);
      int32_t l2 = l1 + 1;
      rings_[static_cast<size_t>(self)].push_back({{l1, true}, {l2, true}});
      rings_[static_cast<size_t>(u.host)].push_back({{l2, false}, {l1, false}});
      BlockArea& a = block_.areas[i];
      a.line = l1;
      a.parent = u.host;
      a.min_c1 = lo1, a.min_c2 = lo2, a.max_c1 = hi1, a.max_c2 = hi2;
      a.reference = {lo1 + u.side / 2, lo2 + u.side / 2};
      block_.areas[static_cast<size_t>(u.host - 1)].has_children = true;
    }
  }

  // Each line's forward link continues the ring of its left area, its backward link the
  // ring of its right area.
  void LinkRings() {
    for (const auto& area_rings : rings_)
      for (const Ring& ring : area_rings)
        for (size_t k = 0; k < ring.size(); ++k) {
          auto [line, forward] = ring[k];
          auto [next, next_forward] = ring[(k + 1) % ring.size()];
          BlockLine& l = block_.lines[static_cast<size_t>(line - 1)];
          if (forward) {
            l.next_forward = next;
            l.next_forward_dir = next_forward;
          } else {
            l.next_backward = next;
            l.next_backward_dir = next_forward;
          }
        }
  }

  // The vertices of a ring as an area on its left travels it.
  std::vector<Coord> RingCoords(const Ring& ring) const {
    std::vector<Coord> out;
    for (auto [line, forward] : ring) {
      const auto& c = block_.lines[static_cast<size_t>(line - 1)].coords;
      if (forward)
        out.insert(out.end(), c.begin(), c.end() - 1);
      else
        out.insert(out.end(), c.rbegin(), c.rend() - 1);
    }
    return out;
  }

  static double RingArea(const std::vector<Coord>& ring) {
    double sum = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
      const Coord& a = ring[i];
      const Coord& b = ring[(i + 1) % ring.size()];
      sum += (b.c1 - a.c1) * (b.c2 + a.c2) / 2;
    }
    return std::fabs(sum);
  }

  // Each area's size is its outer ring's area less its holes, and its rectangle encloses
  // its outer ring exactly.
  void MeasureAreas() {
    for (size_t i = 0; i < block_.areas.size(); ++i) {
      const auto& area_rings = rings_[i + 1];
      if (area_rings.empty()) continue;
      BlockArea& a = block_.areas[i];
      const std::vector<Coord> outer = RingCoords(area_rings[0]);
      a.size = RingArea(outer);
      for (size_t h = 1; h < area_rings.size(); ++h) a.size -= RingArea(RingCoords(area_rings[h]));
      a.min_c1 = a.max_c1 = outer[0].c1;
      a.min_c2 = a.max_c2 = outer[0].c2;
      for (const Coord& c : outer) {
        a.min_c1 = std::min(a.min_c1, c.c1), a.max_c1 = std::max(a.max_c1, c.c1);
        a.min_c2 = std::min(a.min_c2, c.c2), a.max_c2 = std::max(a.max_c2, c.c2);
      }
    }
  }

  // What a map from many hands holds and the reader must take: the boundaries of the
  // land units inside a group carry flag bit 3 (boundaries that are no line objects), every
  // seventh grid area names a start line that does not border it, and a deleted line and a
  // deleted area record follow the real ones.
  void AddDamage() {
    for (size_t i = 0; i < units_.size(); ++i) {
      BlockArea& a = block_.areas[i];
      if (units_[i].cell < 0) {
        for (auto [line, forward] : rings_[i + 1][0])
          block_.lines[static_cast<size_t>(line - 1)].flags |= 8;
      } else if (i % 7 == 3) {
        for (size_t l = 0; l < block_.lines.size(); ++l) {
          const BlockLine& other = block_.lines[l];
          const int32_t self = static_cast<int32_t>(i + 1);
          if (other.left_area != self && other.right_area != self && other.flags == 0) {
            a.line = static_cast<int32_t>(l + 1);
            break;
          }
        }
      }
    }
    BlockLine deleted = block_.lines.front();
    deleted.flags = 1;
    deleted.left_area = deleted.right_area = 1;
    block_.lines.push_back(deleted);
    BlockArea gone = block_.areas.front();
    gone.flags = 1;
    block_.areas.push_back(gone);
  }

  const PlanDescription& plan_;
  std::vector<Unit> units_;
  int rows_ = 0;
  int columns_ = 4;
  std::vector<int32_t> cell_area_;
  std::vector<int32_t> horizontal_, vertical_;
  std::vector<std::vector<Ring>> rings_;
  Block block_{"DET.BLK"};
};

void WriteDetailTables(const std::filesystem::path& dir, const PlanDescription& plan,
                       const std::vector<Unit>& units) {
  std::vector<AttributeField> fields = {{"LHC", 'C', 6},
                                        {"ODDELENI", 'C', 3},
                                        {"DILEC", 'C', 2},
                                        {"POROST", 'C', 2},
                                        {"SKUPINA", 'C', 4}};
  std::map<int16_t, std::vector<AttributeRecord>> by_kind;
  std::string lhc = std::to_string(plan.unit.code);
  for (size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    by_kind[u.kind].push_back({static_cast<int>(i + 1), {lhc, u.odd, u.dil, u.por, u.skupina}});
  }
  for (const auto& [kind, records] : by_kind)
    WriteAttributeTable(dir / fmt::format("P{:04d}.DBF", kind), fields, records);
}

// "Čertův mlýn" in code page 867 (Kamenický): Č 0x80, ů 0x96, ý 0x98.
constexpr char kKamenickyPlaceName[] =
    "\x80"
    "ert\x96"
    "v ml\x98"
    "n";

void AddLabels(Block& block, const std::vector<Unit>& units, bool kamenicky) {
  for (size_t i = 0; i < units.size(); ++i) {
    const BlockArea& a = block.areas[i];
    BlockText t;
    t.kind = 1;
    t.start = {a.reference.c1, a.reference.c2 + 10};
    t.text = units[i].odd + units[i].dil + units[i].por + " " + units[i].skupina;
    block.texts.push_back(t);
  }
  if (kamenicky && !block.texts.empty()) {
    block.code_page = 867;
    BlockText name = block.texts.front();
    name.kind = 2;
    name.start.c2 -= 20;
    name.text = kKamenickyPlaceName;
    block.texts.push_back(name);
  }
}

// An index left from an earlier state of its table: every entry names the wrong record.
void MakeIndexStale(const std::filesystem::path& index) {
  std::vector<int32_t> entries = ReadAttributeIndex(index);
  std::reverse(entries.begin(), entries.end());
  std::ofstream out(index, std::ios::binary | std::ios::trunc);
  for (int32_t v : entries) out.write(reinterpret_cast<const char*>(&v), 4);
}

// SLU.BLK: a forest road along every fifth row of cells, survey points at the compartments'
// corners and place names in code page 852.
void WriteServiceBlock(const std::filesystem::path& dir, const Block& det,
                       const WriterQuirks& quirks) {
  Block slu{"SLU.BLK"};
  slu.code_page = 852;
  double max2 = kOriginC2;
  for (const auto& a : det.areas) max2 = std::max(max2, a.max_c2);
  std::vector<AttributeRecord> roads;
  for (double c2 = kOriginC2; c2 <= max2; c2 += 5 * kCell) {
    BlockLine l;
    bool forest_road = static_cast<int>((c2 - kOriginC2) / kCell) % 10 == 0;
    l.kind = 1;
    l.symbol = forest_road ? 1001 : 5;
    l.colour = 3;
    double max1 = kOriginC1;
    for (const auto& a : det.areas) max1 = std::max(max1, a.max_c1);
    for (int k = 0; k <= 4; ++k)
      l.coords.push_back({kOriginC1 + k * (max1 - kOriginC1) / 4, c2 + (k % 2) * 7.0});
    slu.lines.push_back(l);
    roads.push_back({static_cast<int>(slu.lines.size()),
                     {forest_road ? platform::W("Lesní cesta Kněhyně") : platform::W("Svážnice")}});
  }
  std::vector<AttributeRecord> points;
  for (size_t i = 0; i < det.areas.size(); i += 97) {
    BlockPoint p;
    p.kind = 530;
    p.mark = 1001;
    p.colour = 13;
    p.at = {det.areas[i].min_c1 + 2, det.areas[i].min_c2 + 2};
    slu.points.push_back(p);
    points.push_back({static_cast<int>(slu.points.size()), {platform::W("Polygonový bod")}});
  }
  static const char* kNames[] = {"Kněhyně", "Čertův mlýn", "Radhošť", "Pustevny", "Třeštík"};
  for (int i = 0; i < 5; ++i) {
    BlockText t;
    t.kind = 2;
    t.start = {kOriginC1 + i * 500.0, kOriginC2 + 50};
    t.height = 5;
    t.slope_degrees = i % 2 ? 15 : 0;
    t.direction = 0.1 * i;
    t.text = platform::Cp852FromWin1250(platform::W(kNames[i]));
    slu.texts.push_back(t);
  }
  WriteBlock(dir, slu);
  const int code_page = quirks.map_tables_cp852 ? 852 : 1250;
  WriteAttributeTable(dir / "SLU.BLK" / "L0001.DBF", {{"NAZEV", 'C', 40}}, roads, code_page);
  WriteAttributeTable(dir / "SLU.BLK" / "B0530.DBF", {{"POPIS", 'C', 40}}, points, code_page);
  if (quirks.map_index_gaps) std::filesystem::remove(dir / "SLU.BLK" / "B0530.IND");
}

}  // namespace

void MapWriter::Write(const PlanDescription& plan, const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  DetailMap detail(plan);
  detail.Build();
  AddLabels(detail.block(), detail.units(), plan.quirks.map_texts_cp867);
  WriteBlock(directory, detail.block());
  WriteDetailTables(directory / "DET.BLK", plan, detail.units());
  const std::filesystem::path non_stocked = directory / "DET.BLK" / "P0013.IND";
  if (plan.quirks.map_index_gaps && std::filesystem::exists(non_stocked)) {
    MakeIndexStale(non_stocked);
  }
  WriteServiceBlock(directory, detail.block(), plan.quirks);
}

}  // namespace lhx::planbuilder
