/*
 * Checks the reading of FST plan files. FstFile parses data and code-list files and reports header
 * counts that disagree with the content. FstDecimal, FstInteger and NormalizeFstPsk parse numbers
 * and designations. FstDirectoryReader merges stand values from the stand file and the land file.
 * In a full round trip the plan builder writes a generated plan in three FST layouts, and the
 * reader must load every compartment whole, also from lower-case file names. FstTest registers the
 * framework and plan-model classes once per suite, routes messages into a ScriptedUi and gives
 * each test its own temporary directory.
 */
#include "plan_sources/fst/fst_directory_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/class_registry.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/fst/fst_file.h"
#include "plan_sources/fst/fst_import.h"
#include "plan_tree_count.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/number_settings.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"

namespace lhx::plan_sources {
namespace {

using platform::W;

class FstTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    RegisterPlanModelClasses();
  }
  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  testing::TempDirectory temp_;
};

std::string DataFile(const std::string& count, const std::string& records) {
  // A data file header: two fixed lines, the column count, the column names, the record count,
  // then the records, all CRLF-terminated.
  return "|\r\n,\r\n2\r\nodd\r\nPSK\r\n" + count + "\r\n" + records;
}

TEST_F(FstTest, HeaderCountsAreCheckedAndBadRecordsListedTogether) {
  // The records that are there are read whatever the header announces.
  FstFile more("PP.FST", DataFile("3", "1|a\r\n1|b\r\n2|c\r\n2|d\r\n3|e\r\n"),
               FstFile::Kind::kData);
  // All five records are read although the header announces 3; Problem names both counts.
  EXPECT_EQ(more.RecordCount(), 5u);
  EXPECT_NE(more.Problem().find(W("ohlašuje 3 záznamů, soubor jich obsahuje 5")),
            std::string::npos);
  // Column names are read back in upper case.
  EXPECT_EQ(more.Columns(), (std::vector<std::string>{"ODD", "PSK"}));

  // A negative or oversized column count, a negative record count, a non-number and an empty file
  // each give no records, no columns and a "damaged" problem.
  for (const char* header : {"|\r\n,\r\n-2\r\n", "|\r\n,\r\n99999999999\r\nODD\r\n1\r\n",
                             "|\r\n,\r\n1\r\nODD\r\n-1\r\n1\r\n", "|\r\n,\r\nx\r\n", ""}) {
    FstFile damaged("PP.FST", header, FstFile::Kind::kData);
    EXPECT_EQ(damaged.RecordCount(), 0u) << header;
    EXPECT_TRUE(damaged.Columns().empty()) << header;
    EXPECT_NE(damaged.Problem().find(W("poškozen")), std::string::npos) << header;
  }

  // A code list starts with its name, the column count, the column names and a separator line,
  // then the count and the records.
  FstFile list("Cis_055.FST", "Cis_055\r\n2\r\nKOD\r\nPOPIS\r\n|\r\n3\r\n1|a\r\n2\r\n3|c|x\r\n",
               FstFile::Kind::kCodeList);
  EXPECT_EQ(list.CodeListName(), "Cis_055");
  EXPECT_EQ(list.RecordCount(), 3u);
  // The short and the long record are both collected in BadLengths, not reported one by one.
  EXPECT_EQ(list.BadLengths(), (std::vector<std::string>{W("Chybná délka řádku \"2\""),
                                                         W("Chybná délka řádku \"x\"")}));
  EXPECT_EQ(list.Value(1, 1), "");  // a short record has empty values after its last
  // Each split field is cut to 2000 characters.
  EXPECT_EQ(SplitFstRecord(std::string(2500, 'x'), '|').front().size(), 2000u);
}

TEST_F(FstTest, NumbersAndDesignations) {
  // FstDecimal accepts a point or a comma and drops blanks whatever the platform separator is; the
  // setting is restored so that later tests are unaffected.
  const char saved = platform::DecimalSeparator();
  platform::SetDecimalSeparator(',');
  EXPECT_DOUBLE_EQ(FstDecimal("1.25"), 1.25);
  EXPECT_DOUBLE_EQ(FstDecimal(" 1 234,5 "), 1234.5);
  platform::SetDecimalSeparator(saved);
  EXPECT_DOUBLE_EQ(FstDecimal("0,75"), 0.75);
  EXPECT_EQ(FstDecimal("nezj."), 0);
  EXPECT_EQ(FstInteger(""), 0);
  EXPECT_EQ(FstInteger("nezj."), 0);
  // FstInteger drops inner blanks too, and words such as "nezj." read as 0.
  EXPECT_EQ(FstInteger(" 1 2 "), 12);

  // Designations are padded like stand-group keys, and a slash or backslash becomes " / ".
  const std::pair<const char*, const char*> designations[] = {
      {"1", " 1 "},  {"1a", " 1a"},      {"a1", "a1 "},        {"A1", "a1 "},
      {"12", "12 "}, {"2/1", " 2 / 1 "}, {"2\\1a", " 2 / 1a"}, {"abcd", "abcd"}};
  for (const auto& [in, out] : designations) EXPECT_EQ(NormalizeFstPsk(in), out) << in;
}

