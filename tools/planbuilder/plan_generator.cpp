/*
 * Builds a synthetic forest management plan from GeneratorOptions, the same plan for the same
 * options and seed. GeneratePlan seeds one Rng and fills the unit header and the fixed lookup
 * tables (owners, cadastres, management sets, managers, org units). It then walks compartments,
 * sub-compartments and stands: MakeStand picks an owner and a cadastre, adds land units and calls
 * MakeGroup, which calls MakeStorey, which calls MakeSpecies. Every step draws from the one Rng in
 * call order, so adding, removing or reordering a draw changes every later value for a given seed.
 * After the optional reader situations are added, DividePartialAreas rescales each group's storey
 * areas, and the unit's felling totals are summed from the species records.
 */
#include "planbuilder/plan_generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "planbuilder/plan_situations.h"
#include "planbuilder/species_catalogue.h"
#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

using platform::W;

// A small fixed generator (splitmix64), so that a seed gives the same plan on every
// platform and library.
class Rng {
 public:
  // The seed is multiplied and offset before use; changing this changes the plan produced for
  // every seed, so existing recipes would no longer give the same plans.
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Inclusive range.
  int Range(int lo, int hi) {
    // Reduces Next() modulo the width of the range, e.g. Range(1, 9) gives 1 + Next() % 9; it
    // needs hi >= lo.
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // Draws 0..99 and compares, so Chance(0) is never true and Chance(100) is always true.
  bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }
  // Keeps the top 53 bits of Next(), which a double holds without rounding, before scaling them to
  // a fraction.
  double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
  template <typename T, size_t N>
  const T& Pick(const std::array<T, N>& items) {
    // N is fixed at compile time, so the index always falls inside the array.
    return items[Next() % N];
  }

 private:
  uint64_t state_;
};

double Round2(double v) {
  // nearbyint follows the current rounding mode, round-to-nearest-even by default: 0.125 * 100 =
  // 12.5 becomes 12, so the result is 0.12.
  return std::nearbyint(v * 100.0) / 100.0;
}

// Species mixes by site: a main species and its usual companions.
constexpr std::array<std::array<const char*, 4>, 8> kMixes = {{
    {"SM", "JD", "BK", "MD"},
    {"SM", "BO", "BR", "MD"},
    {"BK", "JD", "SM", "JV"},
    {"BO", "DB", "BR", "SM"},
    {"DBS", "HB", "LP", "BO"},
    {"SM", "BK", "JS", "KL"},
    {"DG", "SM", "BK", "MD"},
    {"OL", "JS", "VR", "SM"},
}};

// MakeGroup takes the first two characters of the drawn type as the site group, so every entry
// needs at least two characters.
constexpr std::array<const char*, 12> kForestTypes = {"5S1", "5K2", "6K1", "5B3", "4S1", "6S1",
                                                      "5F2", "4B1", "7K1", "3S2", "5O1", "6V1"};
// Repeated entries weight the draw, so "10" comes up three times in six; MakeStand turns the first
// two characters into a number and a third letter into its place in the alphabet.
constexpr std::array<const char*, 6> kCategories = {"10", "10", "10", "32e", "21c", "32a"};
// MakeStand uses the first statute it draws as the stand's special status.
constexpr std::array<const char*, 5> kStatutes = {"1", "4", "12", "21", "31"};
// Repeats weight the urgency: 1 three times in six, 2 twice and 3 once.
constexpr std::array<const char*, 6> kUrgency = {"1", "2", "3", "1", "2", "1"};

// MakeStand reads the fourth value as owner.manager and copies it into the stand; it matches a
// code from MakeManagers or is empty.
std::vector<Owner> MakeOwners() {
  return {
      {1, 1, W("Lesy České republiky, s. p."), "1001"},
      {12, 2, W("Obec Horní Bečva"), "1002"},
      {101, 3, W("Jan Novák"), "1002"},
      {102, 3, W("Marie Dvořáková"), ""},
      {205, 4, W("Římskokatolická farnost Rožnov pod Radhoštěm"), "1003"},
      {31007, 3, W("Petr Šťastný a Žofie Šťastná"), "1003"},
  };
}

