/*
 * Works on texts of Windows-1250 bytes: case conversion and comparison, cutting at separators,
 * trimming, path endings, digit and blank filters, padding and the plan's short codes. The Czech
 * ordering builds its weight tables for each byte once, on first use. It turns each text into a
 * sort key of primary and secondary weights, with "ch" taken as one letter, and compares the keys
 * level by level before a last byte comparison. The code helpers are built from each other,
 * chiefly Code3Lower, WithoutBlanks and PadRight, so a change to one reaches the others.
 */
#include "framework/text_utils.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/number_text.h"
#include "platform/letter_case.h"

namespace lhx {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char UpperAsciiChar(char c) {
  // Only a to z are changed, by moving 32 places down to A to Z; every other byte stays, accented
  // letters included.
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
bool IsSeparator(char c) {
  // Both slash kinds count, so paths written with either separator are handled the same way.
  return c == '\\' || c == '/';
}

// Sort weights of single bytes for CompareTextCzech: a primary weight (which letter, digit
// or sign) and a secondary one (which accent on the same letter).
struct Collation {
  // Indexed by the byte as unsigned char; holds the main sort weight of each byte.
  std::array<std::uint16_t, 256> primary{};
  // Zero for bytes without an accent, so an unaccented letter sorts before its accented forms when
  // everything else is equal.
  std::array<std::uint8_t, 256> secondary{};
  // Holds the weight of the "#" entry, so that MakeSortKey can give a whole "ch" a single weight.
  std::uint16_t ch = 0;  // the digraph "ch"
};

const Collation& CzechCollation() {
  // Built once in a function-local static, so the tables are ready before the first comparison and
  // are never rebuilt.
  static const Collation collation = [] {
    Collation c;
    // The Czech alphabet; "#" stands for the letter written as a digraph ("ch").
    const char* const kAlphabet[] = {
        "A", "B", "C", "\xC8", "D",    "E", "F",    "G", "H", "#", "I", "J", "K", "L", "M",   "N",
        "O", "P", "Q", "R",    "\xD8", "S", "\x8A", "T", "U", "V", "W", "X", "Y", "Z", "\x8E"};
    auto weight_of = [&](char letter) -> std::uint16_t {
      for (size_t i = 0; i < std::size(kAlphabet); ++i) {
        // Alphabet position i weighs 1000 + 10 * i: A is 1000, C 1020, H 1080 and the "#" entry
        // 1090, so the digraph sorts right after H. Only the order of these weights matters.
        if (kAlphabet[i][0] == letter) return static_cast<std::uint16_t>(1000 + 10 * i);
      }
      // 0 is returned for a letter that is not in the alphabet; every base letter used below is in
      // it.
      return 0;
    };
    // The default weights are the byte values 0 to 255, all below the digits' 500 to 509 and the
    // letters' 1000 and up. This puts signs first, then digits, then letters.
    for (int b = 0; b < 256; ++b) c.primary[b] = static_cast<std::uint16_t>(b);
    for (int d = 0; d < 10; ++d) c.primary['0' + d] = static_cast<std::uint16_t>(500 + d);
    for (const char* letter : kAlphabet) {
      auto byte = static_cast<unsigned char>(letter[0]);
      c.primary[byte] = weight_of(letter[0]);
    }
    c.ch = weight_of('#');
    // Accented capitals: the byte, its base letter, and the accent's rank.
    struct Accented {
      unsigned char byte;
      char base;
      std::uint8_t rank;
    };
    constexpr Accented kAccented[] = {
        {0xC1, 'A', 1}, {0xC2, 'A', 2}, {0xC3, 'A', 3}, {0xC4, 'A', 4}, {0xA5, 'A', 5},
        {0xC6, 'C', 1}, {0xC7, 'C', 2}, {0xCF, 'D', 1}, {0xD0, 'D', 2}, {0xC9, 'E', 1},
        {0xCC, 'E', 2}, {0xCB, 'E', 3}, {0xCA, 'E', 4}, {0xCD, 'I', 1}, {0xCE, 'I', 2},
        {0xC5, 'L', 1}, {0xBC, 'L', 2}, {0xA3, 'L', 3}, {0xD1, 'N', 1}, {0xD2, 'N', 2},
        {0xD3, 'O', 1}, {0xD4, 'O', 2}, {0xD6, 'O', 3}, {0xD5, 'O', 4}, {0xC0, 'R', 1},
        {0x8C, 'S', 1}, {0xAA, 'S', 2}, {0xDF, 'S', 3}, {0x8D, 'T', 1}, {0xDE, 'T', 2},
        {0xDA, 'U', 1}, {0xD9, 'U', 2}, {0xDC, 'U', 3}, {0xDB, 'U', 4}, {0xDD, 'Y', 1},
        {0x8F, 'Z', 1}, {0xAF, 'Z', 2},
    };
    // An accented capital weighs exactly as its base letter, and its rank sets it apart only at
    // the secondary level.
    for (const Accented& a : kAccented) {
      c.primary[a.byte] = weight_of(a.base);
      c.secondary[a.byte] = a.rank;
    }
    // Small letters weigh as their capitals.
    for (int b = 0; b < 256; ++b) {
      // For each byte whose upper case differs, the weights of the upper form are copied, so a and
      // A weigh the same. This must run last, so that the accented weights it copies are already
      // set.
      auto upper = static_cast<unsigned char>(platform::UpperWin1250(static_cast<char>(b)));
      if (upper != b) {
        c.primary[b] = c.primary[upper];
        c.secondary[b] = c.secondary[upper];
      }
    }
    return c;
  }();
  return collation;
}

struct SortKey {
  std::vector<std::uint16_t> primary;
  std::vector<std::uint8_t> secondary;
};

SortKey MakeSortKey(std::string_view text) {
  const Collation& c = CzechCollation();
  SortKey key;
  for (size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    // A C or c followed by an H or h, in any mix of case, is one letter and both bytes are used
    // up; a lone c or h sorts as itself.
    if (UpperAsciiChar(text[i]) == 'C' && i + 1 < text.size() &&
        UpperAsciiChar(text[i + 1]) == 'H') {
      key.primary.push_back(c.ch);
      key.secondary.push_back(0);
      ++i;
      continue;
    }
    key.primary.push_back(c.primary[b]);
    key.secondary.push_back(c.secondary[b]);
  }
  return key;
}

template <typename T>
int CompareSequences(const std::vector<T>& a, const std::vector<T>& b) {
  // The elements are compared one by one, and a sequence that is a prefix of the other comes
  // first; the answer is -1, 0 or 1.
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end())) return -1;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end())) return 1;
  return 0;
}

