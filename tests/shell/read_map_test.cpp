/*
 * Tests for reading the forest map in the shell: the map directory chosen in a dialog, the order
 * in which the panel is driven, a retry after a read that throws, and when lhx.ini remembers the
 * directory under kVortaExport. FakePanel stands in for the map panel, records each call and
 * throws on demand, and the fixture points lhx.ini into a fresh directory for each test. The last
 * test uses a real TTarvinnPanel through ForestMapPanel after ProgramSession::StartUp, reading the
 * samples' MAPA directory without a dialog.
 */
#include "shell/read_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "forest_map/forest_units.h"
#include "forest_map/map_panel.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/lhx_ini.h"
#include "shell/main_tool.h"
#include "shell/register_all_classes.h"

namespace lhx::shell {
namespace {

namespace fs = std::filesystem;

// Records Init, ReadForest, ClearHierarchy and BindHierarchy in call order, and throws from
// ReadForest while failures_left is above zero. HasForest reports what the last read that did not
// throw found.
class FakePanel : public MapPanelAccess {
 public:
  bool forest = false;
  int failures_left = 0;  // reads that throw before one succeeds
  bool finds_forest = true;
  std::vector<std::string> calls;
  std::string directory;
  PlanPosition position;

  void Init() override { calls.push_back("init"); }
  void SetPosition(const std::string& dir, const PlanPosition& at) override {
    directory = dir;
    position = at;
  }
  bool HasForest() override { return forest; }
  void ReadForest() override {
    calls.push_back("read");
    if (failures_left > 0) {
      --failures_left;
      throw std::runtime_error("damaged block");
    }
    // A read finds forest only when finds_forest is set and the directory is not kNothingChosen,
    // so a cancelled dialog never yields a forest.
    forest = finds_forest && directory != platform::kNothingChosen;
  }
  void BindHierarchy() override { calls.push_back("bind"); }
  void ClearHierarchy() override { calls.push_back("clear"); }
};

class ReadMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    // A random suffix keeps separate runs from sharing one directory and one lhx.ini.
    dir_ = fs::temp_directory_path() / ("lhx-map-" + std::to_string(random()));
    fs::create_directories(dir_);
    SetLhxIniPath((dir_ / "lhx.ini").string());
  }
  void TearDown() override {
    SetLhxIniPath("");
    fs::remove_all(dir_);
  }
  fs::path dir_;
  platform::ScriptedUi ui_;
  // Declared after ui_, so ScopedUi is given an already constructed ScriptedUi and is destroyed
  // before it.
  platform::ScopedUi scoped_{ui_};
  FakePanel panel_;
};

TEST_F(ReadMapTest, ChosenDirectoryIsRememberedWhenTheForestWasRead) {
  ui_.directory_answers = {"/mapy"};
  panel_.failures_left = 1;
  EXPECT_TRUE(ReadMap(panel_, {"602", "1", "A", "1", " 1 a "}));
  // One scripted failure gives this trace: the first read throws and takes failures_left from 1 to
  // 0, the hierarchy is cleared, the second read succeeds and the hierarchy is bound.
  EXPECT_EQ(panel_.calls, (std::vector<std::string>{"init", "read", "clear", "read", "bind"}));
  // The stand group text " 1 a " from the position is stored without its blanks, as "1a".
  EXPECT_EQ(panel_.position.psk, "1a");
  EXPECT_EQ(ReadSetting(kVortaExport), "/mapy");
  EXPECT_EQ(ui_.dialog_captions, std::vector<std::string>{"Vyhledej data vorty."});
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ReadMapTest, CancelledChoiceMeansNoMapAndNothingWritten) {
  ui_.directory_answers = {platform::kNothingChosen};
  EXPECT_FALSE(ReadMap(panel_, {}));
  EXPECT_EQ(panel_.directory, platform::kNothingChosen);
  EXPECT_EQ(ui_.messages, std::vector<std::string>{platform::W("Mapa nebude exportována.")});
  // With no chosen directory, the setting still reads as its default, the home directory, and no
  // lhx.ini file is created.
  EXPECT_EQ(ReadSetting(kVortaExport), platform::HomeDirectory());  // its default
  EXPECT_FALSE(fs::exists(dir_ / "lhx.ini"));
}

// The program's start-up leaves the layer description; the map directory given without a
// dialog is read into the world, and the panel finds the plan's stand group on it.
TEST_F(ReadMapTest, MapDirectoryIsReadIntoTheWorldThroughTheMapPanel) {
  RegisterAllClasses();
  ProgramSession session;
  session.StartUp({}, std::string(LHX_SAMPLES_DIR) + "/plan");
  forest_map::TTarvinnPanel map_panel;
  ForestMapPanel panel(map_panel);
  panel.Init();
  // The directory is passed in directly, so ui_ has no scripted directory answer and no dialog is
  // expected.
  ASSERT_TRUE(ReadForestFrom(panel, std::string(LHX_SAMPLES_DIR) + "/plan/MAPA",
                             {"602", "1", "A", "1", "1"}));
  // The first element of the bound hierarchy carries the unit code "602" given in the position.
  EXPECT_EQ(map_panel.GetHierarchy()->GetElement(0)->GetName(), "602");
  // The compartment is on the map (the deeper levels are the builder's codes).
  auto* unit = map_panel.FindSelected();
  ASSERT_NE(unit, nullptr);
  EXPECT_NE(unit->GetLHC(), nullptr);
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
}  // namespace lhx::shell
