// Runs the DTD line reader over arbitrary bytes: looks up the elements the text declares and
// a few fixed names, and checks that every token it gives stays inside its line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "islhc/dtd_element.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  lhx::islhc::DtdLines dtd;
  dtd.SetText(text);

  std::size_t longest = 0;
  for (const std::string& line : dtd.Lines()) longest = std::max(longest, line.size());

  int looked_up = 0;
  for (const std::string& line : dtd.Lines()) {
    std::size_t pos = 0;
    for (int guard = 0; guard <= static_cast<int>(line.size()) + 1; ++guard) {
      const std::size_t before = pos;
      const std::string token = lhx::islhc::DtdNextToken(line, pos);
      Check(pos <= line.size() && token.size() <= line.size());
      if (pos == before) break;
    }
    if (line.rfind("<!ELEMENT", 0) == 0 && looked_up < 32) {
      std::size_t name_pos = 10;
      const std::string name = lhx::islhc::DtdNextToken(line, name_pos);
      const lhx::islhc::DtdDeclaration found = dtd.Find(name);
      Check(found.result != lhx::islhc::DtdLookup::kNotDeclared || name.empty());
      // Each child token takes at least one character of the declaring line.
      Check(found.children.size() <= longest);
      ++looked_up;
    }
  }
  for (const char* name : {"DATAISLH", "LHC", "", "MP"}) dtd.Find(name);
  return 0;
}
