// Reads a small plan of the builder whose tables have damaged record bytes: the input is a
// list of changes, four bytes each (table, two bytes of offset into the part after the
// table's header, new value). The plan is opened read-only and read compartment by
// compartment; errors of the tables may end the reading, but nothing may crash.
//
// The plan is written once per process into a scratch directory; each input damages the
// tables it names and puts their original bytes back afterwards, so no input sees another's
// changes and nothing is copied per input. The tables an input leaves alone are read once per
// process (the table engine's reuse of read-only tables).
#include "plan_sources/paradox/plan_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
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

namespace {

struct Table {
  fs::path path;
  std::string bytes;  // as the builder wrote it
};

struct Plan {
  Plan() {
    lhx::RegisterPlanModelClasses();
    // The tables an input leaves as they were are not read again for the next one.
    lhx::tables::SetReuseReadOnlyTablesForTesting(true);
    lhx::planbuilder::GeneratorOptions o;
    o.compartments = 2;
    o.groups_per_compartment = 4;
    o.seed = 7;
    o.situations = true;
    lhx::planbuilder::WritePlanForms(lhx::planbuilder::GeneratePlan(o), scratch.path(),
                                     {"rux98", "phs"});
    for (const auto& entry : fs::directory_iterator(directory)) {
      if (entry.path().extension() != ".DB") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      tables.push_back({entry.path(), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    std::sort(tables.begin(), tables.end(),
              [](const Table& a, const Table& b) { return a.path < b.path; });
  }

  lhx::fuzz::ScratchDirectory scratch{"plan-reader"};
  fs::path directory = scratch.path() / "PLAN98";
  std::vector<Table> tables;
};

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Plan plan;
  // Paradox headers of these tables take the first 2048 bytes; the records follow.
  std::vector<std::string> damaged(plan.tables.size());
  std::set<size_t> touched;
  for (size_t i = 0; i + 4 <= size && !plan.tables.empty(); i += 4) {
    const size_t t = data[i] % plan.tables.size();
    const std::string& original = plan.tables[t].bytes;
    if (original.size() <= 2048) continue;
    if (touched.insert(t).second) damaged[t] = original;
    const size_t offset =
        2048 + (static_cast<size_t>(data[i + 1]) << 8 | data[i + 2]) % (original.size() - 2048);
    damaged[t][offset] = static_cast<char>(data[i + 3]);
  }
  for (const size_t t : touched) {
    Write(plan.tables[t].path, damaged[t]);
    lhx::tables::ForgetReusedTableForTesting(plan.tables[t].path);
  }
  {
    lhx::platform::ScriptedUi ui;
    lhx::platform::ScopedUi scoped(ui);
    try {
      lhx::plan_sources::TOvr98 db({plan.directory, {}, {}, true});
      lhx::TLHC unit;
      lhx::plan_sources::NactiLHC(unit, db);
      for (auto& odd = db.Table(lhx::plan_sources::PlanTableId::kOddeleni); !odd.Eof();)
        std::unique_ptr<lhx::TOddeleni>(lhx::plan_sources::NactiOddeleni98(db, false));
    } catch (const std::exception&) {
    }
  }
  for (const size_t t : touched) {
    Write(plan.tables[t].path, plan.tables[t].bytes);
    lhx::tables::ForgetReusedTableForTesting(plan.tables[t].path);
  }
  return 0;
}
