/*
 * Registers the properties of the plan's small list records with the class registry, so that each
 * stored field and each derived text can be read and written by name, and computes those derived
 * texts. Rows of the forest-management record build fixed-width sort keys from zero-padded
 * numbers. They look up activity names and hatching in a code list that their owning set holds.
 * Rows of the decisions register look up a type name in a container list. Setters turn free text
 * into fixed forms: yes/no flags, three-way print choices, colour names and raster colours.
 */
#include "plan_model/land_records.h"

#include <algorithm>

#include "framework/class_registry.h"
#include "framework/text_utils.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/owner_text.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

namespace {
// Gives the decimal text of value padded on the left with pad to width characters, so Padded(7, 4,
// '0') gives "0007".
std::string Padded(int value, int width, char pad) {
  return PadLeft(std::to_string(value), width, pad);
}
}  // namespace

// ---- rows of the forest-management record ----

LHX_CLASS_TABLE(TRadekLHEvidence) {
  // ETAZ reads through the derived getter but its setter writes the raw field etaz_, so a stored
  // empty storey keeps reading as the PSK prefix. The String entries after Kod have getters only.
  b.Field("ODD", &T::odd_)
      .Field("DIL", &T::dil_)
      .Field("POR", &T::por_)
      .Field("PSK", &T::psk_)
      .String("ETAZ", &T::ETAZ, [](T& e, const std::string& v) { e.etaz_ = v; })
      .Field("MAJ_KOD", &T::maj_kod_)
      .Field("MAJ_DRUH", &T::maj_druh_)
      .Field("DruhUkonu", &T::druh_ukonu_)
      .Field("Poznamka", &T::poznamka_)
      .Field("Plocha", &T::plocha_)
      .Field("Drevina", &T::drevina_)
      .Field("Mnozstvi", &T::mnozstvi_)
      .Field("Vykon", &T::vykon_)
      .Field("PodVykon", &T::pod_vykon_)
      .Field("Rok", &T::rok_)
      .Field("Mesic", &T::mesic_)
      .Field("Den", &T::den_)
      .Field("JeMZD", &T::je_mzd_)
      .Field("DruhPohybu", &T::druh_pohybu_)
      .Field("CisloDokladu", &T::cislo_dokladu_)
      .Field("PrirustekHoliny", &T::prirustek_holiny_)
      .Integer("Kod", &T::Kod)
      .String("OddDilPorPskEt", [](T& e) { return e.OddDilPorPskEt(' '); })
      .String("OddDilPorPskEtMinus", [](T& e) { return e.OddDilPorPskEt('-'); })
      .String("VykPodvykDat", &T::VykPodvykDat)
      .String("RokMesicVykon", &T::RokMesicVykon)
      .String("NazevCinnosti", &T::NazevCinnosti)
      .String("Srafa", &T::Srafa);
}

std::string TRadekLHEvidence::ETAZ() const {
  // With etaz_ empty and psk_ "12/3", this gives "12". A PSK without "/" makes find return npos,
  // so substr returns the whole PSK.
  return etaz_.empty() ? psk_.substr(0, psk_.find('/')) : etaz_;
}

std::string TRadekLHEvidence::OddDilPorPskEt(char pad) const {
  // With odd_ 5, pad ' ' gives "   5" and '-' gives "---5" before DIL, POR, PSK and the storey.
  // This is why two published variants exist.
  return Padded(odd_, 4, pad) + dil_ + por_ + psk_ + ETAZ();
}

std::string TRadekLHEvidence::VykPodvykDat() const {
  // Fields use fixed widths 4, 3, 5, 3, 3, so comparing the texts orders rows by activity,
  // sub-activity, then year, month and day, as long as each value fits its width. For example,
  // vykon_ 12 and pod_vykon_ 3 start the key with "0012003".
  return Padded(vykon_, 4, '0') + Padded(pod_vykon_, 3, '0') + Padded(rok_, 5, '0') +
         Padded(mesic_, 3, '0') + Padded(den_, 3, '0');
}

