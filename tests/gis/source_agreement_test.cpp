// A plan directory and the exchange file with map exported from it give the same GeoPackage
// where both hold the same things: the stand groups' geometry and the free map objects'
// angles.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "forest_map/forest_map_fixture.h"
#include "framework/text_utils.h"
#include "gis/geopackage_file.h"
#include "gis/gis_export.h"
#include "plan_sources/workspace.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "shell/export_commands.h"
#include "shell/gis_command.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"

namespace lhx::testing {
namespace {

// The layer's features by a key: the fields named, blanks left out, or, without fields, the
// point (in millimetres) and the text.
std::map<std::string, OGRFeature*> ByKey(OGRLayer& layer, std::vector<const char*> fields,
                                         std::vector<std::unique_ptr<OGRFeature>>& keep) {
  std::map<std::string, OGRFeature*> features;
  layer.ResetReading();
  while (OGRFeature* feature = layer.GetNextFeature()) {
    keep.emplace_back(feature);
    std::string key;
    for (const char* field : fields) key += RemoveBlanks(feature->GetFieldAsString(field)) + "/";
    if (fields.empty() && feature->GetGeometryRef() != nullptr) {
      const OGRPoint* at = feature->GetGeometryRef()->toPoint();
      const int text = feature->GetFieldIndex("TEXT");
      key = std::to_string(std::llround(at->getX() * 1000)) + " " +
            std::to_string(std::llround(at->getY() * 1000)) + " " +
            (text >= 0 ? feature->GetFieldAsString(text) : "");
    }
    features[key] = feature;
  }
  return features;
}

// "" when the multipolygons have the same parts and rings with the same vertices (0.001 m).
std::string Difference(const OGRGeometry& a, const OGRGeometry& b) {
  const OGRMultiPolygon& ma = *a.toMultiPolygon();
  const OGRMultiPolygon& mb = *b.toMultiPolygon();
  if (ma.getNumGeometries() != mb.getNumGeometries()) return "parts";
  for (int p = 0; p < ma.getNumGeometries(); ++p) {
    const OGRPolygon& pa = *ma.getGeometryRef(p);
    const OGRPolygon& pb = *mb.getGeometryRef(p);
    if (pa.getNumInteriorRings() != pb.getNumInteriorRings()) return "rings";
    for (int r = 0; r <= pa.getNumInteriorRings(); ++r) {
      const OGRLinearRing& ra = r == 0 ? *pa.getExteriorRing() : *pa.getInteriorRing(r - 1);
      const OGRLinearRing& rb = r == 0 ? *pb.getExteriorRing() : *pb.getInteriorRing(r - 1);
      if (ra.getNumPoints() != rb.getNumPoints()) return "vertex count";
      for (int v = 0; v < ra.getNumPoints(); ++v) {
        if (std::fabs(ra.getX(v) - rb.getX(v)) > 0.001 ||
            std::fabs(ra.getY(v) - rb.getY(v)) > 0.001)
          return "vertex " + std::to_string(v);
      }
    }
  }
  return "";
}

class SourceAgreementTest : public ForestMapTest {
 protected:
  SourceAgreementTest() { shell::RegisterAllClasses(); }

  // Exports the plan of `plan_dir` with its map as the shell does; answers the file's path.
  std::string ExportWithMap(const std::string& plan_dir) {
    RunStartScript(plan_dir + "/Model.Ksl");
    ReadMap(plan_dir + "/MAPA");
    TLesniCelek workspace;
    EXPECT_TRUE(shell::OpenPlanDirectory(workspace, plan_dir + "/PLAN98"));
    shell::PlanExportWorkspace exporting(workspace);
    exporting.SetMapPanel(&panel_);
    shell::ExportOptions options;
    options.out_dir = dir_.path() + "/export";
    EXPECT_EQ(shell::RunExport(shell::ExportKind::kWithMap, exporting, options),
              shell::CommandResult::kDone);
    return options.out_dir.string() + "/ISHULXML/602.xml";
  }

  // Without reports when `clean`.
  GdalDataset Convert(const std::string& source, const std::string& name, bool clean) {
    const std::string out = dir_.path() + "/" + name + ".gpkg";
    const gis::GisExportResult result = shell::RunGis({source, out});
    EXPECT_TRUE(result.written) << source << ": " << result.error;
    if (clean) EXPECT_TRUE(result.reports.empty()) << result.reports.front();
    return OpenGeoPackage(out);
  }

