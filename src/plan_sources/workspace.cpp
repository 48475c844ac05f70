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
#include "plan_sources/fst_source.h"
#include "plan_sources/lhp160_source.h"
#include "plan_sources/plan_database.h"
#include "plan_sources/plan_reader.h"
#include "plan_sources/plan_replacement.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using namespace plan_sources;
using platform::W;

namespace {

constexpr const char* kDatabaseSection = "DATABASE";
constexpr const char* kNothingChosen = "NicSeNavybralo";

// The text after the first "=" of a database's parameter line.
std::string ParamPath(const std::string& params) {
  const size_t eq = params.find('=');
  return eq == std::string::npos ? std::string() : params.substr(eq + 1);
}

// The edition flags of the unit: those of the PHS settings of a 1998 plan, false otherwise.
void SetEditionFlags(TLHC& unit, const PhsSettings* phs) {
  auto text = [](bool on) { return on ? "True" : "False"; };
  unit.SetPropertyText("VVerzeProPark", text(phs != nullptr && phs->verze_pro_narodni_park));
  unit.SetPropertyText("VerzeProSLPKrtiny", text(phs != nullptr && phs->verze_pro_slp_krtiny));
  unit.SetPropertyText("VerzeProKrnap", text(phs != nullptr && phs->verze_pro_krnap));
}

}  // namespace

TLesniCelek::TLesniCelek() {
  SetDruhZdroje(kZdrojNeznamy);
}

TLesniCelek::~TLesniCelek() {
  OdpojSdileneTabulky();
}

void TLesniCelek::OtevriAdresarLHP(const std::string& given, bool zapsat_manager) {
  platform::IniFile ini(ini_path_);
  std::string text = given;
  if (Trim(text).empty()) {
    const std::string start = ini.ReadString(kDatabaseSection, "DATA_OBECNE", "C:");
    text = platform::Ui().ChooseDirectory(W("Obecné hledání"), start, "*.*", true);
  }
  const std::string directory = NormalizePlanDirectory(text);
  // Nothing may read a plan that an interrupted import left half replaced: it is finished or
  // undone before the source is even recognised.
  if (directory != kNothingChosen && platform::DirectoryExists(platform::NativePath(directory))) {
    RecoverPlanReplacement(platform::ToFsPath(platform::NativePath(directory)));
  }
  const DetectedSource found = DetectSource(directory == kNothingChosen ? "" : directory);
  SetDruhZdroje(found.kind);
  if (found.lhc_kod >= 0) LHC()->SetPropertyInt("LHC_KOD", found.lhc_kod);
  if (found.kind == kZdrojLHP160) lhp160_lhc_ = found.lhc_kod;
  if (IsStandard()) adresar_standardu_ = directory;
  if (found.kind == kZdrojNeznamy) return;
  if (IsParadox()) {
    if (zapsat_manager) ini.WriteString(kDatabaseSection, "MANAGER", "NE");
    ini.WriteString(kDatabaseSection, "DATA", "PATH=" + directory);
  }
  ini.WriteString(kDatabaseSection, "DATA_OBECNE", directory);
  adresar_obecnych_dat_ = directory;
}

PlanDatabase* TLesniCelek::Databaze() {
  if (!IsParadox()) return nullptr;
  if (!databaze_) {
    PlanDirectories directories{adresar_obecnych_dat_, "", code_list_directory_, false};
    if (DruhZdroje() == kZdrojRux98) {
      databaze_ = std::make_unique<TOvr98>(directories);
      jak_byl_nacten_ = "Rux98-Paradox";
    } else {
      databaze_ = std::make_unique<TOvr>(directories);
      jak_byl_nacten_ = "Rux97-Paradox";
    }
  }
  return databaze_.get();
}

void TLesniCelek::ZavriDatabazi() {
  OdpojSdileneTabulky();
  databaze_.reset();
}

