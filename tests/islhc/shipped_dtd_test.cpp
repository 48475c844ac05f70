// The DTDs shipped beside the executable: each drives the skeleton export, and the skeleton
// is valid against its DTD by libxml2.
#include <gtest/gtest.h>

#include <filesystem>

#include "islhc/export_lhc_xml.h"
#include "platform/scripted_ui.h"
#include "support/temp_directory.h"
#include "test_model.h"

namespace lhx::islhc {
namespace {

// Each shipped DTD, with whether its skeleton should hold the KBO, PSK_OBRAZ and B elements, and
// whether it should hold OP.
TEST(ShippedDtd, SkeletonOfEachIsValidAndDeclaresEveryElement) {
  struct Case {
    const char* file;
    bool has_map;
    bool has_other_land;
  } cases[] = {
      {"XmlExpNU.dtd", false, false},
      {"Xml_Exp.dtd", true, false},
      {"Xml_Exp_SOST.dtd", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    platform::ScriptedUi ui;
    platform::ScopedUi scoped(ui);
    lhx::testing::TempDirectory dir;
    const std::string dtd = std::string(LHX_DATA_DIR) + "/" + c.file;
    // The DTD is also copied beside the skeleton under the name 0.dtd.
    std::filesystem::copy_file(dtd, dir / "0.dtd");
    {
      TExportLHC_XML writer;
      writer.SetXMLFileName(dir / "0.xml");
      writer.SetErrorFileName(dir / "error.txt");
      writer.SetDTDFileName(dtd);
      writer.SetEmptyXML(true);
      writer.Export();
    }
    // Exactly this one message, so the export reported nothing else.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Konec exportu do XML"});
    EXPECT_EQ(testing::ValidateWithLibxml2(dir / "0.xml"), "");
    const std::string xml = testing::ReadFile(dir / "0.xml");
    // The empty export writes attributes with empty values, as LHC_KOD shows.
    EXPECT_NE(xml.find("<LHC LHC_KOD=\"\""), std::string::npos);
    EXPECT_EQ(xml.find("<KBO ") != std::string::npos, c.has_map);
    EXPECT_EQ(xml.find("<PSK_OBRAZ>") != std::string::npos, c.has_map);
    EXPECT_EQ(xml.find("<OP ") != std::string::npos, c.has_other_land);
    EXPECT_EQ(xml.find("<B S=\"\"/>") != std::string::npos, c.has_map);
    // rfind from position 0 can only match at the start, so the DTD must begin with this comment.
    EXPECT_EQ(testing::ReadFile(dtd).rfind("<!-- ISLHC exchange file, type 2005: ", 0), 0u);
  }
}

}  // namespace
}  // namespace lhx::islhc
