// The exports with map on the sample plan's map: the map units of the plan's stand groups
// with their polygons and holes, the map's layers as K elements, and the text rules of
// map geometry.
#include "islhc/map_export.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <regex>

#include "forest_map/forest_map_fixture.h"
#include "forest_map/space_removal.h"
#include "framework/list_elements.h"
#include "geometry/poly_elements.h"
#include "islhc/export_lhc_xml.h"
#include "plan_sources/workspace.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "planbuilder/real6.h"
#include "platform/text_encoding.h"
#include "shell/export_commands.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"
#include "test_model.h"
#include "vector_import/block_files.h"
#include "vector_import/vorta_props.h"

namespace lhx::islhc {
namespace {

using platform::W;

const std::string kSamplePlan = LHX_SAMPLES_DIR;

// The plan's part of the DTD; the map's part is taken from the shipped DTD.
const char kPlanDtd[] =
    "<!ELEMENT DATAISLH (LHC)>\r\n"
    "<!ELEMENT LHC (ODD+, KBO*, KLO*, KPO*, KTO*)>\r\n"
    "<!ATTLIST LHC LHC_KOD CDATA #IMPLIED>\r\n"
    "<!ELEMENT ODD (DIL+)>\r\n"
    "<!ATTLIST ODD ODD CDATA #IMPLIED>\r\n"
    "<!ELEMENT DIL (POR+)>\r\n"
    "<!ATTLIST DIL DIL CDATA #IMPLIED>\r\n"
    "<!ELEMENT POR (PSK*)>\r\n"
    "<!ATTLIST POR POR CDATA #IMPLIED>\r\n"
    "<!ELEMENT PSK (PSK_OBRAZ)>\r\n"
    "<!ATTLIST PSK PSK CDATA #IMPLIED>\r\n";

std::string ShippedMapDeclarations() {
  const std::string dtd = testing::ReadFile(LHX_DATA_DIR "/Xml_Exp.dtd");
  return dtd.substr(dtd.find("<!ELEMENT PSK_OBRAZ"));
}

// The coordinates of a block's TN.CRD, as the exchange file writes them: second, first.
std::vector<std::pair<double, double>> BlockCoordinates(const std::string& block) {
  std::ifstream in(block + "/TN.CRD", std::ios::binary);
  std::vector<std::pair<double, double>> coords;
  uint8_t record[12];
  while (in.read(reinterpret_cast<char*>(record), sizeof record)) {
    coords.emplace_back(planbuilder::DecodeReal6(record + 6), planbuilder::DecodeReal6(record));
  }
  return coords;
}

std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value != nullptr ? reinterpret_cast<char*>(value) : "";
  xmlFree(value);
  return text;
}

std::vector<xmlNode*> Children(xmlNode* node, const std::string& name) {
  std::vector<xmlNode*> found;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(child->name)) {
      found.push_back(child);
    }
  }
  return found;
}

void Collect(xmlNode* node, const std::string& name, std::vector<xmlNode*>& found) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (name == reinterpret_cast<const char*>(child->name)) found.push_back(child);
    Collect(child, name, found);
  }
}

class MapExportTest : public lhx::testing::ForestMapTest {
 protected:
  void SetUp() override {
    testing::WriteFile(dir_ / "map.dtd", kPlanDtd + ShippedMapDeclarations());
    lhc_.SetPropertyText("LHC_KOD", "602");
  }

  // Runs the plan directory's layer description and reads its map.
  void Open(const std::string& plan_directory) {
    RunStartScript(plan_directory + "/Model.Ksl");
    ReadMap(plan_directory + "/MAPA");
  }

  // Plan units standing for the map's units, one stand group missing from the map ("z z").
  void QueuePlan(testing::TestSupplier& plan) {
    plan.queues["LHC"] = {&lhc_};
    bool missing_added = false;
    for (TElement* odd : MapUnits(panel_.GetHierarchy()->GetElement(0))) {
      plan.queues["ODD"].push_back(Unit("ODD", odd->GetName()));
      for (TElement* dil : MapUnits(odd)) {
        plan.queues["DIL"].push_back(Unit("DIL", dil->GetName()));
        for (TElement* por : MapUnits(dil)) {
          plan.queues["POR"].push_back(Unit("POR", por->GetName()));
          for (TElement* psk : MapUnits(por)) {
            plan.queues["PSK"].push_back(Unit("PSK", psk->GetName()));
          }
          if (!missing_added) plan.queues["PSK"].push_back(Unit("PSK", "z z"));
          missing_added = true;
          plan.queues["PSK"].push_back(nullptr);
        }
        plan.queues["POR"].push_back(nullptr);
      }
      plan.queues["DIL"].push_back(nullptr);
    }
  }