// MakeGroup and MakeLand store cadastre.code and add cadastre.orp to 200000 to form the forest
// office code.
std::vector<Cadastre> MakeCadastres() {
  return {{638889, W("Horní Bečva"), 7207},
          {626741, W("Dolní Bečva"), 7207},
          {732362, W("Prostřední Bečva"), 7207},
          {741892, W("Rožnov pod Radhoštěm"), 7207}};
}

// The set numbers are the same as kSets in MakeStorey, so every storey's management set names one
// of these entries.
std::vector<ManagementSet> MakeManagementSets() {
  return {
      {1,
       W("Exponovaná stanoviště nižších a středních poloh"),
       110,
       30,
       81,
       20,
       "",
       {"BK", "DB"},
       20,
       "1X1 2X1 3X1"},
      {21,
       W("Exponovaná stanoviště vyšších poloh"),
       130,
       40,
       91,
       25,
       "",
       {"BK", "JD", "JV"},
       25,
       "6A1 6A3"},
      {43,
       W("Kyselá stanoviště středních poloh"),
       110,
       30,
       81,
       20,
       "T",
       {"BK", "JD"},
       20,
       "4K1 4K2"},
      {45,
       W("Živná stanoviště středních poloh"),
       110,
       30,
       81,
       20,
       "",
       {"BK", "JD", "JV", "LP"},
       25,
       "4B1 4S1"},
      {53,
       W("Kyselá stanoviště vyšších poloh"),
       120,
       30,
       91,
       25,
       "",
       {"BK", "JD"},
       25,
       "5K1 5K2 6K1"},
      {55,
       W("Živná stanoviště vyšších poloh"),
       120,
       30,
       91,
       25,
       "",
       {"BK", "JD", "JV"},
       30,
       "5S1 5B3 6S1"},
      {57,
       W("Oglejená stanoviště vyšších poloh"),
       120,
       30,
       91,
       20,
       "",
       {"JD", "BK"},
       20,
       "5O1 5P1"},
      {59,
       W("Podmáčená stanoviště vyšších poloh"),
       120,
       30,
       91,
       20,
       "",
       {"JD", "OL"},
       20,
       "5G1 6G1"},
  };
}

std::vector<Manager> MakeManagers() {
  return {{"1001", W("Ing. Jiří Černý"), "60077344", "7207", "OLH-1200"},
          {"1002", W("Ing. Božena Křížová"), "", "7207", "OLH-1377"},
          {"1003", W("Lesní správa Rožnov, s.r.o."), "25874521", "7207", ""}};
}

std::vector<OrgUnit> MakeOrgUnits() {
  return {{1, 1, W("Lesní správa Rožnov")}, {1, 2, W("Lesní správa Frenštát")},
          {2, 11, W("Revír Kněhyně")},      {2, 12, W("Revír Čertův mlýn")},
          {2, 21, W("Revír Pustevny")},     {3, 111, W("Úsek Horní")}};
}

// Two thirds of the stand group designations are plain numbers, the rest a number with a
// letter; the designation stays unique within the stand.
std::string GroupCode(int index, Rng& rng) {
  // A letter code costs a second draw, so the choice shifts every later draw; index 0 gives "1" or
  // one of "1a" to "1d".
  if (rng.Chance(70)) return std::to_string(index + 1);
  return fmt::format("{}{}", index + 1, static_cast<char>('a' + rng.Range(0, 3)));
}

