// The upgrades a 1998 plan database gets when it is opened: columns that later versions of
// the planning program added to the plan tables and to the shared tables, with the messages
// that ask the operator to fill them.
#include <fmt/format.h>

#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/table_backup.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/table_error.h"

namespace lhx::plan_sources {
namespace {

using platform::W;

void Show(const char* utf8_text) {
  platform::Ui().ShowMessage(W(utf8_text));
}

// Whether the table's header lists every one of the columns; false when it cannot be read.
bool HasColumns(const std::filesystem::path& table, std::initializer_list<const char*> columns) {
  try {
    const tables::ParadoxHeader header = tables::ReadParadoxHeader(table);
    for (const char* column : columns) {
      bool found = false;
      for (const auto& field : header.fields)
        found = found || tables::EqualsIgnoringCase(field.name, column);
      if (!found) return false;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool PlanDatabase::RunSql(PlanDatabaseId db, const std::string& statement) {
  try {
    database(db).ExecSql(statement);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool PlanDatabase::AddColumn(PlanTableId id, const char* column, const std::string& statement) {
  tables::Table& table = Table(id);
  if (table.HasField(column)) return true;
  // The record's place in the view: a bookmark holds the record's bytes, whose layout the
  // new column changes.
  int place = 0;
  if (!table.IsEmpty()) {
    const tables::Table::Bookmark here = table.GetBookmark();
    for (table.First(); table.GetBookmark() != here; table.Next()) ++place;
  }
  table.Close();
  const bool added = RunSql(PlanDatabaseId::kData, statement);
  OpenPlain(id);
  for (int i = 0; i < place; ++i) table.Next();
  return added && table.HasField(column);
}

// Opens the table; false (and the table closed) when it cannot be opened or lacks one of
// the columns the holder expects of it.
bool PlanDatabase::TryOpen(PlanTableId id, std::initializer_list<const char*> required) {
  tables::Table& table = Table(id);
  try {
    OpenPlain(id);
    for (const char* column : required) {
      if (!table.HasField(column)) {
        table.Close();
        return false;
      }
    }
    return true;
  } catch (const std::exception&) {
    if (table.Active()) table.Close();
    return false;
  }
}

void PlanDatabase::OpenWithUpgrades(PlanTableId id) {
  switch (id) {
    case PlanTableId::kEtaz:
      UpgradeEtaz();
      break;
    case PlanTableId::kLhc:
      UpgradeLhc();
      break;
    case PlanTableId::kBezlesi:
    case PlanTableId::kJinePoz:
    case PlanTableId::kOstPoz:
      UpgradeLandTable(id);
      break;
    default:
      OpenPlain(id);
  }
}

void PlanDatabase::UpgradeEtaz() {
  if (TryOpen(PlanTableId::kEtaz, {"PROC_HS"})) return;
  RunSql(PlanDatabaseId::kData, "ALTER TABLE ETAZ\nADD PROC_HS INTEGER");
  if (TryOpen(PlanTableId::kEtaz, {"PROC_HS"})) return;
  const std::string message = W("Nemohu otevřít k tabulku ETAZ.DB");
  platform::Ui().ShowMessage(message);
  throw tables::TableError(database(PlanDatabaseId::kData).TablePath("ETAZ.DB"), message);
}

void PlanDatabase::UpgradeLhc() {
  OpenPlain(PlanTableId::kLhc);
  if (Table(PlanTableId::kLhc).HasField("KU_DATUM")) return;
  Table(PlanTableId::kLhc).Close();
  database(PlanDatabaseId::kData)
      .ExecSql(
          "ALTER TABLE LHC\nADD LHC_KOD_ID INTEGER, ADD KU_DATUM DATE, ADD LHC_IND_TV INTEGER, "
          "ADD LHC_IND_TO INTEGER");
  OpenPlain(PlanTableId::kLhc);
}

void PlanDatabase::UpgradeLandTable(PlanTableId id) {
  // The final open of each branch throws when the table still lacks the column.
  auto open_with = [&](std::initializer_list<const char*> required) {
    OpenPlain(id);
    for (const char* column : required) {
      if (!Table(id).HasField(column))
        throw tables::TableError(Table(id).file().path(),
                                 std::string("the table has no field ") + column);
    }
  };
  if (id == PlanTableId::kBezlesi) {
    if (!TryOpen(id, {"Vyuziti"})) {
      Show("V tabulce bezlesí vyplňte kolonku Vyuziti. Použijte program Zizori.");
      RunSql(PlanDatabaseId::kData, "ALTER TABLE BEZLESI  ADD Vyuziti CHAR(2)");
      open_with({"Vyuziti"});
    }
    AddInventoryNumber(id, "BEZLESI", "  ");
    WidenUseText(id, "BEZLESI", "BZL_VYUZ");
  } else if (id == PlanTableId::kJinePoz) {
    if (!TryOpen(id, {"Vyuziti", "Kategorie"})) {
      if (RunSql(PlanDatabaseId::kData, "ALTER TABLE JINE_POZ ADD Vyuziti CHAR(2)"))
        Show("V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Zizori.");
      if (!TryOpen(id, {"Vyuziti", "Kategorie"})) {
        RunSql(PlanDatabaseId::kData, "ALTER TABLE JINE_POZ ADD Kategorie CHAR(14)");
        Show("V tabulce jiné vyplňte kolonku Katgorie. Použijte program Zizori.");
        open_with({"Vyuziti", "Kategorie"});
      }
    }
    AddInventoryNumber(id, "JINE_POZ", "  ");
    WidenUseText(id, "JINE_POZ", "JP_VYUZ");
  } else {
    if (!TryOpen(id, {"VYUZITI"})) {
      Show("V tabulce ostatní vyplňte kolonku Vyuziti. Použijte program Zizori.");
      RunSql(PlanDatabaseId::kData, "ALTER TABLE OST_POZ  ADD Vyuziti CHAR(2)");
      open_with({"VYUZITI"});
    }
    AddInventoryNumber(id, "OST_POZ", "  ");
    WidenUseText(id, "OST_POZ", "OST_VYUZ");
  }
}

void PlanDatabase::AddInventoryNumber(PlanTableId id, const char* table,
                                      const char* statement_gap) {
  if (Table(id).HasField("INV_CIS")) return;
  Table(id).Close();
  database(PlanDatabaseId::kData)
      .ExecSql(fmt::format("ALTER TABLE {}{}ADD INV_CIS CHAR(6), ADD INV_CIS_br INTEGER", table,
                           statement_gap));
  OpenPlain(id);
}

// A use text narrower than 70 characters is widened through a temporary column. The six
// statements run as one change: when one fails, the table's files are put back as they
// were, and it is opened unchanged.
void PlanDatabase::WidenUseText(PlanTableId id, const char* table, const char* column) {
  const int field = Table(id).FieldIndex(column);
  if (field < 0 || Table(id).Fields()[field].size >= 70) return;
  const auto path = Table(id).file().path();
  Table(id).Close();
  try {
    TableBackup backup(path);
    const std::string statements[] = {
        fmt::format("alter table {} add {}_pom char(70)", table, column),
        fmt::format("UPDATE {} SET {}_pom = {}", table, column, column),
        fmt::format("alter table {} drop column {}", table, column),
        fmt::format("alter table {} add column {} char(70)", table, column),
        fmt::format("UPDATE {} SET {} = {}_pom", table, column, column),
        fmt::format("alter table {} drop column {}_pom", table, column)};
    for (const std::string& statement : statements) {
      if (!RunSql(PlanDatabaseId::kData, statement)) {
        backup.Restore();
        break;
      }
    }
  } catch (const std::filesystem::filesystem_error&) {
    // Without a copy to fall back on the table is left as it is.
  }
  OpenPlain(id);
}

// --- the shared tables ---------------------------------------------------------------------

void PlanDatabase::PrepareSharedTables() {
  tables::Database& phs = database(PlanDatabaseId::kPhs);
  // The organisation units of levels 1 and 2 are created empty when the office has none.
  const std::pair<const char*, const char*> org_units[] = {
      {"ORGUR1.DB", "Zapiš čiselník správ( lesních závodů )."},
      {"ORGUR2.DB", "Zapiš čiselník revírů"}};
  for (const auto& [file, request] : org_units) {
    if (phs.TableExists(file)) continue;
    tables::TableSchema schema;
    schema.fields = {tables::MakeField("KOD", tables::FieldType::kLong),
                     tables::MakeField("POPIS", tables::FieldType::kAlpha, 40)};
    schema.key_field_count = 1;
    tables::ParadoxTable::Create(phs.TablePath(file), schema);
    Show(request);
  }

  if (phs.TableExists("KATASTRY.DB") && !HasColumns(phs.TablePath("KATASTRY.DB"), {"ORP"}))
    RunSql(PlanDatabaseId::kPhs, "ALTER TABLE KATASTRY ADD ORP INTEGER");

  if (HasColumns(phs.TablePath("OLH.DB"), {"ICO_RC", "OKR_URAD", "CIS_LIC"})) return;
  // Each column the table lacks is added, whichever of them it has already.
  bool extended = true;
  for (const auto& [column, statement] :
       {std::pair{"ICO_RC", "ALTER TABLE OLH ADD ICO_RC CHAR(12)"},
        {"OKR_URAD", "ALTER TABLE OLH ADD OKR_URAD CHAR(4)"},
        {"CIS_LIC", "ALTER TABLE OLH ADD CIS_LIC CHAR(12)"}}) {
    if (!HasColumns(phs.TablePath("OLH.DB"), {column}))
      extended = RunSql(PlanDatabaseId::kPhs, statement) && extended;
  }
  Show(extended ? "V tabulce OLH vyplňte kolonky ICO_RC,OKR_URAD,CIS_LIC(číslo licence).Použijte "
                  "program RUX98."
                : "Nelze rozšířit tabulku OLH");
}

}  // namespace lhx::plan_sources
