// Feeds arbitrary bytes to the FST reader, once as a data file whose records are imported
// into a compartment as PP.FST, BZL.FST and JP.FST records, and once as a code-list file.
#include "plan_sources/fst/fst_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/class_registry.h"
#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/fst/fst_import.h"
#include "platform/scripted_ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    lhx::RegisterFrameworkClasses();
    lhx::RegisterPlanModelClasses();
    return true;
  }();
  (void)registered;
  using namespace lhx::plan_sources;
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  const std::string text(reinterpret_cast<const char*>(data), size);
  FstFile file("PP.FST", text, FstFile::Kind::kData);
  lhx::TLHC unit;
  for (FstRole role : {FstRole::kStands, FstRole::kNonStocked, FstRole::kOtherLand}) {
    FstImporter importer(file, role, "IS 98", role == FstRole::kOtherLand);
    lhx::TOddeleni compartment;
    for (size_t r = 0; r < file.RecordCount() && r < 200; ++r)
      importer.Import(r, compartment, &unit);
  }
  FstFile list("Cis_051.FST", text, FstFile::Kind::kCodeList);
  for (size_t r = 0; r < list.RecordCount(); ++r) (void)list.Values(r);
  return 0;
}
