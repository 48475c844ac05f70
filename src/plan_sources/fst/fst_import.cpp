/*
 * Turns one record of a standard data file into plan elements in two passes that share state
 * through the current members of the model's sets. A table of known columns gives each column a
 * level. FstImporter keeps the known columns that its file's header has, and Import first sends
 * the unit columns to the unit. Structure then finds or creates the elements named by the record's
 * keys and leaves each one current in its set. Values reads those current members back through
 * CurrentPath and routes every other column to the element of its level, so Structure must run
 * before Values for the same record.
 */
#include "plan_sources/fst/fst_import.h"

#include <algorithm>
#include <map>

#include "framework/code_pages.h"
#include "framework/number_text.h"
#include "framework/properties.h"
#include "framework/text_utils.h"
#include "plan_model/afforestation.h"
#include "plan_model/compartment.h"
#include "plan_model/land_units.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "plan_sources/fst/fst_file.h"

namespace lhx::plan_sources {
namespace {

// The level whose current element a known column sets in the value pass.
enum class Level {
  kUnit,
  kKey,  // handled by the structure pass
  kStand,
  kGroup,
  kStorey,
  kSpecies,
  kNonStocked,
  kOther,
  kLand,        // owner, cadastre and office columns: by the file (see Values)
  kArea,        // Plocha0 / Plocha / Vymera of the group or land element
  kMulti,       // split into elements
  kRecognised,  // known, but no property is set from it
};

// Built once on first use; the order of the entries is the order FstKnownColumns reports.
const std::vector<std::pair<std::string, Level>>& Known() {
  using L = Level;
  static const std::vector<std::pair<std::string, Level>> known = [] {
    std::vector<std::pair<std::string, Level>> k;
    for (const char* c :
         {"LHC_KOD",    "LHC_NAZ",  "LHP_OD",   "LHP_DO",    "ETAT_TV",   "ETAT_TO",   "ETAT",
          "ETAT_TVYB",  "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_TAX", "LHP_TAX",   "TEZ_PROC",  "NOR_PAS",
          "LHC_PN_PRO", "LHC_IND",  "LHC_MAX",  "LHC_LIC",   "LHP_Z_LIC", "MVYCH_DO40"})
      k.emplace_back(c, L::kUnit);
    for (const char* c : {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "BZL", "JP"})
      k.emplace_back(c, L::kKey);
    for (const char* c :
         {"SDR_POR", "KAT_SPEC", "PAS_OHR", "LES_OBL", "ZVL_STATUT", "OLH", "POR_TEXT"})
      k.emplace_back(c, L::kStand);
    for (const char* c : {"MAJ_KOD", "MAJ_DRUH", "KU_KOD", "LES_URAD", "KAT_PAR_KOD"})
      k.emplace_back(c, L::kLand);
    for (const char* c :
         {"KVAL_P", "SLT", "LT", "TER_TYP", "PRIB_VZD", "HOSP_ZP", "DAN", "PSK_TEXT"})
      k.emplace_back(c, L::kGroup);
    for (const char* c :
         {"PSK_P0", "PSK_V", "PSK_P", "BZL_P0", "BZL_V", "BZL_P", "JP_P0", "JP_V", "JP_P"})
      k.emplace_back(c, L::kArea);
    for (const char* c :
         {"ETAZ_PS",  "ETAZ_PP",   "HS",         "OBMYTI",     "OBN_DOBA",  "POC_OBNOVY", "MZD",
          "VEK",      "ZAKM",      "M_Z_ZASOBY", "M_TEZ_PROC", "ODVOZ_TEZ", "HOSP_TV",    "PRO_P",
          "PRO_NAL",  "PRO_POC",   "TV_P",       "TV_NAL",     "TV_POC",    "TO_P",       "TO_NAL",
          "TO_DUVOD", "TO_ZPUSOB", "TVYB_P",     "TVYB_NAL"})
      k.emplace_back(c, L::kStorey);
    for (const char* c : {"DR_PUVOD", "ZAST", "VYSKA", "TLOUSTKA", "BON_A", "BON_R", "GEN_KLAS",
                          "VYB_STR", "DR_ZAS_HA", "DR_ZAS_CEL", "DR_KVAL", "IMISE", "DR_TV",
                          "DR_TO", "DR_TVYB", "PROC_SOUS", "DR_ZAS_TAB"})
      k.emplace_back(c, L::kSpecies);
    for (const char* c : {"BZL_VYUZ", "BZL_DRUH"}) k.emplace_back(c, L::kNonStocked);
    for (const char* c : {"JP_PUPFL", "DRUH_POZ", "JP_VYUZ", "JP_DRUH"})
      k.emplace_back(c, L::kOther);
    for (const char* c : {"KATEGORIE", "ORG_UROVEN", "ZAL_DRUH", "ZAL_P", "ZAL_DR", "ZAL_DR_P",
                          "POSKOZ_D", "POSKOZ_R"})
      k.emplace_back(c, L::kMulti);
    for (const char* c : {"MAJ_NAZ", "OLH_LIC", "KU_NAZ", "PROC_HS", "DR_KOD", "HMOT"})
      k.emplace_back(c, L::kRecognised);
    return k;
  }();
  return known;
}

// A linear search of the table. An unlisted name counts as kRecognised, which the value pass
// ignores through its default case.
Level LevelOf(const std::string& column) {
  for (const auto& [name, level] : Known())
    if (name == column) return level;
  return Level::kRecognised;
}

// The current member of a set, or null.
template <class T>
T* Current(TLesniMnozina* set) {
  // Null also when the current member is not of type T, because dynamic_cast fails.
  return set != nullptr ? dynamic_cast<T*>(set->AktualniPrvek()) : nullptr;
}

struct Path {
  TDilec* dil = nullptr;
  TPorost* por = nullptr;
  TPorostniSkupina* psk = nullptr;
  TEtaz* etaz = nullptr;
  TDrevina* drevina = nullptr;
  TBezlesi* bezlesi = nullptr;
  TJinyPozemek* jiny = nullptr;
};

// Walks down the current members as far as the role reaches. Non-stocked and other-land roles stop
// at their own land element. Only the stands role goes on to group, storey and species. Any
// missing level leaves everything below it null.
Path CurrentPath(TOddeleni& compartment, FstRole role) {
  Path p;
  p.dil = Current<TDilec>(compartment.DilecMN());
  if (p.dil) p.por = Current<TPorost>(p.dil->PorostMN());
  if (!p.por) return p;
  if (role == FstRole::kNonStocked) p.bezlesi = Current<TBezlesi>(p.por->BezlesiMN());
  if (role == FstRole::kOtherLand) p.jiny = Current<TJinyPozemek>(p.por->JinyPozemekMN());
  if (role != FstRole::kStands) return p;
  p.psk = Current<TPorostniSkupina>(p.por->PorostniSkupinaMN());
  if (p.psk) p.etaz = Current<TEtaz>(p.psk->EtazMN());
  if (p.etaz) p.drevina = Current<TDrevina>(p.etaz->DrevinaMN());
  return p;
}

// The values of a multi-valued field into the members of `set`, one per value: the k-th
// value sets `property` of the k-th member, which is made when missing.
void SplitInto(TLesniMnozina& set, const std::string& property, const std::string& text,
               char separator) {
  if (text.empty()) return;
  const auto values = SplitFstRecord(text, separator);
  for (size_t k = 0; k < values.size(); ++k) {
    auto members = set.Members();
    if (members.size() <= k) {
      set.SetNovyPrvekVzdy(std::to_string(k + 1));
      members = set.Members();
      if (members.size() <= k) return;  // refused by the set
    }
    SetFstValue(*members[k], property, values[k]);
  }
}

}  // namespace

const std::vector<std::string>& FstKnownColumns() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, level] : Known()) n.push_back(name);
    return n;
  }();
  return names;
}

