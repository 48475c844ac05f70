// Builds a plan description of any size from a few parameters and a seed. The same
// parameters and seed always give the same plan. The content varies the way real plans do:
// one to three storeys, mixed species with damage and felling proposals, afforestation,
// categories and special statutes, several owners, non-stocked, other and remaining land,
// Czech names with diacritics, optional values left empty, zero and fractional areas.
#pragma once

#include <cstdint>
#include <string>

#include "planbuilder/plan_description.h"

namespace lhx::planbuilder {

struct GeneratorOptions {
  int lhc_code = 602;
  std::string lhc_name;  // Windows-1250; a default name when empty
  std::string valid_from = "2020";
  std::string valid_to = "2029";
  uint32_t seed = 1;
  int compartments = 3;
  int first_compartment = 1;
  // Stand groups per compartment (on average; every compartment has at least one).
  int groups_per_compartment = 6;
  // Adds the situations of real plans the readers must handle (plan_situations.h).
  bool situations = false;
};

PlanDescription GeneratePlan(const GeneratorOptions& options);

// The options of the large plan of the benchmark: 500 compartments of 106 stand groups
// (53,000 groups, about 155,000 species records).
GeneratorOptions LargePlanOptions();

}  // namespace lhx::planbuilder