// Fills one species record of a storey from the storey's age, density and tending and renewal
// flags; group_area is the group's hectares, used to turn per-hectare stock into a total.
Species MakeSpecies(const char* abbreviation, int share, const Storey& storey, double group_area,
                    Rng& rng) {
  Species s;
  s.abbreviation = abbreviation;
  s.share = share;
  const SpeciesEntry* entry = FindSpecies(abbreviation);
  // An abbreviation missing from the catalogue is treated as broadleaved.
  bool conifer = entry && IsConifer(*entry);
  int age = storey.age;
  // Storeys younger than ten years get no mensuration values, so stock_total keeps its default and
  // the tending and renewal blocks below run only when it is above zero.
  if (age >= 10) {
    s.height = std::clamp(age / 4 + rng.Range(0, 6), 2, 42);
    s.diameter = std::clamp(age / 3 + rng.Range(0, 10), 2, 80);
    s.site_absolute = conifer ? rng.Range(20, 36) : rng.Range(18, 32);
    if (rng.Chance(30)) s.site_relative = rng.Range(1, 6);
    s.table_stock_ha = std::clamp(age * 4 + rng.Range(-20, 40), 0, 900);
    // Integer arithmetic in this order: table 400, density 7 and share 60 give 400 * 7 / 10 = 280,
    // then 280 * 60 / 100 = 168 per hectare.
    s.stock_ha = s.table_stock_ha * storey.density / 10 * share / 100;
    // With 168 per hectare on 2.35 ha, lround(394.8) gives 395.
    s.stock_total = static_cast<int>(std::lround(s.stock_ha * group_area));
    if (rng.Chance(40)) s.stems = rng.Range(50, 3000);
    if (rng.Chance(40)) s.basal_area = Round2(rng.Uniform() * 40.0);
  }
  // Each optional attribute stays empty most of the time; when Chance succeeds the Range call is
  // skipped, so the number of draws, and everything after, depends on these outcomes.
  s.genetic_class = rng.Chance(60) ? "" : std::string(1, "ABC"[rng.Range(0, 2)]);
  s.selection = rng.Chance(80) ? "" : (rng.Chance(50) ? "V" : std::to_string(rng.Range(1, 9)));
  s.origin = rng.Chance(70) ? "" : std::to_string(rng.Range(1, 4));
  s.pollution = rng.Chance(75) ? "" : (rng.Chance(50) ? "A" : "B");
  // One record in ten has dry wood; a fifth of those are fully dry (100), the rest 1 to 30
  // percent.
  s.dry_percent = rng.Chance(90) ? 0 : (rng.Chance(20) ? 100 : rng.Range(1, 30));
  s.quality = rng.Chance(70) ? "" : std::string(1, "ABC"[rng.Range(0, 2)]);
  if (rng.Chance(20)) s.vi = Round2(rng.Uniform() * 3.0);
  if (rng.Chance(25)) s.increment_method = rng.Range(1, 3);
  if (rng.Chance(25)) s.current_increment = rng.Range(1, 15);
  // The species' area is its share of the group, e.g. 40 % of 1.25 ha gives 0.5.
  s.area = Round2(group_area * share / 100.0);
  s.stock_method = rng.Chance(50) ? "" : std::to_string(rng.Range(1, 3));
  s.processing_state = rng.Chance(90) ? "" : "0";
  if (rng.Chance(10)) s.needles = rng.Range(1, 5);
  int damage_count = rng.Chance(75) ? 0 : rng.Range(1, 2);
  for (int d = 0; d < damage_count; ++d) {
    int kind = d == 0 ? rng.Range(1, 5) : rng.Range(6, 9);  // distinct kinds per species
    // The damage degree is a multiple of ten from 10 to 90.
    s.damages.push_back({kind, rng.Range(1, 9) * 10});
  }
  if (storey.has_tending && s.stock_total > 0) {
    s.tending_percent = rng.Range(5, 20);
    // max keeps each proposal at 1 or more: stock 395 at 12 % gives 4740 / 100 = 47.
    s.tending_volume = std::max(1, s.stock_total * s.tending_percent / 100);
    s.tending_volume_ha = std::max(1, s.stock_ha * s.tending_percent / 100);
    s.tending_method = std::to_string(rng.Range(1, 3));
  }
  if (storey.has_renewal && s.stock_total > 0) {
    // Renewal takes 10 to 60 percent of the total stock, at least 1.
    s.renewal_volume = std::max(1, s.stock_total * rng.Range(10, 60) / 100);
    s.renewal_method = rng.Chance(50) ? "2" : "3";
  }
  return s;
}

