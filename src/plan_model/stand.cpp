/*
 * Implements the stand element TPorost. Its class table binds each property name to a field or to
 * accessor functions, and its setters adjust what they store: the designation also renames the
 * element, and the owner text is parsed into kind and code. Labels and numbers come from the
 * owning sub-compartment and compartment found through VlastnikTridy. Land units live in named
 * child sets, from which the group count, the cadastral count and the area sums over the stand
 * groups are derived. The stand text is kept as a list of lines and offered joined in several
 * forms.
 */
#include "plan_model/stand.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/class_registry.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/land_categories.h"
#include "plan_model/land_units.h"
#include "plan_model/owner_text.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/rounding.h"
#include "plan_model/stand_text.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

namespace {
// The source kind whose stands read their region and forest manager differently.
constexpr uint8_t kSourceKindLhp160 = 6;

// The stand text as one text, a line break after each line but the last.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // An empty list gives an empty text, and a list of one line gives that line with no break.
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r\n" : "") + lines[i];
  return text;
}

// Splits at each LF and drops one CR ending a line, so CRLF and LF texts give the same lines. An
// empty text gives no lines, while a text ending in a break gives a last empty line, as "a\r\n"
// gives "a" and "".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t at = text.find('\n', start);
    std::string line = text.substr(start, at == std::string::npos ? at : at - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (at == std::string::npos) return lines;
    start = at + 1;
  }
}
}  // namespace

