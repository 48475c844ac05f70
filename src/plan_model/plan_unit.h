// The forest management unit (TLHC): the root of a plan, with the unit's own values and its
// compartment set, which holds one compartment at a time.
#pragma once

#include <cstdint>
#include <string>

#include "plan_model/forest_element.h"
#include "plan_model/plan_settings.h"

namespace lhx {

class TOddeleni;
class TOddeleniMN;
class TDilec;
class TPorost;

// The child set of `owner` named `name`; made from the class `class_name`, named and added on
// first use. Null when the class cannot be made. Found by name, so a set loaded from a stream
// file is found again.
TLesniMnozina* NamedChildSet(TEntity& owner, const std::string& name, const char* class_name);

class TLHC : public TLesniSlozenyPrvek {
  LHX_ELEMENT_CLASS(TLHC, TLesniSlozenyPrvek)

 public:
  TLHC() = default;

  int LHC_KOD() const { return lhc_kod_; }
  const std::string& LHC_NAZ() const { return lhc_naz_; }
  std::string UHUL_KOD() const { return uhul_kod_.empty() ? "0" : uhul_kod_; }
  // The felling limits as exported: reduced by the inductive cut while the switch is on.
  int ETAT_TO_XML() const;
  int ETAT_TV_XML() const;
  // "A" when the value, upper-cased and without blanks, is "A", otherwise "N".
  void SetLHO(const std::string& value);
  // What governs the plan's computed values; set by the command working on the plan.
  plan_model::ComputationSwitches& Switches() { return switches_; }

  // The compartment set; it keeps a single compartment.
  TOddeleniMN* OddeleniMN();
  // The current members down the tree, made when there is none (AktualniPrvekVzdy); the N
  // variants prefer the first existing member.
  TOddeleni* AktualniOddeleni();
  TOddeleni* AktualniOddeleniN();
  TDilec* AktualniDilec();
  TDilec* AktualniDilecN();
  TPorost* AktualniPorost();
  TElement* AktualniSkupina();
  TElement* AktualniOstatni();
  TElement* AktualniBezlesi();

 private:
  plan_model::ComputationSwitches switches_;
  int32_t lhc_kod_ = 0;
  int32_t lhc_kod_id_ = 0;
  std::string lhc_naz_;
  std::string lhp_od_;
  std::string lhp_do_;
  std::string puvod_dat_;
  std::string uhul_kod_;
  int32_t etat_to_ = 0;
  int32_t etat_tv_ = 0;
  int32_t etat_ = 0;
  std::string lhp_tax_;
  int32_t etat_tvyb_ = 0;
  std::string lhp_z_od_;
  std::string lhp_z_do_;
  std::string lhp_z_tax_;
  int32_t tez_proc_ = 0;
  int32_t nor_pas_ = 0;
  int32_t lhc_pn_pro_ = 0;
  int32_t lhc_ind_ = 0;
  int32_t lhc_ind_tv_ = 0;
  int32_t lhc_ind_to_ = 0;
  int32_t lhc_max_ = 0;
  std::string lhp_lic_;
  std::string lhp_z_lic_;
  double mvych_do40_ = 0;
  double vych_do40_ = 0;
  int32_t lhp_nezdar_ = 0;
  std::string ku_datum_;
  bool vyp_mzd_dle_zezuly_ = true;
  bool v_verze_pro_park_ = false;
  bool verze_pro_slp_krtiny_ = false;
  bool verze_pro_krnap_ = false;
  std::string lho_ = "N";
};

}  // namespace lhx
