/*
 * The storey's property table maps plan columns to fields, getters and setters. Many values are
 * computed from the storey's species, its afforestation records or its owning stand group. The
 * storey owns a species set made in the constructor, and loading may replace it by a loaded one.
 * The afforestation set is reached through OwnedChild. Small codes are read through DigitValue or
 * CodeAsInteger, and text that is no integer is reported with a message. The storey set
 * lower-cases keys through Code3Lower, as SetETAZ does.
 */
#include "plan_model/storey.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/class_registry.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/afforestation.h"
#include "plan_model/plan_computations.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/rounding.h"
#include "plan_model/species_record.h"
#include "plan_model/species_stock.h"
#include "plan_model/stand_group.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using plan_model::NumberWithEitherSeparator;
using plan_model::PointFixed;
using plan_model::Round2;
using plan_model::RoundToInt;
using platform::W;

namespace {

// An urgency or other small code read as an integer: blanks removed, empty gives 0. A text
// that is no integer is reported and reads 0.
int CodeAsInteger(const std::string& text) {
  const std::string bare = RemoveBlanks(text);
  if (bare.empty()) return 0;
  int64_t value = 0;
  // The cast check rejects values outside 32 bits; for example, "3000000000" is reported and reads
  // 0.
  if (!TryTextToInt(bare, value) || value != static_cast<int32_t>(value)) {
    platform::Ui().ShowMessage(fmt::format("'{}' is not a valid integer value", bare));
    return 0;
  }
  return static_cast<int>(value);
}

// The values of `property` of the members of the entity's child set of the registered
// class `set_class`, or of nothing.
std::vector<std::string> ValuesOfChildSet(TEntity& entity, const char* set_class,
                                          const char* property) {
  std::vector<std::string> values;
  const ClassInfo* cls = FindClass(set_class);
  // A class that is not registered gives no values.
  if (cls == nullptr) return values;
  // The child found for that class must be a forest set; anything else gives no values.
  auto* set = dynamic_cast<TLesniMnozina*>(entity.FindElementByClass(*cls));
  if (set == nullptr) return values;
  for (TElement* member : set->Members()) values.push_back(member->GetPropertyText(property));
  return values;
}

}  // namespace

