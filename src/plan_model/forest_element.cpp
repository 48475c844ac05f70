/*
 * Registers the stored and computed properties of the three intermediate plan classes and
 * implements their computed values. An element reaches its category, status and organisation-level
 * sets through weak references filled by OwnedChild from the set class's name. Composite elements
 * total the areas of the land units below them. Land units recompute their area from the quality
 * code and keep the forest-office code in one field, where ORP codes carry kOrpOffset.
 */
#include "plan_model/forest_element.h"

#include "framework/class_registry.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/plan_settings.h"
#include "plan_model/rounding.h"

namespace lhx {

// ---- TLesniPrvek ----

LHX_CLASS_TABLE(TLesniPrvek) {
  // The totals are registered with getters only, so each read sums the storeys below and the table
  // offers no way to write them.
  b.Field("KontrolaP0110", &T::kontrola_p0110_)
      .Field("JeNactenCely", &T::je_nacten_cely_)
      .Integer("ZasobaCelkem", &T::ZasobaCelkem)
      .Integer("HektarovaZasobaCelkem", &T::HektarovaZasobaCelkem)
      .Integer("SouseCelkem", &T::SouseCelkem)
      .Integer("TezbyCelkem", &T::TezbyCelkem)
      .Integer("TezbyVychovne", &T::TezbyVychovne)
      .Object<TOwnerEntity>("ciselKasor", &T::CiselKasorOwnEnt);
}

bool TLesniPrvek::MaSmazany() {
  // The sets of removed children are never filled by this program.
  return false;
}

TLesniMnozina* TLesniPrvek::Kategorie1MN() {
  return OwnedChild(kategorie_, "TKategorie1MN");
}

TLesniMnozina* TLesniPrvek::ZvlStMN() {
  return OwnedChild(zvl_st_, "TZvlStMN");
}

TLesniMnozina* TLesniPrvek::Org_UrovenMN() {
  return OwnedChild(org_uroven_, "TOrg_UrovenMN");
}

// ---- TLesniSlozenyPrvek ----

LHX_CLASS_TABLE(TLesniSlozenyPrvek) {
  b.Float("PlochaPUPFL", &T::PlochaPUPFL).Float("VymeraPUPFL", &T::VymeraPUPFL);
}

namespace {
// Land units that count in the area of land intended for forest: stand groups,
// non-stocked land and other land.
bool CountsInForestLand(const TElement& element) {
  // FindClass may return null for a name it does not know; that name is then skipped rather than
  // matched.
  static const char* const kClasses[] = {"TPorostniSkupina", "TBezlesi", "TJinyPozemek"};
  for (const char* name : kClasses) {
    const ClassInfo* cls = FindClass(name);
    if (cls != nullptr && element.IsA(*cls)) return true;
  }
  return false;
}

// Sums over the land units among the children, the members of child sets, and below every
// composite child or member.
template <class Value>
double SumOfLandUnits(TEntity& entity, Value value) {
  double sum = 0;
  // Land units are counted and not entered; composites and sets are entered, so units inside a set
  // count too; any other child is ignored. Example: stand groups of 1.25 and 0.75 plus a
  // sub-compartment holding non-stocked land of 0.10 sum to 2.10.
  for (TElement* child : entity.Elements()) {
    if (child == nullptr) continue;
    if (CountsInForestLand(*child)) {
      sum += value(static_cast<TLesniPlosnyPrvek&>(*child));
    } else if (child->IsA(TLesniSlozenyPrvek::StaticClass()) ||
               child->IsA(TLesniMnozina::StaticClass())) {
      sum += SumOfLandUnits(static_cast<TEntity&>(*child), value);
    }
  }
  return sum;
}
}  // namespace

double TLesniSlozenyPrvek::PlochaPUPFL() {
  return SumOfLandUnits(*this, [](TLesniPlosnyPrvek& unit) { return unit.Plocha(); });
}

double TLesniSlozenyPrvek::VymeraPUPFL() {
  return SumOfLandUnits(*this, [](TLesniPlosnyPrvek& unit) { return unit.Vymera(); });
}

// ---- TLesniPlosnyPrvek ----

// The exchange view KU_KOD_xml is in forest_element_exchange.cpp.
LHX_CLASS_TABLE_WITH_VIEWS(TLesniPlosnyPrvek) {
  // LES_URAD_Z_KU_KOD stores the written value divided by 100000 with integer division, so 1234567
  // gives 12.
  b.Field("StaraPlocha", &T::stara_plocha_)
      .Field("Plocha0", &T::plocha0_)
      .Field("Vymera", &T::vymera_)
      .Float("Plocha", &T::Plocha, &T::SetPlocha)
      .Field("PlochaDleP0110", &T::plocha_dle_p0110_)
      .Field("VymeraDleP0110", &T::vymera_dle_p0110_)
      .Field("KVAL_P", &T::kval_p_)
      .Field("POT_VLAST", &T::pot_vlast_)
      .Alias("KAT_PAR_KOD")
      .Field("SKUPPARC", &T::skupparc_)
      .Field("LLES_URAD", &T::lles_urad_)
      .Field("KU_KOD", &T::ku_kod_)
      .Field("PouzivatPlochuJakoVymeru", &T::pouzivat_plochu_jako_vymeru_)
      .Field("Zona", &T::zona_)
      // Both decode LLES_URAD, which alone is stored: writing ORP back on loading would
      // turn a forest district office code into an ORP code.
      .Integer("LES_URAD", &T::LES_URAD, &T::SetLES_URAD)
      .NotStored()
      .Integer("ORP", &T::LES_URAD, &T::SetORP)
      .NotStored()
      .Integer("LES_URAD_Z_KU_KOD", nullptr, [](T& e, int value) { e.lles_urad_ = value / 100000; })
      .Integer("NactiORPzKU", nullptr, &T::NactiORPzKU)
      .Integer("NactiORPzKU6", nullptr, &T::NactiORPzKU6)
      .String("KRAJ", &T::KRAJ)
      .String("NazevKatastru", &T::NazevKatastru)
      .Alias("KU_NAZ")
      .String("LES_URAD_Nazev", &T::LES_URAD_Nazev)
      .String("LES_URAD_NazevBezCisla", &T::LES_URAD_NazevBezCisla)
      .String("KVAL_P_nazev", &T::KVAL_P_nazev);
}

void TLesniPlosnyPrvek::PrepocitejPlochu() {
  // The old area is read through Plocha(), so for a unit flagged PouzivatPlochuJakoVymeru it
  // records Vymera.
  stara_plocha_ = Plocha();
  // Example: KVAL_P 2 with Plocha0 3.456 gives 3.46; KVAL_P 0 or 1 takes Vymera instead.
  plocha_ = plan_model::Round2(kval_p_ != 0 && kval_p_ != 1 ? plocha0_ : vymera_);
}

int TLesniPlosnyPrvek::LES_URAD() const {
  // Values of kOrpOffset and above lose the offset: 200123 gives 123, while 4500 stays 4500.
  return lles_urad_ > kOrpOffset - 1 ? lles_urad_ - kOrpOffset : lles_urad_;
}

void TLesniPlosnyPrvek::SetLES_URAD(int code) {
  // A code already carrying the offset is stored unchanged, whatever the setting.
  if (code >= kOrpOffset) {
    lles_urad_ = code;
    return;
  }
  std::string setting;
  // The setting is upper-cased and stripped of blanks, so "dle dat" matches DLEDAT.
  for (char c : UpperCase(plan_model::Katastr6mist9Mist())) {
    if (c != ' ') setting += c;
  }
  if (setting == "DLEDAT") {
    // DLEDAT keeps the kind already stored: with 200050 stored, writing 70 gives 200070; with 50
    // stored it gives 70. A setting matching none of the three leaves the field unchanged.
    lles_urad_ = lles_urad_ > kOrpOffset - 1 ? code + kOrpOffset : code;
  } else if (setting == "KU6MIST") {
    lles_urad_ = code + kOrpOffset;
  } else if (setting == "KU9MIST") {
    lles_urad_ = code;
  }
}

void TLesniPlosnyPrvek::SetORP(int code) {
  // Unlike SetLES_URAD this ignores the setting: 70 becomes 200070, and 200070 stays as it is.
  lles_urad_ = code < kOrpOffset ? code + kOrpOffset : code;
}

}  // namespace lhx