  static std::vector<TElement*> MapUnits(TElement* parent) {
    std::vector<TElement*> units;
    for (TElement* child : static_cast<TEntity*>(parent)->Elements()) {
      if (dynamic_cast<forest_map::TForestUnit*>(child) != nullptr) units.push_back(child);
    }
    return units;
  }

  TElement* Unit(const char* property, const std::string& value) {
    units_.push_back(std::make_unique<TDynamicProperties>());
    units_.back()->SetPropertyText(property, value);
    return units_.back().get();
  }

  // Exports the stand-in plan with the sample map; answers the file's text.
  std::string Export(const std::string& name, KindSubstitution kinds = {}) {
    testing::TestSupplier plan;
    QueuePlan(plan);
    {
      TExportLHC_XML writer;
      writer.SetXMLFileName(dir_ / (name + ".xml"));
      writer.SetErrorFileName(dir_ / "error.txt");
      writer.SetDTDFileName(dir_ / "map.dtd");
      writer.SetLHC(&lhc_);
      writer.SetTarvinn(&panel_);
      MapExportSupplier supplier(writer, plan, std::move(kinds));
      writer.SetSupplier(&supplier);
      writer.Export();
    }
    return testing::ReadFile(dir_ / (name + ".xml"));
  }

  lhx::testing::TempDirectory dir_;
  TDynamicProperties lhc_;
  std::vector<std::unique_ptr<TDynamicProperties>> units_;
};

