/*
 * Keeps the process-wide decimal separator, which is taken from the environment's locale when the
 * program's statics are initialized and can then be replaced by SetDecimalSeparator. The locale is
 * looked up through newlocale and nl_langinfo_l. When the system has not generated the named
 * locale, the separator is guessed from a table of languages that use a comma. The file also
 * writes and reads the day.month.year short date, checking each day against the length of its
 * month.
 */
#include "platform/number_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace lhx::platform {
namespace {

// Languages whose usual decimal separator is a comma, for environments that name a locale
// the system has not generated.
bool LanguageUsesComma(std::string_view locale_name) {
  // Only the language part is compared, so "cs_CZ.UTF-8", "cs.ISO-8859-2" and "cs" all match "cs".
  static constexpr std::array<std::string_view, 22> kCommaLanguages = {
      "cs", "sk", "de", "fr", "pl", "ru", "it", "es", "pt", "nl", "hu",
      "sl", "hr", "uk", "ro", "bg", "da", "fi", "sv", "nb", "tr", "el"};
  // The name is cut at the first '_', '.' or '@'. When none is present, substr(0, npos) keeps the
  // whole name, so "C" stays "C" and gives '.'.
  std::string_view language = locale_name.substr(0, locale_name.find_first_of("_.@"));
  for (auto candidate : kCommaLanguages) {
    if (language == candidate) return true;
  }
  return false;
}

std::string EnvironmentLocaleName() {
  // The variables are tried in the POSIX order of precedence, and the first one that is set and
  // not empty wins. With none of them set, the name is "C".
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// This runs during dynamic initialization, before main, so DecimalSeparator() answers the
// environment's separator until SetDecimalSeparator is called.
char separator = DecimalSeparatorFromEnvironment();

}  // namespace

char DecimalSeparatorFromEnvironment() {
  std::string name = EnvironmentLocaleName();
  if (locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0))) {
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    // A radix of more than one byte, or an empty one, cannot be held in a char, so '.' is used
    // instead.
    char result = (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') ? radix[0] : '.';
    freelocale(loc);
    return result;
  }
  // newlocale fails for a locale that has not been generated; the language table then decides.
  return LanguageUsesComma(name) ? ',' : '.';
}

char DecimalSeparator() {
  return separator;
}
void SetDecimalSeparator(char value) {
  separator = value;
}

std::string ShortDateText(const ShortDate& date) {
  return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
         std::to_string(date.year);
}

std::optional<ShortDate> ParseShortDate(const std::string& text) {
  ShortDate date;
  char rest = 0;
  // The trailing %c catches any text after the year: "30.6.2004x" makes sscanf return 4, so it is
  // rejected.
  if (std::sscanf(text.c_str(), "%d.%d.%d%c", &date.day, &date.month, &date.year, &rest) != 3)
    return std::nullopt;
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 29.2.2000 passes, while 29.2.1900 fails because 1900 is divisible by 100 but
  // not by 400.
  const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
  // The month was already checked to lie in 1..12, so month - 1 is a valid index.
  const int days = kDays[static_cast<size_t>(date.month - 1)] + (date.month == 2 && leap ? 1 : 0);
  if (date.day > days) return std::nullopt;
  return date;
}

}  // namespace lhx::platform