std::string TRadekLHEvidence::RokMesicVykon() const {
  // Same padding as VykPodvykDat, but ordered year, month, then activity.
  return Padded(rok_, 5, '0') + Padded(mesic_, 3, '0') + Padded(vykon_, 4, '0');
}

std::string TRadekLHEvidence::NazevCinnosti() {
  // The code list belongs to the owning set, not the row, so a row outside a TRadekLHEvidenceMN
  // gives empty text. The key is Kod() = vykon_ * 1000 + pod_vykon_: 12 and 3 give "12003",
  // matched in column "Kod" to return "POPIS".
  auto* set = dynamic_cast<TRadekLHEvidenceMN*>(VlastniciMnozina());
  if (set == nullptr) return {};
  return tciselnik::HodnotaZCiselniku(set->CiselVykonPodVykon(), "Kod", std::to_string(Kod()),
                                      false, "POPIS");
}

std::string TRadekLHEvidence::Srafa() {
  auto* set = dynamic_cast<TRadekLHEvidenceMN*>(VlastniciMnozina());
  if (set == nullptr) return {};
  if (set->CiselVykonPodVykon() == nullptr) {
    platform::Ui().ShowMessage("RadekLHEvidenceMN.ciselVykonPodVykon = nil");
  }
  // Same lookup and key as NazevCinnosti, but returns the "SRAFA" column.
  return tciselnik::HodnotaZCiselniku(set->CiselVykonPodVykon(), "Kod", std::to_string(Kod()),
                                      false, "SRAFA");
}

LHX_CLASS_TABLE(TRadekLHEvidenceMN) {
  b.Enumeration(
      "Druhtrideni", {"EvDlePSK", "EvDleDatumu"}, [](T& s) { return s.druh_trideni_; },
      [](T& s, int64_t v) {
        // Any value other than EvDleDatumu, out-of-range ones included, is stored as EvDlePSK.
        s.druh_trideni_ = v == T::EvDleDatumu ? T::EvDleDatumu : T::EvDlePSK;
      });
}

// ---- rows of the decisions register ----

LHX_CLASS_TABLE(TRadekRozhodnuti) {
  // DruhRozh reads through the getter, which falls back to "S", while its setter stores the raw
  // text. An empty stored kind therefore stays empty in the field.
  b.Field("ODD", &T::odd_)
      .Field("DIL", &T::dil_)
      .Field("POR", &T::por_)
      .Field("PSK", &T::psk_)
      .Field("MAJ_KOD", &T::maj_kod_)
      .Field("MAJ_DRUH", &T::maj_druh_)
      .Field("CisJedn", &T::cis_jedn_)
      .Field("TypRozh", &T::typ_rozh_)
      .String("DruhRozh", &T::DruhRozh, [](T& e, const std::string& v) { e.druh_rozh_ = v; })
      .Field("Vec", &T::vec_)
      .Field("Zadatel", &T::zadatel_)
      .Field("Datum_Podani", &T::datum_podani_)
      .Field("Datum_vydani", &T::datum_vydani_)
      .Field("Datum_Doruceni", &T::datum_doruceni_)
      .Field("Datum_Odvolani", &T::datum_odvolani_)
      .Field("Datum_Vyrizeni_Odvolani", &T::datum_vyrizeni_odvolani_)
      .Field("Datum_Pravni_moc", &T::datum_pravni_moc_)
      .Field("Platnost_OD", &T::platnost_od_)
      .Field("Platnost_DO", &T::platnost_do_)
      .Field("Poznamka", &T::poznamka_)
      .String("JedinecnyTyp", &T::JedinecnyTyp)
      .String("TypRozh_nazev", &T::TypRozh_nazev)
      .String("OddDilPorPsk", [](T& e) { return e.OddDilPorPsk(' '); })
      .String("OddDilPorPskMinus", [](T& e) { return e.OddDilPorPsk('-'); });
}

