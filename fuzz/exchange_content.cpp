// Runs the exchange file's map reading for GIS output and lhx's validation rules over
// arbitrary bytes: neither may crash, and every finding must name a line of the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gis/exchange_file_content.h"
#include "islhc/exchange_validation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  lhx::gis::ContentFromExchangeText(input);
  int lines = 1;
  for (const char c : input) lines += c == '\n' || c == '\r';
  for (const lhx::islhc::ValidationFinding& finding : lhx::islhc::CheckExchangeRules(input)) {
    if (finding.line < 0 || finding.line > lines) std::abort();
  }
  return 0;
}
