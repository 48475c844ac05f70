/*
 * Defines the property tables of the species record TDrevina, its set, and its damage records,
 * linking each named property to a field, a plan_model computation or a code-list lookup. Computed
 * properties collect the record's own fields, its storey's values and its stand group's values
 * into SpeciesValues through Values(), then pass them to plan_model functions. They therefore see
 * the current storey and group every time they are read. Bark-aware volumes go through the
 * debarked switch on both reading and writing. The "ed" properties write only a changed value and
 * then mark the record edited.
 */
#include "plan_model/species_record.h"

#include <fmt/format.h>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/colour_marks.h"
#include "plan_model/plan_computations.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/plan_settings.h"
#include "plan_model/plan_unit.h"
#include "plan_model/rounding.h"
#include "plan_model/species_bark.h"
#include "plan_model/species_codes.h"
#include "plan_model/species_growth_tables.h"
#include "plan_model/species_methods.h"
#include "plan_model/species_site_index.h"
#include "plan_model/species_stock.h"
#include "plan_model/species_thinning.h"
#include "plan_model/species_volume.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;
namespace pm = plan_model;

namespace {

// A new search is made and released on every call, and BeznyPrirTab, PMPTab and CPPTab each make
// their own. When RustTabSearch gives null, all increments are 0.
pm::GrowthTableIncrements Increments(TDrevina& d) {
  std::unique_ptr<pm::GrowthTableSearch> search = pm::RustTabSearch(d);
  return pm::GrowthTableIncrementsOf(search.get(), d.Values());
}

// The names follow the enumerators of TZpZadZas, and kZpZadTVNames those of TZpZadTV, in order, so
// an enumeration property's ordinal equals the enum's value.
const std::vector<std::string> kZpZadZasNames = {"dleZast",  "dleVsHA",      "dleVsCel", "DleKmenu",
                                                 "DleKrZak", "dleZastVolne", "dleNevim"};
const std::vector<std::string> kZpZadTVNames = {"TVDleProc", "TVDleHA", "TVDleCEL"};

}  // namespace

// Writes the field through a pointer to member, and marks the record edited only when the value
// actually changes; writing the same value leaves the edited mark alone.
template <int TDrevina::*Field>
void TDrevina::SetEdited(int value) {
  if (this->*Field != value) {
    this->*Field = value;
    MarkEdited();
  }
}

