// The exchange file of a generated plan: valid against the DTD beside it, holding every
// record of the plan tables (counted independently by pxlib), the same from the 1998 and the
// 1997 layout, and an empty plan written without compartments.
#include "islhc/plan_export.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
extern "C" {
#include <paradox.h>
}

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "islhc/export_lhc_xml.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_reader.h"
#include "plan_sources/workspace.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "support/temp_directory.h"
#include "test_model.h"

namespace lhx::islhc {
namespace {

namespace fs = std::filesystem;

// Element name -> how often it occurs in the file.
std::map<std::string, int> CountElements(const std::string& path) {
  std::map<std::string, int> counts;
  xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
  if (doc == nullptr) return counts;
  std::vector<xmlNodePtr> pending{xmlDocGetRootElement(doc)};
  while (!pending.empty()) {
    xmlNodePtr node = pending.back();
    pending.pop_back();
    for (; node != nullptr; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      ++counts[reinterpret_cast<const char*>(node->name)];
      if (node->children != nullptr) pending.push_back(node->children);
    }
  }
  xmlFreeDoc(doc);
  return counts;
}

// The record count of a plan table as pxlib reads it.
int PxlibRecords(const fs::path& table) {
  pxdoc_t* doc = PX_new();
  int count = -1;
  if (PX_open_file(doc, table.c_str()) == 0) {
    count = PX_get_num_records(doc);
    PX_close(doc);
  }
  PX_delete(doc);
  return count;
}

class PlanExportTest : public ::testing::Test {
 protected:
  PlanExportTest() : scoped_ui_(ui_) { RegisterPlanModelClasses(); }

  void Build() {
    planbuilder::GeneratorOptions options;
    options.compartments = 4;
    options.groups_per_compartment = 12;
    options.seed = 5;
    planbuilder::WritePlanForms(planbuilder::GeneratePlan(options), temp_.path(),
                                {"rux98", "rux97", "phs"});
  }

  // Exports the plan of the layout directory into out/{layout}; answers the file.
  std::string Export(const std::string& layout) {
    TLesniCelek workspace;
    workspace.SetCodeListDirectory(std::string(LHX_DATA_DIR) + "/ciselnik");
    workspace.OtevriAdresarLHP(platform::ToFsPath(temp_ / layout));
    workspace.PripravNacitani();
    plan_sources::NactiCiselnikyPHS(*workspace.CiselKasor(), *workspace.Databaze());
    const std::string dir = temp_ / ("out/" + layout);
    fs::create_directories(dir);
    const std::string code = std::to_string(workspace.LHC()->GetPropertyInt("LHC_KOD"));
    fs::copy_file(std::string(LHX_DATA_DIR) + "/XmlExpNU.dtd", dir + "/" + code + ".dtd");
    PlanExport plan(workspace);
    TExportLHC_XML writer;
    writer.SetXMLFileName(dir + "/" + code + ".xml");
    writer.SetDTDFileName(dir + "/" + code + ".dtd");
    writer.SetErrorFileName(dir + "/error.txt");
    writer.SetPlan(&plan);
    writer.SetSupplier(&plan);
    writer.Export();
    return dir + "/" + code + ".xml";
  }

  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_ui_;
  lhx::testing::TempDirectory temp_;
};

TEST_F(PlanExportTest, EveryRecordOfTheTablesIsInTheValidFile) {
  Build();
  const std::string file = Export("PLAN98");
  EXPECT_EQ(testing::ValidateWithLibxml2(file), "");
  const std::map<std::string, int> counts = CountElements(file);
  const fs::path tables = temp_ / "PLAN98";
  const std::pair<const char*, const char*> pairs[] = {
      {"ODD", "ODDELENI.DB"}, {"DIL", "DILEC.DB"},   {"POR", "POROST.DB"},
      {"PSK", "PS.DB"},       {"ETZ", "ETAZ.DB"},    {"DRV", "DREVINA.DB"},
      {"POS", "POSKOZ.DB"},   {"BZL", "BEZLESI.DB"}, {"JP", "JINE_POZ.DB"},
  };
  for (const auto& [element, table] : pairs) {
    const int records = PxlibRecords(tables / table);
    const auto it = counts.find(element);
    EXPECT_EQ(it == counts.end() ? 0 : it->second, records) << element << " / " << table;
  }
  EXPECT_EQ(counts.at("LHC"), 1);
  // Every attribute the DTD declares is published by the plan model, and the owners' names
  // come from the plan's own table of owners.
  const auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(slurp(fs::path(file).parent_path() / "error.txt").find("missing property"),
            std::string::npos);
  const std::string xml = slurp(file);
  EXPECT_NE(xml.find(" MAJ_NAZ=\""), std::string::npos);
  EXPECT_EQ(xml.find(" MAJ_NAZ=\"*"), std::string::npos);
  // The management sets come from the plan's shared table of them.
  EXPECT_GT(counts.count("HS") ? counts.at("HS") : 0, 0);
  // Every stand has at least one category, the stand groups one parcel part each at least.
  EXPECT_GE(counts.at("KAT"), counts.at("POR"));
  EXPECT_GE(counts.at("CPP"), counts.at("PSK"));
}

TEST_F(PlanExportTest, TheOlderLayoutExportsTheSameElements) {
  Build();
  EXPECT_EQ(CountElements(Export("PLAN97")), CountElements(Export("PLAN98")));
}

TEST_F(PlanExportTest, AnEmptyPlanWritesNoCompartment) {
  Build();
  {
    TLesniCelek workspace;
    workspace.OtevriAdresarLHP(platform::ToFsPath(temp_ / "PLAN98"));
    workspace.Databaze()->Table(plan_sources::PlanTableId::kOddeleni).EmptyTable();
  }
  const std::map<std::string, int> counts = CountElements(Export("PLAN98"));
  EXPECT_EQ(counts.count("ODD"), 0u);
  EXPECT_EQ(counts.at("LHC"), 1);
}

}  // namespace
}  // namespace lhx::islhc
