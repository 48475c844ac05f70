// The round trip through lhx-cli: the sample plan exported (X1), imported into a new plan
// database, exported again (X2), imported and exported (X3). X3 equals X2 byte for byte; X2
// differs from X1 only in the values the import recomputes or the plan tables cannot hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_directory.h"

namespace lhx::islhc {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void RunCli(const std::string& arguments) {
  const std::string command = std::string(LHX_CLI) + " " + arguments + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::vector<std::string> Tags(const std::string& xml) {
  std::vector<std::string> tags;
  std::istringstream in(xml);
  for (std::string tag; std::getline(in, tag, '>');) tags.push_back(tag);
  return tags;
}

std::map<std::string, std::string> Attributes(const std::string& tag) {
  static const std::regex attribute(R"((\w+)="([^"]*)\")");
  std::map<std::string, std::string> values;
  for (std::sregex_iterator i(tag.begin(), tag.end(), attribute), end; i != end; ++i)
    values[(*i)[1]] = (*i)[2];
  return values;
}

TEST(PlanRoundTrip, ExportImportExportIsStable) {
  testing::TempDirectory temp;
  const fs::path root = temp.path();
  const std::string samples = LHX_SAMPLES_DIR;
  RunCli("export " + samples + "/PLAN98 " + root.string() + "/x1");
  const auto import_into = [&](const std::string& plan, const std::string& xml) {
    RunCli("new-plan " + root.string() + "/" + plan + "/plan");
    // The shared tables of the office, which the exchange file does not carry.
    fs::remove_all(root / plan / "PHS");
    fs::copy(samples + "/PHS", root / plan / "PHS");
    RunCli("import " + root.string() + "/" + xml + "/ISHULXML/602.xml " + root.string() + "/" +
           plan + "/plan");
  };
  import_into("p1", "x1");
  // The office's shared tables keep what the exchange file carries of them: the management
  // sets their share of soil-improving species (POD_MEL_DR, the sets' MZD), the forest
  // managers their district office (OKR_URAD).
  const auto column = [&](const std::string& table, size_t index) {
    const fs::path listing = root / "listing.csv";
    RunCli("table " + table + " > " + listing.string() + " 2>/dev/null; true");
    std::vector<std::string> values;
    std::istringstream in(Slurp(listing));
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> cells;
      std::istringstream row(line);
      for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
      values.push_back(cells.size() > index ? cells[0] + ":" + cells[index] : line);
    }
    return values;
  };
  for (const auto& [table, index] : {std::pair{"/PHS/TAB_HS.DB", 5}, {"/PHS/OLH.DB", 3}}) {
    const auto imported = column(root.string() + "/p1" + table, index);
    EXPECT_EQ(imported, column(samples + table, index)) << table;
    EXPECT_GT(imported.size(), 1u);
  }
  RunCli("export " + root.string() + "/p1/plan " + root.string() + "/x2");
  import_into("p2", "x2");
  RunCli("export " + root.string() + "/p2/plan " + root.string() + "/x3");

  const std::string x1 = Slurp(root / "x1/ISHULXML/602.xml");
  const std::string x2 = Slurp(root / "x2/ISHULXML/602.xml");
  EXPECT_TRUE(x2 == Slurp(root / "x3/ISHULXML/602.xml"));

  // Species values completed from the growth tables on import, the selection structure kept
  // to the one character of its column, the processing state an imported plan starts without,
  // an afforestation area recomputed from its share.
  const std::set<std::pair<std::string, std::string>> expected = {
      {"DRV", "ZAS_TAB_HA"}, {"DRV", "VYCETNI_ZAKLADNA"}, {"DRV", "POCET_KMENU"},
      {"DRV", "VYB_STR"},    {"DRV", "DR_STAV_ZPRAC"},    {"ZAL", "ZAL_P"}};
  const std::vector<std::string> tags1 = Tags(x1);
  const std::vector<std::string> tags2 = Tags(x2);
  ASSERT_EQ(tags1.size(), tags2.size());
  for (size_t i = 0; i < tags1.size(); ++i) {
    if (tags1[i] == tags2[i]) continue;
    const size_t open = tags1[i].find('<') + 1;
    const std::string element = tags1[i].substr(open, tags1[i].find_first_of(" /", open) - open);
    const auto a1 = Attributes(tags1[i]);
    const auto a2 = Attributes(tags2[i]);
    for (const auto& [name, value] : a1) {
      const auto other = a2.find(name);
      if (other != a2.end() && other->second == value) continue;
      EXPECT_TRUE(expected.count({element, name}))
          << "unexpected difference in " << name << ": " << tags1[i] << " / " << tags2[i];
    }
  }
}

}  // namespace
}  // namespace lhx::islhc
