/*
 * Tests RunImport and ReformatExchangeFile. RecordingWorkspace logs each exchange file import,
 * fills fixed counts and succeeds or fails as succeed says. The import cases run in order with one
 * scripted UI, so its questions, captions and messages accumulate across them and are checked
 * together at the end. The reformat test writes a file into a fresh temporary directory and checks
 * the reformatted copy, the start of the trace copy and the progress texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/import_command.h"
#include "shell/reformat_exchange_file.h"

namespace lhx::shell {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path FreshDir() {
  std::random_device random;
  // A random number keeps directories of separate runs apart; the directory is removed only at the
  // end of the test.
  fs::path dir = fs::temp_directory_path() / ("lhx-import-" + std::to_string(random()));
  fs::create_directories(dir);
  return dir;
}

class RecordingWorkspace : public ImportWorkspace {
 public:
  std::vector<std::string> calls;
  std::string GeneralDataDirectory() override { return "C:"; }
  std::string PlanName() override { return "602 Vzor"; }
  bool succeed = true;
  bool ImportExchangeFile(const fs::path& path, ImportCounts& counts) override {
    calls.push_back("import " + path.string());
    // The fixed counts are what the done message reports.
    counts = {4, 48, 1520};
    return succeed;
  }
};

// The file is chosen, the operator confirms that the named plan is replaced, and is told
// what was written; a cancelled choice or a "no" imports nothing.
TEST(ImportCommand, AsksBeforeReplacingThePlanAndTellsWhatWasWritten) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  RecordingWorkspace workspace;
  using platform::W;
  struct Case {
    std::string file;
    bool yes;
    bool succeed;
    CommandResult result;
  } cases[] = {{platform::kNothingChosen, true, true, CommandResult::kCancelled},
               {"a.xml", false, true, CommandResult::kCancelled},
               {"b.xml", true, true, CommandResult::kDone},
               {"c.xml", true, false, CommandResult::kFailed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ui.file_answers = {c.file};
    ui.yes_no_answers = {c.yes};
    workspace.succeed = c.succeed;
    EXPECT_EQ(RunImport(workspace), c.result);
  }
  EXPECT_EQ(workspace.calls, (std::vector<std::string>{"import b.xml", "import c.xml"}));
  EXPECT_EQ(ui.dialog_captions.front(), W(" Najdi XML soubor ze kterého budeš načítat."));
  // Three questions come from the three cases that chose a file; the single message comes only
  // from the successful b.xml import.
  ASSERT_EQ(ui.questions.size(), 3u);
  EXPECT_EQ(ui.questions[0], W("Načtení ze souboru \"a.xml\" nahradí plán 602 Vzor. Pokračovat?"));
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{W("Do plánu 602 Vzor zapsáno: oddělení 4, porostních skupin "
                                       "48, záznamů 1520.")});
}

TEST(ReformatExchangeFile, CarriageReturnAfterEveryTagEndAndTrace) {
  const fs::path dir = FreshDir();
  std::string text = "<A><B/>";
  // A long run of characters with no tags follows the two tags.
  text += std::string(2000, 'x');
  std::ofstream(dir / "1033.xml", std::ios::binary) << text;
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  // Passing true also writes the trace file; both outputs sit beside the input with suffixes p and
  // t.
  ASSERT_TRUE(ReformatExchangeFile((dir / "1033.xml").string(), true));
  // A bare carriage return follows each '>' that ends a tag, and the character run is copied
  // unchanged.
  EXPECT_EQ(Slurp(dir / "1033p.xml"), "<A>\r<B/>\r" + std::string(2000, 'x'));
  const std::string trace = Slurp(dir / "1033t.xml");
  EXPECT_EQ(trace.substr(0, 33), "60,65,62,;\r\n60,66,47,62,;\r\n120,12");
  EXPECT_EQ(ui.progress, (std::vector<std::string>{"1", "2", "hotovo"}));
  // The suffix goes on the last path component even when a directory name contains a dot.
  EXPECT_EQ(SiblingWithSuffix("a.b/1033", "p"), "a.b/1033p");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lhx::shell