// The text without blanks, for the code rules.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Only the space byte is dropped; tabs and other control bytes stay.
    if (c != ' ') out += c;
  }
  return out;
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string out(text);
  // Each byte is mapped on its own by the platform's Windows-1250 table, so the length never
  // changes.
  for (char& c : out) c = platform::UpperWin1250(c);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = platform::LowerWin1250(c);
  return out;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAsciiChar(c);
  return out;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  // Texts of different length are never equal; the length is checked before the bytes are
  // compared.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperAsciiChar(x) == UpperAsciiChar(y);
         });
}

bool SameTextCzech(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return platform::UpperWin1250(x) == platform::UpperWin1250(y);
         });
}

int CompareTextCzech(std::string_view a, std::string_view b) {
  // Primary weights decide first. Accent ranks are compared only between texts whose primary keys
  // are equal, so an accent never outweighs a different letter later in the text.
  SortKey ka = MakeSortKey(a), kb = MakeSortKey(b);
  if (int r = CompareSequences(ka.primary, kb.primary)) return r;
  if (int r = CompareSequences(ka.secondary, kb.secondary)) return r;
  // Last, the upper-cased bytes are compared. This separates texts that have equal keys but
  // different bytes, while texts that differ only in case still compare equal.
  std::string ua = UpperCase(a), ub = UpperCase(b);
  return ua < ub ? -1 : ua > ub ? 1 : 0;
}

std::string BeforeLast(std::string_view text, char ch) {
  size_t at = text.rfind(ch);
  if (at != std::string_view::npos) return std::string(text.substr(0, at));
  // Without ch the last byte is cut off: BeforeLast("abc", '.') gives "ab", and an empty text
  // gives an empty one.
  return text.empty() ? std::string() : std::string(text.substr(0, text.size() - 1));
}

