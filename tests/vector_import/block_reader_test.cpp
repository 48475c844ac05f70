// The block readers over small hand-made blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "framework/class_registry.h"
#include "map_fixture.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "planbuilder/real6.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"
#include "vector_import/block_files.h"
#include "vector_import/register_vector_import.h"
#include "vector_import/vorta_props.h"
#include "vector_import/vorta_readers.h"

namespace lhx {
namespace {

using platform::W;

// Fixture shared by the reader tests: each test writes its block into a fresh temporary directory,
// and the scripted UI collects the beeps and messages that the readers send to the user.
class BlockReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Framework classes are registered only when "TElement" is not yet known, because every test's
    // SetUp runs in the same process.
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    RegisterVectorImportClasses();
  }
  // Returns the block's directory (temporary directory plus block name), which is the form
  // SetBlockName expects.
  std::string Write(const planbuilder::Block& block) {
    planbuilder::WriteBlock(dir_.path(), block);
    return dir_.path() + "/" + block.name;
  }
  std::unique_ptr<TVortaBlokReader> Reader(const std::string& block) {
    auto r = std::make_unique<TVortaBlokReader>();
    r->SetBlockName(block);
    return r;
  }
  // Matches a fragment rather than the whole text, so assertions do not depend on the path or on
  // any prefix a reader puts in front of its message.
  static bool HasMessage(const TVortaManipulator& r, const std::string& part) {
    for (const auto& m : r.Messages())
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
  testing::TempDirectory dir_;
  platform::ScriptedUi ui_;
  // This member is declared after ui_ and members are constructed in declaration order, so ui_
  // already exists when scoped_ takes it; swapping the two declarations would hand over an
  // unconstructed object.
  platform::ScopedUi scoped_{ui_};
};

// The cast is unchecked; use it only on children that really are space entities.
TSpaceEntity* Child(TSpaceEntity* s, int i) {
  return static_cast<TSpaceEntity*>(s->GetElement(i));
}

TEST_F(BlockReaderTest, Real6RoundTripsThePlanBuildersEncoding) {
  for (double v : {0.0, 1.0, -1.0, 0.5, 1043021.25, -743912.5, 3.14159265358979, 1e-10}) {
    auto bytes = planbuilder::EncodeReal6(v);
    // The tolerance is relative to |v|, so 0.0 must decode exactly and 1e-10 must come back within
    // 1e-21.
    EXPECT_NEAR(vector_import::DecodeReal6(bytes.data()), v, std::fabs(v) * 1e-11) << v;
  }
}

// Four records: x = 0, 2000000 and 2000001 at y = 1000, plus one deleted point; the deleted point
// and the one at 2000001 are dropped, so the layer holds 2 points and the upper limit 2000000 is
// accepted.
TEST_F(BlockReaderTest, PointsOutsideTheRangeAreReportedAndCoordinatesNegated) {
  planbuilder::Block b("P.BLK");
  for (double c : {0.0, 2000000.0, 2000001.0}) {
    planbuilder::BlockPoint p;
    p.kind = 530;
    p.at = {c, 1000};
    b.points.push_back(p);
  }
  planbuilder::BlockPoint deleted;
  deleted.flags = 1;
  deleted.at = {5, 5};
  b.points.push_back(deleted);
  auto r = Reader(Write(b));
  std::unique_ptr<TSpaceEntity> s(r->ReadPoints());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetName(), r->GetBlockName() + " PNT");
  EXPECT_EQ(s->GetPropertyText("TYPE"), "PNT");
  ASSERT_EQ(s->GetCount(), 2);
  EXPECT_DOUBLE_EQ(Child(s.get(), 0)->GetX(), 0);
  // Coordinates are negated on reading: the stored (2000000, 1000) becomes (-2000000, -1000),
  // while 0 stays 0.
  EXPECT_DOUBLE_EQ(Child(s.get(), 1)->GetX(), -2000000);
  EXPECT_DOUBLE_EQ(Child(s.get(), 1)->GetY(), -1000);
  EXPECT_EQ(Child(s.get(), 1)->GetPropertyText("Druh"), "530");
  EXPECT_EQ(Child(s.get(), 1)->GetPropertyText("ObjectType"), "B");
  // Points are numbered from 1 in the message, so the third record (x = 2000001) appears as point
  // 3.
  EXPECT_TRUE(HasMessage(*r, "Bod.c.3 je mimo rozsah"));
}

