// Imports arbitrary bytes as an exchange file into an empty plan database: the file's checks
// must refuse what they cannot take, and the import of a file that passes them must never
// crash.
//
// The empty plan is made once per process and its table files are read into memory once.
// Each input that passes the checks is imported into fresh in-memory copies of the plan's
// and the shared tables (the table engine's table provider), so no input sees another's rows
// and nothing is written to disk: the staged copy, its moves and the syncs of a real import
// do the same for every file and are left to the tests of the import. The code lists are
// read once (the engine's reuse of read-only tables).
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "islhc/plan_import_file.h"
#include "islhc/xml_check.h"
#include "plan_sources/paradox/empty_plan.h"
#include "plan_sources/paradox/plan_database.h"
#include "platform/scripted_ui.h"
#include "scratch_directory.h"
#include "shell/register_all_classes.h"
#include "tables/database.h"
#include "tables/paradox_table.h"

namespace {

namespace fs = std::filesystem;
namespace ps = lhx::plan_sources;
using lhx::tables::ParadoxTable;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using Stamp = std::tuple<uintmax_t, int64_t, int64_t, int64_t, int64_t, ino_t>;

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

fs::path Key(const fs::path& path) {
  return fs::absolute(path).lexically_normal();
}

class Scratch {
 public:
  Scratch() {
    lhx::shell::RegisterAllClasses();
    lhx::tables::SetReuseReadOnlyTablesForTesting(true);
    ps::CreateEmptyPlan(plan());
    for (const auto& entry : fs::recursive_directory_iterator(scratch_.path())) {
      if (!entry.is_regular_file()) continue;
      stamps_[entry.path()] = StampOf(entry.path());
      if (entry.path().extension() != ".DB") continue;
      fs::path blob = entry.path();
      blob.replace_extension(".MB");
      tables_[Key(entry.path())] = {Bytes(entry.path()), fs::exists(blob) ? Bytes(blob) : ""};
    }
    lhx::tables::SetTableProviderForTesting([this](const fs::path& path) {
      return Provide(path);
    });
  }

  fs::path input() const { return scratch_.path() / "in.xml"; }
  fs::path plan() const { return scratch_.path() / "plan"; }

  // Ends the input's tables: the next input gets fresh copies.
  void Forget() { open_.clear(); }

  // Whether the files on disk are as the empty plan left them (the input's own file aside).
  bool Untouched() const {
    for (const auto& [path, stamp] : stamps_) {
      if (StampOf(path) != stamp) return false;
    }
    return true;
  }

 private:
  // The plan's and the shared tables as in-memory copies, one per table and input.
  std::shared_ptr<ParadoxTable> Provide(const fs::path& path) {
    const auto bytes = tables_.find(Key(path));
    if (bytes == tables_.end()) return nullptr;
    std::shared_ptr<ParadoxTable>& table = open_[bytes->first];
    if (!table) {
      table = ParadoxTable::OpenBytes(bytes->second.first, bytes->second.second,
                                      {ps::kPlanTablePassword}, true);
    }
    return table;
  }

  lhx::fuzz::ScratchDirectory scratch_{"import"};
  // The .DB and .MB bytes of every table of the empty plan and its PHS, by the .DB's path.
  std::map<fs::path, std::pair<std::string, std::string>> tables_;
  std::map<fs::path, std::shared_ptr<ParadoxTable>> open_;
  std::map<fs::path, Stamp> stamps_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  const fs::path input = scratch.input();
  std::ofstream(input, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  const lhx::islhc::XmlCheckResult check = lhx::islhc::CheckExchangeFile(input.string());
  if (!check) return 0;
  lhx::islhc::PlanImportRequest request;
  request.xml_path = input.string();
  request.plan_directory = scratch.plan().string();
  request.code_lists = LHX_DATA_DIR "/ciselnik";
  try {
    ps::TOvr98 database({scratch.plan(), {}, LHX_DATA_DIR "/ciselnik"});
    ps::PlanRowCounts counts;
    lhx::islhc::ImportIntoDatabase(request, check, database, counts);
  } catch (const std::exception&) {
  }
  scratch.Forget();
  Check(scratch.Untouched());
  return 0;
}