std::string AfterLast(std::string_view text, char ch) {
  size_t at = text.rfind(ch);
  // at + 1 is at most the length, since at is a valid position, so ch as the last byte gives an
  // empty result.
  return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
}

std::string BeforeFirst(std::string_view text, char ch) {
  // When ch is absent, find gives npos and substr takes the whole text.
  return std::string(text.substr(0, text.find(ch)));
}

std::string AfterFirst(std::string_view text, char ch) {
  size_t at = text.find(ch);
  return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
}

std::pair<std::string, std::string> SplitAt(std::string_view text, std::string_view sub) {
  // An empty sub is treated as absent, because find would otherwise match it at position 0.
  // SplitAt("a=b=c", "=") gives "a" and "b=c".
  size_t at = sub.empty() ? std::string_view::npos : text.find(sub);
  if (at == std::string_view::npos) return {std::string(text), std::string()};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + sub.size()))};
}

std::string InsertBefore(std::string_view text, std::string_view sub, std::string_view ins) {
  auto [left, right] = SplitAt(text, sub);
  // InsertBefore("name.txt", ".", "_1") gives "name_1.txt"; when the text has no ".", ins and then
  // sub are appended.
  return left + std::string(ins) + std::string(sub) + right;
}

SplitResult SplitAtChar(std::string_view text, char ch) {
  size_t at = text.find(ch);
  // Without ch, found is false and the right part is empty.
  if (at == std::string_view::npos) return {Trim(text), std::string(), false};
  return {Trim(text.substr(0, at)), Trim(text.substr(at + 1)), true};
}

SplitResult SplitNameValue(std::string_view text) {
  return SplitAtChar(text, '=');
}

std::string TrimBlanks(std::string_view text) {
  // Only spaces and null bytes are removed, unlike Trim, which removes every byte up to 32.
  auto is_blank = [](char c) { return c == ' ' || c == '\0'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string Trim(std::string_view text) {
  // The cast to unsigned char keeps bytes 128 to 255 from counting as spaces; as signed chars they
  // would be negative and so below 32.
  auto is_space = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string WithBackslash(std::string_view path) {
  // An empty path gets the single separator "\"; a path that ends in "/" is returned as it is,
  // with no backslash added.
  if (!path.empty() && IsSeparator(path.back())) return std::string(path);
  return std::string(path) + "\\";
}

std::string WithoutBackslash(std::string_view path) {
  // The size check keeps a lone separator: "\" stays, while "C:\" becomes "C:".
  if (path.size() > 1 && IsSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

std::vector<std::string> SplitAtEvery(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    // Empty parts between adjacent separators are kept: "a@$&@$&b" split at "@$&" gives "a", ""
    // and "b".
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // The rest after the last separator is always added, so a text that ends in the separator gives
  // a last empty part.
  parts.emplace_back(text.substr(start));
  return parts;
}

std::vector<std::string> SplitList(std::string_view text) {
  return SplitAtEvery(text, "@$&");
}

std::string DoubleQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    // it's becomes it''s; all other bytes are copied as they are.
    if (c == '\'') out += '\'';
  }
  return out;
}

std::string RemoveBlanks(std::string_view text) {
  return WithoutBlanks(text);
}

std::string RemoveBlanksOrZero(std::string_view text) {
  std::string out = WithoutBlanks(text);
  return out.empty() ? "0" : out;
}

std::string DigitsOnly(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (IsDigit(c)) out += c;
  }
  // "a1b2" gives "12"; a text without digits gives "0", so the result is never empty.
  return out.empty() ? "0" : out;
}

int DigitsToInt(std::string_view text) {
  // The digits are joined before they are converted, so "1-2" reads as 12.
  return TextToIntOrZero(DigitsOnly(text));
}

bool IsAllDigits(std::string_view text) {
  std::string trimmed = Trim(text);
  // Inner blanks count as non-digits: " 42 " answers true, while "4 2" and an all-blank text
  // answer false.
  return !trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), IsDigit);
}

std::string CommaToDot(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), ',', '.');
  return out;
}