  // Exports the plan with its map, converts the plan directory and the exchange file to
  // GeoPackages, checks the angles of texts and points, and answers the stand groups of the
  // plan directory's GeoPackage whose geometry the file's has too. Each group must be in the
  // file, except a group of `skip` or, where `skip` is given, one the file lacks; without
  // `skip` neither conversion may report anything.
  std::set<std::string> SameGroups(const std::string& plan,
                                   const std::set<std::string>* skip = nullptr) {
    const std::string xml = ExportWithMap(plan);
    GdalDataset from_plan = Convert(plan, "plan", skip == nullptr);
    GdalDataset from_file = Convert(xml, "file", skip == nullptr);
    std::set<std::string> same;
    if (!from_plan || !from_file) return same;
    std::vector<std::unique_ptr<OGRFeature>> keep;
    const auto plan_groups =
        ByKey(*from_plan->GetLayerByName("PSK"), {"ODD", "DIL", "POR", "PSK"}, keep);
    const auto file_groups =
        ByKey(*from_file->GetLayerByName("PSK"), {"ODD", "DIL", "POR", "PSK"}, keep);
    for (const auto& [key, feature] : plan_groups) {
      auto other = file_groups.find(key);
      if (skip != nullptr && (other == file_groups.end() || skip->count(key) > 0)) continue;
      if (other == file_groups.end()) {
        ADD_FAILURE() << key << " is missing from the exchange file";
        continue;
      }
      const std::string difference =
          Difference(*feature->GetGeometryRef(), *other->second->GetGeometryRef());
      EXPECT_EQ(difference, "") << key;
      if (difference.empty()) same.insert(key);
    }
    CheckAngles(*from_plan, *from_file);
    return same;
  }

  // Angles of texts and points are radians reduced to one turn from both sources; a negative
  // direction turns up as a turn less it.
  static void CheckAngles(GDALDataset& from_plan, GDALDataset& from_file) {
    std::vector<std::unique_ptr<OGRFeature>> keep;
    bool reduced = false;
    for (const auto& [layer, field] :
         {std::pair{"KTO", "TXT_UHEL"}, std::pair{"KBO", "BOD_UHELZN"}}) {
      const auto plan_objects = ByKey(*from_plan.GetLayerByName(layer), {}, keep);
      const auto file_objects = ByKey(*from_file.GetLayerByName(layer), {}, keep);
      EXPECT_FALSE(plan_objects.empty()) << layer;
      for (const auto& [key, feature] : plan_objects) {
        auto other = file_objects.find(key);
        if (other == file_objects.end()) {
          ADD_FAILURE() << layer << " " << key << " is missing from the exchange file";
          continue;
        }
        const double angle = feature->GetFieldAsDouble(field);
        EXPECT_EQ(angle, other->second->GetFieldAsDouble(field)) << layer << " " << key;
        EXPECT_TRUE(angle >= 0 && angle < 2 * M_PI) << layer << " " << key;
        reduced |= angle > M_PI;
      }
    }
    EXPECT_TRUE(reduced);
  }

  TempDirectory dir_;
};

TEST_F(SourceAgreementTest, SamplePlanAndItsExchangeFileGiveTheSameGroupsAndAngles) {
  EXPECT_EQ(SameGroups(std::string(LHX_SAMPLES_DIR) + "/plan").size(), 48u);
}

// The situations plan's map (islands, an islet, the group "a1" whose areas are named "a1"
// and "a 1") with its plan tables of before the upgrades, ZvlSt.DB among them. Its plan has things
// of its own that keep some groups from matching: non-stocked land numbered like a group of its
// stand, whose areas the exchange file adds to the group's, a stand repeated under one designation,
// whose groups it leaves out, other land of a stand without designation, which the map names
// "___", and an islet smaller than the layer's @MinSize, whose ring shrinks to a line.
TEST_F(SourceAgreementTest, SituationsPlanAndItsExchangeFileGiveTheSameGroups) {
  planbuilder::GeneratorOptions options;
  options.compartments = 3;
  options.groups_per_compartment = 6;
  options.situations = true;
  planbuilder::PlanDescription situations = planbuilder::GeneratePlan(options);
  situations.quirks.without_zvlst = false;
  const std::string built = dir_.path() + "/situations";
  planbuilder::WritePlanForms(situations, built, {"rux98", "phs", "map", "scripts"});
  std::set<std::string> shared;  // groups whose designation a land unit has too
  size_t groups = 0;
  for (const auto& odd : situations.compartments)
    for (const auto& dil : odd.parts)
      for (const auto& por : dil.stands) {
        groups += por.groups.size();
        for (const auto& land : por.land)
          shared.insert(fmt::format("{}/{}/{}/{}/", odd.number, dil.code, por.code, land.number));
      }
  const std::set<std::string> same = SameGroups(built, &shared);
  EXPECT_EQ(same.count("1/a/1/a1/"), 1u);  // one group of two parts from either source
  EXPECT_GE(same.size(), groups - 3);
}

}  // namespace
}  // namespace lhx::testing
