#include "framework/code_pages.h"

#include <array>

#include "framework/number_text.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

struct CodeRow {
  unsigned char win1250;
  unsigned char latin2;
  unsigned char dbf_owner;
};

// The 38 letters in their fixed order: Windows-1250, code page 852, DBF owner-name code.
constexpr CodeRow kCodeRows[38] = {
    {0xC1, 0xB5, 0xC5},  // Á
    {0xC9, 0x90, 0xC9},  // É
    {0xCD, 0xD6, 0xEF},  // Í
    {0xC5, 0x91, 0xC5},  // Ĺ (its owner code C5 is taken by Á above)
    {0xD3, 0xE0, 0xD3},  // Ó
    {0xC0, 0xE8, 0xC0},  // Ŕ
    {0xDA, 0xE9, 0xF9},  // Ú
    {0xDD, 0xED, 0xA5},  // Ý
    {0xE1, 0xA0, 0xE1},  // á
    {0xE9, 0x82, 0xE9},  // é
    {0xED, 0xA1, 0xED},  // í
    {0xE5, 0x92, 0xE5},  // ĺ
    {0xF3, 0xA2, 0xF3},  // ó
    {0xE0, 0xEA, 0xE0},  // ŕ
    {0xFA, 0xA3, 0xFA},  // ú
    {0xFD, 0xEC, 0xFF},  // ý
    {0xC8, 0xAC, 0xC7},  // Č
    {0xCF, 0xD2, 0xE0},  // Ď (its owner code E0 is taken by ŕ above)
    {0xCC, 0xB7, 0xEB},  // Ě
    {0xBC, 0x95, 0xBC},  // Ľ
    {0xD2, 0xD5, 0xD1},  // Ň
    {0xD6, 0xE2, 0xD6},  // Ö
    {0xD8, 0xFC, 0xD8},  // Ř
    {0x8A, 0xE6, 0xA2},  // Š
    {0x8D, 0x9B, 0xE5},  // Ť (its owner code E5 is taken by ĺ above)
    {0xD9, 0xDE, 0xAA},  // Ů
    {0x8E, 0xA6, 0xC6},  // Ž
    {0xE8, 0x9F, 0xE7},  // č
    {0xEF, 0xD4, 0xE2},  // ď
    {0xEC, 0xD8, 0xEA},  // ě
    {0xBE, 0x96, 0xBE},  // ľ
    {0xF2, 0xE5, 0xF1},  // ň
    {0xF6, 0x93, 0xF6},  // ö
    {0xF8, 0xFD, 0x80},  // ř
    {0x9A, 0xE7, 0xBF},  // š
    {0x9D, 0x9C, 0x9D},  // ť
    {0xF9, 0x85, 0xFB},  // ů
    {0x9E, 0xA7, 0xE6},  // ž
};

using ByteTable = std::array<unsigned char, 256>;

// A byte-to-byte table from one source column; the first row holding a source byte wins.
template <unsigned char CodeRow::*Source>
ByteTable BuildTable() {
  ByteTable table;
  std::array<bool, 256> taken{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (const CodeRow& row : kCodeRows) {
    unsigned char source = row.*Source;
    if (taken[source]) continue;
    taken[source] = true;
    table[source] = row.win1250;
  }
  return table;
}

std::string Convert(std::string_view text, const ByteTable& table) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

std::string RemoveBlanksFrom(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

}  // namespace

std::string FromLatin2(std::string_view text) {
  static const ByteTable table = BuildTable<&CodeRow::latin2>();
  return Convert(text, table);
}

std::string FromDbfOwnerCode(std::string_view text) {
  static const ByteTable table = BuildTable<&CodeRow::dbf_owner>();
  return Convert(text, table);
}

std::string CzechMonthAbbreviation(int month) {
  static const std::array<std::string, 12> kMonths = {
      platform::W("LED"), platform::W("ÚNO"), platform::W("BŘE"), platform::W("DUB"),
      platform::W("KVĚ"), platform::W("ČER"), platform::W("ČVC"), platform::W("SRP"),
      platform::W("ZÁŘ"), platform::W("ŘÍJ"), platform::W("LIS"), platform::W("PRO")};
  if (month < 1 || month > 12) return {};
  return kMonths[static_cast<size_t>(month - 1)];
}

std::string ToOracleDate(std::string_view text) {
  const size_t first = text.find('.');
  if (first == std::string_view::npos) return "null";
  const size_t second = text.find('.', first + 1);
  if (second == std::string_view::npos) return "null";

  std::string day = RemoveBlanksFrom(text.substr(0, first));
  if (day.size() == 1) day.insert(0, "0");
  const std::string month_text = RemoveBlanksFrom(text.substr(first + 1, second - first - 1));
  std::int64_t month = 0;
  if (!TryTextToInt(month_text, month)) {
    throw DateTextError("'" + month_text + "' is not a valid integer value");
  }
  if (month < 1 || month > 12) return "null";
  return "'" + day + "-" + CzechMonthAbbreviation(static_cast<int>(month)) + "-" +
         std::string(text.substr(second + 1)) + "'";
}

}  // namespace lhx
