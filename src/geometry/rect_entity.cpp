/*
 * Builds the reflected property tables for the rectangle entity and the small classes derived from
 * it, and does the reference-point arithmetic. The reference point is stored as an offset
 * (DeltaRef) from the rectangle's minimum corner, so moving the rectangle carries the point along.
 * RelRef and AbsRef are computed from that offset and the current size and minimum. SetRefPosition
 * turns a named position into RelRef fractions, so the rectangle must already be valid or the
 * offset becomes 0. ExtentBy and AddWithExtent grow an entity's rectangle from the elements given
 * to it.
 */
#include "geometry/rect_entity.h"

#include <cmath>

namespace lhx {

const ClassInfo& TRectEntity::StaticClass() {
  using R = TRectEntity;
  // Only Index, the four corners, DeltaRef, the two alignments and RefPosition have no NotStored
  // after them. The reference point is therefore restored from DeltaRef, the offset form, and not
  // from the absolute or relative forms derived from it.
  static const ClassInfo info =
      ClassBuilder<R>("TRectEntity")
          .Integer("Index", &R::GetIndex, &R::SetIndex)
          .Float("MinX", &R::GetMinX, &R::SetMinX)
          .Float("MinY", &R::GetMinY, &R::SetMinY)
          .Float("MaxX", &R::GetMaxX, &R::SetMaxX)
          .Float("MaxY", &R::GetMaxY, &R::SetMaxY)
          .Boolean("IsValid", &R::GetIsValid)
          .NotStored()
          .Float("Width", &R::GetWidth)
          .NotStored()
          .Float("Height", &R::GetHeight)
          .NotStored()
          .Float("CenterX", &R::GetCenterX)
          .NotStored()
          .Float("CenterY", &R::GetCenterY)
          .NotStored()
          .Float("X", &R::GetX, &R::SetX)
          .NotStored()
          .Float("Y", &R::GetY, &R::SetY)
          .NotStored()
          .Float("RelRefX", &R::GetRelRefX, &R::SetRelRefX)
          .NotStored()
          .Float("RelRefY", &R::GetRelRefY, &R::SetRelRefY)
          .NotStored()
          .Float("DeltaRefX", &R::GetDeltaRefX, &R::SetDeltaRefX)
          .Float("DeltaRefY", &R::GetDeltaRefY, &R::SetDeltaRefY)
          .Float("AbsRefX", &R::GetAbsRefX, &R::SetAbsRefX)
          .NotStored()
          .Float("AbsRefY", &R::GetAbsRefY, &R::SetAbsRefY)
          .NotStored()
          .String("HorizAllign", &R::GetHorizAllign, &R::SetHorizAllign)
          .String("VertAllign", &R::GetVertAllign, &R::SetVertAllign)
          .Enumeration("RefPosition",
                       {"rpUser", "rpLeftBottom", "rpLeftCenter", "rpLeftTop", "rpCenterBottom",
                        "rpCenter", "rpCenterTop", "rpRightBottom", "rpRightCenter", "rpRightTop"},
                       &R::GetRefPosition, &R::SetRefPosition)
          .Float("DeltaX", nullptr, &R::SetDeltaX)
          .NotStored()
          .Float("DeltaY", nullptr, &R::SetDeltaY)
          .NotStored()
          .Boolean("UpdateNoReset", &R::GetUpdateNoReset, &R::SetUpdateNoReset)
          .NotStored()
          .Build();
  return info;
}

namespace {

// An axis without a value yet: the rectangle was never extended along it.
bool AxisEmpty(double min, double max) {
  // A rectangle after Reset has min 1E30 and max -1E30, so it fails both the order test and the
  // magnitude test.
  return min > max || std::fabs(min) >= TRectangle::kEmpty || std::fabs(max) >= TRectangle::kEmpty;
}

}  // namespace

void TRectEntity::SetX(double x) {
  // Moving an empty axis would only shift the ±1E30 sentinels, so the axis is collapsed to the
  // single value and the offset cleared. For example, a new rectangle with SetX(5) gets MinX =
  // MaxX = 5 and its reference point at 5.
  if (AxisEmpty(rect_.GetMinX(), rect_.GetMaxX())) {
    rect_.SetMinX(x);
    rect_.SetMaxX(x);
    delta_ref_x_ = 0;
  } else {
    // Shifts by the gap between the wanted and the current reference point. For example, with X
    // from 10 to 20 and DeltaRefX 5, the reference point is 15; SetX(30) moves by 15, to 25..35,
    // and the point lands on 30.
    rect_.MoveBy(x - GetAbsRefX(), 0);
  }
}

void TRectEntity::SetY(double y) {
  if (AxisEmpty(rect_.GetMinY(), rect_.GetMaxY())) {
    rect_.SetMinY(y);
    rect_.SetMaxY(y);
    delta_ref_y_ = 0;
  } else {
    rect_.MoveBy(0, y - GetAbsRefY());
  }
}

double TRectEntity::GetRelRefX() const {
  const double w = GetWidth();
  // Zero width or an invalid rectangle gives 0, so there is no division by zero and no ratio
  // computed from sentinel values.
  return w > 0 && rect_.IsValid() ? delta_ref_x_ / w : 0;
}

double TRectEntity::GetRelRefY() const {
  const double h = GetHeight();
  return h > 0 && rect_.IsValid() ? delta_ref_y_ / h : 0;
}

void TRectEntity::SetRelRefX(double v) {
  // The fraction is stored as an absolute offset at the current width, so later size changes do
  // not rescale it.
  delta_ref_x_ = rect_.IsValid() ? v * GetWidth() : 0;
}
void TRectEntity::SetRelRefY(double v) {
  delta_ref_y_ = rect_.IsValid() ? v * GetHeight() : 0;
}

void TRectEntity::SetRefPosition(int position) {
  // Rows are indexed by the RefPosition value, with the x fraction first and the y fraction
  // second; the rpUser row is never read. For example, rpRightCenter (8) gives {1, 0.5}.
  static const double kFractions[][2] = {{0, 0},     {0, 0},   {0, 0.5}, {0, 1},   {0.5, 0},
                                         {0.5, 0.5}, {0.5, 1}, {1, 0},   {1, 0.5}, {1, 1}};
  // Values outside the enum are ignored and the previous position is kept.
  if (position < rpUser || position > rpRightTop) return;
  ref_position_ = position;
  // rpUser only records the choice and leaves the current offset unchanged.
  if (position == rpUser) return;
  // For example, width 10, height 4 and rpCenter give DeltaRef (5, 2).
  SetRelRefX(kFractions[position][0]);
  SetRelRefY(kFractions[position][1]);
}

void ExtentBy(TRectEntity& entity, TElement* element) {
  if (element == nullptr) return;
  // Classes are tested in this order and the first match wins. A single coordinate makes an empty
  // rectangle a degenerate, valid one.
  if (element->IsA(TCoordinate::StaticClass())) {
    auto* c = static_cast<TCoordinate*>(element);
    entity.Rect().ExtendByPoint(c->GetX(), c->GetY());
  } else if (element->IsA(TRectEntity::StaticClass())) {
    // ExtendByRect skips invalid rectangles, so an entity that was never extended does not widen
    // this one.
    entity.Rect().ExtendByRect(static_cast<TRectEntity*>(element)->Rect());
  } else if (element->IsA(TRectangle::StaticClass())) {
    entity.Rect().ExtendByRect(*static_cast<TRectangle*>(element));
  }
}

void AddWithExtent(TRectEntity& entity, TElement* element) {
  // A null element still reaches SetNextElement, because ExtentBy only returns early for it.
  ExtentBy(entity, element);
  entity.SetNextElement(element);
}

const ClassInfo& TDrawRectangle::StaticClass() {
  using R = TDrawRectangle;
  static const ClassInfo info =
      ClassBuilder<R>("TDrawRectangle")
          .Integer(
              "PenColor", [](R& r) { return r.pen_color; },
              [](R& r, int64_t v) { r.pen_color = static_cast<int>(v); })
          .Integer(
              "PenStyle", [](R& r) { return r.pen_style; },
              [](R& r, int64_t v) { r.pen_style = static_cast<int>(v); })
          .Integer(
              "PenWidth", [](R& r) { return r.pen_width; },
              [](R& r, int64_t v) { r.pen_width = static_cast<int>(v); })
          .Integer(
              "BrushColor", [](R& r) { return r.brush_color; },
              [](R& r, int64_t v) { r.brush_color = static_cast<int>(v); })
          .Integer(
              "BrushStyle", [](R& r) { return r.brush_style; },
              [](R& r, int64_t v) { r.brush_style = static_cast<int>(v); })
          .Build();
  return info;
}

const ClassInfo& TText::StaticClass() {
  using R = TText;
  static const ClassInfo info =
      ClassBuilder<R>("TText")
          .String(
              "Text", [](R& r) { return r.text; }, [](R& r, const std::string& v) { r.text = v; })
          .Float(
              "Orientation", [](R& r) { return r.orientation; },
              [](R& r, double v) { r.orientation = v; })
          .Integer(
              "Color", [](R& r) { return r.color; },
              [](R& r, int64_t v) { r.color = static_cast<int>(v); })
          .String(
              "FontName", [](R& r) { return r.font_name; },
              [](R& r, const std::string& v) { r.font_name = v; })
          .Integer(
              "FontStyle", [](R& r) { return r.font_style; },
              [](R& r, int64_t v) { r.font_style = static_cast<int>(v); })
          .Integer(
              "Charset", [](R& r) { return r.charset; },
              [](R& r, int64_t v) { r.charset = static_cast<int>(v); })
          .Build();
  return info;
}

const ClassInfo& TSelectedElement::StaticClass() {
  // SelectName is read-only and worked out from the first held element each time it is read.
  static const ClassInfo info = ClassBuilder<TSelectedElement>("TSelectedElement")
                                    .String("SelectName", &TSelectedElement::GetSelectName)
                                    .NotStored()
                                    .Build();
  return info;
}

std::string TSelectedElement::GetSelectName() {
  // Returns an empty name when there are no elements or the first one is null.
  if (GetCount() == 0 || GetElement(0) == nullptr) return {};
  return GetElement(0)->GetName();
}

const ClassInfo& TGeometryElement::StaticClass() {
  using R = TGeometryElement;
  static const ClassInfo info = ClassBuilder<R>("TGeometryElement")
                                    .Object<TRectEntity>("Geometry", [](R& r) -> TElement* { return r.GetGeometry(); })
                                    .NotStored()
                                    .Boolean("NoGeometry", &R::GetNoGeometry, &R::SetNoGeometry)
                                    .Build();
  return info;
}

TRectEntity* TGeometryElement::GetGeometry() {
  // The static_cast relies on FindElementByClass returning either null or an element of the
  // requested class.
  return static_cast<TRectEntity*>(FindElementByClass(TRectEntity::StaticClass()));
}

const ClassInfo& TSpaceRect::StaticClass() {
  static const ClassInfo info = ClassBuilder<TSpaceRect>("TSpaceRect")
                                    .Boolean("Last", &TSpaceRect::GetLast, &TSpaceRect::SetLast)
                                    .Build();
  return info;
}

const ClassInfo& TSpaceLineBegEndCell::StaticClass() {
  // Its Count is the entity's own read-only Count.
  static const ClassInfo info = ClassBuilder<TSpaceLineBegEndCell>("TSpaceLineBegEndCell").Build();
  return info;
}

}  // namespace lhx
