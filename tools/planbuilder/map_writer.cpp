#include "planbuilder/map_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "planbuilder/attribute_table_writer.h"
#include "planbuilder/block_files.h"
#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

// The layout of DET.BLK. Each stand group and land unit of the plan is one area whose size
// (its outer ring less its holes) is the unit's plan area (PSK_P, BZL_P, JP_P, OST_P): the
// areas are rectangles of one row height, as wide as their area needs, laid in rows from
// west to east. A stand group without an area counts as 1 ha in the plan, and so it does
// here; a land unit without an area gets the smallest area the layout draws, 0.01 ha. Other land
// lies inside the largest group of its stand when it fits there with room around it; the group's
// rectangle grows by the hole so that the group keeps its area. Boundaries are bent by a zigzag
// that leaves the areas on both sides unchanged, and positions are rounded to 1/1024 m, which the
// block files store exactly.
constexpr double kRow = 100.0;
constexpr double kOriginC1 = 470000.0;
constexpr double kOriginC2 = 1120000.0;
constexpr double kMinArea = 100.0;  // m², 0.01 ha
constexpr double kGap = 5.0;        // room around a unit inside another
constexpr double kInnerHeight = kRow - 2 * kGap;

constexpr int16_t kGroupKind = 12, kNonStockedKind = 13, kOtherKind = 14, kRemainingKind = 15;

double Snap(double v) {
  return std::round(v * 1024.0) / 1024.0;
}

struct Unit {
  int16_t kind = 0;
  std::string odd, dil, por, skupina;
  double area = 0;  // m²: the plan's area; the outer ring's area less the holes
  int host = 0;     // area number of the enclosing area for a unit inside another, else 0
  // A unit inside another: its rectangle's size (placed when the host's place is known).
  double width = 0, height = 0;
  // Where the layout put it: the south-west corner and the width (the height is kRow for
  // units of a row).
  double c1 = 0, c2 = 0;
  int row = -1;
};

// The walk of one ring: (line record index, forward?) in the order an area on the left
// travels it.
using Ring = std::vector<std::pair<int32_t, bool>>;

// One line along a row boundary, between two breakpoints.
struct Segment {
  double from = 0, to = 0;
  int32_t line = 0;
};

class DetailMap {
 public:
  explicit DetailMap(const PlanDescription& plan) : plan_(plan) {}

  void Build() {
    CollectUnits();
    if (plan_.quirks.map_islands) AddIslands();
    LayRows();
    PlaceInnerUnits();
    MakeRowLines();
    MakeAreas();
    LinkRings();
    MeasureAreas();
    AddDamage();
  }

  Block& block() { return block_; }
  const std::vector<Unit>& units() const { return units_; }

 private:
  static double AreaOf(double hectares) { return std::max(kMinArea, hectares * 10000.0); }
  static double GroupAreaOf(double hectares) {
    return hectares > 0.001 ? hectares * 10000.0 : 10000.0;
  }

  // What lies inside an area: the widths and outer areas of its units, and their number.
  struct Inside {
    double widths = 0, area = 0;
    int count = 0;
  };

  Inside InsideOf(int host) const {
    Inside in;
    auto at = inside_.find(host);
    if (at == inside_.end()) return in;
    for (size_t i : at->second) {
      in.widths += units_[i].width;
      in.area += units_[i].width * units_[i].height;
      ++in.count;
    }
    return in;
  }

  // The width a unit of a row needs for its own area and the units inside it.
  double RowWidth(size_t index) const {
    return Snap((units_[index].area + InsideOf(static_cast<int>(index + 1)).area) / kRow);
  }

  // Adds a unit inside `host` when it fits there, beside the units already inside, with room
  // around each (a unit of a row grows by what it holds; one inside another keeps its size);
  // answers whether it was added.
  bool AddInside(Unit u, int host, double width, double height) {
    const Unit& outer = units_[static_cast<size_t>(host - 1)];
    Inside in = InsideOf(host);
    in.widths += width;
    in.area += width * height;
    ++in.count;
    const bool in_row = outer.host == 0;
    const double gap = in_row ? kGap : 1.0;
    const double host_width = in_row ? (outer.area + in.area) / kRow : outer.width;
    const double host_height = in_row ? kRow : outer.height;
    if (height > host_height - 2 * gap || host_width - in.widths < gap * (in.count + 1))
      return false;
    u.host = host;
    u.width = width;
    u.height = height;
    units_.push_back(std::move(u));
    inside_[host].push_back(units_.size() - 1);
    return true;
  }

