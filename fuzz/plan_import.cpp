// Imports arbitrary bytes as an exchange file into a scratch plan database: the import must
// never crash, and when it fails the plan's tables must be byte-identical to what they were,
// with no staging left behind.
//
// The empty plan is made once per process and copied once into the directory the inputs are
// imported into; only an import that succeeded (and so replaced the tables) makes the copy
// again, so every input meets the same plan. Whether a failed import left the plan as it was
// is first asked of the files' sizes, times and inodes, which every write changes; only
// when one of them differs are the bytes compared.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "islhc/plan_import_file.h"
#include "plan_sources/paradox/empty_plan.h"
#include "plan_sources/paradox/plan_replacement.h"
#include "platform/scripted_ui.h"
#include "scratch_directory.h"
#include "shell/register_all_classes.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
  if (!condition) std::abort();
}

using Stamp = std::tuple<uintmax_t, int64_t, int64_t, int64_t, int64_t, ino_t>;

// Every file below `directory` (by its path relative to it) with `read` of it.
template <class Read>
auto Files(const fs::path& directory, Read read) {
  std::map<std::string, decltype(read(directory))> files;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), directory).string()] = read(entry.path());
    }
  }
  return files;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Stamp StampOf(const fs::path& path) {
  struct stat s {};
  ::stat(path.c_str(), &s);
  return {static_cast<uintmax_t>(s.st_size),
          s.st_mtim.tv_sec,
          s.st_mtim.tv_nsec,
          s.st_ctim.tv_sec,
          s.st_ctim.tv_nsec,
          s.st_ino};
}

class Scratch {
 public:
  Scratch() {
    lhx::shell::RegisterAllClasses();
    lhx::plan_sources::CreateEmptyPlan(pristine_ / "plan");
    bytes_ = Files(pristine_, Bytes);
    Renew();
  }

  fs::path input() const { return scratch_.path() / "in.xml"; }
  fs::path plan() const { return work_ / "plan"; }

  // Copies the pristine plan (and its PHS) over the working one.
  void Renew() {
    fs::remove_all(work_);
    fs::copy(pristine_, work_, fs::copy_options::recursive);
    stamps_ = Files(work_, StampOf);
  }

  // Whether the working plan holds the pristine bytes.
  bool Unchanged() const {
    return Files(work_, StampOf) == stamps_ || Files(work_, Bytes) == bytes_;
  }

 private:
  lhx::fuzz::ScratchDirectory scratch_{"import"};
  fs::path pristine_ = scratch_.path() / "pristine";
  fs::path work_ = scratch_.path() / "work";
  std::map<std::string, std::string> bytes_;
  std::map<std::string, Stamp> stamps_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  const fs::path input = scratch.input();
  std::ofstream(input, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::islhc::PlanImportRequest request;
  request.xml_path = input.string();
  request.plan_directory = scratch.plan().string();
  request.code_lists = LHX_DATA_DIR "/ciselnik";
  const lhx::islhc::PlanImportResult result = lhx::islhc::ImportPlanFile(request);
  Check(!result.message.empty());
  Check(!fs::exists(lhx::plan_sources::StagingDirectory(scratch.plan())));
  if (result.ok) {
    scratch.Renew();
  } else {
    Check(scratch.Unchanged());
  }
  return 0;
}