// The exchange files' views of the species record are in species_record_exchange.cpp.
LHX_CLASS_TABLE_WITH_VIEWS(TDrevina) {
  // A bark-aware volume: read as the debarked switch answers, written back with bark.
  auto bark_read = [](int (*read)(const pm::SpeciesValues&)) {
    // The read function receives the whole SpeciesValues, so it sees the debarked flag and the
    // abbreviation that decide the conversion.
    return [read](T& d) { return read(d.Values()); };
  };
  auto bark_write = [](int T::*field) {
    // BarkAwareVolumeToStore turns the written value back into the with-bark volume that the field
    // holds.
    return [field](T& d, int v) { d.*field = pm::BarkAwareVolumeToStore(d.Values(), v); };
  };
  // An "ed" property: a changed value is written and marks the record edited.
  auto bark_write_edited = [](int T::*field) {
    return [field](T& d, int v) {
      // The value is compared as the field would read now, so writing back a value just read, with
      // or without bark, neither changes the field nor marks it edited.
      const int stored = pm::BarkAwareVolumeToStore(d.Values(), v);
      if (pm::ReadVolume(d.*field, pm::DrZkr(d.Values()), d.Values().debarked) == v) return;
      d.*field = stored;
      d.MarkEdited();
    };
  };
  // DR_ZKR reads through DR_ZKR(), so the source kind 6 rule applies, and writes through
  // SetDR_ZKR, which also renames the record in its set.
  b.String("DR_ZKR", &T::DR_ZKR, &T::SetDR_ZKR)
      .Integer("DR_KOD", &T::DR_KOD)
      .String("DR_NAZ",
              [](T& d) {
                // Without a code list, the name is simply the abbreviation.
                if (d.Ciselnik() == nullptr) return d.DR_ZKR();
                return d.DR_ZKR().empty() ? std::string() : d.Lookup("POPIS_CS");
              })
      .AliasOf("DR_ZKR_nazev", "DR_NAZ")
      .String("Nazev_nemecky",
              [](T& d) { return d.DR_ZKR().empty() ? std::string() : d.Lookup("POP_NEMEC"); })
      .String("Zkratka_nebo_Nazev_nemecky",
              [](T& d) {
                if (d.DR_ZKR().empty()) return std::string();
                // The German code is preferred; a blank code falls back to the German description.
                std::string code = Trim(d.Lookup("KOD_NEM"));
                return code.empty() ? d.Lookup("POP_NEMEC") : code;
              })
      .Integer("Cislo_SLHP",
               [](T& d) {
                 // A species missing from the list answers 0 rather than failing.
                 if (d.DR_ZKR().empty()) return 0;
                 // Text that is not a number also gives 0.
                 return TextToIntOrZero(Trim(d.Lookup("Cislo_SLHP")));
               })
      .Boolean("DR_ZKRvPoradku",
               [](T& d) {
                 // Without a code list every abbreviation counts as valid; with one, an empty
                 // abbreviation is never valid.
                 if (d.Ciselnik() == nullptr) return true;
                 const std::string species = d.DR_ZKR();
                 return !species.empty() && d.JeVCiselniku("tb_DrevCis", species, "CKOD");
               })
      .Boolean("Jehlicnaty", [](T& d) { return pm::IsConiferRecord(d.Values()); })
      .Field("ZAST", &T::zast_)
      .Field("TLOUSTKA", &T::tloustka_)
      .Field("VYSKA", &T::vyska_)
      .Field("POCET_KMENU", &T::pocet_kmenu_)
      .Field("VYCETNI_ZAKLADNA", &T::vycetni_zakladna_)
      .Field("VYB_STR", &T::vyb_str_)
      .Field("DR_PUVOD", &T::dr_puvod_)
      .Field("PROC_SOUS", &T::proc_sous_)
      .Field("DR_KVAL", &T::dr_kval_)
      .Field("Vi", &T::vi_)
      .Field("METODA_ZJISTENI_PRIRUSTU", &T::metoda_zjisteni_prirustu_)
      .Field("PLOCHA_DREVINY", &T::plocha_dreviny_)
      .Field("POC_JEHL", &T::poc_jehl_)
      .Field("ZPZADZAS", &T::zpzadzas_)
      .Field("DR_STAV_ZPRAC", &T::dr_stav_zprac_)
      .Field("N_ProcentoTV", &T::n_procento_tv_)
      .Field("ZpZadTV", &T::zp_zad_tv_)
      .Field("TV_STAV_ZPRAC", &T::tv_stav_zprac_)
      .Field("ZpZadTO", &T::zp_zad_to_)
      .Field("TO_STAV_ZPRAC", &T::to_stav_zprac_)
      .Field("DR_TVYB", &T::dr_tvyb_)
      .Field("ZDR_REP", &T::zdr_rep_)
      .Field("HK", &T::hk_)
      .Field("Volny", &T::volny_)
      .Field("JedinaProTO_P", &T::jedina_pro_to_p_)
      .Field("JedinaProTV_P", &T::jedina_pro_tv_p_)
      .Integer(
          "BON_A", [](T& d) { return d.bon_a_; },
          [](T& d, int v) { d.bon_a_ = pm::BonAToStore(d.dr_zkr_, v); })
      .Integer(
          "BON_R", [](T& d) { return pm::BonR(d.Values()); }, [](T& d, int v) { d.bon_r_ = v; })
      .Integer(
          "BON_RVyhl", [](T& d) { return pm::BonRVyhl(d.Values()); },
          [](T& d, int v) { d.bon_a_ = pm::BonAFromRelative(d.dr_zkr_, v); })
      .NotStored()
      .Integer("BON_AVypoctena", [](T& d) { return pm::FitSiteIndex(d.Values()).bon_a; })
      .Boolean("VyskaAVekVPoradku",
               [](T& d) { return pm::FitSiteIndex(d.Values()).HeightAndAgeAgree(); })
      .Integer("ZAS_TAB_HA", bark_read(&pm::ZasTabHa), bark_write(&T::zas_tab_ha_))
      .Alias("DR_ZAS_TAB")
      .NotStored()
      .Integer("DR_ZAS_HA", bark_read(&pm::DrZasHa), bark_write(&T::dr_zas_ha_))
      .Integer("DR_ZAS_CEL", bark_read(&pm::DrZasCel), bark_write(&T::dr_zas_cel_))
      .Integer("DR_TV", bark_read(&pm::DrTv), bark_write(&T::dr_tv_))
      .Integer("N_ObjemHaTV", bark_read(&pm::NObjemHaTv), bark_write(&T::n_objem_ha_tv_))
      .Integer("DR_TO", bark_read(&pm::DrTo), bark_write(&T::dr_to_))
      .Integer("DR_ZAS_TABed", bark_read(&pm::ZasTabHa), bark_write_edited(&T::zas_tab_ha_))
      .NotStored()
      .Integer("DR_ZAS_HAed", bark_read(&pm::DrZasHa), bark_write_edited(&T::dr_zas_ha_))
      .NotStored()
      .Integer("DR_ZAS_CELed", bark_read(&pm::DrZasCel), bark_write_edited(&T::dr_zas_cel_))
      .NotStored()
      .Integer(
          "POCET_KMENUed", [](T& d) { return d.pocet_kmenu_; },
          [](T& d, int v) { d.SetEdited<&T::pocet_kmenu_>(v); })
      .NotStored()
      .Float(
          "VYCETNI_ZAKLADNAed", [](T& d) { return d.vycetni_zakladna_; },
          [](T& d, double v) {
            // The doubles are compared exactly, so any change at all, however small, marks the
            // record edited.
            if (d.vycetni_zakladna_ == v) return;
            d.vycetni_zakladna_ = v;
            d.MarkEdited();
          })
      .NotStored()
      .Integer(
          "OBJ_SOUS", [](T& d) { return pm::ObjSous(d.Values()); },
          [](T& d, int v) { d.proc_sous_ = pm::ProcSousFromObjSous(d.Values(), v); })
      .NotStored()
      .String(
          "GEN_KLAS", [](T& d) { return pm::GenKlas(d.gen_klas_, d.dr_zkr_, d.Values().vek); },
          [](T& d, const std::string& v) { d.gen_klas_ = v; })
      .String("GEN_KLAS_nazev",
              [](T& d) {
                // Reads GEN_KLAS through its property, so a derived class "C" gets a name too.
                const std::string klas = Trim(d.GetPropertyText("GEN_KLAS"));
                return klas.empty() ? std::string() : d.Popis("tb_genKl", klas);
              })
      .String(
          "IMISE",
          [](T& d) {
            // Reading also writes the blank-free text back into the field.
            pm::ImiseReading reading = pm::ReadImise(d.imise_, d.DruhZdroje());
            d.imise_ = reading.stored;
            return reading.answer;
          },
          [](T& d, const std::string& v) { d.imise_ = pm::ImiseToStore(v); })
      .String("IMISE_nazev",
              [](T& d) {
                std::string zone = Trim(d.GetPropertyText("IMISE"));
                // A zone that reads as "0/1" is looked up under its stored code "01".
                return d.Popis("tb_imise98", zone == "0/1" ? "01" : zone);
              })
      .String("DR_PUVOD_nazev",
              [](T& d) {
                return Trim(d.dr_puvod_).empty() ? std::string() : d.Popis("Tb_puvod", d.dr_puvod_);
              })
      .Integer(
          "VYB_STRInt", [](T& d) { return pm::VybStrInt(d.vyb_str_); },
          [](T& d, int v) { d.vyb_str_ = pm::VybStrFromInt(v); })
      .NotStored()
      .Float("HMOT", [](T& d) { return pm::HmotOf(d.Values(true)); })
      .Float("HMOT_vratTab", [](T& d) { return pm::HmotVratTab(d.Values()); })
      .Float("StihlKoef", [](T& d) { return pm::StihlKoef(d.Values()); })
      .Integer("VypoctenaTabulkovaZasoba",
               [](T& d) { return pm::VypoctenaTabulkovaZasoba(d.Values()); })
      .Integer("VypoctenaDR_ZAS_HAzTabulek",
               [](T& d) { return pm::VypoctenaDrZasHaZTabulek(d.Values()); })
      .Integer("VypoctenaDR_ZAS_CELzTabulek",
               [](T& d) { return pm::VypoctenaDrZasCelZTabulek(d.Values()); })
      .Integer("DR_ZAS_CELzeZASTaZAKM", [](T& d) { return pm::DrZasCelZeZastAZakm(d.Values()); })
      .Integer("KontrolniDR_ZAS_HA",
               [](T& d) { return pm::KontrolniDrZasHa(d.Values(), d.CeleOznaceni()); })
      .Integer("KontrolniDR_ZAS_CEL",
               [](T& d) { return pm::KontrolniDrZasCel(d.Values(), d.CeleOznaceni()); })
      .Integer("POCET_KMENUVypocteny", [](T& d) { return pm::PocetKmenuVypocteny(d.Values(true)); })
      .Float("VYCETNI_ZAKLADNATabul", [](T& d) { return pm::VycetniZakladnaTabulOf(d.Values()); })
      .Float("RedukovanaPlochaDrDleZasoby",
             [](T& d) { return pm::RedukovanaPlochaDrDleZasoby(d.Values()); })
      .Integer("ZastoupenizRedukPl", [](T& d) { return pm::ZastoupeniZRedukPl(d.Values()); })
      .Float("RedukovanaPlochaDrevT0", [](T& d) { return pm::RedukovanaPlochaDrevT0(d.Values()); })
      .Float("RedukovanaPlocha", [](T& d) { return pm::RedukovanaPlocha(d.Values()); })
      .Integer("SpocteneDR_TO", [](T& d) { return pm::SpocteneDrTo(d.Values()); })
      .Integer("BeznyPrirTab", [](T& d) { return Increments(d).bezny_prir; })
      .Integer("PMPTab", [](T& d) { return Increments(d).pmp; })
      .Integer("CPPTab", [](T& d) { return Increments(d).cpp; })
      .Integer("BeznyPrirSkut", [](T& d) { return pm::BeznyPrirSkut(d.Values(), Increments(d)); })
      .Integer("CPPSkut", [](T& d) { return pm::CppSkut(d.Values(), Increments(d)); })
      .Alias("DR_CPP")
      .Integer("PMPSkut", [](T& d) { return pm::PmpSkut(d.Values(), Increments(d)); })
      .Alias("DR_PMP")
      .Integer("DR_CBP", &T::DrCbp, [](T& d, int v) { d.dr_cbp_ = v; })
      .Enumeration(
          "ZpZadZasT", kZpZadZasNames, &T::ZpZadZasT,
          [](T& d, int v) { d.zpzadzas_ = pm::ZpZadZasText(static_cast<pm::TZpZadZas>(v)); })
      .NotStored()
      .Enumeration(
          "ZpZadTVT", kZpZadTVNames,
          [](T& d) { return static_cast<int>(pm::ZpZadTVT(d.zp_zad_tv_)); },
          [](T& d, int v) { d.zp_zad_tv_ = pm::ZpZadTVText(static_cast<pm::TZpZadTV>(v)); })
      .NotStored()
      .Integer("SpocteneN_ProcentoTV", [](T& d) { return pm::SpocteneNProcentoTV(d.Values()); })
      .Integer("SpocteneN_ObjemHaTV", [](T& d) { return pm::SpocteneNObjemHaTV(d.Values()); })
      .Integer("SpocteneDR_TV", [](T& d) { return pm::SpocteneDrTV(d.Values()); })
      .Integer("KontrolniN_ObjemHaTV", [](T& d) { return pm::KontrolniNObjemHaTV(d.Values()); })
      .Integer("PrumerTloustTV", [](T& d) { return pm::PrumerTloustTV(d.Values()); })
      .Integer("PrumerTloustTVzeSpoctenehoProcentaTV",
               [](T& d) { return pm::PrumerTloustTVzeSpoctenehoProcentaTV(d.Values()); })
      .Boolean("MamodrouBarvuVZasobach",
               [](T& d) {
                 // Any one aqua stock value is enough. Without a Vlastnosti object no property
                 // counts, and the result is false.
                 for (const char* name :
                      {"ZAST", "DR_ZAS_CEL", "DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA"}) {
                   if (d.Vlastnosti() != nullptr && JeModra(d.BarvaVlastnosti(name))) return true;
                 }
                 return false;
               })
      // Whether the planner entered one of the thinning values.
      .Boolean("MamodrouBarvuVProbirkach",
               [](T& d) {
                 for (const char* name : {"N_ProcentoTV", "N_ObjemHaTV", "DR_TV"}) {
                   if (d.Vlastnosti() != nullptr && JeModra(d.BarvaVlastnosti(name))) return true;
                 }
                 return false;
               })
      .Object<TPoskozeniMN>("PoskozeniMN", [](T& d) -> TElement* { return d.PoskozeniMN(); })
      .Object<TPoskozeniMN>(
          "SmazanyPoskozeniMN",
          [](T& d) -> TElement* { return NamedChildSet(d, "SmazanyPoskozeniMN", "TPoskozeniMN"); })
      .Object<TPoskozeni>("Poskozeni", [](T& d) -> TElement* { return d.PoskozeniMN()->Current(); })
      .String("Poskozeni_Slovne_Prelamane",
              [](T& d) {
                std::string out;
                // Each damage record's POSKOZ_Slovne is joined with "@$&" between records, so two
                // records give "A@$&B".
                for (auto* p : pm::MembersOf<TPoskozeni>(
                         dynamic_cast<TLesniMnozina*>(d.FindElementByName("PoskozeniMN"))))
                  out += (out.empty() ? "" : "@$&") + p->GetPropertyText("POSKOZ_Slovne");
                return out;
              })
      .String("Poskozeni_Ciselne_Prelamane",
              [](T& d) {
                std::string out;
                // Same as the text above, but with the numeric "kind-extent%" form of each damage
                // record.
                for (auto* p : pm::MembersOf<TPoskozeni>(
                         dynamic_cast<TLesniMnozina*>(d.FindElementByName("PoskozeniMN"))))
                  out += (out.empty() ? "" : "@$&") + p->GetPropertyText("POSKOZ_ciselne");
                return out;
              })
      .String("CeleOznaceni", &T::CeleOznaceni);
}

