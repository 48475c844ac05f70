/*
 * Turns one compartment's run of LHP160 records into the plan's tree of sub-compartments, stands,
 * stand groups, storeys, species, afforestation and damage. Reader holds a cursor pos_ over
 * [first, end). Dilec, Porost and Skupina each loop while the record at the cursor still belongs
 * to them and leave the cursor on the first record that does not, so the nesting follows the
 * record order. Fields come from Lhp160Record::D and Number and are written as property text, with
 * areas given in hundredths. After each storey's records, RozpocitejZalesneni turns its
 * afforestation areas into percentages.
 */
#include "plan_sources/lhp160/lhp160_reader.h"

#include <fmt/format.h>

#include <set>
#include <string>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/afforestation.h"
#include "plan_model/compartment.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_sources {
namespace {

using platform::W;

void Set(TElement& e, const char* name, const std::string& text) {
  e.SetPropertyText(name, text);
}
void SetInt(TElement& e, const char* name, int value) {
  e.SetPropertyText(name, std::to_string(value));
}
void SetFloat(TElement& e, const char* name, double value) {
  e.SetPropertyText(name, FloatToText(value));
}
double GetFloat(TElement& e, const char* name) {
  return TextToFloat(e.GetPropertyText(name));
}
// Fields hold areas in hundredths: 1234 gives 12.34.
double Hundredths(const Lhp160Record& r, int n) {
  return r.Number(n) / 100.0;
}
int RoundInt(double value) {
  return static_cast<int>(RoundHalfEven(value));
}

// Walks the records of one compartment.
class Reader {
 public:
  Reader(TOddeleni& odd, const std::vector<Lhp160Record>& records, size_t first, size_t end)
      : odd_(odd), records_(records), pos_(first), end_(end) {}

  void Compartment() {
    while (pos_ < end_) Dilec();
  }

 private:
  const Lhp160Record& R() const { return records_[pos_]; }
  // The bound is tested first, so R() is never read past the run.
  bool SameDilec(const std::string& d8) const { return pos_ < end_ && R().D(8) == d8; }
  static bool SameOwner(const Lhp160Record& r, TPorost& por) {
    return r.OwnerKind() == por.MAJ_DRUH() && r.OwnerCode() == por.MAJ_KOD();
  }

  void Dilec() {
    const std::string d8 = R().D(8);
    TDilecMN* dilce = odd_.DilecMN();
    dilce->SetNovyPrvek(d8);
    TDilec* dil = dilce->Current();
    if (dil == nullptr && !created_.contains(d8)) {
      // Read from an earlier run of the compartment's records (the compartment is split
      // between files, or its records do not lie together): its stands go on there.
      dilce->SetJmenoAktualnihoPrvku(d8);
      dil = dilce->Current();
    }
    if (dil == nullptr) {
      // The letter came before in these records: its second records are passed over.
      platform::Ui().ShowMessage(W("nelze přidat stejný dílec") + " " + R().D(7) + d8);
      while (SameDilec(d8)) ++pos_;
      return;
    }
    // Recorded only after a sub-compartment is taken, so a letter seen again later in these
    // records is refused instead of reopened.
    created_.insert(d8);
    dil->SetDIL(d8);
    while (SameDilec(d8)) Porost(*dil, d8);
  }

  void Porost(TDilec& dil, const std::string& d8) {
    TPorostMN* porosty = dil.PorostMN();
    // The stand takes the first letter that no stand of the sub-compartment has yet: with a and b
    // present, it is c.
    char letter = 'a';
    while (porosty->ExistujePrvekSHodnotou("POR", std::string(1, letter))) ++letter;
    porosty->SetNovyPrvekVzdy(std::string(1, letter));
    TPorost* por = porosty->Current();
    // A stand that could not be added costs one record, so the loop in Dilec still advances.
    if (por == nullptr) {
      ++pos_;
      return;
    }
    const Lhp160Record& r = R();
    Set(*por, "POR", std::string(1, letter));
    platform::Ui().ShowProgress(W("Z lhp načítám porost   ") + por->CeleOznaceni());
    Set(*por, "PAS_OHR", r.D(14));
    Set(*por, "KATEG_ST", r.D(9));
    // Integer division keeps the hundreds: 1234 gives 12.
    SetInt(*por, "DRUH_UZIV_ST", r.Number(10) / 100);
    Set(*por, "TER_SK_POR_ST", r.D(13));
    Set(*por, "DRUH_POZ", "10");
    Set(*por, "SDR_POR", "N");
    por->SetMajitel(r.OwnerKind(), r.OwnerCode());
    // Two organisational levels, from D6 and D64, each valued by its field read as a number.
    for (int field : {6, 64}) {
      por->Org_UrovenMN()->SetNovyPrvekVzdy(r.D(field));
      if (TElement* level = por->Org_UrovenMN()->AktualniPrvek())
        SetInt(*level, "ORG_UROVEN", r.Number(field));
    }
    por->Kategorie1MN()->SetNovyPrvek(r.D(9));
    if (TElement* category = por->Kategorie1MN()->AktualniPrvek())
      Set(*category, "KATEGORIE", r.D(9));
    Popis(*por, r);

    // The records of this owner, in runs between those of other owners of the
    // sub-compartment, each run going to the stand of its owner.
    while (pos_ < end_ && SameOwner(R(), *por) && R().D(8) == d8) {
      Skupina(*por, d8);
      // The loop goes on with the next group while the owner stays the same. On a change it moves
      // to the last stand of the sub-compartment owned by the new record's owner. With no such
      // stand it stops, leaving the record for a new stand made by Dilec's next Porost call.
      if (pos_ >= end_ || SameOwner(R(), *por)) continue;
      TPorost* owner = nullptr;
      for (TPorost* other : dil.Porosty())
        if (SameOwner(R(), *other)) owner = other;
      if (owner == nullptr) break;
      porosty->SetAktualniPrvek(owner);
      por = owner;
    }
  }

