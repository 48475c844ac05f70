/*
 * Checks how LHP 160 fixed-width records, written into files named by unit code and suffix, are
 * read back as a unit and its compartments. Rec and Base build the 160-character records, and the
 * fixture writes them into a temporary directory. Each test builds a reader on that directory,
 * lists the compartments, reads the first and then the next until the end, and checks the model
 * tree and the messages collected by the scripted UI. One test runs over a builder plan and
 * compares each compartment with what the builder generated.
 */
#include "plan_sources/lhp160/lhp160_directory_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "framework/class_registry.h"
#include "plan_model/afforestation.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/lhp160/lhp160_reader.h"
#include "plan_tree_count.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"

namespace lhx::plan_sources {
namespace {

using platform::W;

// A 160-character record with fields written at their 1-based positions.
struct Rec {
  // Starts as 160 spaces, so every field a test does not write reads as blank.
  std::string text = std::string(160, ' ');
  Rec& At(int from, const std::string& value) {
    // Overwrites value.size() characters from index from - 1, so At(14, "  7") fills columns 14 to
    // 16; the length stays 160 unless a value runs past column 160.
    text.replace(static_cast<size_t>(from - 1), value.size(), value);
    // Returning the record lets calls chain, as in Base.
    return *this;
  }
};

// Compartment 7, sub-compartment A, stand group 1 of owner kind 3, code 4215, with age 40.
Rec Base() {
  Rec r;
  // Column 14 holds the compartment and 17 the sub-compartment; the tests change 34, 41 and 57 to
  // give another stand group, a storey without age and another species.
  r.At(1, "Lesy ").At(6, "001234").At(12, "01").At(14, "  7").At(17, "A").At(18, "10");
  r.At(20, "315").At(34, "  1").At(37, "0200").At(41, "040").At(44, "123").At(151, "1");
  r.At(47, "10020").At(52, "3K1").At(57, "SM ").At(60, "060").At(78, "042").At(81, "00300");
  return r;
}

class Lhp160Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Framework classes are registered only when TElement is not found, so a process that already
    // registered them does not do it again.
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    RegisterPlanModelClasses();
  }
  void Write(const std::string& name, const std::vector<Rec>& records) {
    // Binary mode keeps the CRLF after each record as written; an empty list leaves an empty file.
    std::ofstream out(temp_ / name, std::ios::binary);
    for (const auto& r : records) out << r.text << "\r\n";
  }
  Lhp160Options Options() {
    // The callback supplies the date the unit gets as LHP_OD, checked as 1.2.2003 below.
    return {temp_.path(), [] { return std::string("1.2.2003"); }};
  }

  platform::ScriptedUi ui_;
  // Installs ui_ for the fixture's lifetime so the reader's messages land in ui_.messages; it is
  // declared after ui_, which it refers to.
  platform::ScopedUi scoped_{ui_};
  testing::TempDirectory temp_;
};