std::string TDrevina::DR_ZKR() {
  // Only what the abbreviation depends on, not the whole set of values.
  pm::SpeciesValues v;
  v.dr_zkr = dr_zkr_;
  v.proc_sous = proc_sous_;
  v.source_kind = DruhZdroje();
  // For example, a source kind 6 record with PROC_SOUS 100 and a conifer abbreviation reads as
  // SOJ, not as its stored code.
  return pm::DrZkr(v);
}

// The field keeps the form Code3Upper gives, and the record is then renamed in its set after that
// code.
void TDrevina::SetDR_ZKR(const std::string& value) {
  dr_zkr_ = Code3Upper(value);
  pm::RenameInSet(*this, dr_zkr_);
}

// Copies the record's own fields, then the storey's age, stocking, rotation and shares, and the
// stand group's area and LT. Without a storey or a group, those values stay at the SpeciesValues
// defaults.
pm::SpeciesValues TDrevina::Values(bool with_species_code) {
  pm::SpeciesValues v;
  v.dr_zkr = dr_zkr_;
  v.zast = zast_;
  v.tloustka = tloustka_;
  v.vyska = vyska_;
  v.bon_a = bon_a_;
  v.bon_r = bon_r_;
  v.zas_tab_ha = zas_tab_ha_;
  v.dr_zas_ha = dr_zas_ha_;
  v.dr_zas_cel = dr_zas_cel_;
  v.pocet_kmenu = pocet_kmenu_;
  v.vycetni_zakladna = vycetni_zakladna_;
  v.proc_sous = proc_sous_;
  v.dr_cbp = dr_cbp_;
  v.plocha_dreviny = plocha_dreviny_;
  v.zpzadzas = zpzadzas_;
  v.dr_tv = dr_tv_;
  v.n_procento_tv = n_procento_tv_;
  v.n_objem_ha_tv = n_objem_ha_tv_;
  v.zpzadtv = zp_zad_tv_;
  v.dr_to = dr_to_;
  if (TEtaz* storey = Etaz()) {
    v.vek = storey->VEK();
    v.zakm = storey->ZAKM();
    v.etaz_pp = storey->ETAZ_PP();
    v.tv_p = storey->TV_P();
    v.obmyti = storey->OBMYTI();
    v.proc_hs = storey->PROC_HS();
    if (TPorostniSkupina* group = storey->Skupina()) {
      v.plocha = group->Plocha();
      v.lt = group->LT();
    }
  }
  v.source_kind = DruhZdroje();
  // DR_KOD needs a code-list lookup, so it is filled only on request and is -1 otherwise.
  v.dr_kod = with_species_code ? DR_KOD() : -1;
  v.debarked = pm::Debarked(*this);
  return v;
}

