// The platform's number settings: the process-wide decimal separator used when numbers are
// shown to or read from the operator as text. It starts from the locale of the environment
// (a Czech locale gives ',') and can be set from the command line. Files whose format fixes
// the separator (the exchange file) do not use it.
#pragma once

namespace lhx::platform {

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The separator the environment's locale asks for (LC_ALL, LC_NUMERIC, LANG).
char DecimalSeparatorFromEnvironment();

}  // namespace lhx::platform
