/*
 * Resolves table names to files and hands out one shared ParadoxTable per file, tracked by weak
 * pointers keyed on the normalised absolute path. Acquire tries, in order, this database's live
 * table, the test provider, the process-wide reuse cache, and then the file itself. Flushing and
 * the sync setting reach only tables that are still alive.
 */
#include "tables/database.h"

#include <algorithm>
#include <map>

#include "tables/sql.h"
#include "tables/table_error.h"

namespace lhx::tables {

void Session::AddPassword(const std::string& password) {
  // Duplicates are ignored, so each password is tried once.
  if (std::find(passwords_.begin(), passwords_.end(), password) == passwords_.end()) {
    passwords_.push_back(password);
  }
}

void Session::RemovePassword(const std::string& password) {
  passwords_.erase(std::remove(passwords_.begin(), passwords_.end(), password), passwords_.end());
}

Database::~Database() {
  try {
    FlushAll();
  } catch (const std::exception&) {
    // Nothing can be reported from a destructor; FlushAll is called where it matters.
  }
}

// An exact match wins without listing the directory. Otherwise the first case-insensitive match is
// taken, and a missing or unreadable directory yields the plain joined path.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& directory,
                                       const std::string& name) {
  std::filesystem::path exact = directory / name;
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  for (const auto& entry :
       std::filesystem::directory_iterator(directory.empty() ? "." : directory, ec)) {
    if (EqualsIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  }
  return exact;
}

std::filesystem::path Database::TablePath(std::string_view name) const {
  std::string n(name);
  // Backslashes become slashes, so "sub\T1" splits into a parent and a name on every platform and
  // resolves to directory_/sub/T1.DB.
  std::replace(n.begin(), n.end(), '\\', '/');
  std::filesystem::path p(n);
  if (!p.has_extension()) p += ".DB";
  if (p.is_absolute()) return FindIgnoringCase(p.parent_path(), p.filename().string());
  std::filesystem::path dir = directory_ / p.parent_path();
  return FindIgnoringCase(dir, p.filename().string());
}

bool Database::TableExists(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::exists(TablePath(name), ec);
}

namespace {

// The read-only tables kept while reuse is on, by path.
bool reuse_read_only = false;
std::map<std::string, std::shared_ptr<ParadoxTable>>& ReusedTables() {
  static std::map<std::string, std::shared_ptr<ParadoxTable>> tables;
  return tables;
}

TableProvider& Provider() {
  static TableProvider provider;
  return provider;
}

// The key is absolute and lexically normalised, so "./A.DB" and "x/../A.DB" share one entry.
std::string TableKey(const std::filesystem::path& path) {
  return std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

void SetReuseReadOnlyTablesForTesting(bool on) {
  reuse_read_only = on;
  if (!on) ReusedTables().clear();
}

void SetTableProviderForTesting(TableProvider provider) {
  Provider() = std::move(provider);
}

std::shared_ptr<ParadoxTable> Database::Acquire(std::string_view name) {
  std::filesystem::path path = TablePath(name);
  std::string key = TableKey(path);
  // An expired entry falls through to a fresh open, which overwrites it.
  if (auto it = open_.find(key); it != open_.end()) {
    if (auto table = it->second.lock()) return table;
  }
  if (Provider()) {
    if (std::shared_ptr<ParadoxTable> provided = Provider()(path)) {
      open_[key] = provided;
      return provided;
    }
  }
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw TableError(path, "the table does not exist");
  std::shared_ptr<ParadoxTable> table;
  if (read_only_ && reuse_read_only) {
    // The cache is shared across databases, and its shared_ptr keeps the table open after every
    // cursor is gone, until reuse is switched off.
    std::shared_ptr<ParadoxTable>& reused = ReusedTables()[key];
    if (!reused) reused = ParadoxTable::Open(path, session_->passwords(), false);
    table = reused;
  } else if (read_only_) {
    table = ParadoxTable::Open(path, session_->passwords(), false);
  } else {
    // When the writable open throws TableError, the file is opened again read-only.
    try {
      table = ParadoxTable::Open(path, session_->passwords(), true);
    } catch (const TableError&) {
      // A file or directory without write permission is still readable.
      table = ParadoxTable::Open(path, session_->passwords(), false);
    }
  }
  // Provided tables have already returned above; every other table takes this database's sync
  // setting.
  table->SetSyncOnFlush(sync_on_flush_);
  open_[key] = table;
  return table;
}

bool Database::InUse(const std::filesystem::path& path) const {
  std::string key = std::filesystem::absolute(path).lexically_normal().string();
  auto it = open_.find(key);
  return it != open_.end() && !it->second.expired();
}

void Database::SetSyncOnFlush(bool sync) {
  sync_on_flush_ = sync;
  for (auto& [key, weak] : open_) {
    if (auto table = weak.lock()) table->SetSyncOnFlush(sync);
  }
}

void Database::FlushAll() {
  for (auto& [key, weak] : open_) {
    // Only tables that are still held and writable are flushed; expired entries stay in the map.
    if (auto table = weak.lock(); table && table->writable()) table->Flush();
  }
}

std::unique_ptr<QueryResult> Database::ExecSql(std::string_view statement) {
  return ExecuteSql(*this, statement);
}

}  // namespace lhx::tables
