// Site indexes of a species: the relative site index converted from the absolute one by
// formula (BON_RVyhl), read from the site table (BON_R), and the absolute site index fitted
// from the height and age (BON_AVypoctena). The abbreviation is the record's DR_ZKR.
#pragma once

#include <string_view>

#include "plan_model/species_values.h"

namespace lhx::plan_model {

// BON_RVyhl read: 0 for growth groups 13 and 14, for bon_a outside 10 to 50 and for an
// abbreviation of five or more characters; otherwise (K - bon_a) / 2 held to 1..9, rounded.
int BonRVyhl(std::string_view abbreviation, int bon_a);
// The BON_A that writing r to BON_RVyhl stores: round(K - 2r); 0 for r outside 0 to 9, for an
// abbreviation of five or more characters and for growth groups 13 and 14.
int BonAFromRelative(std::string_view abbreviation, int relative);
// The BON_A that writing `value` to BON_A stores: 1 to 9 are relative site indexes.
int BonAToStore(std::string_view abbreviation, int value);

// The row (1 to 42) of the site table for the species at storey age vek; 0 for growth
// groups 13 and 14.
int SiteTableRow(std::string_view abbreviation, int vek);
// The relative site index of the site table; 0 when the column (bon_a - 8) div 2 is outside
// 1 to 16 or the species has no row.
int BonRFromSiteTable(std::string_view abbreviation, int bon_a, int vek);
// BON_R read: 0 for growth groups 13 and 14, the stored value when it is not 0, otherwise the
// site table's value.
int BonR(std::string_view abbreviation, int stored_bon_r, int bon_a, int vek);

// The fit of a growth curve to a measured height at an age.
struct SiteIndexFit {
  int bon_a = 0;                      // BON_AVypoctena: the best site index, 0 without a fit
  bool fitted = false;                // false for groups 13 and 14 and ages below 16
  double smallest_difference = 1e20;  // |curve height - measured height| of the best one
  // VyskaAVekVPoradku: the curve passes within 2 m of the measured height (false without fit).
  bool HeightAndAgeAgree() const { return fitted && smallest_difference < 2; }
};
// Tries every even site index of the group's range, ascending, and keeps the first closest.
SiteIndexFit FitSiteIndex(std::string_view abbreviation, int vyska, int vek);
// The height of the growth curve of site index c at age t for a growth group 0 to 12 (the
// curve reaches height c at age 100).
double GrowthCurveHeight(int group, double c, double t);

// The same for a species record (its DR_ZKR, BON_A, stored BON_R, VYSKA and storey age).
int BonRVyhl(const SpeciesValues& values);
int BonR(const SpeciesValues& values);
SiteIndexFit FitSiteIndex(const SpeciesValues& values);

}  // namespace lhx::plan_model
