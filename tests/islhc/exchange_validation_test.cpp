#include "islhc/exchange_validation.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <libxml/encoding.h>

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

// The check reads Windows-1250 through its own table instead of iconv: the same text for every
// byte, ASCII runs and room in the output as libxml2 hands them over, and a stop at the same
// bytes (which libxml2 reports with the bytes that follow).
TEST(ExchangeRulesTest, ReadsWindows1250AsIconvDoes) {
  CheckExchangeRules("<DATAISLH/>");
  const xmlCharEncodingHandlerPtr direct = xmlFindCharEncodingHandler("windows-1250");
  ASSERT_NE(direct, nullptr);
  ASSERT_NE(direct->input, nullptr);  // iconv's converter has none
  const iconv_t iconv = iconv_open("UTF-8", "WINDOWS-1250");
  ASSERT_NE(iconv, reinterpret_cast<iconv_t>(-1));
  auto by_iconv = [&](std::string in, std::string& out) {
    char buffer[4096];
    char* from = in.data();
    char* to = buffer;
    size_t from_left = in.size(), to_left = sizeof buffer;
    const bool converted =
        ::iconv(iconv, &from, &from_left, &to, &to_left) != static_cast<size_t>(-1);
    out.assign(buffer, to);
    return converted;
  };
  std::string every_byte;
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    std::string expected;
    if (by_iconv(one, expected)) every_byte += "ASCII run " + one;
    unsigned char out[8];
    int out_size = sizeof out, in_size = 1;
    const int written =
        direct->input(out, &out_size, reinterpret_cast<const unsigned char*>(one.data()), &in_size);
    if (expected.empty()) {
      EXPECT_EQ(written, -2) << byte;
      EXPECT_EQ(in_size, 0) << byte;
    } else {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(out), out_size), expected) << byte;
    }
  }
  const struct {
    const char* name;
    std::string in;
    int room;
    int read, result;  // -1: all of it read, the result is the bytes written
  } kCases[] = {
      {"every defined byte among ASCII runs", every_byte, 4096, -1, -1},
      {"an undefined byte after an ASCII run", "<DATAISLH A=\"x\x98\"/>", 4096, 14, -2},
      {"no room for all", "0123456789\xe8\xe8", 11, 10, 10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    unsigned char out[4096];
    int out_size = c.room, in_size = static_cast<int>(c.in.size());
    const int result = direct->input(out, &out_size,
                                     reinterpret_cast<const unsigned char*>(c.in.data()), &in_size);
    std::string expected;
    by_iconv(c.in.substr(0, c.read < 0 ? c.in.size() : c.read), expected);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), out_size), expected);
    EXPECT_EQ(in_size, c.read < 0 ? static_cast<int>(c.in.size()) : c.read);
    EXPECT_EQ(result, c.result < 0 && c.result != -2 ? out_size : c.result);
  }
  iconv_close(iconv);
}

}  // namespace
}  // namespace lhx::islhc