TEST_F(BlockReaderTest, TextsUseTheirIndexAsNumberAndTheBlocksCodePage) {
  planbuilder::Block b("T.BLK");
  b.code_page = 867;
  for (int i = 0; i < 6; ++i) {
    planbuilder::BlockText t;
    t.text = "text " + std::to_string(i);
    t.start = {743912.5, 1043021.25};
    t.slope_degrees = i == 2 ? 30 : 0.5;
    // Text 1 is deleted, so child 1 is "text 2" and the last of the 5 children is "text 5".
    if (i == 1) t.attributes = 1;  // deleted: its TN.TTX line is still consumed
    if (i == 5) t.number = 0;
    b.texts.push_back(t);
  }
  auto r = Reader(Write(b));
  std::unique_ptr<TSpaceEntity> s(r->ReadTexts());
  ASSERT_TRUE(s);
  ASSERT_EQ(s->GetCount(), 5);
  auto* last = static_cast<TTextElement*>(Child(s.get(), 4));
  EXPECT_EQ(last->GetText(), "text 5");
  // Text 5 stores number 0, yet Cislo reads "5": the number comes from the record's position, not
  // from the stored field.
  EXPECT_EQ(last->GetPropertyText("Cislo"), "5");
  // Code page 867 in the block maps to cpKamenickych, the same mapping CodePageFromInfoValue gives
  // below.
  EXPECT_EQ(last->GetPropertyText("CodePage"), "cpKamenickych");
  EXPECT_DOUBLE_EQ(last->GetX(), -743912.5);
  EXPECT_DOUBLE_EQ(last->GetY(), -1043021.25);
  EXPECT_EQ(static_cast<TTextElement*>(Child(s.get(), 1))->GetText(), "text 2");
  auto* props = static_cast<TVortaTextProps*>(Child(s.get(), 1)->GetProperties());
  // The stored 30 degrees come back in radians; the 0.5 degrees of the other texts are expected to
  // read back as exactly 0.
  EXPECT_NEAR(props->slope, 30 * 3.14159265358979 / 180, 1e-9);
  EXPECT_EQ(static_cast<TVortaTextProps*>(last->GetProperties())->slope, 0);

  // Without the file of their strings the texts cannot be read: reported, no layer.
  const std::string block = Write(b);
  std::filesystem::remove(std::filesystem::path(block) / "TN.TTX");
  auto without = Reader(block);
  EXPECT_EQ(std::unique_ptr<TSpaceEntity>(without->ReadTexts()), nullptr);
  EXPECT_TRUE(HasMessage(*without, platform::W("Chybný soubor Textů -")));
}

TEST_F(BlockReaderTest, InfoCodePages) {
  using vector_import::CodePageFromInfoValue;
  // Values 1 and 867 map to cpKamenickych, 2 and 852 to cpLatin2, 1250 to cpWindows, and anything
  // unrecognised falls back to cpIBM.
  EXPECT_EQ(CodePageFromInfoValue("1"), vector_import::cpKamenickych);
  EXPECT_EQ(CodePageFromInfoValue("867"), vector_import::cpKamenickych);
  EXPECT_EQ(CodePageFromInfoValue("2"), vector_import::cpLatin2);
  EXPECT_EQ(CodePageFromInfoValue("852"), vector_import::cpLatin2);
  EXPECT_EQ(CodePageFromInfoValue("1250"), vector_import::cpWindows);
  EXPECT_EQ(CodePageFromInfoValue("x"), vector_import::cpIBM);
  // The rectangle line carries only three numbers; the test pins max1 to the first number, min2 to
  // 0, and has_rect still set.
  auto info = vector_import::ParseBlockInfo("OPSANYOBDELNIKBLOKU=10 20 5\r\nCODEPAGE=852\r\n");
  EXPECT_TRUE(info.has_rect);
  EXPECT_EQ(info.rect.max1, 10);
  EXPECT_EQ(info.rect.min2, 0);
  EXPECT_EQ(info.code_page, vector_import::cpLatin2);
}

