// Polylines and areas: map objects whose children are their vertices (2D coordinates), and
// areas with holes. An area's ring is closed from the last vertex back to the first.
#pragma once

#include <string>
#include <vector>

#include "geometry/ring_geometry.h"
#include "geometry/space_entity.h"

namespace lhx {

class TPolyElement : public TSpaceEntity {
  LHX_ELEMENT_CLASS(TPolyElement, TSpaceEntity)

 public:
  // The child at `index` when it is a 2D coordinate, else null.
  T2DCoordinate* Vertex(int index);
  // The vertex values; 0 beyond the last vertex.
  double VertexX(int index);
  double VertexY(int index);
  // Vertex `index` counted from the start, or from the end when `forwards` is false.
  T2DCoordinate* VertexFrom(int index, bool forwards);
  // Appends copies of the vertices of `source`, in order or in reverse order.
  void AddVertices(TPolyElement& source, bool forwards);
  // Appends a new vertex and extends the rectangle by it.
  void AddVertex(double x, double y);

  // The vertices in order: the coordinate children, up to the first child that is not one.
  virtual std::vector<geometry::Point> Ring();

  int GetCoordsCount() { return GetCount(); }
  double GetLength();
  // The signed area of the vertex ring.
  virtual double GetArea1();
};

class TPolyLineElement : public TPolyElement {
  LHX_ELEMENT_CLASS(TPolyLineElement, TPolyElement)
};

class TPolyLineString : public TPolyLineElement {
  LHX_ELEMENT_CLASS(TPolyLineString, TPolyLineElement)

 protected:
  bool CreatesContainerOnWrite() const override { return true; }
};

class TAreaElement;

// Holds the holes of one area.
class THolesEntity : public TRectEntity {
  LHX_ELEMENT_CLASS(THolesEntity, TRectEntity)

 public:
  TAreaElement* GetOwnerArea() const { return owner_area_.Get(); }
  void SetOwnerArea(TAreaElement* area) { owner_area_ = area; }

 private:
  WeakRef<TAreaElement> owner_area_;
};

class TAreaElement : public TPolyElement {
  LHX_ELEMENT_CLASS(TAreaElement, TPolyElement)

 public:
  ~TAreaElement() override;

  THolesEntity* GetHoles() const { return holes_.Get(); }
  // Takes the holes entity; the previous one is released.
  void SetHoles(THolesEntity* holes);
  bool GetIsHole() const { return is_hole_; }
  void SetIsHole(bool v) { is_hole_ = v; }
  // The area whose holes entity holds this one, or null.
  TAreaElement* GetHoleOwnerArea();
  // The signed area of the ring; also kept in SavedArea.
  double GetWholeArea();
  // WholeArea minus the absolute WholeArea of every hole.
  double GetArea1() override;
  double GetSavedArea() const { return saved_area_; }
  void SetSavedArea(double v) { saved_area_ = v; }

  // The areas held by the holes entity.
  std::vector<TAreaElement*> HoleAreas();

 private:
  WeakRef<THolesEntity> holes_;
  bool is_hole_ = false;
  double saved_area_ = 0;
};

class TAreaString : public TAreaElement {
  LHX_ELEMENT_CLASS(TAreaString, TAreaElement)

 protected:
  bool CreatesContainerOnWrite() const override { return true; }
};

// An area whose ring is made of its polyline children, each used forwards or backwards.
// The directions are bits kept with their polylines when children are inserted or removed.
class TPolyLineAreaElement : public TAreaElement {
  LHX_ELEMENT_CLASS(TPolyLineAreaElement, TAreaElement)

 public:
  std::vector<geometry::Point> Ring() override;

  // Whether polyline child `index` is used forwards (true beyond the known bits).
  bool LineForwards(int index) const;
  void SetLineForwards(int index, bool forwards);
  // Appends a polyline used in the given direction.
  void AddLine(TPolyLineElement* line, bool forwards);

  // The directions as hexadecimal text: bit i in byte i / 8, least significant bit first.
  std::string GetLinesOriginesHex() const;
  void SetLinesOriginesHex(const std::string& hex);

  void InsertElement(int index, TElement* element) override;
  void SetElementToRemove(TElement* element) override;
  void FreeElement(TElement* element) override;

 private:
  void RemoveBit(int index);
  std::vector<bool> forwards_;
};

// Creates the area's holes entity on first use, adds the hole extending the holes'
// rectangle, and marks it as a hole.
void AddHole(TAreaElement& area, TAreaElement* hole);
// Inside the ring and inside none of the holes.
bool ContainsPoint(TAreaElement& area, double x, double y);
// The first hole whose ring contains the point, or null.
TAreaElement* HoleAt(TAreaElement& area, double x, double y);
// Points and texts: nearer than |distance| to the position. Polylines: some segment is
// within the distance. Areas: inside the rectangle enlarged by the distance and inside
// the area. Anything else: false.
bool NearTo(TElement& object, double x, double y, double distance);

}  // namespace lhx
