/*
 * Tests for the typed value elements: conversions between strings, numbers, characters and
 * booleans, and what unparsable or out-of-range input does. They also cover the fixed float text
 * format, name=value texts, integer lists and copies. Throughout, a rejected input leaves the
 * earlier value in place, and the tests check this by reading the old value back.
 */
#include "framework/value_elements.h"

#include <gtest/gtest.h>

#include "framework/list_elements.h"
#include "platform/number_settings.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

using platform::W;

TEST(ValueElementsTest, BooleanAcceptsOnlyLowerCaseWords) {
  TBooleanElement b(false);
  // Only the lower-case words are read, so "True" is ignored and false stays.
  b.SetAsString("True");
  EXPECT_FALSE(b.GetAsBoolean());
  b.SetAsString("true");
  EXPECT_TRUE(b.GetAsBoolean());
  EXPECT_EQ(b.GetAsString(), "true");
  EXPECT_EQ(b.GetAsByte(), 1);
  b.SetAsByte(0);
  // The Value property text is capitalised, unlike GetAsString.
  EXPECT_EQ(b.GetPropertyText("Value"), "False");
  EXPECT_EQ(b.GetPropertyText("TypeAsString"), "boolean");
  EXPECT_EQ(b.GetPropertyText("Typ"), "_Boolean");
}

TEST(ValueElementsTest, IntegerConversionsKeepTheirRanges) {
  TByteElement byte;
  byte.SetAsInteger(300);
  // 300 keeps its low 8 bits: 300 minus 256 is 44.
  EXPECT_EQ(byte.GetAsInteger(), 44);
  // Leading blanks are skipped and $ marks hexadecimal, so $1F is 31. The next input, "x", is
  // rejected and 31 stays.
  byte.SetAsString("  $1F");
  EXPECT_EQ(byte.GetAsByte(), 31);
  byte.SetAsString("x");
  EXPECT_EQ(byte.GetAsByte(), 31);
  // -1.9 truncates to -1, whose low 8 bits are 255.
  byte.SetAsFloat(-1.9);
  EXPECT_EQ(byte.GetAsByte(), 255);
  byte.SetAsFloat(1e30);
  EXPECT_EQ(byte.GetAsByte(), 255);

  TIntegerElement integer(-7);
  EXPECT_EQ(integer.GetAsString(), "-7");
  EXPECT_TRUE(integer.GetAsBoolean());
  integer.SetAsFloat(4294967298.7);  // low 32 bits of 4294967298
  EXPECT_EQ(integer.GetAsInteger(), 2);
  integer.SetAsString("12a");
  EXPECT_EQ(integer.GetAsInteger(), 2);

  TCharElement ch('a');
  // Both 0 and 256 are rejected, so the first character stays.
  ch.SetAsInteger(0);
  ch.SetAsInteger(256);
  EXPECT_EQ(ch.GetAsChar(), 'a');
  ch.SetAsInteger(66);
  EXPECT_EQ(ch.GetAsString(), "B");
  ch.SetAsString("");
  EXPECT_EQ(ch.GetAsChar(), 'B');
}

TEST(ValueElementsTest, FloatUsesTheFixedSyntaxAndTheScientificForm) {
  TFloatElement f(1.5);
  // A positive number gets a blank sign column, then 15 significant digits and a signed four-digit
  // exponent.
  EXPECT_EQ(f.GetAsString(), " 1.50000000000000E+0000");
  f.SetAsFloat(-0.25);
  EXPECT_EQ(f.GetAsString(), "-2.50000000000000E-0001");
  // Only a dot is read as the decimal point, so "2,5" is rejected and -0.25 stays.
  f.SetAsString("2,5");
  EXPECT_EQ(f.GetAsFloat(), -0.25);
  f.SetAsString("2.5");
  EXPECT_EQ(f.GetAsFloat(), 2.5);
  f.SetAsFloat(-3.9);
  // Conversion truncates toward zero; 1e12 is outside the int range and gives 0.
  EXPECT_EQ(f.GetAsInteger(), -3);
  f.SetAsFloat(1e12);
  EXPECT_EQ(f.GetAsInteger(), 0);
}

TEST(ValueElementsTest, StringReadsNumbersAndBooleans) {
  // The separator is global state. It is restored at the end, and only non-fatal expectations come
  // before that, so the restore always runs.
  char saved = platform::DecimalSeparator();
  platform::SetDecimalSeparator(',');
  struct Case {
    const char* text;
    bool boolean;
  } cases[] = {{"Ano", true}, {"0,0", false}, {"x", false}, {"TRUE", true}, {"2", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(TStringElement(c.text).GetAsBoolean(), c.boolean) << c.text;
  }
  TStringElement s;
  s.SetAsFloat(2.5);
  EXPECT_EQ(s.GetAsString(), "2,5");
  EXPECT_EQ(s.GetAsFloat(), 2.5);
  s.SetAsBoolean(true);
  EXPECT_EQ(s.GetAsString(), "TRUE");
  s.SetAsInteger(-4);
  EXPECT_EQ(s.GetAsInteger(), -4);
  platform::SetDecimalSeparator(saved);
}

TEST(ValueElementsTest, NameIsValueSplitsAtTheFirstEqualsSign) {
  struct Case {
    const char* text;
    const char* name;
    const char* value;
  } cases[] = {
      {" a = b=c ", "a", "b=c"},  // both sides given
      {"solo", "old", "solo"},    // no "=": the text becomes the value
      {"left=", "old", "left"},   // empty right side: the left side is the value
      {"=right", "old", "v"},     // empty left side: nothing changes
      {"", "old", "v"},
  };
  for (const Case& c : cases) {
    TStringElement s("old", "v");
    s.SetNameIsValue(c.text);
    EXPECT_EQ(s.GetName(), c.name) << c.text;
    EXPECT_EQ(s.GetAsString(), c.value) << c.text;
  }
  EXPECT_EQ(TStringElement("k", "v").GetNameIsValue(), "k=v");
}

TEST(ValueElementsTest, AsIntegerListReadsTheNumbersOfTheText) {
  // Any character other than a digit separates numbers, except that a minus sign belongs to the
  // number after it; a text with no number gives nullptr.
  std::unique_ptr<TIntegerListElement> list(TStringElement("12, -3;x7").AsIntegerList());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Values(), (std::vector<int>{12, -3, 7}));
  EXPECT_EQ(TStringElement("none").AsIntegerList(), nullptr);
}

TEST(ValueElementsTest, CopiesKeepValueAndName) {
  TStringElement unnamed("v");
  // A copy of an unnamed element gets the class name as its own name.
  std::unique_ptr<TTypeElement> copy(unnamed.CreateCopy());
  EXPECT_EQ(copy->GetAsString(), "v");
  EXPECT_EQ(copy->GetName(), "TStringElement");
  EXPECT_TRUE(copy->HasOwnName());
  TPointerElement p;
  p.SetAsString("bad");
  EXPECT_EQ(p.GetAsInteger(), 0);
  // The base type element produces no copy.
  EXPECT_EQ(std::unique_ptr<TTypeElement>(TTypeElement().CreateCopy()), nullptr);
  TStringElement named(W("Název"), "x");
  EXPECT_EQ(named.GetUpperName(), W("NÁZEV"));
}

}  // namespace
}  // namespace lhx
