// A plan source added from outside the program's own list: a fake form of plan, a directory
// holding the marker file FAKE.PLAN, which the workspace opens and streams through the same
// interface as every other source. Registered sources keep their priority over it.
#include "plan_sources/plan_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/plan_source_registry.h"
#include "plan_sources/workspace.h"
#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "support/temp_directory.h"

namespace lhx::plan_sources {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kFakeKind = 42;

// Its compartments are the lines of the marker file; the first line must say "fake", which
// only opening reads: the look at the directory is unsure.
class FakeSource : public PlanSource {
 public:
  explicit FakeSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  uint8_t Kind() const override { return kFakeKind; }
  int UnitCode() const override { return 77; }
  std::vector<std::string> Prepare(PlanSourceHost&) override {
    next_ = 1;
    return {lines_.begin() + 1, lines_.end()};
  }
  void ReadFirst(PlanSourceHost& host) override { ReadNext(host); }
  void ReadNext(PlanSourceHost& host) override {
    auto* compartment = new TOddeleni();
    compartment->SetODD(std::stoi(lines_.at(next_++)));
    host.AddCompartment(compartment, "");
  }
  bool AtEnd() override { return next_ >= lines_.size(); }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 1;
};

PlanSourceDriver FakeDriver() {
  return {"fake",
          [](const fs::path& directory) {
            return fs::exists(directory / "FAKE.PLAN") ? Identification::kUnsure
                                                       : Identification::kNo;
          },
          [](const fs::path& directory) -> std::unique_ptr<PlanSource> {
            std::ifstream in(directory / "FAKE.PLAN");
            std::vector<std::string> lines;
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            if (lines.empty() || lines.front() != "fake") return nullptr;
            return std::make_unique<FakeSource>(lines);
          }};
}

TEST(PlanSource, AFakeSourceIsOpenedAndStreamedThroughTheWorkspace) {
  RegisterPlanModelClasses();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  testing::TempDirectory temp;
  const ScopedPlanSourceDriver fake(FakeDriver());
  auto make = [&](const char* name, const char* marker, bool pp_fst) {
    fs::create_directories(temp / name);
    std::ofstream(temp / name + "/FAKE.PLAN") << marker;
    if (pp_fst) std::ofstream(temp / name + "/PP.FST");
    return platform::ToFsPath(temp / name);
  };

  TLesniCelek workspace;
  workspace.OtevriAdresarLHP(make("fake", "fake\n3\n1\n", false));
  EXPECT_EQ(workspace.DruhZdroje(), kFakeKind);
  EXPECT_EQ(workspace.LHC()->LHC_KOD(), 77);
  workspace.PripravNacitani();
  EXPECT_EQ(workspace.SeznamOddeleni(), (std::set<std::string>{"1", "3"}));
  std::vector<int> read{workspace.AktualniOddeleni()->ODD()};
  while (!workspace.JeKonecOddeleni()) {
    workspace.NactiDalsiOddeleni(false);
    read.push_back(workspace.AktualniOddeleni()->ODD());
  }
  EXPECT_EQ(read, (std::vector<int>{3, 1}));
  EXPECT_EQ(workspace.Databaze(), nullptr);
  EXPECT_EQ(workspace.Ovr98(), nullptr);

  // Unsure, and not its own after all; and a registered source comes first.
  workspace.OtevriAdresarLHP(make("other", "not fake\n", false));
  EXPECT_EQ(workspace.DruhZdroje(), kZdrojNeznamy);
  EXPECT_EQ(OpenPlanSource(make("both", "fake\n1\n", true))->Kind(), kZdrojStandard97);
}

}  // namespace
}  // namespace lhx::plan_sources
