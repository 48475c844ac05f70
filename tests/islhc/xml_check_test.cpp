// The check an exchange file passes before the import or the GIS output reads it: the shape of
// a plan, the bound on markup, and a UTF-8 file checked as a stream.
#include "islhc/xml_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../support/temp_directory.h"
#include "platform/text_encoding.h"

namespace lhx::islhc {
namespace {

TEST(XmlCheck, APlanIsOneLhcWithItsElementsInsideAndACompartment) {
  struct Case {
    std::string text;
    std::string error;  // empty: the file passes
  };
  const std::string plan = "<LHC LHC_KOD=\"602\">\n<ODD ODD=\"1\"/>\n</LHC>\n";
  const Case cases[] = {
      {plan, ""},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE DATAISLH SYSTEM \"x.dtd\">\n<DATAISLH>" + plan +
           "</DATAISLH>",
       ""},
      {"<DATAISLH><PSK PSK=\"1\"/><LHC LHC_KOD=\"602\"/><PSK PSK=\"2\"/></DATAISLH>",
       "not a plan: element <PSK> is not inside <LHC>, line 1"},
      {"<A>\n<B></B>\n" + plan + "</A>", "not a plan: element <B> is not inside <LHC>, line 2"},
      {plan + "<ODD ODD=\"2\"/>", "not a plan: element <ODD> after <LHC> ends, line 4"},
      {"<D>\n" + plan + plan + "</D>", "not a plan: a second <LHC> (line 2 has the first), line 5"},
      {"<D>\n<LHC LHC_KOD=\"602\">\n<HS/>\n</LHC>\n</D>",
       "not a plan: <LHC> holds no compartment (<ODD>), line 2"},
      {"<D><E/></D>", "not a plan: element <E> is not inside <LHC>, line 1"},
      {"<D></D>", "not a plan: element <D> is not inside <LHC>, line 1"},
      {"hello", "the file holds no element, line 1"},
      {std::string(1000, '\0'), "the file holds no element, line 1"},
      {"<LHC X=\"" + std::string(kMaxXmlMarkup, 'x') + "\"><ODD/></LHC>",
       "markup longer than 1048576 bytes, line 1"},
      {"<!--" + std::string(kMaxXmlMarkup, ' ') + "-->" + plan,
       "markup longer than 1048576 bytes, line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    const XmlCheckResult result = CheckExchangeText(c.text);
    EXPECT_EQ(result.ok, c.error.empty());
    EXPECT_EQ(result.error, c.error);
  }
}

// A UTF-8 file whose two-byte letters fall across the blocks the check reads: converted whole,
// and a letter without a Windows-1250 form is found at its offset.
TEST(XmlCheck, Utf8FileIsCheckedAsAStreamAcrossItsBlocks) {
  testing::TempDirectory temp;
  const std::string path = temp.path() + "/in.xml";
  std::string name;
  while (name.size() < 200000) name += platform::Utf8FromWin1250(platform::W("ž")) + "a";
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LHC LHC_NAZ=\"";
  const std::string good = head + name + "\">\n<ODD ODD=\"1\"/>\n</LHC>\n";
  std::ofstream(path, std::ios::binary) << good;
  const XmlCheckResult result = CheckExchangeFile(path);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.size, good.size() - name.size() / 3);  // each "ž" is one byte

  const std::string chinese = "\xE4\xB8\xAD";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << head << name << chinese << "\"/>";
  const XmlCheckResult refused = CheckExchangeFile(path);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "character without a windows-1250 form, line 2");
  EXPECT_EQ(refused.offset, head.size() + name.size());
}

}  // namespace
}  // namespace lhx::islhc