// The exchange files' views of the stand are in stand_exchange.cpp.
LHX_CLASS_TABLE_WITH_VIEWS(TPorost) {
  // Each of these builds a getter and setter pair for level or status n, so the three ORG_UROVEN
  // and ZVL_STATUT entries differ only in n.
  auto level = [](int n) {
    return std::pair{[n](T& e) { return e.OrgUroven(n); },
                     [n](T& e, const std::string& v) { e.SetOrgUroven(n, v); }};
  };
  auto status = [](int n) {
    return std::pair{[n](T& e) { return e.ZvlStatut(n); },
                     [n](T& e, const std::string& v) { e.SetZvlStatut(n, v); }};
  };
  // Builds a setter that writes the text into the member as given, without the checks or
  // conversion of the named Set methods.
  auto set_field = [](std::string T::*member) {
    return [member](T& e, const std::string& v) { e.*member = v; };
  };
  // PAS_OHR reads upper-cased but stores what was written. OLH_98 and OLH_LIC read through methods
  // but write the raw fields. POR_TEXT reads the same joined text as POR_TEXT_Radky, which alone
  // writes it back through SplitLines.
  b.String(
       "POR", [](T& e) { return e.por_; }, &T::SetPOR)
      .String(
          "PAS_OHR", [](T& e) { return UpperCase(e.pas_ohr_); }, set_field(&T::pas_ohr_))
      .String("PAS_OHR_nazev", [](T& e) { return e.Nazev("Tb_PaOh", e.pas_ohr_); })
      .String("LES_OBL", &T::LES_OBL, &T::SetLES_OBL)
      .String("LES_OBL_nazev", [](T& e) { return e.Popis("tb_LeOb98", e.LES_OBL()); })
      .Field("KAT_SPEC", &T::kat_spec_)
      .Field("Cil_HS", &T::cil_hs_)
      .Field("MAJ_KOD", &T::maj_kod_)
      .Field("MAJ_DRUH", &T::maj_druh_)
      .String("VLASTNIK", &T::VLASTNIK, &T::SetVLASTNIK)
      .NotStored()
      .String("MAJ_NAZ", &T::MAJ_NAZ)
      .String("MAJ_DR_NAZ",
              [](T& e) { return e.Nazev("tb_Druh_vla", std::to_string(e.maj_druh_), "KOD"); })
      .Field("SDR_POR", &T::sdr_por_)
      .String("SDR_POR_nazev", [](T& e) { return e.Nazev("tb_sdr_por", e.sdr_por_); })
      .Field("DRUH_POZ", &T::druh_poz_)
      .String("DRUH_POZ_nazev", [](T& e) { return e.Popis("tb_Druh_poz", e.druh_poz_); })
      .String("OLH_98", &T::OLH_98, set_field(&T::olh_))
      .String("OLH_LIC", &T::OLH_LIC, set_field(&T::olh_lic_))
      .String("OLH_99", &T::OLH_99)
      .String("OLH", &T::OLH)
      .String("OLH_nazev", &T::OLH_nazev)
      .String(
          "OlH_DleTb_Majetky",
          [](T& e) { return e.Nazev("tb_Majetky", std::to_string(e.maj_kod_), "MAJ_KOD", "OLH"); })
      .String("POR_TEXT", [](T& e) { return JoinLines(e.por_text_); })
      // The stand text line by line as stream files keep it (POR_TEXT is read only).
      .String(
          "POR_TEXT_Radky", [](T& e) { return JoinLines(e.por_text_); },
          [](T& e, const std::string& v) { e.por_text_ = SplitLines(v); })
      .String("POR_TEXT_1Radek",
              [](T& e) { return e.por_text_.empty() ? std::string() : e.por_text_[0]; })
      .String("POR_TEXT_Vse", &T::POR_TEXT_Vse, &T::SetPOR_TEXT_Vse)
      .NotStored()
      .String("POR_TEXT_Vse_BezZavin", &T::POR_TEXT_Vse_BezZavin)
      .Field("HIST_ROZD", &T::hist_rozd_)
      .Field("HIST_LHC", &T::hist_lhc_)
      .Field("HIST_LHPOD", &T::hist_lhpod_)
      .Field("KATEG_ST", &T::kateg_st_)
      .Field("DRUH_UZIV_ST", &T::druh_uziv_st_)
      .Field("TER_SK_POR_ST", &T::ter_sk_por_st_)
      .String("ORG_UROVEN1", level(1).first, level(1).second)
      .NotStored()
      .String("ORG_UROVEN2", level(2).first, level(2).second)
      .NotStored()
      .String("ORG_UROVEN3", level(3).first, level(3).second)
      .NotStored()
      .String("ORG_UROVEN", &T::ORG_UROVEN, &T::SetORG_UROVEN)
      .NotStored()
      .String("ORG_UROVEN1_nazev", [](T& e) { return e.OrgUrovenNazev(1); })
      .String("ORG_UROVEN2_nazev", [](T& e) { return e.OrgUrovenNazev(2); })
      .String("ORG_UROVEN3_nazev", [](T& e) { return e.OrgUrovenNazev(3); })
      .String("ZVL_STATUT", status(1).first, status(1).second)
      .NotStored()
      .String("ZVL_STATUT2", status(2).first, status(2).second)
      .NotStored()
      .String("ZVL_STATUT3", status(3).first, status(3).second)
      .NotStored()
      .String("ZVL_ST_Pridej", nullptr, &T::SetZVL_ST_Pridej)
      .String("ZVL_STATUT_nazev", [](T& e) { return e.Nazev("tb_ZVL_Stat", e.HlavniZVL_STATUT()); })
      .String("HlavniKATEGORIE", &T::HlavniKATEGORIE)
      .String("HlavniZVL_STATUT", &T::HlavniZVL_STATUT)
      .String("CisHlKATEG", &T::CisHlKATEG)
      .String("KategorieVcetnePrekryvu_zTabulkyPorostu",
              &T::KategorieVcetnePrekryvu_zTabulkyPorostu)
      .String("ZvlStVcetnePrekryvu_zTabulkyPorostu", &T::ZvlStVcetnePrekryvu_zTabulkyPorostu)
      .Float("POR_P", &T::POR_P)
      .Float("POR_V", &T::POR_V)
      .Integer("PocetSkupinBezlaJP", &T::PocetSkupinBezlaJP)
      .Integer("PocetKatastruZeSkupin", &T::PocetKatastruZeSkupin)
      .Field("PoradiAktualnihoKatastruZeSkupin", &T::poradi_aktualniho_katastru_ze_skupin_)
      .String("CeleOznaceni", &T::CeleOznaceni)
      .String("CeleOznaceniKratce", &T::CeleOznaceniKratce);
}

std::vector<std::string> TPorost::PropertiesWithColour() {
  // Eighteen property names, each of them registered in the class table above.
  return {"POR",      "POR_P",   "ORG_UROVEN2", "ORG_UROVEN1", "PAS_OHR",    "ZVL_STATUT",
          "KAT_SPEC", "Cil_HS",  "MAJ_DRUH",    "MAJ_KOD",     "POR_V",      "ORG_UROVEN3",
          "DRUH_POZ", "SDR_POR", "OLH_98",      "LES_OBL",     "CisHlKATEG", "POR_TEXT_Vse"};
}

std::string TPorost::Nazev(std::string_view table, const std::string& code,
                           std::string_view key_column, std::string_view value_column) {
  // Names that the plan only shows stay empty while no code lists serve the stand.
  if (Ciselnik() == nullptr) return {};
  return Popis(table, code, key_column, value_column);
}

