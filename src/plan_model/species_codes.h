// The text rules of a species record and its damage records: the abbreviation as read, the
// genetic class, the pollution damage zone, the selection code and the damage extent.
#pragma once

#include <string>
#include <string_view>

#include "plan_model/species_values.h"

namespace lhx::plan_model {

// DR_ZKR read: the stored abbreviation trimmed; for source kind 6 with PROC_SOUS 100 "SOJ"
// for a conifer and "SOL" for a broadleaf.
std::string DrZkr(const SpeciesValues& values);
// Jehlicnaty: the stored abbreviation (trimmed) is a conifer's.
bool IsConiferRecord(const SpeciesValues& values);

// GEN_KLAS read: a stored "A", "B", "S" or "D" (any case) upper-cased; otherwise "C" when the
// storey's age exceeds the species' age limit (30, 40 or 60 years) and empty when it does not.
std::string GenKlas(std::string_view stored, std::string_view abbreviation, int vek);

// IMISE read. The stored text loses its blanks (the record keeps the blank-free text).
struct ImiseReading {
  std::string stored;  // the text the field holds from now on
  std::string answer;
};
ImiseReading ReadImise(std::string_view stored, int source_kind);
// IMISE write: a value that reads "0/1" without blanks is stored as "01".
std::string ImiseToStore(std::string_view value);

// VYB_STRInt read: 99 for exactly "V", otherwise the text as an integer (0 when it is none).
int VybStrInt(std::string_view vyb_str);
// VYB_STRInt write, the inverse of the read: 99 stores "V", 0 stores nothing (no selection
// code), any other number its decimal text.
std::string VybStrFromInt(int value);

// POSKOZ_R10 read: round(POSKOZ_R / 10), or 1 when that is 0. Writing v stores POSKOZ_R = 10 v.
int PoskozR10(int poskoz_r);
// POSKOZ_R_xml read: empty when POSKOZ_R is 0, else POSKOZ_R10 in decimal.
std::string PoskozRXml(int poskoz_r);

}  // namespace lhx::plan_model
