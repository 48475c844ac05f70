// Owner transformations of a compartment: rows of the code-list container that give stands or
// stand groups of the compartment a new owner, moving groups into a stand of that owner.
#include <fmt/format.h>

#include "framework/text_utils.h"
#include "plan_model/land_units.h"
#include "plan_model/owner_text.h"
#include "plan_model/stand.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

namespace {

// One row of the compartment's transformation list: DIL picks the sub-compartment. A non-empty POR
// names a whole stand that gets the new owner. Otherwise PSK names a stand group that moves to a
// stand of that owner.
struct TransformationRow {
  std::string dil, por, psk;
  int maj_druh = 0, maj_kod = 0;
};

// Rows grouped per sub-compartment, in the order each sub-compartment first appears in the list,
// so ApplyRows runs once per sub-compartment.
struct SubCompartmentRows {
  TDilec* dilec;
  std::vector<TransformationRow> rows;
};

void Message(const std::string& text) {
  platform::Ui().ShowMessage(text);
}

// The stand groups of the sub-compartment whose PSK equals `psk` (both without blanks).
std::vector<TElement*> GroupsNamed(TDilec& dilec, const std::string& psk) {
  std::vector<TElement*> found;
  for (TPorost* stand : dilec.Porosty()) {
    TLesniMnozina* groups = stand->PorostniSkupinaMN();
    if (groups == nullptr) continue;
    for (TElement* group : groups->Members()) {
      // Blanks are removed on both sides, so "1 a" and "1a" match. Matches are collected from
      // every stand of the sub-compartment, not just one.
      if (RemoveBlanks(group->GetPropertyText("PSK")) == RemoveBlanks(psk)) found.push_back(group);
    }
  }
  return found;
}

// The stand of the sub-compartment for the owner: the last one it has, or a new one named by
// the first free letter; null when every letter is taken.
TPorost* StandOfOwner(TDilec& dilec, int maj_druh, int maj_kod) {
  TPorost* target = nullptr;
  for (TPorost* stand : dilec.Porosty()) {
    // There is no break, so when several stands have this owner, the last one in order is
    // returned.
    if (stand->MAJ_KOD() == maj_kod && stand->MAJ_DRUH() == maj_druh) target = stand;
  }
  if (target != nullptr) return target;
  std::vector<TPorost*> stands = dilec.Porosty();
  // Only the letters a to z are tried. The new stand is appended to the stand set before its
  // designation and owner are set.
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::string designation(1, letter);
    const bool taken = std::any_of(stands.begin(), stands.end(),
                                   [&](TPorost* s) { return s->POR() == designation; });
    if (taken) continue;
    auto* stand = new TPorost();
    dilec.PorostMN()->SetNextElement(stand);
    stand->SetPOR(designation);
    stand->SetMajitel(maj_druh, maj_kod);
    return stand;
  }
  // A null result makes ApplyRows skip the row, so the group stays in its old stand.
  Message(fmt::format(fmt::runtime(W("V dílci {} už není volné písmeno pro nový porost.")),
                      dilec.CeleOznaceni()));
  return nullptr;
}

bool HoldsLand(TPorost& stand) {
  return AnyMembers(
      {stand.PorostniSkupinaMN(), stand.BezlesiMN(), stand.OstatniMN(), stand.JinyPozemekMN()});
}

void MoveGroup(TElement& group, TPorost& target) {
  // The group's current stand is found by looking up its owner of class TPorost. Nothing happens
  // when there is none or when the group is already in the target.
  auto* from = static_cast<TPorost*>(
      static_cast<TObecnyLesniPrvek&>(group).VlastnikTridy(TPorost::StaticClass()));
  if (from == nullptr || from == &target) return;
  // A target without any groups yet, such as a stand just made by StandOfOwner, first takes over
  // the source stand's data through PrevezmiUdajeZ.
  if (target.PorostniSkupinaMN()->PocetPrvku() == 0) target.PrevezmiUdajeZ(*from);
  // The group leaves the source set before joining the target. A source then left holding no land
  // in any of its four sets is freed from the set that owns it.
  from->PorostniSkupinaMN()->SetElementToRemove(&group);
  target.PorostniSkupinaMN()->SetNextElement(&group);
  if (!HoldsLand(*from)) {
    if (TLesniMnozina* stands = from->VlastniciMnozina()) stands->FreeElement(from);
  }
}

void ApplyRows(TDilec& dilec, const std::vector<TransformationRow>& rows) {
  for (const TransformationRow& row : rows) {
    // A row with POR only changes that stand's owner, and its PSK is not looked at.
    if (!row.por.empty()) {
      if (TPorost* stand = dilec.PorostJmenem(row.por)) {
        stand->SetMajitel(row.maj_druh, row.maj_kod);
      } else {
        Message(fmt::format(fmt::runtime(W("V dílci {} chybí porost \"{}\"")), dilec.CeleOznaceni(),
                            row.por));
      }
      continue;
    }
    if (row.psk.empty()) continue;
    std::vector<TElement*> groups = GroupsNamed(dilec, row.psk);
    if (groups.empty()) {
      Message(fmt::format(fmt::runtime(W("V dílci {} není skupina: \"{}\"")), dilec.CeleOznaceni(),
                          row.psk));
      continue;
    }
    // Only the first matching group is moved. PrevedDleMajitele has already refused any row whose
    // PSK matches more than one group.
    if (TPorost* target = StandOfOwner(dilec, row.maj_druh, row.maj_kod)) {
      MoveGroup(*groups.front(), *target);
    }
  }
  // Once every row is applied, the first stand becomes the current element. With no stands left,
  // the current element is not touched.
  TPorostMN* stands = dilec.PorostMN();
  std::vector<TElement*> members = stands->Members();
  if (!members.empty()) stands->SetAktualniPrvek(members.front());
}

}  // namespace

