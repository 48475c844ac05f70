/*
 * Tests ProgramSession start-up and the main tool's options, finish and protocol handling. The
 * fixture registers every needed class once per suite and gives each test a scripted UI and a
 * temporary directory; Write makes input files and ProgramFileExists looks beside the executable.
 * Start-up runs the shipped scripts or those named by .ini and .KSL parameters, WriteOptions and
 * Finish write the options file, and protocol texts reach their window only through posted events
 * delivered with DeliverPostedEvents.
 */
#include "shell/main_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/class_registry.h"
#include "framework/kasor_message.h"
#include "framework/list_elements.h"
#include "framework/object_model.h"
#include "framework/world.h"
#include "geometry/register_geometry.h"
#include "platform/event_queue.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "scripts/command_line.h"
#include "scripts/register_scripts.h"
#include "support/temp_directory.h"

namespace lhx::shell {
namespace {

using testing::TempDirectory;

class MainToolTest : public ::testing::Test {
 protected:
  // Registration is shared by all tests of the suite and done once.
  static void SetUpTestSuite() {
    RegisterFrameworkClasses();
    RegisterToolAndWorldClasses();
    RegisterGeometryClasses();
    RegisterScriptClasses();
    RegisterShellClasses();
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static bool ProgramFileExists(const std::string& name) {
    return platform::FileExists(platform::ExecutableDirectory() + "/" + name);
  }

  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  TempDirectory dir_;
};

TEST_F(MainToolTest, ShippedStartScriptsRunWithoutErrorsAndWriteNothing) {
  ProgramSession session;
  session.StartUp({}, LHX_DATA_DIR);
  // On failure the first message is shown converted from Windows-1250 to UTF-8.
  EXPECT_TRUE(ui_.messages.empty()) << platform::Utf8FromWin1250(ui_.messages.front());
  auto* model = dynamic_cast<TStringListElement*>(
      session.World().GetObjectModel()->FindElementByName("DATAMODEL"));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->NameAt(0), "ARE");
  EXPECT_EQ(model->ValueAt(0), "DET.BLK");
  // Start-up must write neither an options file nor SOURCE.KSR beside the executable.
  EXPECT_FALSE(ProgramFileExists("lhx_shell_tests.ini"));
  EXPECT_FALSE(ProgramFileExists("SOURCE.KSR"));
}

TEST_F(MainToolTest, IniAndKslParametersReplaceTheDefaults) {
  Write(dir_ / "start.ksl", "World.ObjectModel.CreateElement(RectEntity, FromStart)\n");
  Write(dir_ / "param.KSL", "World.ObjectModel.CreateElement(RectEntity, FromParameter)\n");
  // The DataDirectory value with backslashes is kept as written, as the first session checks.
  Write(dir_ / "opts.ini",
        "[Options]\r\nStartScript=" + (dir_ / "start.ksl") + "\r\nDataDirectory=D:\\Mapa\r\n");
  {
    ProgramSession session;
    // With only the .ini parameter, its StartScript runs and creates FromStart.
    session.StartUp({dir_ / "opts.ini"}, dir_.path());
    TOptions* options = session.MainTool().GetOptions();
    EXPECT_EQ(options->data_directory, "D:\\Mapa");
    EXPECT_NE(session.World().GetObjectModel()->FindElementByName("FromStart"), nullptr);
  }
  ProgramSession session;
  // A .KSL parameter replaces the .ini's start script, so only FromParameter is created.
  session.StartUp({dir_ / "opts.ini", dir_ / "param.KSL"}, dir_.path());
  TObjectModel* model = session.World().GetObjectModel();
  EXPECT_NE(model->FindElementByName("FromParameter"), nullptr);
  EXPECT_EQ(model->FindElementByName("FromStart"), nullptr);
  // Two start scripts are missing from dir_: each is named.
  EXPECT_NE(ui_.messages.back().find(platform::W("Nelze nalézt soubor ")), std::string::npos);
}

TEST_F(MainToolTest, FinishWritesTheOptionsAndReportsAFailedWrite) {
  Write(dir_ / "opts.ini", "; kept\r\n");
  ProgramSession session;
  TMainTool& tool = session.MainTool();
  tool.SetProgramParameters({dir_ / "opts.ini"});
  tool.GetOptions()->SetServiceDirectory("");
  // An empty service directory falls back to the executable's directory, both through the options
  // and through ServiceDirectory().
  EXPECT_EQ(tool.GetOptions()->GetServiceDirectory(), platform::ExecutableDirectory());
  EXPECT_EQ(ServiceDirectory(), platform::ExecutableDirectory());
  tool.GetOptions()->start_script = "a.ksl";
  tool.WriteOptions();
  platform::IniFile ini(dir_ / "opts.ini");
  EXPECT_EQ(ini.ReadString("Options", "StartScript", ""), "a.ksl");
  // The rewritten file keeps the new StartScript and holds only the Options section.
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"Options"});

  // Without an .ini parameter the file lies in WorkingDirectory; one that does not exist
  // cannot be written, and the operator is told.
  tool.SetProgramParameters({});
  tool.GetOptions()->working_directory = dir_ / "missing/deeper";
  std::filesystem::create_directories(dir_ / "missing");
  // A file stands at the working directory's path, so the options file cannot be written there.
  Write(dir_ / "missing/deeper", "a file, not a directory");
  tool.Finish();
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_NE(ui_.messages.front().find(platform::W("Nelze zapsat soubor možností")),
            std::string::npos);
  // Removed so the first test's check that no SOURCE.KSR lies beside the executable keeps holding.
  std::filesystem::remove(platform::ExecutableDirectory() + "/SOURCE.KSR");
}

TEST_F(MainToolTest, ProtocolTextsAreShownOnlyWithUseProtocol) {
  ProgramSession session;
  TMainTool& tool = session.MainTool();
  // Before SetUseProtocol the text is delivered but dropped.
  PostText(tool, message_code::kProtocolText, "dropped");
  platform::DeliverPostedEvents();
  tool.SetUseProtocol(true);
  PostText(tool, message_code::kProtocolText, "shown");
  // The empty text adds no line, so only "shown" remains.
  PostText(tool, message_code::kProtocolText, "");
  platform::DeliverPostedEvents();
  EXPECT_EQ(tool.GetProtocolWindow()->Lines(), std::vector<std::string>{"shown"});
  // A window the command line cannot open is reported, not ignored.
  PostText(tool, 36, "");
  platform::DeliverPostedEvents();
  ASSERT_FALSE(ui_.messages.empty());
  // The report names the code the window was asked for.
  EXPECT_NE(ui_.messages.back().find("36"), std::string::npos);
}

}  // namespace
}  // namespace lhx::shell