// main marks the group's first storey, which may be of any age from 0 to 140; lower storeys are 5
// to 40 years old.
Storey MakeStorey(const std::string& code, bool main, double group_area, Rng& rng) {
  static const std::array<int, 8> kSets = {1, 21, 43, 45, 53, 55, 57, 59};
  Storey e;
  e.code = code;
  e.management_set = rng.Pick(kSets);
  e.age = main ? rng.Range(0, 140) : rng.Range(5, 40);
  e.rotation = rng.Chance(80) ? 110 + 10 * rng.Range(0, 2) : 130;
  e.regeneration_period = rng.Chance(70) ? 30 : 40;
  // With rotation 110 and a period of 30 the start is 110 - 15 + 1 = 96.
  if (rng.Chance(60)) e.regeneration_start = e.rotation - e.regeneration_period / 2 + 1;
  if (rng.Chance(40)) e.felling_percent = rng.Range(5, 60);
  e.density = e.age < 5 ? 0 : rng.Range(4, 10);
  // A storey under the main one covers a tenth to a half of the main storey's share of the
  // group; DividePartialAreas makes the shares add up to the group's area.
  e.area_reduced = group_area * (main ? 1.0 : rng.Range(1, 5) / 10.0);
  // Lower storeys record 30 % of the group's area as stocking.
  e.stocking = Round2(group_area * (main ? 1.0 : 0.3));
  if (rng.Chance(70)) {
    e.stock_method = rng.Range(1, 4);
    e.stock_year = rng.Chance(50) ? 2019 : 19;  // two-digit years occur in old data
  }
  e.soil_species = rng.Chance(50) ? "" : std::to_string(rng.Range(10, 30));
  e.forest_form = "V";
  e.felling_way = rng.Chance(70) ? "" : std::string(1, "NPH"[rng.Range(0, 2)]);
  e.ecology = rng.Chance(85) ? "" : std::to_string(rng.Range(1, 3));
  // young and old never overlap, because rotation minus period is at least 110 - 40 = 70; ages
  // from 40 up to that limit can get tending instead.
  bool young = e.age < 40;
  bool old = e.age >= e.rotation - e.regeneration_period;
  // Thinning is proposed only for ages 10 to 39.
  if (young && e.age >= 10 && rng.Chance(40)) {
    e.has_thinning = true;
    e.thinning = {Round2(group_area * rng.Range(5, 10) / 10.0), rng.Pick(kUrgency), rng.Range(1, 2),
                  ""};
  }
  if (!young && !old && rng.Chance(50)) {
    e.has_tending = true;
    e.tending = {Round2(group_area), rng.Pick(kUrgency), rng.Range(1, 2), ""};
  }
  if (old && rng.Chance(60)) {
    e.has_renewal = true;
    e.renewal = {Round2(group_area * rng.Range(2, 10) / 10.0), rng.Pick(kUrgency), 1,
                 rng.Chance(50) ? "" : std::to_string(rng.Range(1, 4))};
  }
  // A main storey under five years is always afforested, and a storey with a renewal proposal half
  // the time.
  if ((e.age < 5 && main) || (e.has_renewal && rng.Chance(50))) {
    // Afforestation: one to three species with kinds 0..7; percents sum to 100.
    static const std::array<const char*, 6> kPlant = {"SM", "BK", "JD", "MD", "DB", "JV"};
    int n = rng.Range(1, 3);
    int left = 100;
    int kind = rng.Range(0, 7);
    for (int i = 0; i < n; ++i) {
      // Each earlier percent leaves at least 1 for every later species: with n = 3 the first draws
      // 1 to 98, say 60, the second 1 to 39, say 25, and the last takes the remaining 15.
      int pct = i + 1 == n ? left : rng.Range(1, left - (n - i - 1));
      left -= pct;
      // Offsetting by i can still pick a species already listed, which the merge below handles.
      std::string species = kPlant[static_cast<size_t>((rng.Range(0, 5) + i) % 6)];
      auto same = std::find_if(e.afforestation.begin(), e.afforestation.end(),
                               [&](const Afforestation& a) { return a.species == species; });
      if (same != e.afforestation.end()) {
        // A species drawn again takes the share into its record.
        same->percent += pct;
        same->area = Round2(group_area * same->percent / 100.0);
        continue;
      }
      e.afforestation.push_back(
          {kind, species, Round2(group_area * pct / 100.0), pct, rng.Chance(50) ? "" : "1"});
    }
  }
  // Every lower storey gets species, and a main storey only from five years, so a freshly
  // afforested main storey has none.
  if (e.age >= 5 || !main) {
    // All species of a storey come from one mix in its order, and every mix lists four different
    // species, so abbreviations never repeat within a storey.
    const auto& mix = kMixes[rng.Next() % kMixes.size()];
    int n = rng.Range(1, main ? 4 : 2);
    int left = 100;
    for (int i = 0; i < n; ++i) {
      // Shares are multiples of ten of at least 10: with n = 3 and a draw of 60, 100 * 60 / 100 =
      // 60 stays under the cap of 100 - 20 = 80; left 40 and a draw of 40 give 16, then 10; the
      // last species takes 30.
      int share = i + 1 == n ? left : std::max(10, (left * rng.Range(40, 80) / 100) / 10 * 10);
      if (share > left - 10 * (n - i - 1)) share = left - 10 * (n - i - 1);
      left -= share;
      // MakeSpecies reads the storey's age, density and tending and renewal flags, so these must
      // be set before this loop.
      e.species.push_back(MakeSpecies(mix[static_cast<size_t>(i)], share, e, group_area, rng));
    }
  }
  return e;
}

