// The owners register: owner fields, stand lists of the forest managers and the manager of a
// stand; the owner transformation rows.
#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "plan_model/owners_register.h"
#include "plan_model/register_plan_model.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

using platform::W;

// Fixture: one owner register holding a single owner with three stands, plus the scripted UI for
// messages.
class OwnersRegisterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    RegisterPlanModelClasses();
  }
  // An owner of kind 1, code 77, with the stands 12A1, 12Ab and 13B2.
  OwnersRegisterTest() {
    // SetNovyPrvek adds owner "77" and makes it Current, which is kept as owner_.
    owners_.SetNovyPrvek("77");
    owner_ = owners_.Current();
    owner_->SetPropertyText("MAJ_DRUH_C", "1");
    // The code is written with a leading blank, and lookups below still find it by "77".
    owner_->SetPropertyText("MAJ_KOD_C", " 77");
    owner_->SetPropertyText("OLH_C", "main");
    owner_->SetPropertyText("OLH1_C", "first");
    owner_->SetPropertyText("OLH2_C", "second");
    // Each tuple is compartment, sub-compartment, stand and group, giving stands 12A1, 12Ab and
    // 13B2.
    for (auto [odd, dil, por, psk] : {std::tuple{12, "A", "", "1"}, std::tuple{12, "A", "b", ""},
                                      std::tuple{13, "B", "", "2"}}) {
      auto* stand = new TMajPoPorostech();
      // The record starts with owner kind 1 and code 77, then the location fields in that order.
      stand->zaznam_ = {1, 77, odd, dil, por, psk};
      owner_->Porosty()->SetNextElement(stand);
    }
  }
  std::string Manager(int odd, const std::string& dil, const std::string& por,
                      const std::string& psk) {
    // The kind is passed as "1 " with a trailing blank. The location goes in reverse order: group,
    // stand, sub-compartment, compartment.
    return plan_model::OLHzRegistru(&owners_, "1 ", "77", psk, por, dil, odd);
  }
  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  TmajetkyMN owners_;
  Tmajetky* owner_ = nullptr;
};

TEST_F(OwnersRegisterTest, OwnerFields) {
  Tmajetky fresh;
  EXPECT_EQ(fresh.GetPropertyText("MAJ_DRUH_C"), "0");
  // A fresh owner reads kind 0, and MAJ_KOD_C0 reads the ten-character "0000099999".
  EXPECT_EQ(fresh.GetPropertyText("MAJ_KOD_C0"), "0000099999");
  fresh.SetPropertyText("ODB_SPR_C", "manager");
  // ODB_SPR_C and OLH_C read and write the same value.
  EXPECT_EQ(fresh.GetPropertyText("OLH_C"), "manager");
  EXPECT_EQ(fresh.GetPropertyText("PSC_txt_C"), "");  // a postcode of 0 reads empty
  // The postcode text keeps everything as written, while PSC_C gets only the digits before "@",
  // with the blank dropped.
  fresh.SetPropertyText("PSC_txt_C", "530 02@Pardubice");
  EXPECT_EQ(fresh.GetPropertyText("PSC_C"), "53002");
  EXPECT_EQ(fresh.GetPropertyText("PSC_txt_C"), "530 02@Pardubice");
  fresh.SetPropertyText("LesniPoz_C", "1.234567");
  // The value is kept to four decimals: 1.234567 reads 1.2346.
  EXPECT_EQ(fresh.GetPropertyText("LesniPoz_C"), "1.2346");
  // Each stand is written with a leading blank, and a manager list that was never set reads empty.
  EXPECT_EQ(owner_->GetPropertyText("NamePorostu"), " 12A1 12Ab 13B2");
  EXPECT_EQ(owner_->GetPropertyText("NamePorostuOLH1"), "");
}

TEST_F(OwnersRegisterTest, NamePorostuListsAtMostAHundredStands) {
  Tmajetky owner;
  for (int i = 1; i <= 101; ++i) {
    auto* stand = new TMajPoPorostech();
    stand->zaznam_.odd = i;
    owner.Porosty()->SetNextElement(stand);
    // At 100 stands the list still holds the stands, which carry only a compartment number. The
    // 101st turns the whole text into the fixed warning.
    if (i == 100) EXPECT_EQ(owner.NamePorostu().substr(0, 7), " 1 2 3 ");
  }
  EXPECT_EQ(owner.NamePorostu(), W("příliš mnoho"));
}

