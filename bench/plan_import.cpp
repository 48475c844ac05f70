// Imports the exchange file of a generated plan into the plan's database and, in the same
// run, times libxml2 parsing the same file and the table engine appending as many records
// as the import wrote, in a bare loop into one keyed table with a detail index, flushed once.
// Prints the three times and the ratio of the import to parse + append (the goal is 3 or
// less). Runs on the large plan, or on `--compartments N` of the same density.
#include <fmt/format.h>
#include <libxml/parser.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "generated_plan.h"
#include "islhc/plan_import_file.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_reader.h"
#include "plan_sources/paradox/plan_table_schema.h"
#include "plan_sources/workspace.h"
#include "platform/scripted_ui.h"
#include "shell/export_commands.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"
#include "tables/paradox_table.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using lhx::bench::Seconds;

// Exports the plan of `root` into root/out; answers the exchange file.
std::string Export(const fs::path& root) {
  lhx::TLesniCelek workspace;
  workspace.SetCodeListDirectory((root / "ciselnik").string());
  if (!lhx::shell::OpenPlanDirectory(workspace, (root / "PLAN98").string())) return {};
  lhx::shell::PlanExportWorkspace exporting(workspace);
  lhx::shell::ExportOptions options;
  options.out_dir = (root / "out").string();
  if (lhx::shell::RunExport(lhx::shell::ExportKind::kNumerika, exporting, options) !=
      lhx::shell::CommandResult::kDone) {
    return {};
  }
  return (root / "out/ISHULXML" /
          (std::to_string(workspace.LHC()->GetPropertyInt("LHC_KOD")) + ".xml"))
      .string();
}

// The records of every plan table of the 1998 plan database in `plan`.
int CountRecords(const fs::path& plan) {
  int records = 0;
  for (const auto& table : lhx::plan_sources::PlanTables(lhx::plan_sources::ParadoxLayout::k1998)) {
    auto opened = lhx::tables::ParadoxTable::Open(plan / table.file,
                                                  {lhx::plan_sources::kPlanTablePassword}, false);
    records += static_cast<int>(opened->RecordCount());
  }
  return records;
}

double BareAppend(const fs::path& dir, int records) {
  using namespace lhx::tables;
  TableSchema schema;
  schema.fields = {MakeField("VAZBA", FieldType::kNumber), MakeField("ID", FieldType::kNumber),
                   MakeField("DRUH", FieldType::kShort), MakeField("TEXT", FieldType::kAlpha, 40)};
  schema.key_field_count = 2;
  schema.password = lhx::plan_sources::kPlanTablePassword;
  const fs::path path = dir / "BARE.DB";
  ParadoxTable::Create(path, schema);
  auto table = ParadoxTable::Open(path, {schema.password}, true);
  table->CreateSecondaryIndex({"ID"});
  const auto start = Clock::now();
  for (int i = 1; i <= records; ++i) {
    std::string record(table->header().record_size, '\0');
    table->SetValue(record, 0, Value::Integer(i / 5));
    table->SetValue(record, 1, Value::Integer(i));
    table->SetValue(record, 2, Value::Integer(i % 13));
    table->SetValue(record, 3, Value::Text("record " + std::to_string(i)));
    table->Insert(record);
  }
  table->Flush();
  return Seconds(start);
}

}  // namespace

// Shows what went wrong: the messages the run would have shown.
int Failed(const lhx::platform::ScriptedUi& ui, const char* step) {
  fmt::print(stderr, "{} failed\n", step);
  for (const std::string& message : ui.messages) fmt::print(stderr, "  {}\n", message);
  return 1;
}

int main(int argc, char** argv) {
  const lhx::bench::GeneratedPlan plan =
      lhx::bench::WriteGeneratedPlan(argc, argv, "import", {"rux98", "phs", "ciselnik"});
  const fs::path& root = plan.root;
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::shell::RegisterAllClasses();
  const std::string file = Export(root);
  if (file.empty()) return Failed(ui, "the export");

  lhx::islhc::PlanImportRequest request;
  request.xml_path = file;
  request.plan_directory = (root / "PLAN98").string();
  request.code_lists = (root / "ciselnik").string();
  request.load_code_lists = lhx::plan_sources::NactiCiselnikyPHS;
  const auto start = Clock::now();
  if (!lhx::islhc::ImportPlanFile(request).ok) return Failed(ui, "the import");
  const double import_seconds = Seconds(start);
  const int records = CountRecords(root / "PLAN98");

  const auto parse_start = Clock::now();
  xmlDocPtr doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
  const double parse_seconds = Seconds(parse_start);
  if (doc == nullptr) return Failed(ui, "libxml2's parse");
  xmlFreeDoc(doc);
  const double append_seconds = BareAppend(root, records);

  fmt::print(
      "{} compartments, {} kB file, {} records: import {:.3f} s, libxml2 parse {:.3f} s, bare "
      "append {:.3f} s, ratio {:.2f} (goal <= 3)\n",
      plan.compartments, fs::file_size(file) / 1024, records, import_seconds, parse_seconds,
      append_seconds, import_seconds / (parse_seconds + append_seconds));
  fs::remove_all(root);
  return 0;
}
