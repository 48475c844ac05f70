/*
 * Checks the driver's header test against XML prologues that lead, or fail to lead, to a DATAISLH
 * or LHC root, with declarations, comments, processing instructions and doctypes before it, and
 * against truncated, plain-text and empty input.
 */
#include "gdal_driver/exchange_file_header.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace lhx::gdal_driver {
namespace {

// The driver claims a file only when its root is the exchange file's, however it is dressed.
TEST(ExchangeFileHeaderTest, ClaimsOnlyTheExchangeFilesRoot) {
  // The doctype name counts as well as the root: a DATAISLHX doctype rejects a DATAISLH root,
  // DOCTYPE needs whitespace before its name, and a header cut before any root is rejected.
  const std::pair<std::string, bool> cases[] = {
      {"<?xml version=\"1.0\" encoding=\"Windows-1250\" ?>\n<!DOCTYPE DATAISLH SYSTEM \"602.dtd\">\n"
       "<DATAISLH>",
       true},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAISLH><LHC", true},
      {"<!-- plan 602 --> <?other x?>\r\n<LHC LHC_KOD=\"602\">", true},
      {"<LHC>", true},
      {"<!DOCTYPE  LHC>", true},
      {"<?xml version=\"1.0\"?><gpx version=\"1.1\">", false},
      {"<?xml version=\"1.0\"?><!DOCTYPE DATAISLHX SYSTEM \"x.dtd\"><DATAISLH>", false},
      {"<LHCX>", false},
      {"<!DOCTYPEDATAISLH>", false},
      {"<?xml version=\"1.0\"?><!-- cut before the root", false},
      {"<?xml version=\"1.0\"", false},
      {"LHC;602;Horni Becva", false},
      {"\xFF\xFE<\0D\0A\0", false},
      {"", false},
  };
  for (const auto& [header, claimed] : cases) {
    // Streaming the header names the failing case in the test output.
    EXPECT_EQ(IsExchangeFileHeader(header), claimed) << header;
  }
}

}  // namespace
}  // namespace lhx::gdal_driver
