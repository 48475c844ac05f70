// The species record of a storey (TDrevina) with its set (TDrevinaMN), and the damage records
// of a species (TPoskozeni, TPoskozeniMN). A species record keeps the stored values; every
// computed property fills a SpeciesValues from the record, its storey and its stand group and
// asks the species computations, so every read recomputes from the current values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plan_model/forest_element.h"
#include "plan_model/species_values.h"

namespace lhx {

class TEtaz;
class TPoskozeni;
class TPoskozeniMN;

class TDrevina : public TLesniPrvek {
  LHX_ELEMENT_CLASS(TDrevina, TLesniPrvek)

 public:
  // DR_ZKR as read (trimmed; "SOJ"/"SOL" for dry trees of source kind 6).
  std::string DR_ZKR();
  void SetDR_ZKR(const std::string& value);
  int ZAST() const { return zast_; }
  void SetZAST(int share) { zast_ = share; }
  int BON_A() const { return bon_a_; }
  bool JedinaProTO_P() const { return jedina_pro_to_p_; }
  bool JedinaProTV_P() const { return jedina_pro_tv_p_; }
  const std::string& ZpZadTO() const { return zp_zad_to_; }
  void SetZpZadTO(const std::string& digit) { zp_zad_to_ = digit; }

  // The values the computations read. The numeric species code is looked up only when
  // asked for, since only the mean tree volume needs it.
  plan_model::SpeciesValues Values(bool with_species_code = false);
  TEtaz* Etaz();
  std::string CeleOznaceni();
  TPoskozeniMN* PoskozeniMN();

  // The stock method (TZpZadZas ordinal): by the aqua stock values, else by ZPZADZAS.
  int ZpZadZasT();
  // Completes POCET_KMENU, VYCETNI_ZAKLADNA and ZAS_TAB_HA of a record read without them.
  void DopocitejTabulkoveHodnoty();

  // Stored values with bark, for the recomputations of the plan.
  int& StoredZasTabHa() { return zas_tab_ha_; }
  int& StoredDrZasHa() { return dr_zas_ha_; }
  int& StoredDrZasCel() { return dr_zas_cel_; }
  int& StoredDrTv() { return dr_tv_; }
  int& StoredDrTo() { return dr_to_; }
  int& StoredNObjemHaTv() { return n_objem_ha_tv_; }
  int& NProcentoTV() { return n_procento_tv_; }
  int& PocetKmenu() { return pocet_kmenu_; }
  double& VycetniZakladna() { return vycetni_zakladna_; }

 protected:
  std::vector<std::string> PropertiesWithColour() override;

 private:
  int DR_KOD();
  std::string Lookup(const char* column);
  int DrCbp();
  template <int TDrevina::*Field>
  void SetEdited(int value);

  std::string dr_zkr_;
  int32_t zast_ = 0;
  int32_t tloustka_ = 0;
  int32_t vyska_ = 0;
  int32_t bon_a_ = 0;
  int32_t zas_tab_ha_ = 0;
  int32_t dr_zas_ha_ = 0;
  int32_t dr_zas_cel_ = 0;
  int32_t pocet_kmenu_ = 0;
  double vycetni_zakladna_ = 0;
  std::string gen_klas_;
  std::string vyb_str_;
  std::string dr_puvod_;
  std::string imise_;
  int32_t proc_sous_ = 0;
  std::string dr_kval_;
  int32_t bon_r_ = 0;
  double vi_ = 0;
  int32_t metoda_zjisteni_prirustu_ = 0;
  int32_t dr_cbp_ = 0;
  double plocha_dreviny_ = 0;
  int32_t poc_jehl_ = 0;
  std::string zpzadzas_;
  std::string dr_stav_zprac_;
  int32_t dr_tv_ = 0;
  int32_t n_procento_tv_ = 0;
  int32_t n_objem_ha_tv_ = 0;
  std::string zp_zad_tv_;
  std::string tv_stav_zprac_;
  int32_t dr_to_ = 0;
  std::string zp_zad_to_;
  std::string to_stav_zprac_;
  int32_t dr_tvyb_ = 0;
  std::string zdr_rep_;
  int32_t hk_ = 0;
  int32_t volny_ = 0;
  bool jedina_pro_to_p_ = false;
  bool jedina_pro_tv_p_ = false;
};

class TDrevinaMN : public TLesniMnozina {
  LHX_ELEMENT_CLASS(TDrevinaMN, TLesniMnozina)

 public:
  TDrevinaMN() : TLesniMnozina(TDrevina::StaticClass(), "DREV") {}
  TDrevina* Current() const { return static_cast<TDrevina*>(AktualniPrvek()); }
};

class TPoskozeni : public TLesniPrvek {
  LHX_ELEMENT_CLASS(TPoskozeni, TLesniPrvek)

 public:
  int POSKOZ_D() const { return poskoz_d_; }
  void SetPOSKOZ_D(int kind);
  int POSKOZ_R() const { return poskoz_r_; }
  std::string CeleOznaceni();

 protected:
  std::vector<std::string> PropertiesWithColour() override;

 private:
  std::string Slovne();
  int32_t poskoz_d_ = 0;
  int32_t poskoz_r_ = 0;
  int32_t poskoz_st_ = 0;
};

class TPoskozeniMN : public TLesniMnozina {
  LHX_FOREST_SET(TPoskozeniMN, TLesniMnozina, TPoskozeni, "POSK")
};

namespace plan_model {
// The growth-table search over Tb_RustTab of the code lists; null without code lists.
class GrowthTableSearch;
std::unique_ptr<GrowthTableSearch> RustTabSearch(TObecnyLesniPrvek& element);
}  // namespace plan_model

}  // namespace lhx