std::string TRadekRozhodnuti::JedinecnyTyp() const {
  // Joins the kind and the type number: an empty kind with typ_rozh_ 4 gives "S4". TypRozh_nazev
  // uses this as the matching key.
  return RemoveBlanks(DruhRozh() + std::to_string(typ_rozh_));
}

std::string TRadekRozhodnuti::TypRozh_nazev() {
  // A missing container list gives the literal text "nil", not an empty string. Otherwise the
  // member whose JedinecnyTyp equals this row's supplies its "POPIS".
  TLesniMnozina* types = plan_model::ContainerList(*this, "TTypRozhodnutiMN");
  if (types == nullptr) return "nil";
  return types->HodnotaPodleProperty("JedinecnyTyp", JedinecnyTyp(), "POPIS");
}

std::string TRadekRozhodnuti::OddDilPorPsk(char pad) const {
  // Same layout as OddDilPorPskEt, without the storey.
  return Padded(odd_, 4, pad) + dil_ + por_ + psk_;
}

// ---- map blocks of stand groups ----

LHX_CLASS_TABLE(TOddDilPorSkABlokMapy) {
  b.Field("SOdd", &T::s_odd_)
      .Field("SDil", &T::s_dil_)
      .Field("SPor", &T::s_por_)
      .Field("SPsk", &T::s_psk_)
      .Field("SDirVorty", &T::s_dir_vorty_)
      .Field("SDirKsru", &T::s_dir_ksru_);
}

// ---- columns of a query ----

LHX_CLASS_TABLE(TKolonkaDotazu) {
  // Exportovat reads the raw stored text; its setter turns it into "ANO" or "NE". TypeKind_nazev
  // translates between a kind name and the PropKind value.
  b.Field("Kolonka", &T::kolonka_)
      .Field("Objekt", &T::objekt_)
      .Field("Podminka", &T::podminka_)
      .String(
          "Exportovat", [](T& e) { return e.exportovat_; }, &T::SetExportovat)
      .String("TypeKind_nazev", &T::TypeKind_nazev, &T::SetTypeKind_nazev)
      .Field("DelkaFtString", &T::delka_ft_string_);
}

void TKolonkaDotazu::SetExportovat(const std::string& value) {
  // " ano" gives "ANO", while "x" and empty text give "NE".
  exportovat_ = UpperCase(Trim(value)).starts_with('A') ? "ANO" : "NE";
}

namespace {
// The value kinds of a column, in the order of PropKind.
constexpr const char* kKindNames[] = {"Unknown",   "Integer", "Char",    "Enumeration", "Float",
                                      "String",    "Set",     "Class",   "Method",      "WChar",
                                      "LString",   "WString", "Variant", "Array",       "Record",
                                      "Interface", "Int64",   "DynArray"};
}  // namespace

std::string TKolonkaDotazu::TypeKind_nazev() const {
  // Indexes kKindNames by the enum value, so the array must list the names in exactly PropKind's
  // order.
  return kKindNames[static_cast<size_t>(type_kind_)];
}

void TKolonkaDotazu::SetTypeKind_nazev(const std::string& name) {
  // Matching is exact and case-sensitive. The position found becomes the PropKind value, e.g.
  // "Float" at index 4.
  auto it = std::find(std::begin(kKindNames), std::end(kKindNames), name);
  if (it != std::end(kKindNames)) type_kind_ = static_cast<PropKind>(it - std::begin(kKindNames));
}

LHX_CLASS_TABLE(TKolonkaDotazuMN) {
  b.Field("Nazev", &T::nazev_).Field("OdkudPochazi", &T::odkud_pochazi_);
}

// ---- entries of the list of units ----

