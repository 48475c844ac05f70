// Replacing a plan's tables as one step: the tables of the plan directory and the files of its
// PHS directory are copied into a staging directory beside the plan, the import writes the
// copies, and only when it has succeeded do the changed files take the place of the originals.
//
// The replacement is written so that an interruption at any instant leaves a plan that is
// either entirely the old one or, once recovered, entirely the new one:
// - the originals that will be replaced or removed are kept as links (or copies) in the
//   staging directory, and every staged file and directory is synced;
// - a journal listing each file with what happens to it (replaced, added, removed) is written
//   and renamed into place; from then on the replacement is finished, never half undone;
// - each staged file is renamed over its original (a rename replaces a file in one step, so no
//   table is ever missing), the removed files are deleted, the directories synced, and the
//   staging directory dropped, journal last.
// A failure during the moves turns the journal into one that puts the originals back, and does
// so. Whatever reads a plan first calls RecoverPlanReplacement, which completes what a journal
// says and drops a staging copy that has none.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace lhx::plan_sources {

class StagedPlan {
 public:
  // Makes the staging copies and holds the staging directory's lock until the copies are
  // dropped or committed, so that no other process recovers a replacement under way. Throws
  // std::filesystem::filesystem_error when they cannot be made, std::runtime_error when a
  // staging directory is there already (another import is under way).
  StagedPlan(const std::filesystem::path& plan, const std::filesystem::path& phs);
  // Drops the staging copies unless they were committed (or a journal still has to be
  // completed by the next opening of the plan).
  ~StagedPlan();
  StagedPlan(const StagedPlan&) = delete;
  StagedPlan& operator=(const StagedPlan&) = delete;

  const std::filesystem::path& staged_plan() const { return staged_[0]; }
  const std::filesystem::path& staged_phs() const { return staged_[1]; }

  // Called with the number of files moved so far before each move, and once more after the
  // last one (tests stop or fail the replacement there).
  using BeforeMove = std::function<void(size_t moved)>;
  // Moves every staged file that differs from its original into place and removes the files
  // the import removed. On a failure every original is put back and the error rethrown.
  void Commit(const BeforeMove& before_move = {});

 private:
  std::filesystem::path root_;
  std::filesystem::path targets_[2];
  std::filesystem::path staged_[2];
  // The names copied into the staging directories: one the import removed is removed.
  std::set<std::string> copied_[2];
  int lock_ = -1;
};

// The staging directory of a plan directory: ".NAME.lhx-import" beside it.
std::filesystem::path StagingDirectory(const std::filesystem::path& plan);

// Before anything reads the plan directory: finishes a replacement that was cut off (or puts
// the originals back when its journal says so) and drops a staging copy left without a
// journal; the journals of the other plans beside it, which share its PHS directory, are
// completed as well. Each is reported through the user interface. An import running in another
// process is left alone, or waited for while it moves its files. Throws std::runtime_error
// when a journal cannot be read or completed.
void RecoverPlanReplacement(const std::filesystem::path& plan);

}  // namespace lhx::plan_sources
