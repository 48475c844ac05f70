// The storey (TEtaz): one layer of a stand group with its age, density, site, planned
// interventions and their areas; it holds the species records and the planned afforestation.
// Its designation ETAZ is normalised as a storey code ("1" becomes " 1 "), also when its set
// looks a member up.
#pragma once

#include <string>
#include <vector>

#include "plan_model/forest_element.h"

namespace lhx {

class TPorostniSkupina;
class TDrevina;
class TDrevinaMN;
class TZalesneni;
class TZalesneniMN;

class TEtaz : public TLesniPrvek {
  LHX_ELEMENT_CLASS(TEtaz, TLesniPrvek)

 public:
  TEtaz();
  // A species set loaded from a stream file replaces the empty one the constructor made.
  void SetNextElement(TElement* element) override;

  const std::string& ETAZ() const { return etaz_; }
  void SetETAZ(const std::string& value);
  int HS() const { return hs_; }
  double ETAZ_PP() const { return etaz_pp_; }
  void SetETAZ_PP(double area) { etaz_pp_ = area; }
  double ETAZ_PS() const { return etaz_ps_; }
  void SetETAZ_PS(double area) { etaz_ps_ = area; }
  int OBMYTI() const { return obmyti_; }
  int OBN_DOBA() const { return obn_doba_; }
  int POC_OBNOVY() const { return poc_obnovy_; }
  int VEK() const { return vek_; }
  int ZAKM() const { return zakm_; }
  void SetZAKM(int zakm) { zakm_ = zakm; }
  int M_Z_ZASOBY() const { return m_z_zasoby_; }
  double PRO_P() const { return pro_p_; }
  void SetPRO_P(double area) { pro_p_ = area; }
  double TV_P() const { return tv_p_; }
  void SetTV_P(double area) { tv_p_ = area; }
  double TO_P() const { return to_p_; }
  void SetTO_P(double area) { to_p_ = area; }
  double Podil_TO_P() const { return podil_to_p_; }
  void SetPodil_TO_P(double share) { podil_to_p_ = share; }
  const std::string& TO_ZPUSOB_Stored() const { return to_zpusob_; }
  const std::string& TO_DUVOD_Stored() const { return to_duvod_; }
  // The stored afforestation area (ZAL_P_TAX writes it).
  double ZalPStored() const { return zal_p_stored_; }
  void SetZalPStored(double area) { zal_p_stored_ = area; }
  std::string ZAL_DRUH();
  // The sum of the afforestation records' areas.
  double ZAL_P();
  // TO_P := area; the afforestation area follows when it equalled TO_P.
  void SetTO_P_ZAL(double area);

  // Change flags of the group's area recomputation.
  bool etaz_ps_menit = false;
  bool pro_p_menit = false;
  bool tv_p_menit = false;
  bool to_p_menit = false;
  bool plocha_zalesneni_menit = false;

  TDrevinaMN* DrevinaMN();
  std::vector<TDrevina*> Dreviny();
  TZalesneniMN* ZalesneniMN();
  std::vector<TZalesneni*> Zalesneni();
  // The stand group above the storey, or null.
  TPorostniSkupina* Skupina();
  // The group's area; 0 without a group.
  double PlochaSkupiny();
  std::string CeleOznaceni();

  // ---- management rules ----
  int PROC_HS();
  bool MusiBytMZD();
  bool MusiBytDTO();
  int MZDzeZales();
  int MZDDleHS();
  std::string VsechnyMZDr();
  std::string ZasahDlePHS();
  std::string HS_nazev();
  int HSdleMervik();
  // Whether an afforestation species is a soil-improving species of the storey's HS and
  // the group's forest type.
  bool JeMelioracni(const std::string& species);

  // ---- sums over the species ----
  int EtazZasCelk();
  int EtazTV();
  int EtazTO();
  double RedukovanaPlochaEtDleZasoby();

 protected:
  std::vector<std::string> PropertiesWithColour() override;

 private:
  void SetZAL_DRUH(const std::string& kind);
  void SetMZDs(const std::string& text);
  std::string ODVOZ_TEZ();
  int IEtaze();
  bool ExistujeJedina(bool for_to);
  std::string PopisZast();
  double SumOfSpecies(double (*value)(TDrevina&));
  int NejmensiTabulkovaZasoba();
  int DruhVykonu();
  double PocitaneZakmeneniFlo();

  std::string etaz_;
  std::string etaz_nactene_;
  int32_t hs_ = 0;
  double etaz_pp_ = 0;
  double etaz_ps_ = 0;
  int32_t obmyti_ = 0;
  int32_t obn_doba_ = 0;
  int32_t poc_obnovy_ = 0;
  int32_t vek_ = 0;
  int32_t zakm_ = 0;
  int32_t m_z_zasoby_ = 0;
  int32_t m_tez_proc_ = -1;  // -1: not given, PROC_HS answers
  std::string odvoz_tez_;
  int32_t rok_zjisteni_zasoby_ = 0;
  int32_t mzd_ = -1;  // -1: not given
  std::string hosp_tv_;
  std::string ekol_hod_;
  double pro_p_ = 0;
  std::string pro_nal_;
  int32_t pro_poc_ = 0;
  double tv_p_ = 0;
  std::string tv_nal_;
  int32_t tv_poc_ = 0;
  double to_p_ = 0;
  std::string to_nal_;
  std::string to_duvod_;
  std::string to_zpusob_;
  double tvyb_p_ = 0;
  std::string tvyb_nal_;
  int32_t zp_tez_st_ = 0;
  int32_t ter_typ_st_ = 0;
  int32_t naleh_st_ = 0;
  double zal_p_stored_ = 0;
  std::string zal_druh_ = "-";
  std::string chyba_hs_dle_phs_;
  WeakRef<TZalesneniMN> zalesneni_;
  WeakRef<TDrevinaMN> dreviny_;
  WeakRef<TLesniMnozina> smazane_zalesneni_;
  WeakRef<TLesniMnozina> smazane_dreviny_;
  double podil_to_p_ = 0;
};

class TEtazMN : public TLesniMnozina {
  LHX_FOREST_SET(TEtazMN, TLesniMnozina, TEtaz, "ETAZ")

 public:
  // Both look a member up by its normalised designation.
  void SetNovyPrvek(const std::string& key) override;
  void SetJmenoAktualnihoPrvku(const std::string& key) override;
};

}  // namespace lhx