// The storeys' partial areas (ETAZ_PP) divide the group's area among them, as a plan keeps
// them: each storey's value so far is its weight, the shares are rounded to two decimals and
// the greatest takes what the rounding left, so that they add up to the group's area exactly.
// Storeys without weight share the area equally. A group without an area counts as 1 ha, as
// the plan model reads it (a group keeps its area of 1 ha when given one of 0.001 or less).
void DividePartialAreas(StandGroup& g) {
  if (g.storeys.empty()) return;
  const double area = g.area > 0.001 ? g.area : 1.0;
  double weights = 0;
  // Negative weights count as zero.
  for (const Storey& e : g.storeys) weights += std::max(0.0, e.area_reduced);
  double sum = 0;
  for (Storey& e : g.storeys) {
    // A 2.00 ha group with weights 2.0 and 0.6 gets 2 * 2.0 / 2.6 = 1.54 and 0.46.
    const double share = weights > 0 ? std::max(0.0, e.area_reduced) / weights
                                     : 1.0 / static_cast<double>(g.storeys.size());
    e.area_reduced = Round2(area * share);
    sum += e.area_reduced;
  }
  auto greatest = std::max_element(
      g.storeys.begin(), g.storeys.end(),
      [](const Storey& a, const Storey& b) { return a.area_reduced < b.area_reduced; });
  // With three equal storeys on 1 ha each gets 0.33, the sum is 0.99, and max_element returns the
  // first of the tied storeys, which becomes 0.34.
  greatest->area_reduced = Round2(greatest->area_reduced + area - sum);
}