// Unifies the designations so that the same group is found by either spelling. Trace "A1/b": the
// part "a1" has a digit second and becomes "a1 ", the part "b" becomes " b ", and the result is
// "a1 / b ".
std::string NormalizeFstPsk(const std::string& designation) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t end = designation.find_first_of("\\/", start);
    std::string part =
        LowerCase(designation.substr(start, end == std::string::npos ? end : end - start));
    std::string letters = RemoveBlanks(part);
    // The length test counts letters without blanks, but parts longer than two letters keep their
    // blanks as they were, only lower-cased.
    if (letters.size() == 1) {
      part = " " + letters + " ";
    } else if (letters.size() == 2) {
      part = isdigit(static_cast<unsigned char>(letters[1])) ? letters + " " : " " + letters;
    }
    // A "/" goes before every part but the first, even when the first part is empty: "/x" gives "/
    // x ".
    if (!out.empty() || start > 0) out += "/";
    out += part;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// The conversion follows the property's kind. Integers pass through FstInteger and decimals
// through FstDecimal before being written back as text, long strings pass through FromLatin2, and
// any other kind takes the raw value.
void SetFstValue(TElement& element, const std::string& property, const std::string& value) {
  const int index = PropertyIndex(element, property);
  if (index < 0) return;
  switch (PropertyKind(element, index)) {
    case PropKind::tkInteger:
      SetPropertyTextAt(element, index, std::to_string(FstInteger(value)));
      break;
    case PropKind::tkFloat:
      SetPropertyTextAt(element, index, FloatToText(FstDecimal(value)));
      break;
    case PropKind::tkLString:
      SetPropertyTextAt(element, index, FromLatin2(value));
      break;
    default:
      SetPropertyTextAt(element, index, value);
  }
}