void TPorost::SetPOR(const std::string& designation) {
  // A designation of blanks only is ignored, keeping the old designation and the element's name.
  if (Trim(designation).empty()) return;
  por_ = designation;
  TLesniMnozina* set = VlastniciMnozina();
  // The name comes from the owning set's MemberName when there is such a set; otherwise it is "POR
  // " followed by the designation.
  SetName(set != nullptr ? set->MemberName(designation) : "POR " + designation);
}

std::string TPorost::LES_OBL() {
  // For source kind 6 only the first two characters and a blank are read, so a stored "ab1" reads
  // "ab "; other kinds read the stored code.
  if (DruhZdroje() == kSourceKindLhp160) return les_obl_.substr(0, 2) + " ";
  return les_obl_;
}

void TPorost::SetLES_OBL(const std::string& region) {
  les_obl_ = Code2Lower(region);
}

std::string TPorost::VLASTNIK() const {
  return plan_model::OwnerText(maj_druh_, maj_kod_);
}

void TPorost::SetVLASTNIK(const std::string& text) {
  // A text that ParseOwnerText rejects is only reported, with the stand's label and the text;
  // nothing is set here in its place.
  if (!plan_model::ParseOwnerText(text, maj_druh_, maj_kod_)) {
    platform::Ui().ShowMessage(fmt::format(
        fmt::runtime(W("U porostu {} není vlastník \"{}\" šestimístný.")), CeleOznaceni(), text));
  }
}

std::string TPorost::CeleOznaceni() {
  auto* sub_compartment = static_cast<TDilec*>(VlastnikTridy(TDilec::StaticClass()));
  // The label is "Porost: ", then the owning sub-compartment's label (empty without one), then the
  // designation; CeleOznaceniKratce below has no prefix.
  return "Porost: " + (sub_compartment != nullptr ? sub_compartment->CeleOznaceni() : "") + por_;
}

std::string TPorost::CeleOznaceniKratce() {
  auto* sub_compartment = static_cast<TDilec*>(VlastnikTridy(TDilec::StaticClass()));
  return (sub_compartment != nullptr ? sub_compartment->CeleOznaceniKratce() : "") + por_;
}

int TPorost::CisloOddeleni() {
  auto* compartment = static_cast<TOddeleni*>(VlastnikTridy(TOddeleni::StaticClass()));
  // 0 when no compartment owns the stand.
  return compartment != nullptr ? compartment->ODD() : 0;
}

std::string TPorost::DilecOznaceni() {
  auto* sub_compartment = static_cast<TDilec*>(VlastnikTridy(TDilec::StaticClass()));
  return sub_compartment != nullptr ? sub_compartment->DIL() : std::string();
}

// ---- land units ----

TLesniMnozina* TPorost::PorostniSkupinaMN() {
  return NamedChildSet(*this, "PorostniSkupinaMN", "TPorostniSkupinaMN");
}

TBezlesiMN* TPorost::BezlesiMN() {
  return static_cast<TBezlesiMN*>(NamedChildSet(*this, "BezlesiMN", "TBezlesiMN"));
}

TOstatniMN* TPorost::OstatniMN() {
  return static_cast<TOstatniMN*>(NamedChildSet(*this, "OstatniMN", "TOstatniMN"));
}

TJinyPozemekMN* TPorost::JinyPozemekMN() {
  return static_cast<TJinyPozemekMN*>(NamedChildSet(*this, "JinyPozemekMN", "TJinyPozemekMN"));
}

bool TPorost::MaSmazany() {
  for (const char* name :
       {"SmazanaSkupinaMN", "SmazaneBezlesiMN", "SmazaneOstatniMN", "SmazanyJinyPozemekMN"}) {
    // True as soon as one of the four sets of deleted elements has a member; otherwise the base
    // class answers.
    if (AnyMembers({dynamic_cast<TLesniMnozina*>(FindElementByName(name))})) return true;
  }
  return TLesniSlozenyPrvek::MaSmazany();
}

int TPorost::PocetSkupinBezlaJP() {
  int count = 0;
  // Counts the members of PorostniSkupinaMN, BezlesiMN and JinyPozemekMN; OstatniMN is not
  // included, and a missing set adds nothing.
  for (TLesniMnozina* set : {PorostniSkupinaMN(), static_cast<TLesniMnozina*>(BezlesiMN()),
                             static_cast<TLesniMnozina*>(JinyPozemekMN())}) {
    if (set != nullptr) count += set->PocetPrvku();
  }
  return count;
}

