/*
 * Unit tests that pin down the framework's text helpers: splitting around characters and
 * substrings, trimming, path endings, list splitting, digit filters, padding, fixed-width plan
 * codes, boolean texts, and Czech case handling and ordering. Most tests are tables of cases. Each
 * row is run through every related helper, so one row records how all of them treat the same
 * input. Each failing expectation streams the input text, so the failing row shows in the output.
 */
#include "framework/text_utils.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text_encoding.h"

namespace lhx {
namespace {

using platform::W;

TEST(TextUtils, SplittingAroundCharacters) {
  // Each row gives the expected results of the four split helpers for one text and character. The
  // third and fourth rows cover an absent character and an empty text. With no backslash in "abc",
  // BeforeLast returns "ab", while the other three return the whole text.
  struct Case {
    const char* text;
    char ch;
    const char* before_last;
    const char* after_last;
    const char* before_first;
    const char* after_first;
  } cases[] = {
      {"C:\\Prog\\app.exe", '\\', "C:\\Prog", "app.exe", "C:", "Prog\\app.exe"},
      {"C:\\Data\\1033.xml", '\\', "C:\\Data", "1033.xml", "C:", "Data\\1033.xml"},
      {"abc", '\\', "ab", "abc", "abc", "abc"},
      {"", '\\', "", "", "", ""},
      {"a.b.c", '.', "a.b", "c", "a", "b.c"},
      {".x.", '.', ".x", "", "", "x."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BeforeLast(c.text, c.ch), c.before_last) << c.text;
    EXPECT_EQ(AfterLast(c.text, c.ch), c.after_last) << c.text;
    EXPECT_EQ(BeforeFirst(c.text, c.ch), c.before_first) << c.text;
    EXPECT_EQ(AfterFirst(c.text, c.ch), c.after_first) << c.text;
  }
}

TEST(TextUtils, SplittingAroundTexts) {
  using Pair = std::pair<std::string, std::string>;
  // SplitAt cuts at the first occurrence only, so "a<->b<->c" keeps the later separator on the
  // right. A missing or empty separator leaves the whole text on the left and an empty right side.
  EXPECT_EQ(SplitAt("LHC_KOD=123", "="), Pair("LHC_KOD", "123"));
  EXPECT_EQ(SplitAt("a<->b<->c", "<->"), Pair("a", "b<->c"));
  EXPECT_EQ(SplitAt("abc", "x"), Pair("abc", ""));
  EXPECT_EQ(SplitAt("abc", ""), Pair("abc", ""));
  // InsertBefore puts the insertion in front of the separator. Without a separator it appends the
  // insertion and then the separator, giving "abc_old.".
  EXPECT_EQ(InsertBefore("a.dbf", ".", "_old"), "a_old.dbf");
  EXPECT_EQ(InsertBefore("abc", ".", "_old"), "abc_old.");

  // SplitAtChar trims blanks and tabs from both sides and reports through found whether the
  // character occurred. The first occurrence decides, as "a=b=c" shows.
  struct Case {
    const char* text;
    char ch;
    const char* left;
    const char* right;
    bool found;
  } cases[] = {
      {"  Name = Value  ", '=', "Name", "Value", true},
      {"Key=", '=', "Key", "", true},
      {"=v", '=', "", "v", true},
      {"a=b=c", '=', "a", "b=c", true},
      {"  plain\t", '=', "plain", "", false},
      {"x ; y", ';', "x", "y", true},
  };
  for (const auto& c : cases) {
    SplitResult r = SplitAtChar(c.text, c.ch);
    EXPECT_EQ(r.left, c.left) << c.text;
    EXPECT_EQ(r.right, c.right) << c.text;
    EXPECT_EQ(r.found, c.found) << c.text;
    // SplitNameValue is checked only on the '=' rows, where it must agree with SplitAtChar field
    // by field.
    if (c.ch == '=') {
      SplitResult n = SplitNameValue(c.text);
      EXPECT_EQ(std::tie(n.left, n.right, n.found), std::tie(r.left, r.right, r.found));
    }
  }
}

TEST(TextUtils, TrimsPathsListsAndQuotes) {
  // The explicit length keeps the embedded null characters, which a plain C string would cut off
  // at the first one.
  EXPECT_EQ(TrimBlanks(std::string("\0 a b \0\0", 8)), "a b");
  EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");  // only blanks and null characters
  // Trim, unlike TrimBlanks, also drops tabs and line ends.
  EXPECT_EQ(Trim("\t a\r\n"), "a");
  // WithBackslash accepts either slash as an existing end. Otherwise it appends a backslash, even
  // to an empty text.
  EXPECT_EQ(WithBackslash("C:\\Data"), "C:\\Data\\");
  EXPECT_EQ(WithBackslash("C:\\Data\\"), "C:\\Data\\");
  EXPECT_EQ(WithBackslash("/home/plan/"), "/home/plan/");
  EXPECT_EQ(WithBackslash(""), "\\");
  EXPECT_EQ(WithoutBackslash("C:\\Data\\"), "C:\\Data");
  EXPECT_EQ(WithoutBackslash("C:\\Data"), "C:\\Data");
  EXPECT_EQ(WithoutBackslash(""), "");
  EXPECT_EQ(WithoutBackslash("/"), "/");  // the root stays a directory
  // The separator is the three characters "@$&". A trailing separator yields an empty last item.
  // In "@$@$&&" the first full match starts at the third character, leaving "@$" and "&".
  EXPECT_EQ(SplitList("a@$&b@$&"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(SplitList("one"), (std::vector<std::string>{"one"}));
  EXPECT_EQ(SplitList("@$@$&&"), (std::vector<std::string>{"@$", "&"}));
  // Each apostrophe is doubled, so two in a row become four.
  EXPECT_EQ(DoubleQuotes("O'Brien''s"), "O''Brien''''s");
}

TEST(TextUtils, BlankAndDigitFilters) {
  EXPECT_EQ(RemoveBlanks(" 1 2 3 "), "123");
  // When removing blanks leaves nothing, the result is "0" instead of an empty text; DigitsOnly
  // does the same for a text without digits.
  EXPECT_EQ(RemoveBlanksOrZero("   "), "0");
  EXPECT_EQ(RemoveBlanksOrZero(" 7a"), "7a");
  EXPECT_EQ(DigitsOnly("12a-3.4"), "1234");
  EXPECT_EQ(DigitsOnly("abc"), "0");
  // DigitsToInt reads only the digits, here "012", giving 12. A value above 2147483647, the
  // largest 32-bit int, gives 0.
  EXPECT_EQ(DigitsToInt("Odd. 012 b"), 12);
  EXPECT_EQ(DigitsToInt("2147483647"), 2147483647);
  EXPECT_EQ(DigitsToInt("12345678901"), 0);
  // Surrounding blanks are allowed, but inner blanks, a sign or a text of blanks alone make the
  // check fail.
  EXPECT_TRUE(IsAllDigits(" 0123 "));
  EXPECT_FALSE(IsAllDigits("   "));
  EXPECT_FALSE(IsAllDigits("12 3"));
  EXPECT_FALSE(IsAllDigits("-1"));
  EXPECT_EQ(CommaToDot("1,5;2,25"), "1.5;2.25");
  // An empty text becomes the word null; otherwise commas are turned into dots.
  EXPECT_EQ(CommaToDotOrNull(""), "null");
  EXPECT_EQ(CommaToDotOrNull("3,1"), "3.1");
  EXPECT_EQ(PadLeft("7", 3, ' '), "  7");
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(PadRight("ab", 4, '.'), "ab..");
  // A text already at or over the width, or a negative width, comes back unchanged.
  EXPECT_EQ(PadLeft("abcd", 3, ' '), "abcd");
  EXPECT_EQ(PadRight("x", -2, ' '), "x");
}

TEST(TextUtils, PlanCodes) {
  // Each row gives the expected code forms of one plan text. Two digits stay left-aligned ("12"
  // gives "12 "). A digit followed by a letter is right-aligned (" 1a"). A single character sits
  // in the middle (" a "). The NoZero form drops a leading zero before a digit, so "01" gives " 1
  // ".
  struct Case {
    std::string text;
    std::string code3_upper;
    std::string code3_lower;
    std::string code3_lower_no_zero;
    std::string code2_lower;
  } cases[] = {
      {"A", "A  ", " a ", " a ", " a"},
      {"1a", "1A ", " 1a", " 1a", " 1a"},
      {"12", "12 ", "12 ", "12 ", "12"},
      {"0B", "0B ", " 0b", " 0b", " 0b"},
      {"01", "01 ", "01 ", " 1 ", "01"},
      {" 7 ", "7  ", " 7 ", " 7 ", " 7"},
      {"0", "0  ", " 0 ", " 0 ", " 0"},
      {"12A", "12A", "12a", "12a", "12a"},
      {"1 2 3", "123", "1 2 3", "1 2 3", "1 2 3"},
      {"", "   ", "", " ", ""},
      {"XXX", "XXX", "xxx", "xxx", "XXX"},
      {W("Čá"), W("ČÁ "), W(" čá"), W(" čá"), W(" čá")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Code3Upper(c.text), c.code3_upper) << c.text;
    EXPECT_EQ(Code3Lower(c.text), c.code3_lower) << c.text;
    EXPECT_EQ(Code3LowerNoZero(c.text), c.code3_lower_no_zero) << c.text;
    EXPECT_EQ(Code2Lower(c.text), c.code2_lower) << c.text;
    // Code2LowerPad3 must equal Code2Lower padded with blanks on the right to three characters.
    EXPECT_EQ(Code2LowerPad3(c.text), PadRight(c.code2_lower, 3, ' ')) << c.text;
  }
  // The text is split at either slash, each part gets Code3Lower, and the parts are joined with
  // "/". Here "12", "A" and "1a" give "12 ", " a " and " 1a". A trailing separator leaves an empty
  // last part, hence " 1 /".
  EXPECT_EQ(PathCodes("12\\A/1a"), "12 / a / 1a");
  EXPECT_EQ(PathCodes("5"), " 5 ");
  EXPECT_EQ(PathCodes("1\\"), " 1 /");
  // Items are trimmed, empty items and repeats are dropped, and the first occurrence keeps its
  // place.
  EXPECT_EQ(UniqueList("a, b,a,,c , b", ','), "a,b,c");
  EXPECT_EQ(UniqueList(" ; ;", ';'), "");
  EXPECT_EQ(UniqueList("A;a", ';'), "A;a");  // exact comparison
}

TEST(TextUtils, BooleansAndNames) {
  EXPECT_EQ(BoolToText(true), "TRUE");
  EXPECT_EQ(BoolToText(false), "FALSE");
  // Only a first letter T, in either case, reads as true, so a leading blank, "ANO" or "1" all
  // read false.
  for (const char* text : {"T", "true", "Tak", "t"}) EXPECT_TRUE(TextToBool(text)) << text;
  for (const char* text : {"", "F", "ANO", " true", "1"}) EXPECT_FALSE(TextToBool(text)) << text;
  // The T is added unless the text already starts with T or t; an empty text becomes "T".
  EXPECT_EQ(EnsureTPrefix("Porost"), "TPorost");
  EXPECT_EQ(EnsureTPrefix("TPorost"), "TPorost");
  EXPECT_EQ(EnsureTPrefix("tvar"), "tvar");
  EXPECT_EQ(EnsureTPrefix(""), "T");
  EXPECT_EQ(MinInt(3, -4), -4);
}

TEST(TextUtils, CaseAndComparison) {
  EXPECT_EQ(UpperCase(W("Příliš žluťoučký kůň")), W("PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ"));
  EXPECT_EQ(LowerCase(W("ĎÁBELSKÉ ÓDY Ľ")), W("ďábelské ódy ľ"));
  // UpperAscii changes only ASCII letters, so the accented first letter stays lower case;
  // SameTextAscii likewise ignores only ASCII case.
  EXPECT_EQ(UpperAscii(W("čaj")), W("čAJ"));
  EXPECT_TRUE(SameTextAscii("LHC_Kod", "lhc_KOD"));
  EXPECT_FALSE(SameTextAscii(W("Č"), W("č")));
  // SameTextCzech also ignores the case of accented letters, but not the accents themselves.
  EXPECT_TRUE(SameTextCzech(W("Čáp"), W("čÁP")));
  EXPECT_FALSE(SameTextCzech(W("cap"), W("čáp")));

  // Czech alphabetical order: ch after h, č after c, ř after r, accents decide last.
  std::vector<std::string> words = {W("žába"), W("chata"), W("Čapek"),  W("hrad"), W("cena"),
                                    W("řeka"), W("rak"),   W("ílovec"), W("izba"), W("Ida"),
                                    W("šum"),  W("sova"),  W("123"),    W("-x"),   W("zub")};
  // CompareTextCzech returns a negative, zero or positive value, so the comparator tests its sign.
  // The expected order puts the hyphen and digits before letters.
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return CompareTextCzech(a, b) < 0; });
  EXPECT_EQ(words, (std::vector<std::string>{W("-x"), W("123"), W("cena"), W("Čapek"), W("hrad"),
                                             W("chata"), W("Ida"), W("ílovec"), W("izba"), W("rak"),
                                             W("řeka"), W("sova"), W("šum"), W("zub"), W("žába")}));
  // Case is ignored, a shorter prefix sorts first, and an accented letter falls between its base
  // letter and the next letter.
  EXPECT_EQ(CompareTextCzech(W("ČAPEK"), W("čapek")), 0);
  EXPECT_LT(CompareTextCzech("a", W("á")), 0);
  EXPECT_LT(CompareTextCzech(W("á"), "b"), 0);
  EXPECT_LT(CompareTextCzech("ab", "abc"), 0);
  EXPECT_GT(CompareTextCzech("TB", "TA"), 0);
}

}  // namespace
}  // namespace lhx
