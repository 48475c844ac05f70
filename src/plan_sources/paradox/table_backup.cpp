/*
 * Keeps a copy of every regular file beside a table whose stem matches the table's, ignoring case.
 * The copy lives in a temporary directory named by process id and a per-process counter. Restore
 * deletes the live files and copies the saved ones back; the destructor discards the copy.
 */
#include "plan_sources/paradox/table_backup.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "tables/paradox_table.h"

namespace lhx::plan_sources {

namespace fs = std::filesystem;

TableBackup::TableBackup(const fs::path& table)
    : directory_(table.parent_path()), stem_(table.stem()) {
  static std::atomic<int> counter{0};
  copy_ = fs::temp_directory_path() /
          ("lhx-table-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  fs::create_directories(copy_);
  for (const fs::path& file : TableFiles()) fs::copy_file(file, copy_ / file.filename());
}

TableBackup::~TableBackup() {
  std::error_code ignored;
  fs::remove_all(copy_, ignored);
}

std::vector<fs::path> TableBackup::TableFiles() const {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(directory_.empty() ? "." : directory_, ec)) {
    if (entry.is_regular_file() &&
        tables::EqualsIgnoringCase(entry.path().stem().string(), stem_.string()))
      files.push_back(entry.path());
  }
  return files;
}

void TableBackup::Restore() {
  // The live files are removed first because copy_file without options fails when the target
  // already exists.
  for (const fs::path& file : TableFiles()) fs::remove(file);
  for (const auto& entry : fs::directory_iterator(copy_))
    fs::copy_file(entry.path(), directory_ / entry.path().filename());
}

}  // namespace lhx::plan_sources
