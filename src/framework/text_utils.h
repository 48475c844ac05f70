// Text helpers shared by the plan model, the plan sources, the exchange-file writer and the
// shell. Every text is Windows-1250 bytes; none of these functions throws.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lhx {

// --- Case -------------------------------------------------------------------------------

// Upper / lower case of every letter, the Czech and other Windows-1250 letters included.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Upper case of the ASCII letters only (names of properties and INI keys).
std::string UpperAscii(std::string_view text);
// Equality without regard to the case of ASCII letters only.
bool SameTextAscii(std::string_view a, std::string_view b);
// Equality without regard to case, Czech letters included.
bool SameTextCzech(std::string_view a, std::string_view b);
// Ordering without regard to case by Czech rules: punctuation and other signs first (by
// code), then digits, then letters in the Czech alphabet, where Č, Ř, Š, Ž are letters of
// their own after C, R, S, Z and "ch" is one letter after H. Other accented letters (Á, Ď,
// É, Ě, Í, Ň, Ó, Ť, Ú, Ů, Ý and the non-Czech ones) sort with their base letter and decide
// only between texts that are otherwise equal. Texts that differ only in case compare equal.
// Answers < 0, 0 or > 0.
int CompareTextCzech(std::string_view a, std::string_view b);

// --- Splitting and paths ----------------------------------------------------------------

// The result of a split that also answers whether the separator occurred.
struct SplitResult {
  std::string left;
  std::string right;
  bool found = false;
};

// The text before the last ch; when ch does not occur, the text without its last character.
std::string BeforeLast(std::string_view text, char ch);
// The text after the last ch; the whole text when ch does not occur.
std::string AfterLast(std::string_view text, char ch);
// The text before the first ch; the whole text when ch does not occur.
std::string BeforeFirst(std::string_view text, char ch);
// The text after the first ch; the whole text when ch does not occur.
std::string AfterFirst(std::string_view text, char ch);
// Left and right of the first occurrence of sub; the whole text and empty when it does not
// occur (an empty sub never occurs).
std::pair<std::string, std::string> SplitAt(std::string_view text, std::string_view sub);
// left + ins + sub + right of SplitAt; text + ins + sub when sub does not occur.
std::string InsertBefore(std::string_view text, std::string_view sub, std::string_view ins);
// Left and right of the first "=", each trimmed (Trim); without "=" the trimmed text is the
// left part.
SplitResult SplitNameValue(std::string_view text);
// Left and right of the first ch, each trimmed (Trim); without ch the trimmed text is the
// left part.
SplitResult SplitAtChar(std::string_view text, char ch);
// The text without leading and trailing blanks and null characters.
std::string TrimBlanks(std::string_view text);
// The text without leading and trailing blanks and control characters (every byte up to 32).
std::string Trim(std::string_view text);
// The path with one trailing backslash added when it ends in none ("\" for an empty path). A
// trailing "/" counts as the separator too.
std::string WithBackslash(std::string_view path);
// The path without its trailing backslash (or "/"); a path that is only the separator (the
// root) stays as it is.
std::string WithoutBackslash(std::string_view path);
// The parts between the separators, in order; the last part always, even when empty (so an
// empty text gives one empty part).
std::vector<std::string> SplitAtEvery(std::string_view text, std::string_view separator);
// SplitAtEvery at "@$&".
std::vector<std::string> SplitList(std::string_view text);
// Every apostrophe doubled, for the texts of database queries.
std::string DoubleQuotes(std::string_view text);

// --- Blank, digit and padding filters ---------------------------------------------------

std::string RemoveBlanks(std::string_view text);
// RemoveBlanks, "0" when that is empty.
std::string RemoveBlanksOrZero(std::string_view text);
// Only the digits 0 to 9, "0" when there are none.
std::string DigitsOnly(std::string_view text);
// DigitsOnly read as a decimal integer; 0 when it does not fit in 32 bits.
int DigitsToInt(std::string_view text);
// After trimming: non-empty and only digits.
bool IsAllDigits(std::string_view text);
std::string CommaToDot(std::string_view text);
// CommaToDot, "null" for an empty text.
std::string CommaToDotOrNull(std::string_view text);
// ch added before / after the text until it has width characters; a longer text stays.
std::string PadLeft(std::string_view text, int width, char ch = ' ');
std::string PadRight(std::string_view text, int width, char ch = ' ');

// The plan's three-character codes (compartments, sub-compartments, stand groups):
// upper-cased, blanks removed, blanks added on the right to 3 characters.
std::string Code3Upper(std::string_view text);
// Lower-cased; one character without blanks becomes " x "; two characters become "12 "
// when the second is a digit and " 1a" otherwise; any other text stays lower-cased.
std::string Code3Lower(std::string_view text);
// Code3Lower with a leading "0" replaced by a blank; an empty text gives one blank.
std::string Code3LowerNoZero(std::string_view text);
// The text cut at every "\" or "/", each part Code3Lower, joined again with "/".
std::string PathCodes(std::string_view text);
// One character without blanks, or two of which the second is no digit, get a blank in
// front; any other text stays; then lower-cased unless it is "XXX".
std::string Code2Lower(std::string_view text);
// Code2Lower with blanks added on the right to 3 characters.
std::string Code2LowerPad3(std::string_view text);
// The items between the separators ch, blanks removed, empty and repeated items dropped
// (the first kept), joined again with ch.
std::string UniqueList(std::string_view text, char ch);

// --- Booleans and small helpers ---------------------------------------------------------

// "TRUE" or "FALSE".
std::string BoolToText(bool value);
// True exactly when the first character, upper-cased, is "T".
bool TextToBool(std::string_view text);
// "T" + name unless the name already starts with "T" or "t".
std::string EnsureTPrefix(std::string_view name);
int MinInt(int a, int b);

}  // namespace lhx
