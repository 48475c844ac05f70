// The national code lists of the "ciselnik" directory that ships beside the executable, as
// Paradox tables (code page 1250, no password). The species list (CIS_DREV.DB) holds the
// whole species catalogue with its growth groups and increment classes; the category list
// (KATEGORI.DB) the forest categories; the other lists hold the codes the generated plans use
// and a plausible set around them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lhx::planbuilder {

struct PlanUnitEntry {
  int code = 0;                            // LHC_KOD
  std::string name, valid_from, valid_to;  // Windows-1250
};

// Writes every code-list table into `directory`; answers the file names written.
// SEZLHC00.DB (the units the LHP160 reading takes names and validity from) holds `units`,
// or the sample unit 602 when none are given.
std::vector<std::string> WriteCodeLists(const std::filesystem::path& directory,
                                        const std::vector<PlanUnitEntry>& units = {});

}  // namespace lhx::planbuilder