// The exchange files' views of the storey are in storey_exchange.cpp.
LHX_CLASS_TABLE_WITH_VIEWS(TEtaz) {
  // A null getter makes a column write-only, as with TO_P_ZAL and the two _P0135 columns. Lambdas
  // adapt fields where the column's form differs from the stored one: for example, MZDi shows a
  // missing MZD (-1) as 0, while MZDs shows it as empty.
  b.String("ETAZ", &T::ETAZ, &T::SetETAZ)
      .Field("ETAZ_nactene", &T::etaz_nactene_)
      .Field("HS", &T::hs_)
      .Field("ETAZ_PP", &T::etaz_pp_)
      .Field("ETAZ_PS", &T::etaz_ps_)
      .Field("ETAZ_PSMenit", &T::etaz_ps_menit)
      .Field("OBMYTI", &T::obmyti_)
      .Field("OBN_DOBA", &T::obn_doba_)
      .Field("POC_OBNOVY", &T::poc_obnovy_)
      .Field("VEK", &T::vek_)
      .Field("ZAKM", &T::zakm_)
      .Field("M_Z_ZASOBY", &T::m_z_zasoby_)
      .Field("Rok_zjisteni_zasoby", &T::rok_zjisteni_zasoby_)
      .Field("HOSP_TV", &T::hosp_tv_)
      .Field("EKOL_HOD", &T::ekol_hod_)
      .Field("PRO_P", &T::pro_p_)
      .Field("PRO_PMenit", &T::pro_p_menit)
      .Field("PRO_NAL", &T::pro_nal_)
      .Field("PRO_POC", &T::pro_poc_)
      .Field("TV_P", &T::tv_p_)
      .Field("TV_PMenit", &T::tv_p_menit)
      .Field("TV_NAL", &T::tv_nal_)
      .Field("TV_POC", &T::tv_poc_)
      .Field("TO_P", &T::to_p_)
      .Field("TO_PMenit", &T::to_p_menit)
      .Field("TVYB_P", &T::tvyb_p_)
      .Field("TVYB_NAL", &T::tvyb_nal_)
      .Field("ZP_TEZ_ST", &T::zp_tez_st_)
      .Field("TER_TYP_ST", &T::ter_typ_st_)
      .Field("NALEH_ST", &T::naleh_st_)
      .Field("ChybaHSDlePhs", &T::chyba_hs_dle_phs_)
      .Field("PlochaZalesneniMenit", &T::plocha_zalesneni_menit)
      .Field("Podil_TO_P", &T::podil_to_p_)
      .Float("TO_P_ZAL", nullptr, &T::SetTO_P_ZAL)
      .Integer("MZD", [](T& e) { return e.mzd_; })
      .Integer(
          "MZDi", [](T& e) { return e.mzd_ < 0 ? 0 : e.mzd_; }, [](T& e, int v) { e.mzd_ = v; })
      .NotStored()
      .String(
          "MZDs", [](T& e) { return e.mzd_ < 0 ? std::string() : std::to_string(e.mzd_); },
          &T::SetMZDs)
      .Integer(
          "M_TEZ_PROC", [](T& e) { return e.m_tez_proc_ == -1 ? e.PROC_HS() : e.m_tez_proc_; },
          [](T& e, int v) { e.m_tez_proc_ = v; })
      .String("ODVOZ_TEZ", &T::ODVOZ_TEZ, [](T& e, const std::string& v) { e.odvoz_tez_ = v; })
      .String(
          "TO_NAL", [](T& e) { return RemoveBlanks(e.to_nal_); },
          [](T& e, const std::string& v) { e.to_nal_ = v; })
      .String(
          "TO_DUVOD", [](T& e) { return RemoveBlanks(e.to_duvod_); },
          [](T& e, const std::string& v) { e.to_duvod_ = v; })
      .String(
          "TO_ZPUSOB",
          [](T& e) { return e.to_zpusob_ == "0" ? std::string() : RemoveBlanks(e.to_zpusob_); },
          [](T& e, const std::string& v) { e.to_zpusob_ = v; })
      .String("TO_NAL_P0135", nullptr,
              [](T& e, const std::string& v) {
                // The more urgent (smaller) urgency wins.
                const int value = plan_model::DigitValue(v);
                // A value with no digit value (0) never overwrites. For example, with "3" stored,
                // "1" replaces it and "4" is ignored.
                if (value == 0) return;
                const int stored = plan_model::DigitValue(e.to_nal_);
                if (stored == 0 || value < stored) e.to_nal_ = RemoveBlanks(v);
              })
      .String("TO_ZPUSOB_P0135", nullptr,
              [](T& e, const std::string& v) {
                // The higher method wins.
                const int value = plan_model::DigitValue(v);
                // For example, with "2" stored, "5" replaces it and "1" is ignored; a stored 0 is
                // always replaced.
                if (value == 0) return;
                const int stored = plan_model::DigitValue(e.to_zpusob_);
                if (stored == 0 || value > stored) e.to_zpusob_ = RemoveBlanks(v);
              })
      .Integer("PRO_NALi", [](T& e) { return CodeAsInteger(e.pro_nal_); })
      .Integer("TV_NALi", [](T& e) { return CodeAsInteger(e.tv_nal_); })
      .String("HOSP_TV_nazev", [](T& e) { return e.Popis("tb_tvar", Trim(e.hosp_tv_)); })
      .String("M_Z_ZASOBY_nazev",
              [](T& e) { return e.Popis("tb_ZJZ", std::to_string(e.m_z_zasoby_)); })
      .String("PRO_NAL_nazev", [](T& e) { return e.Popis("tb_nal", Trim(e.pro_nal_)); })
      .String("TV_NAL_nazev", [](T& e) { return e.Popis("tb_nal", Trim(e.tv_nal_)); })
      .String("TO_NAL_nazev", [](T& e) { return e.Popis("tb_nal", Trim(e.to_nal_)); })
      .String("TVYB_NAL_nazev", [](T& e) { return e.Popis("tb_nal", Trim(e.tvyb_nal_)); })
      .String("TO_DUVOD_nazev", [](T& e) { return e.Popis("tb_Duv_tezb", e.to_duvod_); })
      .String("TO_ZPUSOB_nazev", [](T& e) { return e.Popis("TB_Zp_TEZBY", e.to_zpusob_); })
      .String("HS_nazev", &T::HS_nazev)
      .String("ZAL_DRUH", &T::ZAL_DRUH, &T::SetZAL_DRUH)
      .String("ZAL_DRUH_ETAZ", &T::ZAL_DRUH)
      .String("ZAL_DRUH_nazev", [](T& e) { return e.Popis("tb_Druh_Zal", Trim(e.ZAL_DRUH())); })
      .Float("ZAL_P", &T::ZAL_P, [](T& e, double v) { e.ZalesneniMN()->SetPlochaZalesneni(v); })
      .NotStored()
      .Float("ZAL_P_ETAZ", &T::ZAL_P)
      .Integer("ZastoupeniDrevin",
               [](T& e) {
                 // Adds up the shares of all species and rounds once; for example, 60.4 + 39.4
                 // gives 100.
                 return RoundToInt(e.SumOfSpecies([](TDrevina& d) { return 1.0 * d.ZAST(); }));
               })
      .Integer("ZastoupeniDrevinZal",
               [](T& e) {
                 double sum = 0;
                 // Adds up the species shares of the afforestation records; without records the
                 // result is 0.
                 for (TZalesneni* z : e.Zalesneni()) sum += z->ZAL_DR_P();
                 return RoundToInt(sum);
               })
      .Integer("Etaz_ZAS_CELK", &T::EtazZasCelk)
      .Integer("Etaz_ZAS_HA",
               [](T& e) {
                 return RoundToInt(e.SumOfSpecies(
                     [](TDrevina& d) { return 1.0 * plan_model::DrZasHa(d.Values()); }));
               })
      .Integer("Etaz_OBJ_SOUS",
               [](T& e) {
                 return RoundToInt(e.SumOfSpecies(
                     [](TDrevina& d) { return 1.0 * plan_model::ObjSous(d.Values()); }));
               })
      .Integer("EtazN_ObjemHaTV",
               [](T& e) {
                 return RoundToInt(e.SumOfSpecies(
                     [](TDrevina& d) { return 1.0 * plan_model::NObjemHaTv(d.Values()); }));
               })
      .Integer("Etaz_TV", &T::EtazTV)
      .Integer("Etaz_TO", &T::EtazTO)
      .Integer("EtazZAS_CELzeZASTaZAKM",
               [](T& e) {
                 return RoundToInt(e.SumOfSpecies([](TDrevina& d) {
                   return 1.0 * plan_model::DrZasCelZeZastAZakm(d.Values());
                 }));
               })
      .Float("RedukovanaPlochaT0",
             [](T& e) {
               return e.SumOfSpecies(
                   [](TDrevina& d) { return plan_model::RedukovanaPlochaDrevT0(d.Values()); });
             })
      .Float("RedukovanaPlochaEtDleZasoby", &T::RedukovanaPlochaEtDleZasoby)
      .Float("PocitaneZakmeneniFlo", &T::PocitaneZakmeneniFlo)
      .Integer("PocitaneZakmeneniInt", [](T& e) { return RoundToInt(e.PocitaneZakmeneniFlo()); })
      .Integer("VekovyStupen", [](T& e) { return (e.vek_ + 9) / 10; })
      .Integer("NejmensiTabulkovaZasoba", &T::NejmensiTabulkovaZasoba)
      .Integer("DruhVykonu", &T::DruhVykonu)
      .Boolean("JeIndex_vxyz",
               [](T& e) { return e.etaz_.find_first_of("vxyz") != std::string::npos; })
      .Boolean("ExistujeJedinaProTO_P", [](T& e) { return e.ExistujeJedina(true); })
      .Boolean("ExistujeJedinaProTV_P", [](T& e) { return e.ExistujeJedina(false); })
      .Integer("PROC_HS", &T::PROC_HS)
      .Integer("ProcentoTODleObmObn", &T::PROC_HS)
      .Integer("MZDDleHS", &T::MZDDleHS)
      .Integer("MZDzeZales", &T::MZDzeZales)
      .String("VsechnyMZDr", &T::VsechnyMZDr)
      .Boolean("MusiBytMZD", &T::MusiBytMZD)
      .Boolean("MusiBytDTO", &T::MusiBytDTO)
      .Integer("HSdleMervik", &T::HSdleMervik)
      .String("zasahDlePHS", &T::ZasahDlePHS)
      .Integer("IEtaze", &T::IEtaze)
      .String("CeleOznaceni", &T::CeleOznaceni)
      .String("PopisBonVekZakmZast",
              [](T& e) {
                // BON_A of the current species, or 0 without one, is followed by age, stocking and
                // the species list from PopisZast, each separated by one blank.
                TDrevinaMN* species = e.dreviny_.Get();
                TDrevina* current = species != nullptr ? species->Current() : nullptr;
                const std::string zast = e.PopisZast();
                return fmt::format("{} {} {} {}", current != nullptr ? current->BON_A() : 0, e.vek_,
                                   e.zakm_, zast);
              })
      .String("PopisZast", &T::PopisZast);
}

