// Files that are no plan's exchange file, given to "lhx-cli gis", "validate" and "import": each is
// refused with a message naming the file, a non-zero exit, no output file and the plan
// directory and its PHS tables byte-identical.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/directory_contents.h"
#include "../support/temp_directory.h"

namespace lhx::islhc {
namespace {

namespace fs = std::filesystem;
using testing::DirectoryContents;
using testing::FileBytes;

// Every well-formed case starts with this declaration, with CRLF line ends as in the plan text.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n";
// The plan that gis and import are shown to take at the end of the test; its second half is cut
// off for the "truncated" case.
const char* const kPlan =
    "<DATAISLH><LHC LHC_KOD=\"602\">\r\n"
    " <ODD ODD=\"12\"><DIL DIL=\"A\"><POR POR=\"1\"><KAT KATEGORIE=\"10\"/>\r\n"
    "  <PSK PSK=\"1a\" PSK_P=\"0.50\"><ETZ ETAZ=\"1\" VEK=\"40\"/></PSK>\r\n"
    " </POR></DIL></ODD>\r\n"
    "</LHC></DATAISLH>\r\n";

// Runs lhx-cli with its messages into `messages`; answers its exit status.
int RunCli(const std::string& arguments, const fs::path& messages) {
  // Arguments are spliced into a shell line as they are, so callers wrap each path in single
  // quotes; stdout is dropped and stderr goes to the messages file.
  const std::string command =
      std::string(LHX_CLI) + " " + arguments + " > /dev/null 2> '" + messages.string() + "'";
  const int status = std::system(command.c_str());
  // A process ended by a signal gives -1, which matches neither the expected 0 nor 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BadInput, GisValidateAndImportRefuseFilesThatAreNoPlan) {
  testing::TempDirectory temp;
  const fs::path root = temp.path();
  const fs::path plans = root / "plans";
  const fs::path work = root / "work";
  fs::create_directories(work / "out");
  // The plan directory has to exist before any import can be tried against it.
  ASSERT_EQ(RunCli("new-plan '" + (plans / "plan").string() + "'", work / "messages"), 0);

  const std::string plan = std::string(kDeclaration) + kPlan;
  struct Case {
    const char* name;
    std::string text;
    const char* why;  // part of the message
  };
  // A case is checked when its message contains the case's why text; "hello" and 4096 zero bytes
  // both give "holds no element".
  const Case cases[] = {
      {"plan elements outside LHC",
       std::string(kDeclaration) +
           "<DATAISLH><PSK PSK=\"1\"/><LHC LHC_KOD=\"602\"/><PSK PSK=\"2\"/></DATAISLH>\r\n",
       "not inside <LHC>, line 2"},
      {"no compartment",
       std::string(kDeclaration) + "<DATAISLH><LHC LHC_KOD=\"602\">\r\n<HS HS=\"1\"/>\r\n</LHC>" +
           "</DATAISLH>\r\n",
       "holds no compartment"},
      {"hello", "hello", "holds no element"},
      {"zeros", std::string(4096, '\0'), "holds no element"},
      {"truncated", plan.substr(0, plan.size() / 2), "truncated"},
  };
  const fs::path in = work / "in.xml";
  // The output goes into its own directory, so fs::is_empty on it proves gis wrote nothing.
  const fs::path gpkg = work / "out" / "602.gpkg";
  const std::string import = "import '" + in.string() + "' '" + (plans / "plan").string() +
                             "' --code-lists " LHX_DATA_DIR "/ciselnik";
  // Taken once before the loop: no failed import in any case may change a byte of the plan
  // directory.
  const auto plans_before = DirectoryContents(plans);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The input file is truncated and rewritten for each case.
    std::ofstream(in, std::ios::binary | std::ios::trunc) << c.text;

    EXPECT_EQ(RunCli("gis '" + in.string() + "' '" + gpkg.string() + "'", work / "messages"), 1);
    std::string messages = FileBytes(work / "messages");
    EXPECT_NE(messages.find(in.string()), std::string::npos) << messages;
    EXPECT_NE(messages.find(c.why), std::string::npos) << messages;
    EXPECT_TRUE(fs::is_empty(work / "out"));

    // Only the file name is required in validate's message, not the case's reason.
    EXPECT_EQ(RunCli("validate '" + in.string() + "'", work / "messages"), 1);
    messages = FileBytes(work / "messages");
    EXPECT_NE(messages.find(in.string()), std::string::npos) << messages;

    // Import only has to fail with some non-zero status, and its message names the input by its
    // bare file name.
    EXPECT_NE(RunCli(import, work / "messages"), 0);
    messages = FileBytes(work / "messages");
    EXPECT_NE(messages.find("Import of \"in.xml\" failed"), std::string::npos) << messages;
    EXPECT_NE(messages.find(c.why), std::string::npos) << messages;
    EXPECT_TRUE(plans_before == DirectoryContents(plans));
  }

  // The same commands take the plan.
  std::ofstream(in, std::ios::binary | std::ios::trunc) << plan;
  // With the plan restored, gis must exit 0 and write the package; on failure the messages are
  // printed.
  EXPECT_EQ(RunCli("gis '" + in.string() + "' '" + gpkg.string() + "'", work / "messages"), 0)
      << FileBytes(work / "messages");
  EXPECT_TRUE(fs::exists(gpkg));
  EXPECT_EQ(RunCli(import, work / "messages"), 0) << FileBytes(work / "messages");
}

}  // namespace
}  // namespace lhx::islhc
