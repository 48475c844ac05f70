// The text form of a committed plan description (a "recipe"): the generator's parameters as
// "name = value" lines in UTF-8, with "#" comments. For example:
//
//   # the sample plan
//   lhc_kod = 602
//   lhc_nazev = LHC Horní Bečva
//   compartments = 3
//   groups_per_compartment = 6
//   seed = 7
//
// Keys: lhc_kod, lhc_nazev, lhp_od, lhp_do, seed, compartments, first_compartment,
// groups_per_compartment, situations (1: add the situations of real plans, 0: not). Unknown keys,
// repeated keys, numbers out of range and lines without
// "=" are errors that name the line.
#pragma once

#include <string>
#include <string_view>

#include "planbuilder/plan_generator.h"

namespace lhx::planbuilder {

struct RecipeResult {
  bool ok = false;
  GeneratorOptions options;
  int line = 0;       // the line of the error (1-based), 0 when ok
  std::string error;  // "FILE:LINE: what was wrong", empty when ok
};

RecipeResult ParseRecipe(std::string_view text, const std::string& file_name);
RecipeResult ReadRecipeFile(const std::string& path);
// The recipe text of `options` (ParseRecipe gives the same options back).
std::string FormatRecipe(const GeneratorOptions& options);

}  // namespace lhx::planbuilder