TEtaz::TEtaz() {
  // The species set is created at once, so the storey has its own set before loading offers one.
  DrevinaMN();
}

void TEtaz::SetETAZ(const std::string& value) {
  // The code is stored through Code3Lower, and the storey's entry in its set is renamed to match.
  etaz_ = Code3Lower(value);
  plan_model::RenameInSet(*this, etaz_);
}

void TEtaz::SetNextElement(TElement* element) {
  // Both sets are captured before the base call.
  auto* loaded = dynamic_cast<TDrevinaMN*>(element);
  TDrevinaMN* own = dreviny_.Get();
  TLesniPrvek::SetNextElement(element);
  // The loaded set replaces the own one only when the own set is still empty. An own set with
  // members stays, and the loaded set is then only passed to the base class.
  if (loaded == nullptr || own == nullptr || own == loaded || own->GetCount() > 0) return;
  dreviny_ = loaded;
  // The own, empty set is freed after the pointer moves, so dreviny_ never points at a freed set.
  FreeElement(own);
}

TDrevinaMN* TEtaz::DrevinaMN() {
  return OwnedChild(dreviny_, "TDrevinaMN");
}

std::vector<TDrevina*> TEtaz::Dreviny() {
  return plan_model::MembersOf<TDrevina>(dreviny_.Get());
}

