/*
 * Implements PlanDatabase: one session holding the plan password, and three tables::Database
 * objects for the plan data, the PHS directory and the read-only code lists. Construction fills in
 * missing directories, reads phs.ini and opens the plan tables, through upgrades for a writable
 * 1998 plan. It then links child tables to their parents and limits the measure views to their
 * kind ranges. Records are written through Post, which applies rounding and defaults, and
 * PridejZaznam, which links a new record to its parent and draws its ID from the counter table.
 * Flushing can be deferred and done later in one pass.
 */
#include "plan_sources/paradox/plan_database.h"

#include <set>
#include <stdexcept>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/plan_settings.h"
#include "plan_sources/paradox/column.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/table_error.h"

namespace lhx::plan_sources {
namespace {

using platform::W;
using tables::Value;

size_t Index(PlanTableId id) {
  return static_cast<size_t>(id);
}

size_t Index(PlanDatabaseId id) {
  return static_cast<size_t>(id);
}

// "PHS" beside the plan directory.
std::filesystem::path SiblingPhs(const std::filesystem::path& plan) {
  const std::filesystem::path parent = plan.parent_path();
  // Without a parent the relative path "PHS" is used; otherwise the existing entry is matched
  // without regard to case.
  return parent.empty() ? std::filesystem::path("PHS") : tables::FindIgnoringCase(parent, "PHS");
}

bool Editing(const tables::Table& table) {
  return table.state() == tables::Table::State::kEdit ||
         table.state() == tables::Table::State::kInsert;
}

void RoundTo2(tables::Table& table, const char* field) {
  Column column(table, field);
  // A missing column or a null value is left untouched.
  if (!column.Present() || column.IsNull()) return;
  // Rounds to two decimals with ties to even: 1.234 becomes 123.4, then 123, then 1.23.
  column.Set(Value::Float(RoundHalfEven(column.Number() * 100) / 100));
}

}  // namespace

PlanDatabase::PlanDatabase(PlanLayout layout, PlanDirectories directories)
    : layout_(layout), directories_(std::move(directories)) {
  // Empty directories are filled with defaults before any Database object is built on them.
  if (directories_.phs.empty()) directories_.phs = SiblingPhs(directories_.plan);
  if (directories_.code_lists.empty())
    directories_.code_lists =
        tables::FindIgnoringCase(platform::ToFsPath(platform::DataDirectory()), "CISELNIK");
  session_.AddPassword(kPlanTablePassword);
  for (size_t i = 0; i < databases_.size(); ++i) {
    databases_[i] =
        std::make_unique<tables::Database>(session_, Directory(static_cast<PlanDatabaseId>(i)));
    // The code lists are always read-only; the data and PHS databases follow read_only.
    databases_[i]->SetReadOnly(directories_.read_only || i == Index(PlanDatabaseId::kCodeLists));
  }
  phs_settings_ = ReadPhsSettings(directories_.phs);
  // The cadastral setting reaches the plan model before any table is opened.
  plan_model::SetKatastr6mist9Mist(phs_settings_.katastr6mist9mist);
  OtevriTabulky();
  // Shared PHS tables are prepared only for a writable 1998 plan.
  if (layout_ == PlanLayout::k1998 && !directories_.read_only) PrepareSharedTables();
}

PlanDatabase::~PlanDatabase() {
  // Cached code-list tables are released before the plan tables close.
  list_tables_.clear();
  // If posting or closing fails, the destructor falls back to cancelling and closing quietly, so
  // it does not throw.
  try {
    ZavriTabulky();
  } catch (const std::exception&) {
    CloseQuietly();
  }
}

TOvr98::TOvr98(PlanDirectories directories)
    : PlanDatabase(PlanLayout::k1998, std::move(directories)) {}

TOvr::TOvr(PlanDirectories directories) : PlanDatabase(PlanLayout::k1997, std::move(directories)) {}

std::string PlanDatabase::DatabaseName(PlanDatabaseId id) const {
  // Indexed by PlanDatabaseId in the order data, PHS, code lists.
  static const char* const k98[] = {"DB_TX98", "DB_PHS98", "DB_CIS98"};
  static const char* const k97[] = {"DB_Tx", "DB_PHS", "DB_CIS"};
  return (layout_ == PlanLayout::k1998 ? k98 : k97)[Index(id)];
}

const std::filesystem::path& PlanDatabase::Directory(PlanDatabaseId id) const {
  switch (id) {
    case PlanDatabaseId::kData:
      return directories_.plan;
    case PlanDatabaseId::kPhs:
      return directories_.phs;
    case PlanDatabaseId::kCodeLists:
      break;
  }
  return directories_.code_lists;
}

tables::Table& PlanDatabase::Table(PlanTableId id) {
  auto& table = tables_[Index(id)];
  // Table objects are created on first request and opened separately; KLIC.DB is refused for the
  // 1998 layout, which counts IDs in ID.DB.
  if (!table) {
    if (id == PlanTableId::kKlic && layout_ == PlanLayout::k1998)
      throw std::logic_error("KLIC.DB belongs to the 1997 layout only");
    table = std::make_unique<tables::Table>(database(PlanDatabaseId::kData), Spec(id).file);
  }
  return *table;
}

bool PlanDatabase::IsOpen(PlanTableId id) const {
  const auto& table = tables_[Index(id)];
  return table && table->Active();
}

PlanTableId PlanDatabase::CounterTable() const {
  return layout_ == PlanLayout::k1998 ? PlanTableId::kId : PlanTableId::kKlic;
}

// --- opening and closing -------------------------------------------------------------------

void PlanDatabase::OpenPlain(PlanTableId id) {
  tables::Table& table = Table(id);
  table.Open();
  // An empty order string keeps the table's default order.
  if (*Spec(id).order != '\0') table.SetIndexFieldNames(Spec(id).order);
}

void PlanDatabase::OtevriTabulky() {
  try {
    OpenPlanTables();
    LinkViews();
  } catch (...) {
    CloseQuietly();
    throw;
  }
}

void PlanDatabase::OpenPlanTables() {
  const bool upgrade = layout_ == PlanLayout::k1998 && !directories_.read_only;
  for (const PlanTableSpec& spec : PlanTableSpecs()) {
    if (spec.id == PlanTableId::kKlic && layout_ == PlanLayout::k1998) continue;
    if (spec.id == PlanTableId::kZvlSt) {
      // The table of special statutes came later; a plan may lack it until one is written.
      if (database(PlanDatabaseId::kData).TableExists(spec.file)) OpenPlain(spec.id);
    } else if (upgrade) {
      OpenWithUpgrades(spec.id);
    } else {
      OpenPlain(spec.id);
    }
  }
}

void PlanDatabase::LinkViews() {
  for (const PlanTableSpec& spec : PlanTableSpecs()) {
    if (!spec.follows_parent || !IsOpen(spec.id)) continue;
    // Each child follows its parent's current record by matching the parent's ID to the child's
    // VAZBA.
    Table(spec.id).SetMaster(&Table(spec.parent), "ID", "VAZBA");
  }
  // Ranges are set after the links so that the measure views are limited both by parent and by
  // kind.
  NastavRozsahyNavrhu();
}

void PlanDatabase::ZavriTabulky() {
  // Tables close in reverse id order, and a table still being edited is posted first so its
  // pending change is kept.
  for (int i = kPlanTableCount - 1; i >= 0; --i) {
    auto id = static_cast<PlanTableId>(i);
    if (!IsOpen(id)) continue;
    if (Editing(Table(id))) Post(id);
    Table(id).Close();
  }
}

void PlanDatabase::CloseQuietly() {
  for (auto& table : tables_) {
    if (!table || !table->Active()) continue;
    // Pending edits are dropped, not posted.
    if (Editing(*table)) table->Cancel();
    try {
      table->Close();
    } catch (const std::exception&) {
      // Closing after a failure: the failure is what the caller hears about.
    }
  }
}

void PlanDatabase::VyprazdniTabulky() {
  ZavriTabulky();
  tables::Database& data = database(PlanDatabaseId::kData);
  for (const PlanTableSpec& spec : PlanTableSpecs()) {
    // The views of NAVRH.DB share one file, emptied with the first of them.
    if (spec.id == PlanTableId::kId || spec.id == PlanTableId::kKlic) continue;
    if (spec.id > PlanTableId::kZal && spec.id <= PlanTableId::kNavrh1) continue;
    if (spec.id == PlanTableId::kZvlSt && !data.TableExists(spec.file)) continue;
    tables::Table table(data, spec.file);
    table.Open();
    table.EmptyTable();
    table.Close();
  }
  // The emptied files are reopened with their links and ranges.
  OtevriTabulky();
}

// --- records -------------------------------------------------------------------------------

void PlanDatabase::ApplyRules(PlanTableId id) {
  tables::Table& table = Table(id);
  if (id == PlanTableId::kPs) {
    Column psk(table, "PSK");
    // An empty PSK gets "vv" before the record is posted.
    if (Trim(psk.Text()).empty()) psk.Set(Value::Text("vv"));
    for (const char* field : {"PSK_P0", "PSK_V", "PSK_P"}) RoundTo2(table, field);
  } else if (id == PlanTableId::kEtaz) {
    for (const char* field : {"ETAZ_PP", "ETAZ_PS"}) RoundTo2(table, field);
  }
}

bool PlanDatabase::Post(PlanTableId id) {
  tables::Table& table = Table(id);
  // A table with nothing to post counts as success.
  if (!Editing(table)) return true;
  ApplyRules(id);
  // This is read before Post because a rejected edit must also delete the record, while a rejected
  // insert is only cancelled.
  const bool inserting = table.state() == tables::Table::State::kInsert;
  try {
    table.Post();
  } catch (const tables::KeyViolation&) {
    // Only the damage table turns a duplicate key into a message; in any other table the violation
    // reaches the caller.
    if (id != PlanTableId::kPoskoz) throw;
    platform::Ui().ShowMessage(
        W("U jedné dřeviny se nemůže vyskytovat dvakrát stejny druh poškozeni. Ruším poslední "
          "řádek."));
    table.Cancel();
    if (!inserting) table.Delete();
    Flush(table);
    // false tells the caller the record was dropped.
    return false;
  }
  Flush(table);
  // The views of the measures follow the storey through their link, so a posted storey
  // needs no new ranges.
  return true;
}

int64_t PlanDatabase::NoveId(PlanTableId id, const std::string& counter) {
  const PlanTableId counter_id = CounterTable();
  // The counter table is opened on demand when it is not already open.
  if (!IsOpen(counter_id)) OpenPlain(counter_id);
  tables::Table& ids = Table(counter_id);
  Column tabulka(ids, "TABULKA");
  Column last(ids, "ID");
  // The counter's name as the column holds it (ID.DB of some plans keeps 8 characters).
  const int name_field = ids.FieldIndex("TABULKA");
  if (name_field < 0) throw tables::TableError(ids.file().path(), "the table has no field TABULKA");
  // The name is cut to the column's width so the key lookup matches: with an eight-character
  // column, a longer counter name is searched by its first eight characters.
  const std::string name = counter.substr(0, ids.Fields()[name_field].size);
  // A counter seen for the first time starts at 0, so the first ID it issues is 1.
  if (!ids.FindKey({Value::Text(name)})) {
    ids.Insert();
    tabulka.Set(Value::Text(name));
    last.Set(Value::Integer(0));
    ids.Post();
  }
  const int64_t issued = last.Integer() + 1;
  ids.Edit();
  last.Set(Value::Integer(issued));
  ids.Post();
  // The counter is stored and flushed before the ID is written to the target record.
  Flush(ids);

  tables::Table& target = Table(id);
  if (!Editing(target)) target.Edit();
  Column(target, "ID").Set(Value::Integer(issued));
  // Posting stores the ID; the record then goes back into edit state so the caller can fill it,
  // unless the table has no rows.
  Post(id);
  if (target.RecordCount() > 0) {
    target.Edit();
  } else {
    platform::Ui().ShowMessage(W("Po přidání ID nejsou v tabulce \"") + Spec(id).holder_name +
                               W(" žádné řádky."));
  }
  return issued;
}

void PlanDatabase::PridejZaznam(PlanTableId id) {
  const PlanTableSpec& spec = Spec(id);
  // ZvlSt.DB is created and opened on its first append when the plan lacks it.
  if (id == PlanTableId::kZvlSt && !IsOpen(id)) EnsureZvlSt();
  tables::Table& table = Table(id);
  // A record still being edited is posted before the new one is inserted.
  if (Editing(table)) Post(id);
  Value parent_id;
  // A table without a parent keeps the default Value as its VAZBA.
  if (spec.parent != PlanTableId::kNone) parent_id = Table(spec.parent).Get("ID");
  table.Insert();
  Column(table, "VAZBA").Set(parent_id);
  // A negative append_kind leaves N_Druh_vykonu unset.
  if (spec.append_kind >= 0) Column(table, "N_Druh_vykonu").Set(Value::Integer(spec.append_kind));
  // A damage record is keyed by its kind, which the caller has yet to fill: it stays in
  // insert state, so two appends in a row do not collide on an empty kind.
  if (*spec.counter != '\0') NoveId(id, spec.counter);
}

void PlanDatabase::EnsureZvlSt() {
  tables::Database& data = database(PlanDatabaseId::kData);
  try {
    if (!data.TableExists("ZvlSt.DB")) {
      tables::TableSchema schema;
      schema.fields = {tables::MakeField("VAZBA", tables::FieldType::kNumber),
                       tables::MakeField("ID", tables::FieldType::kNumber),
                       tables::MakeField("ZVL_STATUT", tables::FieldType::kAlpha, 4),
                       tables::MakeField("ZVL_STATUT_BR", tables::FieldType::kLong)};
      // VAZBA and ID form the key.
      schema.key_field_count = 2;
      schema.password = kPlanTablePassword;
      tables::ParadoxTable::Create(data.TablePath("ZvlSt.DB"), schema);
    }
    OpenPlain(PlanTableId::kZvlSt);
    // When the stand table is open, the new table follows it like the other children.
    if (IsOpen(PlanTableId::kPorost))
      Table(PlanTableId::kZvlSt).SetMaster(&Table(PlanTableId::kPorost), "ID", "VAZBA");
  } catch (const std::exception&) {
    platform::Ui().ShowMessage("nemuzu vytvorit tabulku \"ZvlSt.DB\"");
    throw;
  }
}

void PlanDatabase::NastavRozsahyNavrhu() {
  // Each measure view gets a key range: kinds from kind_from to kind_to, with any ID from 0 to
  // kLargestIdentifier.
  for (PlanTableId id :
       {PlanTableId::kPror, PlanTableId::kTezOb, PlanTableId::kNavrh, PlanTableId::kZal}) {
    if (!IsOpen(id)) continue;
    const PlanTableSpec& spec = Spec(id);
    Table(id).SetRange({Value::Integer(spec.kind_from), Value::Integer(0)},
                       {Value::Integer(spec.kind_to), Value::Integer(kLargestIdentifier)});
  }
}

void PlanDatabase::SmazNavrhyEtaze(int kind) {
  // Kinds 10, 11 and 12 select kTezOb, kNavrh and kPror; any other kind is rejected.
  PlanTableId id = kind == 10   ? PlanTableId::kTezOb
                   : kind == 11 ? PlanTableId::kNavrh
                   : kind == 12 ? PlanTableId::kPror
                                : PlanTableId::kNone;
  if (id == PlanTableId::kNone)
    throw std::invalid_argument("no view of the measures of kind " + std::to_string(kind));
  tables::Table& view = Table(id);
  // Deletes from the front until the view, as limited by its range and link, is empty.
  while (!view.IsEmpty()) {
    view.First();
    view.Delete();
  }
  Flush(view);
}

void PlanDatabase::Flush(tables::Table& table) {
  // While flushes are deferred, writing waits for FlushDeferred.
  if (!deferred_flushes_) table.FlushBuffers();
}

void PlanDatabase::SetDeferredFlushes(bool deferred) {
  // Pending buffers are written before the mode changes, so switching modes loses nothing already
  // buffered.
  FlushDeferred();
  deferred_flushes_ = deferred;
  // Sync on flush is off while flushes are deferred.
  for (auto& database : databases_) database->SetSyncOnFlush(!deferred);
}

void PlanDatabase::FlushDeferred() {
  if (!deferred_flushes_) return;
  for (int i = 0; i < kPlanTableCount; ++i) {
    auto id = static_cast<PlanTableId>(i);
    if (IsOpen(id)) Table(id).FlushBuffers();
  }
  for (auto& [name, table] : list_tables_) {
    if (table->Active()) table->FlushBuffers();
  }
}

// --- shared tables and code lists ------------------------------------------------------------

tables::Table& PlanDatabase::ListTable(PlanDatabaseId db, std::string_view file) {
  // The key is the database index followed by the upper-case file name, so both spellings of one
  // code-list file share a cache entry.
  std::string key = std::to_string(Index(db)) + UpperCase(file);
  auto it = list_tables_.find(key);
  // A cached table that has been closed is replaced by a newly opened one.
  if (it != list_tables_.end() && it->second->Active()) return *it->second;
  auto table = std::make_unique<tables::Table>(database(db), std::string(file));
  table->Open();
  return *(list_tables_[key] = std::move(table));
}

std::shared_ptr<tables::Table> PlanDatabase::SharedLookupTable(std::string_view file) {
  tables::Database& phs = database(PlanDatabaseId::kPhs);
  // A missing table gives null, and so does one that fails to open.
  if (!phs.TableExists(file)) return nullptr;
  auto table = std::make_shared<tables::Table>(phs, std::string(file));
  try {
    table->Open();
  } catch (const std::exception&) {
    return nullptr;
  }
  return table;
}

bool PlanDatabase::HasCodeListTable(std::string_view file) const {
  return databases_[Index(PlanDatabaseId::kCodeLists)]->TableExists(file);
}

tables::Table& PlanDatabase::LesniOblasti99() {
  // CisLeOb99.db is used when the code lists hold it, otherwise CISLOB99.DB.
  return CodeListTable(HasCodeListTable("CisLeOb99.db") ? "CisLeOb99.db" : "CISLOB99.DB");
}

PlanRowCounts CountPlanRows(PlanDatabase& database) {
  PlanRowCounts counts;
  std::set<std::string> files;
  for (const PlanTableSpec& spec : PlanTableSpecs()) {
    // Counter tables, closed tables and any file already counted through another view are skipped,
    // so each file's rows are counted once.
    if (spec.id == PlanTableId::kId || spec.id == PlanTableId::kKlic || !database.IsOpen(spec.id) ||
        !files.insert(spec.file).second) {
      continue;
    }
    // Rows come from the file itself, so a view's range or parent link does not narrow the count.
    const long rows = database.Table(spec.id).file().RecordCount();
    counts.records += rows;
    if (spec.id == PlanTableId::kOddeleni) counts.compartments = rows;
    if (spec.id == PlanTableId::kPs) counts.groups = rows;
  }
  return counts;
}

}  // namespace lhx::plan_sources
