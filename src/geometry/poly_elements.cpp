/*
 * Polylines, areas and holes as elements whose children are vertices or lines. TPolyElement reads
 * its coordinate children as a point ring for length and signed area. TPolyLineAreaElement builds
 * its ring from child lines instead, walking each forwards or backwards by a bit vector kept
 * aligned with the children through insert, remove and free. An area owns an optional THolesEntity
 * whose area children are subtracted from its area and excluded from containment. The free
 * functions add holes and test containment and nearness according to element class.
 */
#include "geometry/poly_elements.h"

#include <algorithm>
#include <cmath>

#include "platform/user_interface.h"

namespace lhx {

using geometry::Point;

// ---- TPolyElement ----

const ClassInfo& TPolyElement::StaticClass() {
  using R = TPolyElement;
  static const ClassInfo info = ClassBuilder<R>("TPolyElement")
                                    .Integer("CoordsCount", &R::GetCoordsCount)
                                    .NotStored()
                                    .Float("Length", &R::GetLength)
                                    .NotStored()
                                    .Float("Area1", &R::GetArea1)
                                    .NotStored()
                                    .Build();
  return info;
}

T2DCoordinate* TPolyElement::Vertex(int index) {
  // Out of range, or a child that is not a 2D coordinate, gives null, and VertexX and VertexY then
  // read 0.
  if (index < 0 || index >= GetCount()) return nullptr;
  TElement* child = GetElement(index);
  if (child == nullptr || !child->IsA(T2DCoordinate::StaticClass())) return nullptr;
  return static_cast<T2DCoordinate*>(child);
}

double TPolyElement::VertexX(int index) {
  T2DCoordinate* v = Vertex(index);
  return v ? v->GetX() : 0;
}

double TPolyElement::VertexY(int index) {
  T2DCoordinate* v = Vertex(index);
  return v ? v->GetY() : 0;
}

T2DCoordinate* TPolyElement::VertexFrom(int index, bool forwards) {
  // Backwards counts from the end: with 5 children, index 1 reads child 3.
  return Vertex(forwards ? index : GetCount() - 1 - index);
}

void TPolyElement::AddVertices(TPolyElement& source, bool forwards) {
  const int n = source.GetCount();
  for (int i = 0; i < n; ++i) {
    // Copies the values into new vertices; children that are not 2D coordinates are skipped.
    if (T2DCoordinate* v = source.VertexFrom(i, forwards)) AddVertex(v->GetX(), v->GetY());
  }
}

void TPolyElement::AddVertex(double x, double y) {
  AddWithExtent(*this, new T2DCoordinate(x, y));
}

std::vector<Point> TPolyElement::Ring() {
  std::vector<Point> ring;
  for (TElement* child : Elements()) {
    // Stops at the first child that is not a coordinate, so later vertices are ignored; a base
    // coordinate contributes (-1, -1).
    if (child == nullptr || !child->IsA(TCoordinate::StaticClass())) break;
    auto* c = static_cast<TCoordinate*>(child);
    ring.push_back({c->GetX(), c->GetY()});
  }
  return ring;
}

double TPolyElement::GetLength() {
  return geometry::PolylineLength(Ring());
}

double TPolyElement::GetArea1() {
  return geometry::SignedArea(Ring());
}

const ClassInfo& TPolyLineElement::StaticClass() {
  static const ClassInfo info = ClassBuilder<TPolyLineElement>("TPolyLineElement").Build();
  return info;
}

const ClassInfo& TPolyLineString::StaticClass() {
  static const ClassInfo info = ClassBuilder<TPolyLineString>("TPolyLineString").Build();
  return info;
}

// ---- THolesEntity ----

const ClassInfo& THolesEntity::StaticClass() {
  using R = THolesEntity;
  static const ClassInfo info = ClassBuilder<R>("THolesEntity")
                                    .Object<TAreaElement>("OwnerArea", [](R& r) -> TElement* { return r.GetOwnerArea(); },
                                        [](R& r, TElement* e) {
                                          // Any element that is not an area sets the owner to
                                          // null.
                                          r.SetOwnerArea(e && e->IsA(TAreaElement::StaticClass())
                                                             ? static_cast<TAreaElement*>(e)
                                                             : nullptr);
                                        })
                                    .Build();
  return info;
}

// ---- TAreaElement ----

const ClassInfo& TAreaElement::StaticClass() {
  using R = TAreaElement;
  static const ClassInfo info =
      ClassBuilder<R>("TAreaElement")
          .Object<TRectEntity>("Holes", [](R& r) -> TElement* { return r.GetHoles(); },
              [](R& r, TElement* e) {
                // Elements of other classes are ignored, leaving the holes unchanged.
                if (e == nullptr || e->IsA(THolesEntity::StaticClass())) {
                  r.SetHoles(static_cast<THolesEntity*>(e));
                }
              })
          .Boolean("IsHole", &R::GetIsHole, &R::SetIsHole)
          // Typed by the base class: a class cannot name itself while its information is built.
          .Object<TPolyElement>("HoleOwnerArea", [](R& r) -> TElement* { return r.GetHoleOwnerArea(); })
          .NotStored()
          .Float("WholeArea", &R::GetWholeArea)
          .NotStored()
          .Float("SavedArea", &R::GetSavedArea, &R::SetSavedArea)
          .Build();
  return info;
}

TAreaElement::~TAreaElement() {
  THolesEntity* holes = holes_.Get();
  // The field is cleared before the old holes are released.
  holes_ = nullptr;
  ReleaseOwnedField(this, holes);
}

void TAreaElement::SetHoles(THolesEntity* holes) {
  THolesEntity* old = holes_.Get();
  // Setting the same holes again, or the area itself as its holes, does nothing.
  if (old == holes || static_cast<TElement*>(holes) == this) return;
  holes_ = holes;
  // The new holes are adopted before the old ones are released.
  AdoptOwnedField(this, holes);
  ReleaseOwnedField(this, old);
}

TAreaElement* TAreaElement::GetHoleOwnerArea() {
  // The first owner that is a holes entity gives the answer; an area held by none answers null.
  for (int i = 0; i < GetOwnersCount(); ++i) {
    TEntity* owner = GetOwner(i);
    if (owner != nullptr && owner->IsA(THolesEntity::StaticClass())) {
      return static_cast<THolesEntity*>(owner)->GetOwnerArea();
    }
  }
  return nullptr;
}

double TAreaElement::GetWholeArea() {
  double area = 0;
  try {
    area = geometry::SignedArea(Ring());
  } catch (const std::exception&) {
    // On failure the area reads 0 and 0 is also saved.
    platform::Ui().ShowMessage("GetCalculatedArea Error");
    area = 0;
  }
  // Every call overwrites SavedArea with the computed value.
  saved_area_ = area;
  return area;
}

std::vector<TAreaElement*> TAreaElement::HoleAreas() {
  std::vector<TAreaElement*> result;
  if (THolesEntity* holes = holes_.Get()) {
    for (TElement* child : holes->Elements()) {
      // Skips the area itself, so it is never subtracted from itself.
      if (child != nullptr && child != this && child->IsA(TAreaElement::StaticClass())) {
        result.push_back(static_cast<TAreaElement*>(child));
      }
    }
  }
  return result;
}

double TAreaElement::GetArea1() {
  double area = GetWholeArea();
  // Holes are subtracted by absolute value: whole 100 with holes of -20 and 10 gives 70. Each
  // hole's SavedArea is refreshed on the way.
  for (TAreaElement* hole : HoleAreas()) area -= std::fabs(hole->GetWholeArea());
  return area;
}

const ClassInfo& TAreaString::StaticClass() {
  static const ClassInfo info = ClassBuilder<TAreaString>("TAreaString").Build();
  return info;
}

// ---- TPolyLineAreaElement ----

const ClassInfo& TPolyLineAreaElement::StaticClass() {
  using R = TPolyLineAreaElement;
  static const ClassInfo info =
      ClassBuilder<R>("TPolyLineAreaElement")
          .String("LinesOriginesHex", &R::GetLinesOriginesHex, &R::SetLinesOriginesHex)
          .Build();
  return info;
}

std::vector<Point> TPolyLineAreaElement::Ring() {
  std::vector<Point> ring;
  const std::vector<TElement*>& children = Elements();
  for (size_t i = 0; i < children.size(); ++i) {
    TElement* child = children[i];
    // Children that are not lines are skipped but still use up their index, so bits stay aligned.
    if (child == nullptr || !child->IsA(TPolyElement::StaticClass())) continue;
    std::vector<Point> line = static_cast<TPolyElement*>(child)->Ring();
    if (!LineForwards(static_cast<int>(i))) std::reverse(line.begin(), line.end());
    for (const Point& p : line) {
      // Consecutive lines share their joining vertex; keep it once.
      if (!ring.empty() && ring.back().x == p.x && ring.back().y == p.y) continue;
      ring.push_back(p);
    }
  }
  // A closing vertex equal to the first is dropped, so the ring is open; a single point is kept.
  if (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y) {
    ring.pop_back();
  }
  return ring;
}

bool TPolyLineAreaElement::LineForwards(int index) const {
  // Lines without a bit read as forwards.
  return index < 0 || index >= static_cast<int>(forwards_.size()) || forwards_[index];
}

void TPolyLineAreaElement::SetLineForwards(int index, bool forwards) {
  if (index < 0) return;
  // Growing fills new bits with true.
  if (index >= static_cast<int>(forwards_.size())) forwards_.resize(index + 1, true);
  forwards_[index] = forwards;
}

void TPolyLineAreaElement::AddLine(TPolyLineElement* line, bool forwards) {
  if (line == nullptr) return;
  // The new line takes index GetCount, so its bit is set before it is added.
  SetLineForwards(GetCount(), forwards);
  AddWithExtent(*this, line);
}

std::string TPolyLineAreaElement::GetLinesOriginesHex() const {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (size_t byte = 0; byte * 8 < forwards_.size(); ++byte) {
    unsigned value = 0;
    for (size_t bit = 0; bit < 8 && byte * 8 + bit < forwards_.size(); ++bit) {
      if (forwards_[byte * 8 + bit]) value |= 1u << bit;
    }
    hex += kDigits[value >> 4];
    hex += kDigits[value & 15];
  }
  return hex;
}

void TPolyLineAreaElement::SetLinesOriginesHex(const std::string& hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Characters that are not hex digits read as 0, and an odd trailing digit is ignored.
    return 0;
  };
  forwards_.clear();
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int value = digit(hex[i]) * 16 + digit(hex[i + 1]);
    for (int bit = 0; bit < 8; ++bit) forwards_.push_back(((value >> bit) & 1) != 0);
  }
}