  static void Popis(TPorost& por, const Lhp160Record& r) {
    // Appends up to eight description lines, the headed ones with their heading and continuation
    // lines indented by 22 blanks, joined by CRLF to any text the stand already holds.
    if (r.description.empty()) return;
    static const std::string kIndent(22, ' ');
    const std::string prefixes[8] = {W("Popis porostu: "),
                                     kIndent,
                                     kIndent,
                                     W("Zdravotní stav: "),
                                     W("Plán hosp.opatření: "),
                                     kIndent,
                                     W("Perspektivní záměr: "),
                                     kIndent};
    std::string text = por.GetPropertyText("POR_TEXT_Radky");
    for (size_t i = 0; i < r.description.size() && i < 8; ++i)
      text += (text.empty() ? "" : "\r\n") + prefixes[i] + r.description[i];
    Set(por, "POR_TEXT_Radky", text);
  }

  // The records of one stand group; a record of another owner belongs to another stand
  // even under the same group code.
  bool SameGroup(const std::string& d8, const std::string& key, TPorost& por) const {
    return SameDilec(d8) && R().GroupKey() == key && SameOwner(R(), por);
  }

  void Skupina(TPorost& por, const std::string& d8) {
    const Lhp160Record& r = R();
    // D16 gives both the group's name psk and the key that keeps later records in this group. A
    // name already taken makes the group's records be passed over with a message.
    const std::string psk = Code3LowerNoZero(r.D(16));
    const std::string key = r.GroupKey();
    TLesniMnozina* skupiny = por.PorostniSkupinaMN();
    skupiny->SetNovyPrvek(psk);
    auto* group = dynamic_cast<TPorostniSkupina*>(skupiny->AktualniPrvek());
    if (group == nullptr) {
      platform::Ui().ShowMessage(
          por.CeleOznaceni() + W(" vyskytuje se duplicitní označení porostní skupiny.") + r.D(16));
      while (SameGroup(d8, key, por)) ++pos_;
      return;
    }
    Set(*group, "PSK", psk);
    platform::Ui().ShowProgress(W("Z lhp načítám porSkup    ") + group->CeleOznaceni());
    Set(*group, "LT", r.D(21));
    Set(*group, "SLT", r.D(21).substr(0, 2));
    SetInt(*group, "PRIB_VZD", r.Number(60));
    Set(*group, "TER_TYP", r.D(38));
    Set(*group, "Terenni_skupina", r.D(13));
    for (const char* area : {"PSK_P", "PSK_P0", "PSK_V"}) SetFloat(*group, area, Hundredths(r, 17));

    // One storey per group, named like the group.
    group->EtazMN()->SetNovyPrvek(psk);
    TEtaz* etaz = group->EtazMN()->Current();
    if (etaz == nullptr) {
      while (SameGroup(d8, key, por)) ++pos_;
      return;
    }
    Set(*etaz, "ETAZ", psk);
    SetInt(*etaz, "VEK", r.Number(18));
    // HS joins two fields: D19 = 35 and D59 = 2 give 2035.
    SetInt(*etaz, "HS", r.Number(19) + 1000 * r.Number(59));
    SetFloat(*etaz, "ETAZ_PP", Hundredths(r, 17));
    SetFloat(*etaz, "ETAZ_PS", Hundredths(r, 17));
    // D20 holds two values: 10020 gives OBMYTI 100 and OBN_DOBA 20.
    SetInt(*etaz, "OBMYTI", r.Number(20) / 100);
    SetInt(*etaz, "OBN_DOBA", r.Number(20) % 100);
    SetInt(*etaz, "ZAKM", r.Number(22));
    SetInt(*etaz, "ZP_TEZ_ST", r.Number(37));
    SetInt(*etaz, "TER_TYP_ST", r.Number(38));
    SetInt(*etaz, "NALEH_ST", r.Number(46));
    SetInt(*etaz, "M_Z_ZASOBY", r.Number(62));
    Set(*etaz, "HOSP_TV", "V");
    // Age is judged on the group's first record only. A storey without age gets no species or
    // damage, only thinning areas and afforestation from its records.
    const bool with_age = r.Number(18) > 0;
    while (SameGroup(d8, key, por)) {
      if (with_age) Drevina(*etaz, R());
      Zasahy(*etaz, R(), with_age);
      Zalesneni(*etaz, R());
      if (with_age) Poskozeni(*etaz, R());
      ++pos_;
    }
    // Shares are computed once, after every record of the group has added its afforestation.
    RozpocitejZalesneni(*etaz->ZalesneniMN());
  }

