/*
 * Applies the text rules of species and damage fields. The readers turn stored codes into the
 * answers the properties give, and the writers turn answers back into stored text. A read followed
 * by a write therefore keeps the stored form: "01" reads as "0/1" and is stored again as "01".
 */
#include "plan_model/species_codes.h"

#include <initializer_list>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/rounding.h"
#include "plan_model/species_catalogue.h"

namespace lhx::plan_model {
namespace {

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> options) {
  for (std::string_view option : options) {
    if (text == option) return true;
  }
  return false;
}

// The age above which a species without a given genetic class is of class "C".
int GeneticClassAgeLimit(std::string_view abbreviation) {
  // Blanks are removed first, so a padded "OL " matches "OL".
  const std::string key = RemoveBlanks(abbreviation);
  if (IsOneOf(key, {"OL", "OLZ", "OLS", "BR", "BRX", "BRP", "OS"})) return 30;
  if (IsOneOf(key, {"DG", "JDO", "VJ"})) return 40;
  return 60;
}

}  // namespace

std::string DrZkr(const SpeciesValues& values) {
  if (values.source_kind == 6 && values.proc_sous == 100) {
    // Source kind 6 with PROC_SOUS at 100 reports the generic SOJ or SOL, chosen by whether the
    // stored abbreviation belongs to a conifer.
    return IsConiferRecord(values) ? "SOJ" : "SOL";
  }
  return Trim(values.dr_zkr);
}

bool IsConiferRecord(const SpeciesValues& values) {
  return IsConifer(Trim(values.dr_zkr));
}

std::string GenKlas(std::string_view stored, std::string_view abbreviation, int vek) {
  const std::string upper = UpperAscii(stored);
  if (IsOneOf(upper, {"A", "B", "S", "D"})) return upper;
  // For example, an OL species aged 35 is of class "C", while an SM species aged 35 has no class,
  // since its limit is 60.
  return vek > GeneticClassAgeLimit(abbreviation) ? "C" : "";
}

ImiseReading ReadImise(std::string_view stored, int source_kind) {
  ImiseReading reading;
  reading.stored = RemoveBlanks(stored);
  reading.answer = reading.stored == "01" ? "0/1" : reading.stored;
  // An empty stored zone reads as zone "0".
  if (reading.answer.empty()) reading.answer = "0";
  if (source_kind == 6) {
    if (reading.answer == "4a" || reading.answer == "4b") reading.answer = "4";
    if (reading.answer == "hol") reading.answer = "0";
  }
  return reading;
}

std::string ImiseToStore(std::string_view value) {
  if (RemoveBlanks(value) == "0/1") return "01";
  return std::string(value);
}

int VybStrInt(std::string_view vyb_str) {
  if (vyb_str == "V") return 99;
  return TextToIntOrZero(vyb_str);
}

std::string VybStrFromInt(int value) {
  if (value == 99) return "V";
  // 0 maps to empty text, and VybStrInt of that empty text gives 0 again.
  return value == 0 ? std::string() : std::to_string(value);
}

int PoskozR10(int poskoz_r) {
  const int tens = RoundToInt(poskoz_r / 10.0);
  // Any damage up to 5 percent still reads as 1: POSKOZ_R 4 gives round(0.4) = 0 and so 1, and 25
  // gives 2 because halves round to even.
  return tens == 0 ? 1 : tens;
}

std::string PoskozRXml(int poskoz_r) {
  return poskoz_r == 0 ? std::string() : std::to_string(PoskozR10(poskoz_r));
}

}  // namespace lhx::plan_model