// A stand group that the map lacks gets its image without MP; one whose area has a hole gets
// a polygon of two rings.
TEST_F(MapExportTest, MissingGroupsGoWithoutMpAndHolesFollowTheirRing) {
  Open(kSamplePlan);
  Export("602");
  std::filesystem::copy_file(dir_ / "map.dtd", dir_ / "602.dtd");
  ASSERT_EQ(testing::ValidateWithLibxml2(dir_ / "602.xml"), "");
  xmlDocPtr doc = xmlReadFile((dir_ / "602.xml").c_str(), nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  std::vector<xmlNode*> groups;
  Collect(xmlDocGetRootElement(doc), "PSK", groups);
  int missing = 0, with_hole = 0;
  for (xmlNode* group : groups) {
    const std::vector<xmlNode*> mp = Children(Children(group, "PSK_OBRAZ").at(0), "MP");
    if (Attribute(group, "PSK") == "zz") {  // the missing group, written without blanks
      EXPECT_TRUE(mp.empty());
      ++missing;
      continue;
    }
    ASSERT_EQ(mp.size(), 1u) << Attribute(group, "PSK");
    for (xmlNode* polygon : Children(mp[0], "P")) {
      if (Children(polygon, "L").size() == 2) ++with_hole;
    }
  }
  EXPECT_EQ(missing, 1);
  EXPECT_GT(with_hole, 0);
  xmlFreeDoc(doc);
}

// The sample plan exported with its map as the shell does it: valid under its DTD, every ring
// closed, every stand group with one MP whose points are the block file's, the land units
// of the map with theirs, and two exports in one run alike.
TEST_F(MapExportTest, SamplePlanExportsWithItsMap) {
  shell::RegisterAllClasses();
  Open(kSamplePlan);
  TLesniCelek workspace;
  workspace.SetCodeListDirectory(std::string(LHX_DATA_DIR) + "/ciselnik");
  ASSERT_TRUE(shell::OpenPlanDirectory(workspace, kSamplePlan + "/PLAN98"));
  shell::PlanExportWorkspace exporting(workspace);
  exporting.SetMapPanel(&panel_);
  auto export_into = [&](const std::string& out, shell::ExportKind kind) {
    shell::ExportOptions options;
    options.out_dir = dir_ / out;
    options.dtd_directory = LHX_DATA_DIR;
    EXPECT_EQ(shell::RunExport(kind, exporting, options), shell::CommandResult::kDone)
        << (ui_.messages.empty() ? std::string() : ui_.messages.back());
    return dir_ / out + "/ISHULXML/602.xml";
  };
  const std::string first = export_into("a", shell::ExportKind::kWithMap);
  const std::string second = export_into("b", shell::ExportKind::kWithMap);
  EXPECT_EQ(testing::ReadFile(first), testing::ReadFile(second));
  EXPECT_EQ(testing::ValidateWithLibxml2(first), "");
  const std::string other_land = export_into("c", shell::ExportKind::kWithMapAndOtherLand);
  EXPECT_EQ(testing::ValidateWithLibxml2(other_land), "");
  EXPECT_NE(testing::ReadFile(other_land).find("<OP_OBRAZ>"), std::string::npos);

  const auto crd = BlockCoordinates(kSamplePlan + "/MAPA/DET.BLK");
  auto in_block = [&crd](const std::string& s) {
    const double first = std::stod(s.substr(0, s.find('$')));
    const double second = std::stod(s.substr(s.find('$') + 1));
    for (const auto& [c2, c1] : crd) {
      if (std::fabs(c2 - first) <= 1e-6 && std::fabs(c1 - second) <= 1e-6) return true;
    }
    return false;
  };
  xmlDocPtr doc = xmlReadFile(first.c_str(), nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  std::vector<xmlNode*> groups, rings;
  Collect(xmlDocGetRootElement(doc), "PSK", groups);
  Collect(xmlDocGetRootElement(doc), "L", rings);
  EXPECT_EQ(groups.size(), 48u);
  for (xmlNode* group : groups) {
    const std::vector<xmlNode*> mp = Children(Children(group, "PSK_OBRAZ").at(0), "MP");
    EXPECT_EQ(mp.size(), 1u) << Attribute(group, "PSK");
    std::vector<xmlNode*> points;
    if (!mp.empty()) Collect(mp[0], "B", points);
    EXPECT_FALSE(points.empty());
    for (xmlNode* point : points) EXPECT_TRUE(in_block(Attribute(point, "S")));
  }
  for (xmlNode* ring : rings) {
    if (std::string("ML") == reinterpret_cast<const char*>(ring->parent->name)) continue;
    const std::vector<xmlNode*> points = Children(ring, "B");
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(Attribute(points.front(), "S"), Attribute(points.back(), "S"));
  }
  xmlFreeDoc(doc);
}

TEST_F(MapExportTest, LayersAreWalkedOnceForEveryKElement) {
  Open(kSamplePlan);
  const std::string first = Export("first");
  // The forest roads of SLU.BLK (symbol 1001) are point symbols; the other roads are not.
  int symbols = 0;
  for (TElement* string :
       static_cast<TEntity*>(forest_map::MapLayers(false)->FindElementByName("LIN_SLU"))
           ->Elements()) {
    for (TElement* line : static_cast<TEntity*>(string)->Elements()) {
      auto* props = static_cast<TVortaProps*>(static_cast<TSpaceEntity*>(line)->GetProperties());
      if (props->GetSymbol() >= 1000) ++symbols;
      EXPECT_EQ(static_cast<TSpaceEntity*>(line)->GetAngle(), 0);
    }
  }
  ASSERT_GT(symbols, 0);
  const std::string symbol =
      " <KBO BOD_DRUH=\"530\" BOD_ZNACKA=\"1001\" BOD_UHELZN=\"1.57\"  BOD_BARVA=\"13\">\r\n";
  int written = 0;
  for (size_t at = first.find(symbol); at != std::string::npos; at = first.find(symbol, at + 1))
    ++written;
  EXPECT_EQ(written, symbols);
  EXPECT_NE(first.find("<KBO L_=\"PNT_SLU\" BOD_DRUH=\"530\""), std::string::npos);
  EXPECT_NE(first.find("<KLO L_=\"LIN_DET\""), std::string::npos);
  EXPECT_NE(first.find("<KPO L_=\"ARE_DET\" PLO_DRUH=\"12\""), std::string::npos);

  // Place names of the block in code page 852 are written in Windows-1250; the map keeps
  // them as read, so a second export in the same run gives the same file.
  EXPECT_NE(first.find("TEXT=\"" + W("Kněhyně") + "\""), std::string::npos);
  EXPECT_EQ(Export("second"), first);
  // An angle carries one blank of its own: two blanks before the next attribute, one before
  // the end of the tag.
  EXPECT_TRUE(std::regex_search(first, std::regex("TXT_UHEL=\"[0-9]+\\.[0-9]{2}\"  TEXT=\"")));
  EXPECT_TRUE(std::regex_search(first, std::regex("BOD_UHELZN=\"[0-9]+\\.[0-9]{2}\" >")));

  // A kind substitution of areas leaves the lines alone.
  testing::WriteFile(dir_ / "SubstituceDruhu.ini", "[ARE]\r\n12=120\r\n");
  const std::string substituted =
      Export("substituted", KindSubstitution::Load(dir_ / "SubstituceDruhu.ini"));
  EXPECT_EQ(substituted.find("PLO_DRUH=\"12\""), std::string::npos);
  EXPECT_NE(substituted.find("<KPO L_=\"ARE_DET\" PLO_DRUH=\"120\""), std::string::npos);
  EXPECT_NE(substituted.find("<KLO L_=\"LIN_DET\" LIN_DRUH=\"1\""), std::string::npos);
}

// The builder's map of the situations of real maps: islands in the first area (several holes,
// an islet whose parent has a parent), @MinSize 5, a place name in code page 867, attribute
// tables in code page 852, a missing and a stale index, and a group whose areas are named
// "a1" and "a 1".
TEST_F(MapExportTest, SituationsMapExportsItsIslandsAndTextsUnchanged) {
  planbuilder::GeneratorOptions options;
  options.compartments = 3;
  options.groups_per_compartment = 6;
  options.situations = true;
  planbuilder::WritePlanForms(planbuilder::GeneratePlan(options), dir_.path(), {"map", "scripts"});
  Open(dir_.path());
  forest_map::RemoveSpacesFromUnitNames();
  const std::string written = Export("602");
  std::filesystem::copy_file(dir_ / "map.dtd", dir_ / "602.dtd");
  EXPECT_EQ(testing::ValidateWithLibxml2(dir_ / "602.xml"), "");
  // The first group's polygon: its ring and the two islands.
  const size_t first = written.find("<MP>");
  const std::string polygon = written.substr(first, written.find("</P>", first) - first);
  size_t rings = 0;
  for (size_t at = polygon.find("<L>"); at != std::string::npos; at = polygon.find("<L>", at + 1))
    ++rings;
  EXPECT_GE(rings, 3u);
  // The areas whose names differ only by the blank are one group with both polygons.
  const size_t a1 = written.find("<PSK PSK=\"a1\"");
  ASSERT_NE(a1, std::string::npos);
  const std::string image = written.substr(a1, written.find("</MP>", a1) - a1);
  size_t polygons = 0;
  for (size_t at = image.find("<P>"); at != std::string::npos; at = image.find("<P>", at + 1))
    ++polygons;
  EXPECT_EQ(polygons, 2u);
  // The place name in code page 867 is written in Windows-1250.
  EXPECT_NE(written.find("TEXT=\"" + W("Čertův mlýn") + "\""), std::string::npos);
  EXPECT_NE(written.find("L_=\"PNT_SLU\""), std::string::npos);
}

TEST(MapExportText, PointsAndAngles) {
  EXPECT_EQ(MapPointText(-743912.5, -1043021.25), "1043021.250000$743912.500000");
  EXPECT_EQ(MapPointText(0.0000004, 12), "12.000000$0.000000");
  const struct {
    double radians;
    const char* text;
  } angles[] = {{0, "0.00"}, {1.5707963, "1.57"}, {7, "0.72"}, {-1, "5.28"}, {-7, "5.57"}};
  for (const auto& c : angles) EXPECT_EQ(MapAngleText(c.radians), c.text) << c.radians;
  EXPECT_EQ(LineSymbolAngleText(0), "1.57");
  EXPECT_EQ(LineSymbolAngleText(5), "0.29");
}

TEST(MapExportText, TextsAreConvertedOnOutputByTheirCodePage) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  testing::TestSupplier plan;
  TExportLHC_XML writer;
  MapExportSupplier supplier(writer, plan, KindSubstitution{});
  const std::string latin2 = platform::Cp852FromWin1250(W("Čertův mlýn"));
  const struct {
    int code_page;
    std::string written;
    std::string stored;
  } cases[] = {{vector_import::cpLatin2, W("Čertův mlýn"), latin2},
               {vector_import::cpKamenickych, W("Čertův mlýn"),
                "\x80"
                "ert\x96"
                "v ml\x98"
                "n"},
               {vector_import::cpWindows, W("Čertův mlýn"), W("Čertův mlýn")},
               // Bytes undefined in Windows-1250 and controls would make the file ill-formed;
               // tabs and line breaks are allowed in an attribute.
               {vector_import::cpWindows, "a?b?c\td\r\ne",
                "a\x98"
                "b\x01"
                "c\td\r\ne"}};
  for (const auto& c : cases) {
    TTextElement text;
    text.SetText(c.stored);
    auto* props = new TVortaTextProps();
    props->code_page = c.code_page;
    text.SetProperties(props);
    std::string name = "TEXT";
    EXPECT_EQ(supplier.MapObjectValue(text, name).value_or("?"), c.written) << c.code_page;
    EXPECT_EQ(text.GetText(), c.stored);
  }
}

}  // namespace
}  // namespace lhx::islhc