// index is the group's position in the stand and gives its code; every storey is built from the
// same group area.
StandGroup MakeGroup(int index, const Cadastre& cadastre, Rng& rng) {
  StandGroup g;
  g.code = GroupCode(index, rng);
  // Most groups take the office code formed from the cadastre, the rest a fixed code.
  g.forest_office = rng.Chance(85) ? 200000 + cadastre.orp : 107207;
  g.cadastre = cadastre.code;
  g.forest_type = rng.Pick(kForestTypes);
  g.site_group = g.forest_type.substr(0, 2);
  if (rng.Chance(70)) g.haul_distance = rng.Range(1, 30);  // hectometres
  g.management_form = "V";
  g.terrain_type = rng.Chance(50) ? "" : (rng.Chance(20) ? "0" : std::to_string(rng.Range(1, 5)));
  g.terrain_group = rng.Chance(60) ? "" : std::to_string(rng.Range(1, 4));
  g.user = rng.Chance(80) ? "" : W("Myslivecký spolek Kněhyně");
  if (rng.Chance(60)) g.management_way = rng.Range(1, 4);
  // Areas: mostly a few hectares with two decimals, now and then a zero area or a tiny
  // fraction (a strip of a neighbour's land).
  double area = rng.Chance(3)
                    ? 0.0
                    : (rng.Chance(8) ? 0.01 * rng.Range(1, 9) : Round2(0.2 + rng.Uniform() * 6.0));
  // A zero area is passed on unchanged; DividePartialAreas later divides 1 ha among the storeys of
  // such a group.
  g.area = area;
  g.area_full = area;
  // One group in five has a measured area 1 % larger than the recorded one.
  g.area_measured = rng.Chance(20) ? Round2(area * 1.01) : area;
  g.parcel_quality = rng.Chance(70) ? "" : std::to_string(rng.Range(1, 3));
  g.ownership_doubt = rng.Chance(90) ? "" : "1";
  g.parcel_group = rng.Chance(80) ? "" : std::to_string(rng.Range(1, 9));
  g.tax = rng.Chance(60) ? "" : std::string(1, "ABC"[rng.Range(0, 2)]);
  if (rng.Chance(10))
    g.old_code = fmt::format("{}{}", rng.Range(1, 9), static_cast<char>('a' + rng.Range(0, 5)));
  if (rng.Chance(10)) g.zone = std::to_string(rng.Range(1, 3));
  if (rng.Chance(15))
    g.note = W("Porostní skupina s vtroušenou jedlí, okraj u cesty poškozen zvěří.");
  // Seventy percent of groups have one storey; of the rest, 85 % have two and 15 % three.
  int storeys = rng.Chance(70) ? 1 : (rng.Chance(85) ? 2 : 3);
  for (int i = 0; i < storeys; ++i)
    g.storeys.push_back(MakeStorey(std::to_string(i + 1), i == 0, area, rng));
  return g;
}

// number continues the stand's group numbering, and the owner fields are copied from the stand, so
// the stand's owner must be set before this call.
LandUnit MakeLand(LandKind kind, int number, const Stand& stand, const Cadastre& cadastre,
                  Rng& rng) {
  LandUnit u;
  u.kind = kind;
  u.number = number;
  u.owner_code = stand.owner_code;
  u.owner_kind = stand.owner_kind;
  u.cadastre = cadastre.code;
  u.forest_office = 200000 + cadastre.orp;
  // One unit in twenty has no area; the rest have 0.01 ha plus up to 1.5 ha.
  double area = rng.Chance(5) ? 0.0 : Round2(0.01 + rng.Uniform() * 1.5);
  u.area_full = area;
  u.area = area;
  u.area_measured = area;
  u.parcel_quality = rng.Chance(70) ? "" : "1";
  u.ownership_doubt = rng.Chance(95) ? "" : "1";
  u.parcel_group = rng.Chance(85) ? "" : std::to_string(rng.Range(1, 9));
  // Pads to six digits, so 42 becomes "000042".
  u.inventory = rng.Chance(70) ? "" : fmt::format("{:06}", rng.Range(1, 999999));
  switch (kind) {
    case LandKind::kNonStocked: {
      static const std::array<const char*, 4> kUse = {"Lesní cesta", "Průsek", "Skládka dříví",
                                                      "Ostatní bezlesí - paseka u potoka"};
      static const std::array<const char*, 4> kKind = {"C", "P", "S", "O"};
      // One index picks both the use text and its code, so the two lists must keep the same order
      // and length.
      int i = rng.Range(0, 3);
      u.use = W(kUse[static_cast<size_t>(i)]);
      u.kind_code = kKind[static_cast<size_t>(i)];
      u.use_code = rng.Chance(70) ? "" : "01";
      break;
    }
    case LandKind::kOther: {
      static const std::array<const char*, 3> kUse = {"Louka", "Vodní plocha", "Zahrada u hájovny"};
      static const std::array<const char*, 3> kKind = {"LOU", "VOD", "ZAH"};
      int i = rng.Range(0, 2);
      u.use = W(kUse[static_cast<size_t>(i)]);
      u.kind_code = kKind[static_cast<size_t>(i)];
      u.use_code = rng.Chance(70) ? "" : "02";
      u.land_kind = rng.Chance(50) ? "" : std::to_string(rng.Range(2, 14));
      u.pupfl = rng.Chance(80) ? "N" : "A";
      u.category = rng.Chance(80) ? "" : W("ostatní");
      break;
    }
    case LandKind::kRemaining:
      u.use = W("Ostatní plocha - kamenolom");
      u.kind_code = "14";
      u.land_kind = "14";
      break;
  }
  return u;
}

