// The organisation levels, special statuses and categories of a stand, read and written as the
// plan's columns.
#include "framework/text_utils.h"
#include "plan_model/land_categories.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/stand.h"

namespace lhx {

namespace {
// Splits at every '$' and keeps empty pieces. For example, "a$$b" gives "a", "", "b". A text
// without '$' comes back as one piece, and an empty text as one empty piece. When no '$' is left,
// the npos length makes substr take the rest.
std::vector<std::string> SplitAtDollar(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find('$', start);
    parts.push_back(text.substr(start, at == std::string::npos ? at : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// The n-th member (from 1) of a set, or null.
TElement* NthMember(TLesniMnozina* set, int n) {
  if (set == nullptr) return nullptr;
  std::vector<TElement*> members = set->Members();
  // Out-of-range levels (zero, negative or past the last member) give null rather than failing.
  return n >= 1 && static_cast<size_t>(n) <= members.size() ? members[n - 1] : nullptr;
}

std::string PropertyOfNth(TLesniMnozina* set, int n, const char* property) {
  TElement* member = NthMember(set, n);
  // Gives an empty text when the set is missing or has no such member.
  return member != nullptr ? member->GetPropertyText(property) : std::string();
}

// A new member named by `name` (prefixed by the set) whose `property` := `value`.
void AddMember(TLesniMnozina& set, const std::string& name, const char* property,
               const std::string& value) {
  set.SetNovyPrvekVzdy(name);
  // The property is written only when the set has a current member after the add.
  if (TElement* member = set.AktualniPrvek()) member->SetPropertyText(property, value);
}
}  // namespace

std::string TPorost::HlavniKATEGORIE() {
  // The main category is the first member's KATEGORIE. It is empty when the set is missing or
  // empty.
  return PropertyOfNth(Kategorie1MN(), 1, "KATEGORIE");
}

std::string TPorost::HlavniZVL_STATUT() {
  return PropertyOfNth(ZvlStMN(), 1, "ZVL_STATUT");
}

std::string TPorost::CisHlKATEG() {
  // Built on HlavniKATEGORIE, so it gets whatever CategoryNumber makes of an empty text when no
  // category exists.
  return plan_model::CategoryNumber(HlavniKATEGORIE());
}

// ---- organisation levels ----

std::string TPorost::OrgUroven(int level) {
  return PropertyOfNth(Org_UrovenMN(), level, "ORG_UROVEN");
}

void TPorost::SetOrgUroven(int level, const std::string& value) {
  TLesniMnozina* set = Org_UrovenMN();
  // A blank value changes nothing: neither a gap filler nor the level is written.
  if (set == nullptr || Trim(value).empty()) return;
  // The member keeps its name, but its stored ORG_UROVEN is the digit value of the text, written
  // back as decimal.
  const std::string number = std::to_string(plan_model::DigitValue(value));
  while (set->PocetPrvku() < level - 1) set->SetNovyPrvek("0");
  // A level made here gets its number as well as its name, so that it reads back.
  if (TElement* member = NthMember(set, level)) {
    // An existing level keeps its name and only gets the new number.
    member->SetPropertyText("ORG_UROVEN", number);
  } else {
    set->SetNovyPrvek(value);
    set->AktualniPrvek()->SetPropertyText("ORG_UROVEN", number);
  }
}

std::string TPorost::ORG_UROVEN() {
  TLesniMnozina* set = Org_UrovenMN();
  // Gives the levels' numbers in member order joined with "$", the form SetORG_UROVEN splits
  // again.
  return set != nullptr ? set->SpojeniProperty("ORG_UROVEN", "$") : std::string();
}

void TPorost::SetORG_UROVEN(const std::string& value) {
  TLesniMnozina* set = Org_UrovenMN();
  if (set == nullptr) return;
  // All levels are dropped first, so a blank value leaves the set empty.
  set->UvolniVsechnyPrvky();
  if (Trim(value).empty()) return;
  for (const std::string& part : SplitAtDollar(value)) {
    AddMember(*set, part, "ORG_UROVEN", std::to_string(plan_model::DigitValue(part)));
  }
}

// ---- special statuses ----

std::string TPorost::ZvlStatut(int level) {
  return PropertyOfNth(ZvlStMN(), level, "ZVL_STATUT");
}

void TPorost::SetZvlStatut(int level, const std::string& value) {
  TLesniMnozina* set = ZvlStMN();
  if (set == nullptr) return;
  // The levels above must exist first: they are filled with "0".
  if (set->PocetPrvku() < level - 1) SetZvlStatut(level - 1, "0");
  if (set->PocetPrvku() == level - 1) {
    // A blank value creates no new level. For a level that already exists, the property is still
    // overwritten, even with blank text.
    if (Trim(value).empty()) return;
    set->SetNovyPrvekVzdy(value);
  }
  if (TElement* member = NthMember(set, level)) member->SetPropertyText("ZVL_STATUT", value);
}

std::string TPorost::ZVL_STATUT_XML() {
  TLesniMnozina* set = ZvlStMN();
  return set != nullptr ? set->SpojeniProperty("ZVL_STATUT", "$") : std::string();
}

void TPorost::SetZVL_STATUT_XML(const std::string& value) {
  TLesniMnozina* set = ZvlStMN();
  if (set == nullptr) return;
  set->UvolniVsechnyPrvky();
  if (Trim(value).empty()) return;
  // Unlike SetORG_UROVEN, each member's ZVL_STATUT is the piece itself, not its digit value.
  for (const std::string& part : SplitAtDollar(value)) AddMember(*set, part, "ZVL_STATUT", part);
}

void TPorost::SetZVL_ST_Pridej(const std::string& value) {
  TLesniMnozina* set = ZvlStMN();
  if (set == nullptr) return;
  const int before = set->PocetPrvku();
  set->SetNovyPrvek(value);
  // The property is written only when the count grew. A call that adds no member leaves the
  // current member as it was.
  if (set->PocetPrvku() > before) set->AktualniPrvek()->SetPropertyText("ZVL_STATUT", value);
}

}  // namespace lhx
