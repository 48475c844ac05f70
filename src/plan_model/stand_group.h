// The stand group (TPorostniSkupina): the land unit with an area below a stand that carries
// the stocking, described by its storeys; and the set of stand groups (TPorostniSkupinaMN).
// A group's key PSK is a path of storey-like codes ("1a/ 2 "), normalised the same way when
// it is written and when the set looks a member up, so a group is found by its designation
// as any source writes it.
#pragma once

#include <string>
#include <vector>

#include "plan_model/forest_element.h"

namespace lhx {

class TEtaz;
class TEtazMN;

class TPorostniSkupina : public TLesniPlosnyPrvek {
  LHX_ELEMENT_CLASS(TPorostniSkupina, TLesniPlosnyPrvek)

 public:
  TPorostniSkupina();

  const std::string& PSK() const { return psk_; }
  // Normalises the designation and renames the group; refused with a warning when another
  // group of the same set already has it.
  void SetPSK(const std::string& value);
  const std::string& LT() const { return lt_; }
  double StaraPlocha() const { return stara_plocha_; }
  // StaraPlocha := Plocha, before the area is written anew.
  void ZapamatujStarouPlochu() { stara_plocha_ = Plocha(); }
  // PSK_P write: a value of at most 0.001 is ignored.
  void SetPSK_P(double area);

  // The storeys, created on first use.
  TEtazMN* EtazMN();
  std::vector<TEtaz*> Etaze();
  // The stand above the group (class TPorost), or null.
  TObecnyLesniPrvek* Porost();
  std::string CeleOznaceni();

  // The felling-map intervention area chosen by SRAFA.
  double PlZasahuP0135() const;
  void SetPlZasahuP0135(double area);

 protected:
  std::vector<std::string> PropertiesWithColour() override;

 private:
  double* P0135AreaOfSrafa();
  std::string CeleOznaceniKratce();
  std::string PSKzEtaziProKont1();
  std::string PSKzEtazi3();
  double SumOfStoreys(double (*value)(TEtaz&));
  void CombinedInterventionRefused(const char* what);

  std::string psk_;
  std::string lt_;
  std::string slt_;
  int32_t prib_vzd_ = 0;
  std::string hosp_tvar_;
  std::string ter_typ_;
  std::string terenni_skupina_;
  int32_t uzivatel_ = 0;
  int32_t olhi_ = 0;
  int32_t hosp_zp_ = 0;
  std::string dan_;
  std::string psk_text_;
  int32_t srafa_ = 0;
  int32_t zpusob_p0135_ = 0;
  double p0135_areas_[5] = {0, 0, 0, 0, 0};  // the first is TO_P_P0135
  double proc_p0135_ = 0;
  double proc_to_p0135_ = 0;
  std::string psk_nactene_;
  std::string stare_ozn_;
  std::string face_;
  std::string botan_lok_;
  std::string segm_vyv_;
  WeakRef<TEtazMN> etaze_;
  WeakRef<TLesniMnozina> smazane_etaze_;
  WeakRef<TLesniMnozina> casti_parcel_;
};

class TPorostniSkupinaMN : public TLesniMnozina {
  LHX_FOREST_SET(TPorostniSkupinaMN, TLesniMnozina, TPorostniSkupina, "SKUP")

 public:
  // Both look a member up by its normalised designation.
  void SetNovyPrvek(const std::string& key) override;
  void SetJmenoAktualnihoPrvku(const std::string& key) override;
};

namespace plan_model {

// The first owner up the chain that is of the registered class `class_name`, or null (also
// while that class is not registered).
TObecnyLesniPrvek* OwnerOfClass(TObecnyLesniPrvek& element, const char* class_name);
// The members of a set of the member type T, in order.
template <class T>
std::vector<T*> MembersOf(TLesniMnozina* set) {
  std::vector<T*> members;
  if (set == nullptr) return members;
  for (TElement* e : set->Members()) members.push_back(static_cast<T*>(e));
  return members;
}
// Renames a keyed member to its set's prefix + " " + key (when it is in a set).
void RenameInSet(TObecnyLesniPrvek& member, const std::string& key);

}  // namespace plan_model
}  // namespace lhx