std::string TDrevina::Lookup(const char* column) {
  // Looks up DR_ZKR() rather than the stored field, so a source kind 6 aggregate is looked up as
  // SOJ or SOL.
  return Popis("tb_DrevCis", DR_ZKR(), "CKOD", column);
}

int TDrevina::DR_KOD() {
  int64_t code = 0;
  // A code that is not a number, or that does not fit in 32 bits, gives -1: "12" gives 12, "x"
  // gives -1.
  if (!TryTextToInt(Trim(Lookup("NKOD")), code) || code != static_cast<int32_t>(code)) return -1;
  return static_cast<int>(code);
}

// Colours are consulted only when the record has a Vlastnosti object; otherwise the stored
// ZPZADZAS alone decides.
int TDrevina::ZpZadZasT() {
  std::optional<pm::StockColours> colours;
  if (Vlastnosti() != nullptr) {
    // The aggregate order must match StockColours: zast, dr_zas_ha, dr_zas_cel, pocet_kmenu,
    // vycetni_zakladna.
    colours = pm::StockColours{
        JeModra(BarvaVlastnosti("ZAST")), JeModra(BarvaVlastnosti("DR_ZAS_HA")),
        JeModra(BarvaVlastnosti("DR_ZAS_CEL")), JeModra(BarvaVlastnosti("POCET_KMENU")),
        JeModra(BarvaVlastnosti("VYCETNI_ZAKLADNA"))};
  }
  return static_cast<int>(pm::ZpZadZasT(colours, zpzadzas_));
}

