/*
 * Implements the plan workspace. Opening a directory asks the registry for a source, records the
 * source's kind and unit code, and attaches the workspace to it as its host. The unit, the code
 * lists and the lists read from ini files are made on first use, added as children and remembered
 * through WeakRef members. The compartment stream runs the source's Prepare and ReadFirst in
 * PripravNacitani, then ReadNext until AtEnd. Each compartment arrives through AddCompartment.
 * StaticClass publishes these objects and the directory settings as properties.
 */
#include "plan_sources/workspace.h"

#include <string_view>
#include <utility>

#include "framework/class_registry.h"
#include "framework/kasor_error.h"
#include "framework/list_elements.h"
#include "framework/text_utils.h"
#include "plan_model/code_list_container.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/compartment.h"
#include "plan_model/forest_set.h"
#include "plan_model/plan_settings.h"
#include "plan_model/plan_string_list.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_replacement.h"
#include "plan_sources/plan_source_registry.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using namespace plan_sources;
using platform::W;

TLesniCelek::TLesniCelek() {
  // A new workspace reports the unknown kind until a directory is opened.
  SetDruhZdroje(kZdrojNeznamy);
}

TLesniCelek::~TLesniCelek() = default;

void TLesniCelek::OtevriAdresarLHP(const std::filesystem::path& directory) {
  std::error_code error;
  // The error_code overload returns false instead of throwing for a missing or unreadable path, so
  // names like ALIAS skip recovery. Recovery runs before opening so that the source reads the
  // restored files.
  if (std::filesystem::is_directory(directory, error)) RecoverPlanReplacement(directory);
  source_ = OpenPlanSource(directory);
  // On failure only the kind is reset. adresar_obecnych_dat_ keeps the directory of any earlier
  // plan.
  if (!source_) {
    SetDruhZdroje(kZdrojNeznamy);
    return;
  }
  SetDruhZdroje(source_->Kind());
  // A negative code means the source has none, and the unit's code is then left as it is.
  if (source_->UnitCode() >= 0) LHC()->SetPropertyInt("LHC_KOD", source_->UnitCode());
  source_->Attach(*this);
  adresar_obecnych_dat_ = platform::FromFsPath(directory);
}

PlanDatabase* TLesniCelek::Databaze() {
  return source_ ? source_->Database(*this) : nullptr;
}

TOvr98* TLesniCelek::Ovr98() {
  return source_ ? source_->WritableDatabase(*this) : nullptr;
}

void TLesniCelek::ZavriDatabazi() {
  if (source_) source_->CloseDatabase();
}

TLHC* TLesniCelek::LHC() {
  // lhc_ does not add the unit itself. The unit becomes a child through SetNextElement, and a new
  // one is made whenever Get yields null.
  if (TLHC* unit = lhc_.Get()) return unit;
  auto* unit = new TLHC();
  unit->SetName("TLHC");
  SetNextElement(unit);
  lhc_ = unit;
  return unit;
}

tciselnik* TLesniCelek::Ciselnik() {
  if (tciselnik* lists = ciselnik_.Get()) return lists;
  auto* lists = new tciselnik();
  lists->SetName("Ciselnik");
  // An unset directory leaves the code lists with their own default.
  if (!code_list_directory_.empty()) lists->SetAdresar(code_list_directory_);
  SetNextElement(lists);
  ciselnik_ = lists;
  return lists;
}

TCiselKasor* TLesniCelek::CiselKasor() {
  if (TCiselKasor* container = cisel_kasor_.Get()) return container;
  auto* container = new TCiselKasor();
  container->SetName("CiselKasor");
  SetNextElement(container);
  cisel_kasor_ = container;
  const std::filesystem::path documents =
      FindFileNoCase(platform::ToFsPath(CodeListDirectory(code_list_directory_)), "CisDokum.DB");
  if (!documents.empty())
    plan_model::NactiTypyDokumentu(*container, platform::FromFsPath(documents));
  return container;
}

TObecnyLesniPrvek* TLesniCelek::CiselKasorOwnEnt() {
  return CiselKasor();
}

// The list lives in the code-list container, where the owner transformation of a
// compartment looks for it.
TLesniMnozina* TLesniCelek::TransforDleMajiteleMN() {
  TCiselKasor* container = CiselKasor();
  const std::string name = "TTransforDleMajiteleMN";
  // Searching by name each time makes repeated calls return the one list. The static_cast requires
  // that the class registered under this name be a TLesniMnozina.
  if (auto* list = dynamic_cast<TLesniMnozina*>(container->FindElementByName(name))) return list;
  auto* list = static_cast<TLesniMnozina*>(CreateByClassName(name));
  list->SetName(name);
  container->SetNextElement(list);
  return list;
}