TEST_F(BlockReaderTest, LinesMinSizeFlagsAndCoordinateRange) {
  planbuilder::Block b = testing::TestBlock();
  b.lines[2].flags = 4;               // line 3: not a line object
  b.lines[3].flags = 1;               // line 4: deleted
  b.lines[5].override_coords = true;  // line 6: indexes beyond TN.CRD
  b.lines[5].first_coord_override = 3;
  b.lines[5].last_coord_override = 99999;
  auto r = Reader(Write(b));
  // MinSize is set before ReadLines so that it takes effect on the lines read.
  r->SetMinSize(1000);
  std::unique_ptr<TSpaceEntity> s(r->ReadLines());
  ASSERT_TRUE(s);
  // 11 lines: 3 flagged, 4 deleted, 6 damaged.
  ASSERT_EQ(s->GetCount(), 8);
  auto* shared = static_cast<TPolyLineElement*>(Child(s.get(), 1));
  EXPECT_EQ(shared->GetCoordsCount(), 2);  // smaller than MinSize: first and last only
  EXPECT_EQ(shared->GetPropertyText("LeftArea"), "1");
  EXPECT_EQ(shared->GetPropertyText("RightArea"), "2");
  EXPECT_TRUE(HasMessage(*r, W("mimo soubor TN.CRD")));
}

TEST_F(BlockReaderTest, KindFilter) {
  auto r = Reader(Write(testing::TestBlock()));
  // Areas A and B are kind 12, C is 13, and D1 and D2 are 14; the "!" list keeps kinds 12 and 14.
  r->SetKindFilter("!Druh=12, 14");
  std::unique_ptr<TSpaceEntity> s(r->ReadAreas());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetCount(), 4);  // A, B, D1, D2 (C is read as parent but filtered)
  auto r2 = Reader(Write(testing::TestBlock()));
  // The "-" form drops kind 12 (A and B), leaving C, D1 and D2.
  r2->SetKindFilter("-Druh=12");
  std::unique_ptr<TSpaceEntity> s2(r2->ReadAreas());
  EXPECT_EQ(s2->GetCount(), 3);
}

TEST_F(BlockReaderTest, AreasWithSharedLinesAndOneHoleForTwoAdjacentChildren) {
  auto r = Reader(Write(testing::TestBlock()));
  std::unique_ptr<TSpaceEntity> s(r->ReadAreas());
  ASSERT_TRUE(s);
  EXPECT_TRUE(r->Messages().empty()) << r->Messages().front();
  ASSERT_EQ(s->GetCount(), 5);
  auto* a = static_cast<TPolyLineAreaElement*>(Child(s.get(), 0));
  auto* b = static_cast<TPolyLineAreaElement*>(Child(s.get(), 1));
  EXPECT_EQ(a->GetCount(), 4);
  EXPECT_EQ(b->GetCount(), 4);
  EXPECT_EQ(a->GetElement(1), b->GetElement(3));  // the shared line is one element
  EXPECT_FALSE(b->LineForwards(3));
  // The 100 m square plus a triangle: base 100, height 1 from the bulge point (1101, 1050), giving
  // 100 * 1 / 2 = 50.
  EXPECT_NEAR(std::fabs(a->GetWholeArea()), 10000 + 50, 1e-6);  // line 2 bulges by 1 m
  // The reference point x = 1050 of A is negated like every coordinate.
  EXPECT_DOUBLE_EQ(a->GetAbsRefX(), -1050);
  auto* c = static_cast<TAreaElement*>(Child(s.get(), 2));
  ASSERT_NE(c->GetHoles(), nullptr);
  ASSERT_EQ(c->HoleAreas().size(), 1u);
  // D1 and D2 are 50 m squares of 2500 each; being adjacent, they merge into one hole of 5000.
  EXPECT_NEAR(std::fabs(c->HoleAreas()[0]->GetWholeArea()), 5000, 1e-6);
  EXPECT_NEAR(c->GetPropertyText("Hektars") == "" ? -1 : std::stod(c->GetPropertyText("Hektars")),
              (90000 - 5000) / 10000.0, 1e-9);
  EXPECT_TRUE(ContainsPoint(*c, -2010, -2010));
  // (-2125, -2125) is D1's reference point, which lies in the hole, so C must not contain it.
  EXPECT_FALSE(ContainsPoint(*c, -2125, -2125));
  // Child 3 is D1, whose parent is area 3 (C).
  EXPECT_EQ(Child(s.get(), 3)->GetPropertyText("PaterNo"), "3");
}

