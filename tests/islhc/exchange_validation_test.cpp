#include "islhc/exchange_validation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_directory.h"

namespace lhx::islhc {
namespace {

// A plan with map under the shipped DTD, its polygon followed by the points of a free point,
// an open line and a text; `dil` (the sub-compartment's key), `extra` and `last_point` break
// it.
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
<KBO BOD_DRUH="530">
<BOD_OBRAZ> <MB> <B S="1120050.000000$470050.000000"/> </MB>
</BOD_OBRAZ>
</KBO>
<KLO LIN_DRUH="1">
<LIN_OBRAZ> <ML> <L>
<B S="1120000.000000$470000.000000"/>
<B S="1120100.000000$470000.000000"/>
</L> </ML>
</LIN_OBRAZ>
</KLO>
<KTO>
<TXT_OBRAZ> <B S="1120060.000000$470060.000000"/>
</TXT_OBRAZ>
</KTO>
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
  std::string Write(const std::string& text) {
    const std::string path = dir_.path() + "/602.xml";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  ValidationResult Validate(const std::string& text) { return ValidateExchangeFile(Write(text)); }
  testing::TempDirectory dir_;
};

TEST_F(ExchangeValidationTest, AcceptsAValidFileWhosePolygonIsFollowedByOtherPoints) {
  const ValidationResult result =
      Validate(ExchangeFile(R"(DIL="a")", "", "1120000.000000$470000.000000"));
  EXPECT_TRUE(result.Valid());
  for (const ValidationFinding& finding : result.findings)
    ADD_FAILURE() << finding.line << ": " << finding.text;
}

TEST_F(ExchangeValidationTest, ReportsMissingKeyUndeclaredElementOpenRingAndStoreyAreasWithLines) {
  const ValidationResult result =
      Validate(ExchangeFile("", "<NIC/>\n", "1120000.000000$470100.000000"));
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
  // In line order, each once (libxml2's reader repeats some when it leaves an element).
  for (size_t i = 1; i < result.findings.size(); ++i) {
    EXPECT_LE(result.findings[i - 1].line, result.findings[i].line);
    EXPECT_NE(result.findings[i - 1].text, result.findings[i].text);
  }
}

TEST_F(ExchangeValidationTest, FindingsGoToTheSinkAsTheyAreFound) {
  std::vector<ValidationFinding> seen;
  const ValidationResult result =
      ValidateExchangeFile(Write(ExchangeFile("", "", "1120000.000000$470100.000000")),
                           [&](const ValidationFinding& finding) { seen.push_back(finding); });
  EXPECT_TRUE(result.findings.empty());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].line, 6);
  EXPECT_EQ(seen[1].line, 13);
  EXPECT_EQ(result.errors, 2);
}

// What is not an exchange file is refused with a reason, never read as an empty plan.
TEST_F(ExchangeValidationTest, RefusesWhatIsNotAnExchangeFile) {
  const struct {
    const char* name;
    std::string content;  // a directory when empty
    const char* reason;
  } kCases[] = {
      {"directory", "", "is a directory"},
      {"text", "hello\n", "not an exchange file"},
      {"zeros", std::string(4096, '\0'), "not an exchange file"},
      {"empty", "\n", "not an exchange file"},
      {"other root", "<?xml version=\"1.0\"?>\n<LHC LHC_KOD=\"602\"/>\n",
       "its root element is LHC, not DATAISLH"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.path() + "/" + c.name;
    if (c.content.empty()) {
      std::filesystem::create_directory(path);
    } else {
      std::ofstream(path, std::ios::binary) << c.content;
    }
    const ValidationResult result = ValidateExchangeFile(path);
    EXPECT_FALSE(result.Valid());
    std::string said = result.problem;
    for (const ValidationFinding& finding : result.findings) said += finding.text + "\n";
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
  }
  const ValidationResult missing = ValidateExchangeFile(dir_.path() + "/none.xml");
  EXPECT_FALSE(missing.opened);
  EXPECT_EQ(missing.problem, "cannot be read");
}

TEST(ExchangeRulesTest, StoreyAreasThatDoNotAddUpToTheGroupsAreaAreWarnedOf) {
  const std::vector<ValidationFinding> findings = CheckExchangeRules(
      "<DATAISLH><PSK PSK=\"3\" PSK_P=\"2.00\">\n<ETZ ETAZ=\"1\" ETAZ_PP=\"1.50\"/>\n"
      "<ETZ ETAZ=\"2\" ETAZ_PP=\"0.48\"/>\n</PSK>\n<PSK PSK=\"4\" PSK_P=\"1.00\">\n"
      "<ETZ ETAZ=\"1\" ETAZ_PP=\"0.995\"/>\n</PSK>\n<PSK PSK=\"5\" PSK_P=\"1.00\"/>\n"
      "<ETZ ETAZ=\"1\" ETAZ_PP=\"0.50\"/></DATAISLH>\n");
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 1);
  EXPECT_EQ(findings[0].text, "PSK 3: the storeys' areas ETAZ_PP add up to 1.98, PSK_P is 2.00");
  EXPECT_TRUE(findings[0].warning);
}

// A sub-compartment or stand without designation (a compartment of only other land) is
// written with an empty key; other levels need theirs.
TEST(ExchangeRulesTest, OnlySubCompartmentsAndStandsMayHaveAnEmptyKey) {
  const std::vector<ValidationFinding> findings = CheckExchangeRules(
      "<DATAISLH><DIL DIL=\"\"><POR POR=\"\"><PSK PSK=\"\"/></POR><POR/></DIL></DATAISLH>");
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].text, "PSK without its key PSK");
  EXPECT_EQ(findings[1].text, "POR without its key POR");
}

// libxml2 keeps 16 bits of an element's line: a finding further down still names its own.
TEST(ExchangeRulesTest, FindingsPastLine65535NameTheirLine) {
  const std::vector<ValidationFinding> findings =
      CheckExchangeRules("<DATAISLH>" + std::string(70000, '\n') + "<ODD ODD=\"\"/></DATAISLH>");
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 70001);
  EXPECT_EQ(findings[0].text, "ODD without its key ODD");
}

}  // namespace
}  // namespace lhx::islhc
