/*
 * Tests of the platform file layer. Paths in the program's own text form, with backslashes, become
 * native slash-separated paths and convert back. Queries on missing files or directories answer
 * false, -1 or an empty list instead of failing. Directory listings filter by masks that ignore
 * case. The executable, user config and data directories are derived from the environment and from
 * the directory layout. Each test works in its own temporary directory, and the working-directory
 * test restores the previous directory before it ends.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/text_encoding.h"
#include "support/temp_directory.h"

namespace lhx::platform {
namespace {

// Creates the file through ToFsPath, so it lands under the same name the functions under test
// derive from the same string.
void Touch(const std::string& path, const std::string& content = "x") {
  std::ofstream(ToFsPath(path), std::ios::binary) << content;
}

TEST(FileSystem, PathsGoThroughUtf8AndBackslashIsTheSeparator) {
  const std::string czech = W("C:\\Data\\Lesní správa\\plán.xml");
  // NativePath is compared with a W(...) string, but ToFsPath's string is compared with the plain
  // literal, so the conversion between the two text forms happens in ToFsPath.
  EXPECT_EQ(NativePath(czech), W("C:/Data/Lesní správa/plán.xml"));
  EXPECT_EQ(ToFsPath(czech).string(), "C:/Data/Lesní správa/plán.xml");
  EXPECT_EQ(FromFsPath(std::filesystem::path("/tmp/Žluťoučký")), W("/tmp/Žluťoučký"));
}

TEST(FileSystem, FilesAndDirectories) {
  testing::TempDirectory dir;
  // The backslash inside the nested name also exercises the separator conversion, and the repeated
  // CreateDirectories call shows that an existing directory counts as success.
  const std::string nested = dir / W("Řada\\ISHULXML");
  EXPECT_FALSE(DirectoryExists(nested));
  EXPECT_TRUE(CreateDirectories(nested));
  EXPECT_TRUE(CreateDirectories(nested));  // already there
  EXPECT_TRUE(DirectoryExists(nested));
  EXPECT_FALSE(FileExists(nested));

  const std::string file = nested + W("\\lhc čísla.txt");
  EXPECT_EQ(FileSize(file), -1);
  Touch(file, "12345");
  EXPECT_TRUE(FileExists(file));
  EXPECT_EQ(FileSize(file), 5);
  // DeleteFile returns false, without throwing, both for a directory and for a file that is
  // already gone.
  EXPECT_FALSE(DeleteFile(nested));
  EXPECT_TRUE(DeleteFile(file));
  EXPECT_FALSE(DeleteFile(file));
  EXPECT_FALSE(FileExists(file));

  Touch(dir / "blocker");
  // A regular file in the middle of the path makes CreateDirectories return false.
  EXPECT_FALSE(CreateDirectories(dir / "blocker\\sub"));
  EXPECT_GT(FreeSpace(dir.path()), 0u);
}

TEST(FileSystem, CurrentDirectoryRoundTrip) {
  testing::TempDirectory dir;
  const std::string before = CurrentDirectory();
  ASSERT_TRUE(SetCurrentDirectory(dir.path()));
  // Canonical forms are compared so that symlinks or spelling differences in the temporary path do
  // not matter.
  EXPECT_EQ(std::filesystem::canonical(ToFsPath(CurrentDirectory())),
            std::filesystem::canonical(ToFsPath(dir.path())));
  EXPECT_FALSE(SetCurrentDirectory(dir / "nowhere"));
  // Restoring the old directory is asserted, so later tests never run inside a removed temporary
  // directory.
  ASSERT_TRUE(SetCurrentDirectory(before));
}

TEST(FileSystem, ListDirectoryWithMasks) {
  testing::TempDirectory dir;
  // The entries cover mixed case, a name with no dot, a double extension and a directory with a
  // file-like name. The expected results show that "?" matches exactly one character, "*.*" also
  // matches "readme", an empty mask matches every entry, and results are sorted without regard to
  // case.
  for (const char* name : {"b.DBF", "a.dbf", "C.txt", "readme", "x.dbf.bak"}) Touch(dir / name);
  CreateDirectories(dir / "TN.BLK");
  CreateDirectories(dir / "other");
  struct Case {
    const char* mask;
    ListWhat what;
    std::vector<std::string> expected;
  } cases[] = {
      {"*.dbf", ListWhat::kFiles, {"a.dbf", "b.DBF"}},
      {"?.*", ListWhat::kFiles, {"a.dbf", "b.DBF", "C.txt", "x.dbf.bak"}},
      {"?.dbf", ListWhat::kFiles, {"a.dbf", "b.DBF"}},
      {"*.*", ListWhat::kFiles, {"a.dbf", "b.DBF", "C.txt", "readme", "x.dbf.bak"}},
      {"*", ListWhat::kDirectories, {"other", "TN.BLK"}},
      {"*.blk", ListWhat::kBoth, {"TN.BLK"}},
      {"*e*", ListWhat::kBoth, {"other", "readme"}},
      {"", ListWhat::kBoth, {"a.dbf", "b.DBF", "C.txt", "other", "readme", "TN.BLK", "x.dbf.bak"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListDirectory(dir.path(), c.mask, c.what), c.expected) << c.mask;
  }
  EXPECT_TRUE(ListDirectory(dir / "missing", "*", ListWhat::kBoth).empty());
  EXPECT_TRUE(MatchesMask(W("ČÁST.dbf"), W("čá*.DBF")));
  // "a?b" needs exactly one character between the letters, so "ab" fails, while "*" can span
  // several characters, including other b's.
  EXPECT_FALSE(MatchesMask("ab", "a?b"));
  EXPECT_TRUE(MatchesMask("aXbYb", "a*b"));
}

TEST(FileSystem, ExecutableAndUserDirectories) {
  EXPECT_TRUE(FileExists(ExecutablePath()));
  EXPECT_EQ(ExecutableDirectory() + "/" + ToFsPath(ExecutablePath()).filename().string(),
            ExecutablePath());

  // The variable is saved and restored around the test so the rest of the process sees it
  // unchanged.
  const char* old_config = getenv("XDG_CONFIG_HOME");
  std::string saved = old_config ? old_config : "";
  setenv("XDG_CONFIG_HOME", "/tmp/conf", 1);
  EXPECT_EQ(UserConfigDirectory(), "/tmp/conf/lhx");
  unsetenv("XDG_CONFIG_HOME");
  // With XDG_CONFIG_HOME unset, the config directory falls back to .config/lhx under the home
  // directory.
  EXPECT_EQ(UserConfigDirectory(), HomeDirectory() + "/.config/lhx");
  if (old_config) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  EXPECT_FALSE(HomeDirectory().empty());
}

// An installed program finds its data in share/lhx beside its bin directory; a program in a
// build tree, or a copy with the data beside it, uses its own directory.
TEST(FileSystem, DataDirectoryIsTheInstalledOneWhenItExists) {
  testing::TempDirectory prefix;
  const std::string bin = prefix / W("Lesní/bin");
  ASSERT_TRUE(CreateDirectories(bin));
  // Without share/lhx next to it, bin is its own data directory. Once share/lhx exists it wins,
  // even when bin ends in a slash, and an empty input gives an empty result.
  EXPECT_EQ(DataDirectoryFor(bin), bin);
  ASSERT_TRUE(CreateDirectories(prefix / W("Lesní/share/lhx")));
  EXPECT_EQ(DataDirectoryFor(bin), prefix / W("Lesní/share/lhx"));
  EXPECT_EQ(DataDirectoryFor(bin + "/"), prefix / W("Lesní/share/lhx"));
  EXPECT_EQ(DataDirectoryFor(""), "");
  EXPECT_EQ(DataDirectory(), ExecutableDirectory());  // the build tree
}

}  // namespace
}  // namespace lhx::platform