namespace {
const std::vector<std::string>& AnoNeNames() {
  // The index of each name is the published enumeration value, so this order must match
  // TAnoNeRozhodniSeSam (Ano 0, Ne 1, RozhodniSeSam 2).
  static const std::vector<std::string> names = {"Ano", "Ne", "RozhodniSeSam"};
  return names;
}

std::string PrintChoiceText(uint8_t choice) {
  // RozhodniSeSam and any other value both give "podle dat".
  switch (choice) {
    case Ano:
      return "tisknout";
    case Ne:
      return "netisknout";
    default:
      return "podle dat";
  }
}

uint8_t PrintChoiceOf(const std::string& text) {
  // Lower-casing makes the match case-insensitive. Any other text, empty included, becomes
  // RozhodniSeSam.
  const std::string lower = LowerCase(text);
  if (lower == "netisknout") return Ne;
  if (lower == "tisknout") return Ano;
  return RozhodniSeSam;
}

struct NamedColour {
  uint32_t colour;
  const char* name;
};
// Colour/name pairs used both ways: ColorStr_SC reads through them and SetColorStr_SC writes
// through them.
const NamedColour kColours[] = {
    {0x8000, "zelená"}, {0xFFFF, "žlutá"}, {0xC0C0C0, "šedá"}, {0xFFFFFF, "bílá"}};

// A three-way choice published as an enumeration and as its printing text.
template <class T>
void PrintChoice(ClassBuilder<T>& b, const std::string& name, const std::string& text_name,
                 uint8_t T::*member) {
  // Publishes one member twice: as an enumeration under name, and as printing text under
  // text_name. Both write the same byte.
  b.Enumeration(
       name, AnoNeNames(), [member](T& e) { return e.*member; },
       [member](T& e, int64_t v) {
         // Values outside Ano..RozhodniSeSam become RozhodniSeSam, so 7 or -1 store 2.
         e.*member = v >= Ano && v <= RozhodniSeSam ? v : RozhodniSeSam;
       })
      .String(
          text_name, [member](T& e) { return PrintChoiceText(e.*member); },
          [member](T& e, const std::string& v) { e.*member = PrintChoiceOf(v); });
}
}  // namespace

LHX_CLASS_TABLE(TpolozkaSeznamuCelku) {
  b.Field("LHC_KOD_Sc", &T::lhc_kod_)
      .Field("LHC_NAZ_Sc", &T::lhc_naz_)
      .Field("LHP_OD_Sc", &T::lhp_od_)
      .Field("LHP_DO_Sc", &T::lhp_do_)
      .Field("adresarObecnychDat_Sc", &T::adresar_obecnych_dat_)
      .Field("AdresarMapy_SC", &T::adresar_mapy_)
      .Field("AdresarRastru_SC", &T::adresar_rastru_)
      .Field("AdresarVrstevnic_SC", &T::adresar_vrstevnic_)
      .Field("TypDatLHP_St_SC", &T::typ_dat_lhp_)
      .Field("TypMapyLHP_St_SC", &T::typ_mapy_lhp_)
      .Field("LHC_KOD_ID_Sc", &T::lhc_kod_id_)
      .Field("AdresarPomDat_SC", &T::adresar_pom_dat_)
      .Field("AdresarSpolecnychPomDat_SC", &T::adresar_spolecnych_pom_dat_)
      .Field("NasobneRastry_SC", &T::nasobne_rastry_)
      .Field("ZobrazovatRastry_SC", &T::zobrazovat_rastry_)
      .Field("ZobrazovatRastryNahore_SC", &T::zobrazovat_rastry_nahore_)
      .Field("ZobrazovatVrstevnice_SC", &T::zobrazovat_vrstevnice_)
      .Field("NacitatMapuCelLHC_SC", &T::nacitat_mapu_cel_lhc_)
      .Field("NacitatVrstevnice_SC", &T::nacitat_vrstevnice_)
      .Field("SouvisleZobrazeni_SC", &T::souvisle_zobrazeni_)
      .Field("VirtualScale_SC", &T::virtual_scale_)
      .Field("Osnovy_SC", &T::osnovy_)
      .Field("LHEvidence_SC", &T::lh_evidence_)
      .Field("Odkornene_SC1", &T::odkornene_)
      .Field("Viditelny", &T::viditelny_);
  // The same helper gives each three-way choice its enumeration and text property.
  PrintChoice(b, "VychDo40_SC", "VychDo40Str_SC", &T::vych_do40_);
  PrintChoice(b, "RamcSmern_SC", "RamcSmerStr_SC", &T::ramc_smern_);
  PrintChoice(b, "AdresaNeniSoucastiJmena_SC", "AdresaNeniSoucastiJmenaStr_SC",
              &T::adresa_neni_soucasti_jmena_);
  // LHC_KOD_nebo_P0110_KOD_SC has a getter only. It gives lhc_kod_p0110_ when that is nonzero,
  // otherwise lhc_kod_; for example, 0 and 123 give 123.
  b.String("ColorStr_SC", &T::ColorStr_SC, &T::SetColorStr_SC)
      .Field("LHC_KOD_P0110_SC", &T::lhc_kod_p0110_)
      .Integer("LHC_KOD_nebo_P0110_KOD_SC",
               [](T& e) { return e.lhc_kod_p0110_ != 0 ? e.lhc_kod_p0110_ : e.lhc_kod_; });
}

