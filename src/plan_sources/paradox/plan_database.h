// The holder of a Paradox plan database: the three databases (the plan directory, the
// shared planning tables in the sibling directory "PHS", the national code lists), every
// view of the plan tables with its order and its link to the view it follows, the
// identifier counters, the rules applied to posted records and, for the 1998 layout, the
// upgrades of older tables on opening. TOvr98 holds a 1998 plan, TOvr a 1997 one.
//
// Records are posted through Post (never through the table's own Post), so the rules of
// the plan tables apply: an empty stand-group code becomes "vv", areas are kept to two
// decimals, a repeated damage kind of a species is refused with a message.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "plan_sources/paradox/phs_settings.h"
#include "plan_sources/paradox/plan_tables.h"
#include "tables/database.h"
#include "tables/table.h"

namespace lhx::plan_sources {

// Where the databases of a plan lie.
struct PlanDirectories {
  // The plan directory: the Paradox plan that was opened, nothing else.
  std::filesystem::path plan;
  // The shared planning tables; empty: "PHS" beside the plan directory.
  std::filesystem::path phs;
  // The national code lists; empty: "CISELNIK" in the program's data directory.
  std::filesystem::path code_lists;
  // A read-only plan is neither upgraded nor written; columns it lacks read as empty.
  bool read_only = false;
};

enum class PlanDatabaseId { kData, kPhs, kCodeLists };

class PlanDatabase {
 public:
  // Connects the three databases and opens every plan table (OtevriTabulky). When a table
  // cannot be opened nothing stays open and the error is thrown (tables::TableError).
  PlanDatabase(PlanLayout layout, PlanDirectories directories);
  virtual ~PlanDatabase();
  PlanDatabase(const PlanDatabase&) = delete;
  PlanDatabase& operator=(const PlanDatabase&) = delete;

  PlanLayout layout() const { return layout_; }
  tables::Database& database(PlanDatabaseId id) { return *databases_[static_cast<size_t>(id)]; }
  // "DB_TX98", "DB_PHS98", "DB_CIS98" (1997: "DB_Tx", "DB_PHS", "DB_CIS").
  std::string DatabaseName(PlanDatabaseId id) const;
  const std::filesystem::path& Directory(PlanDatabaseId id) const;
  const PhsSettings& phs_settings() const { return phs_settings_; }

  // A view of the plan tables; KLIC.DB exists in the 1997 layout only.
  tables::Table& Table(PlanTableId id);
  bool IsOpen(PlanTableId id) const;
  // The view whose identifiers come from the counter table (ID.DB, or KLIC.DB for 1997).
  PlanTableId CounterTable() const;

  // Opens the plan tables (the 1998 layout upgrading older ones) and links the views; on a
  // failure every plan table is closed again and the error thrown.
  void OtevriTabulky();
  // Posts any pending edit of every plan table and closes it.
  void ZavriTabulky();
  // Empties every plan table but ID.DB and opens them again; identifiers go on from where
  // the counters stand.
  void VyprazdniTabulky();

  // Stores the record being edited or inserted in the view, applying the rules of the plan
  // tables, and writes the table's changes to disk (unless flushes are deferred). False when the
  // record was refused (a repeated damage kind: the message has been shown and the record removed).
  bool Post(PlanTableId id);
  // Gives the view's current record the next identifier of `counter` and leaves it in edit
  // state; answers the identifier.
  int64_t NoveId(PlanTableId id, const std::string& counter);
  // Appends a record under the current record of the view's parent with a fresh identifier
  // and leaves it in edit state (POSKOZ.DB: in insert state, its key still to be filled).
  void PridejZaznam(PlanTableId id);
  // Writes the changes of a plan or shared table to disk unless flushes are deferred.
  void Flush(tables::Table& table);
  // While deferred, Post, NoveId, SmazNavrhyEtaze and Flush leave their changes in memory (the
  // tables are held in memory anyway) until the deferral ends, which flushes: a bulk write
  // into a staging copy, whose files are synced as a whole when the copy is committed, need
  // not rewrite and re-index every table after every record, nor wait for the device.
  void SetDeferredFlushes(bool deferred);
  // Adds a column the writer needs to a plan table whose file lacks it: the view is closed,
  // the statement run and the view opened again on the record it was on. True when the
  // column is there afterwards.
  bool AddColumn(PlanTableId id, const char* column, const std::string& statement);
  // Restricts the views of the measures to their kinds; they follow the current storey.
  void NastavRozsahyNavrhu();
  // Deletes every record the view of kind 10, 11 or 12 shows for the current storey.
  void SmazNavrhyEtaze(int kind);

