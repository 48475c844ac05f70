#include "plan_sources/paradox/plan_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "plan_sources/paradox/plan_tables.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"
#include "tables/paradox_table.h"

namespace lhx::plan_sources {
namespace fs = std::filesystem;
namespace {

constexpr const char* kJournal = "journal";
constexpr const char* kStagingSuffix = ".lhx-import";
constexpr const char* kSides[2] = {"plan", "phs"};
// The journal's first line: its format and which way the replacement goes.
constexpr const char* kForward = "lhx plan replacement: finish";
constexpr const char* kBack = "lhx plan replacement: put back";

// What happens to one file: a staged file replaces its original or is added beside the others,
// or an original the import removed goes.
enum class Step : char { kReplace = 'r', kAdd = 'a', kRemove = 'd' };

struct JournalEntry {
  Step step;
  int side;
  std::string name;
};

struct Journal {
  bool forward = true;
  fs::path targets[2];
  std::vector<JournalEntry> entries;
};

bool IsLockFile(const fs::path& file) {
  return tables::EqualsIgnoringCase(file.extension().string(), ".lck") ||
         tables::EqualsIgnoringCase(file.stem().string(), "PDOXUSRS");
}

bool IsPlanTableFile(const fs::path& file) {
  const std::string stem = file.stem().string();
  for (const PlanTableSpec& spec : PlanTableSpecs()) {
    if (tables::EqualsIgnoringCase(fs::path(spec.file).stem().string(), stem)) return true;
  }
  return false;
}

bool SameContents(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (!fs::exists(b, ec) || fs::file_size(a) != fs::file_size(b)) return false;
  std::ifstream fa(a, std::ios::binary);
  std::ifstream fb(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb));
}

// Writes a file's data, or a directory's entries, to the device.
void Sync(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw fs::filesystem_error("cannot open to sync", path, {errno, std::generic_category()});
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (result != 0)
    throw fs::filesystem_error("cannot sync", path, {error, std::generic_category()});
}

fs::path StagedFile(const fs::path& root, const JournalEntry& e) {
  return root / "new" / kSides[e.side] / e.name;
}
fs::path OldFile(const fs::path& root, const JournalEntry& e) {
  return root / "old" / kSides[e.side] / e.name;
}
fs::path Target(const Journal& journal, const JournalEntry& e) {
  return journal.targets[e.side] / e.name;
}

void WriteJournal(const fs::path& root, const Journal& journal) {
  const fs::path temporary = root / "journal.tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << (journal.forward ? kForward : kBack) << '\n';
    out << journal.targets[0].string() << '\n' << journal.targets[1].string() << '\n';
    for (const JournalEntry& e : journal.entries)
      out << static_cast<char>(e.step) << ' ' << e.side << ' ' << e.name << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write " + platform::FromFsPath(temporary));
  }
  Sync(temporary);
  fs::rename(temporary, root / kJournal);
  Sync(root);
}

// The journal of the staging directory; none when there is none. A journal that is there but
// cannot be understood is an error: guessing could mix the two plans.
std::optional<Journal> ReadJournal(const fs::path& root) {
  std::error_code ec;
  if (!fs::exists(root / kJournal, ec)) return std::nullopt;
  std::ifstream in(root / kJournal, std::ios::binary);
  const auto damaged = [&] {
    return std::runtime_error("the journal of an interrupted import, " +
                              platform::FromFsPath(root / kJournal) + ", cannot be read");
  };
  Journal journal;
  std::string line;
  if (!in || !std::getline(in, line) || (line != kForward && line != kBack)) throw damaged();
  journal.forward = line == kForward;
  for (fs::path& target : journal.targets) {
    if (!std::getline(in, line) || line.empty()) throw damaged();
    target = line;
  }
  while (std::getline(in, line)) {
    if (line.size() < 5 || line[1] != ' ' || (line[2] != '0' && line[2] != '1') || line[3] != ' ')
      throw damaged();
    const auto step = static_cast<Step>(line[0]);
    if (step != Step::kReplace && step != Step::kAdd && step != Step::kRemove) throw damaged();
    journal.entries.push_back({step, line[2] - '0', line.substr(4)});
  }
  return journal;
}

