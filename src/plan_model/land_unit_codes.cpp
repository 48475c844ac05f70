// The code-list values of a land unit: cadastral area, forest office, region, quality of
// the area.
#include <fmt/format.h>

#include "plan_model/code_list_lookups.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/forest_element.h"
#include "plan_model/plan_numbers.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

namespace {
// Cadastral codes above this are 9-digit codes; the others are the older 6-digit ones.
constexpr int kLastSixDigitCode = 10000000;

// The container's cadastre list, or null.
TLesniMnozina* CadastreList(TObecnyLesniPrvek* container) {
  // With no container there is no cadastre list.
  if (container == nullptr) return nullptr;
  // Gives null when the "katastryMN" child is missing or is not a TLesniMnozina.
  return dynamic_cast<TLesniMnozina*>(container->FindElementByName("katastryMN"));
}
}  // namespace

std::string TLesniPlosnyPrvek::NazevKatastru() {
  const std::string code = std::to_string(ku_kod_);
  // Codes up to and including kLastSixDigitCode are read only from the six-digit table "tb_KU6a".
  if (ku_kod_ <= kLastSixDigitCode) return Popis("tb_KU6a", code);
  TLesniMnozina* cadastres = CadastreList(CiselKasorOwnEnt());
  // Larger codes prefer the owner's cadastre list when it has members, matched on "KOD". Otherwise
  // they fall back to "tb_Katastry".
  if (cadastres != nullptr && cadastres->PocetPrvku() > 0) {
    return cadastres->HodnotaPodleProperty("KOD", code, "POPIS");
  }
  return Popis("tb_Katastry", code);
}

void TLesniPlosnyPrvek::NactiORPzKU6(int ku6) {
  tciselnik* lists = Ciselnik();
  // Without code lists, both tables passed are null.
  SetLES_URAD(plan_model::ORPzKU6(ku6, lists ? lists->Tabulka("tb_KU6b") : nullptr,
                                  lists ? lists->Tabulka("tbObce6") : nullptr));
}

void TLesniPlosnyPrvek::NactiORPzKU(int ku_kod) {
  // Without code lists the office is reset to 0.
  if (Ciselnik() == nullptr) {
    SetLES_URAD(0);
    return;
  }
  const std::string code = std::to_string(ku_kod);
  const std::string orp = Popis("tb_Katastry", code, "Kod", "ORP");
  if (orp == plan_model::MissingCode(code)) {
    // The digit value of "*" + code would be the cadastral code itself.
    platform::Ui().ShowMessage(fmt::format(
        fmt::runtime(platform::W("Katastrální území {} není v číselníku katastrů, obec s "
                                 "rozšířenou působností zůstává {}.")),
        code, LES_URAD()));
    return;
  }
  // Stores the numeric value of the "ORP" column text of this cadastre's row.
  SetLES_URAD(plan_model::DigitValue(orp));
}

std::string TLesniPlosnyPrvek::KU_KOD_xml() const {
  // Zero is published as empty text.
  return ku_kod_ == 0 ? std::string() : std::to_string(ku_kod_);
}

void TLesniPlosnyPrvek::SetKU_KOD_xml(const std::string& text) {
  // The membership check comes before SetNovyNeboAktualniPrvek, so "Kod" is written only on a
  // member the call has just made. Existing members are left as they are.
  if (TLesniMnozina* cadastres = CadastreList(CiselKasorOwnEnt())) {
    const bool known = cadastres->Member(text) != nullptr;
    cadastres->SetNovyNeboAktualniPrvek(text);
    TElement* member = cadastres->AktualniPrvek();
    if (!known && member != nullptr) member->SetPropertyText("Kod", text);
  }
  // Stored from the text's digits whether or not a cadastre list exists.
  ku_kod_ = plan_model::DigitValue(text);
}

std::string TLesniPlosnyPrvek::KRAJ() {
  // Offices below kOrpOffset have no region lookup and give "*++".
  if (lles_urad_ < kOrpOffset) return "*++";
  return Popis("tb_ORP", std::to_string(lles_urad_), "Kod", "KN");
}

std::string TLesniPlosnyPrvek::LES_URAD_Nazev() {
  // kOrpOffset decides the table: at or above it "tb_ORP", below it "tb_LDU".
  return Popis(lles_urad_ >= kOrpOffset ? "tb_ORP" : "tb_LDU", std::to_string(lles_urad_));
}

std::string TLesniPlosnyPrvek::LES_URAD_NazevBezCisla() {
  const std::string name = LES_URAD_Nazev();
  // Keeps what follows the last '-', so "12-Name" gives "Name". A name without '-' is returned
  // whole.
  const size_t dash = name.rfind('-');
  return dash == std::string::npos ? name : name.substr(dash + 1);
}

std::string TLesniPlosnyPrvek::KVAL_P_nazev() {
  return Popis("tb_Kval_P", std::to_string(kval_p_));
}

}  // namespace lhx
