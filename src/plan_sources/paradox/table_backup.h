// A copy of one table's files (the .DB and every file of the same name beside it: memo,
// primary and secondary indexes) taken before a series of restructuring statements, put
// back when the series fails halfway, so a table is never left with a column dropped and
// not yet added again.
#pragma once

#include <filesystem>
#include <vector>

namespace lhx::plan_sources {

class TableBackup {
 public:
  // Copies the files of `table` (a .DB path) into a fresh temporary directory; throws
  // std::filesystem::filesystem_error when they cannot be copied.
  explicit TableBackup(const std::filesystem::path& table);
  // Removes the copy.
  ~TableBackup();
  TableBackup(const TableBackup&) = delete;
  TableBackup& operator=(const TableBackup&) = delete;

  // Replaces the table's current files by the copy.
  void Restore();

 private:
  std::vector<std::filesystem::path> TableFiles() const;

  std::filesystem::path directory_;
  std::filesystem::path stem_;
  std::filesystem::path copy_;
};

}  // namespace lhx::plan_sources
