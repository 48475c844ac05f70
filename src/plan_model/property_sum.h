// A recursor that sums one property over an element and everything below it.
#pragma once

#include <string>

#include "framework/recursor.h"

namespace lhx {

// Run on an element, it visits the element and then, depth first, every element below it,
// each before its children; an element with the property PropertaStr adds the property's
// number to Suma. A text that is not a number is reported for that element and the walk
// goes on.
class TSumaPodleProperty : public TRecursor {
  LHX_ELEMENT_CLASS(TSumaPodleProperty, TRecursor)

 public:
  const std::string& PropertaStr() const { return property_; }
  void SetPropertaStr(const std::string& property) { property_ = property; }
  double Suma() const { return suma_; }

  bool QProcessBefore(TElement* /*element*/) override { return true; }
  void Process(TElement* element) override;

 private:
  std::string property_;
  double suma_ = 0;
};

}  // namespace lhx