TEST_F(Lhp160Test, RecordsBecomeStandsGroupsSpeciesAndInterventions) {
  Rec other = Base();
  other.At(20, "101").At(78, "000").At(57, "BK ").At(34, "  3");  // another owner: stand b
  Rec second = Base();
  second.At(57, "JD ").At(121, "3").At(122, "0050").At(86, "0504");
  Rec first = Base();
  first.At(121, "3").At(122, "0050");
  Rec bare = Base();  // a storey without age: afforestation lines only
  bare.At(34, "  2").At(41, "000").At(126, "0110030").At(133, "0710010");
  Write("1234.01V", {first, second, other, bare});

  Lhp160DirectoryReader source(temp_.path(), 1234, Options());
  // Compartments are listed by the three characters of column 14, padding kept.
  EXPECT_EQ(source.SeznamOddeleni(), (std::vector<std::string>{"  7"}));
  TLHC unit;
  // The caller owns the returned compartment; the unit passed in is filled from the same records.
  std::unique_ptr<TOddeleni> odd(source.NactiPrvniOddeleni(&unit));
  ASSERT_TRUE(odd);
  // The file holds only compartment 7, so the end is reached after the first read.
  EXPECT_TRUE(source.JeKonecOddeleni());
  EXPECT_EQ(unit.LHC_KOD(), 1234);
  // The name joins a fixed prefix, the six characters at column 6 and the five at column 1.
  EXPECT_EQ(unit.GetPropertyText("LHC_NAZ"), W("Ze staré věty :001234  Lesy "));
  EXPECT_EQ(unit.GetPropertyText("LHP_OD"), "1.2.2003");
  EXPECT_EQ(unit.GetPropertyText("PUVOD_DAT"), "LHP 160");

  ASSERT_EQ(odd->Dilce().size(), 1u);
  const auto stands = odd->Dilce()[0]->Porosty();
  // first, second and bare keep Base's owner fields and form stand a; other changes them and
  // becomes stand b.
  ASSERT_EQ(stands.size(), 2u);
  TPorost& a = *stands[0];
  EXPECT_EQ(a.POR(), "a");
  EXPECT_EQ(a.MAJ_DRUH(), 3);
  EXPECT_EQ(a.MAJ_KOD(), 4215);
  EXPECT_EQ(stands[1]->POR(), "b");
  EXPECT_EQ(stands[1]->MAJ_KOD(), 1);
  // SM from first, JD from second and BK from other; bare adds none.
  EXPECT_EQ(CountTree(*odd).species, 3);

  auto groups = a.PorostniSkupinaMN()->Members();
  // Stand group 1 holds first and second, group 2 holds bare.
  ASSERT_EQ(groups.size(), 2u);
  auto* storey = static_cast<TPorostniSkupina*>(groups[0])->EtazMN()->Members()[0];
  EXPECT_EQ(storey->GetPropertyText("HS"), "1123");
  EXPECT_EQ(storey->GetPropertyText("OBMYTI"), "100");
  EXPECT_EQ(storey->GetPropertyText("OBN_DOBA"), "20");
  EXPECT_EQ(storey->GetPropertyText("PRO_P"), "1");
  EXPECT_EQ(storey->GetPropertyText("PRO_NAL"), "1");
  EXPECT_EQ(storey->GetPropertyText("PRO_POC"), "2");
  auto species = static_cast<TEtaz*>(storey)->DrevinaMN()->Members();
  ASSERT_EQ(species.size(), 2u);
  EXPECT_EQ(species[0]->GetPropertyText("DR_ZAS_HA"), "150");  // 300 on 2.00 ha
  auto* damage = static_cast<TDrevina*>(species[1])->PoskozeniMN()->Members()[0];
  EXPECT_EQ(damage->GetPropertyText("POSKOZ_D"), "5");
  EXPECT_EQ(damage->GetPropertyText("POSKOZ_R"), "40");

  auto* bare_storey = static_cast<TPorostniSkupina*>(groups[1])->EtazMN()->Members()[0];
  // A storey with age 000 carries no species record; its columns 126 and 133 give two
  // afforestation lines instead.
  EXPECT_TRUE(static_cast<TEtaz*>(bare_storey)->DrevinaMN()->Members().empty());
  auto plantings = static_cast<TEtaz*>(bare_storey)->ZalesneniMN()->Members();
  ASSERT_EQ(plantings.size(), 2u);
  EXPECT_EQ(plantings[0]->GetPropertyText("ZAL_DR"), "SM");
  EXPECT_EQ(plantings[0]->GetPropertyText("ZAL_DR_P"), "75");
  EXPECT_EQ(plantings[1]->GetPropertyText("ZAL_DR"), "");  // species number 7
  EXPECT_EQ(plantings[1]->GetPropertyText("ZAL_DR_P"), "25");
}

