#include "platform/letter_case.h"

#include <array>

namespace lhx::platform {
namespace {

struct CaseTables {
  std::array<unsigned char, 256> upper;
  std::array<unsigned char, 256> lower;
};

// Upper and lower letters of the code page's upper half that are not at a distance of 0x20
// from one another in the block C0-FE.
constexpr unsigned char kOddPairs[][2] = {
    {0x8A, 0x9A},  // Š š
    {0x8C, 0x9C},  // Ś ś
    {0x8D, 0x9D},  // Ť ť
    {0x8E, 0x9E},  // Ž ž
    {0x8F, 0x9F},  // Ź ź
    {0xA3, 0xB3},  // Ł ł
    {0xA5, 0xB9},  // Ą ą
    {0xAA, 0xBA},  // Ş ş
    {0xAF, 0xBF},  // Ż ż
    {0xBC, 0xBE},  // Ľ ľ
};

const CaseTables& Tables() {
  static const CaseTables tables = [] {
    CaseTables t;
    for (int b = 0; b < 256; ++b) t.upper[b] = t.lower[b] = static_cast<unsigned char>(b);
    auto pair = [&t](int upper, int lower) {
      t.upper[lower] = static_cast<unsigned char>(upper);
      t.lower[upper] = static_cast<unsigned char>(lower);
    };
    for (int b = 'A'; b <= 'Z'; ++b) pair(b, b + 0x20);
    // C0-DE and E0-FE are the accented capitals and small letters, except × (D7) and ÷ (F7);
    // ß (DF) has no capital in the code page.
    for (int b = 0xC0; b <= 0xDE; ++b) {
      if (b != 0xD7) pair(b, b + 0x20);
    }
    for (const auto& p : kOddPairs) pair(p[0], p[1]);
    return t;
  }();
  return tables;
}

}  // namespace

char UpperWin1250(char c) {
  return static_cast<char>(Tables().upper[static_cast<unsigned char>(c)]);
}

char LowerWin1250(char c) {
  return static_cast<char>(Tables().lower[static_cast<unsigned char>(c)]);
}

}  // namespace lhx::platform