// Owner and cadastre are drawn once here, so every group and land unit of the stand shares them.
Stand MakeStand(const std::string& code, int groups, const PlanDescription& plan, Rng& rng) {
  Stand s;
  s.code = code;
  const Owner& owner = plan.owners[rng.Next() % plan.owners.size()];
  const Cadastre& cadastre = plan.cadastres[rng.Next() % plan.cadastres.size()];
  std::string main_category = rng.Pick(kCategories);
  s.category_overlap.push_back(main_category);
  if (rng.Chance(15)) {
    // The overlapping category always differs from the main one.
    std::string second = main_category == "32a" ? "32e" : "32a";
    s.category_overlap.push_back(second);
  }
  // The integer form of the main category: two digits × 10 plus the letter's place.
  std::string upper = main_category;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // "32e" becomes "32E" and 32 * 10 + ('E' - 64 = 5) = 325; "10" gives 100.
  s.category = std::stoi(upper.substr(0, 2)) * 10 + (upper.size() == 3 ? upper[2] - 64 : 0);
  s.protection_zone = rng.Chance(70) ? "" : std::to_string(rng.Range(1, 3));
  s.natural_region = rng.Chance(10) ? "" : (rng.Chance(50) ? "41" : "40");
  s.category_special = rng.Chance(85) ? "" : "A";
  if (rng.Chance(20)) s.target_set = 55;
  if (rng.Chance(20)) {
    s.statutes.push_back(rng.Pick(kStatutes));
    s.special_status = s.statutes.front();
    if (rng.Chance(30)) {
      std::string second = rng.Pick(kStatutes);
      // A repeated statute is dropped rather than drawn again, so the list never holds a
      // duplicate.
      if (second != s.statutes.front()) s.statutes.push_back(second);
    }
  }
  s.owner_code = owner.code;
  s.owner_kind = owner.kind;
  s.org_unit1 = rng.Chance(90) ? rng.Range(1, 2) : 0;
  // org_unit2 is 11 or 12 under unit 1, 21 or 22 under unit 2, and 0 when org_unit1 is 0.
  s.org_unit2 = s.org_unit1 == 0 ? 0 : s.org_unit1 * 10 + rng.Range(1, 2);
  s.org_unit3 = rng.Chance(5) ? 111 : 0;
  s.stand_kind = rng.Chance(90) ? "" : "V";
  s.land_kind = rng.Chance(80) ? "" : "10";
  s.manager = owner.manager;
  if (rng.Chance(20)) s.notes.push_back(W("Porost s přirozeným zmlazením buku a jedle."));
  if (rng.Chance(8))
    s.notes.push_back(W("Při obnově šetřit výstavky dubu; žádné těžby v době hnízdění."));
  // Land units are numbered on from the stand's groups, one sequence for every kind: the map
  // designates groups and land units of a stand alike (SKUPINA), so no two may share a name.
  int next_land = groups + 1;
  // Land units are drawn before the groups, so moving this block changes every group made from the
  // seed.
  int bzl = rng.Chance(25) ? rng.Range(1, 2) : 0;
  for (int i = 0; i < bzl; ++i)
    s.land.push_back(MakeLand(LandKind::kNonStocked, next_land++, s, cadastre, rng));
  if (rng.Chance(15)) s.land.push_back(MakeLand(LandKind::kOther, next_land++, s, cadastre, rng));
  if (rng.Chance(8))
    s.land.push_back(MakeLand(LandKind::kRemaining, next_land++, s, cadastre, rng));
  std::vector<std::string> used;
  for (int i = 0; i < groups; ++i) {
    StandGroup g = MakeGroup(i, cadastre, rng);
    if (std::find(used.begin(), used.end(), g.code) != used.end()) g.code = std::to_string(i + 1);
    used.push_back(g.code);
    s.groups.push_back(std::move(g));
  }
  return s;
}

}  // namespace

