// Land of a stand that carries no stand group: non-stocked forest land (TBezlesi), other land
// (TJinyPozemek) and the remaining areas (TOstatni), each with an area, an owner and a
// cadastral assignment, and the cadastral parcel parts (TCastParcely) that land units are
// split into.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan_model/forest_element.h"

namespace lhx {

class TCastParcelyMN;

class TLesniPlosnyNeporostniPrvek : public TLesniPlosnyPrvek {
  LHX_ELEMENT_CLASS(TLesniPlosnyNeporostniPrvek, TLesniPlosnyPrvek)

 public:
  int MAJ_KOD() const { return maj_kod_; }
  int MAJ_DRUH() const { return maj_druh_; }
  std::string MAJ_NAZ();
  std::string VLASTNIK() const;
  // Six digits: owner kind and code; any other text is reported and changes nothing.
  void SetVLASTNIK(const std::string& text);
  // The unit's number within its stand (BZL, JP, OST).
  virtual int Cislo() const = 0;

 protected:
  // Stores the number and renames the unit to its set's prefix + " " + the number.
  void SetCislo(int32_t& field, int number);

  std::string vyuziti_;
  int32_t maj_kod_ = 0;
  int32_t maj_druh_ = 0;
  std::string inv_cis_;
};

class TBezlesi : public TLesniPlosnyNeporostniPrvek {
  LHX_ELEMENT_CLASS(TBezlesi, TLesniPlosnyNeporostniPrvek)

 public:
  int Cislo() const override { return bzl_; }
  void SetBZL(int number) { SetCislo(bzl_, number); }
  std::string CeleOznaceni();

 protected:
  std::vector<std::string> PropertiesWithColour() override;

 private:
  int32_t bzl_ = 0;
  std::string bzl_vyuz_;
};

class TJinyPozemek : public TLesniPlosnyNeporostniPrvek {
  LHX_ELEMENT_CLASS(TJinyPozemek, TLesniPlosnyNeporostniPrvek)

 public:
  int Cislo() const override { return jp_; }
  void SetJP(int number) { SetCislo(jp_, number); }
  std::string CeleOznaceni();

 protected:
  std::vector<std::string> PropertiesWithColour() override;

 private:
  int32_t jp_ = 0;
  std::string jp_vyuz_;
  std::string jp_pupfl_;
  std::string druh_poz_;
};

class TOstatni : public TLesniPlosnyNeporostniPrvek {
  LHX_ELEMENT_CLASS(TOstatni, TLesniPlosnyNeporostniPrvek)

 public:
  int Cislo() const override { return ost_; }
  void SetOST(int number) { SetCislo(ost_, number); }
  std::string CeleOznaceni();

 protected:
  std::vector<std::string> PropertiesWithColour() override;

 private:
  int32_t ost_ = 0;
  std::string ost_vyuz_;
  std::string druh_poz_;
};

class TBezlesiMN : public TLesniMnozina {
  LHX_FOREST_SET(TBezlesiMN, TLesniMnozina, TBezlesi, "BZL")
};

class TJinyPozemekMN : public TLesniMnozina {
  LHX_FOREST_SET(TJinyPozemekMN, TLesniMnozina, TJinyPozemek, "JINE")
};

class TOstatniMN : public TLesniMnozina {
  LHX_FOREST_SET(TOstatniMN, TLesniMnozina, TOstatni, "OST")
};

// A part of a cadastral parcel that a land unit lies on.
class TCastParcely : public TLesniPlosnyPrvek {
  LHX_ELEMENT_CLASS(TCastParcely, TLesniPlosnyPrvek)

 private:
  std::string par_sku_kn_;
  std::string par_cis_;
  std::string par_pod_;
  std::string par_dil_;
  double cp_p0r_ = 0;
  std::string cp_cast_;
  std::string druh_poz_;
};

class TCastParcelyMN : public TLesniMnozina {
  LHX_FOREST_SET(TCastParcelyMN, TLesniMnozina, TCastParcely, "CParc")
};

// The parcel-part set of a land unit (stand group, non-stocked or other land), made and added
// on first use.
TCastParcelyMN& CastiParcel(TEntity& land_unit);

}  // namespace lhx