namespace {

// The code lists of the model that are shared tables of the plan database.
constexpr std::pair<std::string_view, std::string_view> kSharedCodeLists[] = {
    {"Tb_HS", "TAB_HS.DB"},        {"Tb_PorKtg1", "KATEGPOR.DB"}, {"Tb_PorZvlSt", "ZvlStPOR.DB"},
    {"tb_Majetky", "MAJETKY.DB"},  {"tb_Katastry", "KATASTRY.DB"}, {"tb_OLH", "OLH.DB"},
    {"Tb_OrgUr1", "ORGUR1.DB"},    {"Tb_OrgUr2", "ORGUR2.DB"},    {"Tb_OrgUr3", "ORGUR3.DB"},
    {"TB_Mel_Drev", "MEL_DREV.DB"},
};

}  // namespace

void TLesniCelek::PropojSdileneTabulky(PlanDatabase& database) {
  tciselnik& lists = *Ciselnik();
  for (const auto& [property, file] : kSharedCodeLists) {
    if (property == "Tb_OrgUr3" && !database.UsesOrgUr3()) continue;
    lists.NastavTabulku(property, database.SharedLookupTable(file));
  }
}

void TLesniCelek::OdpojSdileneTabulky() {
  tciselnik* lists = ciselnik_.Get();
  if (lists == nullptr) return;
  for (const auto& [property, file] : kSharedCodeLists) lists->NastavTabulku(property, nullptr);
}

TOvr98* TLesniCelek::Ovr98() {
  return DruhZdroje() == kZdrojRux98 ? static_cast<TOvr98*>(Databaze()) : nullptr;
}

TLHC* TLesniCelek::LHC() {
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
  const std::string documents = FindFileNoCase(CodeListDirectory(), "CisDokum.DB");
  if (!documents.empty()) plan_model::NactiTypyDokumentu(*container, documents);
  return container;
}

std::string TLesniCelek::CodeListDirectory() const {
  return code_list_directory_.empty() ? platform::DataDirectory() + "/ciselnik"
                                      : code_list_directory_;
}

TObecnyLesniPrvek* TLesniCelek::CiselKasorOwnEnt() {
  return CiselKasor();
}

// The list lives in the code-list container, where the owner transformation of a
// compartment looks for it.
TLesniMnozina* TLesniCelek::TransforDleMajiteleMN() {
  TCiselKasor* container = CiselKasor();
  const std::string name = "TTransforDleMajiteleMN";
  if (auto* list = dynamic_cast<TLesniMnozina*>(container->FindElementByName(name))) return list;
  auto* list = static_cast<TLesniMnozina*>(CreateByClassName(name));
  list->SetName(name);
  container->SetNextElement(list);
  return list;
}