TZalesneniMN* TEtaz::ZalesneniMN() {
  return OwnedChild(zalesneni_, "TZalesneniMN");
}

std::vector<TZalesneni*> TEtaz::Zalesneni() {
  return plan_model::MembersOf<TZalesneni>(OwnedChild(zalesneni_, "TZalesneniMN", false));
}

TPorostniSkupina* TEtaz::Skupina() {
  // The owner of the stand-group class, or null when the storey has none.
  return static_cast<TPorostniSkupina*>(VlastnikTridy(TPorostniSkupina::StaticClass()));
}

double TEtaz::PlochaSkupiny() {
  TPorostniSkupina* group = Skupina();
  return group != nullptr ? group->Plocha() : 0;
}

std::string TEtaz::CeleOznaceni() {
  TPorostniSkupina* group = Skupina();
  // Without a group, the text starts directly with " Etáž: ".
  return (group != nullptr ? group->CeleOznaceni() : std::string()) + W(" Etáž: ") + etaz_;
}

int TEtaz::IEtaze() {
  TPorostniSkupina* group = Skupina();
  if (group == nullptr) return -1;
  std::vector<TEtaz*> storeys = group->Etaze();
  auto it = std::find(storeys.begin(), storeys.end(), this);
  // The position counts from 0. The result is -1 without a group or when the group does not list
  // this storey.
  return it == storeys.end() ? -1 : static_cast<int>(it - storeys.begin());
}