// Columns the table does not know are dropped here, so no later step sees them. A known column
// named twice is kept twice, but Get only ever finds the first.
FstImporter::FstImporter(const FstFile& file, FstRole role, std::string origin, bool layout97)
    : file_(file), role_(role), origin_(std::move(origin)), layout97_(layout97) {
  for (size_t i = 0; i < file.Columns().size(); ++i) {
    const std::string& name = file.Columns()[i];
    const auto& known = FstKnownColumns();
    if (std::find(known.begin(), known.end(), name) != known.end())
      present_.push_back({name, static_cast<int>(i)});
  }
}

// Values() pads a record to the column count, so every stored index is in range; a column the
// header lacks reads as empty.
std::string FstImporter::Get(const std::vector<std::string>& values, const char* name) const {
  for (const auto& c : present_)
    if (c.name == name) return values[static_cast<size_t>(c.index)];
  return {};
}

void FstImporter::ImportUnit(size_t record, TLHC& unit) {
  const auto values = file_.Values(record);
  for (const auto& c : present_) {
    if (LevelOf(c.name) != Level::kUnit) continue;
    const std::string& v = values[static_cast<size_t>(c.index)];
    if (c.name == "LHC_KOD") {
      // The unit code is reduced to its digits and stored as a plain number. The code column also
      // carries the file's origin into PUVOD_DAT, so only files with LHC_KOD set it.
      unit.SetPropertyText("LHC_KOD", std::to_string(DigitsToInt(v)));
      if (!origin_.empty()) unit.SetPropertyText("PUVOD_DAT", origin_);
    } else {
      // The column LHC_LIC is written to the unit's property LHP_LIC; every other unit column
      // keeps its own name.
      SetFstValue(unit, c.name == "LHC_LIC" ? "LHP_LIC" : c.name, v);
    }
  }
}

void FstImporter::Import(size_t record, TOddeleni& compartment, TLHC* unit) {
  if (unit != nullptr) ImportUnit(record, *unit);
  // A unit-role file feeds the unit only and creates no compartment elements.
  if (role_ == FstRole::kUnit) return;
  const auto values = file_.Values(record);
  Structure(values, compartment);
  Values(values, compartment);
}

