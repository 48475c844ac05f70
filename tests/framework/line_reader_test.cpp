/*
 * Exercises TCtiRadekClass, a forward reader over one string whose position starts at 1 and whose
 * last readable position is 253. ReadInt and ReadFloat skip to the next number and return it. A
 * read that finds no number returns 0 and switches AtEnd on. NextChar, Back, Forward, Take and the
 * TakeUntil pair move the same position, so each test issues its calls in order and checks the
 * position and AtEnd between them. Reading at position 0, stepping back below it, or moving past
 * 253 also sets AtEnd.
 */
#include "framework/line_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace lhx {
namespace {

// Collects ints until a read sets AtEnd. The failing read also returns 0, so AtEnd is tested
// before push_back to keep that 0 out of the result. For "5 -" the reads give 5, then 0 with
// AtEnd, so the result is {5}.
std::vector<int> ReadAllInts(const std::string& text) {
  TCtiRadekClass reader(text);
  std::vector<int> values;
  while (true) {
    int value = reader.ReadInt();
    if (reader.AtEnd()) break;
    values.push_back(value);
  }
  return values;
}

TEST(LineReader, ReadIntRunsOfDigitsUntilOneFails) {
  TCtiRadekClass reader("12, -3;x7");
  EXPECT_EQ(reader.ReadInt(), 12);
  EXPECT_EQ(reader.ReadInt(), -3);
  EXPECT_EQ(reader.ReadInt(), 7);
  // Any non-digit text separates numbers. AtEnd turns true only when the fourth read finds
  // nothing, not after the last good read.
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadInt(), 0);
  EXPECT_TRUE(reader.AtEnd());

  struct Case {
    std::string text;
    std::vector<int> values;
  } cases[] = {
      {"1 2 3", {1, 2, 3}},
      {"+5a-6", {5, -6}},
      {"1 +-5 9", {1}},          // a sign after a sign does not parse: reading stops
      {"7-8", {7, -8}},          // a sign after a digit starts the next run
      {"4 99999999999 5", {4}},  // beyond 32 bits
      {"2147483647 -2147483648", {2147483647, -2147483647 - 1}},
      {"", {}},
      {"abc", {}},
      {"5 -", {5}},
      {std::string(250, ' ') + "123456", {123}},  // positions 251 to 253 only
  };
  // A number that does not parse ends the whole walk rather than being skipped, so every value
  // after it is lost, as "1 +-5 9" and "4 99999999999 5" show.
  for (const auto& c : cases) EXPECT_EQ(ReadAllInts(c.text), c.values) << c.text;
}

TEST(LineReader, ReadFloatWithPoint) {
  TCtiRadekClass reader("x=1.5; y=-2.25, +3. ,.5 1,5");
  // A comma is not a decimal point here, so "1,5" reads as 1 and then 5. "3." gives 3 and ".5"
  // gives 0.5.
  for (double expected : {1.5, -2.25, 3.0, 0.5, 1.0, 5.0}) {
    EXPECT_EQ(reader.ReadFloat(), expected);
    EXPECT_FALSE(reader.AtEnd());
  }
  EXPECT_EQ(reader.ReadFloat(), 0);
  EXPECT_TRUE(reader.AtEnd());

  // A second point makes the read fail outright: it returns 0 with AtEnd, not 1.2 followed by a
  // later read.
  TCtiRadekClass bad("1.2.3");
  EXPECT_EQ(bad.ReadFloat(), 0);
  EXPECT_TRUE(bad.AtEnd());
}

TEST(LineReader, CharactersFieldsAndLimits) {
  // Positions in "ab;cd,ef;  g" run from 1 at 'a' to 12 at 'g'.
  TCtiRadekClass reader("ab;cd,ef;  g");
  EXPECT_EQ(reader.Position(), 1);
  EXPECT_EQ(reader.NextChar(), 'a');
  // Back undoes the NextChar, so Take(2) starts again at 'a' and leaves the position on the ';' at
  // 3.
  reader.Back();
  EXPECT_EQ(reader.Take(2), "ab");
  reader.Forward();  // over ';'
  // TakeUntilAny and TakeUntil return the text before the delimiter and also move past the
  // delimiter. After "cd" the ',' is gone, and after "ef" the position is 10, the first blank.
  EXPECT_EQ(reader.TakeUntilAny(",;"), "cd");
  EXPECT_EQ(reader.TakeUntil(';'), "ef");
  // SkipBlanks moves over the blanks at 10 and 11 without setting AtEnd.
  reader.SkipBlanks();
  EXPECT_EQ(reader.Position(), 12);
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.TakeUntil(';'), "g");  // the text ends before ';'
  EXPECT_TRUE(reader.AtEnd());

  // Take returns what is left when asked for more, and reaching the end that way sets AtEnd.
  TCtiRadekClass past("xy");
  EXPECT_EQ(past.Take(5), "xy");
  EXPECT_TRUE(past.AtEnd());

  TCtiRadekClass empty("");
  EXPECT_EQ(empty.NextChar(), '\0');
  EXPECT_TRUE(empty.AtEnd());

  // Back from position 1 reaches 0, which is not AtEnd until a read is tried there. A second Back,
  // to below 0, sets AtEnd at once.
  TCtiRadekClass back("abc");
  back.Back();  // to position 0
  EXPECT_FALSE(back.AtEnd());
  EXPECT_EQ(back.NextChar(), '\0');  // nothing to read at position 0
  EXPECT_TRUE(back.AtEnd());
  TCtiRadekClass before_start("abc");
  before_start.Back();
  before_start.Back();
  EXPECT_TRUE(before_start.AtEnd());

  TCtiRadekClass forward(std::string(300, 'x'));
  // 252 Forward calls from position 1 land on 253, the last readable position even in a
  // 300-character text.
  for (int i = 1; i < 253; ++i) forward.Forward();
  EXPECT_EQ(forward.Position(), 253);
  EXPECT_FALSE(forward.AtEnd());
  EXPECT_EQ(forward.NextChar(), 'x');
  EXPECT_EQ(forward.NextChar(), '\0');  // position 254 is beyond the limit
  EXPECT_TRUE(forward.AtEnd());
  TCtiRadekClass limit(std::string(300, 'x'));
  // Take is cut at the same limit, returning 253 characters counted from position 1.
  EXPECT_EQ(limit.Take(400).size(), 253u);
  TCtiRadekClass at_limit(std::string(300, 'x'));
  for (int i = 1; i < 253; ++i) at_limit.Forward();
  // One more Forward past 253 sets AtEnd without any read.
  at_limit.Forward();
  EXPECT_TRUE(at_limit.AtEnd());
}

}  // namespace
}  // namespace lhx
