// Stand designations as planners type them ("12A3", "12Ab"): compartment number,
// sub-compartment letter, then a stand letter or a stand group.
#pragma once

#include <string>
#include <string_view>

namespace lhx::plan_model {

struct OznaceniPorostu {
  std::string oddeleni;  // the leading digits
  std::string dilec;     // one character, empty when missing
  std::string porost;    // one non-digit character after the sub-compartment, or empty
  std::string skupina;   // the rest: after the stand, or from a digit after the sub-compartment
};

// Splits a designation into its parts without checking them.
OznaceniPorostu RozdelOznaceni(std::string_view designation);

// Splits and checks a designation: the message of the first rule it breaks, empty when it is
// valid. A valid stand group is replaced by its normalised form (PathCodes).
std::string ZkontrolujOznaceni(std::string_view designation, OznaceniPorostu& parts);

}  // namespace lhx::plan_model
