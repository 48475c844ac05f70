/*
 * Exports the sample plan and hand-built content to GeoPackages and reads them back through GDAL
 * and shapelib. The sample test runs the plan's start script and exports it. It then checks each
 * land layer against the block's own files: feature counts against the distinct designations in
 * the attribute tables, and vertices against TN.CRD, compared as rounded millimetres. The other
 * tests check that invalid geometry is reported per feature yet still written. They also check
 * that a temporary directory where no file can be made fails the export and leaves no output.
 */
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "forest_map/forest_map_fixture.h"
#include "gis/geopackage_file.h"
#include "gis/geopackage_writer.h"
#include "gis/gis_export.h"
#include "planbuilder/real6.h"
#include "shell/gis_command.h"
#include "shell/register_all_classes.h"

namespace lhx::testing {
namespace {

// Both paths lie under the build-configured sample directory, and the checks read the block's
// files directly.
const std::string kSamplePlan = std::string(LHX_SAMPLES_DIR) + "/plan";
const std::string kSampleBlock = kSamplePlan + "/MAPA/DET.BLK";

// The distinct designations (LHC, ODDELENI, DILEC, POROST, SKUPINA) of an attribute table.
size_t DesignationCount(const std::string& dbf_path) {
  DBFHandle dbf = DBFOpen(dbf_path.c_str(), "rb");
  if (dbf == nullptr) return 0;
  // A record's five designation fields form one key, so repeated designations count once; a table
  // that cannot be opened gives 0.
  std::set<std::vector<std::string>> designations;
  for (int record = 0; record < DBFGetRecordCount(dbf); ++record) {
    std::vector<std::string> designation;
    for (const char* field : {"LHC", "ODDELENI", "DILEC", "POROST", "SKUPINA"}) {
      designation.push_back(DBFReadStringAttribute(dbf, record, DBFGetFieldIndex(dbf, field)));
    }
    designations.insert(designation);
  }
  DBFClose(dbf);
  return designations.size();
}

// Every coordinate pair of a block's TN.CRD, negated as EPSG:5514 wants it, in millimetres.
std::set<std::pair<long long, long long>> BlockCoordinates(const std::string& block) {
  std::ifstream in(block + "/TN.CRD", std::ios::binary);
  // The file is read whole. Each 12-byte record holds two 6-byte reals, and a trailing partial
  // record is skipped.
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::set<std::pair<long long, long long>> coordinates;
  for (size_t at = 0; at + 12 <= bytes.size(); at += 12) {
    const auto* record = reinterpret_cast<const uint8_t*>(bytes.data() + at);
    // Negating and rounding metres times 1000 to integers lets the exported doubles match exactly
    // despite differences below a millimetre.
    coordinates.insert({std::llround(-planbuilder::DecodeReal6(record) * 1000),
                        std::llround(-planbuilder::DecodeReal6(record + 6) * 1000)});
  }
  return coordinates;
}

class GeoPackageTest : public ForestMapTest {
 protected:
  // The plan model's classes too: the plan's values come from its export.
  GeoPackageTest() { shell::RegisterAllClasses(); }
  // Each test gets a fresh temporary directory for the files it writes.
  TempDirectory dir_;
};

TEST_F(GeoPackageTest, SamplePlanGivesItsGroupsAndLandUnitsValidInKrovakEastNorth) {
  RunStartScript(kSamplePlan + "/Model.Ksl");
  const std::string out = dir_.path() + "/602.gpkg";
  const gis::GisExportResult result = shell::RunGis({kSamplePlan, out});
  // If nothing is written, the message shows the error and the UI's collected messages.
  ASSERT_TRUE(result.written) << result.error << " " << ::testing::PrintToString(ui_.messages);
  // The stream runs only when the expectation fails, so front is called only on a non-empty list.
  EXPECT_TRUE(result.reports.empty()) << result.reports.front();

  GdalDataset gpkg = OpenGeoPackage(out);
  ASSERT_NE(gpkg, nullptr);
  const std::set<std::pair<long long, long long>> block = BlockCoordinates(kSampleBlock);
  // Each area layer is paired with the block's attribute table whose distinct designations it
  // should match one to one.
  const std::tuple<const char*, const char*> land[] = {
      {"PSK", "P0012.DBF"}, {"BZL", "P0013.DBF"}, {"JP", "P0014.DBF"}, {"OP", "P0015.DBF"}};
  int holes = 0;
  for (const auto& [name, table] : land) {
    OGRLayer* layer = gpkg->GetLayerByName(name);
    ASSERT_NE(layer, nullptr) << name;
    ASSERT_NE(layer->GetSpatialRef(), nullptr);
    EXPECT_STREQ(layer->GetSpatialRef()->GetAuthorityCode(nullptr), "5514");
    EXPECT_EQ(layer->GetGeomType(), wkbMultiPolygon);
    EXPECT_EQ(static_cast<size_t>(layer->GetFeatureCount()),
              DesignationCount(kSampleBlock + "/" + table))
        << name;
    size_t off_block = 0;
    ForEachFeature(*layer, [&](OGRFeature& feature) {
      const OGRGeometry* geometry = feature.GetGeometryRef();
      ASSERT_NE(geometry, nullptr);
      EXPECT_TRUE(geometry->IsValid()) << name << " " << feature.GetFID();
      for (const auto* polygon : *geometry->toMultiPolygon()) {
        // Interior rings are counted for stand groups only, to compare with the other-land units
        // below.
        if (std::string(name) == "PSK") holes += polygon->getNumInteriorRings();
        for (const auto* ring : *polygon) {
          for (const OGRPoint& point : *ring) {
            // A vertex counts as off the block when its rounded millimetre pair is absent from
            // TN.CRD.
            off_block += block.count({std::llround(point.getX() * 1000),
                                      std::llround(point.getY() * 1000)}) == 0;
          }
        }
      }
    });
    EXPECT_EQ(off_block, 0u) << name;
  }
  // The plan's values beside the map's groups, whose areas are the plan's to the hundredth
  // of a hectare, and its storeys keyed to them.
  ForEachFeature(*gpkg->GetLayerByName("PSK"), [](OGRFeature& feature) {
    EXPECT_TRUE(feature.IsFieldSetAndNotNull(feature.GetFieldIndex("PSK_P")))
        << feature.GetFieldAsString("PSK");
    // Area in square metres divided by 10000 gives hectares, which must match PSK_P to within half
    // a hundredth.
    EXPECT_NEAR(feature.GetGeometryRef()->toMultiPolygon()->get_Area() / 10000,
                feature.GetFieldAsDouble("PSK_P"), 0.005)
        << feature.GetFieldAsString("PSK");
  });
  OGRLayer* storeys = gpkg->GetLayerByName("ETZ");
  ASSERT_NE(storeys, nullptr);
  // There is at least one storey per group, and the layer has a PSK field for the group key.
  EXPECT_GE(storeys->GetFeatureCount(), gpkg->GetLayerByName("PSK")->GetFeatureCount());
  EXPECT_GE(storeys->GetLayerDefn()->GetFieldIndex("PSK"), 0);
  // Each other-land unit lies inside a stand group, which has it as a hole.
  EXPECT_EQ(holes, gpkg->GetLayerByName("JP")->GetFeatureCount());
  for (const char* name : {"KBO", "KLO", "KPO", "KTO"}) {
    OGRLayer* layer = gpkg->GetLayerByName(name);
    ASSERT_NE(layer, nullptr) << name;
    EXPECT_GT(layer->GetFeatureCount(), 0) << name;
  }
  // A field name has one type in every layer; codes are texts even where every value is a
  // number, measures are reals.
  std::map<std::string, OGRFieldType> types;
  // try_emplace keeps the first type seen for a name, so any later layer giving that name another
  // type fails. The styles table is skipped.
  for (OGRLayer* layer : gpkg->GetLayers()) {
    if (std::string(layer->GetName()) == "layer_styles") continue;
    for (int i = 0; i < layer->GetLayerDefn()->GetFieldCount(); ++i) {
      const OGRFieldDefn* field = layer->GetLayerDefn()->GetFieldDefn(i);
      const auto [known, added] = types.try_emplace(field->GetNameRef(), field->GetType());
      EXPECT_EQ(known->second, field->GetType()) << layer->GetName() << "." << field->GetNameRef();
    }
  }
  for (const auto& [name, type] : {std::pair{"KU_KOD", OFTString}, {"LES_URAD", OFTString},
                                   {"SKUPPARC", OFTString}, {"INV_CIS", OFTString},
                                   {"MAJ_KOD", OFTString}, {"BOD_ZNACKA", OFTString},
                                   {"PSK_P", OFTReal}, {"VEK", OFTReal}, {"DR_ZAS_CEL", OFTReal}}) {
    EXPECT_EQ(types.at(name), type) << name;
  }
  // The stand groups' default style for QGIS is the one shipped beside the data.
  OGRLayer* styles = gpkg->GetLayerByName("layer_styles");
  ASSERT_NE(styles, nullptr);
  // The table holds exactly one style row, bound to PSK's geom column as the default, and its QML
  // must equal the shipped file byte for byte.
  ASSERT_EQ(styles->GetFeatureCount(), 1);
  std::unique_ptr<OGRFeature> style(styles->GetNextFeature());
  EXPECT_STREQ(style->GetFieldAsString("f_table_name"), "PSK");
  EXPECT_STREQ(style->GetFieldAsString("f_geometry_column"), "geom");
  EXPECT_EQ(style->GetFieldAsInteger("useAsDefault"), 1);
  std::ifstream shipped(std::string(LHX_DATA_DIR) + "/qgis/PSK.qml", std::ios::binary);
  EXPECT_EQ(style->GetFieldAsString("styleQML"),
            std::string(std::istreambuf_iterator<char>(shipped), {}));
}

TEST_F(GeoPackageTest, InvalidGeometryIsReportedPerFeatureAndWrittenAsGiven) {
  gis::GisContent content;
  // The four groups are a closed square, a closed bow tie whose edges cross at (-5, -5), the
  // square with a hole outside it and line number 7, and the square missing its closing vertex.
  gis::Layer& groups = content.LayerNamed("PSK", gis::GeometryKind::kArea);
  const gis::Ring square = {{-10, -10}, {-10, 0}, {0, 0}, {0, -10}, {-10, -10}};
  const gis::Ring bow_tie = {{-10, -10}, {0, 0}, {-10, 0}, {0, -10}, {-10, -10}};
  const gis::Ring outside = {{5, 5}, {5, 6}, {6, 6}, {6, 5}, {5, 5}};
  const gis::Ring open = {{-10, -10}, {-10, 0}, {0, 0}, {0, -10}};
  for (const gis::Feature& feature :
       {gis::Feature{"PSK good", {{"PSK", "1"}}, {{square, {}}}, {}, {}, 0},
        gis::Feature{"PSK crossing", {{"PSK", "2"}}, {{bow_tie, {}}}, {}, {}, 0},
        gis::Feature{"PSK hole outside", {{"PSK", "3"}}, {{square, {outside}}}, {}, {}, 7},
        gis::Feature{"PSK open", {{"PSK", "4"}}, {{open, {}}}, {}, {}, 0}}) {
    groups.Add(feature);
  }
  const std::string out = dir_.path() + "/bad.gpkg";
  const gis::GisFileResult result = gis::WriteGisFile(content, out);
  ASSERT_TRUE(result.written) << result.error;
  // Reports keep the features' order. The line appears only where it is not 0, and the open ring
  // is reported as not closed.
  EXPECT_EQ(result.reports, (std::vector<std::string>{
                                "PSK crossing: not valid by the OGC rules: Self-intersection at "
                                "or near point -5 -5",
                                "PSK hole outside, line 7: not valid by the OGC rules: Hole lies "
                                "outside shell at or near point 5 5",
                                "PSK open: a ring is not closed"}));
  GdalDataset gpkg = OpenGeoPackage(out);
  ASSERT_NE(gpkg, nullptr);
  // All four features are written despite the reports.
  EXPECT_EQ(gpkg->GetLayerByName("PSK")->GetFeatureCount(), 4);
}

// The layers are kept in temporary files: where none can be made, the reading fails with a
// message and nothing is written.
TEST_F(GeoPackageTest, NoTemporaryFileIsAFailureThatWritesNothing) {
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before != nullptr ? before : "";
  // /proc admits no new files, so no temporary file can be made. TMPDIR is restored or unset right
  // after the run, before any check.
  setenv("TMPDIR", "/proc", 1);
  const std::string out = dir_.path() + "/602.gpkg";
  const gis::GisExportResult result = shell::RunGis({kSamplePlan + "/MAPA", out});
  if (before != nullptr) {
    setenv("TMPDIR", kept.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_FALSE(result.written);
  EXPECT_NE(result.error.find("a temporary file cannot be created"), std::string::npos)
      << result.error;
  // The failure leaves no output file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace lhx::testing