  void CollectUnits() {
    for (const auto& odd : plan_.compartments)
      for (const auto& dil : odd.parts)
        for (const auto& por : dil.stands) {
          const std::string o = std::to_string(odd.number);
          int largest = 0;
          for (const auto& psk : por.groups) {
            const double area = GroupAreaOf(psk.area);
            const bool split = !psk.map_second_name.empty();
            units_.push_back(
                {kGroupKind, o, dil.code, por.code, psk.code, split ? area / 2 : area});
            if (largest == 0 || area > units_[static_cast<size_t>(largest - 1)].area)
              largest = static_cast<int>(units_.size());
            if (split)
              units_.push_back({kGroupKind, o, dil.code, por.code, psk.map_second_name, area / 2});
          }
          for (const auto& land : por.land) {
            Unit u{land.kind == LandKind::kNonStocked ? kNonStockedKind
                   : land.kind == LandKind::kOther    ? kOtherKind
                                                      : kRemainingKind,
                   o,
                   dil.code,
                   por.code,
                   std::to_string(land.number),
                   AreaOf(land.area)};
            const double width = std::ceil(u.area / kInnerHeight * 1024.0) / 1024.0;
            if (land.kind == LandKind::kOther && largest > 0 &&
                AddInside(u, largest, width, u.area / width)) {
              continue;
            }
            units_.push_back(std::move(u));
          }
        }
  }

  // Two islands in the first group wide enough for them, and an islet in the first island:
  // the area gets several holes and the islet's parent has a parent.
  void AddIslands() {
    for (size_t i = 0; i < units_.size(); ++i) {
      if (units_[i].kind != kGroupKind || units_[i].host != 0) continue;
      Unit island = units_[i];
      island.kind = kRemainingKind;
      island.skupina = "os1";
      island.area = 10 * 10 - 4 * 4;
      const int host = static_cast<int>(i + 1);
      if (!AddInside(island, host, 10, 10)) continue;
      const int first_island = static_cast<int>(units_.size());
      island.skupina = "os2";
      island.area = 10 * 10;
      if (!AddInside(island, host, 10, 10)) {
        units_.pop_back();
        inside_[host].pop_back();
        continue;
      }
      island.skupina = "os3";
      island.area = 4 * 4;
      AddInside(island, first_island, 4, 4);
      return;
    }
  }

  // Rows about as wide as the map is high. A unit whose designation (blanks left out) an
  // earlier unit of its stand has already is another part of that unit: it must not touch the
  // other parts, or their multipolygon would not be valid, so such units go to a row of their
  // own above the others, one empty row between, with room between them.
  void LayRows() {
    double total = 0;
    for (size_t i = 0; i < units_.size(); ++i)
      if (units_[i].host == 0) total += RowWidth(i) * kRow;
    const double row_width = std::max(400.0, std::sqrt(total));
    std::set<std::string> designations;
    std::vector<size_t> parts;
    double c1 = kOriginC1;
    int row = 0;
    for (size_t i = 0; i < units_.size(); ++i) {
      Unit& u = units_[i];
      if (u.host != 0) continue;
      if (!designations.insert(u.odd + '/' + u.dil + '/' + u.por + '/' + RemoveBlanks(u.skupina))
               .second) {
        parts.push_back(i);
        continue;
      }
      if (c1 - kOriginC1 >= row_width) c1 = kOriginC1, ++row;
      Place(i, row, c1);
      c1 += units_[i].width;
    }
    if (!parts.empty()) row += 2;
    c1 = kOriginC1;
    for (size_t i : parts) {
      Place(i, row, c1);
      c1 += units_[i].width + 2 * kGap;
    }
    rows_ = row + 1;
    row_units_.resize(static_cast<size_t>(rows_));
  }

  void Place(size_t index, int row, double c1) {
    Unit& u = units_[index];
    u.row = row;
    u.c1 = c1;
    u.c2 = kOriginC2 + row * kRow;
    u.width = RowWidth(index);
    u.height = kRow;
    if (row_units_.size() <= static_cast<size_t>(row))
      row_units_.resize(static_cast<size_t>(row) + 1);
    row_units_[static_cast<size_t>(row)].push_back(index);
  }