TEST_F(BlockReaderTest, BoundariesOnlyGivesPlainAreas) {
  auto r = Reader(Write(testing::TestBlock()));
  r->SetAreaBoundaries(true);
  std::unique_ptr<TSpaceEntity> s(r->ReadAreas());
  ASSERT_EQ(s->GetCount(), 5);
  auto* a = static_cast<TAreaElement*>(Child(s.get(), 0));
  EXPECT_FALSE(a->IsA(TPolyLineAreaElement::StaticClass()));
  EXPECT_EQ(a->GetCoordsCount(), 5);
  EXPECT_NEAR(std::fabs(a->GetWholeArea()), 10050, 1e-6);
  EXPECT_EQ(a->GetPropertyText("LineNo"), "1");
}

TEST_F(BlockReaderTest, StartLineNotBorderingItsAreaIsSearched) {
  planbuilder::Block b = testing::TestBlock();
  b.areas[0].line = 5;
  auto r = Reader(Write(b));
  std::unique_ptr<TSpaceEntity> s(r->ReadAreas());
  EXPECT_EQ(s->GetCount(), 5);
  EXPECT_GE(ui_.beeps, 1);
}

TEST_F(BlockReaderTest, ChainEndingInADeletedLineIsReportedAndNotImported) {
  planbuilder::Block b = testing::TestBlock();
  b.lines[2].flags = 1;  // line 3 of A deleted
  auto r = Reader(Write(b));
  std::unique_ptr<TSpaceEntity> s(r->ReadAreas());
  EXPECT_EQ(s->GetCount(), 4);
  EXPECT_TRUE(HasMessage(*r, W(":Pro plochu č.1 a linii č.2 nelze načíst další linii vlevo")));
  EXPECT_TRUE(HasMessage(*r, W(":Nelze načíst linie pro plochu č.1 linii")));
}

TEST_F(BlockReaderTest, SelfParentIsReportedAndKept) {
  planbuilder::Block b = testing::TestBlock();
  // B names itself as parent: this is reported, but B is still imported.
  b.areas[1].parent = 2;
  auto r = Reader(Write(b));
  std::unique_ptr<TSpaceEntity> s(r->ReadAreas());
  EXPECT_EQ(s->GetCount(), 5);
  EXPECT_TRUE(HasMessage(*r, W("Jako otce má plocha č.2 sama sebe !")));
}

TEST_F(BlockReaderTest, ParentCycleIsReportedNotRecursed) {
  planbuilder::Block b = testing::TestBlock();
  // A and B name each other as parent; the cycle is reported and all 5 areas are still read.
  b.areas[0].parent = 2;
  b.areas[1].parent = 1;
  auto r = Reader(Write(b));
  std::unique_ptr<TSpaceEntity> s(r->ReadAreas());
  EXPECT_EQ(s->GetCount(), 5);
  EXPECT_TRUE(HasMessage(*r, W("cyklus otců")));
}

TEST_F(BlockReaderTest, LinkWalkIsCappedAt10000Steps) {
  planbuilder::Block b = testing::TestBlock();
  b.lines[3].next_forward = 4;  // line 4 leads to itself: the ring of A never closes
  auto r = Reader(Write(b));
  std::unique_ptr<TSpaceEntity> s(r->ReadAreas());
  // Only A's ring runs into the loop, so A is dropped after the step limit and the other 4 areas
  // remain.
  EXPECT_EQ(s->GetCount(), 4);
  EXPECT_TRUE(HasMessage(*r, W("10000 krocích")));
}

TEST_F(BlockReaderTest, MissingFilesAreReported) {
  planbuilder::Block b("EMPTY.BLK");
  std::string path = Write(b);
  std::filesystem::remove(path + "/TN.PNT");
  auto r = Reader(path);
  // Without TN.PNT there is no layer; the message contains the block path.
  EXPECT_EQ(r->ReadPoints(), nullptr);
  EXPECT_TRUE(HasMessage(*r, W("Chybný soubor Bodů -") + path));
}

