// Planned afforestation of a storey (TZalesneni): one species with its share and area, keyed
// by the species abbreviation; and its set (TZalesneniMN), which spreads an afforestation
// area over the records by their shares.
#pragma once

#include <string>
#include <vector>

#include "plan_model/forest_element.h"

namespace lhx {

class TEtaz;

class TZalesneni : public TLesniPrvek {
  LHX_ELEMENT_CLASS(TZalesneni, TLesniPrvek)

 public:
  const std::string& ZAL_DRUH() const { return zal_druh_; }
  void SetZAL_DRUH(const std::string& kind) { zal_druh_ = kind; }
  double ZAL_P() const { return zal_p_; }
  void SetZAL_P(double area) { zal_p_ = area; }
  // The species abbreviation, trimmed.
  std::string ZAL_DR() const;
  // Normalises the abbreviation and renames the record.
  void SetZAL_DR(const std::string& value);
  int ZAL_DR_P() const { return zal_dr_p_; }
  bool Jehlicnaty() const;
  TEtaz* Etaz();
  std::string CeleOznaceni();

 protected:
  std::vector<std::string> PropertiesWithColour() override;

 private:
  std::string zal_druh_;
  double zal_p_ = 0;
  std::string zal_dr_;
  int32_t zal_dr_p_ = 0;
  int32_t zp_zad_zal_ = 0;
};

class TZalesneniMN : public TLesniMnozina {
  LHX_ELEMENT_CLASS(TZalesneniMN, TLesniMnozina)

 public:
  TZalesneniMN() : TLesniMnozina(TZalesneni::StaticClass(), "ZAL") {}
  TZalesneni* Current() const { return static_cast<TZalesneni*>(AktualniPrvek()); }
  std::vector<TZalesneni*> Zaznamy();

  double PlochaZalesneni();
  // Spreads the area, rounded to hundredths, over the records by their shares; the record
  // with the greatest share takes the remainder so that the records add up to the area.
  void SetPlochaZalesneni(double area);
};

}  // namespace lhx
