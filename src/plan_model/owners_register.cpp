/*
 * Holds the owners register. Each TMajPoPorostech records one stand of an owner, and these sit in
 * named TMajPoPorostechMN lists under a Tmajetky: one list with all the owner's stands and up to
 * three lists, one per forest manager. Tmajetky publishes its 52 texts and 7 numbers through name
 * tables indexed by its Text and Cislo enums. SetNamePorostuOLH only lets a manager's list grow,
 * taking the stands away from the other managers. TmajetkyMN finds an owner by kind and code, and
 * OLHzRegistru combines that lookup with the manager lists to name a stand's manager.
 * TTransforDleMajiteleMN keeps transformation rows ordered by ODD whenever a row is added or
 * renumbered.
 */
#include "plan_model/owners_register.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "framework/code_pages.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/stand_designation.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

namespace {
// The name at index i publishes texty_[i], so the order here is the order of the slots.
constexpr std::string_view kTextNames[Tmajetky::kTextCount] = {
    "MAJ_KOD_C",
    "KU_KOD_C",
    "MAJ_NAZ_C",
    "MAJ_DRUH_C",
    "LV_C",
    "PARCIS_C",
    "PARPOD_C",
    "PARDIL_C",
    "PARVYM_C",
    "DRUH_POZ_C",
    "PUPFL_C",
    "RodneCis_C",
    "JmePrijm_C",
    "ICO_C",
    "ObchodJm_C",
    "Zastupce_C",
    "AdrObec_C",
    "AdrUlice_C",
    "AdrCDomu_C",
    "Obec_C",
    "OSTATNI_C",
    "CISJEDN_C",
    "DATVYDANI_C",
    "UZIVATEL_C",
    "ZADATEL_C",
    "CISORG_C",
    "OLH_C",
    "NAJDATE_C",
    "NAJPLAT_C",
    "CJ_ROZHOD_C",
    "NAHRADA_C",
    "POZN_C",
    "UZIV_C",
    "DOHODA_C",
    "LES_URAD_nazev_C1",
    "CjOU_C",
    "JmePrijmZpln_C",
    "PSCZpln_C",
    "EMailZpln_C",
    "ObecZpln_C",
    "TelefonZpln_C",
    "UliceZpln_C",
    "CDomuZpln_C",
    "FaxZpln_C",
    "VPred_C",
    "DnePred_C",
    "PrilohyPred_C",
    "ZastOU_C",
    "PoznamkaDoMapy_C",
    "OLH1_C",
    "OLH2_C",
    "OLH3_C",
};
// Inserting or removing a name before one of these slots shifts it, which fails here instead of
// publishing the wrong text under the name.
static_assert(kTextNames[Tmajetky::kMajKod] == "MAJ_KOD_C" &&
              kTextNames[Tmajetky::kMajNaz] == "MAJ_NAZ_C" &&
              kTextNames[Tmajetky::kMajDruh] == "MAJ_DRUH_C" &&
              kTextNames[Tmajetky::kOlh] == "OLH_C" && kTextNames[Tmajetky::kOlh1] == "OLH1_C");

// Indexed like cisla_, so PSC_C is slot kPsc (2) and is also the number PscText falls back to.
constexpr std::string_view kNumberNames[Tmajetky::kCisloCount] = {
    "TEZB_VYP_C", "TEZB_MAX_C", "PSC_C", "KOD_C", "DOPLKOD_C", "TEZB_VYCH_C", "ZAS_CEL_C",
};
static_assert(kNumberNames[Tmajetky::kPsc] == "PSC_C");

// An owner with more stands than this reads its stand names as "too many".
constexpr int kMaxNamedStands = 100;

// Rounds to four decimals with ties going to even, for example 0.03125 gives 312.5, then 312, then
// 0.0312.
double Round4(double value) {
  return RoundHalfEven(value * 10000) / 10000;
}
}  // namespace

// ---- stands of an owner ----

