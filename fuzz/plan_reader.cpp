// Reads a compartment of a small plan of the builder whose records have damaged bytes: the
// input is a byte that chooses the compartment, then a list of changes, four bytes each
// (table, two bytes of position in the table's records, new value). The plan is opened
// read-only, its unit and the chosen compartment are read; errors of the tables may end the
// reading, but nothing may crash.
//
// The plan is written and its tables are read once per process: every later opening of the
// plan gets the same tables in memory (the table engine's reuse of read-only tables). An
// input damages the records there, and their bytes are put back after the reading, so no
// input sees another's changes and no file is written or read per input.
#include "plan_sources/paradox/plan_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/paradox/plan_database.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "scratch_directory.h"
#include "tables/database.h"

namespace fs = std::filesystem;
namespace ps = lhx::plan_sources;
using lhx::tables::ParadoxTable;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Plan {
  Plan() {
    lhx::RegisterPlanModelClasses();
    lhx::tables::SetReuseReadOnlyTablesForTesting(true);
    lhx::planbuilder::GeneratorOptions o;
    o.compartments = 2;
    o.groups_per_compartment = 4;
    o.seed = 7;
    o.situations = true;
    lhx::planbuilder::WritePlanForms(lhx::planbuilder::GeneratePlan(o), scratch.path(),
                                     {"rux98", "phs"});
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(directory)) {
      if (entry.path().extension() == ".DB") files.push_back(entry.path().filename());
    }
    std::sort(files.begin(), files.end());
    lhx::tables::Session session;
    session.AddPassword(ps::kPlanTablePassword);
    lhx::tables::Database data(session, directory);
    data.SetReadOnly(true);
    for (const fs::path& file : files) tables.push_back(data.Acquire(file.string()));
    // The plan database must read these very tables, or the damage would go unread.
    ps::TOvr98 probe(Directories());
    for (const ps::PlanTableSpec& spec : ps::PlanTableSpecs()) {
      if (!probe.IsOpen(spec.id)) continue;
      ParadoxTable* file = &probe.Table(spec.id).file();
      Check(std::any_of(tables.begin(), tables.end(),
                        [file](const auto& table) { return table.get() == file; }));
    }
  }

  ps::PlanDirectories Directories() const { return {directory, {}, {}, true}; }

  lhx::fuzz::ScratchDirectory scratch{"plan-reader"};
  fs::path directory = scratch.path() / "PLAN98";
  std::vector<std::shared_ptr<ParadoxTable>> tables;
};

// The changes of one input, made to the plan's tables in memory and undone when it ends.
class Damage {
 public:
  Damage(const Plan& plan, const uint8_t* data, size_t size) {
    for (size_t i = 0; i + 4 <= size; i += 4) {
      ParadoxTable& table = *plan.tables[data[i] % plan.tables.size()];
      const uint32_t record_size = table.header().record_size;
      const size_t bytes = static_cast<size_t>(table.RecordCount()) * record_size;
      if (bytes == 0) continue;
      const size_t at = (static_cast<size_t>(data[i + 1]) << 8 | data[i + 2]) % bytes;
      const lhx::tables::RecordLocation record =
          table.LocationOf(static_cast<uint32_t>(at / record_size));
      const auto offset = static_cast<uint32_t>(at % record_size);
      undo_.push_back({&table, record, offset,
                       table.OverwriteRecordByteForTesting(record, offset, data[i + 3])});
    }
  }
  ~Damage() {
    for (auto change = undo_.rbegin(); change != undo_.rend(); ++change) {
      change->table->OverwriteRecordByteForTesting(change->record, change->offset,
                                                   change->before);
    }
  }
  Damage(const Damage&) = delete;
  Damage& operator=(const Damage&) = delete;

 private:
  struct Change {
    ParadoxTable* table;
    lhx::tables::RecordLocation record;
    uint32_t offset;
    uint8_t before;
  };
  std::vector<Change> undo_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Plan plan;
  if (size < 1) return 0;
  const Damage damage(plan, data + 1, size - 1);
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  try {
    ps::TOvr98 db(plan.Directories());
    lhx::TLHC unit;
    ps::NactiLHC(unit, db);
    auto& compartments = db.Table(ps::PlanTableId::kOddeleni);
    compartments.First();
    for (int skip = data[0] % std::max(compartments.RecordCount(), 1); skip > 0; --skip)
      compartments.Next();
    if (!compartments.Eof()) std::unique_ptr<lhx::TOddeleni>(ps::NactiOddeleni98(db, false));
  } catch (const std::exception&) {
  }
  return 0;
}
