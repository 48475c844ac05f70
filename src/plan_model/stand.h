// The stand (TPorost): the lowest composite level of the plan. It holds the stand groups, the
// non-stocked land and the other land of the stand, and carries the stand-level plan data:
// designation, owner, forester, organisation levels, categories, special statuses, the free
// stand text and the codes of its forest region, protection zone and kind of land.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plan_model/compartment.h"

namespace lhx {

class TBezlesiMN;
class TOstatniMN;
class TJinyPozemekMN;

class TPorost : public TLesniSlozenyPrvek {
  LHX_ELEMENT_CLASS(TPorost, TLesniSlozenyPrvek)

 public:
  const std::string& POR() const { return por_; }
  // A text empty after trimming is ignored; otherwise stores it and renames the stand.
  void SetPOR(const std::string& designation);
  std::string LES_OBL();
  void SetLES_OBL(const std::string& region);
  int KAT_SPEC() const { return kat_spec_; }
  int MAJ_KOD() const { return maj_kod_; }
  int MAJ_DRUH() const { return maj_druh_; }
  void SetMajitel(int maj_druh, int maj_kod) {
    maj_druh_ = maj_druh;
    maj_kod_ = maj_kod;
  }
  std::string VLASTNIK() const;
  void SetVLASTNIK(const std::string& text);
  std::string CeleOznaceni();
  std::string CeleOznaceniKratce();
  int CisloOddeleni();
  std::string DilecOznaceni();

  // ---- land units ----
  TLesniMnozina* PorostniSkupinaMN();
  TBezlesiMN* BezlesiMN();
  TOstatniMN* OstatniMN();
  TJinyPozemekMN* JinyPozemekMN();
  bool MaSmazany() override;
  int PocetSkupinBezlaJP();
  // Number of cadastral areas among the stand's groups (at most the 40 rows of the table).
  int PocetKatastruZeSkupin();
  double POR_P();
  double POR_V();

  // ---- stand text ----
  const std::vector<std::string>& POR_TEXT() const { return por_text_; }
  std::string POR_TEXT_Vse() const;
  void SetPOR_TEXT_Vse(const std::string& text);
  std::string POR_TEXT_Vse_BezZavin() const;

  // ---- categories, special statuses, organisation levels ----
  std::string HlavniKATEGORIE();
  std::string HlavniZVL_STATUT();
  std::string CisHlKATEG();
  std::string OrgUroven(int level);
  void SetOrgUroven(int level, const std::string& value);
  std::string ORG_UROVEN();
  void SetORG_UROVEN(const std::string& value);
  std::string ZvlStatut(int level);
  void SetZvlStatut(int level, const std::string& value);
  std::string ZVL_STATUT_XML();
  void SetZVL_STATUT_XML(const std::string& value);
  void SetZVL_ST_Pridej(const std::string& value);

  // ---- names through the code lists ----
  std::string MAJ_NAZ();
  void SetMAJ_NAZ_xml(const std::string& name);
  std::string OLH_98();
  std::string OLH_LIC();
  std::string OLH_99();
  std::string OLH();
  void SetOLH_XML(const std::string& code);
  std::string OLH_nazev();
  std::string OrgUrovenNazev(int level);
  // The forest manager the owners register names for this stand; empty without one.
  std::string OlhZRegistru();
  std::string KategorieVcetnePrekryvu_zTabulkyPorostu();
  std::string ZvlStVcetnePrekryvu_zTabulkyPorostu();

  // The stand-level values that a new stand takes over from another (owner transformations).
  void PrevezmiUdajeZ(TPorost& source);

 protected:
  std::vector<std::string> PropertiesWithColour() override;

 private:
  // A description that stays empty while no code lists serve the stand.
  std::string Nazev(std::string_view table, const std::string& code,
                    std::string_view key_column = "Kod", std::string_view value_column = "POPIS");

  std::string por_;
  std::string pas_ohr_;
  std::string les_obl_;
  int32_t kat_spec_ = 0;
  int32_t maj_kod_ = 0;
  int32_t maj_druh_ = 0;
  std::string sdr_por_;
  std::string druh_poz_;
  std::string olh_;
  std::string olh_lic_;
  std::vector<std::string> por_text_;
  std::string hist_rozd_;
  int32_t hist_lhc_ = 0;
  std::string hist_lhpod_;
  std::string kateg_st_;
  int32_t druh_uziv_st_ = 0;
  std::string ter_sk_por_st_;
  int32_t cil_hs_ = 0;
};

class TPorostMN : public TLesniMnozina {
  LHX_FOREST_SET(TPorostMN, TLesniMnozina, TPorost, "POR")
};

namespace plan_model {

// One record of the plan database's stand-category table.
struct StandCategoryRecord {
  int odd = 0;
  std::string dil;
  std::string por;
  int id = 0;
  std::string value;
};
// The categories of a stand from the table's records: the stand's own, else the
// sub-compartment's, else the compartment's, else the plan-wide ones; joined with "/" in index
// order, empty and repeated items dropped. `missing` answers when not even plan-wide records
// exist.
std::string CategoriesOfStand(const std::vector<StandCategoryRecord>& records, int odd,
                              const std::string& dil, const std::string& por,
                              const std::string& missing);
// The main category as a number: two characters x10, a third letter adds its code - 64 ("32E"
// gives 325); empty for any other length.
std::string CategoryNumber(const std::string& category);

}  // namespace plan_model

}  // namespace lhx