TElement* TLesniCelek::SeznamExportStandard() {
  if (TElement* list = seznam_export_standard_.Get()) return list;
  if (!NactenZDatabaze()) {
    platform::Ui().ShowMessage(W("Nevím jak byl načten lesní celek."));
    return nullptr;
  }
  std::string file = platform::DataDirectory() + "/UnivExp.ini";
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
  if (TLesniStringListElement* list = seznamy_standardu_.at(which).Get()) return list;
  const SouborStandardu& seznam = kSeznamyStandardu.at(which);
  if (!NactenZDatabaze()) {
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
  if (!list->NactiZIni(platform::NativePath(file), section)) {
    delete list;
    return nullptr;
  }
  SetNextElement(list);
  return list;
}

std::string TLesniCelek::ZdrojNazev() {
  PlanDatabase* database = Databaze();
  if (database == nullptr) return W("Pěkná blbost");
  return ParamPath(database->DatabaseParams(PlanDatabaseId::kData));
}

std::string TLesniCelek::PHSNazev() {
  PlanDatabase* database = Databaze();
  return database == nullptr ? std::string()
                             : ParamPath(database->DatabaseParams(PlanDatabaseId::kPhs));
}

std::string TLesniCelek::AdresarTabulky_TBSepMaj() {
  return IsParadox() ? ZdrojNazev() + "/TBSepMaj.DB" : std::string();
}

std::string TLesniCelek::AdresarIshulu() const {
  const bool dez = UpperCase(adr_standard_ini_file_).find("\\DEZ.INI") != std::string::npos;
  return adresar_standardu_ + (dez ? "\\ISHULLCR" : "\\ISHUL");
}

int TLesniCelek::StareOddeleni() {
  TLHC* unit = lhc_.Get();
  TLesniMnozina* set = unit != nullptr ? unit->OddeleniMN() : nullptr;
  if (set == nullptr) return -1;
  const std::string text = Trim(set->GetPropertyText("JmenoStarehoPrvku"));
  return !text.empty() && text.size() < 10 && IsAllDigits(text) ? std::stoi(text) : -1;
}

// ---- the compartment stream ----

void TLesniCelek::RequireReadableKind() {
  const uint8_t kind = DruhZdroje();
  if (kind == kZdrojNeznamy) throw KasorError(W("Neumím načíst seznam oddělení."));
  // The alias and Oracle sources have no end to their compartment stream: an export
  // would never finish.
  if (kind == kZdrojAlias) throw KasorError(W("Data LHP ze zdroje ALIAS neumím načíst."));
  if (kind == kZdrojDEZOracle) throw KasorError(W("Data LHP ze zdroje DEZ-Oracle neumím načíst."));
}

const std::set<std::string>& TLesniCelek::SeznamOddeleni() {
  if (!seznam_oddeleni_) NactiSeznamOddeleni();
  return *seznam_oddeleni_;
}

void TLesniCelek::NactiSeznamOddeleni() {
  seznam_oddeleni_ = std::make_unique<std::set<std::string>>();
  RequireReadableKind();
  if (!IsParadox()) {
    OtevriSoubory();
    return;
  }
  platform::Ui().ShowProgress(W(DruhZdroje() == kZdrojRux98 ? "Načítám  seznam oddělení z ruxu98"
                                                            : "Načítám  seznam oddělení z ruxu97"));
  tables::Table& table = Databaze()->Table(PlanTableId::kOddeleni);
  int count = 0;
  for (table.First(); !table.Eof(); table.Next()) {
    seznam_oddeleni_->insert(PadLeft(table.AsString("ODD"), 3));
    if (++count % 10 == 0) platform::Ui().ProcessEvents();
  }
}

// The files are read again on every preparation, so an export sees them as they are now.
// The 1998 layout brings the code lists that are still empty in the container.
void TLesniCelek::OtevriSoubory() {
  fst_.reset();
  lhp160_.reset();
  const std::vector<std::string>* list = nullptr;
  if (DruhZdroje() == kZdrojLHP160) {
    lhp160_ = std::make_unique<Lhp160Source>(adresar_obecnych_dat_, lhp160_lhc_,
                                             Lhp160Options{CodeListDirectory(), today_});
    list = &lhp160_->SeznamOddeleni();
  } else {
    const bool y97 = DruhZdroje() == kZdrojStandard97;
    fst_ =
        std::make_unique<FstSource>(adresar_standardu_, y97 ? FstLayout::k1997 : FstLayout::k1998);
    if (!y97) fst_->NactiCiselniky(*CiselKasor());
    list = &fst_->SeznamOddeleni();
  }
  seznam_oddeleni_->insert(list->begin(), list->end());
}

std::string TLesniCelek::ProgressPrefix() {
  return W(DruhZdroje() == kZdrojRux98 ? "Z ruxu 98 načteno oddělení "
                                       : "Z ruxu 97 načteno oddělení ");
}

void TLesniCelek::PripravNacitani() {
  seznam_oddeleni_.reset();
  NactiSeznamOddeleni();
  NactiPrvniOddeleni();
}

void TLesniCelek::NactiPrvniOddeleni() {
  TLHC& unit = *LHC();
  // The compartment of an earlier pass goes: an empty plan must not export it again.
  if (TLesniMnozina* set = unit.OddeleniMN()) set->UvolniVsechnyPrvky();
  plan_model::BarkSwitchOff bark_as_read(unit);
  if (fst_) {
    PridejOddeleni(fst_->NactiPrvniOddeleni(&unit), "");
  } else if (lhp160_) {
    jak_byl_nacten_ = "LHP160";
    SetEditionFlags(unit, nullptr);
    PridejOddeleni(lhp160_->NactiPrvniOddeleni(&unit), "");
  } else {
    NactiPrvniZDatabaze(unit);
  }
}

void TLesniCelek::NactiPrvniZDatabaze(TLHC& unit) {
  PlanDatabase& database = *Databaze();
  NactiLHC(unit, database);
  Ciselnik()->SetAdresar(ParamPath(database.DatabaseParams(PlanDatabaseId::kCodeLists)));
  PropojSdileneTabulky(database);
  SetEditionFlags(unit, DruhZdroje() == kZdrojRux98 ? &database.phs_settings() : nullptr);
  adresar_standardu_ = ZdrojNazev();
  database.Table(PlanTableId::kOddeleni).First();
  if (!database.Table(PlanTableId::kOddeleni).Eof()) NactiOddeleniZDatabaze();
}

void TLesniCelek::NactiOddeleniZDatabaze() {
  TOddeleni* compartment = NactiOddeleni98(*Databaze(), bez_barev_);
  if (compartment == nullptr) return;
  PridejOddeleni(compartment, ProgressPrefix() + std::to_string(compartment->ODD()));
}

void TLesniCelek::PridejOddeleni(TOddeleni* compartment, const std::string& progress) {
  if (compartment == nullptr) return;
  LHC()->OddeleniMN()->SetNextElement(compartment);
  TransforDleMajiteleMN();
  compartment->PrevedDleMajitele();
  TLesniMnozina::NastavPrvniJakoAktualni(compartment);
  if (!progress.empty()) platform::Ui().ShowProgress(progress);
  platform::Ui().ProcessEvents();
}

bool TLesniCelek::JeKonecOddeleni() {
  if (fst_) return fst_->JeKonecOddeleni();
  if (lhp160_) return lhp160_->JeKonecOddeleni();
  if (!IsParadox() || !databaze_) return true;
  return databaze_->Table(PlanTableId::kOddeleni).Eof();
}

void TLesniCelek::NactiDalsiOddeleni(bool s_progresem) {
  (void)s_progresem;  // every source shows its progress as texts
  if (JeKonecOddeleni()) return;
  plan_model::BarkSwitchOff bark_as_read(*LHC());
  if (fst_) {
    PridejOddeleni(fst_->NactiDalsiOddeleni(LHC()), "");
  } else if (lhp160_) {
    PridejOddeleni(lhp160_->NactiDalsiOddeleni(), "");
  } else {
    NactiOddeleniZDatabaze();
  }
}

TOddeleni* TLesniCelek::AktualniOddeleni() {
  TLHC* unit = lhc_.Get();
  TLesniMnozina* set = unit != nullptr ? unit->OddeleniMN() : nullptr;
  return set != nullptr ? static_cast<TOddeleni*>(set->AktualniPrvek()) : nullptr;
}

const ClassInfo& TLesniCelek::StaticClass() {
  using T = TLesniCelek;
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
    for (size_t i = 0; i < kSeznamyStandardu.size(); ++i) {
      builder.Object<TLesniStringListElement>(
          std::string("SeznamStandard") + kSeznamyStandardu[i].soubor,
          [i](T& e) { return e.SeznamStandardu(i); }, nullptr);
    }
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
  RegisterClass(TLesniCelek::StaticClass());
}
}  // namespace plan_sources

}  // namespace lhx
