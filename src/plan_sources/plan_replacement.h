// Replacing a plan's tables as one step: the tables of the plan directory and the shared
// tables of its PHS directory are copied into a staging directory beside the plan, the
// import writes the copies, and only when it has succeeded are the changed files moved over
// the originals. A journal written (and renamed into place) before the first move records
// the files; the old files are kept until every move is done. A failure during the moves
// puts every original back; an interruption is finished on the next import from the
// journal, or, without one, the staging is simply dropped. The originals are never written
// in place.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lhx::plan_sources {

class StagedPlan {
 public:
  // Finishes any replacement an interruption left, then makes the staging copies. Throws
  // std::filesystem::filesystem_error when they cannot be made.
  StagedPlan(const std::filesystem::path& plan, const std::filesystem::path& phs);
  // Drops the staging copies unless they were committed.
  ~StagedPlan();
  StagedPlan(const StagedPlan&) = delete;
  StagedPlan& operator=(const StagedPlan&) = delete;

  const std::filesystem::path& staged_plan() const { return staged_[0]; }
  const std::filesystem::path& staged_phs() const { return staged_[1]; }

  // Called before each file is moved into place (tests make it fail).
  using BeforeMove = std::function<void(const std::filesystem::path& target)>;
  // Moves every staged file that differs from its original into place. On a failure every
  // original is put back and the error rethrown.
  void Commit(const BeforeMove& before_move = {});

 private:
  std::filesystem::path root_;
  std::filesystem::path targets_[2];
  std::filesystem::path staged_[2];
};

// The staging directory of a plan directory.
std::filesystem::path StagingDirectory(const std::filesystem::path& plan);
// Finishes a replacement whose journal was written, or drops an unfinished staging.
void RecoverPlanReplacement(const std::filesystem::path& plan);

}  // namespace lhx::plan_sources