PlanDescription GeneratePlan(const GeneratorOptions& options) {
  // One generator serves the whole plan; every Make function draws from it in call order.
  Rng rng(options.seed);
  PlanDescription plan;
  Unit& u = plan.unit;
  u.code = options.lhc_code;
  u.code_id = options.lhc_code;
  u.name = options.lhc_name.empty() ? W("LHC Horní Bečva - Kněhyně") : options.lhc_name;
  u.valid_from = options.valid_from;
  u.valid_to = options.valid_to;
  u.origin = "";
  u.prev_from = "2010";
  u.prev_to = "2019";
  u.prev_taxator = W("Ing. Tomáš Řezníček");
  u.taxator = W("Ing. Lucie Šimková");
  u.licence = "LHP-0815";
  u.prev_licence = "";
  u.felling_percent = 85;
  u.normal_area = 1;
  u.afforestation_term = 2;
  u.outline = false;
  u.tending_under_40 = 12.5;
  plan.owners = MakeOwners();
  plan.cadastres = MakeCadastres();
  plan.management_sets = MakeManagementSets();
  plan.managers = MakeManagers();
  plan.org_units = MakeOrgUnits();

  // A zero or negative option still gives one group per compartment.
  int per_compartment = std::max(1, options.groups_per_compartment);
  for (int c = 0; c < options.compartments; ++c) {
    Compartment odd;
    odd.number = options.first_compartment + c;
    // About ten stand groups per sub-compartment; a sub-compartment with more than six groups
    // is split into two stands.
    int parts = std::max(1, (per_compartment + 9) / 10);
    int groups_left = per_compartment;
    for (int d = 0; d < parts; ++d) {
      SubCompartment dil;
      // Codes run "a" to "z", then "a1" to "z1" from the 27th part on.
      dil.code = std::string(1, static_cast<char>('a' + d % 26));
      if (d >= 26) dil.code += std::to_string(d / 26);
      // Spreads the groups evenly, earlier parts getting the smaller counts: 106 over 11 gives 9
      // each to the first four parts and 10 each to the last seven.
      int groups = groups_left / (parts - d);
      groups_left -= groups;
      int stands = groups > 6 ? 2 : 1;
      int first = groups / stands;
      for (int p = 0; p < stands; ++p) {
        // Ten groups split 5 and 5; nine split 4 and 5.
        int n = p == 0 ? first : groups - first;
        dil.stands.push_back(MakeStand(std::to_string(p + 1), std::max(1, n), plan, rng));
      }
      odd.parts.push_back(std::move(dil));
    }
    plan.compartments.push_back(std::move(odd));
  }
  // The situations are added before the areas are divided, so their groups are rescaled as well.
  if (options.situations) AddReaderSituations(plan);
  for (auto& odd : plan.compartments)
    for (auto& dil : odd.parts)
      for (auto& por : dil.stands)
        for (auto& psk : por.groups) DividePartialAreas(psk);
  // Totals of the unit from its storeys.
  long long renewal = 0, tending = 0;
  for (const auto& odd : plan.compartments)
    for (const auto& dil : odd.parts)
      for (const auto& por : dil.stands)
        for (const auto& psk : por.groups)
          for (const auto& etaz : psk.storeys)
            for (const auto& dr : etaz.species) {
              renewal += dr.renewal_volume;
              tending += dr.tending_volume;
            }
  // Each total is capped at 2,000,000,000 so that the cast to int keeps its value.
  u.etat_renewal = static_cast<int>(std::min<long long>(renewal, 2000000000));
  u.etat_tending = static_cast<int>(std::min<long long>(tending, 2000000000));
  u.etat = u.etat_renewal + u.etat_tending;
  return plan;
}

// The seed is fixed so the benchmark plan is the same on every run.
GeneratorOptions LargePlanOptions() {
  GeneratorOptions o;
  o.compartments = 500;
  o.groups_per_compartment = 106;
  o.seed = 20260101;
  return o;
}

}  // namespace lhx::planbuilder