  static void Drevina(TEtaz& etaz, const Lhp160Record& r) {
    TDrevinaMN* dreviny = etaz.DrevinaMN();
    dreviny->SetNovyPrvekVzdy(Trim(r.D(23)));
    TElement* d = dreviny->AktualniPrvek();
    if (d == nullptr) return;
    Set(*d, "DR_ZKR", r.D(23));
    SetInt(*d, "ZAST", r.Number(24));
    SetInt(*d, "TLOUSTKA", r.Number(27));
    SetInt(*d, "VYSKA", r.Number(26));
    SetInt(*d, "BON_A", r.Number(28));
    SetInt(*d, "ZAS_TAB_HA", r.Number(30));
    SetInt(*d, "DR_ZAS_CEL", r.Number(32));
    const int area = r.Number(17);
    // Stock per area: D32 = 500 over D17 = 250 (2.50) gives 200; an area of zero or less gives 0
    // rather than dividing by it.
    SetInt(*d, "DR_ZAS_HA", area <= 0 ? 0 : RoundInt(r.Number(32) * 100.0 / area));
    SetInt(*d, "POCET_KMENU", 0);
    SetInt(*d, "VYCETNI_ZAKLADNA", 0);
    Set(*d, "GEN_KLAS", r.D(28));
    Set(*d, "IMISE", r.D(61));
    Set(*d, "DR_KVAL", r.D(45));
    SetFloat(*d, "PLOCHA_DREVINY", Hundredths(r, 25));
    Set(*d, "ZPZADZAS", "8");
    SetInt(*d, "DR_TV", r.Number(44));
    SetInt(*d, "N_ProcentoTV", r.Number(43));
    // DR_ZAS_HA is read back as text, just after being set: 200 with D43 = 15 per cent gives 30.
    SetInt(*d, "N_ObjemHaTV", RoundInt(GetFloat(*d, "DR_ZAS_HA") * r.Number(43) / 100.0));
    Set(*d, "ZpZadTV", "3");
    SetInt(*d, "DR_TO", r.Number(40));
    Set(*d, "ZpZadTO", "1");
  }

  // Thinning, tending and regeneration felling areas add up over the storey's records; an
  // urgency "3" stands for urgency "1" done twice.
  static void Zasahy(TEtaz& etaz, const Lhp160Record& r, bool with_age) {
    struct Kind {
      const char *area, *urgency, *count;
      int field;
    };
    static const Kind kThinning{"PRO_P", "PRO_NAL", "PRO_POC", 47};
    static const Kind kTending{"TV_P", "TV_NAL", "TV_POC", 42};
    for (const Kind* k : {&kThinning, &kTending}) {
      // A storey without age collects only thinning.
      if (k == &kTending && !with_age) break;
      // Areas add up over the storey's records: 0.50 then 0.25 give 0.75.
      const double area = GetFloat(etaz, k->area) + Hundredths(r, k->field);
      SetFloat(etaz, k->area, area);
      // While the sum is still zero, the urgency and count are left as they are.
      if (SameAtDecimals(3, area, 0)) continue;
      // Urgency "3" is stored as "1" with count 2; any other urgency keeps its text with count 1.
      const bool twice = RemoveBlanks(r.D(46)) == "3";
      Set(etaz, k->urgency, twice ? "1" : r.D(46));
      SetInt(etaz, k->count, twice ? 2 : 1);
    }
    if (!with_age) return;
    const double renewal = GetFloat(etaz, "TO_P") + Hundredths(r, 39);
    SetFloat(etaz, "TO_P", renewal);
    if (SameAtDecimals(3, renewal, 0)) return;
    Set(etaz, "TO_NAL", r.D(46));
    Set(etaz, "TO_DUVOD", "1");
  }