std::string TpolozkaSeznamuCelku::ColorStr_SC() const {
  // Linear search for the stored colour. A colour that is not in the table reads as "neznam".
  for (const NamedColour& c : kColours) {
    if (c.colour == color_) return W(c.name);
  }
  return "neznam";
}

void TpolozkaSeznamuCelku::SetColorStr_SC(const std::string& name) {
  // The colour is reset to 0xFFFFFF first, so a name that matches no entry leaves that value. The
  // input is compared with the W form of each name.
  color_ = 0xFFFFFF;
  for (const NamedColour& c : kColours) {
    if (W(c.name) == name) color_ = c.colour;
  }
}

LHX_CLASS_TABLE(TpolozkaSeznamuCelkuMN) {
  b.Field("AdresarPomDatu", &T::adresar_pom_datu_)
      .Field("TriditLHC", &T::tridit_lhc_)
      .Field("AdresaMojeMapSQL", &T::adresa_moje_map_sql_)
      .Field("MistoRozhodnutiDokumenty", &T::misto_rozhodnuti_dokumenty_);
}

// ---- map rectangles and raster directories ----

LHX_CLASS_TABLE(TObdelniky) {
  // RecEnti is published as an object marked NotStored; its getter makes the entity on demand.
  b.Field("AdresarMapy1", &T::adresar_mapy1_)
      .Object<TOwnerEntity>("RecEnti", &T::RecEnti)
      .NotStored();
}

TElement* TObdelniky::RecEnti() {
  // Without a registered "TRectEntity" class there is no entity.
  const ClassInfo* rect = FindClass("TRectEntity");
  if (rect == nullptr) return nullptr;
  // Reusing the first existing child means repeated calls return the same entity instead of adding
  // another.
  if (TElement* found = FindElementByClass(*rect)) return found;
  TElement* created = rect->Create();
  SetNextElement(created);
  return created;
}

LHX_CLASS_TABLE(TAdresarRastru) {
  // BarvaRastru reads through the prefixing getter; its setter stores the raw text.
  b.Field("adresarRastru", &T::adresar_rastru_)
      .String("BarvaRastru", &T::BarvaRastru,
              [](T& e, const std::string& v) { e.barva_rastru_ = v; })
      .Field("VrstvaRastru", &T::vrstva_rastru_);
}

std::string TAdresarRastru::BarvaRastru() {
  // Writes the prefix back into the field, so "abc" becomes "$abc" once and later reads return it
  // unchanged. An empty colour stays empty.
  if (!barva_rastru_.empty() && barva_rastru_[0] != '$') barva_rastru_ = "$" + barva_rastru_;
  return barva_rastru_;
}

// These sets publish no properties of their own beyond the macro's.
LHX_DEFINE_FOREST_SET(TRadekRozhodnutiMN)
LHX_DEFINE_FOREST_SET(TOddDilPorSkABlokMapyMN)
LHX_DEFINE_FOREST_SET(TObdelnikyMN)
LHX_DEFINE_FOREST_SET(TAdresarRastruMN)

}  // namespace lhx