int TDrevina::DrCbp() {
  pm::SpeciesValues values = Values();
  // The species label is built lazily, only when the increment exceeds 999 and the message needs
  // it.
  return pm::DrCbp(values, pm::BeznyPrirSkut(values, Increments(*this)),
                   [this] { return CeleOznaceni(); });
}

TEtaz* TDrevina::Etaz() {
  // The static cast relies on VlastnikTridy being asked for TEtaz's class; callers check the
  // result for null.
  return static_cast<TEtaz*>(VlastnikTridy(TEtaz::StaticClass()));
}

std::string TDrevina::CeleOznaceni() {
  TEtaz* storey = Etaz();
  // For example, a storey labelled X gives "X Drev: SM"; without a storey the text starts with the
  // blank.
  return (storey != nullptr ? storey->CeleOznaceni() : std::string()) + " Drev: " + DR_ZKR();
}

TPoskozeniMN* TDrevina::PoskozeniMN() {
  // Named, so that a loaded tree tells it from the set of removed damage records.
  return static_cast<TPoskozeniMN*>(NamedChildSet(*this, "PoskozeniMN", "TPoskozeniMN"));
}

// Overwrites the stem count, the basal area and the table stock with values computed from the
// tables. An exception stops the remaining steps and only shows a message, and fields set before
// the failure keep their new values.
void TDrevina::DopocitejTabulkoveHodnoty() {
  try {
    const pm::SpeciesValues values = Values(true);
    pocet_kmenu_ = pm::PocetKmenuVypocteny(values);
    vycetni_zakladna_ =
        pm::RoundToInt(pm::VycetniZakladnaTabulOf(values) * values.zakm / 10 * values.zast / 100);
    // The table stock is stored with bark, converted the same way a written bark-aware value is.
    zas_tab_ha_ = pm::BarkAwareVolumeToStore(values, pm::VypoctenaTabulkovaZasoba(values));
  } catch (const std::exception&) {
    platform::Ui().ShowMessage(fmt::format(
        fmt::runtime(
            W("U dreviny \"{}\" nemohu dopočítat tab. zásobu, poč.kmenů a kruhovou základnu.")),
        CeleOznaceni()));
  }
}

