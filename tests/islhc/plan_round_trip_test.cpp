// Round trips through lhx-cli: a plan exported (X1), imported into a new plan database (with
// the empty shared tables new-plan makes) and exported again (X2), and once more (X3). X2 has
// every element of X1 with the same attributes but the values the import recomputes; X3
// equals X2 byte for byte. Both the bundled sample and a generated plan with the builder's
// situations (multi-line notes, selection codes "V", management sets above 1000) go round.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/text_encoding.h"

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

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
};

// The start tags of a file in order.
std::vector<Element> Elements(const std::string& xml) {
  static const std::regex attribute(R"((\w+)="([^"]*)\")");
  std::vector<Element> elements;
  for (size_t open = xml.find('<'); open != std::string::npos; open = xml.find('<', open + 1)) {
    if (open + 1 >= xml.size() || std::string("/?!").find(xml[open + 1]) != std::string::npos)
      continue;
    const std::string tag = xml.substr(open + 1, xml.find('>', open) - open - 1);
    Element e;
    e.name = tag.substr(0, tag.find_first_of(" /\r\n"));
    for (std::sregex_iterator i(tag.begin(), tag.end(), attribute), end; i != end; ++i)
      e.attributes[(*i)[1]] = (*i)[2];
    elements.push_back(std::move(e));
  }
  return elements;
}

std::map<std::string, int> Kinds(const std::vector<Element>& elements) {
  std::map<std::string, int> kinds;
  for (const Element& e : elements) ++kinds[e.name];
  return kinds;
}

// The values the import recomputes by the plan's rules instead of taking them from the file
// (listed in the README): a species' table volume, stem count and basal area are completed
// from the growth tables, and the processing state of a species is not carried over.
const std::set<std::pair<std::string, std::string>> kRecomputed = {{"DRV", "ZAS_TAB_HA"},
                                                                   {"DRV", "POCET_KMENU"},
                                                                   {"DRV", "VYCETNI_ZAKLADNA"},
                                                                   {"DRV", "DR_STAV_ZPRAC"}};

// Exports the plan directory, then twice imports the last export into a new plan and exports
// that; answers the three files.
std::vector<std::string> RoundTrips(const fs::path& root, const fs::path& plan) {
  std::vector<std::string> files;
  fs::path source = plan;
  for (int i = 1; i <= 3; ++i) {
    const fs::path out = root / ("x" + std::to_string(i));
    RunCli("export " + source.string() + " " + out.string());
    for (const auto& entry : fs::directory_iterator(out / "ISHULXML")) {
      if (entry.path().extension() == ".xml") files.push_back(Slurp(entry.path()));
    }
    if (i == 3) break;
    source = root / ("p" + std::to_string(i)) / "plan";
    RunCli("new-plan " + source.string());
    RunCli("import " + (out / "ISHULXML").string() + "/*.xml " + source.string());
  }
  return files;
}

// X2 against X1: the same elements in the same order, their attributes equal but the
// recomputed ones; X3 equals X2.
void ExpectSamePlan(const std::vector<std::string>& files) {
  ASSERT_EQ(files.size(), 3u);
  const std::vector<Element> first = Elements(files[0]);
  const std::vector<Element> second = Elements(files[1]);
  EXPECT_EQ(Kinds(first), Kinds(second));
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].name, second[i].name) << "element " << i;
    std::set<std::string> names;
    for (const auto& [name, value] : first[i].attributes) names.insert(name);
    for (const auto& [name, value] : second[i].attributes) names.insert(name);
    for (const std::string& name : names) {
      const auto a = first[i].attributes.find(name);
      const auto b = second[i].attributes.find(name);
      if (a != first[i].attributes.end() && b != second[i].attributes.end() &&
          a->second == b->second)
        continue;
      EXPECT_TRUE(kRecomputed.count({first[i].name, name}))
          << "element " << i << " " << first[i].name << " " << name << ": \""
          << (a == first[i].attributes.end() ? "(none)" : a->second) << "\" / \""
          << (b == second[i].attributes.end() ? "(none)" : b->second) << "\"";
    }
  }
  EXPECT_TRUE(files[1] == files[2]) << "a second round trip changes the file";
}

int Count(const std::map<std::string, int>& kinds, const std::string& name) {
  const auto it = kinds.find(name);
  return it == kinds.end() ? 0 : it->second;
}

TEST(PlanRoundTrip, SamplePlanKeepsItsElementsAndCodeLists) {
  testing::TempDirectory temp;
  const std::vector<std::string> files =
      RoundTrips(temp.path(), fs::path(LHX_SAMPLES_DIR) / "PLAN98");
  ExpectSamePlan(files);
  ASSERT_FALSE(files.empty());
  // The code lists travel only in the file: a new plan has none of its own.
  const std::vector<Element> elements = Elements(files[0]);
  const std::map<std::string, int> kinds = Kinds(elements);
  for (const char* list : {"HS", "MZD", "OU1", "OU2", "OLH"}) EXPECT_GT(Count(kinds, list), 0) << list;
  EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [](const Element& e) {
    return e.name == "POR" && e.attributes.count("OLH_LIC") && !e.attributes.at("OLH_LIC").empty();
  }));
}

TEST(PlanRoundTrip, GeneratedPlanWithTheSituationsKeepsItsElements) {
  testing::TempDirectory temp;
  planbuilder::GeneratorOptions options;
  options.compartments = 3;
  options.groups_per_compartment = 10;
  options.seed = 3;
  options.situations = true;
  planbuilder::WritePlanForms(planbuilder::GeneratePlan(options), fs::path(temp.path()) / "generated",
                              {"rux98", "phs"});
  const std::vector<std::string> files = RoundTrips(temp.path(), fs::path(temp.path()) / "generated/PLAN98");
  ExpectSamePlan(files);
  ASSERT_FALSE(files.empty());
  // What the situations put there: a note of eight lines (all three ways of joining them), a
  // selection code "V", a management set above 1000.
  using platform::W;
  EXPECT_NE(files[0].find(W("Bez dalších omezení")), std::string::npos);
  EXPECT_NE(files[0].find(W("nad potokem. Zmlazení")), std::string::npos);
  EXPECT_NE(files[0].find(W("novou linkou.@$ a Kalamitní")), std::string::npos);
  EXPECT_NE(files[0].find("VYB_STR=\"99\""), std::string::npos);
  EXPECT_NE(files[0].find("CISLO_HS=\"1055\""), std::string::npos);
}

}  // namespace
}  // namespace lhx::islhc