  static std::string RemoveBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
  }

  // Units inside another side by side with equal room between them, in the middle of the
  // host's height (hosts come before the units inside them).
  void PlaceInnerUnits() {
    for (size_t h = 0; h < units_.size(); ++h) {
      const int host = static_cast<int>(h + 1);
      const Inside in = InsideOf(host);
      if (in.count == 0) continue;
      const Unit& outer = units_[h];
      const double gap = (outer.width - in.widths) / (in.count + 1);
      double c1 = outer.c1 + gap;
      for (size_t i : inside_[host]) {
        Unit& u = units_[i];
        u.c1 = Snap(c1);
        u.c2 = Snap(outer.c2 + (outer.height - u.height) / 2);
        c1 += u.width + gap;
      }
    }
  }

  // A line of a boundary with a zigzag across it: two vertices at a third and two thirds of
  // its length, pushed to either side by the same amount, so the areas on both sides keep
  // their size. The amount stays well below the widths of the areas it bends into.
  int32_t AddLine(Coord a, Coord b, int32_t left, int32_t right, double room) {
    BlockLine l;
    l.kind = 1;
    l.colour = 7;
    const double length = std::hypot(b.c1 - a.c1, b.c2 - a.c2);
    const double shift = Snap(std::min({2.0, length / 10, room / 4}) *
                              (static_cast<double>((block_.lines.size() * 7919) % 5) - 2.0) / 2.0);
    l.coords = {a};
    if (shift != 0 && length >= 1) {
      // The unit normal of a horizontal or vertical line.
      const double n1 = (b.c2 - a.c2) / length, n2 = (a.c1 - b.c1) / length;
      for (double t : {1.0 / 3, 2.0 / 3}) {
        const double side = t < 0.5 ? shift : -shift;
        l.coords.push_back({Snap(a.c1 + (b.c1 - a.c1) * t + n1 * side),
                            Snap(a.c2 + (b.c2 - a.c2) * t + n2 * side)});
      }
    }
    l.coords.push_back(b);
    l.left_area = left;
    l.right_area = right;
    block_.lines.push_back(l);
    return static_cast<int32_t>(block_.lines.size());
  }

  // The unit of a row that covers a stretch, 0 when none does.
  int32_t AreaOver(int row, double from, double to) const {
    if (row < 0 || row >= rows_) return 0;
    const double middle = (from + to) / 2;
    const auto& in_row = row_units_[static_cast<size_t>(row)];
    auto after = std::upper_bound(in_row.begin(), in_row.end(), middle,
                                  [this](double c1, size_t i) { return c1 < units_[i].c1; });
    if (after == in_row.begin()) return 0;
    const Unit& u = units_[*(after - 1)];
    return middle < u.c1 + u.width ? static_cast<int32_t>(*(after - 1) + 1) : 0;
  }

  // Horizontal boundaries run from west to east (the area above is on the left), split
  // where an area of the row above or below begins or ends; vertical boundaries run from
  // south to north (the area to the west is on the left).
  void MakeRowLines() {
    boundaries_.assign(static_cast<size_t>(rows_ + 1), {});
    for (int k = 0; k <= rows_; ++k) {
      std::vector<double> breaks;
      for (int row : {k - 1, k}) {
        if (row < 0 || row >= rows_) continue;
        for (size_t i : row_units_[static_cast<size_t>(row)])
          breaks.push_back(units_[i].c1), breaks.push_back(units_[i].c1 + units_[i].width);
      }
      std::sort(breaks.begin(), breaks.end());
      breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
      const double c2 = kOriginC2 + k * kRow;
      for (size_t b = 0; b + 1 < breaks.size(); ++b) {
        const int32_t above = AreaOver(k, breaks[b], breaks[b + 1]);
        const int32_t below = AreaOver(k - 1, breaks[b], breaks[b + 1]);
        if (above == 0 && below == 0) continue;
        boundaries_[static_cast<size_t>(k)].push_back(
            {breaks[b], breaks[b + 1],
             AddLine({breaks[b], c2}, {breaks[b + 1], c2}, above, below, kRow)});
      }
    }
    west_line_.assign(units_.size(), 0);
    east_line_.assign(units_.size(), 0);
    for (const auto& in_row : row_units_) {
      int32_t previous = 0;  // the area to the west, when it touches
      for (size_t i : in_row) {
        const Unit& u = units_[i];
        const int32_t self = static_cast<int32_t>(i + 1);
        if (previous != 0 && u.c1 != units_[static_cast<size_t>(previous - 1)].c1 +
                                         units_[static_cast<size_t>(previous - 1)].width) {
          CloseRow(previous);
          previous = 0;
        }
        const double room =
            previous == 0 ? u.width
                          : std::min(u.width, units_[static_cast<size_t>(previous - 1)].width);
        west_line_[i] = AddLine({u.c1, u.c2}, {u.c1, u.c2 + kRow}, previous, self, room);
        if (previous != 0) east_line_[static_cast<size_t>(previous - 1)] = west_line_[i];
        previous = self;
      }
      if (previous != 0) CloseRow(previous);
    }
  }

  // The east boundary of an area that no area of its row touches on the east.
  void CloseRow(int32_t area) {
    const Unit& u = units_[static_cast<size_t>(area - 1)];
    east_line_[static_cast<size_t>(area - 1)] =
        AddLine({u.c1 + u.width, u.c2}, {u.c1 + u.width, u.c2 + kRow}, area, 0, u.width);
  }

  void MakeAreas() {
    block_.areas.resize(units_.size());
    rings_.resize(units_.size() + 1);
    for (size_t i = 0; i < units_.size(); ++i) {
      const Unit& u = units_[i];
      BlockArea& a = block_.areas[i];
      a.kind = u.kind;
      a.colour = static_cast<int16_t>(u.kind - 10);
      if (u.host != 0) continue;
      // Counter-clockwise: bottom (forward), east (forward), top (backward), west (backward).
      Ring ring;
      for (const Segment& s : boundaries_[static_cast<size_t>(u.row)])
        if (s.from >= u.c1 && s.to <= u.c1 + u.width) ring.push_back({s.line, true});
      a.line = ring.front().first;
      ring.push_back({east_line_[i], true});
      const auto& top = boundaries_[static_cast<size_t>(u.row + 1)];
      for (auto s = top.rbegin(); s != top.rend(); ++s)
        if (s->from >= u.c1 && s->to <= u.c1 + u.width) ring.push_back({s->line, false});
      ring.push_back({west_line_[i], false});
      rings_[i + 1].push_back(std::move(ring));
    }
    // Units inside another: a rectangle of two lines.
    for (size_t i = 0; i < units_.size(); ++i) {
      const Unit& u = units_[i];
      if (u.host == 0) continue;
      int32_t self = static_cast<int32_t>(i + 1);
      const double lo1 = u.c1, lo2 = u.c2, hi1 = Snap(lo1 + u.width), hi2 = Snap(lo2 + u.height);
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
      block_.areas[static_cast<size_t>(u.host - 1)].has_children = true;
    }
    // Reference points: in the middle of the height (where the zigzags of the west and east
    // boundaries cross their straight line), west of any unit inside.
    for (size_t i = 0; i < units_.size(); ++i) {
      const Unit& u = units_[i];
      const Inside in = InsideOf(static_cast<int>(i + 1));
      const double west = in.count == 0 ? u.width / 2 : (u.width - in.widths) / (in.count + 1) / 2;
      block_.areas[i].reference = {u.c1 + west, u.c2 + u.height / 2};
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
  // seventh area of a row names a start line that does not border it, and a deleted line and a
  // deleted area record follow the real ones.
  void AddDamage() {
    for (size_t i = 0; i < units_.size(); ++i) {
      BlockArea& a = block_.areas[i];
      if (units_[i].host != 0) {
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
  std::map<int, std::vector<size_t>> inside_;     // area number → indexes of the units inside
  std::vector<std::vector<size_t>> row_units_;    // the units of each row, west to east
  std::vector<std::vector<Segment>> boundaries_;  // the lines of each row boundary
  std::vector<int32_t> west_line_, east_line_;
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

// SLU.BLK: a forest road along every fifth row of areas, survey points at the compartments'
// corners and place names in code page 852.
void WriteServiceBlock(const std::filesystem::path& dir, const Block& det,
                       const WriterQuirks& quirks) {
  Block slu{"SLU.BLK"};
  slu.code_page = 852;
  double max2 = kOriginC2;
  for (const auto& a : det.areas) max2 = std::max(max2, a.max_c2);
  std::vector<AttributeRecord> roads;
  for (double c2 = kOriginC2; c2 <= max2; c2 += 5 * kRow) {
    BlockLine l;
    bool forest_road = static_cast<int>((c2 - kOriginC2) / kRow) % 10 == 0;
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
    p.angle = -1.0;  // a negative angle: a turn less 1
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
    t.direction = i == 4 ? -0.5 : 0.1 * i;  // a negative direction: a turn less 0.5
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
