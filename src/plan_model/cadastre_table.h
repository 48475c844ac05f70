// The cadastre table of a composite plan element: 40 rows, each a cadastral classifier with
// the area summed for it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/entity.h"

namespace lhx {

class TRadekPole : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TRadekPole, TOwnerEntity)

 public:
  static constexpr size_t kKlasifikatorLength = 30;

  const std::string& Klasifikator() const { return klasifikator_; }
  // A longer text is cut to 30 characters after the message "Pozor uřezávám Klasifikátor".
  void SetKlasifikator(const std::string& text);
  double ProPlocha() const { return pro_plocha_; }
  void SetProPlocha(double area) { pro_plocha_ = area; }

 private:
  std::string klasifikator_;
  double pro_plocha_ = 0;
  int32_t soucet_ = 0;
};

// Exactly 40 rows, made with the table; row n (1 to 40) is child n-1.
class TFPole : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TFPole, TOwnerEntity)

 public:
  static constexpr int kRows = 40;

  TFPole();
  // Row 1 to 40; null outside.
  TRadekPole* Radek(int row);
  // Rows loaded from a stream file take the places of the fresh rows in order, so the table
  // keeps its 40 rows.
  void SetNextElement(TElement* element) override;

 private:
  int loaded_rows_ = 0;
};

}  // namespace lhx
