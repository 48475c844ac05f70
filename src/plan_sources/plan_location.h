// Where a plan's data and its map lie around the directory a person names, for the commands
// that take a plan directory (the export with map, the GIS output) and for telling why a
// directory is no plan directory.
#pragma once

#include <filesystem>
#include <string>

namespace lhx::plan_sources {

// The name of a plan's map directory.
inline constexpr const char* kPlanMapDirectory = "MAPA";

// The directory text a person named as the plan directory: trimmed, one trailing backslash (or
// slash) dropped.
std::string NormalizePlanDirectory(const std::string& text);

// The plan's map directory: "MAPA" in the plan directory, or beside it when the plan directory
// is one of the plan's source forms (PLAN98, FST2000, ...) and holds no "MAPA" itself.
std::filesystem::path PlanMapDirectory(const std::filesystem::path& plan_directory);
// The same for a plan directory given as Windows-1250 text.
std::string PlanMapDirectory(const std::string& plan_directory);

// One line that follows "V adresáři "" nejsou data LHP" on the command line: the directory,
// whether it exists, what a plan directory holds and, when directories below it hold plan
// data, which they are. Windows-1250.
std::string NoPlanDataExplanation(const std::filesystem::path& directory);

}  // namespace lhx::plan_sources
