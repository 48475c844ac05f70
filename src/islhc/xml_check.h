// The check an exchange file passes before anything is imported from it: tags well formed
// and closed in order, no nesting beyond a limit, attribute values quoted and their
// references valid, nothing cut off at the end. The reader itself is lenient (it stops
// silently at the end of the input), so a truncated or damaged file is caught here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lhx::islhc {

inline constexpr int kMaxXmlDepth = 64;

struct XmlCheckResult {
  bool ok = true;
  std::string error;  // what is wrong, with its line
  size_t offset = 0;  // where the fault was found
  int line = 0;
  size_t elements = 0;
  explicit operator bool() const { return ok; }
};

XmlCheckResult CheckXmlStructure(std::string_view text, int max_depth = kMaxXmlDepth);

}  // namespace lhx::islhc
