/*
 * Clears stale Paradox lock files and tests whether a directory can be written. RemoveParadoxLocks
 * resolves the plan directory and clears the lock names in three places; IsWritableDirectory
 * writes and deletes a probe file; OpenParadoxReadOnly uses that probe to decide whether to leave
 * the PARADOX.DRO marker.
 */
#include "tables/paradox_locks.h"

#include <fstream>
#include <system_error>

#include "tables/database.h"

namespace lhx::tables {
namespace {

void RemoveLocksIn(const std::filesystem::path& directory) {
  std::error_code ec;
  // The error_code overloads keep every file system call from throwing; a missing directory is
  // skipped.
  if (!std::filesystem::is_directory(directory, ec)) return;
  for (const char* name : {"Pdoxusrs.lck", "Paradox.lck"}) {
    std::filesystem::path found = FindIgnoringCase(directory, name);
    std::filesystem::remove(found, ec);
  }
}

}  // namespace

void RemoveParadoxLocks(const std::filesystem::path& directory,
                        const std::filesystem::path& program_directory) {
  std::filesystem::path dir = directory;
  // A path ending in a separator has no filename; stripping it first lets parent_path() below
  // reach the real parent.
  if (dir.has_filename() == false) dir = dir.parent_path();
  RemoveLocksIn(dir);
  RemoveLocksIn(dir.parent_path() / "PHS");
  RemoveLocksIn(program_directory / "ciselnik");
}

bool IsWritableDirectory(const std::filesystem::path& directory) {
  std::filesystem::path probe = directory / "testZapi.pok";
  {
    std::ofstream out(probe);
    if (!out) return false;
    out << "[Test]\nZapis=1\n";
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::remove(probe, ec);
  // True only when the probe was written, flushed and removed without error.
  return !ec;
}

void OpenParadoxReadOnly(Database& database) {
  database.SetReadOnly(true);
  if (IsWritableDirectory(database.directory())) return;
  // The marker stream is opened and closed within this statement; whether it opened is not
  // checked.
  std::ofstream marker(database.directory() / "PARADOX.DRO");
}

}  // namespace lhx::tables