TEST_F(Lhp160Test, DamagedInputEndsWithAMessageAndLosesNoOtherCompartment) {
  Rec a = Base();
  Rec b = Base();
  b.At(17, "B");
  Rec back = Base();  // sub-compartment A again after B
  Rec six = Base();
  six.At(14, "  6");  // before the compartment that comes first
  Rec shorter;
  shorter.text = Base().text.substr(0, 40);
  // back repeats sub-compartment A of compartment 7 after B; six comes after 7 in the file.
  Write("1234.01V", {a, b, back, six});
  Write("1234.03V", {shorter});
  {
    // Description records: a length byte of 200 reads as 88.
    std::ofstream tlh(temp_ / "123401.tlh", std::ios::binary);
    std::string record(801, ' ');
    record[89] = static_cast<char>(200);
    tlh << record;
  }
  // An empty file; the first message names it.
  Write("1234.05V", {});

  Lhp160DirectoryReader source(temp_.path(), 1234, Options());
  // Compartment 6 is listed before 7 although its record comes last in the file.
  EXPECT_EQ(source.SeznamOddeleni(), (std::vector<std::string>{"  6", "  7"}));
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_NE(ui_.messages[0].find("1234.05V"), std::string::npos);
  // A null unit is accepted when only compartments are wanted.
  std::unique_ptr<TOddeleni> six_read(source.NactiPrvniOddeleni(nullptr));
  EXPECT_EQ(six_read->ODD(), 6);
  // The stand text comes from 123401.tlh: a fixed prefix followed by 88 spaces.
  EXPECT_EQ(six_read->Dilce()[0]->Porosty()[0]->POR_TEXT()[0],
            W("Popis porostu: ") + std::string(88, ' '));
  std::unique_ptr<TOddeleni> seven(source.NactiDalsiOddeleni());
  // Sub-compartments A and B only; the repeated A is not added.
  EXPECT_EQ(seven->Dilce().size(), 2u);
  EXPECT_EQ(ui_.messages.back(), W("nelze přidat stejný dílec") + "   7A");
  EXPECT_TRUE(source.JeKonecOddeleni());
}

// A compartment whose records lie in two files, both with sub-compartment A: the second
// file's stand groups join the sub-compartment the first file made.
TEST_F(Lhp160Test, ASubCompartmentSplitBetweenFilesIsReadWhole) {
  Rec second = Base();
  second.At(34, "  2");
  Write("1234.01V", {Base()});
  Write("1234.02V", {second});
  Lhp160DirectoryReader source(temp_.path(), 1234, Options());
  std::unique_ptr<TOddeleni> seven(source.NactiPrvniOddeleni(nullptr));
  ASSERT_NE(seven, nullptr);
  ASSERT_EQ(seven->Dilce().size(), 1u);
  size_t groups = 0;
  for (TPorost* stand : seven->Dilce()[0]->Porosty())
    groups += static_cast<size_t>(stand->PorostniSkupinaMN()->PocetPrvku());
  EXPECT_EQ(groups, 2u);
  // The streamed message is built only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front();
}

TEST_F(Lhp160Test, BuilderPlanWithASplitCompartmentReadsWhole) {
  planbuilder::GeneratorOptions options;
  options.compartments = 4;
  options.groups_per_compartment = 4;
  options.situations = true;
  const auto plan = planbuilder::GeneratePlan(options);
  planbuilder::WritePlanForms(plan, temp_.path(), {"lhp160"});

  Lhp160DirectoryReader source(temp_ / "LHP160", plan.unit.code, Options());
  ASSERT_EQ(source.Files().size(), 2u);
  // The builder spreads one compartment over two files; the second has suffix 3.
  EXPECT_EQ(source.Files()[1].suffix, 3);
  TLHC unit;
  size_t loaded = 0;
  for (TOddeleni* odd = source.NactiPrvniOddeleni(&unit); odd != nullptr;
       odd = source.NactiDalsiOddeleni()) {
    // Each returned compartment is owned and freed within its own pass of the loop.
    std::unique_ptr<TOddeleni> owned(odd);
    const auto& truth = *std::find_if(plan.compartments.begin(), plan.compartments.end(),
                                      [&](const auto& c) { return c.number == odd->ODD(); });
    EXPECT_EQ(CountTree(*odd), CountTree(truth, true)) << odd->ODD();
    ++loaded;
  }
  // Every listed compartment is read once, none skipped.
  EXPECT_EQ(loaded, source.SeznamOddeleni().size());
  EXPECT_EQ(unit.LHC_KOD(), plan.unit.code);
}

TEST(Lhp160Species, NumbersGiveAbbreviations) {
  // 1, 10 and 99 give abbreviations padded to three characters; 7, 0, 100 and -1 give three
  // spaces.
  const std::pair<int, const char*> cases[] = {{1, "SM "}, {10, "JD "},  {99, "SOU"}, {7, "   "},
                                               {0, "   "}, {100, "   "}, {-1, "   "}};
  for (const auto& [number, abbreviation] : cases)
    EXPECT_EQ(ZkratkaDrevinyLHP(number), abbreviation) << number;
}

}  // namespace
}  // namespace lhx::plan_sources