LHX_CLASS_TABLE(TMajPoPorostech) {
  // Each field reads and writes zaznam_ directly. PSK is stored with its blanks removed.
  // ODD_DIL_POR is given only a getter and is derived from the record.
  b.Integer(
       "MAJ_DRUH", [](T& e) { return e.zaznam_.maj_druh; },
       [](T& e, int v) { e.zaznam_.maj_druh = v; })
      .Integer(
          "MAJ_KOD", [](T& e) { return e.zaznam_.maj_kod; },
          [](T& e, int v) { e.zaznam_.maj_kod = v; })
      .Integer(
          "ODD", [](T& e) { return e.zaznam_.odd; }, [](T& e, int v) { e.zaznam_.odd = v; })
      .String(
          "DIL", [](T& e) { return e.zaznam_.dil; },
          [](T& e, const std::string& v) { e.zaznam_.dil = v; })
      .String(
          "POR", [](T& e) { return e.zaznam_.por; },
          [](T& e, const std::string& v) { e.zaznam_.por = v; })
      .String(
          "PSK", [](T& e) { return e.zaznam_.psk; },
          [](T& e, const std::string& v) { e.zaznam_.psk = RemoveBlanks(v); })
      .Integer(
          "JP", [](T& e) { return e.zaznam_.jp; }, [](T& e, int v) { e.zaznam_.jp = v; })
      .Integer(
          "KU_KOD", [](T& e) { return e.zaznam_.ku_kod; },
          [](T& e, int v) { e.zaznam_.ku_kod = v; })
      .String(
          "OLH", [](T& e) { return e.zaznam_.olh; },
          [](T& e, const std::string& v) { e.zaznam_.olh = v; })
      .String("ODD_DIL_POR", &T::OddDilPor);
}

// Parts are joined without separators: ODD 12, DIL "a", POR "1", PSK "2b" give "12a12b", and with
// JP 3 they give "12a12b3".
std::string TMajPoPorostech::OddDilPor() const {
  std::string text = std::to_string(zaznam_.odd) + zaznam_.dil + zaznam_.por + zaznam_.psk;
  if (zaznam_.jp != 0) text += std::to_string(zaznam_.jp);
  return text;
}

bool TMajPoPorostech::JeTentyz(int odd, const std::string& dil, const std::string& por,
                               const std::string& psk) const {
  return zaznam_.odd == odd && zaznam_.dil == dil && zaznam_.por == por &&
         RemoveBlanks(zaznam_.psk) == RemoveBlanks(psk);
}

LHX_DEFINE_FOREST_SET(TMajPoPorostechMN)

TMajPoPorostech* TMajPoPorostechMN::Najdi(int odd, const std::string& dil, const std::string& por,
                                          const std::string& psk) {
  // There is no early return, so when a stand was added more than once, the last copy is the one
  // found.
  TMajPoPorostech* found = nullptr;
  for (TElement* member : Members()) {
    auto* stand = static_cast<TMajPoPorostech*>(member);
    if (stand->JeTentyz(odd, dil, por, psk)) found = stand;
  }
  return found;
}

// Members are joined by single blanks, and one leading blank is always added, so an empty list
// gives " ". SetNamePorostuOLH compares new input against this exact text.
std::string TMajPoPorostechMN::Jmena() {
  std::string names;
  for (TElement* member : Members()) {
    if (!names.empty()) names += ' ';
    names += static_cast<TMajPoPorostech*>(member)->OddDilPor();
  }
  return " " + names;
}

// ---- owners ----