// A stand with non-stocked land only has its stand values in BZL.FST; a stand with stand
// groups keeps those of PP.FST.
TEST_F(FstTest, AStandOfLandOnlyTakesItsValuesFromTheLandFile) {
  const auto write = [&](const char* name, const std::string& text) {
    // Written in binary mode so that the CRLF line ends reach the file unchanged.
    std::ofstream(std::filesystem::path(temp_ / name), std::ios::binary) << text;
  };
  write("PP.FST", "|\r\n,\r\n6\r\nODD\r\nDIL\r\nPOR\r\nPSK\r\nKATEGORIE\r\nSDR_POR\r\n1\r\n"
                  "1|a|1|1|10|P\r\n");
  // Part a has a stand group in PP.FST; part b appears only in BZL.FST, with other category and
  // SDR values.
  write("BZL.FST", "|\r\n,\r\n6\r\nODD\r\nDIL\r\nPOR\r\nBZL\r\nKATEGORIE\r\nSDR_POR\r\n2\r\n"
                   "1|a|1|1|32a|V\r\n1|b|1|1|32a|V\r\n");
  FstDirectoryReader source(temp_.path(), FstLayout::k1998);
  TLHC unit;
  std::unique_ptr<TOddeleni> odd(source.NactiPrvniOddeleni(&unit));
  ASSERT_NE(odd, nullptr);
  ASSERT_EQ(odd->Dilce().size(), 2u);
  const auto values = [](TDilec* dil) {
    TPorost* stand = dil->Porosty().at(0);
    return stand->GetPropertyText("SDR_POR") + " " + stand->GetPropertyText("HlavniKATEGORIE");
  };
  EXPECT_EQ(values(odd->Dilce()[0]), "P 10");
  EXPECT_EQ(values(odd->Dilce()[1]), "V 32a");
}

// The builder's plan with the situations of real plans (unsorted files, decimal commas,
// words for numbers, a compartment only in JP.FST) reads whole in every FST layout.
TEST_F(FstTest, EveryCompartmentOfTheBuilderPlanIsRead) {
  planbuilder::GeneratorOptions options;
  options.compartments = 4;
  options.groups_per_compartment = 4;
  options.situations = true;
  const auto plan = planbuilder::GeneratePlan(options);
  planbuilder::WritePlanForms(plan, temp_.path(), {"fst97", "fst98", "fst2000"});

  std::vector<std::string> expected;
  for (const auto& odd : plan.compartments) {
    // Compartments with groups or non-remaining land are expected, keyed right-aligned to width
    // three and sorted for comparison with SeznamOddeleni.
    bool held = false;  // remaining land alone has no FST file
    for (const auto& dil : odd.parts)
      for (const auto& por : dil.stands) {
        held = held || !por.groups.empty();
        for (const auto& land : por.land)
          held = held || land.kind != planbuilder::LandKind::kRemaining;
      }
    if (held)
      expected.push_back(std::string(3 - std::to_string(odd.number).size(), ' ') +
                         std::to_string(odd.number));
  }
  std::sort(expected.begin(), expected.end());
  // Offices write the file names in lower case too.
  namespace fs = std::filesystem;
  // A lower-case copy of the FST98 files checks that file names are found regardless of case.
  fs::create_directory(temp_ / "fst98lower");
  for (const auto& entry : fs::directory_iterator(temp_ / "FST98")) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    fs::copy_file(entry.path(), fs::path(temp_ / "fst98lower") / name);
  }

  // FST2000 is read with the 1998 layout.
  for (auto [dir, layout] : {std::pair{"FST97", FstLayout::k1997},
                             {"FST98", FstLayout::k1998},
                             {"FST2000", FstLayout::k1998},
                             {"fst98lower", FstLayout::k1998}}) {
    SCOPED_TRACE(dir);
    // Messages are cleared per layout so that each layout must read without any message.
    ui_.messages.clear();
    FstDirectoryReader source(temp_ / dir, layout);
    ASSERT_TRUE(source.Opened());
    EXPECT_EQ(source.SeznamOddeleni(), expected);
    TLHC unit;
    size_t loaded = 0;
    for (TOddeleni* odd = source.NactiPrvniOddeleni(&unit); odd != nullptr;
         odd = source.NactiDalsiOddeleni(&unit)) {
      // Each compartment the reader returns is owned by the caller and freed here.
      std::unique_ptr<TOddeleni> owned(odd);
      const auto& truth = *std::find_if(plan.compartments.begin(), plan.compartments.end(),
                                        [&](const auto& c) { return c.number == odd->ODD(); });
      // The counts of the loaded tree must equal those of the generated compartment.
      EXPECT_EQ(CountTree(*odd), CountTree(truth, false)) << odd->ODD();
      ++loaded;
    }
    EXPECT_TRUE(source.JeKonecOddeleni());
    EXPECT_EQ(loaded, expected.size());
    EXPECT_EQ(unit.LHC_KOD(), plan.unit.code);
    EXPECT_EQ(unit.GetPropertyText("LHC_NAZ"), plan.unit.name);
    // The data origin records IS 97 for the 1997 layout and IS 98 otherwise.
    EXPECT_EQ(unit.GetPropertyText("PUVOD_DAT"), layout == FstLayout::k1997 ? "IS 97" : "IS 98");
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front();
  }
}

TEST_F(FstTest, AMissingDirectoryIsReported) {
  FstDirectoryReader source(temp_ / "none", FstLayout::k1998);
  // A missing directory leaves the reader unopened and is reported once, with its path.
  EXPECT_FALSE(source.Opened());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], W("Adresář ISHÚL \"") + (temp_ / "none") + W("\" neexistuje."));
}

}  // namespace
}  // namespace lhx::plan_sources
