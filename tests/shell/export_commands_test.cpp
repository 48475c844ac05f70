/*
 * Tests the XML export commands and the lhx.ini handling around them. IshulXmlDirectory is checked
 * on its own; RunExport is then driven through ExportCommandTest, whose fake workspace gives a
 * unit with code 1033 and LHO "N", a temporary general directory and a count of space searches,
 * while the scripted UI answers the directory dialog and records progress, messages and captions.
 * Cases cover each export kind, a cancelled choice, the refusal for other land on an outline, and
 * failures to make the directory or copy the DTD. ExportSkeleton is checked for its three files,
 * and the last test covers where lhx.ini lives and how its settings are read, defaulted and
 * written.
 */
#include "shell/export_commands.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "plan_model/plan_unit.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/export_directory.h"
#include "shell/lhx_ini.h"
#include "support/temp_directory.h"

namespace lhx::shell {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A plan workspace with a unit and no compartments.
class FakeWorkspace : public ExportWorkspace {
 public:
  TLHC unit;
  std::string general_directory;
  int space_removals = 0;
  TElement* Unit() override { return &unit; }
  std::string GeneralDataDirectory() override { return general_directory; }
  // Counted so the test can show that only the map export kinds search for spaces.
  void RemoveMapUnitSpaces() override { ++space_removals; }
  islhc::ExportPlan* Plan() override { return nullptr; }
  islhc::ExportSupplier* Supplier() override { return nullptr; }
};

TEST(ExportDirectory, IshulXmlSuffixRule) {
  // The chooser's texts; a backslash is a separator once the text is a path.
  struct Case {
    std::string chosen;
    std::string used;
  } cases[] = {
      {"/d/X/IshulXml", "/d/X/IshulXml"},
      {"D:\\X\\IshulXml", "D:/X/IshulXml"},
      {"/d/X", "/d/X/ISHULXML"},
      {"/d/ISHULXMLA", "/d/ISHULXMLA/ISHULXML"},
      {"ISHULXML", "ISHULXML/ISHULXML"},  // fewer than 9 characters
      {"", "/ISHULXML"},
  };
  // ToFsPath turns backslashes into separators before the rule, and an empty choice yields
  // /ISHULXML at the root.
  for (const Case& c : cases) {
    EXPECT_EQ(IshulXmlDirectory(platform::ToFsPath(c.chosen)), c.used) << c.chosen;
  }
}

class ExportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The code 1033 names the exported files 1033.xml and 1033.dtd checked below.
    workspace_.unit.SetPropertyInt("LHC_KOD", 1033);
    workspace_.unit.SetPropertyText("LHO", "N");
    workspace_.general_directory = dir_.path();
    // The DTD files are copied from the build's data directory.
    options_.dtd_directory = LHX_DATA_DIR;
  }
  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  testing::TempDirectory dir_;
  FakeWorkspace workspace_;
  ExportOptions options_;
};

