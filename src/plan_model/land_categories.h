// The categories, special statuses and organisation levels of a plan element, each a small
// record in a set that the element creates on first use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan_model/forest_set.h"

namespace lhx {

// The full designation of the stand above an element ("Porost: 12A1"), empty when there is none.
std::string StandDesignationAbove(TObecnyLesniPrvek& element);

class TKategorie1 : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TKategorie1, TObecnyLesniPrvek)

 public:
  const std::string& KATEGORIE() const { return kategorie_; }
  void SetKATEGORIE(const std::string& category) { kategorie_ = category; }
  int KAT_SPEC();
  std::string CeleOznaceni();

 protected:
  std::vector<std::string> PropertiesWithColour() override { return {"KATEGORIE"}; }

 private:
  std::string kategorie_;
};

class TKategorie1MN : public TLesniMnozina {
  LHX_FOREST_SET(TKategorie1MN, TLesniMnozina, TKategorie1, "KTG")

 public:
  // The number of the first member's category: "32E" gives 325, "10" gives 100.
  int KATEGORIEint();
  std::string KategorieVcetnePrekryvu() { return SpojeniProperty("KATEGORIE", "/"); }
  // The members replaced by one per "/"-separated item.
  void SetNovaKategorieVcetnePrekryvu(const std::string& value);
};

class TZvlSt : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TZvlSt, TObecnyLesniPrvek)

 public:
  const std::string& ZVL_STATUT() const { return zvl_statut_; }
  // Renames the member after the status, then stores it.
  void SetZVL_STATUT(const std::string& status);
  std::string CeleOznaceni();

 protected:
  std::vector<std::string> PropertiesWithColour() override { return {"ZVL_STATUT"}; }

 private:
  std::string zvl_statut_;
  bool z_porostu_ = false;
};

class TZvlStMN : public TLesniMnozina {
  LHX_FOREST_SET(TZvlStMN, TLesniMnozina, TZvlSt, "ZVLST")

 public:
  std::string ZvlStVcetnePrekryvu() { return SpojeniProperty("ZVL_STATUT", "/"); }
  void SetNovaZvlStVcetnePrekryvu(const std::string& value);
  // The new statuses go in front of the kept ones, which keep their order.
  void SetZvlStVcetnePrekryvuBezMazani(const std::string& value);
};

class TOrg_Uroven : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TOrg_Uroven, TObecnyLesniPrvek)

 public:
  int ORG_UROVEN() const { return org_uroven_; }
  void SetORG_UROVEN(int level) { org_uroven_ = level; }
  std::string CeleOznaceni();

 private:
  int32_t org_uroven_ = 0;
};

class TOrg_UrovenMN : public TLesniMnozina {
  LHX_FOREST_SET(TOrg_UrovenMN, TLesniMnozina, TOrg_Uroven, "ORGU")

 public:
  // Always creates a member, also when one of that name exists (levels may repeat).
  void SetNovyPrvek(const std::string& key) override { SetNovyPrvekVzdy(MemberName(key)); }
};

}  // namespace lhx
