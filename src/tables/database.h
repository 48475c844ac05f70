// A database is a directory of Paradox tables. The session holds the table passwords tried on
// protected tables. Tables are opened by file name (".DB" is added when the name has no
// extension; the case of the name on disk does not matter), and every cursor on the same
// file shares one open ParadoxTable, so a change posted through one cursor is seen by the
// others at once.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/paradox_table.h"
#include "tables/sql.h"

namespace lhx::tables {

class Session {
 public:
  void AddPassword(const std::string& password);
  void RemovePassword(const std::string& password);
  const std::vector<std::string>& passwords() const { return passwords_; }

 private:
  std::vector<std::string> passwords_;
};

class Database {
 public:
  explicit Database(Session& session) : session_(&session) {}
  Database(Session& session, std::filesystem::path directory)
      : session_(&session), directory_(std::move(directory)) {}
  // A directory is a path: a text would have to say which encoding it is in.
  Database(Session& session, const std::string& directory) = delete;
  Database(Session& session, const char* directory) = delete;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::filesystem::path& directory() const { return directory_; }
  // A read-only database opens every table read-only and refuses changes.
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  bool read_only() const { return read_only_; }
  Session& session() const { return *session_; }

  // The path of a table named relative to the directory (or absolute).
  std::filesystem::path TablePath(std::string_view name) const;
  bool TableExists(std::string_view name) const;
  // The shared open table for `name`; opened on first use.
  std::shared_ptr<ParadoxTable> Acquire(std::string_view name);
  // Whether a cursor holds the table open.
  bool InUse(const std::filesystem::path& path) const;
  // Writes every open table's changes to disk.
  void FlushAll();
  // Whether a flush waits until the data is on the device (the default). A scratch copy that
  // is synced as a whole before it replaces anything turns this off: waiting on every flush
  // would dominate a bulk write.
  void SetSyncOnFlush(bool sync);

  // Runs one of the statements of sql.h; SELECT answers its rows, the others nullptr.
  std::unique_ptr<QueryResult> ExecSql(std::string_view statement);

 private:
  Session* session_;
  std::filesystem::path directory_;
  bool read_only_ = false;
  bool sync_on_flush_ = true;
  std::map<std::string, std::weak_ptr<ParadoxTable>> open_;
};

// For fuzz targets that read one database many times: while on, every read-only database of
// the process keeps the tables it opened and answers them again, to itself and to later
// read-only databases, without reading their files again. Off by default.
void SetReuseReadOnlyTablesForTesting(bool on);

// For fuzz targets that import into one plan many times without writing it: while set, every
// database first asks the provider for a table it opens (by the table file's path), and a
// table it answers (one held in memory) stands in for the file, which is then neither read
// nor written; a null answer opens the file. An empty function ends it.
using TableProvider = std::function<std::shared_ptr<ParadoxTable>(const std::filesystem::path&)>;
void SetTableProviderForTesting(TableProvider provider);

// Finds `name` in `directory` without regard to case; the plain joined path when absent.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& directory,
                                       const std::string& name);

}  // namespace lhx::tables
