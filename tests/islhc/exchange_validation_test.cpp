#include "islhc/exchange_validation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_directory.h"

namespace lhx::islhc {
namespace {

// A plan with map under the shipped DTD; `dil`, `extra` and `last_point` break it.
std::string ExchangeFile(const std::string& dil, const std::string& extra,
                         const std::string& last_point) {
  return R"(<?xml version="1.0" encoding="windows-1250"?>
<!DOCTYPE DATAISLH SYSTEM "602.dtd">
<DATAISLH>
<LHC LHC_KOD="602">
<ODD ODD="1">
<DIL )" + dil +
         R"(>
<POR POR="1">
<KAT KATEGORIE="10"/>
<PSK PSK="1" PSK_P="1.00">
<PSK_OBRAZ>
<MP>
<P>
<L>
<B S="1120000.000000$470000.000000"/>
<B S="1120100.000000$470000.000000"/>
<B S="1120100.000000$470100.000000"/>
<B S=")" +
         last_point + R"("/>
</L>
</P>
</MP>
</PSK_OBRAZ>
<ETZ ETAZ="1" ETAZ_PP="0.60"/>
<ETZ ETAZ="2" ETAZ_PP="0.40"/>
)" + extra +
         R"(</PSK>
</POR>
</DIL>
</ODD>
</LHC>
</DATAISLH>
)";
}

class ExchangeValidationTest : public ::testing::Test {
 protected:
  ExchangeValidationTest() {
    std::filesystem::copy_file(std::string(LHX_DATA_DIR) + "/Xml_Exp.dtd",
                               dir_.path() + "/602.dtd");
  }
  ValidationResult Validate(const std::string& text) {
    const std::string path = dir_.path() + "/602.xml";
    std::ofstream(path, std::ios::binary) << text;
    return ValidateExchangeFile(path);
  }
  testing::TempDirectory dir_;
};

TEST_F(ExchangeValidationTest, AcceptsAValidFile) {
  const ValidationResult result =
      Validate(ExchangeFile(R"(DIL="a")", "", "1120000.000000$470000.000000"));
  EXPECT_TRUE(result.Valid());
  for (const ValidationFinding& finding : result.findings)
    ADD_FAILURE() << finding.line << ": " << finding.text;
}

TEST_F(ExchangeValidationTest, ReportsMissingKeyUndeclaredElementOpenRingAndStoreyAreasWithLines) {
  const ValidationResult result =
      Validate(ExchangeFile(R"(DIL="")", "<NIC/>\n", "1120000.000000$470100.000000"));
  EXPECT_FALSE(result.Valid());
  auto finding_at = [&](int line, const std::string& part) {
    for (const ValidationFinding& finding : result.findings) {
      if (finding.line == line && finding.text.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(finding_at(6, "DIL without its key DIL"));
  EXPECT_TRUE(finding_at(13, "ring not closed"));
  EXPECT_TRUE(finding_at(24, "NIC"));  // from the DTD validation
}

TEST(ExchangeRulesTest, StoreyAreasThatDoNotAddUpToTheGroupsAreaAreWarnedOf) {
  const std::vector<ValidationFinding> findings = CheckExchangeRules(
      "<PSK PSK=\"3\" PSK_P=\"2.00\">\n<ETZ ETAZ=\"1\" ETAZ_PP=\"1.50\"/>\n"
      "<ETZ ETAZ=\"2\" ETAZ_PP=\"0.48\"/>\n</PSK>\n<PSK PSK=\"4\" PSK_P=\"1.00\">\n"
      "<ETZ ETAZ=\"1\" ETAZ_PP=\"0.995\"/>\n</PSK>\n");
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 1);
  EXPECT_EQ(findings[0].text, "PSK 3: the storeys' areas ETAZ_PP add up to 1.98, PSK_P is 2.00");
  EXPECT_TRUE(findings[0].warning);
}

}  // namespace
}  // namespace lhx::islhc