  static void Zalesneni(TEtaz& etaz, const Lhp160Record& r) {
    TZalesneniMN* zal = etaz.ZalesneniMN();
    // Three afforestation slots, each with a species number at the slot, its kind at slot + 1 and
    // its area at slot + 2 (D48, D49, D50 and so on); number 0 marks an empty slot.
    for (int slot : {48, 51, 54}) {
      if (r.Number(slot) == 0) continue;
      const std::string abbreviation = ZkratkaDrevinyLHP(r.Number(slot));
      zal->SetNovyPrvekVzdy(abbreviation);
      TElement* z = zal->AktualniPrvek();
      if (z == nullptr) continue;
      Set(*z, "ZAL_DR", abbreviation);
      platform::Ui().ShowProgress(W("Z lhp načítám zalesnění  ") +
                                  z->GetPropertyText("CeleOznaceni"));
      Set(*z, "ZAL_DRUH", r.D(slot + 1));
      SetFloat(*z, "ZAL_P", Hundredths(r, slot + 2));
      SetInt(*z, "ZpZadZal", 2);
    }
  }

  static void Poskozeni(TEtaz& etaz, const Lhp160Record& r) {
    // Damage goes to the storey's current species, as Drevina has just left it for this record.
    auto* drevina = dynamic_cast<TDrevina*>(etaz.DrevinaMN()->AktualniPrvek());
    if (drevina == nullptr) return;
    // Two damage slots, D33 and D35, each with its degree in the next field scaled by ten (4 gives
    // 40); kind 0 is skipped.
    for (int slot : {33, 35}) {
      const int kind = r.Number(slot);
      if (kind == 0) continue;
      drevina->PoskozeniMN()->SetNovyPrvekVzdy(r.D(slot));
      TElement* p = drevina->PoskozeniMN()->AktualniPrvek();
      if (p == nullptr) continue;
      SetInt(*p, "POSKOZ_D", kind);
      SetInt(*p, "POSKOZ_ST", kind);
      SetInt(*p, "POSKOZ_R", r.Number(slot + 1) * 10);
    }
  }

  TOddeleni& odd_;
  const std::vector<Lhp160Record>& records_;
  size_t pos_;
  size_t end_;
  // The sub-compartments these records created, to tell a letter repeated within them from
  // one an earlier run of the compartment's records created.
  std::set<std::string> created_;
};

}  // namespace

void NactiOddeleni_LHP(TOddeleni& compartment, const std::vector<Lhp160Record>& records,
                       size_t first, size_t end) {
  // An empty range reads nothing. The compartment's number is taken from its first record only
  // when it has none yet.
  if (first >= end) return;
  if (compartment.ODD() == 0) compartment.SetODD(records[first].Compartment());
  platform::Ui().ShowProgress(W("Z lhp načítám oddělení ") + records[first].D(7));
  Reader(compartment, records, first, end).Compartment();
}

void NactiLHC_LHP(TLHC& unit, const Lhp160Record& record, const std::string& today) {
  // The unit number is the six characters from the sixth. Clamping the start keeps substr from
  // throwing on a line shorter than five.
  const std::string number = record.line.substr(std::min<size_t>(5, record.line.size()), 6);
  SetInt(unit, "LHC_KOD", DigitsToInt(number));
  Set(unit, "LHC_NAZ", W("Ze staré věty :") + number + "  " + record.D(1));
  Set(unit, "LHP_OD", today);
  // No end of validity here; NactiLHC fills it from the code list when the list holds the unit.
  Set(unit, "LHP_DO", "");
  Set(unit, "PUVOD_DAT", "LHP 160");
}

void RozpocitejZalesneni(TZalesneniMN& afforestation) {
  const auto members = afforestation.Members();
  double total = 0;
  for (TElement* z : members) total += GetFloat(*z, "ZAL_P");
  // Empty or near-zero totals leave the shares unset.
  if (total <= 0.001 || members.empty()) return;
  int sum = 0;
  TElement* largest = members.front();
  int largest_share = -1;
  for (TElement* z : members) {
    const int share = RoundInt(GetFloat(*z, "ZAL_P") / total * 100);
    SetInt(*z, "ZAL_DR_P", share);
    sum += share;
    if (share > largest_share) {
      largest_share = share;
      largest = z;
    }
  }
  // Rounding leftovers go to the first member with the largest share: areas 1, 1, 1 give 33 each,
  // summing to 99, and the first member becomes 34.
  SetInt(*largest, "ZAL_DR_P", largest_share + 100 - sum);
}

}  // namespace lhx::plan_sources
