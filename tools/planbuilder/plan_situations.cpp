/*
 * Adds to a generated plan description the awkward situations that real plan directories contain,
 * so the readers can be tried on them. Small factories build species, storeys, stand groups and
 * land units with fixed values sized to a 2-ha group. Three group builders combine them into the
 * special groups "12", "a1" and "2/1". AddReaderSituations then edits the plan in place: it copies
 * the first stand before changing it, replaces groups and land, and appends stands,
 * sub-compartments and compartments.
 */
#include "planbuilder/plan_situations.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

using platform::W;

// Every group area, and the species stock and area values, derive from this. A share of 30 gives
// stock_ha 400*30/100 = 120, stock_total 240 and area 0.6.
constexpr double kGroupArea = 2.0;

Species MakeSpecies(const char* abbreviation, int share, int dry_percent, int renewal_volume) {
  Species s;
  s.abbreviation = abbreviation;
  s.share = share;
  s.dry_percent = dry_percent;
  s.diameter = 32;
  s.height = 27;
  s.site_absolute = 28;
  s.table_stock_ha = 400;
  // Integer division. Share 20 gives 80, and share 0 gives a species with no stock and no area.
  s.stock_ha = s.table_stock_ha * share / 100;
  s.stock_total = static_cast<int>(s.stock_ha * kGroupArea);
  s.area = kGroupArea * share / 100.0;
  s.renewal_volume = renewal_volume;
  // Only a species with renewal volume gets a renewal method, so the dry BKs built with volume 0
  // keep the default.
  if (renewal_volume > 0) s.renewal_method = "2";
  return s;
}

// Gives the fixed values every storey here starts from; area_reduced is 2.0 * 0.9 = 1.8 and
// stocking equals the group area.
Storey MakeStorey(const std::string& code, int age, int stock_year) {
  Storey e;
  e.code = code;
  e.management_set = 55;
  e.rotation = 110;
  e.regeneration_period = 30;
  e.age = age;
  e.density = 9;
  e.area_reduced = kGroupArea * 0.9;
  e.stocking = kGroupArea;
  e.stock_method = 1;
  e.stock_year = stock_year;
  e.forest_form = "V";
  return e;
}

// Gives the fixed group values; the three area fields are all set to kGroupArea, and the forest
// office is the one below 200000.
StandGroup MakeGroup(const std::string& code, int cadastre, std::vector<Storey> storeys) {
  StandGroup g;
  g.code = code;
  g.forest_office = kOfficeBelow200000;
  g.cadastre = cadastre;
  g.forest_type = "5S1";
  g.site_group = "5S";
  g.haul_distance = 12;
  g.management_form = "V";
  g.area = g.area_full = g.area_measured = kGroupArea;
  g.storeys = std::move(storeys);
  return g;
}

// "12": SM twice and BK three times, the second and third BK dry (PROC_SOUS 100), each with
// its own regeneration felling (the dry BKs' without volume); the third BK has no element
// left to take it; the second SM processed ("6") with processed felling records ("7").
StandGroup RepeatedSpeciesGroup() {
  Storey e = MakeStorey("1", 100, 85);
  // Shares add up to 30+20+30+20+0 = 100; the last BK with share 0 is the one with no element
  // left.
  e.species = {MakeSpecies("SM", 30, 0, 120), MakeSpecies("SM", 20, 0, 80),
               MakeSpecies("BK", 30, 0, 90), MakeSpecies("BK", 20, 100, 0),
               MakeSpecies("BK", 0, 100, 0)};
  // Index 1 is the second SM, the one processed.
  e.species[1].processing_state = "6";
  e.species[1].felling_state = "7";
  e.has_renewal = true;
  e.renewal = {1.0, "2", 1, "1"};
  return MakeGroup("12", kOtherOrpCadastre, {e});
}

// "a1": a thinning of urgency "1" done twice, in a management set above 1000, its BO of
// selection structure "V"; the map holds it in two areas, one of them designated "a 1".
StandGroup ThinningGroup() {
  Storey e = MakeStorey("1", 30, 50);
  // Must match the management set 1055 that AddReaderSituations adds to plan.management_sets.
  e.management_set = 1055;
  e.species = {MakeSpecies("SM", 70, 0, 0), MakeSpecies("BO", 30, 0, 0)};
  // Index 1 is BO, the species of selection structure "V".
  e.species[1].selection = "V";
  e.has_thinning = true;
  e.thinning = {1.5, "1", 2, ""};
  StandGroup g = MakeGroup("a1", kFiveDigitCadastre, {e});
  // The map names this group's second area "a 1", which differs from the code "a1" only by a
  // blank.
  g.map_second_name = "a 1";
  return g;
}

// "2/1": a storey without age to be planted, one of its species with a number the LHP160
// table leaves out, and an older storey under it.
StandGroup AfforestationGroup() {
  // Age 0 and density 0 make this the storey to be planted.
  Storey e = MakeStorey("1", 0, 99);
  e.density = 0;
  // The SM entry gives kNoInt; the JD entry gives 7, which no catalogue entry has as its
  // lhp_number.
  e.afforestation = {{1, "SM", 1.2, 60, "1", kNoInt}, {1, "JD", 0.8, 40, "1", 7}};
  Storey under = MakeStorey("2", 20, 49);
  under.species = {MakeSpecies("BK", 100, 0, 0)};
  return MakeGroup("2/1", kOtherOrpCadastre, {e, under});
}