TEST_F(OwnersRegisterTest, ManagerListsDecideTheManagerOfAStand) {
  // With no per-manager lists, the stand falls to the main manager, and an unknown owner code
  // gives an empty name.
  EXPECT_EQ(Manager(12, "A", "", "1"), "main");
  EXPECT_EQ(plan_model::OLHzRegistru(&owners_, "1", "78", "1", "", "A", 12), "");

  // A stand the owner does not hold is reported and not entered.
  owner_->SetPropertyText("NamePorostuOLH1", "12A1 14C1 ");
  // The stand the owner does not hold produces one message and is left out. The stored list is
  // normalised to " 12A1", with a leading blank and no trailing one.
  EXPECT_EQ(ui_.messages, std::vector<std::string>{W(" Porost \"14C1\" nepatří majiteli.")});
  EXPECT_EQ(owner_->GetPropertyText("NamePorostuOLH1"), " 12A1");
  // Group " 1" with a leading blank finds the same stand as "1".
  EXPECT_EQ(Manager(12, "A", "", " 1"), "first");

  // Given to manager 2, the stand leaves manager 1.
  owner_->SetPropertyText("NamePorostuOLH2", "12A1 12Ab");
  // Moving 12A1 to manager 2 empties list 1 down to a single blank.
  EXPECT_EQ(owner_->GetPropertyText("NamePorostuOLH1"), " ");
  EXPECT_EQ(owner_->GetPropertyText("NamePorostuOLH2"), " 12A1 12Ab");
  EXPECT_EQ(Manager(12, "A", "", "1"), "second");
  EXPECT_EQ(Manager(12, "A", "b", ""), "second");

  // Removing a stand is refused; a bad designation stops the write.
  ui_.messages.clear();
  // Dropping 12A1 from list 2 is refused. The next write fails on the lower-case sub-compartment
  // of "13b2". Each failure gives one message and leaves the list as it was.
  owner_->SetPropertyText("NamePorostuOLH2", "12Ab");
  owner_->SetPropertyText("NamePorostuOLH2", "12A1 12Ab 13b2");
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_TRUE(ui_.messages[0].starts_with(W("V porostech OLH nelze mazat, pokud")));
  EXPECT_TRUE(ui_.messages[1].starts_with(W("Chyba při vkládání porostu u OLH2:\"")));
  EXPECT_EQ(owner_->GetPropertyText("NamePorostuOLH2"), " 12A1 12Ab");
}

// Rows are appended first and given ODD afterwards, so the set re-sorts when ODD changes. Equal
// compartments keep their insertion order, which puts "r21" before "r23".
TEST_F(OwnersRegisterTest, TransformationRowsStaySortedByCompartment) {
  TTransforDleMajiteleMN rows;
  for (const char* odd : {"5", "2", "9", "2"}) {
    auto* row = new TTransforDleMajitele();
    row->SetName(std::string("r") + odd + std::to_string(rows.GetCount()));
    rows.SetNextElement(row);
    row->SetPropertyText("ODD", odd);
  }
  std::vector<std::string> order;
  for (TElement* row : rows.Members()) order.push_back(row->GetPropertyText("ODD"));
  EXPECT_EQ(order, (std::vector<std::string>{"2", "2", "5", "9"}));
  EXPECT_EQ(rows.Members()[0]->GetName(), "Transf r21");

  auto* row = static_cast<TTransforDleMajitele*>(rows.Members()[0]);
  // Zmena_nazev starts as "nezmenilse" and takes the new text as written.
  EXPECT_EQ(row->GetPropertyText("Zmena_nazev"), "nezmenilse");
  row->SetPropertyText("Zmena_nazev", "BudeSmazan");
  EXPECT_EQ(row->GetPropertyText("Zmena_nazev"), "BudeSmazan");
}

}  // namespace
}  // namespace lhx
