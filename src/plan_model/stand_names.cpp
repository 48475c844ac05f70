// The names a stand shows for its codes: owner, forest manager, organisation levels, found in
// the code-list container's lists when they are filled and in the code-list tables otherwise;
// and the stand's categories from the plan database's stand-category table.
#include <algorithm>

#include "framework/text_utils.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/owner_text.h"
#include "plan_model/owners_register.h"
#include "plan_model/stand.h"
#include "platform/user_interface.h"
#include "tables/table.h"

namespace lhx {

namespace {
// Compared with DruhZdroje(); for this kind of source the forest manager's name comes from the
// tb_OLH code list.
constexpr uint8_t kSourceKindLhp160 = 6;

// The container's list of that name when it has members, else null.
TLesniMnozina* FilledList(TObecnyLesniPrvek& element, const std::string& name) {
  TLesniMnozina* list = plan_model::ContainerList(element, name);
  // Also null when the container has no list of that name.
  return list != nullptr && list->PocetPrvku() > 0 ? list : nullptr;
}
}  // namespace

// ---- owner ----

std::string TPorost::MAJ_NAZ() {
  std::string name;
  // Names come first from the owners register, then from the tb_Majetky code list by MAJ_KOD. With
  // neither, a message is shown and the result is empty.
  if (plan_model::OwnerNameFromRegister(*this, maj_kod_, name)) return name;
  if (Ciselnik() != nullptr)
    return Popis("tb_Majetky", std::to_string(maj_kod_), "MAJ_KOD", "MAJ_NAZ");
  platform::Ui().ShowMessage("Jak muze byt tady nil???");
  return {};
}

// maj_kod_ and maj_druh_ must already hold the owner's code and kind, because the new owner is
// keyed and filled from them.
void TPorost::SetMAJ_NAZ_xml(const std::string& name) {
  TLesniMnozina* owners = plan_model::ContainerList(*this, "TmajetkyMN");
  if (owners == nullptr) return;
  const int before = owners->PocetPrvku();
  owners->SetNovyPrvek(std::to_string(maj_kod_));
  // Nothing is written when the call added no member, so an owner under that key keeps its values.
  if (owners->PocetPrvku() == before) return;
  TElement* owner = owners->AktualniPrvek();
  owner->SetPropertyText("MAJ_KOD_C", std::to_string(maj_kod_));
  owner->SetPropertyText("MAJ_DRUH_C", std::to_string(maj_druh_));
  owner->SetPropertyText("MAJ_NAZ_C", name);
}

// ---- forest manager ----

std::string TPorost::OlhZRegistru() {
  // Null when the list is missing, empty or not a TmajetkyMN; the register then gives no manager.
  auto* owners = dynamic_cast<TmajetkyMN*>(FilledList(*this, "TmajetkyMN"));
  if (owners == nullptr) return {};
  return plan_model::OLHzRegistru(owners, std::to_string(maj_druh_), std::to_string(maj_kod_), "",
                                  por_, DilecOznaceni(), CisloOddeleni());
}

std::string TPorost::OLH_98() {
  const std::string chosen = OlhZRegistru();
  // The register's manager wins, and the stored olh_ is used only when the register gives a blank
  // code.
  return Trim(chosen).empty() ? olh_ : chosen;
}

std::string TPorost::OLH_LIC() {
  return Nazev("tb_OLH", OLH_98(), "Kod", "OLH_LIC");
}

std::string TPorost::OLH_99() {
  // Sources of kind 6 always take the code-list name, without looking at the container's manager
  // list.
  if (DruhZdroje() == kSourceKindLhp160) return Popis("tb_OLH", OLH_98());
  if (TLesniMnozina* managers = FilledList(*this, "TOLHMN")) {
    return managers->HodnotaPodleProperty("KOD", OLH_98(), "JMENO");
  }
  // Without a list of managers the code lists name the manager.
  return Popis("tb_OLH", OLH_98());
}

std::string TPorost::OLH() {
  // Sources of kind 6 show the manager's name; all others show the code.
  return DruhZdroje() == kSourceKindLhp160 ? OLH_99() : OLH_98();
}

void TPorost::SetOLH_XML(const std::string& code) {
  // olh_ is set before OLH_LIC runs, so the licence lookup uses the new code unless the register
  // names another manager.
  olh_ = code;
  TLesniMnozina* managers = plan_model::ContainerList(*this, "TOLHMN");
  if (managers == nullptr) return;
  const int before = managers->PocetPrvku();
  managers->SetNovyPrvek(code);
  if (managers->PocetPrvku() == before) return;
  TElement* manager = managers->AktualniPrvek();
  const std::string licence = OLH_LIC();
  manager->SetPropertyText("KOD", code);
  manager->SetPropertyText("CIS_LIC", licence);
  // With no name at hand, the licence text also serves as the manager's name.
  manager->SetPropertyText("JMENO", licence);
}

std::string TPorost::OLH_nazev() {
  if (TLesniMnozina* managers = FilledList(*this, "TOLHMN")) {
    return managers->HodnotaPodleProperty("KOD", OLH_98(), "JMENO");
  }
  return Nazev("tb_OLH", OLH_98());
}

// ---- organisation levels ----

std::string TPorost::OrgUrovenNazev(int level) {
  const std::string code = OrgUroven(level);
  const std::string list = "OrgUr" + std::to_string(level) + "MN";
  // The lists count as filled when OrgUr1MN has members and, for level 3, OrgUr2MN as well. For
  // example, level 2 reads list OrgUr2MN, and otherwise table Tb_OrgUr2.
  const bool lists_filled = FilledList(*this, "OrgUr1MN") != nullptr &&
                            (level != 3 || FilledList(*this, "OrgUr2MN") != nullptr);
  if (lists_filled) {
    TLesniMnozina* levels = plan_model::ContainerList(*this, list);
    // "*" marks filled lists that lack this level's list.
    return levels != nullptr ? levels->HodnotaPodleProperty("KOD", code, "POPIS") : "*";
  }
  return Nazev("Tb_OrgUr" + std::to_string(level), code);
}

// ---- categories from the stand-category table ----

namespace {
// Reads every row of Tb_PorKtg1 as ODD, DIL, POR, ID and the given column. The table is opened
// when not yet active. The result is empty without code lists or without the table.
std::vector<plan_model::StandCategoryRecord> StandCategoryRecords(TPorost& stand,
                                                                  const char* column) {
  std::vector<plan_model::StandCategoryRecord> records;
  tciselnik* lists = stand.Ciselnik();
  tables::Table* table = lists != nullptr ? lists->Tabulka("Tb_PorKtg1") : nullptr;
  if (table == nullptr) return records;
  try {
    if (!table->Active()) table->Open();
    for (table->First(); !table->Eof(); table->Next()) {
      records.push_back({static_cast<int>(table->AsInteger("ODD")), table->AsString("DIL"),
                         table->AsString("POR"), static_cast<int>(table->AsInteger("ID")),
                         table->AsString(column)});
    }
  } catch (const std::exception&) {
    // An unreadable table gives what was read; the tiers fall back to the plan-wide records.
  }
  return records;
}
}  // namespace

std::string TPorost::KategorieVcetnePrekryvu_zTabulkyPorostu() {
  if (Ciselnik() == nullptr) return {};
  // A stand that no record covers gets category "10".
  return plan_model::CategoriesOfStand(StandCategoryRecords(*this, "Kategorie"), CisloOddeleni(),
                                       DilecOznaceni(), por_, "10");
}

std::string TPorost::ZvlStVcetnePrekryvu_zTabulkyPorostu() {
  if (Ciselnik() == nullptr) return {};
  std::string statuses = plan_model::CategoriesOfStand(StandCategoryRecords(*this, "Org_Uroven2"),
                                                       CisloOddeleni(), DilecOznaceni(), por_, "");
  // A missing status and a status that is just "0" both read as empty.
  return RemoveBlanks(statuses) == "0" ? std::string() : statuses;
}

namespace plan_model {

// Records are tried in tiers: first the exact stand, then its subcompartment with blank stand,
// then its compartment with blank subcompartment and stand. These three tiers are tried only when
// any record has that compartment number. After them come the plan-wide records with compartment
// 0. The first tier with matches wins.
std::string CategoriesOfStand(const std::vector<StandCategoryRecord>& records, int odd,
                              const std::string& dil, const std::string& por,
                              const std::string& missing) {
  auto select = [&](int o, const std::string& d, const std::string& p) {
    std::vector<StandCategoryRecord> chosen;
    for (const StandCategoryRecord& r : records) {
      // Subcompartment and stand are compared trimmed, so "a " matches "a"; the compartment must
      // match exactly.
      if (r.odd == o && Trim(r.dil) == Trim(d) && Trim(r.por) == Trim(p)) chosen.push_back(r);
    }
    // Values keep the order of their ID, and stable_sort keeps table order among equal IDs.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const auto& a, const auto& b) { return a.id < b.id; });
    return chosen;
  };
  const bool compartment_known =
      std::any_of(records.begin(), records.end(), [odd](const auto& r) { return r.odd == odd; });
  std::vector<StandCategoryRecord> chosen;
  if (compartment_known) {
    chosen = select(odd, dil, por);
    if (chosen.empty()) chosen = select(odd, dil, "");
    if (chosen.empty()) chosen = select(odd, "", "");
  }
  if (chosen.empty()) chosen = select(0, "", "");
  if (chosen.empty()) return missing;
  std::string joined;
  // For example, values "10" and "32" become "10/32" before UniqueList.
  for (size_t i = 0; i < chosen.size(); ++i) joined += (i > 0 ? "/" : "") + chosen[i].value;
  return UniqueList(joined, '/');
}

}  // namespace plan_model

}  // namespace lhx
