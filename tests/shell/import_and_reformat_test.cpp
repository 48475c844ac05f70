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
  fs::path dir = fs::temp_directory_path() / ("lhx-import-" + std::to_string(random()));
  fs::create_directories(dir);
  return dir;
}

class RecordingWorkspace : public ImportWorkspace {
 public:
  std::vector<std::string> calls;
  std::string GeneralDataDirectory() override { return "C:"; }
  bool succeed = true;
  bool ImportExchangeFile(const std::string& path) override {
    calls.push_back("import " + path);
    return succeed;
  }
};

TEST(ImportCommand, ACancelledChoiceImportsNothingAndAFailedImportFails) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  RecordingWorkspace workspace;

  ui.file_answers = {platform::kNothingChosen, "a.xml", "b.xml"};
  EXPECT_EQ(RunImport(workspace), CommandResult::kCancelled);
  EXPECT_TRUE(workspace.calls.empty());
  EXPECT_EQ(RunImport(workspace), CommandResult::kDone);
  workspace.succeed = false;
  EXPECT_EQ(RunImport(workspace), CommandResult::kFailed);
  EXPECT_EQ(workspace.calls, (std::vector<std::string>{"import a.xml", "import b.xml"}));
  EXPECT_EQ(ui.dialog_captions.front(), platform::W(" Najdi XML soubor ze kterého budeš načítat."));
}

TEST(ReformatExchangeFile, CarriageReturnAfterEveryTagEndAndTrace) {
  const fs::path dir = FreshDir();
  std::string text = "<A><B/>";
  text += std::string(2000, 'x');
  std::ofstream(dir / "1033.xml", std::ios::binary) << text;
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  ASSERT_TRUE(ReformatExchangeFile((dir / "1033.xml").string(), true));
  EXPECT_EQ(Slurp(dir / "1033p.xml"), "<A>\r<B/>\r" + std::string(2000, 'x'));
  const std::string trace = Slurp(dir / "1033t.xml");
  EXPECT_EQ(trace.substr(0, 33), "60,65,62,;\r\n60,66,47,62,;\r\n120,12");
  EXPECT_EQ(ui.progress, (std::vector<std::string>{"1", "2", "hotovo"}));
  EXPECT_EQ(SiblingWithSuffix("a.b/1033", "p"), "a.b/1033p");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lhx::shell
