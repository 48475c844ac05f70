// Splits and checks arbitrary bytes as a stand designation: a valid one must have its
// compartment number, a sub-compartment and either a stand or a normalised stand group.
#include "plan_model/stand_designation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  lhx::plan_model::OznaceniPorostu parts;
  const std::string error = lhx::plan_model::ZkontrolujOznaceni(text, parts);
  if (error.empty()) {
    const bool stand = !parts.porost.empty();
    const bool group = !parts.skupina.empty();
    if (parts.oddeleni.empty() || parts.dilec.size() != 1 || stand == group) std::abort();
    if (group && parts.skupina.size() < 3) std::abort();
  }
  return 0;
}
