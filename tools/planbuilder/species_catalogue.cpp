/*
 * Holds the plan model's species catalogue as a fixed compile-time table of 84 entries, ordered by
 * growth group. It answers lookups by abbreviation with a linear scan and maps group and class
 * numbers to their short names. It also decides conifer status from the growth group alone. All
 * the returned pointers and spans refer to static storage, so callers may keep them for the
 * program's lifetime. Entries for dry trees and shrubs without an LHP160 number carry 0 there; SOU
 * alone carries 99.
 */
#include "planbuilder/species_catalogue.h"

#include <array>
#include <cstring>

namespace lhx::planbuilder {
namespace {

// clang-format off
constexpr std::array<SpeciesEntry, 84> kSpecies = {{
  {"SM", 0, 0, 1, "smrk ztepilý", "Picea abies", "Gemeine Fichte"},
  {"SMP", 0, 0, 2, "smrk pichlavý", "Picea pungens", "Stech-Fichte"},
  {"SMC", 0, 0, 3, "smrk černý", "Picea mariana", "Schwarz-Fichte"},
  {"SMS", 0, 0, 4, "smrk sivý", "Picea glauca", "Schimmel-Fichte"},
  {"SMO", 0, 0, 5, "smrk omorika", "Picea omorika", "Serbische Fichte"},
  {"SME", 0, 0, 6, "smrk Engelmannův", "Picea engelmannii", "Engelmann-Fichte"},
  {"SMX", 0, 0, 9, "smrk ostatní", "Picea sp.", "Fichte sonstige"},
  {"JX", 0, 0, 39, "jehličnaté ostatní", "Coniferae", "Nadelholz sonstige"},
  {"SOU", 0, 4, 99, "souše", "", "Dürrlinge"},
  {"SOJ", 0, 4, 0, "souše jehličnaté", "", "Dürrlinge Nadelholz"},
  {"BO", 1, 1, 20, "borovice lesní", "Pinus sylvestris", "Gemeine Kiefer"},
  {"BOC", 1, 1, 21, "borovice černá", "Pinus nigra", "Schwarz-Kiefer"},
  {"BKS", 1, 1, 22, "borovice Banksova", "Pinus banksiana", "Banks-Kiefer"},
  {"VJ", 1, 1, 23, "borovice vejmutovka", "Pinus strobus", "Weymouth-Kiefer"},
  {"LMB", 1, 1, 24, "borovice pokroucená", "Pinus contorta", "Dreh-Kiefer"},
  {"BOP", 1, 1, 25, "borovice blatka", "Pinus rotundata", "Moor-Kiefer"},
  {"BOX", 1, 1, 27, "borovice ostatní", "Pinus sp.", "Kiefer sonstige"},
  {"BL", 1, 1, 29, "borovice limba", "Pinus cembra", "Zirbe"},
  {"MD", 2, 1, 30, "modřín opadavý", "Larix decidua", "Europäische Lärche"},
  {"MDX", 2, 1, 31, "modřín ostatní", "Larix sp.", "Lärche sonstige"},
  {"JD", 3, 0, 10, "jedle bělokorá", "Abies alba", "Weiß-Tanne"},
  {"JDO", 3, 0, 11, "jedle obrovská", "Abies grandis", "Küsten-Tanne"},
  {"JDJ", 3, 0, 12, "jedle ojíněná", "Abies concolor", "Kolorado-Tanne"},
  {"JDK", 3, 0, 13, "jedle kavkazská", "Abies nordmanniana", "Nordmann-Tanne"},
  {"JDV", 3, 0, 14, "jedle vznešená", "Abies procera", "Edel-Tanne"},
  {"JDX", 3, 0, 16, "jedle ostatní", "Abies sp.", "Tanne sonstige"},
  {"DB", 4, 3, 40, "dub letní", "Quercus robur", "Stiel-Eiche"},
  {"DBS", 4, 3, 41, "dub zimní", "Quercus petraea", "Trauben-Eiche"},
  {"DBZ", 4, 3, 42, "dub pýřitý", "Quercus pubescens", "Flaum-Eiche"},
  {"DBC", 4, 3, 43, "dub červený", "Quercus rubra", "Rot-Eiche"},
  {"DBP", 4, 3, 44, "dub bahenní", "Quercus palustris", "Sumpf-Eiche"},
  {"DBB", 4, 3, 45, "dub balkánský", "Quercus frainetto", "Ungarische Eiche"},
  {"DBX", 4, 3, 47, "dub ostatní", "Quercus sp.", "Eiche sonstige"},
  {"CER", 4, 3, 48, "dub cer", "Quercus cerris", "Zerr-Eiche"},
  {"JL", 4, 3, 60, "jilm habrolistý", "Ulmus minor", "Feld-Ulme"},
  {"JLH", 4, 3, 61, "jilm horský", "Ulmus glabra", "Berg-Ulme"},
  {"JLV", 4, 3, 62, "jilm vaz", "Ulmus laevis", "Flatter-Ulme"},
  {"OR", 4, 3, 70, "ořešák královský", "Juglans regia", "Walnuss"},
  {"ORC", 4, 3, 71, "ořešák černý", "Juglans nigra", "Schwarznuss"},
  {"PL", 4, 3, 72, "platan", "Platanus sp.", "Platane"},
  {"SOL", 4, 4, 0, "souše listnaté", "", "Dürrlinge Laubholz"},
  {"BK", 5, 2, 50, "buk lesní", "Fagus sylvatica", "Rot-Buche"},
  {"JV", 5, 2, 52, "javor klen", "Acer pseudoplatanus", "Berg-Ahorn"},
  {"KL", 5, 2, 53, "javor mléč", "Acer platanoides", "Spitz-Ahorn"},
  {"BB", 5, 2, 54, "javor babyka", "Acer campestre", "Feld-Ahorn"},
  {"JVJ", 5, 2, 55, "javor jasanolistý", "Acer negundo", "Eschen-Ahorn"},
  {"JVX", 5, 2, 56, "javor ostatní", "Acer sp.", "Ahorn sonstige"},
  {"TR", 5, 2, 74, "třešeň ptačí", "Prunus avium", "Vogel-Kirsche"},
  {"STR", 5, 2, 75, "střemcha pozdní", "Prunus serotina", "Späte Traubenkirsche"},
  {"HR", 5, 2, 76, "hrušeň polnička", "Pyrus pyraster", "Wild-Birne"},
  {"JB", 5, 2, 77, "jabloň lesní", "Malus sylvestris", "Holz-Apfel"},
  {"LTX", 5, 2, 79, "listnaté tvrdé ostatní", "", "Hartlaubholz sonstige"},
  {"LP", 5, 2, 80, "lípa srdčitá", "Tilia cordata", "Winter-Linde"},
  {"LPV", 5, 2, 81, "lípa velkolistá", "Tilia platyphyllos", "Sommer-Linde"},
  {"LPS", 5, 2, 82, "lípa stříbrná", "Tilia tomentosa", "Silber-Linde"},
  {"KS", 5, 2, 93, "kaštanovník setý", "Castanea sativa", "Edelkastanie"},
  {"KJ", 5, 2, 94, "jírovec maďal", "Aesculus hippocastanum", "Rosskastanie"},
  {"JS", 6, 2, 57, "jasan ztepilý", "Fraxinus excelsior", "Gemeine Esche"},
  {"JSA", 6, 2, 58, "jasan americký", "Fraxinus americana", "Weiß-Esche"},
  {"JSU", 6, 2, 59, "jasan úzkolistý", "Fraxinus angustifolia", "Schmalblättrige Esche"},
  {"BR", 7, 2, 64, "bříza bělokorá", "Betula pendula", "Hänge-Birke"},
  {"BRP", 7, 2, 65, "bříza pýřitá", "Betula pubescens", "Moor-Birke"},
  {"JR", 7, 2, 66, "jeřáb ptačí", "Sorbus aucuparia", "Vogelbeere"},
  {"BRK", 7, 2, 67, "jeřáb břek", "Sorbus torminalis", "Elsbeere"},
  {"MK", 7, 2, 68, "jeřáb muk", "Sorbus aria", "Mehlbeere"},
  {"OL", 8, 2, 83, "olše lepkavá", "Alnus glutinosa", "Schwarz-Erle"},
  {"OLS", 8, 2, 84, "olše šedá", "Alnus incana", "Grau-Erle"},
  {"OLZ", 8, 2, 85, "olše zelená", "Alnus viridis", "Grün-Erle"},
  {"OS", 9, 2, 86, "topol osika", "Populus tremula", "Zitter-Pappel"},
  {"TP", 9, 2, 87, "topol", "Populus sp.", "Pappel"},
  {"TPC", 9, 2, 88, "topol černý", "Populus nigra", "Schwarz-Pappel"},
  {"TPX", 9, 2, 89, "topol šlechtěný", "Populus x canadensis", "Hybrid-Pappel"},
  {"TPS", 9, 2, 90, "topol bílý", "Populus alba", "Silber-Pappel"},
  {"JIV", 9, 2, 91, "vrba jíva", "Salix caprea", "Sal-Weide"},
  {"VR", 9, 2, 92, "vrba", "Salix sp.", "Weide"},
  {"PJ", 9, 2, 95, "pajasan žláznatý", "Ailanthus altissima", "Götterbaum"},
  {"LMX", 9, 2, 97, "listnaté měkké ostatní", "", "Weichlaubholz sonstige"},
  {"HB", 10, 2, 51, "habr obecný", "Carpinus betulus", "Hainbuche"},
  {"AK", 11, 2, 63, "trnovník akát", "Robinia pseudoacacia", "Robinie"},
  {"DG", 12, 0, 18, "douglaska tisolistá", "Pseudotsuga menziesii", "Douglasie"},
  {"KOS", 13, 4, 28, "borovice kleč", "Pinus mugo", "Latsche"},
  {"TS", 13, 4, 33, "tis červený", "Taxus baccata", "Eibe"},
  {"JAL", 13, 4, 35, "jalovec obecný", "Juniperus communis", "Wacholder"},
  {"KR", 13, 4, 98, "keře", "", "Sträucher"},
}};
// clang-format on

constexpr std::array<const char*, 14> kGroupNames = {"SM", "BO", "MD", "JD", "DB", "BK", "JS",
                                                     "BR", "OL", "TP", "HB", "AK", "DG", "KR"};
// Indexed by increment class. The group names above follow the growth group numbers 0..13 used in
// the table, so index 5 gives "BK" and 12 "DG".
constexpr std::array<const char*, 5> kClassNames = {"SM", "BO", "BK", "DB", "XXX"};

}  // namespace

// The span covers the whole static table in table order, so iteration sees species grouped by
// growth group.
std::span<const SpeciesEntry> SpeciesCatalogue() {
  return kSpecies;
}

// Matching is exact and case-sensitive, and the first match wins: "SM" finds the first entry,
// while "sm" or an unknown code gives nullptr. Each abbreviation appears once in the table.
const SpeciesEntry* FindSpecies(const std::string& abbreviation) {
  for (const auto& e : kSpecies)
    if (abbreviation == e.abbreviation) return &e;
  return nullptr;
}

// Any number outside 0..13 gives the empty string rather than failing; 12 gives "DG".
const char* GrowthGroupName(int group) {
  return group >= 0 && group < 14 ? kGroupNames[static_cast<size_t>(group)] : "";
}

// Any number outside 0..4 gives the empty string; 4 gives "XXX".
const char* IncrementClassName(int increment_class) {
  return increment_class >= 0 && increment_class < 5
             ? kClassNames[static_cast<size_t>(increment_class)]
             : "";
}

// Groups 0 to 3 (SM, BO, MD, JD) and 12 (DG) count as conifers. The group 13 entries KOS, TS and
// JAL therefore do not, while SOU and SOJ in group 0 do.
bool IsConifer(const SpeciesEntry& entry) {
  return entry.growth_group < 4 || entry.growth_group == 12;
}

}  // namespace lhx::planbuilder