// Lists the properties that carry colour marks, including every one that the stock-method and
// thinning colour tests query.
std::vector<std::string> TDrevina::PropertiesWithColour() {
  return {"DR_ZKR",
          "ZAST",
          "TLOUSTKA",
          "VYSKA",
          "BON_A",
          "ZAS_TAB_HA",
          "DR_ZAS_HA",
          "DR_ZAS_CEL",
          "POCET_KMENU",
          "VYCETNI_ZAKLADNA",
          "GEN_KLAS",
          "DR_PUVOD",
          "IMISE",
          "PROC_SOUS",
          "DR_KVAL",
          "VYB_STR",
          "N_ProcentoTV",
          "N_ObjemHaTV",
          "DR_TV",
          "DR_TO",
          "Poskozeni_Ciselne_Prelamane"};
}

// ---- the species set ----

LHX_CLASS_TABLE(TDrevinaMN) {
  // DR_TV and DR_TO over the conifers or the broadleaves, as the species answer them.
  auto sum = [](bool conifers, int (*volume)(const pm::SpeciesValues&)) {
    // Each member's values are collected afresh, and a member counts on the conifer side by its
    // stored abbreviation.
    return [conifers, volume](T& s) {
      int total = 0;
      for (TDrevina* d : pm::MembersOf<TDrevina>(&s)) {
        const pm::SpeciesValues values = d->Values();
        // A member whose abbreviation is unknown counts as broadleaf, since its growth group is
        // not a conifer group.
        if (pm::IsConiferRecord(values) == conifers) total += volume(values);
      }
      return total;
    };
  };
  b.Integer("TV_jehlicnata", sum(true, &pm::DrTv))
      .Integer("TO_jehlicnata", sum(true, &pm::DrTo))
      .Integer("TV_listnata", sum(false, &pm::DrTv))
      .Integer("TO_listnata", sum(false, &pm::DrTo));
}