namespace {
// Sums a property of the stand groups below an entity (children, members of sets, and below
// every composite element), rounding the running sum to hundredths before each addition.
void SumOfGroups(TEntity& entity, const ClassInfo& groups, const char* property, double& sum) {
  for (TElement* child : entity.Elements()) {
    if (child == nullptr) continue;
    // A stand group's own children are not searched; only composite elements and sets are
    // descended into.
    if (child->IsA(groups)) {
      // Only the running sum is rounded, not the last addend: groups of 1.234 and 2.5 give 1.234,
      // then 1.23 + 2.5 = 3.73, and a single group of 1.234 gives 1.234.
      sum = plan_model::Round2(sum) + TextToFloat(child->GetPropertyText(property));
    } else if (child->IsA(TLesniSlozenyPrvek::StaticClass()) ||
               child->IsA(TLesniMnozina::StaticClass())) {
      SumOfGroups(static_cast<TEntity&>(*child), groups, property, sum);
    }
  }
}

double GroupAreas(TPorost& stand, const char* property) {
  const ClassInfo* groups = FindClass("TPorostniSkupina");
  double sum = 0;
  // Without a registered TPorostniSkupina class the sum stays 0.
  if (groups != nullptr) SumOfGroups(stand, *groups, property, sum);
  return sum;
}
}  // namespace

double TPorost::POR_P() {
  // POR_P sums the groups' Plocha and POR_V below sums their Vymera, both through SumOfGroups.
  return GroupAreas(*this, "Plocha");
}

double TPorost::POR_V() {
  return GroupAreas(*this, "Vymera");
}

int TPorost::PocetKatastruZeSkupin() {
  // Each row pairs a cadastral code with its summed area; only the row count is answered, and it
  // is also kept in pocet_radku_katastru_.
  constexpr size_t kRows = 40;
  std::vector<std::pair<std::string, double>> rows;
  TLesniMnozina* groups = PorostniSkupinaMN();
  // Without the stand-group set the loop runs over nothing and the answer is 0.
  for (TElement* group : groups != nullptr ? groups->Members() : std::vector<TElement*>{}) {
    const std::string code = group->GetPropertyText("KU_KOD");
    const double area = TextToFloat(group->GetPropertyText("Plocha"));
    // A group whose code has already been seen adds its area to that row instead of opening a new
    // one.
    auto row = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.first == code; });
    if (row != rows.end()) {
      row->second += area;
    } else if (rows.size() == kRows) {
      // The table has 40 rows: a further cadastral area is reported and not counted.
      platform::Ui().ShowMessage(fmt::format(
          fmt::runtime(W("{}: skupiny leží ve více než {} katastrech.")), CeleOznaceni(), kRows));
      // The loop stops at the first group whose code would make a 41st row, so later groups are
      // not looked at, even those whose codes are already counted.
      break;
    } else {
      rows.emplace_back(code, area);
    }
  }
  pocet_radku_katastru_ = static_cast<int32_t>(rows.size());
  return pocet_radku_katastru_;
}

// ---- stand text ----

std::string TPorost::POR_TEXT_Vse() const {
  return plan_model::JoinStandText(por_text_);
}

void TPorost::SetPOR_TEXT_Vse(const std::string& text) {
  // An empty text is an empty list, as an empty list reads as an empty text: a stand without
  // notes keeps none instead of gaining an empty line.
  por_text_ = text.empty() ? std::vector<std::string>{} : SplitList(text);
}

std::string TPorost::POR_TEXT_Vse_BezZavin() const {
  // Each line is trimmed and the lines are joined with two blanks, so an empty line still adds its
  // separator, as ["a", "", "b"] gives "a    b".
  std::string text;
  for (size_t i = 0; i < por_text_.size(); ++i) {
    if (i > 0) text += "  ";
    text += Trim(por_text_[i]);
  }
  return text;
}

LHX_DEFINE_FOREST_SET(TPorostMN)

namespace plan_model {

std::string CategoryNumber(const std::string& category) {
  // The code is trimmed and upper-cased first. Two characters give DigitValue of them times 10.
  // Three give DigitValue of the first two times 10 plus the third character's code less 64, so A
  // adds 1 and B adds 2. Any other length gives an empty text.
  const std::string text = UpperCase(Trim(category));
  if (text.size() == 2) return std::to_string(DigitValue(text) * 10);
  if (text.size() == 3) {
    return std::to_string(DigitValue(text.substr(0, 2)) * 10 + static_cast<unsigned char>(text[2]) -
                          64);
  }
  return {};
}

}  // namespace plan_model

}  // namespace lhx
