/*
 * Binds PropertaStr and Suma to the class table and adds each visited element's numeric property
 * value to the running sum, reporting non-numeric text.
 */
#include "plan_model/property_sum.h"

#include "framework/number_text.h"

namespace lhx {

LHX_CLASS_TABLE(TSumaPodleProperty) {
  b.Field("PropertaStr", &T::property_).Field("Suma", &T::suma_);
}

void TSumaPodleProperty::Process(TElement* element) {
  if (!element->HasProperty(property_)) return;
  double value = 0;
  if (TryTextToFloat(element->GetPropertyText(property_), value)) {
    suma_ += value;
  } else {
    ReportElementError(element->GetName());
  }
}

}  // namespace lhx