TEST_F(BlockReaderTest, LineSymbolsAndClassNamesForScripts) {
  planbuilder::Block b("S.BLK");
  auto l = testing::Line({{10, 10}, {20, 20}}, 0, 0, 0, true);
  l.symbol = 1000;
  b.lines.push_back(l);
  l.symbol = 5;
  b.lines.push_back(l);
  std::string path = Write(b);
  // Driven the way a script drives it: created by class name, configured through text properties
  // and run as a TTool; the caller takes ownership of the output.
  std::unique_ptr<TElement> e(CreateByClassName("TVortaBlokReader"));
  ASSERT_TRUE(e);
  e->SetPropertyText("BlockName", path);
  e->SetPropertyText("LayerType", "LINSYM");
  auto* tool = static_cast<TTool*>(e.get());
  tool->Execute();
  std::unique_ptr<TElement> out(tool->GetOutput());
  ASSERT_TRUE(out);
  auto* s = static_cast<TSpaceEntity*>(out.get());
  // Of the two lines, only the one with symbol 1000 becomes a symbol element.
  ASSERT_EQ(s->GetCount(), 1);
  EXPECT_EQ(Child(s, 0)->GetPropertyText("Znacka"), "1000");
  EXPECT_NEAR(Child(s, 0)->GetAngle(), 3.14159265358979 / 2, 1e-12);
  for (const char* name :
       {"TVortaManipulator", "TVortaReader", "TVortaObjectReader", "TVortaCoordReader",
        "TVortaLinReader", "TVortaAreaBoundaryReader", "TVortaAreaReader", "TVortaPointReader",
        "TVortaTextReader", "TVortaBlokInfoReader", "TVortaBlokReader", "TVortaProps",
        "TVortaAreaProps", "TVortaDBFTable", "TVortaBlockRegister"}) {
    EXPECT_NE(FindClass(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace lhx

namespace lhx {
namespace {

// The plan builder's map read back: every area of the detail block is read without a report
// (start lines that do not border their areas, flagged boundaries, a deleted line and a
// deleted area included), its size field equals its rings' area, and its attributes are
// found in its kind's table.
TEST_F(BlockReaderTest, ThePlanBuildersMapReadsBackConsistently) {
  // A fixed seed makes the generated plan, and therefore the record counts checked below, the same
  // on every run.
  planbuilder::GeneratorOptions options;
  options.compartments = 4;
  options.groups_per_compartment = 12;
  options.seed = 5;
  planbuilder::PlanDescription plan = planbuilder::GeneratePlan(options);
  planbuilder::WritePlanForms(plan, dir_.path(), {"map"});
  const std::string det = dir_.path() + "/MAPA/DET.BLK";
  auto r = Reader(det);
  std::unique_ptr<TSpaceEntity> s(r->ReadAreas());
  ASSERT_TRUE(s);
  EXPECT_TRUE(r->Messages().empty()) << r->Messages().front();
  const auto are = vector_import::ReadBlockFile(det, "TN.ARE");
  ASSERT_TRUE(are);
  vector_import::RecordFile file(*are, vector_import::kAreRecordSize);
  // Record 0 of TN.ARE holds no area, and one record is deleted, so there are two fewer areas than
  // records.
  ASSERT_EQ(s->GetCount(), file.Count() - 2);  // record 0 and the deleted record
  int holes = 0;
  for (int i = 0; i < s->GetCount(); ++i) {
    auto* area = static_cast<TAreaElement*>(Child(s.get(), i));
    // Child i is paired with record i + 1, which relies on the deleted record not coming before
    // any imported area.
    const auto rec = vector_import::DecodeAre(file.At(i + 1));
    // Hektars times 10000 gives square metres, and must match the size field stored in the area's
    // record.
    EXPECT_NEAR(std::stod(area->GetPropertyText("Hektars")) * 10000, rec.size, 1e-3);
    // The negated x of the record's maximum becomes the area's minimum.
    EXPECT_NEAR(area->GetMinX(), -rec.rect.max1, 1e-6);
    holes += static_cast<int>(area->HoleAreas().size());
    if (rec.druh == 12) {
      // Kind 12 areas must find their SKUPINA value in that kind's attribute table.
      EXPECT_FALSE(area->GetPropertyText("SKUPINA").empty());
    }
  }
  EXPECT_GT(holes, 0);
  std::unique_ptr<TSpaceEntity> lines(r->ReadLines());
  const auto lin = vector_import::ReadBlockFile(det, "TN.LIN");
  vector_import::RecordFile lin_file(*lin, vector_import::kLinRecordSize);
  // Strictly fewer than the records minus record 0 and one deleted line, since flagged lines are
  // left out as well.
  EXPECT_LT(lines->GetCount(), lin_file.Count() - 2);  // flagged and deleted lines left out
}

}  // namespace
}  // namespace lhx
