// Feeds arbitrary bytes to the plan recipe parser: it must answer an error naming a line or
// options within their limits, never crash or allocate without bound.
#include "planbuilder/plan_recipe.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto result = lhx::planbuilder::ParseRecipe(
      std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (result.ok && (result.options.compartments < 1 || result.options.compartments > 5000))
    __builtin_trap();
  return 0;
}
