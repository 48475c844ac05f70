// The species and damage records' values as the exchange files spell them (the _XML and _xml
// views) and as the plan database's taxation columns name them (the _TAX views), each in its
// place in the class's published order.
#include "plan_model/exchange_rules.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/species_codes.h"
#include "plan_model/species_record.h"
#include "plan_model/species_stock.h"
#include "plan_model/species_volume.h"

namespace lhx {

namespace pm = plan_model;

namespace {

// A code or class: empty for 0, read back from its digits.
constexpr TextRule<int64_t> kDigits{
    [](int64_t v) { return v == 0 ? std::string() : std::to_string(v); },
    [](const std::string& t) -> int64_t { return pm::DigitValue(t); }};

}  // namespace

LHX_CLASS_VIEWS(TDrevina) {
  b.After("BON_A").View("BON_A_XML", "BON_A", kDigits).NotStored();
  b.After("BON_R").View("BON_R_XML", "BON_R", kDigits).NotStored();
  b.After("VYCETNI_ZAKLADNAed")
      .AliasOf("DR_ZAS_HA_TAX", "DR_ZAS_HA")
      .NotStored()
      .AliasOf("DR_ZAS_CEL_TAX", "DR_ZAS_CEL")
      .NotStored()
      .AliasOf("POCET_KMENU_TAX", "POCET_KMENU")
      .NotStored()
      .AliasOf("VYCETNI_ZAKLADNA_TAX", "VYCETNI_ZAKLADNA")
      .NotStored();
  b.After("VYB_STRInt").AliasOf("VYB_STR_XML", "VYB_STRInt").NotStored();
  b.After("HMOT").View("HMOT_XML", "HMOT", TextRule<double>{&pm::HmotXml});
  b.After("HMOT_vratTab").String("PLOCHA_DREVINY_XML", [](T& d) {
    return pm::PlochaDrevinyXml(d.Values());
  });
}

LHX_CLASS_VIEWS(TPoskozeni) {
  b.After("POSKOZ_ciselne")
      .View("POSKOZ_D_xml", "POSKOZ_D", kDigits)
      .NotStored()
      .View(
          "POSKOZ_R_xml", "POSKOZ_R",
          TextRule<int64_t>{[](int64_t v) { return pm::PoskozRXml(static_cast<int>(v)); },
                            [](const std::string& t) -> int64_t { return pm::DigitValue(t) * 10; }})
      .NotStored();
}

}  // namespace lhx
