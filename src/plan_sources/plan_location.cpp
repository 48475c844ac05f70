/*
 * Works out where a plan's map directory lies and explains why a directory holds no plan data. The
 * explanation checks the directory itself. It then opens each subdirectory as a plan source under
 * a silent UI and names those that open.
 */
#include "plan_sources/plan_location.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/text_utils.h"
#include "plan_sources/plan_source_registry.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"

namespace lhx::plan_sources {

namespace {

namespace fs = std::filesystem;

// The path without trailing separators, so that its parent is the directory above it.
fs::path WithoutTrailingSeparator(const fs::path& directory) {
  // "/data/PLAN98/" normalises to a path with an empty filename, whose parent is "/data/PLAN98"; a
  // root such as "/" is kept as it is.
  fs::path path = directory.lexically_normal();
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) {
    path = path.parent_path();
  }
  return path;
}

bool HoldsPlanData(const fs::path& directory) {
  // The look-around must not raise dialogs (a second unit's LHP160 files) nor fail on a
  // damaged table: a directory that cannot be recognised is simply not named.
  platform::ScriptedUi silent;
  platform::ScopedUi scoped(silent);
  try {
    return OpenPlanSource(directory) != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

// The names of the directories right below `directory` that hold plan data, sorted.
std::vector<std::string> PlanDirectoriesBelow(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  // The first iteration error ends the listing, and an entry whose type cannot be read is treated
  // as not a directory.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind_error;
    if (it->is_directory(kind_error) && HoldsPlanData(it->path())) {
      names.push_back(platform::FromFsPath(it->path().filename()));
    }
  }
  // The names are sorted so the explanation lists directories in the same order every time.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string NormalizePlanDirectory(const std::string& text) {
  std::string directory = Trim(text);
  // Only one separator is dropped, so "C:\plan\\" becomes "C:\plan\".
  if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
    directory.pop_back();
  return directory;
}

fs::path PlanMapDirectory(const fs::path& plan_directory) {
  const fs::path plan = WithoutTrailingSeparator(plan_directory);
  const fs::path inside = plan / kPlanMapDirectory;
  std::error_code error;
  // Example: for "/data/PLAN98" without a MAPA subdirectory the answer is "/data/MAPA", whether or
  // not that exists.
  if (fs::is_directory(inside, error)) return inside;
  return plan.parent_path() / kPlanMapDirectory;
}

std::string PlanMapDirectory(const std::string& plan_directory) {
  return platform::FromFsPath(PlanMapDirectory(platform::ToFsPath(plan_directory)));
}

std::string NoPlanDataExplanation(const fs::path& directory) {
  const char* what_a_plan_holds =
      "A plan directory holds PLAN98 or PLAN97 data (Paradox plan tables with OST_POZ.DB), "
      "FST* data (the standard's files, PP.FST) or LHP160 data (record files such as 602.01V).";
  const std::string named = platform::FromFsPath(directory);
  const fs::path path = WithoutTrailingSeparator(directory);
  std::error_code error;
  // With the error_code overloads, a path that cannot be examined gives false and is reported as
  // missing or as not a directory.
  if (!fs::exists(path, error)) return named + ": no such directory. " + what_a_plan_holds;
  if (!fs::is_directory(path, error)) return named + ": not a directory. " + what_a_plan_holds;
  const std::vector<std::string> below = PlanDirectoriesBelow(path);
  std::string line = named + ": the directory holds no plan data";
  // One directory below is given as a full path. Several are given by name only, joined by commas,
  // as in "; the plan directories below it are A, B".
  if (below.size() == 1) {
    line += "; the plan directory below it is " + platform::FromFsPath(path / below.front());
  } else if (!below.empty()) {
    line += "; the plan directories below it are";
    for (size_t i = 0; i < below.size(); ++i) line += (i == 0 ? " " : ", ") + below[i];
  }
  return line + ". " + what_a_plan_holds;
}

}  // namespace lhx::plan_sources