std::string TEtaz::ZAL_DRUH() {
  std::vector<TZalesneni*> records = Zalesneni();
  // The storey's own kind is used when it has a digit value above 0 or when there are no records.
  // Otherwise the first record's kind is used.
  if (records.empty() || plan_model::DigitValue(zal_druh_) > 0) return zal_druh_;
  return records.front()->ZAL_DRUH();
}

void TEtaz::SetZAL_DRUH(const std::string& kind) {
  zal_druh_ = kind;
  for (TZalesneni* record : Zalesneni()) {
    // Only records with a different kind are changed and marked as edited.
    if (record->ZAL_DRUH() != kind) {
      record->SetZAL_DRUH(kind);
      record->MarkEdited();
    }
  }
}

double TEtaz::ZAL_P() {
  double sum = 0;
  // Adds up the records' areas; without records the result is 0.
  for (TZalesneni* record : Zalesneni()) sum += record->ZAL_P();
  return sum;
}

void TEtaz::SetTO_P_ZAL(double area) {
  // The afforestation area follows only when it equalled the old to_p_ to 3 decimals, so the test
  // runs before to_p_ changes. For example, with ZAL_P 1.25, to_p_ 1.25 and an area of 2, both
  // become 2. With ZAL_P 0.8, only to_p_ becomes 2.
  if (SameAtDecimals(3, ZAL_P(), to_p_)) ZalesneniMN()->SetPlochaZalesneni(area);
  to_p_ = area;
}

void TEtaz::SetMZDs(const std::string& text) {
  if (text.empty()) {
    // -1 marks a missing value, which MZDi shows as 0 and MZDs as empty.
    mzd_ = -1;
    return;
  }
  int64_t value = 0;
  if (!TryTextToInt(text, value) || value != static_cast<int32_t>(value)) {
    // Reported; the value stays as it was.
    platform::Ui().ShowMessage(fmt::format("'{}' is not a valid integer value", text));
    return;
  }
  mzd_ = static_cast<int>(value);
}

std::string TEtaz::ODVOZ_TEZ() {
  TPorostniSkupina* group = Skupina();
  TObecnyLesniPrvek* stand = group != nullptr ? group->Porost() : nullptr;
  // A storey without a group or stand reads "D".
  if (stand == nullptr) return "D";
  for (const std::string& category : ValuesOfChildSet(*stand, "TKategorie1MN", "KATEGORIE")) {
    // "I" is given for any category starting with "21" once blanks are removed, such as "21 b".
    if (RemoveBlanks(category).rfind("21", 0) == 0) return "I";
  }
  for (const std::string& status : ValuesOfChildSet(*stand, "TZvlStMN", "ZVL_STATUT")) {
    const int code = plan_model::DigitValue(status);
    // "I" is also given for a special status with digit value 2, 6, 10 or 11.
    if (code == 2 || code == 6 || code == 10 || code == 11) return "I";
  }
  return "D";
}

bool TEtaz::ExistujeJedina(bool for_to) {
  bool found = false;
  for (TDrevina* species : Dreviny()) {
    // Checks the TO_P flag when for_to is set and the TV_P flag otherwise.
    if (!(for_to ? species->JedinaProTO_P() : species->JedinaProTV_P())) continue;
    // Each flagged species after the first brings one message; the result is true either way.
    if (found) {
      platform::Ui().ShowMessage(
          fmt::format(fmt::runtime(W("Pozor v etáži \"{}\" je {} zapsána u dvou dřevin")),
                      CeleOznaceni(), for_to ? "TO_P" : "TV_P"));
    }
    found = true;
  }
  return found;
}

std::string TEtaz::PopisZast() {
  std::string out;
  for (TDrevina* species : Dreviny()) {
    // For example, species "A" at 60 and "B" at 40 give "A60, B40". The last ", " is cut, and with
    // no species the result is empty.
    out += species->DR_ZKR() + std::to_string(species->ZAST()) + ", ";
  }
  if (out.size() >= 2) out.resize(out.size() - 2);
  return out;
}