// Copies the listed stand fields from source. The manager is read through OLH_98() instead of the
// field, and organisation levels 1 and 2 go through their accessors. Category and status members
// are copied with KopiePrvku and appended after any members the target already has; a null copy is
// skipped.
void TPorost::PrevezmiUdajeZ(TPorost& source) {
  pas_ohr_ = source.pas_ohr_;
  les_obl_ = source.les_obl_;
  kat_spec_ = source.kat_spec_;
  sdr_por_ = source.sdr_por_;
  druh_poz_ = source.druh_poz_;
  olh_ = source.OLH_98();
  druh_uziv_st_ = source.druh_uziv_st_;
  ter_sk_por_st_ = source.ter_sk_por_st_;
  SetOrgUroven(1, source.OrgUroven(1));
  SetOrgUroven(2, source.OrgUroven(2));
  por_text_ = source.por_text_;
  // Every category and special status is copied once (the first status is one of them).
  for (auto [from, to] :
       {std::pair{source.Kategorie1MN(), Kategorie1MN()}, std::pair{source.ZvlStMN(), ZvlStMN()}}) {
    if (from == nullptr || to == nullptr) continue;
    for (TElement* member : from->Members()) {
      auto* copy = static_cast<TObecnyLesniPrvek*>(member)->KopiePrvku();
      if (copy != nullptr) to->SetNextElement(copy);
    }
  }
}

// Takes the rows whose ODD equals this compartment's from the container's transformation list,
// groups them by sub-compartment, checks all of them, then applies them. Finally each stand's
// OLH_98 is refreshed from the register. chyba_prevodu_ becomes 1 when a row names an unknown
// sub-compartment or an ambiguous group, and then nothing is applied.
void TOddeleni::PrevedDleMajitele() {
  chyba_prevodu_ = 0;
  std::vector<SubCompartmentRows> work;
  if (TLesniMnozina* list = plan_model::ContainerList(*this, "TTransforDleMajiteleMN")) {
    // RozsahPodleProperty yields a first index and a count, a contiguous range that matches the
    // ODD ordering kept by TTransforDleMajiteleMN::Zarad. The loop also stops at the end of the
    // members.
    const auto [first, count] = list->RozsahPodleProperty("ODD", odd_);
    std::vector<TElement*> members = list->Members();
    for (int i = first; i < first + count && i < static_cast<int>(members.size()); ++i) {
      TElement& m = *members[i];
      TransformationRow row{m.GetPropertyText("DIL"), m.GetPropertyText("POR"),
                            m.GetPropertyText("PSK"), m.GetPropertyInt("MAJ_DRUH"),
                            m.GetPropertyInt("MAJ_KOD")};
      TDilec* dilec = DilecJmenem(row.dil);
      if (dilec == nullptr) {
        Message(
            fmt::format(fmt::runtime(W("V oddělení {}neexistuje dílec \"{}\"")), odd_, row.dil));
        chyba_prevodu_ = 1;
        return;
      }
      // A linear search keeps the sub-compartments in first-seen order.
      auto it = std::find_if(work.begin(), work.end(), [&](auto& w) { return w.dilec == dilec; });
      if (it == work.end()) it = work.insert(work.end(), {dilec, {}});
      it->rows.push_back(row);
    }
  }
  // Every row is checked before any is applied, so a refused transformation leaves the
  // compartment as it was read.
  for (const SubCompartmentRows& w : work) {
    for (const TransformationRow& row : w.rows) {
      if (row.por.empty() && !row.psk.empty() && GroupsNamed(*w.dilec, row.psk).size() > 1) {
        Message(fmt::format(fmt::runtime(W(" V dilci \"{}\" je více porostních skupin \"{}\". "
                                           "Nelze provést změnu majitele č.{}")),
                            w.dilec->CeleOznaceni(), row.psk, row.maj_kod));
        chyba_prevodu_ = 1;
        return;
      }
    }
  }
  for (const SubCompartmentRows& w : work) ApplyRows(*w.dilec, w.rows);

  // Without a container, the message is shown once for each stand. With one, OLH_98 is overwritten
  // only when the register gives a non-blank value.
  const bool has_container = CiselKasorOwnEnt() != nullptr;
  for (TDilec* dilec : Dilce()) {
    for (TPorost* stand : dilec->Porosty()) {
      if (!has_container) {
        Message(W("číselník chybí"));
        continue;
      }
      const std::string olh = stand->OlhZRegistru();
      if (!RemoveBlanks(olh).empty()) stand->SetPropertyText("OLH_98", olh);
    }
  }
}

}  // namespace lhx
