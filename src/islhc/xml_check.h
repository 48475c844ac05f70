// The check an exchange file passes before anything is read from it, by the import and by the
// GIS output alike: its encoding; its tags well formed and closed in order, no nesting beyond
// a limit and no markup item longer than a limit (so that the reader never needs more than a
// bounded part of the file at once), attribute values quoted and their references valid,
// nothing cut off at the end; and the shape of a plan: one LHC element, every other element
// inside it or enclosing it, and at least one compartment (ODD) in it. The reader itself is
// lenient (it stops silently at the end of the input), so a truncated, damaged or foreign file
// is caught here. The file is read once, as a stream.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lhx::islhc {

inline constexpr int kMaxXmlDepth = 64;
inline constexpr size_t kMaxXmlMarkup = size_t{1} << 20;

struct XmlCheckResult {
  bool ok = true;
  std::string error;  // what is wrong, with its line
  size_t offset = 0;  // where the fault was found
  int line = 0;
  size_t elements = 0;
  size_t size = 0;  // of the text in Windows-1250 (a UTF-8 file converted), when ok
  explicit operator bool() const { return ok; }
};

// `path` in Windows-1250.
XmlCheckResult CheckExchangeFile(const std::string& path, int max_depth = kMaxXmlDepth);
// The same checks of a text already in Windows-1250.
XmlCheckResult CheckExchangeText(std::string_view text, int max_depth = kMaxXmlDepth);

}  // namespace lhx::islhc
