// The replacement of a plan's files by their staged copies, stopped at every point (the process
// ends at once, as if killed): the plan and the PHS directory beside it are, after the next
// opening, either entirely what they were or entirely the new files, whichever side a file
// exists on; a failed move puts everything back; an import under way is left alone.
#include "plan_sources/paradox/plan_replacement.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "platform/scripted_ui.h"
#include "support/directory_contents.h"
#include "support/temp_directory.h"

namespace lhx::plan_sources {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

class PlanReplacementTest : public ::testing::Test {
 protected:
  // The old plan: tables replaced, kept, and one (an index) the new plan no longer has; a file
  // that is no plan table; a shared table. The new plan changes two tables, adds an index
  // file and a shared table, and drops the index.
  void Restore() {
    fs::remove_all(root_);
    for (const auto& [name, bytes] : Files{{"plan/ID.DB", "old id"},
                                           {"plan/LHC.DB", "lhc"},
                                           {"plan/PS_POZN.DB", "old notes"},
                                           {"plan/DILEC.X03", "old index"},
                                           {"plan/readme.txt", "not a table"},
                                           {"PHS/KATASTRY.DB", "old cadastres"}}) {
      fs::create_directories((root_ / name).parent_path());
      std::ofstream(root_ / name, std::ios::binary) << bytes;
    }
  }
  void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  void Replace(const StagedPlan::BeforeMove& before_move) {
    StagedPlan staged(plan_, root_ / "PHS");
    Write(staged.staged_plan() / "ID.DB", "new id");
    Write(staged.staged_plan() / "PS_POZN.DB", "new notes");
    Write(staged.staged_plan() / "PS_POZN.X02", "new index");
    fs::remove(staged.staged_plan() / "DILEC.X03");
    Write(staged.staged_phs() / "KATASTRY.DB", "new cadastres");
    Write(staged.staged_phs() / "OLH.DB", "new managers");
    staged.Commit(before_move);
  }
  // Runs `body` in a child process that ends at once wherever `body` calls _exit.
  static void InChild(const std::function<void()>& body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      body();
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Files Contents() const { return testing::DirectoryContents(root_); }

  lhx::testing::TempDirectory temp_;
  fs::path root_ = fs::path(temp_.path()) / "office";
  fs::path plan_ = root_ / "plan";
  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
};

TEST_F(PlanReplacementTest, AStopAtAnyMoveIsFinishedByTheNextOpening) {
  Restore();
  const Files before = Contents();
  size_t moves = 0;
  Replace([&moves](size_t moved) { moves = moved; });
  const Files after = Contents();
  EXPECT_EQ(after.count("plan/DILEC.X03"), 0u);
  EXPECT_EQ(after.at("plan/PS_POZN.X02"), "new index");
  EXPECT_EQ(after.at("PHS/OLH.DB"), "new managers");
  EXPECT_EQ(after.at("plan/readme.txt"), "not a table");
  ASSERT_EQ(moves, 6u);

  for (size_t stop = 0; stop <= moves; ++stop) {
    SCOPED_TRACE("stopped after move " + std::to_string(stop));
    Restore();
    InChild([&] {
      Replace([stop](size_t moved) {
        if (moved == stop) _exit(0);
      });
    });
    for (const auto& [name, bytes] : before) {
      if (after.count(name)) {
        EXPECT_TRUE(fs::exists(root_ / name)) << name;
      }
    }
    ui_.messages.clear();
    // The last stop is recovered through a plan beside this one that shares its PHS.
    RecoverPlanReplacement(stop == moves ? root_ / "other" : plan_);
    EXPECT_EQ(Contents(), after);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].find("the replacement has been finished"), std::string::npos);
  }
}

TEST_F(PlanReplacementTest, AFailedMoveOrAStopBeforeTheJournalLeavesTheOldPlan) {
  Restore();
  const Files before = Contents();
  for (size_t failing = 0; failing < 6; ++failing) {
    EXPECT_THROW(Replace([failing](size_t moved) {
                   if (moved == failing) throw std::runtime_error("disk full");
                 }),
                 std::runtime_error);
    EXPECT_EQ(Contents(), before) << failing;
  }

  InChild([&] {
    StagedPlan staged(plan_, root_ / "PHS");
    Write(staged.staged_plan() / "ID.DB", "new id");
    _exit(0);
  });
  RecoverPlanReplacement(plan_);
  EXPECT_EQ(Contents(), before);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].find("was cut off before it changed the plan"), std::string::npos);

  // An import under way holds its staging directory: an opening leaves it alone, and a
  // second import is refused.
  {
    StagedPlan staged(plan_, root_ / "PHS");
    RecoverPlanReplacement(plan_);
    EXPECT_TRUE(fs::exists(StagingDirectory(plan_) / "new" / "plan" / "ID.DB"));
    EXPECT_THROW(StagedPlan(plan_, root_ / "PHS"), std::runtime_error);
  }
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(ui_.messages.size(), 1u);
}

}  // namespace
}  // namespace lhx::plan_sources