// The sub-compartment, stand, group and storey are looked up by key and created only when missing,
// so records sharing keys fill the same elements. Non-stocked land, other land and species always
// get a new element for each record.
void FstImporter::Structure(const std::vector<std::string>& values, TOddeleni& compartment) {
  const bool other_land = role_ == FstRole::kOtherLand;
  auto key = [&](const char* name) {
    std::string v = Trim(Get(values, name));
    // Other land without a stand or sub-compartment lies in the one named "-".
    if (v.empty() && other_land) v = "-";
    return v;
  };
  TDilecMN* dilce = compartment.DilecMN();
  if (dilce == nullptr) return;
  // The new or found element becomes current in its set, and this is what Current() and later
  // CurrentPath rely on.
  dilce->SetNovyNeboAktualniPrvek(key("DIL"));
  auto* dil = dilce->Current();
  if (dil == nullptr) return;
  dil->SetPropertyText("DIL", key("DIL"));
  TPorostMN* porosty = dil->PorostMN();
  porosty->SetNovyNeboAktualniPrvek(key("POR"));
  auto* por = porosty->Current();
  if (por == nullptr) return;
  por->SetPropertyText("POR", key("POR"));

  if (role_ == FstRole::kNonStocked) {
    // With no lookup, two records carrying the same BZL value still make two non-stocked elements.
    por->BezlesiMN()->SetNovyPrvekVzdy(Trim(Get(values, "BZL")));
    if (auto* b = Current<TBezlesi>(por->BezlesiMN())) SetFstValue(*b, "BZL", Get(values, "BZL"));
    return;
  }
  if (other_land) {
    por->JinyPozemekMN()->SetNovyPrvekVzdy(Trim(Get(values, "JP")));
    if (auto* j = Current<TJinyPozemek>(por->JinyPozemekMN()))
      SetFstValue(*j, "JP", Get(values, "JP"));
    return;
  }
  // The designation is normalised before the lookup, so "1a" and " 1a" name the same group.
  const std::string psk = NormalizeFstPsk(Get(values, "PSK"));
  TLesniMnozina* skupiny = por->PorostniSkupinaMN();
  skupiny->SetNovyNeboAktualniPrvek(psk);
  auto* group = Current<TPorostniSkupina>(skupiny);
  if (group == nullptr) return;
  group->SetPropertyText("PSK", psk);
  // The storey key is used untrimmed, so " 1" and "1" would make different storeys.
  const std::string etaz = Get(values, "ETAZ");
  group->EtazMN()->SetNovyNeboAktualniPrvek(etaz);
  TEtaz* storey = group->EtazMN()->Current();
  if (storey == nullptr) return;
  storey->SetPropertyText("ETAZ", etaz);
  const std::string species = Trim(Get(values, "DR_ZKR"));
  TDrevinaMN* drevinaMN = storey->DrevinaMN();
  if (species.empty()) {
    // A record of a storey without species: its species values belong to none.
    drevinaMN->SetAktualniPrvek(nullptr);
    return;
  }
  drevinaMN->SetNovyPrvekVzdy(species);
  if (auto* d = Current<TDrevina>(drevinaMN)) d->SetPropertyText("DR_ZKR", Get(values, "DR_ZKR"));
}

