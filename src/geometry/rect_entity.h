// Entities with a bounding rectangle and a reference point, and the small classes built on
// them (drawn rectangles, texts, selections, geometry holders, spatial index cells).
#pragma once

#include <string>

#include "framework/entity.h"
#include "geometry/rectangle.h"

namespace lhx {

class TRectEntity : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TRectEntity, TOwnerEntity)

 public:
  // Named positions of the reference point within the rectangle (fractions of the width and
  // height); rpUser leaves the point where it was put.
  enum RefPosition {
    rpUser,
    rpLeftBottom,
    rpLeftCenter,
    rpLeftTop,
    rpCenterBottom,
    rpCenter,
    rpCenterTop,
    rpRightBottom,
    rpRightCenter,
    rpRightTop
  };

  TRectangle& Rect() { return rect_; }
  const TRectangle& Rect() const { return rect_; }

  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  double GetMinX() const { return rect_.GetMinX(); }
  double GetMinY() const { return rect_.GetMinY(); }
  double GetMaxX() const { return rect_.GetMaxX(); }
  double GetMaxY() const { return rect_.GetMaxY(); }
  void SetMinX(double v) { rect_.SetMinX(v); }
  void SetMinY(double v) { rect_.SetMinY(v); }
  void SetMaxX(double v) { rect_.SetMaxX(v); }
  void SetMaxY(double v) { rect_.SetMaxY(v); }
  bool GetIsValid() const { return rect_.IsValid(); }
  double GetWidth() const { return rect_.GetWidth(); }
  double GetHeight() const { return rect_.GetHeight(); }
  double GetCenterX() const { return (rect_.GetMinX() + rect_.GetMaxX()) / 2; }
  double GetCenterY() const { return (rect_.GetMinY() + rect_.GetMaxY()) / 2; }

  // The position is the reference point as an absolute coordinate; setting it moves the
  // rectangle (an empty axis becomes the single value).
  double GetX() const { return GetAbsRefX(); }
  double GetY() const { return GetAbsRefY(); }
  void SetX(double x);
  void SetY(double y);

  // The reference point as a fraction of the size, as an offset from the minimum corner and
  // as an absolute coordinate.
  double GetRelRefX() const;
  double GetRelRefY() const;
  void SetRelRefX(double v);
  void SetRelRefY(double v);
  double GetDeltaRefX() const { return delta_ref_x_; }
  double GetDeltaRefY() const { return delta_ref_y_; }
  void SetDeltaRefX(double v) { delta_ref_x_ = v; }
  void SetDeltaRefY(double v) { delta_ref_y_ = v; }
  double GetAbsRefX() const { return rect_.GetMinX() + delta_ref_x_; }
  double GetAbsRefY() const { return rect_.GetMinY() + delta_ref_y_; }
  void SetAbsRefX(double v) { delta_ref_x_ = v - rect_.GetMinX(); }
  void SetAbsRefY(double v) { delta_ref_y_ = v - rect_.GetMinY(); }

  const std::string& GetHorizAllign() const { return horiz_allign_; }
  void SetHorizAllign(const std::string& v) { horiz_allign_ = v; }
  const std::string& GetVertAllign() const { return vert_allign_; }
  void SetVertAllign(const std::string& v) { vert_allign_ = v; }
  int GetRefPosition() const { return ref_position_; }
  void SetRefPosition(int position);

  void SetDeltaX(double dx) { rect_.MoveBy(dx, 0); }
  void SetDeltaY(double dy) { rect_.MoveBy(0, dy); }
  bool GetUpdateNoReset() const { return update_no_reset_; }
  void SetUpdateNoReset(bool v) { update_no_reset_ = v; }

 private:
  TRectangle rect_;
  int index_ = 0;
  double delta_ref_x_ = 0;
  double delta_ref_y_ = 0;
  std::string horiz_allign_;
  std::string vert_allign_;
  int ref_position_ = rpUser;
  bool update_no_reset_ = false;
};

// Extends the entity's rectangle by the element: a coordinate as a point, a rectangle
// entity by its rectangle, a rectangle by itself; anything else leaves it.
void ExtentBy(TRectEntity& entity, TElement* element);
// ExtentBy, then adds the element to the entity with SetNextElement.
void AddWithExtent(TRectEntity& entity, TElement* element);

class TDrawRectangle : public TRectEntity {
  LHX_ELEMENT_CLASS(TDrawRectangle, TRectEntity)

 public:
  int pen_color = 0;
  int pen_style = 0;
  int pen_width = 0;
  int brush_color = 0;
  int brush_style = 0;
};

class TText : public TRectEntity {
  LHX_ELEMENT_CLASS(TText, TRectEntity)

 public:
  std::string text;
  double orientation = 0;
  int color = 0;
  std::string font_name;
  int font_style = 0;
  int charset = 0;
};

// A selection: its name is that of the first element it holds.
class TSelectedElement : public TRectEntity {
  LHX_ELEMENT_CLASS(TSelectedElement, TRectEntity)

 public:
  std::string GetSelectName();
};

// Holds its geometry as a child rectangle entity.
class TGeometryElement : public TRectEntity {
  LHX_ELEMENT_CLASS(TGeometryElement, TRectEntity)

 public:
  TRectEntity* GetGeometry();
  bool GetNoGeometry() const { return no_geometry_; }
  void SetNoGeometry(bool v) { no_geometry_ = v; }

 private:
  bool no_geometry_ = false;
};

class TSpaceRect : public TRectEntity {
  LHX_ELEMENT_CLASS(TSpaceRect, TRectEntity)

 public:
  bool GetLast() const { return last_; }
  void SetLast(bool v) { last_ = v; }

 private:
  bool last_ = false;
};

class TSpaceLineBegEndCell : public TSpaceRect {
  LHX_ELEMENT_CLASS(TSpaceLineBegEndCell, TSpaceRect)
};

}  // namespace lhx