TElement* TLesniCelek::SeznamExportStandard() {
  if (TElement* list = seznam_export_standard_.Get()) return list;
  // Nothing is cached on this path, so a later call asks and warns again.
  if (!NactenZDatabaze()) {
    platform::Ui().ShowMessage(W("Nevím jak byl načten lesní celek."));
    return nullptr;
  }
  std::string file = platform::DataDirectory() + "/UnivExp.ini";
  // UnivExp.ini in the data directory wins. Otherwise adr_standard_ini_file_ is stored back
  // upper-cased and used if it names a DEZ.INI file; failing that, PHS.INI in the PHS directory is
  // used.
  if (!platform::FileExists(file)) {
    adr_standard_ini_file_ = UpperCase(adr_standard_ini_file_);
    file = adr_standard_ini_file_.find("\\DEZ.INI") != std::string::npos ? adr_standard_ini_file_
                                                                         : PHSNazev() + "/PHS.INI";
  }
  TLesniStringListElement* list =
      SeznamZIni("SeznamExportStandard", file, "PolozkyStandardu_ExportDoStandardu");
  seznam_export_standard_ = list;
  return list;
}

TLesniStringListElement* TLesniCelek::SeznamStandardu(size_t which) {
  // at() throws std::out_of_range for an index of 8 or more.
  if (TLesniStringListElement* list = seznamy_standardu_.at(which).Get()) return list;
  const SouborStandardu& seznam = kSeznamyStandardu.at(which);
  if (!NactenZDatabaze()) {
    // Only the lists marked hlasit_nenacteny show the message; index 1 (BZL_FST), for one, returns
    // null silently.
    if (seznam.hlasit_nenacteny) platform::Ui().ShowMessage(W("Nevím jak byl načten lesní celek."));
    return nullptr;
  }
  const std::string soubor = seznam.soubor;
  TLesniStringListElement* list =
      SeznamZIni("SeznamStandard" + soubor, adr_standard_ini_file_, "PolozkyStandardu" + soubor);
  seznamy_standardu_[which] = list;
  return list;
}

TLesniStringListElement* TLesniCelek::SeznamZIni(const std::string& name, const std::string& file,
                                                 const std::string& section) {
  auto* list = new TLesniStringListElement();
  list->SetName(name);
  // The list is deleted before it ever becomes a child, so no parent keeps a pointer to it.
  if (!list->NactiZIni(platform::NativePath(file), section)) {
    delete list;
    return nullptr;
  }
  SetNextElement(list);
  return list;
}

std::string TLesniCelek::ZdrojNazev() {
  PlanDatabase* database = Databaze();
  // Without a Paradox database, a fixed message text comes back in place of a directory.
  if (database == nullptr) return W("Pěkná blbost");
  return platform::FromFsPath(database->Directory(PlanDatabaseId::kData));
}

std::string TLesniCelek::PHSNazev() {
  PlanDatabase* database = Databaze();
  return database == nullptr ? std::string()
                             : platform::FromFsPath(database->Directory(PlanDatabaseId::kPhs));
}

std::string TLesniCelek::AdresarTabulky_TBSepMaj() {
  return Databaze() != nullptr ? ZdrojNazev() + "/TBSepMaj.DB" : std::string();
}

std::string TLesniCelek::AdresarIshulu() const {
  // Upper-casing makes the DEZ.INI test case-insensitive. With a standard directory C:\STD and a
  // DEZ.INI file, the result is C:\STD\ISHULLCR.
  const bool dez = UpperCase(adr_standard_ini_file_).find("\\DEZ.INI") != std::string::npos;
  return adresar_standardu_ + (dez ? "\\ISHULLCR" : "\\ISHUL");
}

int TLesniCelek::StareOddeleni() {
  TLHC* unit = lhc_.Get();
  TLesniMnozina* set = unit != nullptr ? unit->OddeleniMN() : nullptr;
  if (set == nullptr) return -1;
  const std::string text = Trim(set->GetPropertyText("JmenoStarehoPrvku"));
  // Only texts of 1 to 9 digits are converted, which keeps std::stoi from throwing. For example, "
  // 12 " gives 12, while "12a", an empty text or a missing set gives -1.
  return !text.empty() && text.size() < 10 && IsAllDigits(text) ? std::stoi(text) : -1;
}

// ---- the compartment stream ----

const std::set<std::string>& TLesniCelek::SeznamOddeleni() {
  // The first call runs the source's Prepare, which may throw.
  if (!seznam_oddeleni_) NactiSeznamOddeleni();
  return *seznam_oddeleni_;
}

void TLesniCelek::NactiSeznamOddeleni() {
  // The set exists before the source check. After a throw, later calls to SeznamOddeleni return it
  // empty instead of asking again.
  seznam_oddeleni_ = std::make_unique<std::set<std::string>>();
  if (!source_) throw KasorError(W("Neumím načíst seznam oddělení."));
  const std::vector<std::string> list = source_->Prepare(*this);
  seznam_oddeleni_->insert(list.begin(), list.end());
}

void TLesniCelek::PripravNacitani() {
  // Resetting forces Prepare to run again on every pass. Prepare comes before ReadFirst, so a
  // source that cannot be read refuses before anything is loaded.
  seznam_oddeleni_.reset();
  NactiSeznamOddeleni();
  NactiPrvniOddeleni();
}

