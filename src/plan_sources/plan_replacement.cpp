/*
 * Carries out a staged replacement of plan and PHS files through a staging directory beside the
 * plan, which holds "new" and "old" subtrees for each side plus a journal. StagedPlan copies the
 * tables in. Commit picks the staged files that differ, syncs them, writes the journal and moves
 * each one, keeping the original under "old". RecoverPlanReplacement replays those moves from a
 * journal an interruption left.
 */
#include "plan_sources/plan_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "plan_sources/plan_tables.h"
#include "tables/paradox_table.h"

namespace lhx::plan_sources {
namespace fs = std::filesystem;
namespace {

constexpr const char* kJournal = "journal";
// Indexed by JournalEntry::side: 0 is the plan directory and 1 the PHS directory, and the entry
// names the subdirectory under "new" and "old".
constexpr const char* kSides[2] = {"plan", "phs"};

struct JournalEntry {
  int side;
  std::string name;
};

bool IsLockFile(const fs::path& file) {
  return tables::EqualsIgnoringCase(file.extension().string(), ".lck") ||
         tables::EqualsIgnoringCase(file.stem().string(), "PDOXUSRS");
}

// On the plan side only files whose stem matches a known plan table are staged, so other files in
// the plan directory are never replaced.
bool IsPlanTableFile(const fs::path& file) {
  const std::string stem = file.stem().string();
  for (const PlanTableSpec& spec : PlanTableSpecs()) {
    if (tables::EqualsIgnoringCase(fs::path(spec.file).stem().string(), stem)) return true;
  }
  return false;
}

bool SameContents(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // A target that does not exist counts as different, so a file new to the directory is moved in.
  // Sizes are compared before any bytes are read.
  if (!fs::exists(b, ec) || fs::file_size(a) != fs::file_size(b)) return false;
  std::ifstream fa(a, std::ios::binary);
  std::ifstream fb(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb));
}

void SyncFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path StagedFile(const fs::path& root, const JournalEntry& e) {
  return root / "new" / kSides[e.side] / e.name;
}
fs::path OldFile(const fs::path& root, const JournalEntry& e) {
  return root / "old" / kSides[e.side] / e.name;
}

// The journal: the two target directories, then one line per file to move.
void WriteJournal(const fs::path& root, const fs::path (&targets)[2],
                  const std::vector<JournalEntry>& entries) {
  const fs::path temporary = root / "journal.tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << targets[0].string() << '\n' << targets[1].string() << '\n';
    // Each line is the side digit, a blank and the file name, as in "0 ODDELENI.DB".
    for (const JournalEntry& e : entries) out << e.side << ' ' << e.name << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
  }
  SyncFile(temporary);
  // The journal is written under a temporary name, synced and then renamed, so it is either absent
  // or complete. The directory sync makes the rename itself durable.
  fs::rename(temporary, root / kJournal);
  SyncFile(root);
}

bool ReadJournal(const fs::path& root, fs::path (&targets)[2], std::vector<JournalEntry>& entries) {
  std::ifstream in(root / kJournal, std::ios::binary);
  if (!in) return false;
  std::string line;
  for (fs::path& target : targets) {
    if (!std::getline(in, line)) return false;
    target = line;
  }
  while (std::getline(in, line)) {
    // A malformed line makes the whole journal unreadable, and the caller then drops the staging
    // instead of moving anything.
    if (line.size() < 3 || (line[0] != '0' && line[0] != '1')) return false;
    entries.push_back({line[0] - '0', line.substr(2)});
  }
  return true;
}

// Moves one staged file into place, keeping the original; done files are skipped, so the
// move can be repeated after an interruption.
void MoveIntoPlace(const fs::path& root, const fs::path (&targets)[2], const JournalEntry& e) {
  const fs::path staged = StagedFile(root, e);
  if (!fs::exists(staged)) return;
  const fs::path target = targets[e.side] / e.name;
  // The original goes to old only when old has none yet, so a repeated move never replaces the
  // saved original with the new file.
  if (fs::exists(target) && !fs::exists(OldFile(root, e))) fs::rename(target, OldFile(root, e));
  fs::rename(staged, target);
}

