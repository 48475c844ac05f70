/*
 * Exercises the geometry model through small hand-built shapes. It covers rectangles and rectangle
 * entities that grow with their children, and areas whose vertex order gives the sign of their
 * area. It also covers holes that subtract from an owner, ring and segment hit tests, polylines
 * joined into areas with per-line direction bits, attribute containers and coordinate classes.
 * Only the coordinate test registers classes, and it does so before its copy and lookup.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/class_registry.h"
#include "framework/kasor_message.h"
#include "framework/list_elements.h"
#include "geometry/poly_elements.h"
#include "geometry/register_geometry.h"
#include "platform/number_settings.h"

namespace lhx {
namespace {

// Vertices are added in the given order, so that order decides the sign of GetWholeArea; the
// caller owns the result.
std::unique_ptr<TAreaElement> Area(std::initializer_list<geometry::Point> points) {
  auto area = std::make_unique<TAreaElement>();
  for (const auto& p : points) area->AddVertex(p.x, p.y);
  return area;
}

// The first point makes a zero-size rectangle at (2, 3), and an invalid rectangle adds nothing. A
// valid one at (-1, 10) widens x to -1..2, a width of 3.
TEST(Rectangle, EmptyUntilExtendedAndIgnoresInvalidOthers) {
  TRectangle r;
  EXPECT_FALSE(r.IsValid());
  r.ExtendByPoint(2, 3);
  EXPECT_TRUE(r.IsValid());
  EXPECT_EQ(r.GetMinX(), 2);
  EXPECT_EQ(r.GetMaxY(), 3);
  TRectangle empty;
  r.ExtendByRect(empty);
  EXPECT_EQ(r.GetMinX(), 2);
  EXPECT_EQ(r.GetMaxX(), 2);
  TRectangle other;
  other.ExtendByPoint(-1, 10);
  r.ExtendByRect(other);
  EXPECT_EQ(r.GetMinX(), -1);
  EXPECT_EQ(r.GetMaxY(), 10);
  EXPECT_EQ(r.GetWidth(), 3);
}

TEST(RectEntity, PositionMovesTheRectangleAndAddWithExtentGrowsIt) {
  TRectEntity e;
  e.SetX(5);
  e.SetY(7);
  EXPECT_TRUE(e.GetIsValid());
  EXPECT_EQ(e.GetMinX(), 5);
  // The entity starts as the point (5, 7), and the child at (9, 11) extends it to x 5..9, y 7..11.
  AddWithExtent(e, new T2DCoordinate(9, 11));
  EXPECT_EQ(e.GetCount(), 1);
  EXPECT_EQ(e.GetMaxX(), 9);
  // With the reference at the centre the position reads (7, 9), and setting x to 17 shifts both
  // edges by 10.
  e.SetRefPosition(TRectEntity::rpCenter);
  EXPECT_EQ(e.GetX(), 7);
  EXPECT_EQ(e.GetY(), 9);
  e.SetX(17);  // moves the whole rectangle
  EXPECT_EQ(e.GetMinX(), 15);
  EXPECT_EQ(e.GetMaxX(), 19);
  // Setting DeltaY keeps the centre at y 9 and puts the bottom edge at 8.
  e.SetPropertyText("DeltaY", "1");
  EXPECT_EQ(e.GetMinY(), 8);
}

TEST(Area, SignedAreaLengthAndHoles) {
  // The unit square in opposite orders: (0,0), (1,0), (1,1), (0,1) gives -1, and its reverse gives
  // +1.
  EXPECT_EQ(Area({{0, 0}, {1, 0}, {1, 1}, {0, 1}})->GetWholeArea(), -1);
  EXPECT_EQ(Area({{0, 1}, {1, 1}, {1, 0}, {0, 0}})->GetWholeArea(), 1);

  TPolyLineElement line;
  line.AddVertex(0, 0);
  line.AddVertex(3, 4);
  EXPECT_EQ(line.GetLength(), 5);
  EXPECT_EQ(line.GetCoordsCount(), 2);

  // Area 10 (clockwise in these axes) with a hole of area -2.
  auto area = Area({{0, 5}, {2, 5}, {2, 0}, {0, 0}});
  ASSERT_EQ(area->GetWholeArea(), 10);
  auto* hole = Area({{0.5, 0.5}, {1.5, 0.5}, {1.5, 2.5}, {0.5, 2.5}}).release();
  ASSERT_EQ(hole->GetWholeArea(), -2);
  // Area1 is the whole 10 less the hole's 2, while the saved area keeps 10.
  AddHole(*area, hole);
  EXPECT_EQ(area->GetArea1(), 8);
  EXPECT_EQ(area->GetSavedArea(), 10);
  EXPECT_TRUE(hole->GetIsHole());
  EXPECT_EQ(hole->GetHoleOwnerArea(), area.get());
  EXPECT_EQ(area->GetPropertyText("Area1"), "8");

  // (1.8, 4) lies above the hole, whose y runs 0.5..2.5, and (3, 1) lies right of the shell's x
  // range 0..2.
  EXPECT_TRUE(ContainsPoint(*area, 1.8, 4));
  EXPECT_FALSE(ContainsPoint(*area, 1, 1));  // in the hole
  EXPECT_EQ(HoleAt(*area, 1, 1), hole);
  EXPECT_FALSE(ContainsPoint(*area, 3, 1));
  // For an area, NearTo holds for an interior point 0.2 from the nearest edge at tolerance 0.1,
  // but not for a point in the hole.
  EXPECT_TRUE(NearTo(*area, 1.8, 4, 0.1));
  EXPECT_FALSE(NearTo(*area, 1, 1, 0.1));
}

TEST(Area, RingTestAtVerticesAndDegenerateRings) {
  // A diamond: the ray from points at the height of the side vertices passes through
  // a vertex; the ring crosses only where it goes on to the other side.
  auto diamond = Area({{0, 0}, {2, 2}, {4, 0}, {2, -2}});
  // From (-1, 0) the ray meets both side vertices, each a real crossing, so two crossings leave it
  // outside; from (-1, 2) the ray only touches the top vertex.
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{2, 0, true},    {-1, 0, false}, {5, 0, false},    {2, 1.9, true},
               {2, 2.1, false}, {-1, 2, false}, {3.9, 0.05, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ContainsPoint(*diamond, c.x, c.y), c.inside) << c.x << "," << c.y;
  }
  // A concave ring whose top vertex the ray touches without crossing (a "V" notch).
  auto notch = Area({{0, 0}, {4, 0}, {4, 4}, {3, 4}, {2, 2}, {1, 4}, {0, 4}});
  // (0.5, 2) is level with the notch's bottom vertex (2, 2), whose edges both rise, so that vertex
  // adds no crossing; (2, 3) lies in the notch.
  EXPECT_TRUE(ContainsPoint(*notch, 0.5, 2));
  EXPECT_FALSE(ContainsPoint(*notch, 2, 3));
  EXPECT_FALSE(ContainsPoint(*Area({{0, 0}, {5, 5}}), 1, 1));
  TAreaElement not_coords;
  // With a rectangle entity and a single coordinate as its elements, the area is 0.
  not_coords.SetNextElement(new TRectEntity());
  not_coords.SetNextElement(new T2DCoordinate(1, 1));
  EXPECT_EQ(not_coords.GetWholeArea(), 0);
}

TEST(Polyline, NearToSegmentsButNotBeyondTheEnds) {
  TPolyLineElement line;
  line.AddVertex(0, 0);
  line.AddVertex(10, 0);
  line.AddVertex(10, 10);
  line.AddVertex(20, 20);
  // 0.5 from the first segment is near at tolerance 1 and 1.5 is not; (15, 15.5) is about 0.35
  // from the diagonal.
  EXPECT_TRUE(NearTo(line, 5, 0.5, 1));
  EXPECT_FALSE(NearTo(line, 5, 1.5, 1));
  EXPECT_TRUE(NearTo(line, 10.5, 5, 1));
  EXPECT_TRUE(NearTo(line, 15, 15.5, 1));
  EXPECT_FALSE(NearTo(line, -0.5, 0, 1));  // beyond the first end
  TPointElement point;
  point.SetX(1);
  point.SetY(1);
  // A negative tolerance still finds a point 0.5 away, and at tolerance 1 a point exactly 1 away
  // is not near.
  EXPECT_TRUE(NearTo(point, 1.5, 1, -1));
  EXPECT_FALSE(NearTo(point, 2, 1, 1));
}

TEST(PolyLineArea, RingFromLinesAndDirectionBitsFollowTheirLines) {
  TPolyLineAreaElement area;
  auto line = [](std::initializer_list<geometry::Point> points) {
    auto* l = new TPolyLineElement();
    for (const auto& p : points) l->AddVertex(p.x, p.y);
    return l;
  };
  // The second line, taken backwards, closes the ring (0,0), (1,0), (1,1), (0,1), which gives -1.
  // Bit i is set when line i runs forwards.
  area.AddLine(line({{0, 0}, {1, 0}, {1, 1}}), true);
  area.AddLine(line({{0, 0}, {0, 1}, {1, 1}}), false);
  EXPECT_EQ(area.GetLinesOriginesHex(), "01");
  EXPECT_EQ(area.GetWholeArea(), -1);
  TPolyLineElement* spare = line({{5, 5}});
  // Inserting a forwards line at index 0 shifts the existing bits up one place, and freeing it
  // shifts them back.
  area.InsertElement(0, spare);
  EXPECT_EQ(area.GetLinesOriginesHex(), "03");  // forwards, forwards, backwards
  area.FreeElement(spare);
  EXPECT_EQ(area.GetLinesOriginesHex(), "01");
  area.SetLinesOriginesHex("03");
  EXPECT_TRUE(area.LineForwards(1));
}

TEST(SpaceEntity, AttributesGoToTheContainer) {
  TPointElement plain;
  EXPECT_EQ(plain.GetSpaceID(), -1);
  EXPECT_EQ(plain.GetGroup(), -1);
  plain.SetPropertyText("DRUH", "5");  // no container: nothing to set
  EXPECT_FALSE(plain.HasProperty("DRUH"));

  TAreaString area;
  area.SetPropertyText("DRUH", "5");
  area.SetPropertyText("Angle", "2");
  EXPECT_TRUE(area.HasProperty("druh"));
  EXPECT_EQ(area.GetPropertyText("DRUH"), "5");
  EXPECT_EQ(area.GetAngle(), 2);
  area.SetSpaceID(42);
  EXPECT_EQ(area.GetSpaceID(), 42);
  area.SetProperties(new TDynamicProperties());  // the old container is freed
  EXPECT_EQ(area.GetSpaceID(), 0);

  EXPECT_FALSE(area.GetIsDone());
  area.SetIsDone(true);
  EXPECT_EQ(area.GetID(), 0);

  // Message 57 hands a string-attributed object a child; a plain object leaves it.
  TKasorMessage message;
  message.SetMessage(kAddChildMessage);
  message.SetData(new T2DCoordinate(1, 1));
  bool handled = false;
  // The plain point keeps no child, while the area string takes the coordinate and sets handled.
  plain.HandleMessage(message, handled);
  EXPECT_EQ(plain.GetCount(), 0);
  area.HandleMessage(message, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(area.GetCount(), 1);
}

TEST(Coordinates, StoredValuesFollowTheClass) {
  RegisterGeometryClasses();
  TCoordinate base;
  base.SetX(3);
  // The base class keeps no values, so x reads -1 after SetX, and a 2D coordinate likewise reads
  // -1 for z.
  EXPECT_EQ(base.GetX(), -1);
  T3DCoordinate c(1, 2, 3);
  c.SetCS(2);
  // The copy keeps the source's class, z and coordinate system.
  std::unique_ptr<TCoordinate> copy(c.CreateCopy());
  EXPECT_EQ(copy->ClassName(), "T3DCoordinate");
  EXPECT_EQ(copy->GetZ(), 3);
  EXPECT_EQ(copy->GetCS(), 2);
  T2DCoordinate flat(1, 2);
  EXPECT_EQ(flat.GetZ(), -1);
  EXPECT_NE(FindClass("TPolyLineAreaElement"), nullptr);
}

}  // namespace
}  // namespace lhx