LHX_CLASS_TABLE(Tmajetky) {
  // Each text slot is published under its table name, and OLH_C can also be reached as ODB_SPR_C.
  for (int i = 0; i < T::kTextCount; ++i) {
    b.String(
        std::string(kTextNames[i]), [i](T& e) { return e.texty_[i]; },
        [i](T& e, const std::string& v) { e.texty_[i] = v; });
    if (i == T::kOlh) b.Alias("ODB_SPR_C");
  }
  for (int i = 0; i < T::kCisloCount; ++i) {
    b.Integer(
        std::string(kNumberNames[i]), [i](T& e) { return e.cisla_[i]; },
        [i](T& e, int v) { e.cisla_[i] = v; });
  }
  // The two areas are stored unrounded and rounded to four places only when read.
  b.Float(
       "LesniPoz_C", [](T& e) { return Round4(e.lesni_poz_); },
       [](T& e, double v) { e.lesni_poz_ = v; })
      .Float(
          "JinePoz_C", [](T& e) { return Round4(e.jine_poz_); },
          [](T& e, double v) { e.jine_poz_ = v; })
      // A separate text is kept on write; the read pads the owner's code.
      .String(
          "MAJ_KOD_C0", [](T& e) { return PadLeft(e.texty_[T::kMajKod], 10, '0'); },
          [](T& e, const std::string& v) { e.maj_kod_c0_ = v; })
      .NotStored()
      .String(
          "MAJ_NAZ_C_DBF", [](T& e) { return e.texty_[T::kMajNaz]; },
          [](T& e, const std::string& v) { e.texty_[T::kMajNaz] = FromDbfOwnerCode(v); })
      .NotStored()
      .String("PSC_txt_C", &T::PscText, &T::SetPscText)
      .String("NamePorostu", &T::NamePorostu);
  // Three views, NamePorostuOLH1 to NamePorostuOLH3, are not stored. They are read from and
  // written to the lists MajPoPorostechOLH1MN to MajPoPorostechOLH3MN.
  for (int manager = 1; manager <= 3; ++manager) {
    b.String(
         fmt::format("NamePorostuOLH{}", manager),
         [manager](T& e) { return e.NamePorostuOLH(manager); },
         [manager](T& e, const std::string& v) { e.SetNamePorostuOLH(manager, v); })
        .NotStored();
  }
}

// A new owner starts with kind "0" and code "99999". NajdiMajitele matches against these texts.
Tmajetky::Tmajetky() {
  texty_[kMajDruh] = "0";
  texty_[kMajKod] = "99999";
}

// A stored text takes precedence over the number. A value that is "0" once blanks are removed,
// such as the default PSC number, reads as empty.
std::string Tmajetky::PscText() {
  const std::string text = psc_txt_.empty() ? std::to_string(cisla_[kPsc]) : psc_txt_;
  return RemoveBlanks(text) == "0" ? std::string() : text;
}

// The number is the digit value of the text before the first '@'. With no '@', find gives npos and
// substr takes the whole text.
void Tmajetky::SetPscText(const std::string& text) {
  psc_txt_ = text;
  cisla_[kPsc] = plan_model::DigitValue(text.substr(0, text.find('@')));
}

// The list is looked up by name among the owner's children on each call and attached on first use,
// so even NamePorostu leaves an empty list behind.
TMajPoPorostechMN* Tmajetky::Porosty() {
  static const std::string kName = "MajPoPorostechMN";
  if (auto* own = dynamic_cast<TMajPoPorostechMN*>(FindElementByName(kName))) return own;
  auto* stands = new TMajPoPorostechMN();
  stands->SetName(kName);
  SetNextElement(stands);
  return stands;
}

// Any manager number forms a list name here. Without create, a missing list gives null and nothing
// is attached.
TMajPoPorostechMN* Tmajetky::PorostyOLH(int manager, bool create) {
  const std::string name = fmt::format("MajPoPorostechOLH{}MN", manager);
  if (auto* own = dynamic_cast<TMajPoPorostechMN*>(FindElementByName(name))) return own;
  if (!create) return nullptr;
  auto* stands = new TMajPoPorostechMN();
  stands->SetName(name);
  SetNextElement(stands);
  return stands;
}

std::string Tmajetky::NamePorostu() {
  TMajPoPorostechMN* stands = Porosty();
  if (stands->PocetPrvku() > kMaxNamedStands) return W("příliš mnoho");
  return stands->Jmena();
}

std::string Tmajetky::NamePorostuOLH(int manager) {
  TMajPoPorostechMN* stands = PorostyOLH(manager);
  return stands != nullptr ? stands->Jmena() : std::string();
}

