#include "framework/code_pages.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace lhx {
namespace {

using platform::W;

// The 38 letters in table order, and the bytes that stand for them in each source code.
const std::string kLetters = W("ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÖŘŠŤŮŽčďěľňöřšťůž");
const unsigned char kLatin2[38] = {0xB5, 0x90, 0xD6, 0x91, 0xE0, 0xE8, 0xE9, 0xED, 0xA0, 0x82,
                                   0xA1, 0x92, 0xA2, 0xEA, 0xA3, 0xEC, 0xAC, 0xD2, 0xB7, 0x95,
                                   0xD5, 0xE2, 0xFC, 0xE6, 0x9B, 0xDE, 0xA6, 0x9F, 0xD4, 0xD8,
                                   0x96, 0xE5, 0x93, 0xFD, 0xE7, 0x9C, 0x85, 0xA7};
const unsigned char kDbfOwner[38] = {0xC5, 0xC9, 0xEF, 0xC5, 0xD3, 0xC0, 0xF9, 0xA5, 0xE1, 0xE9,
                                     0xED, 0xE5, 0xF3, 0xE0, 0xFA, 0xFF, 0xC7, 0xE0, 0xEB, 0xBC,
                                     0xD1, 0xD6, 0xD8, 0xA2, 0xE5, 0xAA, 0xC6, 0xE7, 0xE2, 0xEA,
                                     0xBE, 0xF1, 0xF6, 0x80, 0xBF, 0x9D, 0xFB, 0xE6};

std::string Bytes(const unsigned char (&bytes)[38]) {
  return std::string(reinterpret_cast<const char*>(bytes), 38);
}

TEST(CodePages, Latin2TableAndEveryOtherByteUnchanged) {
  ASSERT_EQ(kLetters.size(), 38u);
  EXPECT_EQ(FromLatin2(Bytes(kLatin2)), kLetters);
  EXPECT_EQ(FromLatin2("\xB5"), W("Á"));
  std::string others;
  for (int b = 0; b < 256; ++b) {
    if (std::find(std::begin(kLatin2), std::end(kLatin2), b) == std::end(kLatin2)) {
      others += static_cast<char>(b);
    }
  }
  EXPECT_EQ(FromLatin2(others), others);
  // The fixed table agrees with the full code page 852 on every letter it holds, except that
  // it reads the bytes of Ô and ô (E2, 93) as Ö and ö.
  std::string full = platform::Win1250FromCp852(Bytes(kLatin2));
  full[21] = W("Ö")[0];
  full[32] = W("ö")[0];
  EXPECT_EQ(FromLatin2(Bytes(kLatin2)), full);
}

TEST(CodePages, DbfOwnerCodeFirstRowWinsForSharedBytes) {
  std::string expected = kLetters;
  expected[3] = W("Á")[0];   // Ĺ shares C5 with Á
  expected[17] = W("ŕ")[0];  // Ď shares E0 with ŕ
  expected[24] = W("ĺ")[0];  // Ť shares E5 with ĺ
  EXPECT_EQ(FromDbfOwnerCode(Bytes(kDbfOwner)), expected);
  EXPECT_EQ(FromDbfOwnerCode("Novak Jan \x80\xE1\x64"), W("Novak Jan řád"));
  std::string ascii;
  for (int b = 0; b < 128; ++b) ascii += static_cast<char>(b);
  EXPECT_EQ(FromDbfOwnerCode(ascii), ascii);
}

TEST(CodePages, OracleDates) {
  struct Case {
    const char* text;
    std::string expected;
  } cases[] = {
      {"5.3.2004", W("'05-BŘE-2004'")},
      {"15.10.1999", W("'15-ŘÍJ-1999'")},
      {" 1 . 1 2 .2004", W("'01-PRO-2004'")},
      {"1.01.04", W("'01-LED-04'")},
      {"31.12.", W("'31-PRO-'")},
      {"2004", "null"},
      {"5.3", "null"},
      {"1.13.2004", "null"},
      {"1.0.2004", "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToOracleDate(c.text), c.expected) << c.text;
  EXPECT_THROW(ToOracleDate("1.x.2004"), DateTextError);
  EXPECT_THROW(ToOracleDate("1..2004"), std::runtime_error);

  const char* months[] = {"LED", "ÚNO", "BŘE", "DUB", "KVĚ", "ČER",
                          "ČVC", "SRP", "ZÁŘ", "ŘÍJ", "LIS", "PRO"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(CzechMonthAbbreviation(m), W(months[m - 1]));
  EXPECT_EQ(CzechMonthAbbreviation(0), "");
  EXPECT_EQ(CzechMonthAbbreviation(13), "");
}

}  // namespace
}  // namespace lhx
