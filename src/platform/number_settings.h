// The platform's number settings: the process-wide decimal separator used when numbers are
// shown to or read from the operator as text. It starts from the locale of the environment
// (a Czech locale gives ',') and can be set from the command line. Files whose format fixes
// the separator (the exchange file) do not use it. Also the short date form, day.month.year,
// in which the operator types dates and the plan holds them as text.
#pragma once

#include <optional>
#include <string>

namespace lhx::platform {

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The separator the environment's locale asks for (LC_ALL, LC_NUMERIC, LANG).
char DecimalSeparatorFromEnvironment();

struct ShortDate {
  int year = 0;
  int month = 0;
  int day = 0;
};
// "30.6.2004".
std::string ShortDateText(const ShortDate& date);
// The date a text of that form gives; none for any other text, and for a day the month does
// not have ("31.2.2003").
std::optional<ShortDate> ParseShortDate(const std::string& text);

}  // namespace lhx::platform
