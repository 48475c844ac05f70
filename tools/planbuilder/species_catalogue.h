// The species catalogue of the plan model: the 84 species abbreviations with their growth
// group (0 SM ... 13 KR) and increment class (0 SM, 1 BO, 2 BK, 3 DB, 4 XXX), their number in
// the old LHP160 files, and names for the species code list. The groups, classes and LHP160
// numbers are the ones the plan model defines; the names are the usual Czech, Latin and
// German names.
#pragma once

#include <span>
#include <string>

namespace lhx::planbuilder {

struct SpeciesEntry {
  const char* abbreviation;  // 2 or 3 letters
  int growth_group;
  int increment_class;
  int lhp_number;          // 0 when the LHP160 table has none
  const char* czech_utf8;  // UTF-8; convert with platform::W
  const char* latin;
  const char* german_utf8;
};

std::span<const SpeciesEntry> SpeciesCatalogue();
const SpeciesEntry* FindSpecies(const std::string& abbreviation);
// Growth group names 0..13 and increment class names 0..4.
const char* GrowthGroupName(int group);
const char* IncrementClassName(int increment_class);
bool IsConifer(const SpeciesEntry& entry);

}  // namespace lhx::planbuilder
