/*
 * Tests file utilities, chiefly CopyFileWithCode, which copies in fixed-size blocks through a
 * CopyFileSystem. Tests replace its write and free_space hooks to count blocks or inject failures.
 * Results come back as codes: 0, an errno value, or the file's own constants for an unopenable
 * source, missing space and a short write, and the failure cases check that no destination file is
 * left. TearDown requires the current directory to be unchanged after every test. Other tests
 * cover the writable-directory probe, INI values, progress display, the alarm and machine queries.
 */
#include "framework/file_utils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/event_queue.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"

namespace lhx {
namespace {

using platform::W;

std::string ReadAll(const std::string& path) {
  std::ifstream in(platform::ToFsPath(path), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(platform::ToFsPath(path), std::ios::binary) << text;
}

// Bytes vary from position to position, so a block that is dropped, repeated or moved fails the
// comparison. Adding i / 251 keeps the pattern from repeating every 256 bytes.
std::string Pattern(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return text;
}

class CopyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = dir_ / W("zdroj Xml_Exp.dtd");
    WriteAll(source_, content_);
    platform::CreateDirectories(dir_ / "ISHULXML");
    // The destination is spelled with backslashes, so the copy has to accept that separator.
    destination_ = dir_.path() + W("\\ISHULXML\\lhc 603.dtd");
    cwd_ = platform::CurrentDirectory();
  }
  // A copy that changes the working directory without restoring it shows up here.
  void TearDown() override { EXPECT_EQ(platform::CurrentDirectory(), cwd_); }

  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  testing::TempDirectory dir_;
  const std::string content_ = Pattern(100'001);  // three whole blocks and a part
  std::string source_, destination_, cwd_;
};

TEST_F(CopyFileTest, CopiesInBlocksAndKeepsTheCurrentDirectory) {
  std::vector<size_t> blocks;
  CopyFileSystem system = DefaultCopyFileSystem();
  auto real_write = system.write;
  // Wraps the real write to record each block size while still writing the data.
  system.write = [&](int fd, const char* data, size_t size) {
    blocks.push_back(size);
    return real_write(fd, data, size);
  };
  // An existing destination gets replaced, and the byte comparison below shows that nothing of the
  // old file remains.
  WriteAll(destination_, "an older, longer file that is replaced completely ........");
  EXPECT_EQ(CopyFileWithCode(source_, destination_, system), 0);
  EXPECT_EQ(ReadAll(destination_), content_);
  // 100001 bytes go out as 35000 + 35000 + 30001, so each block is 35000 bytes and the last block
  // carries the rest.
  EXPECT_EQ(blocks, (std::vector<size_t>{35000, 35000, 30001}));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(CopyFileTest, RelativePathsAreTakenFromTheCurrentDirectory) {
  ASSERT_TRUE(platform::SetCurrentDirectory(dir_.path()));
  // Both names are relative, and the destination uses a backslash, so both are resolved against
  // the directory set above.
  EXPECT_EQ(CopyFileWithCode(W("zdroj Xml_Exp.dtd"), W("ISHULXML\\kopie.dtd")), 0);
  EXPECT_EQ(platform::FromFsPath(std::filesystem::current_path()), dir_.path());
  platform::SetCurrentDirectory(cwd_);
  EXPECT_EQ(ReadAll(dir_ / "ISHULXML/kopie.dtd"), content_);
}

TEST_F(CopyFileTest, OntoItselfShowsMessageAndLeavesTheFile) {
  // The path goes into ISHULXML and back out, naming the source by another spelling, so the
  // self-copy check has to compare resolved paths rather than strings.
  const std::string other_spelling = dir_.path() + "/ISHULXML/../" + W("zdroj Xml_Exp.dtd");
  for (const std::string& target : {source_, other_spelling}) {
    ui_.messages.clear();
    // A copy onto itself still returns 0, but it shows exactly one message and leaves the content
    // as it was.
    EXPECT_EQ(CopyFileWithCode(source_, target), 0) << target;
    EXPECT_EQ(ui_.messages, std::vector<std::string>{W("Soubor \"") + source_ +
                                                     W("\" nelze kopírovat na sebe sama.")});
    EXPECT_EQ(ReadAll(source_), content_);
  }
}

TEST_F(CopyFileTest, ResultCodesOfFailures) {
  // A destination in a missing directory returns the errno value ENOENT and shows no message.
  EXPECT_EQ(CopyFileWithCode(source_, dir_ / "missing\\x.dtd"), ENOENT);
  EXPECT_TRUE(ui_.messages.empty());

  const std::string missing = dir_ / "none.dtd";
  // A missing source gets its own code plus a message, and no destination is created.
  EXPECT_EQ(CopyFileWithCode(missing, destination_), kCopySourceNotOpened);
  EXPECT_EQ(ui_.messages, std::vector<std::string>{W("Nelze otevřít soubor \"") + missing + "\""});
  EXPECT_FALSE(platform::FileExists(destination_));
}

TEST_F(CopyFileTest, NoFreeSpaceAnswers250BeforeWriting) {
  CopyFileSystem system = DefaultCopyFileSystem();
  std::string asked_for;
  system.free_space = [&](const std::string& directory) {
    asked_for = directory;
    // Reports only 1000 bytes free, far below the 100001 bytes the copy needs.
    return std::uintmax_t{1000};
  };
  EXPECT_EQ(CopyFileWithCode(source_, destination_, system), kCopyNoFreeSpace);
  EXPECT_FALSE(platform::FileExists(destination_));
  // Free space is asked of the destination's directory, so both paths are compared after resolving
  // them.
  EXPECT_EQ(std::filesystem::canonical(platform::ToFsPath(asked_for)),
            std::filesystem::canonical(platform::ToFsPath(dir_ / "ISHULXML")));

  // The space of the destination being replaced counts as free.
  WriteAll(destination_, std::string(content_.size() - 1000, 'x'));
  // The old file holds 100001 - 1000 = 99001 bytes. Adding the 1000 free bytes makes exactly the
  // 100001 needed, so the copy proceeds.
  EXPECT_EQ(CopyFileWithCode(source_, destination_, system), 0);
  EXPECT_EQ(ReadAll(destination_), content_);
}

TEST_F(CopyFileTest, ShortWriteAnswers251AndLeavesNoPartialFile) {
  struct Case {
    const char* name;
    std::function<long(int, const char*, size_t)> write;
  } cases[] = {
      {"fewer bytes",
       [](int fd, const char* data, size_t size) -> long { return ::write(fd, data, size / 2); }},
      {"disk full",
       [](int, const char*, size_t) -> long {
         errno = ENOSPC;
         return -1;
       }},
  };
  for (const auto& c : cases) {
    CopyFileSystem system = DefaultCopyFileSystem();
    int calls = 0;
    system.write = [&](int fd, const char* data, size_t size) -> long {
      // The first block is written normally and the second one fails, so a partly written file
      // exists when the failure hits.
      return ++calls == 2 ? c.write(fd, data, size) : ::write(fd, data, size);
    };
    EXPECT_EQ(CopyFileWithCode(source_, destination_, system), kCopyShortWrite) << c.name;
    // The copy stops at the failing second block instead of trying more writes.
    EXPECT_EQ(calls, 2) << c.name;
    EXPECT_FALSE(platform::FileExists(destination_)) << c.name;
  }
}

TEST_F(CopyFileTest, WriteErrorThrowsNamingTheFile) {
  CopyFileSystem system = DefaultCopyFileSystem();
  system.write = [](int, const char*, size_t) -> long {
    // Every write fails with EIO. The copy throws a system_error naming the destination, unlike
    // the ENOSPC case above, which returns a code.
    errno = EIO;
    return -1;
  };
  try {
    CopyFileWithCode(source_, destination_, system);
    FAIL() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EIO);
    EXPECT_NE(std::string(e.what()).find(destination_), std::string::npos) << e.what();
  }
  EXPECT_FALSE(platform::FileExists(destination_));
}

TEST(FileUtils, WritableDirectoryAndIniValues) {
  testing::TempDirectory dir;
  EXPECT_TRUE(IsWritableDirectory(dir.path()));
  // A trailing backslash on the directory is accepted.
  EXPECT_TRUE(IsWritableDirectory(dir.path() + "\\"));
  // The probe leaves no test file behind.
  EXPECT_FALSE(platform::FileExists(dir / "testZapi.pok"));
  EXPECT_FALSE(IsWritableDirectory(dir / "missing"));

  const std::string ini = dir / "lhx.ini";
  EXPECT_EQ(ReadIniValue(ini, "Adresare", "Data", "C:\\"), "C:\\");
  WriteIniValue(ini, "Adresare", "Data", W("D:\\Plány"));
  // Section and key names match without regard to case, and the accented value comes back
  // unchanged.
  EXPECT_EQ(ReadIniValue(ini, "ADRESARE", "data", ""), W("D:\\Plány"));
  // Writing into a missing directory throws rather than failing quietly.
  EXPECT_THROW(WriteIniValue(dir / "missing\\lhx.ini", "S", "k", "v"), std::runtime_error);
}

TEST(FileUtils, ProgressAlarmAndMachine) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  bool delivered = false;
  // ShowProgress also delivers pending events, so the posted one has run by the time it returns.
  platform::PostEvent([&] { delivered = true; });
  ShowProgress(W("Načítám oddělení 1"));
  EXPECT_EQ(ui.progress, std::vector<std::string>{W("Načítám oddělení 1")});
  EXPECT_TRUE(delivered);

  Alarm("Pozor");
  // One alarm gives 32 beeps and shows its text as a message.
  EXPECT_EQ(ui.beeps, 32);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Pozor"});

  EXPECT_FALSE(ComputerName().empty());
  EXPECT_EQ(WindowsDirectory(), "/etc");
}

}  // namespace
}  // namespace lhx
