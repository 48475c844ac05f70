#include "gdal_driver/exchange_file_header.h"

#include <array>

namespace lhx::gdal_driver {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameEnd(char c) {
  return IsBlank(c) || c == '>' || c == '/' || c == '[';
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

// Drops the text up to and including `end`; false when it does not occur.
bool SkipPast(std::string_view& text, std::string_view end) {
  const size_t at = text.find(end);
  if (at == std::string_view::npos) return false;
  text.remove_prefix(at + end.size());
  return true;
}

// Whether the text starts with one of the root names followed by the end of the name.
bool StartsWithRootName(std::string_view text) {
  static constexpr std::array<std::string_view, 2> kRoots = {"DATAISLH", "LHC"};
  for (std::string_view root : kRoots) {
    if (text.size() > root.size() && text.substr(0, root.size()) == root &&
        IsNameEnd(text[root.size()])) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsExchangeFileHeader(std::string_view header) {
  if (header.substr(0, 3) == "\xEF\xBB\xBF") header.remove_prefix(3);
  while (true) {
    SkipBlanks(header);
    if (header.substr(0, 2) == "<?") {
      if (!SkipPast(header, "?>")) return false;
    } else if (header.substr(0, 4) == "<!--") {
      if (!SkipPast(header, "-->")) return false;
    } else if (header.substr(0, 9) == "<!DOCTYPE") {
      header.remove_prefix(9);
      const size_t before = header.size();
      SkipBlanks(header);
      return header.size() < before && StartsWithRootName(header);
    } else if (header.substr(0, 1) == "<") {
      return StartsWithRootName(header.substr(1));
    } else {
      return false;
    }
  }
}

}  // namespace lhx::gdal_driver
