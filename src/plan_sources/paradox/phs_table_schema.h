// The shared planning tables of a PHS directory (owners, cadastral areas, management sets and
// their soil-improving species, forest managers, organisation units, stand categories and
// special statutes, thinning rules): file names and schemas, and the settings file phs.ini
// with its defaults.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tables/paradox_table.h"

namespace lhx::plan_sources {

struct PhsTable {
  std::string file;  // "OLH.DB"
  tables::TableSchema schema;
};

std::vector<PhsTable> PhsTables();
// The schema of the PHS table `file`; throws std::out_of_range for a file that is none.
tables::TableSchema PhsTableSchema(const std::string& file);
// Writes phs.ini with the general parameters of an ordinary plan.
void WritePhsIni(const std::filesystem::path& directory);

}  // namespace lhx::plan_sources