// Every branch writes only when its target element exists, so a column that does not fit the
// record's role is skipped silently.
void FstImporter::Values(const std::vector<std::string>& values, TOddeleni& compartment) {
  const Path p = CurrentPath(compartment, role_);
  if (p.por == nullptr) return;
  // The land element is whichever of non-stocked or other land the role made current. It is null
  // for stands, in which case the suffix below goes unused.
  TLesniPlosnyPrvek* land = p.bezlesi ? static_cast<TLesniPlosnyPrvek*>(p.bezlesi)
                            : p.jiny  ? static_cast<TLesniPlosnyPrvek*>(p.jiny)
                                      : nullptr;
  const std::string land_suffix = p.bezlesi ? "_BZL" : "_JP";
  const char multi = file_.MultiSeparator();
  const bool stands = role_ == FstRole::kStands;
  // A stand that holds land only has its own values (categories, organisation units, ...)
  // in the land files; a stand with stand groups takes them from the stands' file.
  const bool stand_values =
      stands || p.por->PorostniSkupinaMN() == nullptr || p.por->PorostniSkupinaMN()->PocetPrvku() == 0;

  for (const auto& c : present_) {
    const std::string& v = values[static_cast<size_t>(c.index)];
    const Level level = LevelOf(c.name);
    switch (level) {
      case Level::kStand:
        if (c.name == "POR_TEXT") {
          // Only the first non-empty text reaches the stand, and later records cannot overwrite
          // it.
          if (p.por->POR_TEXT().empty() && !v.empty()) SetFstValue(*p.por, "POR_TEXT_Radky", v);
        } else if (c.name == "OLH") {
          // The stand's OLH property only reads; its written form stores the code.
          if (stand_values) SetFstValue(*p.por, "OLH_XML", v);
        } else if (stand_values) {
          SetFstValue(*p.por, c.name, v);
        }
        break;
      case Level::kGroup:
        // Land records pass on only the group's quality column, renamed by their file, for example
        // KVAL_P_BZL.
        if (stands && p.psk)
          SetFstValue(*p.psk, c.name, v);
        else if (land && c.name == "KVAL_P")
          SetFstValue(*land, c.name + land_suffix, v);
        break;
      case Level::kLand: {
        const bool owner = c.name == "MAJ_KOD" || c.name == "MAJ_DRUH";
        if (stands) {
          if (owner)
            SetFstValue(*p.por, c.name, v);
          else if (p.psk)
            SetFstValue(*p.psk, c.name, v);
          break;
        }
        // In a land file the columns get the file's suffix: KU_KOD in BZL.FST sets KU_KOD_BZL on
        // the non-stocked element.
        if (land) SetFstValue(*land, c.name + land_suffix, v);
        // Owners of land in the stand itself: of non-stocked land always, of other land in
        // the 1997 layout, whose other land has no stand of its own.
        if (owner && (p.bezlesi || layout97_)) SetFstValue(*p.por, c.name, v);
        break;
      }
      case Level::kArea: {
        static const std::map<std::string, std::string> kAreas = {
            {"_P0", "Plocha0"}, {"_P", "Plocha"}, {"_V", "Vymera"}};
        // For "PSK_P0" the prefix is "PSK" and the rest "_P0", which maps to Plocha0. Every area
        // column ends in one of the three keys, so at() always finds one.
        const std::string prefix = c.name.substr(0, c.name.find('_'));
        // PSK areas go to the current group, which can be null. BZL areas go to the land element
        // only while non-stocked land is current, and JP areas only while it is not, so "JP_V" in
        // BZL.FST is dropped.
        TLesniPlosnyPrvek* target = prefix == "PSK" ? static_cast<TLesniPlosnyPrvek*>(p.psk)
                                    : (prefix == "BZL") == (p.bezlesi != nullptr) ? land
                                                                                  : nullptr;
        if (target) SetFstValue(*target, kAreas.at(c.name.substr(prefix.size())), v);
        break;
      }
      case Level::kStorey:
        if (p.etaz)
          SetFstValue(*p.etaz, c.name == "MZD" ? "MZDs" : c.name, c.name == "MZD" ? Trim(v) : v);
        break;
      case Level::kSpecies:
        // The column DR_ZAS_TAB is written to the species property ZAS_TAB_HA.
        if (p.drevina) SetFstValue(*p.drevina, c.name == "DR_ZAS_TAB" ? "ZAS_TAB_HA" : c.name, v);
        break;
      case Level::kNonStocked:
        if (p.bezlesi) SetFstValue(*p.bezlesi, c.name, v);
        break;
      case Level::kOther:
        if (p.jiny) SetFstValue(*p.jiny, c.name, v);
        break;
      case Level::kMulti:
        if (c.name == "KATEGORIE" && stand_values)
          SplitInto(*p.por->Kategorie1MN(), c.name, v, multi);
        if (c.name == "ORG_UROVEN" && stand_values)
          SplitInto(*p.por->Org_UrovenMN(), c.name, v, multi);
        // Both damage columns, POSKOZ_D and POSKOZ_R, fill the same damage set of the current
        // species, each into its own property.
        if (c.name.rfind("POSKOZ_", 0) == 0 && p.drevina)
          SplitInto(*p.drevina->PoskozeniMN(), c.name, v, multi);
        // The afforestation columns also have level kMulti but match no branch here; they are
        // handled after the loop.
        break;
      default:
        break;
    }
  }

  // Afforestation of the storey: one element per species, its area and share by position;
  // an area not above 0.001 is left unset; the kind of the first goes to all.
  if (p.etaz == nullptr) return;
  const std::string species = Get(values, "ZAL_DR");
  if (species.empty()) return;
  TZalesneniMN* zal = p.etaz->ZalesneniMN();
  SplitInto(*zal, "ZAL_DR", species, multi);
  const auto areas = SplitFstRecord(Get(values, "ZAL_P"), multi);
  const auto shares = SplitFstRecord(Get(values, "ZAL_DR_P"), multi);
  // Members from an earlier record of the same storey are reused by position, so a later ZAL_DR
  // record writes over their areas and shares.
  const auto members = zal->Members();
  for (size_t k = 0; k < members.size(); ++k) {
    if (k < areas.size() && FstDecimal(areas[k]) > 0.001)
      SetFstValue(*members[k], "ZAL_P", areas[k]);
    if (k < shares.size() && !shares[k].empty()) SetFstValue(*members[k], "ZAL_DR_P", shares[k]);
  }
  const std::string kind = Trim(Get(values, "ZAL_DRUH"));
  if (!kind.empty()) zal->NastavPropertyVsem("ZAL_DRUH", kind);
}

}  // namespace lhx::plan_sources
