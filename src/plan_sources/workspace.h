// The plan workspace (TLesniCelek): the opened forest management plan. It opens a plan
// directory with the registered source that takes it (plan_source_registry.h), owns that
// source, the unit (TLHC) and the code lists, and loads the plan one compartment at a time
// into the unit: PripravNacitani loads the unit and the first compartment, NactiDalsiOddeleni
// the next one until JeKonecOddeleni.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "plan_model/plan_element.h"
#include "plan_sources/plan_source.h"

namespace lhx {

class TLHC;
class TOddeleni;
class TCiselKasor;
class TLesniMnozina;
class TLesniStringListElement;

namespace plan_sources {
// The files of the standard whose item lists the workspace publishes, and whether a plan not
// loaded from a database says so when one of them is asked for (the others are just absent).
struct SouborStandardu {
  const char* soubor;
  bool hlasit_nenacteny;
};
inline constexpr std::array<SouborStandardu, 8> kSeznamyStandardu = {{{"PP_FST", true},
                                                                      {"BZL_FST", false},
                                                                      {"JP_FST", true},
                                                                      {"OST_FST", true},
                                                                      {"LHC_FST", true},
                                                                      {"CPP_FST", false},
                                                                      {"CPB_FST", false},
                                                                      {"CPJ_FST", false}}};
}  // namespace plan_sources

class TLesniCelek : public TObecnyLesniPrvek, private plan_sources::PlanSourceHost {
  LHX_ELEMENT_CLASS(TLesniCelek, TObecnyLesniPrvek)

 public:
  TLesniCelek();
  ~TLesniCelek() override;
  TLesniCelek(const TLesniCelek&) = delete;
  TLesniCelek& operator=(const TLesniCelek&) = delete;

  // Where the national code lists lie ("ciselnik" in the program's data directory when empty).
  void SetCodeListDirectory(const std::string& directory) { code_list_directory_ = directory; }
  // Today's date as an LHP160 plan's start of validity; the local date when not set.
  void SetToday(std::function<std::string()> today) { today_ = std::move(today); }

  // Opens the plan of the directory with the first registered source that takes it; kind 7
  // (and no source) when none does. An import that was interrupted in the directory is
  // finished or undone first, so that nothing reads a plan left half replaced.
  void OtevriAdresarLHP(const std::filesystem::path& directory);
  // The opened source; null when none took the directory.
  const plan_sources::PlanSource* Source() const { return source_.get(); }

  // Rebuilds the compartment list and loads the unit and the first compartment. A source
  // kind this program cannot read throws KasorError with a message saying so.
  void PripravNacitani();
  // The sorted compartment numbers, each padded with blanks to width 3.
  const std::set<std::string>& SeznamOddeleni();
  bool JeKonecOddeleni();
  void NactiDalsiOddeleni(bool s_progresem);
  // The compartment in memory, or null (an empty plan, or nothing loaded yet).
  TOddeleni* AktualniOddeleni();

  // Published as LHC, Ciselnik, CiselKasor and TransforDleMajiteleMN; made on first use.
  TLHC* LHC();
  tciselnik* Ciselnik() override;
  TObecnyLesniPrvek* CiselKasorOwnEnt() override;
  TCiselKasor* CiselKasor();
  TLesniMnozina* TransforDleMajiteleMN();
  TElement* SeznamExportStandard() override;
  // The item lists of the standard files, published as SeznamStandardPP_FST ...
  // SeznamStandardCPJ_FST (kSeznamyStandardu); made on first read from AdrStandardIniFile.
  TLesniStringListElement* SeznamStandardu(size_t which);

  // The holder of the Paradox plan that was opened (1997 or 1998 layout); null for every
  // other source kind, so nothing reads from or writes into another plan.
  plan_sources::PlanDatabase* Databaze();
  // The holder of a 1998 plan; null unless the opened plan is one.
  plan_sources::TOvr98* Ovr98();
  // Closes the plan database, so that its files can be replaced; the next use opens it again.
  void ZavriDatabazi();

  const std::string& JakBylNacten() const { return jak_byl_nacten_; }
  const std::string& AdresarObecnychDatLHP() const { return adresar_obecnych_dat_; }
  std::string ZdrojNazev();
  std::string PHSNazev();
  std::string AdresarTabulky_TBSepMaj();
  std::string AdresarIshulu() const;
  int StareOddeleni();

  std::string adresar_standardu_;
  std::string adr_standard_ini_file_;
  std::string adresar_mapy_;

 private:
  // PlanSourceHost
  TLHC& Unit() override { return *LHC(); }
  tciselnik& CodeLists() override { return *Ciselnik(); }
  TCiselKasor& CodeListContainer() override { return *CiselKasor(); }
  const std::string& CodeListSetting() const override { return code_list_directory_; }
  const std::function<std::string()>& Today() const override { return today_; }
  void SetLoadedAs(const std::string& how) override { jak_byl_nacten_ = how; }
  void SetStandardDirectory(const std::string& directory) override {
    adresar_standardu_ = directory;
  }
  // Adds a loaded compartment to the unit (where it replaces the previous one), transforms it
  // by its owners and shows the progress text.
  void AddCompartment(TOddeleni* compartment, const std::string& progress) override;

  void NactiSeznamOddeleni();
  void NactiPrvniOddeleni();
  bool NactenZDatabaze() const {
    return jak_byl_nacten_ == "Rux97-Paradox" || jak_byl_nacten_ == "Rux98-Paradox";
  }
  // A list named `name` of the items of the ini file's section, added as a child; null, after
  // the message saying so, when the file or the section is missing.
  TLesniStringListElement* SeznamZIni(const std::string& name, const std::string& file,
                                      const std::string& section);

  std::string code_list_directory_;
  std::string jak_byl_nacten_;
  std::string adresar_obecnych_dat_;
  std::unique_ptr<std::set<std::string>> seznam_oddeleni_;
  std::unique_ptr<plan_sources::PlanSource> source_;
  std::function<std::string()> today_;
  WeakRef<TLHC> lhc_;
  WeakRef<tciselnik> ciselnik_;
  WeakRef<TCiselKasor> cisel_kasor_;
  WeakRef<TElement> seznam_export_standard_;
  std::array<WeakRef<TLesniStringListElement>, plan_sources::kSeznamyStandardu.size()>
      seznamy_standardu_;
};

namespace plan_sources {
void RegisterWorkspaceClasses();
}

}  // namespace lhx