// Takes one file from the old plan to the new. Done steps are skipped, so the whole journal
// can be applied again after an interruption.
void StepForward(const fs::path& root, const Journal& journal, const JournalEntry& e) {
  const fs::path target = Target(journal, e);
  if (e.step == Step::kRemove) {
    fs::remove(target);
    return;
  }
  const fs::path staged = StagedFile(root, e);
  if (fs::exists(staged)) fs::rename(staged, target);
}

// Takes one file back to the old plan: the kept original replaces whatever stands there (when
// it is still the original, the rename of a file onto its own link changes nothing); an added
// file that was moved in goes.
void StepBack(const fs::path& root, const Journal& journal, const JournalEntry& e) {
  const fs::path target = Target(journal, e);
  if (e.step == Step::kAdd) {
    if (!fs::exists(StagedFile(root, e))) fs::remove(target);
    return;
  }
  const fs::path old = OldFile(root, e);
  if (fs::exists(old)) fs::rename(old, target);
}

// Takes every file of the journal in its direction and syncs the plan's directories.
void Apply(const fs::path& root, const Journal& journal) {
  for (const JournalEntry& e : journal.entries) {
    if (journal.forward) {
      StepForward(root, journal, e);
    } else {
      StepBack(root, journal, e);
    }
  }
  for (const fs::path& target : journal.targets) Sync(target);
}

// Drops the staging directory of an applied journal, the journal last: an interruption in
// between only repeats done steps. What cannot be removed is removed by the next opening.
void Dispose(const fs::path& root) {
  std::error_code ignored;
  fs::remove_all(root / "new", ignored);
  fs::remove_all(root / "old", ignored);
  fs::remove(root / kJournal, ignored);
  fs::remove_all(root, ignored);
}

// Keeps the original of a file to be replaced or removed: a second link when the file system
// allows it, else a synced copy.
void KeepOriginal(const fs::path& target, const fs::path& old) {
  std::error_code ec;
  fs::create_hard_link(target, old, ec);
  if (!ec) return;
  fs::copy_file(target, old);
  Sync(old);
}

void CopyFiles(const fs::path& from, const fs::path& to, bool (*wanted)(const fs::path&),
               std::set<std::string>& copied) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    if (!entry.is_regular_file() || IsLockFile(entry.path())) continue;
    if (wanted != nullptr && !wanted(entry.path())) continue;
    fs::copy_file(entry.path(), to / entry.path().filename());
    copied.insert(entry.path().filename().string());
  }
}

// The staging directory's lock, taken on the directory itself; -1 when another process holds
// it and `wait` is false, or when the directory is gone (its owner finished meanwhile).
int LockStaging(const fs::path& root, bool wait) {
  const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat locked {};
  struct stat named {};
  int result = 0;
  do {
    result = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0 || ::fstat(fd, &locked) != 0 || ::stat(root.c_str(), &named) != 0 ||
      locked.st_ino != named.st_ino || locked.st_dev != named.st_dev) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string Quoted(const fs::path& plan) {
  return "\"" + platform::FromFsPath(plan) + "\"";
}

// Recovers one staging directory; one without a journal is dropped only when it is the
// plan's own.
void RecoverStaging(const fs::path& root, const fs::path& plan, bool own) {
  std::error_code ec;
  int lock = LockStaging(root, false);
  // An import under way elsewhere: while it writes its staging copy the plan is whole; while
  // it moves its files, wait until it is done.
  if (lock < 0 && fs::exists(root / kJournal, ec)) lock = LockStaging(root, true);
  if (lock < 0) return;
  struct Unlock {
    int fd;
    ~Unlock() { ::close(fd); }
  } unlock{lock};
  if (const std::optional<Journal> journal = ReadJournal(root)) {
    Apply(root, *journal);
    Dispose(root);
    platform::Ui().ShowMessage(
        journal->forward
            ? "An import into " + Quoted(journal->targets[0]) +
                  " was cut off while it replaced the plan's files; the replacement has been "
                  "finished: the plan is the imported one."
            : "An import into " + Quoted(journal->targets[0]) +
                  " failed and was cut off while it put the plan's files back; they have been "
                  "put back: the plan is as it was before that import.");
    return;
  }
  if (!own) return;
  const bool began = fs::exists(root / "new", ec);
  fs::remove_all(root);
  if (began) {
    platform::Ui().ShowMessage("An import into " + Quoted(plan) +
                               " was cut off before it changed the plan; its staging copy has "
                               "been removed: the plan is as it was before that import.");
  }
}

}  // namespace