  // A shared planning table or a code list, opened on first use and kept open; throws
  // tables::TableError naming the file when it cannot be opened.
  tables::Table& SharedTable(std::string_view file) {
    return ListTable(PlanDatabaseId::kPhs, file);
  }
  tables::Table& CodeListTable(std::string_view file) {
    return ListTable(PlanDatabaseId::kCodeLists, file);
  }
  bool HasCodeListTable(std::string_view file) const;
  // A cursor of its own on a shared planning table, for the model's look-ups, which must not
  // move the reader's cursors; null when the table is missing or cannot be opened.
  std::shared_ptr<tables::Table> SharedLookupTable(std::string_view file);
  // The code list of the 1999 natural forest regions: "CisLeOb99.db" or "CISLOB99.DB".
  tables::Table& LesniOblasti99();
  // Whether the organisation units of level 3 are read: "ORGUR3.DB" lies in the code lists.
  bool UsesOrgUr3() const { return HasCodeListTable("ORGUR3.DB"); }

 protected:
  // The 1998 upgrades of the plan tables and of the shared tables.
  void OpenWithUpgrades(PlanTableId id);
  void PrepareSharedTables();

 private:
  // While deferred, writes the changes of every open plan and shared table to disk.
  void FlushDeferred();
  void OpenPlanTables();
  void OpenPlain(PlanTableId id);
  bool TryOpen(PlanTableId id, std::initializer_list<const char*> required);
  bool RunSql(PlanDatabaseId db, const std::string& statement);
  void UpgradeEtaz();
  void UpgradeLhc();
  void UpgradeLandTable(PlanTableId id);
  void AddInventoryNumber(PlanTableId id, const char* table, const char* statement_gap);
  void WidenUseText(PlanTableId id, const char* table, const char* column);
  void LinkViews();
  void CloseQuietly();
  void EnsureZvlSt();
  void ApplyRules(PlanTableId id);
  tables::Table& ListTable(PlanDatabaseId db, std::string_view file);
  tables::Table& OpenOrgUr(const char* file, const char* request);

  PlanLayout layout_;
  PlanDirectories directories_;
  tables::Session session_;
  std::array<std::unique_ptr<tables::Database>, 3> databases_;
  PhsSettings phs_settings_;
  std::array<std::unique_ptr<tables::Table>, kPlanTableCount> tables_;
  std::map<std::string, std::unique_ptr<tables::Table>> list_tables_;
  bool deferred_flushes_ = false;
};

// The holder of a 1998 plan database.
class TOvr98 : public PlanDatabase {
 public:
  explicit TOvr98(PlanDirectories directories);
};

// The holder of a 1997 plan database: the same tables without the upgrades, with KLIC.DB.
class TOvr : public PlanDatabase {
 public:
  explicit TOvr(PlanDirectories directories);
};

// What the plan tables hold: the compartments, the stand groups and the records of all plan
// tables together (the views of one file counted once, the identifier counters left out).
struct PlanRowCounts {
  long compartments = 0;
  long groups = 0;
  long records = 0;
};
PlanRowCounts CountPlanRows(PlanDatabase& database);

// The table password of the plan tables.
inline constexpr const char* kPlanTablePassword = "qv";

}  // namespace lhx::plan_sources
