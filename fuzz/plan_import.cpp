// Imports arbitrary bytes as an exchange file into a scratch plan database: the import must
// never crash, and when it fails the plan's tables must be byte-identical to what they were,
// with no staging left behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "islhc/plan_import_file.h"
#include "plan_sources/empty_plan.h"
#include "plan_sources/plan_replacement.h"
#include "platform/scripted_ui.h"
#include "shell/register_all_classes.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::map<std::string, std::string> Contents(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().string()] = bytes.str();
  }
  return files;
}

// The scratch plan, made once per process.
const fs::path& Scratch() {
  static const fs::path root = [] {
    lhx::shell::RegisterAllClasses();
    const fs::path dir =
        fs::temp_directory_path() / ("lhx-fuzz-import-" + std::to_string(getpid()));
    fs::remove_all(dir);
    lhx::plan_sources::CreateEmptyPlan(dir / "plan");
    return dir;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& root = Scratch();
  std::ofstream(root / "in.xml", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  const auto plan_before = Contents(root / "plan");
  const auto phs_before = Contents(root / "PHS");
  lhx::islhc::PlanImportRequest request;
  request.xml_path = (root / "in.xml").string();
  request.plan_directory = (root / "plan").string();
  request.code_lists = LHX_DATA_DIR "/ciselnik";
  const lhx::islhc::PlanImportResult result = lhx::islhc::ImportPlanFile(request);
  Check(!result.message.empty());
  if (!result.ok)
    Check(Contents(root / "plan") == plan_before && Contents(root / "PHS") == phs_before);
  Check(!fs::exists(lhx::plan_sources::StagingDirectory(root / "plan")));
  return 0;
}