TEST_F(ExportCommandTest, EachExportWritesXmlDtdAndErrorFileIntoIshulXml) {
  struct Case {
    ExportKind kind;
    const char* dtd;
    int space_removals;
    std::vector<std::string> progress;
  } cases[] = {
      {ExportKind::kNumerika, "XmlExpNU.dtd", 0, {"Export proveden."}},
      {ExportKind::kWithMap,
       "Xml_Exp.dtd",
       1,
       {"Hledam mezery.", platform::W("Mezery vyhledány případně odstraněny."),
        "Export proveden."}},
      {ExportKind::kWithMapAndOtherLand,
       "Xml_Exp_SOST.dtd",
       1,
       {"Hledam mezery.", platform::W("Mezery vyhledány případně odstraněny."),
        "Export proveden."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dtd);
    ui_.progress.clear();
    ui_.messages.clear();
    workspace_.space_removals = 0;
    // Cleared each round so each case shows that its export sets the switch.
    workspace_.unit.Switches().sniz_etat_xml = false;
    // Each case chooses its own directory named after its DTD, so files of earlier cases are not
    // read again.
    const std::string chosen = dir_ / c.dtd;
    ui_.directory_answers = {chosen};
    EXPECT_EQ(RunExport(c.kind, workspace_, options_), CommandResult::kDone);
    // The chosen directory lacks the ISHULXML suffix, so the export writes into a new ISHULXML
    // subdirectory.
    const std::string out = chosen + "/ISHULXML/";
    EXPECT_EQ(ReadFile(out + "1033.dtd"), ReadFile(std::string(LHX_DATA_DIR) + "/" + c.dtd));
    // rfind with start 0 returns 0 only when the file begins with this text: the header, the
    // DOCTYPE naming 1033.dtd, and an empty DATAISLH since the workspace has no compartments.
    EXPECT_EQ(ReadFile(out + "1033.xml")
                  .rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\" ?>\r\n"
                         "<?ISLH 2005 LHP $ ?>\r\n"
                         "<!DOCTYPE DATAISLH SYSTEM \"1033.dtd\">\r\n"
                         "<DATAISLH/>\r\n",
                         0),
              0u);
    EXPECT_TRUE(fs::exists(out + "error.txt"));
    EXPECT_EQ(ui_.progress, c.progress);
    EXPECT_EQ(workspace_.space_removals, c.space_removals);
    EXPECT_TRUE(workspace_.unit.Switches().sniz_etat_xml);
    EXPECT_EQ(ui_.messages, std::vector<std::string>{"Konec exportu do XML"});
    EXPECT_EQ(ui_.dialog_captions.back(),
              platform::W("Vyhledej adresar kam bude vyexportován ISHULXML."));
  }
}

TEST_F(ExportCommandTest, CancelledChoiceWritesNothingAndSaysNothing) {
  ui_.directory_answers = {platform::kNothingChosen};
  EXPECT_EQ(RunExport(ExportKind::kNumerika, workspace_, options_), CommandResult::kCancelled);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(ui_.progress.empty());
  // A cancelled choice leaves the temporary directory empty.
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

TEST_F(ExportCommandTest, OtherLandOnAnOutlineIsRefusedAfterTheDirectoryIsMade) {
  workspace_.unit.SetPropertyText("LHO", "A");
  ui_.directory_answers = {dir_ / "x"};
  EXPECT_EQ(RunExport(ExportKind::kWithMapAndOtherLand, workspace_, options_),
            CommandResult::kFailed);
  EXPECT_EQ(ui_.messages,
            std::vector<std::string>{platform::W("Ostatní pozemky na osnovách nemají být.")});
  // The ISHULXML directory exists but is empty: the refusal comes after the directory is made and
  // before any file is written.
  EXPECT_TRUE(fs::is_directory(dir_ / "x/ISHULXML"));
  EXPECT_TRUE(fs::is_empty(dir_ / "x/ISHULXML"));
  // The same plan exports without the other land.
  ui_.directory_answers = {dir_ / "x"};
  // The same unit with LHO "A" is accepted for the plain map export.
  EXPECT_EQ(RunExport(ExportKind::kWithMap, workspace_, options_), CommandResult::kDone);
}

TEST_F(ExportCommandTest, DirectoryAndDtdFailuresEndTheCommandWithTheirMessages) {
  // A file where the directory should be.
  std::ofstream(dir_ / "file") << "x";
  ui_.directory_answers = {dir_ / "file"};
  EXPECT_EQ(RunExport(ExportKind::kNumerika, workspace_, options_), CommandResult::kFailed);
  EXPECT_EQ(ui_.messages, std::vector<std::string>{platform::W("Nelze vytořit adresář \"") +
                                                   (dir_ / "file") + "/ISHULXML\"."});
  ui_.messages.clear();
  // A DTD directory that does not exist makes the DTD copy fail.
  options_.dtd_directory = dir_ / "nowhere";
  ui_.directory_answers = {dir_ / "y"};
  EXPECT_EQ(RunExport(ExportKind::kNumerika, workspace_, options_), CommandResult::kFailed);
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages.back(), platform::W("Nelze vytvořit soubor \"") + (dir_ / "y") +
                                     "/ISHULXML/1033.dtd\". Chyba 1");
  // No XML is written after the DTD copy fails.
  EXPECT_FALSE(fs::exists(dir_ / "y/ISHULXML/1033.xml"));
}