std::string CommaToDotOrNull(std::string_view text) {
  // Only the empty text becomes the word null; any other text gets each comma turned into a dot.
  return text.empty() ? "null" : CommaToDot(text);
}

std::string PadLeft(std::string_view text, int width, char ch) {
  std::string out(text);
  // A width of 0 or less, or a text that is already that long, leaves the text unchanged;
  // PadLeft("7", 3, '0') gives "007".
  if (width > 0 && out.size() < static_cast<size_t>(width)) {
    out.insert(0, static_cast<size_t>(width) - out.size(), ch);
  }
  return out;
}

std::string PadRight(std::string_view text, int width, char ch) {
  std::string out(text);
  if (width > 0 && out.size() < static_cast<size_t>(width)) {
    out.append(static_cast<size_t>(width) - out.size(), ch);
  }
  return out;
}

std::string Code3Upper(std::string_view text) {
  // Blanks are removed after upper-casing, and the result is padded but never cut: " 1 a" gives
  // "1A ", while a four-character code stays four characters long.
  return PadRight(WithoutBlanks(UpperCase(text)), 3);
}

std::string Code3Lower(std::string_view text) {
  std::string lower = LowerCase(text);
  std::string bare = WithoutBlanks(lower);
  // Lengths are measured without blanks, but a longer text is returned with its blanks: "a" gives
  // " a ", "12" gives "12 " and "5 b" gives " 5b".
  if (bare.size() == 1) return " " + bare + " ";
  if (bare.size() == 2) return IsDigit(bare[1]) ? bare + " " : " " + bare;
  return lower;
}

std::string Code3LowerNoZero(std::string_view text) {
  std::string code = Code3Lower(text);
  // An empty text stays empty in Code3Lower, so it is replaced here by one blank.
  if (code.empty()) return " ";
  // Only the first byte is looked at: "05" becomes "05 " in Code3Lower and then " 5 ".
  if (code[0] == '0') code[0] = ' ';
  return code;
}

std::string PathCodes(std::string_view text) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t at = text.find_first_of("\\/", start);
    // With npos as the length, substr runs to the end of the text. "12\a" gives "12 " and " a ",
    // joined as "12 / a ".
    out += Code3Lower(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    out += '/';
    start = at + 1;
  }
  return out;
}

std::string Code2Lower(std::string_view text) {
  std::string bare = WithoutBlanks(text);
  // "a" gives " a", "1a" gives " 1a" and "12" stays "12"; the blank goes before the blank-free
  // text, while any other text keeps its blanks.
  std::string code = (bare.size() == 1 || (bare.size() == 2 && !IsDigit(bare[1])))
                         ? " " + bare
                         : std::string(text);
  // Only the exact upper-case "XXX" is spared; "xxx" or "XxX" is lower-cased.
  return code == "XXX" ? code : LowerCase(code);
}

std::string Code2LowerPad3(std::string_view text) {
  return PadRight(Code2Lower(text), 3);
}

std::string UniqueList(std::string_view text, char ch) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    size_t at = text.find(ch, start);
    std::string item =
        WithoutBlanks(text.substr(start, at == std::string_view::npos ? at : at - start));
    // The search runs through the items kept so far, so the first occurrence of an item fixes its
    // place in the result.
    if (!item.empty() && std::find(items.begin(), items.end(), item) == items.end()) {
      items.push_back(std::move(item));
    }
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ch;
    out += items[i];
  }
  return out;
}

std::string BoolToText(bool value) {
  return value ? "TRUE" : "FALSE";
}

bool TextToBool(std::string_view text) {
  // Only the first byte is read: "true", "T" and "Tx" answer true, while "yes", "1" and the empty
  // text answer false.
  return !text.empty() && platform::UpperWin1250(text.front()) == 'T';
}

std::string EnsureTPrefix(std::string_view name) {
  // "Tool" and "tool" stay as they are, and "Box" becomes "TBox"; the case of a leading t is not
  // changed.
  if (!name.empty() && (name.front() == 'T' || name.front() == 't')) return std::string(name);
  return "T" + std::string(name);
}

int MinInt(int a, int b) {
  return std::min(a, b);
}

}  // namespace lhx