// Puts the original back over a file already moved into place.
void PutBack(const fs::path& root, const fs::path (&targets)[2], const JournalEntry& e) {
  const fs::path target = targets[e.side] / e.name;
  // Example: a file whose move failed after its original went to old still has its staged copy, so
  // only the original comes back. A file already moved first returns to staging.
  if (!fs::exists(StagedFile(root, e)) && fs::exists(target))
    fs::rename(target, StagedFile(root, e));
  if (fs::exists(OldFile(root, e))) fs::rename(OldFile(root, e), target);
}

void CopyFiles(const fs::path& from, const fs::path& to, bool (*wanted)(const fs::path&)) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    if (!entry.is_regular_file() || IsLockFile(entry.path())) continue;
    if (wanted != nullptr && !wanted(entry.path())) continue;
    fs::copy_file(entry.path(), to / entry.path().filename());
  }
}

}  // namespace

fs::path StagingDirectory(const fs::path& plan) {
  const fs::path absolute = fs::absolute(plan).lexically_normal();
  const fs::path directory = absolute.has_filename() ? absolute : absolute.parent_path();
  // "/data/PLAN98" and "/data/PLAN98/" both give "/data/.PLAN98.lhx-import".
  return directory.parent_path() / ("." + directory.filename().string() + ".lhx-import");
}

void RecoverPlanReplacement(const fs::path& plan) {
  const fs::path root = StagingDirectory(plan);
  if (!fs::exists(root)) return;
  fs::path targets[2];
  std::vector<JournalEntry> entries;
  if (ReadJournal(root, targets, entries)) {
    for (const JournalEntry& e : entries) MoveIntoPlace(root, targets, e);
  }
  fs::remove_all(root);
}

StagedPlan::StagedPlan(const fs::path& plan, const fs::path& phs)
    : root_(StagingDirectory(plan)), targets_{fs::absolute(plan), fs::absolute(phs)} {
  // Recovery runs first, so files left by an interrupted import neither clash with the new copies
  // nor stay half moved.
  RecoverPlanReplacement(plan);
  for (int side = 0; side < 2; ++side) {
    staged_[side] = root_ / "new" / kSides[side];
    fs::create_directories(root_ / "old" / kSides[side]);
  }
  try {
    CopyFiles(targets_[0], staged_[0], IsPlanTableFile);
    CopyFiles(targets_[1], staged_[1], nullptr);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    throw;
  }
}

StagedPlan::~StagedPlan() {
  std::error_code ignored;
  // While a journal exists the moves may be under way, so the staging is left for
  // RecoverPlanReplacement.
  if (!fs::exists(root_ / kJournal, ignored)) fs::remove_all(root_, ignored);
}

void StagedPlan::Commit(const BeforeMove& before_move) {
  std::vector<JournalEntry> entries;
  for (int side = 0; side < 2; ++side) {
    for (const auto& entry : fs::directory_iterator(staged_[side])) {
      const std::string name = entry.path().filename().string();
      if (!SameContents(entry.path(), targets_[side] / name)) entries.push_back({side, name});
    }
  }
  // The staged contents are flushed to disk before the journal that points at them is written.
  for (const JournalEntry& e : entries) SyncFile(StagedFile(root_, e));
  WriteJournal(root_, targets_, entries);
  size_t moved = 0;
  try {
    for (; moved < entries.size(); ++moved) {
      if (before_move) before_move(targets_[entries[moved].side] / entries[moved].name);
      MoveIntoPlace(root_, targets_, entries[moved]);
    }
  } catch (...) {
    // The bound i <= moved includes the entry whose move failed, which may already have its
    // original in old.
    for (size_t i = 0; i <= moved && i < entries.size(); ++i) PutBack(root_, targets_, entries[i]);
    // Removing the journal keeps a later recovery from redoing the moves just undone.
    fs::remove(root_ / kJournal);
    throw;
  }
  fs::remove_all(root_);
}

}  // namespace lhx::plan_sources