// A plain function pointer, so only lambdas without captures can be passed.
double TEtaz::SumOfSpecies(double (*value)(TDrevina&)) {
  double sum = 0;
  for (TDrevina* species : Dreviny()) sum += value(*species);
  return sum;
}

int TEtaz::EtazZasCelk() {
  return RoundToInt(
      SumOfSpecies([](TDrevina& d) { return 1.0 * plan_model::DrZasCel(d.Values()); }));
}

int TEtaz::EtazTV() {
  return RoundToInt(SumOfSpecies([](TDrevina& d) { return 1.0 * plan_model::DrTv(d.Values()); }));
}

int TEtaz::EtazTO() {
  return RoundToInt(SumOfSpecies([](TDrevina& d) { return 1.0 * plan_model::DrTo(d.Values()); }));
}

double TEtaz::RedukovanaPlochaEtDleZasoby() {
  return SumOfSpecies(
      [](TDrevina& d) { return plan_model::RedukovanaPlochaDrDleZasoby(d.Values()); });
}

double TEtaz::PocitaneZakmeneniFlo() {
  TPorostniSkupina* group = Skupina();
  // Group areas below 0.005 count as none and give 0, which avoids dividing by a near-zero area.
  if (group == nullptr || group->Plocha() < 0.005) return 0;
  // For example, a reduced area of 0.8 on a group of 1.0 gives 8.
  return RedukovanaPlochaEtDleZasoby() / group->Plocha() * 10;
}

int TEtaz::NejmensiTabulkovaZasoba() {
  int smallest = 9999;
  for (TDrevina* species : Dreviny()) {
    smallest = std::min(smallest, plan_model::ZasTabHa(species->Values()));
  }
  // 9999 marks no value, so no species gives 0, and so do species that all reach 9999 or more.
  return smallest < 9999 ? smallest : 0;
}

int TEtaz::DruhVykonu() {
  // The checks run in order: 10 when TV volume is below TO, then 11 when the TV area exceeds the
  // PRO area by more than 0.005. For example, 1.2 against 0.5 gives 11. Next, 12 is given for any
  // PRO area above 0.005, and 0 otherwise.
  if (EtazTV() < EtazTO()) return 10;
  if (tv_p_ - pro_p_ > 0.005) return 11;
  if (pro_p_ > 0.005) return 12;
  return 0;
}

std::vector<std::string> TEtaz::PropertiesWithColour() {
  // A fixed list of property names in this order.
  return {"ETAZ",
          "ETAZ_PS",
          "MZDi",
          "ZAL_DRUH",
          "TO_DUVOD",
          "TO_ZPUSOB",
          "TO_NAL",
          "TV_NAL",
          "TV_POC",
          "PRO_NAL",
          "PRO_POC",
          "Rok_zjisteni_zasoby",
          "M_Z_ZASOBY",
          "ZAKM",
          "VEK",
          "HS",
          "ETAZ_PP",
          "OBMYTI",
          "OBN_DOBA",
          "Etaz_ZAS_HA",
          "Etaz_ZAS_CELK",
          "PRO_P",
          "TV_P_TAX",
          "TO_P_TAX",
          "EtazN_ObjemHaTV",
          "Etaz_TV",
          "Etaz_TO",
          "ZAL_P",
          "HOSP_TV",
          "ZAL_P_TAX",
          "MZDs"};
}

// ---- the set ----

LHX_DEFINE_FOREST_SET(TEtazMN)

void TEtazMN::SetNovyPrvek(const std::string& key) {
  // Keys are lower-cased through Code3Lower, as SetETAZ does, so names given through the set and
  // through the storey agree.
  TLesniMnozina::SetNovyPrvek(Code3Lower(key));
}

void TEtazMN::SetJmenoAktualnihoPrvku(const std::string& key) {
  // Renaming uses the same lower-casing as adding.
  TLesniMnozina::SetJmenoAktualnihoPrvku(Code3Lower(key));
}

}  // namespace lhx
