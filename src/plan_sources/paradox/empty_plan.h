// A new, empty 1998 plan database, for an exchange file to be imported where no plan exists
// yet: every plan table with its key and detail index, ID.DB without counters, and the
// shared tables with phs.ini in "PHS" beside the plan directory unless that exists already.
#pragma once

#include <filesystem>

namespace lhx::plan_sources {

// Throws std::runtime_error when the directory already holds a plan database (which is never
// overwritten), tables::TableError when a table cannot be written.
void CreateEmptyPlan(const std::filesystem::path& plan);

}  // namespace lhx::plan_sources
