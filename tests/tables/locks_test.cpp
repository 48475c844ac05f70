// Stale Paradox lock files and read-only directories.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tables/database.h"
#include "tables/paradox_locks.h"
#include "test_support.h"

namespace lhx::tables {
namespace {

// Lock files are placed in three directories derived from the two arguments: the plan directory,
// the PHS directory beside it, and ciselnik under the program directory. Their names differ only
// in letter case, and all of them must go while LHC.DB in the same directory stays.
TEST(ParadoxLocks, RemovesStaleLockFilesInThePlanPhsAndCodeListDirectories) {
  testing::TempDir root;
  auto plan = root / "plan";
  auto phs = root / "PHS";
  auto program = root / "bin";
  for (const auto& d : {plan, phs, program / "ciselnik"}) std::filesystem::create_directories(d);
  testing::WriteFile(plan / "PDOXUSRS.LCK", "x");
  testing::WriteFile(plan / "Paradox.lck", "x");
  testing::WriteFile(phs / "Pdoxusrs.lck", "x");
  testing::WriteFile(program / "ciselnik" / "paradox.lck", "x");
  testing::WriteFile(plan / "LHC.DB", "keep");
  RemoveParadoxLocks(plan, program);
  EXPECT_FALSE(std::filesystem::exists(plan / "PDOXUSRS.LCK"));
  EXPECT_FALSE(std::filesystem::exists(plan / "Paradox.lck"));
  EXPECT_FALSE(std::filesystem::exists(phs / "Pdoxusrs.lck"));
  EXPECT_FALSE(std::filesystem::exists(program / "ciselnik" / "paradox.lck"));
  EXPECT_TRUE(std::filesystem::exists(plan / "LHC.DB"));
  RemoveParadoxLocks(root / "missing", program);  // nothing there, no error
}

TEST(ParadoxLocks, ReadOnlyDirectoryOpensTheDatabaseReadOnly) {
  testing::TempDir root;
  Session session;
  Database db(session, root.path());
  EXPECT_TRUE(IsWritableDirectory(root.path()));
  // The writability check on the line above must leave no file named testZapi.pok behind in the
  // directory it probed.
  EXPECT_FALSE(std::filesystem::exists(root / "testZapi.pok"));
  // The database is switched to read-only even though its directory is still writable at this
  // point.
  OpenParadoxReadOnly(db);
  EXPECT_TRUE(db.read_only());
  if (geteuid() != 0) {  // root writes everywhere
    // Keeping only owner read and execute permission turns the same directory into one that
    // IsWritableDirectory rejects.
    std::filesystem::permissions(
        root.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(IsWritableDirectory(root.path()));
  }
}

}  // namespace
}  // namespace lhx::tables
