/*
 * Publishes the afforestation record's stored fields and derived properties, and the set's sums
 * and its area spreading. A record reads its species abbreviation trimmed and finds its storey as
 * its nearest owner of the storey class. The derived properties check the abbreviation against the
 * species code list and look up its German abbreviation. The set gathers its records through
 * MembersOf; setting its area rewrites every record's area from its share and gives the rounding
 * remainder to the record with the largest share.
 */
#include "plan_model/afforestation.h"

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/rounding.h"
#include "plan_model/species_catalogue.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"

namespace lhx {

using plan_model::Round2;

// The exchange view ZAL_P_st is in afforestation_exchange.cpp.
LHX_CLASS_TABLE_WITH_VIEWS(TZalesneni) {
  // Both "Jehlicnaty" and "Jehlicnaty_ZAL" read the same getter, so the two properties always
  // agree.
  b.Field("ZAL_DRUH", &T::zal_druh_)
      .Field("ZAL_P", &T::zal_p_)
      .Field("ZAL_DR_P", &T::zal_dr_p_)
      .Field("ZpZadZal", &T::zp_zad_zal_)
      .String("ZAL_DR", &T::ZAL_DR, &T::SetZAL_DR)
      .Boolean("Jehlicnaty", &T::Jehlicnaty)
      .Boolean("Jehlicnaty_ZAL", &T::Jehlicnaty)
      .Boolean("ZAL_DRvPoradku",
               [](T& z) {
                 // Without a code list nothing can be looked up, so the check passes.
                 if (z.Ciselnik() == nullptr) return true;
                 const std::string species = z.ZAL_DR();
                 // An empty abbreviation fails; any other passes only if the trimmed code appears
                 // in column CKOD of tb_DrevCis.
                 return !species.empty() && z.JeVCiselniku("tb_DrevCis", species, "CKOD");
               })
      .String("ZAL_DR_zkratka_nebo_nazev_nemecky",
              [](T& z) {
                const std::string species = z.ZAL_DR();
                if (species.empty()) return std::string();
                // The German abbreviation is trimmed; when it is blank, the German name POP_NEMEC
                // is returned instead, untrimmed.
                std::string code = Trim(z.Popis("tb_DrevCis", species, "CKOD", "KOD_NEM"));
                return code.empty() ? z.Popis("tb_DrevCis", species, "CKOD", "POP_NEMEC") : code;
              })
      .Boolean("ZAL_DRjeMelioracni",
               [](T& z) {
                 TEtaz* storey = z.Etaz();
                 // False when the record has no storey owner.
                 return storey != nullptr && storey->JeMelioracni(z.zal_dr_);
               })
      .String("CeleOznaceni", &T::CeleOznaceni);
}

std::string TZalesneni::ZAL_DR() const {
  // Only the returned copy is trimmed; the stored field keeps what SetZAL_DR stored.
  return Trim(zal_dr_);
}

void TZalesneni::SetZAL_DR(const std::string& value) {
  // The normalised code is stored first and then passed to RenameInSet, so the record's name
  // follows the new abbreviation.
  zal_dr_ = Code3Upper(value);
  plan_model::RenameInSet(*this, zal_dr_);
}

bool TZalesneni::Jehlicnaty() const {
  return plan_model::IsConifer(ZAL_DR());
}

TEtaz* TZalesneni::Etaz() {
  // Null when no owner of the storey class exists; callers check.
  return static_cast<TEtaz*>(VlastnikTridy(TEtaz::StaticClass()));
}

std::string TZalesneni::CeleOznaceni() {
  TEtaz* storey = Etaz();
  // Without a storey the label starts with " Zales: ".
  return (storey != nullptr ? storey->CeleOznaceni() : std::string()) + " Zales: " + zal_dr_;
}

std::vector<std::string> TZalesneni::PropertiesWithColour() {
  // ZAL_P_st is the view declared in afforestation_exchange.cpp.
  return {"ZAL_DR", "ZAL_DR_P", "ZAL_P_st"};
}

// ---- the set ----

LHX_CLASS_TABLE(TZalesneniMN) {
  b.Object<TZalesneni>("Zalesneni", [](T& s) -> TElement* { return s.Current(); })
      .Float("PlochaZalesneni", &T::PlochaZalesneni, &T::SetPlochaZalesneni)
      .NotStored()
      .Integer("ProcentoZalesneni",
               [](T& s) {
                 // Shares are summed and rounded once, e.g. 60 + 40 gives 100.
                 double sum = 0;
                 for (TZalesneni* z : s.Zaznamy()) sum += z->ZAL_DR_P();
                 return plan_model::RoundToInt(sum);
               })
      .Float("Pl_Listnata",
             [](T& s) {
               // Every record that is not a conifer counts as broadleaved.
               double sum = 0;
               for (TZalesneni* z : s.Zaznamy()) sum += z->Jehlicnaty() ? 0 : z->ZAL_P();
               return sum;
             })
      .Float("Pl_Jehlicnata", [](T& s) {
        double sum = 0;
        for (TZalesneni* z : s.Zaznamy()) sum += z->Jehlicnaty() ? z->ZAL_P() : 0;
        return sum;
      });
}

std::vector<TZalesneni*> TZalesneniMN::Zaznamy() {
  return plan_model::MembersOf<TZalesneni>(this);
}

double TZalesneniMN::PlochaZalesneni() {
  double sum = 0;
  for (TZalesneni* record : Zaznamy()) sum += record->ZAL_P();
  return sum;
}

void TZalesneniMN::SetPlochaZalesneni(double area) {
  std::vector<TZalesneni*> records = Zaznamy();
  // An empty set ignores the area and stores nothing.
  if (records.empty()) return;
  const double total = Round2(area);
  TZalesneni* largest = nullptr;
  double sum = 0;
  for (TZalesneni* record : records) {
    const double share = Round2(total * record->ZAL_DR_P() / 100);
    // Compared before the new value is stored, so a record is marked only when its area changes at
    // three decimals.
    if (!SameAtDecimals(3, share, record->ZAL_P())) record->MarkEdited();
    record->SetZAL_P(share);
    sum += share;
    // The strict comparison keeps the first record among equal shares.
    if (largest == nullptr || record->ZAL_DR_P() > largest->ZAL_DR_P()) largest = record;
  }
  // Example: area 1, shares 33, 33, 33 give 0.33 each, sum 0.99, and the first record gets 0.34.
  // Shares that do not add to 100 also land here: area 10, shares 50 and 30 give 5 and 3, and the
  // first gets 7.
  largest->SetZAL_P(largest->ZAL_P() + total - sum);
}

}  // namespace lhx