// ---- damage records ----

LHX_CLASS_TABLE_WITH_VIEWS(TPoskozeni) {
  // Setting the damage kind also renames the record in its set. POSKOZ_R10 writes ten times its
  // value, so 3 stores 30, which reads back as 3.
  b.Integer("POSKOZ_D", &T::POSKOZ_D, &T::SetPOSKOZ_D)
      .Field("POSKOZ_R", &T::poskoz_r_)
      .Field("POSKOZ_ST", &T::poskoz_st_)
      .Integer(
          "POSKOZ_R10", [](T& p) { return pm::PoskozR10(p.poskoz_r_); },
          [](T& p, int v) { p.poskoz_r_ = v * 10; })
      .NotStored()
      .String("POSKOZ_D_nazev",
              [](T& p) { return p.Popis("tb_posk", std::to_string(p.poskoz_d_)); })
      .String("POSKOZ_Slovne", &T::Slovne)
      .String("POSKOZ_ciselne",
              [](T& p) { return fmt::format("{}-{}%", p.poskoz_d_, p.poskoz_r_); })
      .String("CeleOznaceni", &T::CeleOznaceni);
}

void TPoskozeni::SetPOSKOZ_D(int kind) {
  poskoz_d_ = kind;
  // The record is renamed with the kind's decimal text, so kind 12 is renamed "12".
  pm::RenameInSet(*this, std::to_string(kind));
}

std::string TPoskozeni::Slovne() {
  // For example, a kind described as "X" with 30 percent gives "X -30%".
  return fmt::format("{} -{}%", Popis("tb_posk", std::to_string(poskoz_d_)), poskoz_r_);
}

std::string TPoskozeni::CeleOznaceni() {
  auto* species = static_cast<TDrevina*>(VlastnikTridy(TDrevina::StaticClass()));
  // Appends " Posk: " and the kind to the owning species' label; without a species, the text
  // starts with the blank.
  return (species != nullptr ? species->CeleOznaceni() : std::string()) +
         " Posk: " + std::to_string(poskoz_d_);
}

std::vector<std::string> TPoskozeni::PropertiesWithColour() {
  // Only the kind and the extent carry colours.
  return {"POSKOZ_D", "POSKOZ_R"};
}

LHX_DEFINE_FOREST_SET(TPoskozeniMN)

}  // namespace lhx
