// Reads a small plan of the builder whose tables have damaged record bytes: the input is a
// list of changes, four bytes each (table, two bytes of offset into the part after the
// table's header, new value). The plan is opened read-only and read compartment by
// compartment; errors of the tables may end the reading, but nothing may crash.
#include "plan_sources/plan_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/plan_database.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Pristine() {
  static const fs::path dir = [] {
    lhx::RegisterPlanModelClasses();
    fs::path d = fs::temp_directory_path() / ("lhx-fuzz-plan-reader-" + std::to_string(getpid()));
    fs::remove_all(d);
    lhx::planbuilder::GeneratorOptions o;
    o.compartments = 2;
    o.groups_per_compartment = 4;
    o.seed = 7;
    o.situations = true;
    lhx::planbuilder::WritePlanForms(lhx::planbuilder::GeneratePlan(o), d, {"rux98", "phs"});
    return d;
  }();
  return dir;
}

std::vector<fs::path> Tables(const fs::path& plan) {
  std::vector<fs::path> tables;
  for (const auto& entry : fs::directory_iterator(plan))
    if (entry.path().extension() == ".DB") tables.push_back(entry.path());
  std::sort(tables.begin(), tables.end());
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path work = Pristine().string() + "-work";
  fs::remove_all(work);
  fs::copy(Pristine(), work, fs::copy_options::recursive);
  const std::vector<fs::path> tables = Tables(work / "PLAN98");
  for (size_t i = 0; i + 4 <= size && !tables.empty(); i += 4) {
    const fs::path& table = tables[data[i] % tables.size()];
    const auto length = fs::file_size(table);
    // Paradox headers of these tables take the first 2048 bytes; the records follow.
    if (length <= 2048) continue;
    const auto offset =
        2048 + (static_cast<size_t>(data[i + 1]) << 8 | data[i + 2]) % (length - 2048);
    std::fstream file(table, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.put(static_cast<char>(data[i + 3]));
  }
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  try {
    lhx::plan_sources::TOvr98 db({(work / "PLAN98").string(), "", "", true});
    lhx::TLHC unit;
    lhx::plan_sources::NactiLHC(unit, db);
    for (auto& odd = db.Table(lhx::plan_sources::PlanTableId::kOddeleni); !odd.Eof();)
      std::unique_ptr<lhx::TOddeleni>(lhx::plan_sources::NactiOddeleni98(db, false));
  } catch (const std::exception&) {
  }
  return 0;
}
