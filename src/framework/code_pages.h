// Czech letters from two legacy single-byte codes to Windows-1250 by fixed 38-letter tables,
// and the Czech month abbreviations with the quoted date form of database query texts.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lhx {

// Every byte of code page 852 (Latin 2) that stands for one of the 38 Czech and Slovak
// letters of the table becomes that letter's Windows-1250 byte; every other byte stays.
std::string FromLatin2(std::string_view text);
// The same for the owner-name code of DBF owner tables. Where that code gives one byte to
// two letters, the first letter of the table wins (C5 is Á, E0 is ŕ, E5 is ĺ).
std::string FromDbfOwnerCode(std::string_view text);

// "LED", "ÚNO", ... "PRO" in Windows-1250 for months 1 to 12; empty for any other number.
std::string CzechMonthAbbreviation(int month);

// Raised by ToOracleDate for a month part that is no number.
class DateTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A date written as day.month.year in the quoted form of database query texts:
// "5.3.2004" gives "'05-BŘE-2004'". Blanks are removed from day and month, a one-digit day
// gets a leading "0", the year is taken as written. "null" when the text has fewer than two
// "." or the month is outside 1 to 12; a month that is no number throws DateTextError.
std::string ToOracleDate(std::string_view text);

}  // namespace lhx