// An unchanged text returns at once. Every item of the current text must still be in the new one;
// otherwise a message is shown and nothing changes. Each new item must parse as a designation, and
// the first error stops everything. It must also be one of the owner's stands; others are reported
// and skipped. The rest are added to this manager's list and taken out of the other two.
void Tmajetky::SetNamePorostuOLH(int manager, const std::string& new_value) {
  const std::string current = NamePorostuOLH(manager);
  if (new_value == current) return;
  const std::string value = Trim(new_value);
  // Stands can only be added here; a stand leaves a manager by being given to another.
  for (const std::string& item : SplitAtEvery(current, " ")) {
    if (item.empty()) continue;
    // Each current item is looked for, followed by a blank, in the new text with one blank
    // appended.
    if ((value + " ").find(item + " ") == std::string::npos) {
      platform::Ui().ShowMessage(
          W("V porostech OLH nelze mazat, pokud chcete ubrat porost, zapište jej k novému OLH. "
            "Oddělujte mezerou."));
      return;
    }
  }
  // Check every item first; stands that are not the owner's are reported and left out.
  TMajPoPorostechMN* owned = Porosty();
  std::vector<TMajPoPorostech*> entered;
  for (const std::string& item : SplitAtEvery(value, " ")) {
    if (item.empty()) continue;
    plan_model::OznaceniPorostu parts;
    const std::string error = plan_model::ZkontrolujOznaceni(item, parts);
    if (!error.empty()) {
      platform::Ui().ShowMessage(fmt::format(
          fmt::runtime(W("Chyba při vkládání porostu u OLH{}:\"{}\"")), manager, error));
      return;
    }
    // The compartment is the digit value of the parsed part. The stand must already be in the
    // owner's own list.
    TMajPoPorostech* stand = owned->Najdi(plan_model::DigitValue(parts.oddeleni), parts.dilec,
                                          parts.porost, parts.skupina);
    if (stand == nullptr) {
      platform::Ui().ShowMessage(
          fmt::format(fmt::runtime(W(" Porost \"{}\" nepatří majiteli.")), item));
      continue;
    }
    entered.push_back(stand);
  }
  // This manager's list is created only after every item has passed parsing.
  TMajPoPorostechMN* list = PorostyOLH(manager, true);
  for (TMajPoPorostech* stand : entered) {
    const auto& z = stand->zaznam_;
    // A stand already in this list is not added again. The copy carries the whole record and is
    // named by its ODD_DIL_POR.
    if (list->Najdi(z.odd, z.dil, z.por, z.psk) == nullptr) {
      auto* copy = new TMajPoPorostech();
      copy->zaznam_ = z;
      copy->SetName(stand->OddDilPor());
      list->SetNextElement(copy);
    }
    for (int other = 1; other <= 3; ++other) {
      TMajPoPorostechMN* other_list = other == manager ? nullptr : PorostyOLH(other);
      if (other_list == nullptr) continue;
      // Najdi returns one member at a time, so the loop frees every copy of the stand in the other
      // manager's list.
      while (TMajPoPorostech* taken = other_list->Najdi(z.odd, z.dil, z.por, z.psk)) {
        other_list->FreeElement(taken);
      }
    }
  }
}

LHX_CLASS_TABLE(TmajetkyMN) {
  b.Field("TridenoPodle", &T::trideno_podle_);
}

// Both the stored and the wanted kind and code are trimmed before comparing. There is no break, so
// the last matching owner wins.
Tmajetky* TmajetkyMN::NajdiMajitele(const std::string& kind, const std::string& code) {
  const std::string wanted_kind = Trim(kind);
  const std::string wanted_code = Trim(code);
  Tmajetky* found = nullptr;
  for (TElement* member : Members()) {
    auto* owner = static_cast<Tmajetky*>(member);
    if (Trim(owner->texty_[Tmajetky::kMajDruh]) == wanted_kind &&
        Trim(owner->texty_[Tmajetky::kMajKod]) == wanted_code) {
      found = owner;
    }
  }
  return found;
}

