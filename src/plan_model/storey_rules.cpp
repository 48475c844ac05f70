// The management rules of a storey: the harvest percentage by rotation, regeneration period
// and age; the intervention by the management set; the soil-improving species of the
// management set and forest type; when a storey must state MZD and DTO.
#include <fmt/format.h>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/afforestation.h"
#include "plan_model/code_list_container.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/phs_rules.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/species_record.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "platform/user_interface.h"

namespace lhx {

namespace {

// Harvest percentage by row (age minus rotation, in decades from -5) and column
// (regeneration period in decades, 1 to 6).
constexpr int kHarvestPercentage[8][6] = {
    {0, 0, 0, 0, 0, 0},             // 0
    {0, 0, 0, 0, 2, 8},             // 1
    {0, 0, 4, 12, 18, 18},          // 2
    {12, 25, 30, 29, 25, 22},       // 3
    {86, 67, 50, 40, 33, 29},       // 4
    {100, 100, 88, 67, 50, 40},     // 5
    {100, 100, 100, 100, 88, 67},   // 6
    {100, 100, 100, 100, 100, 100}  // 7
};

// Finds the column by rounding the regeneration period to whole decades, half to even, so 25 years
// gives 2. A period outside 1 to 6 decades gives 0. For example, rotation 100, period 30 and age
// 105 give column 3 and row (105 - 100 + 49) / 10 = 5, which is 88 percent.
int HarvestPercentage(int obmyti, int obn_doba, int vek) {
  const int column = static_cast<int>(RoundHalfEven(obn_doba / 10.0));
  if (column < 1 || column > 6) return 0;
  // Integer division truncates toward zero. An age more than 49 years below the rotation therefore
  // lands on row 0 or below it, and the clamp holds it at row 0. Ages 70 or more years past the
  // rotation all use row 7.
  const int row = std::clamp((vek - obmyti + 49) / 10, 0, 7);
  return kHarvestPercentage[row][column - 1];
}

// The management-set list of the code-list container (CisHsMN), or null.
TLesniMnozina* ManagementSets(TObecnyLesniPrvek* container) {
  // Reaches the list through the class's property table rather than through a typed member. It
  // answers null when the container, the property or its getter is missing, or when the object is
  // not a TLesniMnozina.
  if (container == nullptr) return nullptr;
  const PropertyDef* p = container->GetClass().Find("CisHsMN");
  if (p == nullptr || !p->get_object) return nullptr;
  return dynamic_cast<TLesniMnozina*>(p->get_object(*container));
}

// The last member of the list whose CISLO_HS is the set's number.
TElement* ManagementSet(TLesniMnozina* sets, int hs) {
  // The loop does not stop at a match, so with duplicate numbers the last one wins. The trimmed
  // text must equal the plain decimal form: " 12" matches 12, while "012" does not.
  TElement* found = nullptr;
  if (sets == nullptr) return nullptr;
  for (TElement* member : sets->Members()) {
    if (Trim(member->GetPropertyText("CISLO_HS")) == std::to_string(hs)) found = member;
  }
  return found;
}

struct MelRow {
  std::string lt;
  int mzd = 0;
  std::vector<std::string> species;  // Mel_dr1 to Mel_dr10, blanks removed, upper-cased
};

// The rows of the soil-improving species table for the management set that apply to the
// forest type: the first of three tiers that has any.
std::vector<std::vector<MelRow>> MelTiers(TEtaz& storey) {
  // The result always has three tiers, even when there is no code-list or table. Rows of other
  // management sets are skipped.
  std::vector<std::vector<MelRow>> tiers(3);
  tciselnik* lists = storey.Ciselnik();
  tables::Table* table = lists != nullptr ? lists->Tabulka("TB_Mel_Drev") : nullptr;
  if (table == nullptr) return tiers;
  TPorostniSkupina* group = storey.Skupina();
  // Without a group the forest type is empty, so tiers 0 and 1 cannot match and only rows whose LT
  // is blank or "X" apply.
  const std::string lt = group != nullptr ? group->LT() : std::string();
  try {
    if (!table->Active()) table->Open();
    for (table->First(); !table->Eof(); table->Next()) {
      if (table->Get("Cislo_HS").AsInteger() != storey.HS()) continue;
      MelRow row;
      row.lt = table->AsString("LT");
      row.mzd = static_cast<int>(table->Get("MZD").AsInteger());
      for (int i = 1; i <= 10; ++i) {
        row.species.push_back(
            UpperCase(RemoveBlanks(table->AsString("Mel_dr" + std::to_string(i)))));
      }
      const std::string bare_lt = RemoveBlanks(row.lt);
      // Each row goes into the first tier it fits. Tier 0 is for a row whose LT text contains the
      // whole forest type. Tier 1 is for a row that contains the forest type's first two
      // characters followed by a blank, so type "5B1" takes a row "5B 6B". Tier 2 is for a row
      // whose LT is blank or "X".
      if (!lt.empty() && row.lt.find(lt) != std::string::npos) {
        tiers[0].push_back(row);
      } else if (lt.size() >= 2 && row.lt.find(lt.substr(0, 2) + " ") != std::string::npos) {
        tiers[1].push_back(row);
      } else if (bare_lt.empty() || bare_lt == "X") {
        tiers[2].push_back(row);
      }
    }
  } catch (const std::exception&) {
    // Any exception from the table discards the rows already collected, so a partly read table
    // yields no tier at all.
    return std::vector<std::vector<MelRow>>(3);
  }
  return tiers;
}

// The pointer points into `tiers`, so callers keep that vector alive in a local for as long as
// they use it.
const std::vector<MelRow>* FirstTier(const std::vector<std::vector<MelRow>>& tiers) {
  for (const auto& tier : tiers) {
    if (!tier.empty()) return &tier;
  }
  return nullptr;
}

}  // namespace

int TEtaz::PROC_HS() {
  return HarvestPercentage(obmyti_, obn_doba_, vek_);
}

std::string TEtaz::ZasahDlePHS() {
  // Uses the rotation and regeneration period of the matching management set but the storey's own
  // age. A percentage of 1 or more gives "t" plus the percentage, such as "t88". Otherwise the
  // starting ages are checked in the order shown and the first one reached decides. A start of 0
  // or less counts as not reached.
  TObecnyLesniPrvek* container = CiselKasorOwnEnt();
  if (container == nullptr) return "neni CiselKasor";
  TElement* set = ManagementSet(ManagementSets(container), hs_);
  if (set == nullptr) return "neni soubor";
  const int p =
      HarvestPercentage(set->GetPropertyInt("OBMYTI"), set->GetPropertyInt("OBN_DOBA"), vek_);
  if (p >= 1) return "t" + std::to_string(p);
  auto reached = [this, set](const char* property) {
    const int start = set->GetPropertyInt(property);
    return start >= 1 && vek_ >= start;
  };
  if (reached("POC_MYTKLID")) return "o";
  if (reached("POC_PROB")) return "v10";
  if (reached("POC_PROR")) return "p1";
  return "o";
}

std::string TEtaz::HS_nazev() {
  TLesniMnozina* sets = ManagementSets(CiselKasorOwnEnt());
  // A non-empty management-set list is authoritative: a number that is not in it gives "*". The
  // Tb_HS code-list lookup is used only when the list is absent or empty.
  if (sets != nullptr && sets->PocetPrvku() > 0) {
    TElement* set = ManagementSet(sets, hs_);
    return set != nullptr ? set->GetPropertyText("NAZEV_HS") : "*";
  }
  return Popis("Tb_HS", std::to_string(hs_), "CISLO_HS", "NAZEV_HS");
}

namespace {

// The species of a storey with their shares, or its afforestation records when it has none.
std::vector<std::pair<std::string, int>> SpeciesShares(TEtaz& storey) {
  // The afforestation records count only for a storey with no species records at all.
  std::vector<std::pair<std::string, int>> shares;
  for (TDrevina* species : storey.Dreviny()) {
    shares.emplace_back(species->DR_ZKR(), species->ZAST());
  }
  if (!shares.empty()) return shares;
  if (TZalesneniMN* records = storey.ZalesneniMN()) {
    for (TElement* member : records->Members()) {
      auto* record = static_cast<TZalesneni*>(member);
      shares.emplace_back(record->ZAL_DR(), record->ZAL_DR_P());
    }
  }
  return shares;
}

// One pass of the look-up with one category key: the set with the greatest primary plus
// secondary share (ties to the greater primary share, then to the first seen); -1 when a
// primary look-up failed and nothing better was found, with the reasons in `errors`.
int ManagementSetOfPass(TCiselKasor& container, const std::string& forest_type,
                        const std::string& key,
                        const std::vector<std::pair<std::string, int>>& shares,
                        std::string& errors) {
  struct Totals {
    int set;
    int primary = 0;
    int secondary = 0;
  };
  std::vector<Totals> totals;
  // Creates a total on first use. Set -1 collects the shares whose primary lookup failed.
  auto totals_of = [&totals](int set) -> Totals& {
    for (Totals& t : totals) {
      if (t.set == set) return t;
    }
    return totals.emplace_back(Totals{set});
  };
  // Each share counts once toward its primary set and once more toward its secondary set when one
  // is found.
  for (const auto& [species, share] : shares) {
    plan_model::HospSoubor primary =
        plan_model::HospSoubDlePHS(container, forest_type, key, false, species);
    if (primary.cislo == 0) {
      errors += primary.chyba + " ";
      totals_of(-1).primary += share;
    } else {
      totals_of(primary.cislo).primary += share;
    }
    plan_model::HospSoubor secondary =
        plan_model::HospSoubDlePHS(container, forest_type, key, true, species);
    if (secondary.cislo != 0) totals_of(secondary.cislo).secondary += share;
  }
  // The comparisons are strict, so a full tie keeps the earlier total. The -1 entry competes like
  // any set. For example, spruce 60 with primary set 21 and beech 40 with a failed primary but
  // secondary set 23 give 21:60, -1:40 and 23:40, so the answer is 21. Empty shares give 0.
  const Totals* best = nullptr;
  for (const Totals& t : totals) {
    if (best == nullptr || t.primary + t.secondary > best->primary + best->secondary ||
        (t.primary + t.secondary == best->primary + best->secondary && t.primary > best->primary)) {
      best = &t;
    }
  }
  return best != nullptr ? best->set : 0;
}

}  // namespace

int TEtaz::HSdleMervik() {
  auto* container = dynamic_cast<TCiselKasor*>(CiselKasorOwnEnt());
  if (container == nullptr) return 0;
  TPorostniSkupina* group = Skupina();
  TObecnyLesniPrvek* stand = group != nullptr ? group->Porost() : nullptr;
  const std::string forest_type = group != nullptr ? group->LT() : std::string();
  const std::string category = stand != nullptr ? stand->GetPropertyText("HlavniKATEGORIE") : "";
  const std::string status = stand != nullptr ? Trim(stand->GetPropertyText("ZVL_STATUT")) : "";
  const auto shares = SpeciesShares(*this);
  std::vector<std::string> keys;
  // The key with the special status ("category:status") is tried first, then the category alone.
  // The first pass that gives a real set number wins.
  if (!status.empty() && status != "0") keys.push_back(category + ":" + status);
  keys.push_back(category);
  int answer = 0;
  std::string errors;
  for (const std::string& key : keys) {
    // Errors are cleared for each pass, so only the last pass's reasons can be reported.
    errors.clear();
    answer = ManagementSetOfPass(*container, forest_type, key, shares, errors);
    if (answer != 0 && answer != -1) return answer;
  }
  // Errors are reported only when the last pass answered -1. If the field holds the "ZAPIS CHYBU"
  // marker, they are written into it; otherwise they are shown to the user.
  if (answer != -1) return 0;
  if (chyba_hs_dle_phs_ == "ZAPIS CHYBU") {
    chyba_hs_dle_phs_ = errors;
  } else {
    platform::Ui().ShowMessage(GetPropertyText("CeleOznaceni") + " : " + errors);
  }
  return 0;
}

int TEtaz::MZDDleHS() {
  const auto tiers = MelTiers(*this);
  const std::vector<MelRow>* tier = FirstTier(tiers);
  if (tier == nullptr) return 0;
  int mzd = 0;
  // The MZD of the last row in the first non-empty tier wins.
  for (const MelRow& row : *tier) mzd = row.mzd;
  return mzd;
}

bool TEtaz::JeMelioracni(const std::string& species) {
  const std::string wanted = UpperCase(RemoveBlanks(species));
  const auto tiers = MelTiers(*this);
  const std::vector<MelRow>* tier = FirstTier(tiers);
  // An empty species is refused here because blank table columns are stored as empty strings and
  // would otherwise match it. Only the first non-empty tier is searched.
  if (tier == nullptr || wanted.empty()) return false;
  for (const MelRow& row : *tier) {
    if (std::find(row.species.begin(), row.species.end(), wanted) != row.species.end()) {
      return true;
    }
  }
  return false;
}

std::string TEtaz::VsechnyMZDr() {
  std::string out;
  // Unlike the other lookups, this one lists species from all three tiers. Blank columns are
  // skipped and duplicates are kept.
  for (const auto& tier : MelTiers(*this)) {
    for (const MelRow& row : tier) {
      for (const std::string& species : row.species) {
        if (!species.empty()) out += (out.empty() ? "" : ",") + species;
      }
    }
  }
  return out;
}

int TEtaz::MZDzeZales() {
  std::vector<TZalesneni*> records = Zalesneni();
  // A storey without afforestation records yields 100. Otherwise the result is the sum of the
  // shares of the soil-improving records, and each check reads the table again.
  int share = records.empty() ? 100 : 0;
  for (TZalesneni* record : records) {
    if (JeMelioracni(record->ZAL_DR())) share += record->ZAL_DR_P();
  }
  return share;
}

bool TEtaz::MusiBytMZD() {
  // The conditions are checked in order and the first one met answers true. The area counts when
  // it is above 0.004, and an age of 81 or more is enough on its own.
  if (to_p_ > 0.004 || vek_ >= 81) return true;
  if (poc_obnovy_ >= 1 && vek_ >= poc_obnovy_) return true;
  if (PROC_HS() > 0) {
    TObecnyLesniPrvek* unit = LHCOwnEnt();
    // HasProperty is checked first, so a unit without the VypMzdDleZezuly flag is not asked for
    // it.
    if (unit != nullptr && unit->HasProperty("VypMzdDleZezuly") &&
        unit->GetPropertyBool("VypMzdDleZezuly")) {
      return true;
    }
  }
  return vek_ == 0 && Dreviny().empty() && ZAL_DRUH() == "1";
}

bool TEtaz::MusiBytDTO() {
  // Up to age 79, species that are due for felling or a felling area above 0.001 require it.
  // Otherwise the stored reason decides, when its DigitValue lies between 1 and 6.
  if (vek_ <= 79 && (EtazTO() >= 1 || to_p_ > 0.001)) return true;
  const int reason = plan_model::DigitValue(to_duvod_);
  return reason >= 1 && reason <= 6;
}

}  // namespace lhx
