// Small hand-made blocks for the reader tests, written with the plan builder's block writer.
//
//   A (1) and B (2): two squares sharing line 2; lines 1-7.
//   C (3): a square ring of one line (8) holding two adjacent children D1 (4) and D2 (5)
//   bounded by lines 9 (shared), 10 and 11; the two children make one hole in C.
#pragma once

#include <string>

#include "planbuilder/block_files.h"

namespace lhx::testing {

inline planbuilder::BlockLine Line(std::vector<planbuilder::Coord> coords, int left, int right,
                                   int next_fwd, bool next_fwd_dir, int next_bwd = 0,
                                   bool next_bwd_dir = true) {
  planbuilder::BlockLine l;
  l.kind = 1;
  l.coords = std::move(coords);
  l.left_area = left;
  l.right_area = right;
  l.next_forward = next_fwd;
  l.next_forward_dir = next_fwd_dir;
  l.next_backward = next_bwd;
  l.next_backward_dir = next_bwd_dir;
  return l;
}

inline planbuilder::BlockArea Area(int kind, int line, int parent, double ref1, double ref2,
                                   double size) {
  planbuilder::BlockArea a;
  a.kind = static_cast<int16_t>(kind);
  a.line = line;
  a.parent = parent;
  a.reference = {ref1, ref2};
  a.size = size;
  return a;
}

inline planbuilder::Block TestBlock() {
  planbuilder::Block b("TEST.BLK");
  using C = planbuilder::Coord;
  const C p0{1000, 1000}, p1{1100, 1000}, p2{1100, 1100}, p3{1000, 1100}, p4{1200, 1000},
      p5{1200, 1100};
  b.lines.push_back(Line({p0, p1}, 1, 0, 2, true));                         // 1
  b.lines.push_back(Line({p1, {1101, 1050}, p2}, 1, 2, 3, true, 5, true));  // 2 shared
  b.lines.push_back(Line({p2, p3}, 1, 0, 4, true));                         // 3
  b.lines.push_back(Line({p3, p0}, 1, 0, 1, true));                         // 4
  b.lines.push_back(Line({p1, p4}, 2, 0, 6, true));                         // 5
  b.lines.push_back(Line({p4, p5}, 2, 0, 7, true));                         // 6
  b.lines.push_back(Line({p5, p2}, 2, 0, 2, false));                        // 7
  b.lines.push_back(Line({{2000, 2000}, {2300, 2000}, {2300, 2300}, {2000, 2300}, {2000, 2000}}, 3,
                         0, 8, true));  // 8: the ring of C
  b.lines.push_back(Line({{2150, 2100}, {2150, 2150}}, 4, 5, 10, true, 11, true));  // 9
  b.lines.push_back(Line({{2150, 2150}, {2100, 2150}, {2100, 2100}, {2150, 2100}}, 4, 3, 9, true,
                         11, false));  // 10
  b.lines.push_back(Line({{2150, 2100}, {2200, 2100}, {2200, 2150}, {2150, 2150}}, 5, 3, 9, false,
                         10, false));                    // 11
  b.areas.push_back(Area(12, 1, 0, 1050, 1050, 10000));  // A
  b.areas.push_back(Area(12, 5, 0, 1150, 1050, 10000));  // B
  b.areas.push_back(Area(13, 8, 0, 2010, 2010, 87500));  // C
  b.areas.push_back(Area(14, 9, 3, 2125, 2125, 2500));   // D1
  b.areas.push_back(Area(14, 11, 3, 2175, 2125, 2500));  // D2
  for (auto& a : b.areas) {
    a.min_c1 = a.min_c2 = 0;
    a.max_c1 = a.max_c2 = 3000;
  }
  return b;
}

}  // namespace lhx::testing