// ---- owner transformation rows ----

namespace {
// Indexed by the value of TTransforDleMajitele::Zmena, in the order of its three members.
constexpr std::string_view kZmenaNames[] = {"nezmenilse", "bylNoveZaveden", "BudeSmazan"};
}  // namespace

LHX_CLASS_TABLE(TTransforDleMajitele) {
  b.Integer(
       "ODD", [](T& e) { return e.odd_; }, &T::SetOdd)
      .Field("DIL", &T::dil_)
      .Field("POR", &T::por_)
      .Field("PSK", &T::psk_)
      .Field("MAJ_DRUH", &T::maj_druh_)
      .Field("MAJ_KOD", &T::maj_kod_)
      .String("Zmena_nazev", &T::ZmenaNazev, &T::SetZmenaNazev);
}

std::string TTransforDleMajitele::ZmenaNazev() const {
  return std::string(kZmenaNames[static_cast<int>(zmena_)]);
}

// A text that names none of the three values leaves zmena_ unchanged.
void TTransforDleMajitele::SetZmenaNazev(const std::string& text) {
  for (int i = 0; i < 3; ++i) {
    if (kZmenaNames[i] == text) zmena_ = static_cast<Zmena>(i);
  }
}

// After the number changes, every owner that is a transformation set moves this row to its new
// place by ODD.
void TTransforDleMajitele::SetOdd(int odd) {
  odd_ = odd;
  for (int i = 0; i < GetOwnersCount(); ++i) {
    if (auto* set = dynamic_cast<TTransforDleMajiteleMN*>(GetOwner(i))) set->Zarad(*this);
  }
}

LHX_DEFINE_FOREST_SET(TTransforDleMajiteleMN)

void TTransforDleMajiteleMN::SetNextElement(TElement* element) {
  TLesniMnozina::SetNextElement(element);
  auto* row = dynamic_cast<TTransforDleMajitele*>(element);
  if (row != nullptr && IndexOf(row) >= 0) Zarad(*row);
}

// The member is taken out and put back behind the last row whose ODD is not above its own. For
// example, with ODDs 1, 3, 3, 5, a row with ODD 3 goes after the second 3 and before 5, so rows
// with equal ODD keep the order they were added in.
void TTransforDleMajiteleMN::Zarad(TTransforDleMajitele& member) {
  std::vector<TElement*>& list = List();
  auto self = std::find(list.begin(), list.end(), &member);
  if (self == list.end()) return;
  list.erase(self);
  // Behind the last row whose ODD is not above the member's (other children stay put).
  auto place = list.begin();
  for (auto it = list.begin(); it != list.end(); ++it) {
    auto* row = dynamic_cast<TTransforDleMajitele*>(*it);
    if (row != nullptr && row->odd_ <= member.odd_) place = it + 1;
  }
  list.insert(place, &member);
}

namespace plan_model {

// Starts from the owner's OLH_C. Manager lists 1 to 3 are checked in turn, and slot kOlh1 + i - 1
// gives OLH1_C, OLH2_C or OLH3_C (texts 49 to 51).
std::string OLHzRegistru(TmajetkyMN* owners, const std::string& maj_druh,
                         const std::string& maj_kod, const std::string& psk, const std::string& por,
                         const std::string& dil, int odd) {
  if (owners == nullptr) return {};
  Tmajetky* owner = owners->NajdiMajitele(maj_druh, maj_kod);
  if (owner == nullptr) return {};
  std::string manager = owner->texty_[Tmajetky::kOlh];
  for (int i = 1; i <= 3; ++i) {
    TMajPoPorostechMN* stands = owner->PorostyOLH(i);
    if (stands != nullptr && stands->Najdi(odd, dil, por, psk) != nullptr) {
      manager = owner->texty_[Tmajetky::kOlh1 + i - 1];
    }
  }
  return manager;
}

}  // namespace plan_model
}  // namespace lhx