void TLesniCelek::NactiPrvniOddeleni() {
  TLHC& unit = *LHC();
  // The compartment of an earlier pass goes: an empty plan must not export it again.
  if (TLesniMnozina* set = unit.OddeleniMN()) set->UvolniVsechnyPrvky();
  plan_model::BarkSwitchOff bark_as_read(unit);
  // source_ is not checked here. PripravNacitani only gets this far after NactiSeznamOddeleni,
  // which throws when there is no source.
  source_->ReadFirst(*this);
}

void TLesniCelek::AddCompartment(TOddeleni* compartment, const std::string& progress) {
  // A null compartment is ignored and no progress is shown for it.
  if (compartment == nullptr) return;
  LHC()->OddeleniMN()->SetNextElement(compartment);
  // Makes sure the owner list exists in the container before PrevedDleMajitele looks for it.
  TransforDleMajiteleMN();
  compartment->PrevedDleMajitele();
  // Makes the new compartment the current one, which AktualniOddeleni returns.
  TLesniMnozina::NastavPrvniJakoAktualni(compartment);
  if (!progress.empty()) platform::Ui().ShowProgress(progress);
  // Events are processed once per compartment, so the interface keeps responding during a long
  // load.
  platform::Ui().ProcessEvents();
}

bool TLesniCelek::JeKonecOddeleni() {
  // Having no source counts as the end, so loops over the stream stop at once.
  return !source_ || source_->AtEnd();
}

void TLesniCelek::NactiDalsiOddeleni(bool s_progresem) {
  (void)s_progresem;  // every source shows its progress as texts
  // Calling after the end does nothing.
  if (JeKonecOddeleni()) return;
  plan_model::BarkSwitchOff bark_as_read(*LHC());
  source_->ReadNext(*this);
}

TOddeleni* TLesniCelek::AktualniOddeleni() {
  TLHC* unit = lhc_.Get();
  TLesniMnozina* set = unit != nullptr ? unit->OddeleniMN() : nullptr;
  // The static_cast requires that the current element of the compartment set be a TOddeleni.
  return set != nullptr ? static_cast<TOddeleni*>(set->AktualniPrvek()) : nullptr;
}

const ClassInfo& TLesniCelek::StaticClass() {
  using T = TLesniCelek;
  // The lambda runs once, on the first call. Object getters create their child on read, and the
  // null setters make them read-only.
  static const ClassInfo info = [] {
    ClassBuilder<T> builder("TLesniCelek");
    builder
        .Object<TLHC>(
            "LHC", [](T& e) { return e.LHC(); }, nullptr)
        .Object<tciselnik>(
            "Ciselnik", [](T& e) { return e.Ciselnik(); }, nullptr)
        .Object<TCiselKasor>(
            "CiselKasor", [](T& e) { return e.CiselKasor(); }, nullptr)
        .Object<TLesniMnozina>(
            "TransforDleMajiteleMN", [](T& e) { return e.TransforDleMajiteleMN(); }, nullptr)
        .Object<TElement>(
            "SeznamExportStandard", [](T& e) { return e.SeznamExportStandard(); }, nullptr);
    // One published list per entry of kSeznamyStandardu. The index is captured by value, so each
    // getter keeps its own entry.
    for (size_t i = 0; i < kSeznamyStandardu.size(); ++i) {
      builder.Object<TLesniStringListElement>(
          std::string("SeznamStandard") + kSeznamyStandardu[i].soubor,
          [i](T& e) { return e.SeznamStandardu(i); }, nullptr);
    }
    // Properties given through Field bind a member directly and can be set. Those with a null
    // setter are computed on each read.
    return builder
        .String(
            "JakBylNacten", [](T& e) { return e.jak_byl_nacten_; },
            [](T& e, const std::string& v) { e.jak_byl_nacten_ = v; })
        .String(
            "adresarObecnychDatLHP", [](T& e) { return e.adresar_obecnych_dat_; },
            [](T& e, const std::string& v) { e.adresar_obecnych_dat_ = v; })
        .Field("AdresarStandardu", &T::adresar_standardu_)
        .String(
            "AdresarIshulu", [](T& e) { return e.AdresarIshulu(); }, nullptr)
        .Field("AdrStandardIniFile", &T::adr_standard_ini_file_)
        .String(
            "AdresarTabulky_TBSepMaj", [](T& e) { return e.AdresarTabulky_TBSepMaj(); }, nullptr)
        .String(
            "ZdrojNazev", [](T& e) { return e.ZdrojNazev(); }, nullptr)
        .String(
            "PHSNazev", [](T& e) { return e.PHSNazev(); }, nullptr)
        .Field("AdresarMapy", &T::adresar_mapy_)
        .Integer(
            "stareOddeleni", [](T& e) { return e.StareOddeleni(); }, nullptr)
        .Integer(
            "DruhZdroje", [](T& e) { return static_cast<int>(e.DruhZdroje()); }, nullptr)
        .Build();
  }();
  return info;
}

namespace plan_sources {
void RegisterWorkspaceClasses() {
  // Adds the class description to the class registry, so that TLesniCelek can be found by its
  // name.
  RegisterClass(TLesniCelek::StaticClass());
}
}  // namespace plan_sources

}  // namespace lhx