void TPolyLineAreaElement::InsertElement(int index, TElement* element) {
  const int before = GetCount();
  TAreaElement::InsertElement(index, element);
  // Shifts bits only when the insert added a child at an index that already has a bit; inserts
  // beyond the bits need none, since missing bits read forwards.
  if (GetCount() > before && index < static_cast<int>(forwards_.size())) {
    forwards_.insert(forwards_.begin() + index, true);
  }
}

void TPolyLineAreaElement::RemoveBit(int index) {
  if (index >= 0 && index < static_cast<int>(forwards_.size())) {
    forwards_.erase(forwards_.begin() + index);
  }
}

void TPolyLineAreaElement::SetElementToRemove(TElement* element) {
  const int index = IndexOf(element);
  TAreaElement::SetElementToRemove(element);
  // The bit is dropped only when the element actually left that index.
  if (index >= 0 && IndexOf(element) != index) RemoveBit(index);
}

void TPolyLineAreaElement::FreeElement(TElement* element) {
  const int index = IndexOf(element);
  TAreaElement::FreeElement(element);
  if (index >= 0) RemoveBit(index);
}

// ---- operations ----

void AddHole(TAreaElement& area, TAreaElement* hole) {
  if (hole == nullptr || hole == &area) return;
  THolesEntity* holes = area.GetHoles();
  // Created on demand, with its owner area set before it is installed.
  if (holes == nullptr) {
    holes = new THolesEntity();
    holes->SetOwnerArea(&area);
    area.SetHoles(holes);
  }
  AddWithExtent(*holes, hole);
  hole->SetIsHole(true);
}

