/*
 * Tests the DTD tokenizer DtdNextToken, the line-based declaration lookup of DtdLines, and
 * TDTDelement's opening of a DTD file and its messages. TDTDelement reports through a scripted UI
 * whose recorded messages are compared in order.
 */
#include "islhc/dtd_element.h"

#include <gtest/gtest.h>

#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"
#include "test_model.h"

namespace lhx::islhc {
namespace {

// Collects tokens until a call leaves pos unchanged. An empty token that still advances pos is
// kept; the guard stops the loop after 50 calls.
std::vector<std::string> Tokens(const std::string& line, std::size_t pos) {
  std::vector<std::string> tokens;
  for (int guard = 0; guard < 50; ++guard) {
    const std::size_t before = pos;
    std::string token = DtdNextToken(line, pos);
    if (pos == before) break;
    tokens.push_back(token);
  }
  return tokens;
}

TEST(DtdTokenizer, SplitsAtBlanksCommasParenthesesAndKeepsSuffixes) {
  struct Case {
    std::string line;
    std::vector<std::string> tokens;
  } cases[] = {
      {"(ODD*, KBO*,HS?)>", {"(", "ODD*", "KBO*", "HS?"}},
      {"( A )>", {"(", "A", ""}},  // a blank before ")" gives one empty token
      {"(A|B,(C))", {"(", "A|B", "(", "C"}},
      {"  LHC EMPTY>", {"LHC", "EMPTY"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.line, 0), c.tokens) << c.line;
  // A start past the end returns an empty token and moves pos back to the length, 3.
  std::size_t beyond = 99;
  EXPECT_EQ(DtdNextToken("abc", beyond), "");
  EXPECT_EQ(beyond, 3u);
}

TEST(DtdLines, FindsDeclarationsAsTheLineFormatSays) {
  DtdLines dtd;
  dtd.SetText(
      "<!-- comment -->\r\n"
      "<!ELEMENT LHC (ODD*, HS* )>\r\n"
      "<!ATTLIST LHC LHC_KOD CDATA #IMPLIED>\r\n"
      "<!ELEMENT ODD EMPTY>\r\n"  // not an ATTLIST line: skipped
      "<!ATTLIST lhc LHC_NAZ CDATA #IMPLIED>\r\n"
      "<!ATTLIST ODD ODD CDATA #IMPLIED>\r\n"
      "<!ATTLIST LHC LATE CDATA #IMPLIED>\r\n"
      " <!ELEMENT HS EMPTY>\n"  // leading blank: not a declaration
      "<!ELEMENT BAD ANY>\n"
      "<!element low EMPTY>\n");

  // The lookup ignores the name's case. ATTLIST lines are gathered after the ELEMENT line,
  // skipping other lines, until one names another element. Here LHC_NAZ is gathered but LATE is
  // not, because the ODD attribute line comes first.
  DtdDeclaration lhc = dtd.Find("lhc");
  EXPECT_EQ(lhc.result, DtdLookup::kFound);
  // The trailing empty token comes from the blank before ")".
  EXPECT_EQ(lhc.children, (std::vector<std::string>{"ODD*", "HS*", ""}));
  EXPECT_EQ(lhc.attributes, (std::vector<std::string>{"LHC_KOD", "LHC_NAZ"}));

  DtdDeclaration odd = dtd.Find("ODD");
  EXPECT_EQ(odd.result, DtdLookup::kFound);
  EXPECT_TRUE(odd.children.empty());
  EXPECT_TRUE(odd.attributes.empty());  // the next ATTLIST line is another element's

  EXPECT_EQ(dtd.Find("HS").result, DtdLookup::kNotDeclared);
  EXPECT_EQ(dtd.Find("LOW").result, DtdLookup::kNotDeclared);  // "<!ELEMENT" is case-sensitive
  // A declaration whose content is ANY is reported as bad content rather than as missing.
  EXPECT_EQ(dtd.Find("BAD").result, DtdLookup::kBadContent);
  EXPECT_EQ(dtd.Find("").result, DtdLookup::kNotDeclared);
}

TEST(TDTDelement, ReportsMissingFileUnknownAndBadElements) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  lhx::testing::TempDirectory dir;
  TDTDelement missing;
  EXPECT_FALSE(missing.Open(dir / "none.dtd"));
  // After a failed Open, a lookup throws instead of reporting.
  EXPECT_THROW(missing.FindElement("X"), std::exception);

  testing::WriteFile(dir / "a.dtd", "<!ELEMENT A (B)>\n<!ELEMENT C #PCDATA>\n");
  TDTDelement dtd;
  ASSERT_TRUE(dtd.Open(dir / "a.dtd"));
  dtd.FindElement("A");
  EXPECT_EQ(dtd.Children(), (std::vector<std::string>{"B"}));
  // Z is not declared and C's content is #PCDATA; each gives one message, and C leaves no
  // children.
  dtd.FindElement("Z");
  dtd.FindElement("C");
  EXPECT_TRUE(dtd.Children().empty());
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Soubor " + (dir / "none.dtd") + " neexistuje !",
                                                   "Nenalezen element Z",
                                                   platform::W("Chybný element ") + "C"}));
}

}  // namespace
}  // namespace lhx::islhc
