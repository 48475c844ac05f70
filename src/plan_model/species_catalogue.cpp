/*
 * Looks species abbreviations up in a catalogue map that is built on first use from the printed
 * catalogue lines, and maps growth groups and increment classes to their short names. Each lookup
 * pads and upper-cases its key the same way the map's keys were padded, so "sm", "SM" and "SM "
 * all find the same entry.
 */
#include "plan_model/species_catalogue.h"

#include <array>
#include <sstream>
#include <unordered_map>

#include "plan_model/species_tables.h"

namespace lhx::plan_model {
namespace {

struct CatalogueEntry {
  int growth_group;
  int increment_class;
};

// The catalogue by three-character abbreviation, built once from its printed lines.
const std::unordered_map<std::string, CatalogueEntry>& CatalogueByAbbreviation() {
  // The function-local static is initialised exactly once, on the first call; later calls return
  // the same map.
  static const auto catalogue = [] {
    std::unordered_map<std::string, CatalogueEntry> entries;
    for (const CatalogueLine& line : kSpeciesCatalogue) {
      std::istringstream words(line.abbreviations);
      std::string word;
      while (words >> word) {
        // A two-letter abbreviation gets a trailing blank, so every key the look-up builds is
        // three characters long.
        if (word.size() == 2) word += ' ';
        // emplace keeps the first entry if an abbreviation is repeated across lines.
        entries.emplace(word, CatalogueEntry{line.growth_group, line.increment_class});
      }
    }
    return entries;
  }();
  return catalogue;
}

// The catalogue entry of the abbreviation in its look-up form: a to z upper-cased, two
// characters padded with a blank. Null when there is none.
const CatalogueEntry* FindEntry(std::string_view abbreviation) {
  std::string key(abbreviation);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (key.size() == 2) key += ' ';
  const auto& catalogue = CatalogueByAbbreviation();
  auto found = catalogue.find(key);
  return found == catalogue.end() ? nullptr : &found->second;
}

}  // namespace

int GrowthGroupOf(std::string_view abbreviation) {
  // Cutting to three characters lets a longer text match; "SMPX" finds the entry for "SMP".
  const CatalogueEntry* entry = FindEntry(abbreviation.substr(0, 3));
  return entry ? entry->growth_group : kUnknownGrowthGroup;
}

int IncrementClassOf(std::string_view abbreviation) {
  const CatalogueEntry* entry = FindEntry(abbreviation);
  // 4 is the fallback class, and IncrementClassKey maps it to "XXX", so a growth-table search for
  // an unknown species uses that key.
  return entry ? entry->increment_class : 4;
}

std::string GrowthGroupName(int group) {
  static constexpr std::array<const char*, kGrowthGroupCount> kNames = {
      "SM", "BO", "MD", "JD", "DB", "BK", "JS", "BR", "OL", "TP", "HB", "AK", "DG", "KR"};
  if (group < 0 || group >= kGrowthGroupCount) return "XXX";
  return kNames[static_cast<size_t>(group)];
}

std::string IncrementClassKey(int increment_class) {
  static constexpr std::array<const char*, 4> kKeys = {"SM", "BO", "BK", "DB"};
  if (increment_class < 0 || increment_class >= 4) return "XXX";
  return kKeys[static_cast<size_t>(increment_class)];
}

bool IsConiferGroup(int group) {
  // For example, group 12 (DG) counts as a conifer and group 4 (DB) does not.
  return (group >= 0 && group < 4) || group == 12;
}

bool IsConifer(std::string_view abbreviation) {
  return IsConiferGroup(GrowthGroupOf(abbreviation));
}

}  // namespace lhx::plan_model