// Owner code and kind come from the given stand. The three areas are 0.25. Other land becomes a
// meadow ("LOU", pupfl "N"); any other kind becomes a firebreak ("P").
LandUnit MakeLand(LandKind kind, int number, const Stand& stand, int cadastre) {
  LandUnit u;
  u.kind = kind;
  u.number = number;
  u.owner_code = stand.owner_code;
  u.owner_kind = stand.owner_kind;
  u.cadastre = cadastre;
  u.forest_office = kOfficeBelow200000;
  u.area_full = u.area = u.area_measured = 0.25;
  if (kind == LandKind::kOther) {
    u.use = W("Louka");
    u.kind_code = "LOU";
    u.pupfl = "N";
  } else {
    u.use = W("Průsek");
    u.kind_code = "P";
  }
  return u;
}

}  // namespace

// Origin, cadastres, the extra management set and the quirks are set on any plan. The stand
// situations need a first compartment with at least one sub-compartment and stand. A second
// compartment is used only when present, and a plan with no compartments gets nothing more.
void AddReaderSituations(PlanDescription& plan) {
  plan.unit.origin = "0";
  plan.cadastres.push_back({kOtherOrpCadastre, W("Trojanovice"), 7205});
  plan.cadastres.push_back({kFiveDigitCadastre, W("Bečva (pětimístný kód)"), 7207});
  plan.management_sets.push_back(
      {1055, W("Živná stanoviště vyšších poloh, zvláštní"), 120, 30, 91, 30, "", {"BK"}, 30, ""});
  plan.quirks = {kFirstSituationId, true, true, true, true, true, true, true, true, true, 5};
  if (plan.compartments.empty()) return;

  Compartment& first = plan.compartments.front();
  SubCompartment& dil = first.parts.front();
  // Copied before the edits below, so the repeated stand keeps the original notes and code. It
  // then keeps only its first group, renamed "99", and no land.
  Stand repeated = dil.stands.front();
  repeated.groups.resize(1);
  repeated.groups.front().code = "99";
  repeated.land.clear();

  Stand& por = dil.stands.front();
  por.notes = {W("Porost s přirozeným zmlazením buku a jedle."),
               W("Při obnově šetřit výstavky dubu."), W("Okraj u cesty poškozen zvěří."),
               W("Žádné těžby v době hnízdění.")};
  // Existing non-stocked land is dropped, so that only the four units added next (5, 5, 5, 0)
  // remain.
  std::erase_if(por.land, [](const LandUnit& u) { return u.kind == LandKind::kNonStocked; });
  for (int number : {5, 5, 5, 0})
    por.land.push_back(MakeLand(LandKind::kNonStocked, number, por, kOtherOrpCadastre));
  // Any groups already using these codes are removed first, so the three built groups are the only
  // ones with them.
  std::erase_if(por.groups, [](const StandGroup& g) {
    return g.code == "12" || g.code == "a1" || g.code == "2/1";
  });
  por.groups.push_back(RepeatedSpeciesGroup());
  por.groups.push_back(ThinningGroup());
  por.groups.push_back(AfforestationGroup());
  // Has no code and only one unit of other land; it ends up in the last compartment.
  Stand other_land_only;
  other_land_only.owner_code = por.owner_code;
  other_land_only.owner_kind = por.owner_kind;
  other_land_only.category_overlap = {"10"};
  other_land_only.category = 100;
  other_land_only.land.push_back(MakeLand(LandKind::kOther, 1, por, kOtherOrpCadastre));

  // The copy goes right after the edited stand, so the two share a designation. Edits to por must
  // come before this insert, since it can move the vector's elements.
  dil.stands.insert(dil.stands.begin() + 1, std::move(repeated));
  // Sub-compartment "z" holds no stands.
  first.parts.push_back({"z", {}});

  if (plan.compartments.size() > 1) {
    SubCompartment& second = plan.compartments[1].parts.front();
    Stand other_owner = second.stands.front();
    other_owner.code = "8";
    other_owner.land.clear();
    // Expects plan.owners to hold at least one owner whose code differs from the copied stand's.
    auto owner = std::find_if(plan.owners.begin(), plan.owners.end(),
                              [&](const Owner& o) { return o.code != other_owner.owner_code; });
    other_owner.owner_code = owner->code;
    other_owner.owner_kind = owner->kind;
    other_owner.manager = owner->manager;
    // Eight note lines: the exchange file joins them with blanks and separators in turn.
    other_owner.notes = {W("Smíšený porost na svahu nad potokem."),
                         W("Zmlazení jedle chránit oplocenkou."),
                         W("Výchova v mlazinách podle potřeby."),
                         W("Zpřístupnit novou linkou."),
                         W("Kalamitní těžby přednostně."),
                         W("Hranice porostu vyznačena barvou."),
                         W("Pramenná oblast, šetrné přibližování."),
                         W("Bez dalších omezení.")};
    second.stands.push_back(std::move(other_owner));
  }

  // With a last compartment numbered 3, compartment 4 is added empty and 5 holds one
  // sub-compartment without designation holding other_land_only.
  int last = plan.compartments.back().number;
  plan.compartments.push_back({last + 1, {}});
  plan.compartments.push_back({last + 2, {{"", {std::move(other_land_only)}}}});
}

}  // namespace lhx::planbuilder
