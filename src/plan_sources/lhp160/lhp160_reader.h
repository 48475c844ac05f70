// Builds a compartment's subtree from consecutive LHP160 records: sub-compartments by D8,
// within them one stand per owner key (designated a, b, … in order of appearance), stand
// groups by D16 with one storey each, and per record a species (or, for a storey without
// age, only afforestation lines) with its afforestation and damage. Every step consumes the
// records it reads, so a record that cannot be placed is passed over with a message.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plan_sources/lhp160/lhp160_records.h"

namespace lhx {
class TLHC;
class TOddeleni;
class TZalesneniMN;
}  // namespace lhx

namespace lhx::plan_sources {

// Reads the records [first, end) — all of one compartment — into `compartment`.
void NactiOddeleni_LHP(TOddeleni& compartment, const std::vector<Lhp160Record>& records,
                       size_t first, size_t end);

// The unit from a record: number, name made of the record, origin "LHP 160" and `today` as
// the start of the plan's validity.
void NactiLHC_LHP(TLHC& unit, const Lhp160Record& record, const std::string& today);

// Shares of the afforestation areas in whole per cent that add up to 100.
void RozpocitejZalesneni(TZalesneniMN& afforestation);

}  // namespace lhx::plan_sources
