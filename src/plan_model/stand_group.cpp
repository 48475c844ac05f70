/*
 * Binds the stand group's property names to its fields and getters or setters. Some of these names
 * are write-only, such as the PSK_KVAL entries that recompute the group. Others are read-only and
 * derived from the storeys or from the owning stand, such as the storey sums, MAJ_KOD and the full
 * designation. PSK_TEXT is read as a remark plus NMD and DTO sections. SRAFA picks which of five
 * felling-map areas Pl_Zasahu_P0135 reads and writes. The group and its set both pass designations
 * through PathCodes, so SetPSK stores the same form that member lookups search for.
 */
#include "plan_model/stand_group.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/class_registry.h"
#include "framework/file_utils.h"
#include "framework/text_utils.h"
#include "plan_model/plan_computations.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/rounding.h"
#include "plan_model/storey.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

namespace plan_model {

// The class is looked up in the registry on every call.
TObecnyLesniPrvek* OwnerOfClass(TObecnyLesniPrvek& element, const char* class_name) {
  const ClassInfo* cls = FindClass(class_name);
  if (cls == nullptr) return nullptr;
  return dynamic_cast<TObecnyLesniPrvek*>(element.VlastnikTridy(*cls));
}

// Does nothing for a member that is not in a set.
void RenameInSet(TObecnyLesniPrvek& member, const std::string& key) {
  if (TLesniMnozina* set = member.VlastniciMnozina()) member.SetName(set->MemberName(key));
}

}  // namespace plan_model

