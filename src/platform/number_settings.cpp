#include "platform/number_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace lhx::platform {
namespace {

// Languages whose usual decimal separator is a comma, for environments that name a locale
// the system has not generated.
bool LanguageUsesComma(std::string_view locale_name) {
  static constexpr std::array<std::string_view, 22> kCommaLanguages = {
      "cs", "sk", "de", "fr", "pl", "ru", "it", "es", "pt", "nl", "hu",
      "sl", "hr", "uk", "ro", "bg", "da", "fi", "sv", "nb", "tr", "el"};
  std::string_view language = locale_name.substr(0, locale_name.find_first_of("_.@"));
  for (auto candidate : kCommaLanguages) {
    if (language == candidate) return true;
  }
  return false;
}

std::string EnvironmentLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

char separator = DecimalSeparatorFromEnvironment();

}  // namespace

char DecimalSeparatorFromEnvironment() {
  std::string name = EnvironmentLocaleName();
  if (locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0))) {
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    char result = (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') ? radix[0] : '.';
    freelocale(loc);
    return result;
  }
  return LanguageUsesComma(name) ? ',' : '.';
}

char DecimalSeparator() {
  return separator;
}
void SetDecimalSeparator(char value) {
  separator = value;
}

}  // namespace lhx::platform
