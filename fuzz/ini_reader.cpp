// Parses arbitrary bytes as an INI file, reads every section and key back, writes a value and
// checks that the text written parses to the same content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/ini_file.h"

using lhx::platform::IniDocument;

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  IniDocument doc = IniDocument::Parse(text);
  auto sections = doc.Sections();
  for (const auto& section : sections) {
    for (const auto& [key, value] : doc.SectionValues(section)) doc.Find(section, key);
  }

  IniDocument again = IniDocument::Parse(doc.ToText());
  Check(again.Sections() == sections);
  for (const auto& section : sections) {
    Check(again.SectionValues(section) == doc.SectionValues(section));
  }

  // Writing a value must read back and leave the other sections as they were.
  const std::string section = sections.empty() ? "S" : sections.back();
  try {
    again.Set(section, "FuzzKey", "value = 1");
    Check(again.Find(section, "fuzzkey") == "value = 1");
    for (const auto& other : sections) {
      if (other != section) Check(again.SectionValues(other) == doc.SectionValues(other));
    }
    Check(IniDocument::Parse(again.ToText()).Find(section, "FUZZKEY") == "value = 1");
  } catch (const std::invalid_argument&) {
    // A section name that cannot be written back as one line.
  }
  return 0;
}