fs::path StagingDirectory(const fs::path& plan) {
  const fs::path absolute = fs::absolute(plan).lexically_normal();
  const fs::path directory = absolute.has_filename() ? absolute : absolute.parent_path();
  return directory.parent_path() / ("." + directory.filename().string() + kStagingSuffix);
}

void RecoverPlanReplacement(const fs::path& plan) {
  const fs::path own = StagingDirectory(plan);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(own.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= std::string(kStagingSuffix).size() + 1 || name[0] != '.' ||
        !name.ends_with(kStagingSuffix) || entry.path() == own || !entry.is_directory(ec))
      continue;
    RecoverStaging(entry.path(), plan, false);
  }
  if (fs::exists(own, ec)) RecoverStaging(own, plan, true);
}

StagedPlan::StagedPlan(const fs::path& plan, const fs::path& phs)
    : root_(StagingDirectory(plan)), targets_{fs::absolute(plan), fs::absolute(phs)} {
  const auto under_way = [&] {
    return std::runtime_error("another import into " + platform::FromFsPath(plan) +
                              " is under way (" + platform::FromFsPath(root_) + ")");
  };
  if (!fs::create_directory(root_)) throw under_way();
  lock_ = LockStaging(root_, false);
  if (lock_ < 0) throw under_way();
  try {
    for (int side = 0; side < 2; ++side) {
      staged_[side] = root_ / "new" / kSides[side];
      fs::create_directories(root_ / "old" / kSides[side]);
    }
    CopyFiles(targets_[0], staged_[0], IsPlanTableFile, copied_[0]);
    CopyFiles(targets_[1], staged_[1], nullptr, copied_[1]);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    ::close(lock_);
    throw;
  }
}

StagedPlan::~StagedPlan() {
  std::error_code ignored;
  if (fs::exists(root_, ignored) && !fs::exists(root_ / kJournal, ignored))
    fs::remove_all(root_, ignored);
  ::close(lock_);
}

void StagedPlan::Commit(const BeforeMove& before_move) {
  Journal journal;
  journal.targets[0] = targets_[0];
  journal.targets[1] = targets_[1];
  for (int side = 0; side < 2; ++side) {
    for (const auto& entry : fs::directory_iterator(staged_[side])) {
      const std::string name = entry.path().filename().string();
      const fs::path target = targets_[side] / name;
      if (SameContents(entry.path(), target)) continue;
      journal.entries.push_back({fs::exists(target) ? Step::kReplace : Step::kAdd, side, name});
      Sync(entry.path());
    }
    for (const std::string& name : copied_[side]) {
      if (!fs::exists(staged_[side] / name) && fs::exists(targets_[side] / name))
        journal.entries.push_back({Step::kRemove, side, name});
    }
  }
  for (const JournalEntry& e : journal.entries) {
    if (e.step != Step::kAdd) KeepOriginal(Target(journal, e), OldFile(root_, e));
  }
  for (int side = 0; side < 2; ++side) {
    Sync(staged_[side]);
    Sync(root_ / "old" / kSides[side]);
  }
  WriteJournal(root_, journal);
  try {
    for (size_t moved = 0; moved < journal.entries.size(); ++moved) {
      if (before_move) before_move(moved);
      StepForward(root_, journal, journal.entries[moved]);
    }
    for (const fs::path& target : targets_) Sync(target);
    if (before_move) before_move(journal.entries.size());
  } catch (const std::exception& error) {
    journal.forward = false;
    try {
      WriteJournal(root_, journal);
      Apply(root_, journal);
      Dispose(root_);
    } catch (const std::exception& again) {
      throw std::runtime_error(std::string(error.what()) +
                               "; putting the original files back failed too (" + again.what() +
                               "), the next opening of the plan puts them back");
    }
    throw;
  }
  Dispose(root_);
}

}  // namespace lhx::plan_sources
