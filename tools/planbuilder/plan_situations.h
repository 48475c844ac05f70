// The situations real plan directories hold and a plain generated plan does not, added to a
// generated plan so that the readers can be tried on them (lhx-planbuilder --situations):
//
// - in the first sub-compartment: a stand repeated under the same designation, a stand with
//   four note lines, non-stocked land numbered 5 three times and 0 once (and no other); stand
//   groups "12", "a1" and "2/1": a storey with SM twice and BK twice (the second BK with PROC_SOUS
//   100), each with its own regeneration felling record (matched by occurrence), a STAV_ZPRAC of
//   "6" on a species and "7" on its felling records, stock years 85, 50, 99 and 49, a
//   management set 1055, a thinning of urgency "1" done twice, an afforestation species
//   that LHP160 writes with a number its table leaves out (7); forest offices below 200000
//   with a cadastral area of another ORP and with a five-digit cadastral code; the map's
//   areas of group "a1" named "a1" and "a 1" (names that differ only by a blank);
// - a sub-compartment without stands, a compartment without sub-compartments, and a
//   compartment holding only other land in a sub-compartment and stand without designation;
// - in the second compartment a second stand of another owner in its first sub-compartment,
//   with eight note lines; a species of selection structure "V" in group "a1";
// - Puv_Dat "0"; and the writer quirks: identifiers above 900000, PLAN98 with the tables of
//   before the upgrades and without ZvlSt.DB, unsorted FST files with decimal commas and
//   words for numbers not given, LHP160 files .01V and .03V with a compartment split.
#pragma once

#include "planbuilder/plan_description.h"

namespace lhx::planbuilder {

// Codes the situations use, for the tests.
inline constexpr int kOtherOrpCadastre = 770361;  // ORP 7205, unlike the plan's others
inline constexpr int kFiveDigitCadastre = 62674;
inline constexpr int kOfficeBelow200000 = 150000;
inline constexpr long long kFirstSituationId = 899990;

void AddReaderSituations(PlanDescription& plan);

}  // namespace lhx::planbuilder
