// Reads streams of the older format ("TPF0"): after the magic, one list with an entry per
// element in post-order. Each entry holds the class name and the element's number, then
// what its class adds: a named element its name; an entity the list of its children's
// numbers and, for named entities, its name; a coordinate its system number and values; a
// rectangle its four bounds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/element.h"

namespace lhx::persistence {

class OldStreamReader {
 public:
  // Raises StreamFormatError for damage; warnings are appended to `warnings`.
  std::unique_ptr<TElement> Read(std::string_view data, const std::string& name,
                                 std::vector<std::string>& warnings);
};

}  // namespace lhx::persistence
