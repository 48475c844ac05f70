/*
 * Builds the code-list container's sets from one table and keeps a single set of each kind. kSady
 * gives, for each Sada, its accessor name, class and element name. The constructor creates every
 * set through NovaSada. NahradSadu frees the replaced set, keeps the new one in a weak reference
 * and adds it as a child. SetNextElement sends an incoming element to its kind through SadaOf, so
 * a loaded set replaces the one in place instead of being added beside it. Two loaders fill sets
 * from outside: rule-table stream files through a caller-supplied loader, and document types from
 * a database table.
 */
#include "plan_model/code_list_container.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>

#include "framework/class_info.h"
#include "plan_model/owners_register.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/database.h"
#include "tables/table.h"

namespace lhx {

using platform::W;

namespace {
struct SadaInfo {
  const char* accessor;
  const ClassInfo& (*cls)();
  // An empty name leaves the created set's name as it is.
  const char* name;  // the element name, when the set has one
};

// The sets in the order the container creates them.
const SadaInfo kSady[TCiselKasor::kSadCount] = {
    {"HospSoubPhsMN", &THospSoubPhsMN::StaticClass, ""},
    {"LesTypPhsMN", &TLesTypPhsMN::StaticClass, ""},
    {"DrKtgPhsMN", &TDrKtgPhsMN::StaticClass, ""},
    {"SpecPodHSPhsMN", &TSpecPodHSPhsMN::StaticClass, ""},
    {"ProbirkaPhsMN", &TProbirkaPhsMN::StaticClass, ""},
    {"CisHsMN", &TCisHsMN::StaticClass, ""},
    {"MZDHospSoubMN", &TMZDHospSoubMN::StaticClass, ""},
    {"OrgUr1MN", &TOrgUrMN::StaticClass, "OrgUr1MN"},
    {"OrgUr2MN", &TOrgUrMN::StaticClass, "OrgUr2MN"},
    {"OrgUr3MN", &TOrgUrMN::StaticClass, "OrgUr3MN"},
    {"OLHMN", &TOLHMN::StaticClass, ""},
    {"katastryMN", &TKodPopisMN::StaticClass, "katastryMN"},
    {"majetky", &TmajetkyMN::StaticClass, ""},
    {"TypRozhodnutiMN", &TTypRozhodnutiMN::StaticClass, ""},
};

// Which of the container's sets an element added to it stands for; kSadCount for none.
TCiselKasor::Sada SadaOf(const TElement& element) {
  // The first matching entry wins; classes match only when they are the same ClassInfo object.
  for (int i = 0; i < TCiselKasor::kSadCount; ++i) {
    const SadaInfo& info = kSady[i];
    if (&element.GetClass() != &info.cls()) continue;
    // Sets sharing a class are told apart by their names.
    const bool shared_class = i >= TCiselKasor::kOrgUr1 && i <= TCiselKasor::kOrgUr3;
    if (shared_class && !ClassInfo::SameName(element.GetName(), info.name)) continue;
    return static_cast<TCiselKasor::Sada>(i);
  }
  return TCiselKasor::kSadCount;
}
}  // namespace

LHX_CLASS_TABLE(TCiselKasor) {
  // One object property per set; the lambda captures its kind, so each property reads its own
  // slot.
  for (int i = 0; i < T::kSadCount; ++i) {
    const auto which = static_cast<T::Sada>(i);
    // The sets are children and stored as such; the properties reach them by name.
    b.Object<TLesniMnozina>(kSady[i].accessor, [which](T& c) -> TElement* {
       // Null while the set is absent.
       return c.Mnozina(which);
     }).NotStored();
  }
}

TCiselKasor::TCiselKasor() {
  // Sets are created in enum order, so the children follow it too.
  for (int i = 0; i < kSadCount; ++i) NovaSada(static_cast<Sada>(i));
}

void TCiselKasor::NovaSada(Sada which) {
  auto* set = static_cast<TLesniMnozina*>(kSady[which].cls().Create());
  if (*kSady[which].name != '\0') set->SetName(kSady[which].name);
  NahradSadu(which, set);
}

void TCiselKasor::NahradSadu(Sada which, TLesniMnozina* set) {
  // The old set is freed only when it differs from the new one, so passing the current set again
  // keeps it.
  if (TLesniMnozina* old = sady_[which].Get(); old != nullptr && old != set) FreeElement(old);
  sady_[which] = set;
  // The base SetNextElement is called directly so the set is not routed again; IndexOf stops it
  // being added twice, and a null set only empties the slot.
  if (set != nullptr && IndexOf(set) < 0) TObecnyLesniPrvek::SetNextElement(set);
}

void TCiselKasor::SetNextElement(TElement* element) {
  // A null element is ignored.
  if (element == nullptr) return;
  const Sada which = SadaOf(*element);
  if (which == kSadCount) {
    TObecnyLesniPrvek::SetNextElement(element);
    return;
  }
  NahradSadu(which, static_cast<TLesniMnozina*>(element));
}

THospSoubPhsMN* TCiselKasor::HospSoubPhsMN() const {
  return static_cast<THospSoubPhsMN*>(Mnozina(kHospSoubPhs));
}
TLesTypPhsMN* TCiselKasor::LesTypPhsMN() const {
  return static_cast<TLesTypPhsMN*>(Mnozina(kLesTypPhs));
}
TDrKtgPhsMN* TCiselKasor::DrKtgPhsMN() const {
  return static_cast<TDrKtgPhsMN*>(Mnozina(kDrKtgPhs));
}
TSpecPodHSPhsMN* TCiselKasor::SpecPodHSPhsMN() const {
  return static_cast<TSpecPodHSPhsMN*>(Mnozina(kSpecPodHSPhs));
}
TProbirkaPhsMN* TCiselKasor::ProbirkaPhsMN() const {
  return static_cast<TProbirkaPhsMN*>(Mnozina(kProbirkaPhs));
}
TCisHsMN* TCiselKasor::CisHsMN() const {
  return static_cast<TCisHsMN*>(Mnozina(kCisHs));
}
TMZDHospSoubMN* TCiselKasor::MZDHospSoubMN() const {
  return static_cast<TMZDHospSoubMN*>(Mnozina(kMZDHospSoub));
}
TOrgUrMN* TCiselKasor::OrgUrMN(int level) const {
  // Levels 1 to 3 map to kOrgUr1 + level - 1, e.g. 2 gives kOrgUr2; any other level gives null.
  if (level < 1 || level > 3) return nullptr;
  return static_cast<TOrgUrMN*>(Mnozina(static_cast<Sada>(kOrgUr1 + level - 1)));
}
TOLHMN* TCiselKasor::OLHMN() const {
  return static_cast<TOLHMN*>(Mnozina(kOLH));
}
TKodPopisMN* TCiselKasor::katastryMN() const {
  return static_cast<TKodPopisMN*>(Mnozina(kKatastry));
}
TmajetkyMN* TCiselKasor::majetky() const {
  return static_cast<TmajetkyMN*>(Mnozina(kMajetky));
}
TTypRozhodnutiMN* TCiselKasor::TypRozhodnutiMN() const {
  return static_cast<TTypRozhodnutiMN*>(Mnozina(kTypRozhodnuti));
}

namespace plan_model {

void NactiPHSzAdresare(TCiselKasor& container, const std::string& directory, bool report_missing,
                       const NacitaniSouboru& load) {
  // Five files; ProbirkaPhs has none here and is left as it is.
  static constexpr std::pair<TCiselKasor::Sada, const char*> kFiles[] = {
      {TCiselKasor::kHospSoubPhs, "HsPhs.Ksr"}, {TCiselKasor::kLesTypPhs, "LTPhs.Ksr"},
      {TCiselKasor::kDrKtgPhs, "DrKtgPhs.Ksr"}, {TCiselKasor::kSpecPodHSPhs, "SpecPPhs.Ksr"},
      {TCiselKasor::kCisHs, "CisHsPhs.Ksr"},
  };
  // All five are cleared before loading, so a file that does not load leaves its set absent.
  for (const auto& [which, file] : kFiles) container.NahradSadu(which, nullptr);
  for (const auto& [which, file] : kFiles) {
    // The file name is joined with a backslash separator.
    TElement* loaded = load(directory + "\\" + file, report_missing);
    // A file of another set is kept as a plain child; the set stays absent.
    if (loaded != nullptr) container.SetNextElement(loaded);
  }
  // Without their file the management sets are still read from the plan's own table of them
  // (TAB_HS.DB), which fills an empty set only: without a set they would be lost.
  if (container.CisHsMN() == nullptr) container.NovaSada(TCiselKasor::kCisHs);
}

void NactiTypyDokumentu(TCiselKasor& container, const std::string& table_file) {
  // Without a document-type set nothing is read.
  TTypRozhodnutiMN* types = container.TypRozhodnutiMN();
  if (types == nullptr) return;
  // The step is reported in the failure message; 1 means the table did not open.
  int step = 1;
  std::string previous_code;
  const std::filesystem::path path = platform::ToFsPath(table_file);
  tables::Session session;
  tables::Database database(session, path.parent_path());
  database.SetReadOnly(true);
  std::unique_ptr<tables::Table> table;
  try {
    table = std::make_unique<tables::Table>(database, platform::FromFsPath(path.filename()));
    table->Open();
    step = 2;
    table->First();
    while (!table->Eof()) {
      step = 3;
      // Key is the type and code joined by a dash, e.g. "A" and "12" give "A-12".
      const std::string key = table->AsString("Typ_Dokum") + "-" + table->AsString("Kod");
      step = 4;
      TElement* found = types->Member(key);
      // A missing key gets a new element, which becomes the set's current one.
      if (found == nullptr) {
        types->SetNovyPrvek(key);
        found = types->AktualniPrvek();
      }
      // A member of another class makes dynamic_cast throw std::bad_cast, caught below.
      auto& type = dynamic_cast<TTypRozhodnuti&>(*found);
      // The element's code before this row is applied, shown in the message.
      previous_code = type.kod_;
      step = 5;
      for (auto [column, field, first_step] :
           {std::tuple{"Typ_Dokum", &TTypRozhodnuti::typ_dokum_, 6},
            std::tuple{"Kod", &TTypRozhodnuti::kod_, 8},
            std::tuple{"Popis", &TTypRozhodnuti::popis_, 10}}) {
        step = first_step;
        // A missing column keeps the element's value; steps 6 to 11 mark which column was being
        // read.
        if (table->HasField(column)) type.*field = table->AsString(column);
        step = first_step + 1;
      }
      step = 12;
      types->SetAktualniPrvek(found);
      step = 14;
      table->Next();
      step = 15;
    }
  } catch (const std::exception&) {
    // Any std::exception ends the loop; rows applied before it stay.
    platform::Ui().ShowMessage(
        fmt::format(fmt::runtime(W("Problémy v tabulce \"{}\". Volejte horkou linku. "
                                   "Pkod={} Krok={}")),
                    table_file, previous_code, step));
  }
  // The table is closed after success and after failure alike.
  if (table != nullptr && table->Active()) table->Close();
}

}  // namespace plan_model
}  // namespace lhx