TEST(ExportSkeletonCommand, WritesTheSkeletonFiles) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  testing::TempDirectory dir;
  // The skeleton takes the DTD path, the output directory and the unit code 602.
  EXPECT_EQ(ExportSkeleton(std::string(LHX_DATA_DIR) + "/XmlExpNU.dtd", dir / "out", 602),
            CommandResult::kDone);
  const std::string xml = ReadFile(dir / "out/ISHULXML/602.xml");
  // The skeleton XML carries an LHC element whose LHC_KOD is empty.
  EXPECT_NE(xml.find("<!DOCTYPE DATAISLH SYSTEM \"602.dtd\">\r\n<DATAISLH>\r\n  <LHC LHC_KOD=\"\""),
            std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "out/ISHULXML/602.dtd"));
  EXPECT_EQ(ReadFile(dir / "out/ISHULXML/error.txt"), "");
}

TEST(LhxIni, BesideTheProgramOrInTheUserConfigurationWhenNotWritable) {
  testing::TempDirectory dir;
  // A writable program directory gets lhx.ini beside the program.
  EXPECT_EQ(LhxIniPathFor(dir.path()), dir.path() + "/lhx.ini");
  // The variable is saved so it can be restored, or unset if it was absent, after the checks.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  // A program directory that does not exist falls back to lhx/lhx.ini under XDG_CONFIG_HOME.
  EXPECT_EQ(LhxIniPathFor(dir / "missing"), (dir / "config") + "/lhx/lhx.ini");
  // A program directory that another user owns (a shared build or installation) keeps its
  // lhx.ini; only root can make one here.
  if (::geteuid() == 0) {
    fs::create_directories(dir / "shared");
    // Giving the directory to another owner needs root, so this part runs only then.
    ASSERT_EQ(::chown((dir / "shared").c_str(), 65534, 65534), 0);
    EXPECT_EQ(LhxIniPathFor(dir / "shared"), (dir / "config") + "/lhx/lhx.ini");
  }
  if (old) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }

  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  // The path names a file that does not exist yet, so reads return defaults.
  SetLhxIniPath(dir / "lhx.ini");
  EXPECT_EQ(ReadSetting(kData), "path=\\lhs\\data\\zdroj");
  // The missing list section reads as empty and is reported once with the file's path.
  EXPECT_TRUE(ReadListSection(kNacitaneFormaty).empty());
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{platform::W("Chybí soubor \"") + (dir / "lhx.ini") +
                                     platform::W("\" nebo v něm sekce \"") + "NacitaneFormaty\"."});
  // EnsureLhxIni writes the file, and the loop below finds every key of LhxIniKeys in it.
  EnsureLhxIni();
  // The start directories default to the home directory, never to a Windows drive.
  EXPECT_EQ(ReadSetting(kIsHul), platform::HomeDirectory());
  WriteSetting(kVortaExport, "/mapy");
  const std::string text = ReadFile(dir / "lhx.ini");
  for (const IniKey& key : LhxIniKeys())
    EXPECT_NE(text.find(key.key), std::string::npos) << key.key;
  // No value in the written file names a drive letter.
  EXPECT_EQ(text.find("C:"), std::string::npos) << text;
  EXPECT_EQ(ReadSetting(kVortaExport), "/mapy");
  EXPECT_EQ(ReadSetting(kManager), "ANO");
  // Cleared so later tests do not keep using this temporary file.
  SetLhxIniPath("");
}

}  // namespace
}  // namespace lhx::shell