namespace {

// Texts of a PSK_TEXT: a remark, then optional "NMD:" and "DTO:" sections in either order.
constexpr std::string_view kNmd = "NMD:";
constexpr std::string_view kDto = "DTO:";

// The text after the first `marker` up to the first following `other` (or to the end).
std::string SectionAfter(const std::string& text, std::string_view marker, std::string_view other) {
  // The section is returned untrimmed. In "x NMD:a DTO:b", the NMD section is "a " and the DTO
  // section is "b". When `other` occurs only before `marker`, the section runs to the end.
  const size_t at = text.find(marker);
  if (at == std::string::npos) return {};
  const size_t start = at + marker.size();
  const size_t end = text.find(other, start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Returns the text before whichever marker comes first. "rem DTO:x NMD:y" is cut before NMD to
// "rem DTO:x " and then before DTO to "rem ". Without NMD, substr up to npos keeps the whole text.
std::string PoznamkaText(const std::string& text) {
  if (text.find(kNmd) == std::string::npos && text.find(kDto) == std::string::npos) return text;
  std::string before = text.substr(0, text.find(kNmd));
  const size_t dto = before.find(kDto);
  return dto == std::string::npos ? before : before.substr(0, dto);
}

// Which of the five felling-map areas a felling-map code SRAFA selects; -1 for none.
int P0135AreaIndex(int srafa) {
  static const int kFirst[] = {1,     31002, 31003, 31005, 31020, 31030, 31050, 31052, 31053,
                               31054, 31102, 31103, 31105, 31107, 31202, 31203, 31205};
  static const int kSecond[] = {31006, 31106, 31109};
  static const int kThird[] = {31004, 31014, 31041, 31104, 31110};
  static const int kFourth[] = {31046};
  static const int kFifth[] = {31108, 31320, 31330, 31350};
  auto in = [srafa](const auto& codes) {
    return std::find(std::begin(codes), std::end(codes), srafa) != std::end(codes);
  };
  if (in(kFirst)) return 0;
  if (in(kSecond)) return 1;
  if (in(kThird)) return 2;
  if (in(kFourth)) return 3;
  if (in(kFifth)) return 4;
  return -1;
}

}  // namespace

// The exchange files' views of the stand group are in stand_group_exchange.cpp.
LHX_CLASS_TABLE_WITH_VIEWS(TPorostniSkupina) {
  // LT and DAN are stored upper-cased whatever case is written; PSK, by contrast, goes through
  // SetPSK and is normalised and checked for duplicates.
  b.String("PSK", &T::PSK, &T::SetPSK)
      .Field("PSK_Nactene", &T::psk_nactene_)
      .String(
          "LT", [](T& g) { return g.lt_; },
          [](T& g, const std::string& v) { g.lt_ = UpperCase(v); })
      .Field("SLT", &T::slt_)
      .Field("PRIB_VZD", &T::prib_vzd_)
      .Field("HOSP_TVAR", &T::hosp_tvar_)
      .Field("TER_TYP", &T::ter_typ_)
      .Field("Terenni_skupina", &T::terenni_skupina_)
      .Field("Uzivatel", &T::uzivatel_)
      .Field("OLHi", &T::olhi_)
      .Field("HOSP_ZP", &T::hosp_zp_)
      .Field("PSK_TEXT", &T::psk_text_)
      .Field("SRAFA", &T::srafa_)
      .Field("ZPUSOB_P0135", &T::zpusob_p0135_)
      .Float(
          "TO_P_P0135", [](T& g) { return g.p0135_areas_[0]; },
          [](T& g, double v) { g.p0135_areas_[0] = v; })
      .Field("Proc_P0135", &T::proc_p0135_)
      .Field("ProcTO_P0135", &T::proc_to_p0135_)
      .Field("StareOzn", &T::stare_ozn_)
      .Field("Face", &T::face_)
      .Field("BotanLok", &T::botan_lok_)
      .Field("SegmVyv", &T::segm_vyv_)
      .String(
          "DAN", [](T& g) { return g.dan_; },
          [](T& g, const std::string& v) { g.dan_ = UpperCase(v); })
      .Float("PSK_P", &T::Plocha, &T::SetPSK_P)
      .NotStored()
      .Field("PSK_P0", &T::plocha0_)
      .NotStored()
      .Field("PSK_V", &T::vymera_)
      .NotStored()
      .Integer("PSK_KVAL_Vypocet", nullptr,
               [](T& g, int v) {
                 // The value is set first so that PrepocitejPlochu and PrepocetSkupiny both see
                 // it. This entry and PSK_KVAL_BezVypoctu differ only in the flag passed to
                 // PrepocetSkupiny, and neither can be read.
                 g.kval_p_ = v;
                 g.PrepocitejPlochu();
                 plan_model::PrepocetSkupiny(g, true);
               })
      .Integer("PSK_KVAL_BezVypoctu", nullptr,
               [](T& g, int v) {
                 g.kval_p_ = v;
                 g.PrepocitejPlochu();
                 plan_model::PrepocetSkupiny(g, false);
               })
      .String("HOSP_ZP_Nazev", [](T& g) { return g.Popis("tb_HZ", std::to_string(g.hosp_zp_)); })
      .String("TER_TYP_Nazev", [](T& g) { return g.Popis("tb_TeTy1", g.ter_typ_); })
      .String("DAN_Nazev", [](T& g) { return g.Popis("tb_Dan", Trim(g.dan_)); })
      .String("POT_VLAST_Nazev",
              [](T& g) { return g.Popis("tb_Pot_vla", std::to_string(g.pot_vlast_)); })
      .Integer("MAJ_KOD",
               [](T& g) {
                 // Read-only; it reports the owning stand's value, or 0 when the group has no
                 // stand above it.
                 TObecnyLesniPrvek* stand = g.Porost();
                 return stand != nullptr ? stand->GetPropertyInt("MAJ_KOD") : 0;
               })
      .Integer("MAJ_DRUH",
               [](T& g) {
                 TObecnyLesniPrvek* stand = g.Porost();
                 return stand != nullptr ? stand->GetPropertyInt("MAJ_DRUH") : 0;
               })
      .String("CeleOznaceni", &T::CeleOznaceni)
      .String("CeleOznaceniKratce", &T::CeleOznaceniKratce)
      .String("PSKzEtaziProKont1", &T::PSKzEtaziProKont1)
      .String("PSKzEtazi3", &T::PSKzEtazi3)
      .Float("PSK_PzEtaz_PP",
             [](T& g) { return g.SumOfStoreys([](TEtaz& e) { return e.ETAZ_PP(); }); })
      .Integer("CelZakmZEtazi", &plan_model::CelZakmZEtazi)
      .Float(
          "Skup_TO_P", [](T& g) { return g.SumOfStoreys([](TEtaz& e) { return e.TO_P(); }); },
          &plan_model::ZapisSkup_TO_P)
      .NotStored()
      .Float(
          "Skup_TV_P", [](T& g) { return g.SumOfStoreys([](TEtaz& e) { return e.TV_P(); }); },
          &plan_model::ZapisSkup_TV_P)
      .NotStored()
      .Float(
          "Skup_PRO_P", [](T& g) { return g.SumOfStoreys([](TEtaz& e) { return e.PRO_P(); }); },
          &plan_model::ZapisSkup_PRO_P)
      .NotStored()
      .Float(
          "Skup_TV_PRO_P",
          [](T& g) { return g.SumOfStoreys([](TEtaz& e) { return e.TV_P() + e.PRO_P(); }); },
          [](T& g, double) {
            // Reading still gives the storeys' TV_P + PRO_P sum, but a written value is dropped
            // after the user is told it cannot be loaded.
            g.CombinedInterventionRefused("je kombinovaný zásah prořezávka - probírka");
          })
      .NotStored()
      .Float(
          "Skup_PomRek_DomVyst", [](T&) { return 0.0; },
          [](T& g, double) {
            // Reading always gives 0, and writing only shows the refusal message.
            g.CombinedInterventionRefused("je pomístná rekonstrukce nebo domýcení výstavků");
          })
      .NotStored()
      .Float("Pl_Zasahu_P0135", &T::PlZasahuP0135, &T::SetPlZasahuP0135)
      .NotStored()
      .Boolean("JePritomenNMD_DTO",
               [](T& g) {
                 // True when either marker occurs anywhere in the text, including inside the
                 // remark.
                 return g.psk_text_.find(kNmd) != std::string::npos ||
                        g.psk_text_.find(kDto) != std::string::npos;
               })
      .String("Poznamka_Text", [](T& g) { return PoznamkaText(g.psk_text_); })
      .String("NMD_Text", [](T& g) { return SectionAfter(g.psk_text_, kNmd, kDto); })
      .String("DTO_Text", [](T& g) { return SectionAfter(g.psk_text_, kDto, kNmd); })
      .Integer("LVS", [](T&) { return 0; });
}

// A new group starts with area 1.0.
TPorostniSkupina::TPorostniSkupina() {
  plocha_ = 1.0;
}

void TPorostniSkupina::SetPSK(const std::string& value) {
  const std::string psk = PathCodes(value);
  // The duplicate check runs only inside a set and only when the normalised value differs from the
  // current one. Both sides are trimmed and upper-cased, so "1a" clashes with an existing " 1A".
  // On a clash nothing is stored or renamed.
  if (TLesniMnozina* set = VlastniciMnozina(); set != nullptr && psk != psk_) {
    const std::string wanted = UpperCase(Trim(psk));
    for (auto* other : plan_model::MembersOf<TPorostniSkupina>(set)) {
      if (other != this && UpperCase(Trim(other->psk_)) == wanted) {
        Alarm(fmt::format(
            fmt::runtime(
                W("Porostní skupina \"{}\" už existuje. Stávající skupina nebude přejmenována.")),
            psk));
        return;
      }
    }
  }
  psk_ = psk;
  TLesniMnozina* set = VlastniciMnozina();
  // Outside a set the name falls back to "SKUP " plus the designation. Rewriting the same
  // designation still renames the group.
  SetName(set != nullptr ? set->MemberName(psk_) : "SKUP " + psk_);
}

void TPorostniSkupina::SetPSK_P(double area) {
  // 0.0005 or a negative area leaves the previous area in place.
  if (area > 0.001) plocha_ = area;
}

TEtazMN* TPorostniSkupina::EtazMN() {
  return OwnedChild(etaze_, "TEtazMN");
}

std::vector<TEtaz*> TPorostniSkupina::Etaze() {
  // Unlike EtazMN, this passes false to OwnedChild; with no storey set, MembersOf returns an empty
  // list.
  return plan_model::MembersOf<TEtaz>(OwnedChild(etaze_, "TEtazMN", false));
}

TObecnyLesniPrvek* TPorostniSkupina::Porost() {
  return plan_model::OwnerOfClass(*this, "TPorost");
}

std::string TPorostniSkupina::CeleOznaceni() {
  TObecnyLesniPrvek* stand = Porost();
  // Without a stand above the group, the result starts with " Skup: ".
  return (stand != nullptr ? stand->GetPropertyText("CeleOznaceni") : std::string()) +
         " Skup: " + psk_;
}

std::string TPorostniSkupina::CeleOznaceniKratce() {
  TObecnyLesniPrvek* stand = Porost();
  return (stand != nullptr ? stand->GetPropertyText("CeleOznaceniKratce") : std::string()) +
         RemoveBlanks(psk_);
}

std::string TPorostniSkupina::PSKzEtaziProKont1() {
  std::vector<TEtaz*> storeys = Etaze();
  std::string out;
  // Storeys are walked last to first, one trailing blank is dropped from each, and the codes are
  // joined with "/". Storeys "1 " and "2a" give "2a/1". An empty code still adds its separator.
  for (auto it = storeys.rbegin(); it != storeys.rend(); ++it) {
    std::string code = (*it)->ETAZ();
    if (!code.empty() && code.back() == ' ') code.pop_back();
    if (!out.empty()) out += '/';
    out += code;
  }
  return out;
}

std::string TPorostniSkupina::PSKzEtazi3() {
  // The distinct designations between three blanks and "ZZZ", greatest first.
  std::vector<std::string> codes;
  for (TEtaz* storey : Etaze()) {
    const std::string& code = storey->ETAZ();
    // The comparison is byte-wise, so codes starting with a lowercase letter sort above "ZZZ" and
    // are left out. Storeys " 1 ", "2a ", " 1 " give "2a / 1 ".
    if (code > "   " && code < "ZZZ" &&
        std::find(codes.begin(), codes.end(), code) == codes.end()) {
      codes.push_back(code);
    }
  }
  std::sort(codes.begin(), codes.end(), std::greater<>());
  std::string out;
  for (const std::string& code : codes) out += (out.empty() ? "" : "/") + code;
  return out;
}

double TPorostniSkupina::SumOfStoreys(double (*value)(TEtaz&)) {
  double sum = 0;
  // A group with no storeys sums to 0.
  for (TEtaz* storey : Etaze()) sum += value(*storey);
  return sum;
}

void TPorostniSkupina::CombinedInterventionRefused(const char* what) {
  platform::Ui().ShowMessage(fmt::format(fmt::runtime(W(" Ve skupině {} {}. To neumím načíst.")),
                                         CeleOznaceni(), W(what)));
}

double* TPorostniSkupina::P0135AreaOfSrafa() {
  // Codes in the first list select slot 0, which is also TO_P_P0135, so both names then reach the
  // same value.
  const int index = P0135AreaIndex(srafa_);
  return index < 0 ? nullptr : &p0135_areas_[index];
}

double TPorostniSkupina::PlZasahuP0135() const {
  const int index = P0135AreaIndex(srafa_);
  // An unknown SRAFA reads as 0.
  return index < 0 ? 0 : p0135_areas_[index];
}

void TPorostniSkupina::SetPlZasahuP0135(double area) {
  // An unknown SRAFA silently drops the written area.
  if (double* slot = P0135AreaOfSrafa()) *slot = area;
}

std::vector<std::string> TPorostniSkupina::PropertiesWithColour() {
  return {"PSK",      "PSK_P",   "PSK_P_TAX", "KU_KOD",   "KVAL_P",          "SKUPPARC",
          "LES_URAD", "HOSP_ZP", "TER_TYP",   "LT",       "PSK_V",           "PRIB_VZD",
          "StareOzn", "DAN",     "POT_VLAST", "Uzivatel", "Terenni_skupina", "SLT",
          "PSK_TEXT", "Face",    "BotanLok",  "SegmVyv"};
}

// ---- the set ----

LHX_DEFINE_FOREST_SET(TPorostniSkupinaMN)

void TPorostniSkupinaMN::SetNovyPrvek(const std::string& key) {
  // The key is normalised as SetPSK stores it, so "1a" typed with other spacing finds the same
  // member.
  TLesniMnozina::SetNovyPrvek(PathCodes(key));
}

void TPorostniSkupinaMN::SetJmenoAktualnihoPrvku(const std::string& key) {
  // Normalised the same way as SetNovyPrvek.
  TLesniMnozina::SetJmenoAktualnihoPrvku(PathCodes(key));
}

}  // namespace lhx