bool ContainsPoint(TAreaElement& area, double x, double y) {
  // A point in the outer ring but inside a hole counts as outside.
  if (!geometry::RingContains(area.Ring(), x, y)) return false;
  return HoleAt(area, x, y) == nullptr;
}

TAreaElement* HoleAt(TAreaElement& area, double x, double y) {
  for (TAreaElement* hole : area.HoleAreas()) {
    if (geometry::RingContains(hole->Ring(), x, y)) return hole;
  }
  return nullptr;
}

bool NearTo(TElement& object, double x, double y, double distance) {
  const double d = std::fabs(distance);
  if (object.IsA(TPointElement::StaticClass()) || object.IsA(TTextElement::StaticClass())) {
    auto& o = static_cast<TSpaceEntity&>(object);
    // Points and texts are near when the straight-line distance is strictly below d.
    return std::hypot(o.GetX() - x, o.GetY() - y) < d;
  }
  if (object.IsA(TAreaElement::StaticClass())) {
    auto& area = static_cast<TAreaElement&>(object);
    const TRectangle& r = area.Rect();
    // The rectangle widened by d only rejects far points; the point must then lie in the area
    // itself.
    const bool in_rect = x >= r.GetMinX() - d && x <= r.GetMaxX() + d && y >= r.GetMinY() - d &&
                         y <= r.GetMaxY() + d;
    return in_rect && ContainsPoint(area, x, y);
  }
  if (object.IsA(TPolyElement::StaticClass())) {
    return geometry::PolylineNear(static_cast<TPolyElement&>(object).Ring(), x, y, distance);
  }
  return false;
}

}  // namespace lhx
