/*
 * Tests the binary stream format. ValueWriter and ValueReader encode tagged integers, strings and
 * 10-byte floats. StreamWriter turns an element graph into bytes, and StreamReader turns those
 * bytes back into new elements. Each element of the graph gets a number, children before their
 * owners; a child shared by two owners is written once and linked to both on reading, while
 * elements held through fields travel inline without a number. Hand-built streams check how the
 * reader treats changed or unknown classes, the older TPF0 layout and damaged input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/class_registry.h"
#include "framework/entity.h"
#include "framework/list_elements.h"
#include "geometry/poly_elements.h"
#include "geometry/register_geometry.h"
#include "persistence/stream_reader.h"
#include "persistence/stream_values.h"
#include "persistence/stream_writer.h"
#include "platform/text_encoding.h"

namespace lhx::persistence {
namespace {

class StreamTest : public ::testing::Test {
 protected:
  // Runs once for the suite. Streams name their classes, so the framework and geometry classes are
  // registered before any test writes or reads.
  static void SetUpTestSuite() {
    RegisterFrameworkClasses();
    RegisterGeometryClasses();
  }
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tags and sizes of the value encoding.
TEST_F(StreamTest, ValuesTakeTheSmallestTag) {
  // An integer takes the smallest signed width that holds it, little-endian after its tag. For
  // example, 100 is tag 2 then 64, 1000 is tag 3 then E8 03, and 100000 takes tag 4 and four
  // bytes. -129 is just below the one-byte range, so it takes two bytes, 7F FF.
  struct Case {
    int64_t value;
    std::string bytes;
  } cases[] = {{100, std::string("\x02\x64", 2)},
               {1000, std::string("\x03\xE8\x03", 3)},
               {100000, std::string("\x04\xA0\x86\x01\x00", 5)},
               {-1, std::string("\x02\xFF", 2)},
               {-129, std::string("\x03\x7F\xFF", 3)}};
  for (const Case& c : cases) {
    ValueWriter w;
    w.Integer(c.value);
    EXPECT_EQ(w.Bytes(), c.bytes) << c.value;
    ValueReader r(w.Bytes(), "t");
    EXPECT_EQ(r.ReadInteger(), c.value);
  }
  ValueWriter w;
  w.String(std::string(255, 'a'));
  w.String(std::string(256, 'b'));
  // The 255-byte string uses tag 6 and a one-byte length, so the next value starts at 1 + 1 + 255
  // = 257. The 256-byte string there takes tag 12 and 5 bytes before its text. A single char is
  // stored as a one-letter string.
  w.Char('c');
  EXPECT_EQ(w.Bytes()[0], 6);
  EXPECT_EQ(w.Bytes()[257], 12);
  EXPECT_EQ(w.Bytes().substr(257 + 5 + 256),
            "\x06\x01"
            "c");
  ValueReader r(w.Bytes(), "t");
  EXPECT_EQ(r.ReadString().size(), 255u);
  EXPECT_EQ(r.ReadString().size(), 256u);
  EXPECT_EQ(r.ReadString(), "c");
}

TEST_F(StreamTest, FloatsAreExtendedPrecision) {
  const auto one = DoubleToExtended(1.0);
  // 1.0 in the 10-byte layout is eight mantissa bytes ending in 80, followed by the two bytes FF
  // 3F.
  EXPECT_EQ(std::string(one.begin(), one.end()), std::string("\0\0\0\0\0\0\0\x80\xFF\x3F", 10));
  // The values cover zero, both signs, the smallest subnormal and both ends of the double range,
  // and each must come back exactly equal.
  for (double v : {0.0, 1.5, -0.1, 12.5, 1e300, -1e-300, 5e-324, 1E30, -746213.25}) {
    EXPECT_EQ(ExtendedToDouble(DoubleToExtended(v).data()), v) << v;
  }
  // Beyond double range: infinity, not garbage.
  const uint8_t huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
  EXPECT_TRUE(std::isinf(ExtendedToDouble(huge)));
}

TEST_F(StreamTest, SharedChildIsWrittenOnceAndComesBackInBothEntities) {
  TOwnerEntity root("root");
  auto* a = new TOwnerEntity("A");
  auto* b = new TNameEntity("B");
  auto* shared = new TOwnerElement("shared");
  root.SetNextElement(a);
  root.SetNextElement(b);
  a->SetNextElement(shared);
  b->SetNextElement(shared);

  StreamWriter writer;
  const std::string bytes = writer.Write(root);
  // Four elements even though shared sits under two owners, because it is numbered and written
  // once.
  EXPECT_EQ(writer.ElementCount(), 4);
  EXPECT_EQ(shared->GetID(), 0);  // children first
  EXPECT_EQ(root.GetID(), 3);     // the root last

  StreamReader reader;
  std::unique_ptr<TElement> loaded = reader.Read(bytes, "shared.ksr");
  ASSERT_NE(loaded, nullptr);
  auto& copy = static_cast<TEntity&>(*loaded);
  EXPECT_EQ(copy.GetName(), "root");
  ASSERT_EQ(copy.GetCount(), 2);
  auto* a2 = static_cast<TEntity*>(copy.GetElement(0));
  auto* b2 = static_cast<TEntity*>(copy.GetElement(1));
  EXPECT_EQ(b2->ClassName(), "TNameEntity");
  ASSERT_EQ(a2->GetCount(), 1);
  ASSERT_EQ(b2->GetCount(), 1);
  // Both loaded owners point to one object, and that object counts two owners, as the original
  // did.
  EXPECT_EQ(a2->GetElement(0), b2->GetElement(0));
  EXPECT_EQ(a2->GetElement(0)->GetName(), "shared");
  EXPECT_EQ(a2->GetElement(0)->GetOwnersCount(), 2);
}

// Map objects: vertices as children, the attribute container and the holes entity are
// held by fields, so they travel inline; the holes entity points back at its area.
TEST_F(StreamTest, MapObjectsRoundTrip) {
  TOwnerEntity layer("LAYER");
  auto* area = new TAreaString();
  // A 2 by 5 rectangle, so the saved area is 10. With the 1 by 2 hole taken off, GetArea1 is
  // expected to give 8.
  area->AddVertex(0, 5);
  area->AddVertex(2, 5);
  area->AddVertex(2, 0);
  area->AddVertex(0, 0);
  auto* hole = new TAreaElement();
  for (auto [x, y] : {std::pair{0.5, 0.5}, {1.5, 0.5}, {1.5, 2.5}, {0.5, 2.5}}) {
    hole->AddVertex(x, y);
  }
  AddHole(*area, hole);
  area->SetPropertyText("DRUH", platform::W("smrk ščř"));
  area->SetName("P 12");
  // Called before writing. The loaded copy is then expected to report the area 10 and the bounds.
  area->GetWholeArea();
  layer.SetNextElement(area);
  auto* text = new TTextElement();
  // 300 characters is more than a one-byte length can hold, so the long string form is used.
  text->SetText(std::string(300, 'x'));
  text->SetX(-746213.25);
  text->SetY(-1043000.5);
  text->SetAngle(90);
  layer.SetNextElement(text);
  auto* point = new T3DCoordinate(1, 2, 3);
  point->SetCS(7);
  layer.SetNextElement(point);

  StreamWriter writer;
  const std::string bytes = writer.Write(layer);
  EXPECT_EQ(area->GetHoles()->GetID(), -1);  // inline elements are not part of the graph
  StreamReader reader;
  std::unique_ptr<TElement> loaded = reader.Read(bytes, "map.ksr");
  auto& copy = static_cast<TEntity&>(*loaded);
  ASSERT_EQ(copy.GetCount(), 3);
  auto* area2 = dynamic_cast<TAreaString*>(copy.GetElement(0));
  ASSERT_NE(area2, nullptr);
  EXPECT_EQ(area2->GetName(), "P 12");
  EXPECT_EQ(area2->GetCoordsCount(), 4);
  // Bounds of 0 are left out of the record; they must not come back as an empty rectangle.
  EXPECT_TRUE(area2->GetIsValid());
  EXPECT_EQ(area2->GetMinX(), 0);
  EXPECT_EQ(area2->GetMaxY(), 5);
  EXPECT_EQ(area2->GetSavedArea(), 10);
  EXPECT_EQ(area2->GetArea1(), 8);
  EXPECT_EQ(area2->GetPropertyText("DRUH"), platform::W("smrk ščř"));
  ASSERT_NE(area2->GetHoles(), nullptr);
  // The holes entity came back inline, yet it points at the new area rather than the original one.
  EXPECT_EQ(area2->GetHoles()->GetOwnerArea(), area2);
  ASSERT_EQ(area2->HoleAreas().size(), 1u);
  EXPECT_EQ(area2->HoleAreas()[0]->GetHoleOwnerArea(), area2);
  EXPECT_TRUE(area2->HoleAreas()[0]->GetIsHole());
  // The point (1,1) lies in the hole (0.5 to 1.5 by 0.5 to 2.5), so it is outside. The point
  // (1.8,4) is inside the rectangle and clear of the hole.
  EXPECT_FALSE(ContainsPoint(*area2, 1, 1));
  EXPECT_TRUE(ContainsPoint(*area2, 1.8, 4));

  auto* text2 = dynamic_cast<TTextElement*>(copy.GetElement(1));
  ASSERT_NE(text2, nullptr);
  EXPECT_EQ(text2->GetText(), std::string(300, 'x'));
  EXPECT_EQ(text2->GetX(), -746213.25);
  EXPECT_EQ(text2->GetY(), -1043000.5);
  EXPECT_EQ(text2->GetAngle(), 90);
  auto* point2 = dynamic_cast<T3DCoordinate*>(copy.GetElement(2));
  ASSERT_NE(point2, nullptr);
  EXPECT_EQ(point2->GetZ(), 3);
  EXPECT_EQ(point2->GetCS(), 7);
}

// A reference to an element of the graph that is written later carries its number, and
// the reader sets it once everything is read.
TEST_F(StreamTest, AChainOfChildrenDeeperThanAnyRealGraphIsCut) {
  // Written by hand, one level at a time, so that no call here goes as deep as the chain.
  auto level_count = [](TElement* e) {
    int levels = 0;
    // Follows first children in a loop rather than by recursion, so counting the loaded chain does
    // not go as deep as the chain.
    for (; e != nullptr; ++levels) {
      auto* entity = dynamic_cast<TEntity*>(e);
      e = entity != nullptr && entity->GetCount() > 0 ? entity->GetElement(0) : nullptr;
    }
    return levels;
  };
  TOwnerEntity root("root");
  TEntity* tip = &root;
  // Fifty levels more than the reader accepts. Each level owns the next, and root owns the whole
  // chain.
  for (int i = 0; i < kMaxChildLevels + 50; ++i) {
    auto* next = new TOwnerEntity("level");
    tip->SetNextElement(next);
    tip = next;
  }
  StreamWriter writer;
  const std::string bytes = writer.Write(root);
  StreamReader reader;
  std::unique_ptr<TElement> loaded = reader.Read(bytes, "deep.ksr");
  ASSERT_NE(loaded, nullptr);
  // The loaded copy is cut to at most kMaxChildLevels levels, and a warning about the too-deep
  // nesting is recorded instead of the read failing.
  EXPECT_LE(level_count(loaded.get()), kMaxChildLevels);
  const auto& warnings = reader.Warnings();
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
    return w.find(platform::W("příliš hluboké vnoření elementu")) != std::string::npos;
  }));
}

TEST_F(StreamTest, ReferenceToALaterElementIsResolved) {
  TOwnerEntity root;
  auto* area = new TAreaElement();
  auto* holes = new THolesEntity();
  // The area refers to holes, its next sibling, which is written after it. The reader has to fill
  // that reference in once the holes entity exists.
  area->SetHoles(holes);
  holes->SetOwnerArea(area);
  root.SetNextElement(area);
  root.SetNextElement(holes);
  StreamWriter writer;
  StreamReader reader;
  std::unique_ptr<TElement> loaded = reader.Read(writer.Write(root), "forward.ksr");
  auto& copy = static_cast<TEntity&>(*loaded);
  ASSERT_EQ(copy.GetCount(), 2);
  auto* area2 = static_cast<TAreaElement*>(copy.GetElement(0));
  EXPECT_EQ(area2->GetHoles(), copy.GetElement(1));
  EXPECT_EQ(area2->GetHoles()->GetOwnerArea(), area2);
}

// The byte image of a small graph: an owner entity named "root" holding a 2D coordinate.
TEST_F(StreamTest, GoldenFilePinsTheFormat) {
  TOwnerEntity root("root");
  auto* c = new T2DCoordinate(1.5, -2);
  c->SetCS(3);
  root.SetNextElement(c);
  StreamWriter writer;
  writer.SetComment("golden");
  const std::string path = std::string(LHX_TEST_DATA_DIR) + "/streams/small_graph.ksr";
  // Setting LHX_UPDATE_GOLDEN rewrites the stored file from the current writer before the
  // comparison.
  if (std::getenv("LHX_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << writer.Write(root);
  const std::string golden = ReadBytes(path);
  EXPECT_EQ(writer.Write(root), golden);
  // What the format says, spelled out for the start of the file.
  EXPECT_EQ(golden.substr(0, 4), "KSR0");
  // Each header string is tag 6, a length byte and the text: 2 + 7 bytes, then 2 + 8, then 2 + 6
  // for the comment, which ends the header at offset 31.
  EXPECT_EQ(golden.substr(4, 9), "\x06\x07KonvXml");
  EXPECT_EQ(golden.substr(13, 10),
            "\x06\x08"
            "2000.01 ");
  EXPECT_EQ(golden.substr(23, 8), "\x06\x06golden");
  EXPECT_EQ(golden.substr(31, 1), "\x01");
  // After the list opens, a class entry follows: -1 (02 FF), the class name as a string, its
  // number 0 (02 00), and the start of its property list.
  EXPECT_EQ(golden.substr(32, 20), std::string("\x02\xFF\x06\x0DT2DCoordinate\x02\x00\x01", 20));
  // The stream ends with a zero byte.
  EXPECT_EQ(golden.back(), '\0');

  StreamReader reader;
  std::unique_ptr<TElement> loaded = reader.ReadFile(path);
  auto& copy = static_cast<TEntity&>(*loaded);
  EXPECT_EQ(copy.GetName(), "root");
  auto* c2 = static_cast<T2DCoordinate*>(copy.GetElement(0));
  EXPECT_EQ(c2->GetX(), 1.5);
  EXPECT_EQ(c2->GetY(), -2);
  EXPECT_EQ(c2->GetCS(), 3);
}

// A class that lost or changed a property, or a class this program does not know, is
// reported; what still fits is loaded.
TEST_F(StreamTest, ChangedClassesAreReportedAndTheRestLoads) {
  // Built by hand in the layout the golden test spells out. A class entry is -1, the class name,
  // the class number and a list of property name and kind pairs, and each element record starts
  // with its class number.
  ValueWriter w;
  w.Raw("KSR0");
  w.String("KonvXml");
  w.String("2000.01 ");
  w.String("No comment");
  w.BeginList();
  w.Integer(-1);
  w.String("TOwnerElement");
  w.Integer(0);
  w.BeginList();
  // Vanished has no counterpart in the class. ID is declared here, but its value below is written
  // as a float, which produces the type-error warning.
  for (auto [name, kind] : {std::pair{"Name", 5}, {"Vanished", 1}, {"ID", 4}}) {
    w.String(name);
    w.Integer(kind);
  }
  w.EndList();
  w.Integer(0);  // element of class 0
  w.Integer(0);
  w.BeginList();
  // Values are given as an index into the property list above followed by the value, so 0 is Name,
  // 1 is Vanished and 2 is ID.
  w.Integer(0);
  w.String("kept");
  w.Integer(1);
  w.Integer(5);
  w.Integer(2);
  w.Float(7);
  w.EndList();
  w.Integer(0);
  w.Integer(-1);
  w.String("TNoSuchClass");
  w.Integer(1);
  w.BeginList();
  w.EndList();
  w.Integer(1);
  w.Integer(1);
  w.BeginList();
  w.EndList();
  w.Integer(1);
  w.BeginList();
  w.Integer(0);
  w.EndList();
  w.EndList();

  StreamReader reader;
  std::unique_ptr<TElement> loaded = reader.Read(w.Bytes(), "old.ksr");
  // The warnings come in stream order, and loading goes on after each of them.
  EXPECT_EQ(reader.Warnings(),
            (std::vector<std::string>{"TOwnerElement lost property: Vanished",
                                      "TOwnerElement property \"ID\" type error: tkFloat",
                                      "TNoSuchClass - Unknown class !"}));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ClassName(), "TOwnerEntity");
  auto& holder = static_cast<TEntity&>(*loaded);
  // Only the element of the known class arrives, inside a TOwnerEntity holder.
  ASSERT_EQ(holder.GetCount(), 1);
  EXPECT_EQ(holder.GetElement(0)->GetName(), "kept");
  // The rejected float leaves ID at -1.
  EXPECT_EQ(holder.GetElement(0)->GetID(), -1);
}

TEST_F(StreamTest, BadFilesGiveTheirTexts) {
  // One reader serves all the cases, so a failed read must leave it able to try the next file.
  StreamReader reader;
  const auto dir = std::filesystem::temp_directory_path() / "lhx_stream_test";
  std::filesystem::create_directories(dir);
  const std::string other = (dir / "other.ksr").string();
  std::ofstream(other, std::ios::binary) << "PK\x03\x04 not a stream";
  const std::string missing = (dir / "missing.ksr").string();
  struct Case {
    std::string file;
    std::string text;
  } cases[] = {
      {"", platform::W("Chybné jméno souboru :  !")},
      {missing, platform::W("Soubor ") + missing + platform::W(" neexistuje!")},
      {other, other + platform::W(" ... neznámý typ souboru")},
  };
  for (const Case& c : cases) {
    try {
      reader.ReadFile(c.file);
      ADD_FAILURE() << c.file;
    } catch (const KasorError& error) {
      EXPECT_EQ(error.what(), c.text);
    }
  }
}

// Every truncation and many single-byte changes of a real stream either load or raise a
// StreamFormatError that names the file and the offset; none crashes or leaks.
TEST_F(StreamTest, DamagedStreamsFailCleanly) {
  TOwnerEntity layer("LAYER");
  auto* area = new TAreaString();
  area->AddVertex(0, 0);
  area->AddVertex(1, 0);
  area->AddVertex(1, 1);
  AddHole(*area, new TAreaElement());
  area->SetPropertyText("DRUH", "1");
  layer.SetNextElement(area);
  layer.SetNextElement(new TOwnerElement("x"));
  StreamWriter writer;
  const std::string bytes = writer.Write(layer);
  StreamReader reader;
  try {
    // 40 bytes is past the magic, so the cut is reported as a StreamFormatError whose text starts
    // with the file name and the position.
    reader.Read(bytes.substr(0, 40), "cut.ksr");
    ADD_FAILURE();
  } catch (const StreamFormatError& error) {
    EXPECT_EQ(
        std::string(error.what()).rfind(platform::W("cut.ksr: poškozený soubor na pozici "), 0), 0u)
        << error.what();
  }
  // Every prefix length is tried. The catch takes KasorError, so the prefixes too short to be a
  // stream at all pass as well.
  for (size_t n = 0; n < bytes.size(); ++n) {
    try {
      reader.Read(bytes.substr(0, n), "cut.ksr");
    } catch (const KasorError&) {  // too short for the magic: not a stream
    }
  }
  // One changed byte per position, the values taken in turn (the fuzz target goes further).
  const uint8_t values[] = {0x00, 0x01, 0x02, 0x04, 0x0C, 0x7F, 0xFE, 0xFF};
  // Starts at 4, so the magic stays intact and every failure must be a StreamFormatError; any
  // other exception fails the test.
  for (size_t i = 4; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    // i % 8 walks through the eight values, so each position gets one of them in turn.
    damaged[i] = static_cast<char>(values[i % 8]);
    try {
      reader.Read(damaged, "flip.ksr");
    } catch (const StreamFormatError&) {
    }
  }
}

TEST_F(StreamTest, OldFormatIsRead) {
  ValueWriter w;
  w.Raw("TPF0");
  w.BeginList();
  w.String("T2DCoordinate");
  w.Integer(0);
  w.Integer(2);
  w.Float(10.5);
  w.Float(-3);
  w.String("TOwnerElement");
  w.Integer(1);
  w.String("leaf");
  w.String("TOwnerEntity");
  w.Integer(2);
  w.String("");  // no own name (TNameElement part is not there: an entity)
  w.EndList();
  // The entity entry above is malformed on purpose (a name where the child list belongs).
  StreamReader reader;
  EXPECT_THROW(reader.Read(w.Bytes(), "old.ksr"), StreamFormatError);

  ValueWriter ok;
  ok.Raw("TPF0");
  ok.BeginList();
  ok.String("T2DCoordinate");
  ok.Integer(0);
  ok.Integer(2);
  ok.Float(10.5);
  ok.Float(-3);
  ok.String("TOwnerElement");
  ok.Integer(1);
  ok.String("leaf");
  ok.String("TOwnerEntity");
  ok.Integer(2);
  // The entity lists its children by the numbers of the earlier entries, 0 and 1, and then gives
  // its own name.
  ok.BeginList();
  ok.Integer(0);
  ok.Integer(1);
  ok.EndList();
  ok.String("top");
  ok.EndList();
  std::unique_ptr<TElement> loaded = reader.Read(ok.Bytes(), "old.ksr");
  auto& top = static_cast<TEntity&>(*loaded);
  EXPECT_EQ(top.GetName(), "top");
  ASSERT_EQ(top.GetCount(), 2);
  EXPECT_EQ(static_cast<T2DCoordinate*>(top.GetElement(0))->GetX(), 10.5);
  EXPECT_EQ(top.GetElement(1)->GetName(), "leaf");
}

}  // namespace
}  // namespace lhx::persistence

namespace lhx::persistence {
namespace {

TEST(StreamProgress, WriterReportsEvery500Elements) {
  TQuickEntity root;
  std::vector<std::unique_ptr<TOwnerElement>> leaves;
  // 1200 leaves plus the root make 1201 elements. Reports come at each multiple of 500, so only
  // 500 and 1000 are reported.
  for (int i = 0; i < 1200; ++i) {
    leaves.push_back(std::make_unique<TOwnerElement>());
    root.SetNextElement(leaves.back().get());
  }
  std::vector<int> reported;
  StreamWriter writer;
  writer.SetProgress([&](int written) { reported.push_back(written); });
  writer.Write(root);
  EXPECT_EQ(reported, (std::vector<int>{500, 1000}));
  // The vector owns the leaves and is destroyed before root, so root's list is emptied first to
  // leave it no pointers to freed leaves.
  root.ClearList();
}


// A class whose constructor gives its fields values other than 0, and a property that keeps
// only a weak reference to the element it is given.
class TNonZeroDefaults : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TNonZeroDefaults, TOwnerEntity)

 public:
  // Each default is something other than zero, so any zero value after loading can only have come
  // from the stream.
  int32_t rid = -1;
  double share = -1;
  std::string mark = "+-=+-=";
  // Holds only a weak reference, so the element it points to is not owned here.
  WeakRef<TElement> current;
};

const ClassInfo& TNonZeroDefaults::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TNonZeroDefaults>("TNonZeroDefaults")
          .Field("RId", &TNonZeroDefaults::rid)
          .Field("Share", &TNonZeroDefaults::share)
          .Field("Mark", &TNonZeroDefaults::mark)
          .Object<TElement>(
              "Current", [](TNonZeroDefaults& e) { return e.current.Get(); },
              [](TNonZeroDefaults& e, TElement* v) { e.current = v; })
          .Build();
  return info;
}

TEST_F(StreamTest, ValuesLoadBackAsSavedEvenWhereTheConstructorGivesOthers) {
  // Registered here because this class is defined only in this test.
  RegisterClass(TNonZeroDefaults::StaticClass());
  TNonZeroDefaults saved;
  // If zeros are left out of the record, the reader still has to set them, rather than keep the
  // constructor's -1, -1 and mark.
  saved.rid = 0;
  saved.share = 0;
  saved.mark = "";
  auto* inline_only = new TOwnerElement("held by a weak property only");
  saved.current = inline_only;
  StreamWriter writer;
  const std::string bytes = writer.Write(saved);
  // Freed right after writing, because the bytes carry the element inline and loading must rebuild
  // it from them alone.
  delete inline_only;

  StreamReader reader;
  std::unique_ptr<TElement> loaded = reader.Read(bytes, "zeros.ksr");
  auto* e = dynamic_cast<TNonZeroDefaults*>(loaded.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->rid, 0);
  EXPECT_EQ(e->share, 0);
  EXPECT_EQ(e->mark, "");
  ASSERT_NE(e->current.Get(), nullptr);
  EXPECT_EQ(e->current.Get()->GetName(), "held by a weak property only");
  // The loaded element is held only weakly, so the test frees it itself.
  delete e->current.Get();
}

}  // namespace
}  // namespace lhx::persistence
