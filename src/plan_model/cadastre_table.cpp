/*
 * Publishes a cadastre row's classifier, area and sum, and keeps the table at forty rows: the
 * constructor creates them, and rows read from a stream replace them one by one, in order.
 */
#include "plan_model/cadastre_table.h"

#include "plan_model/forest_element.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

LHX_CLASS_TABLE(TRadekPole) {
  b.String("Klasifikator", &T::Klasifikator, &T::SetKlasifikator)
      .Field("ProPlocha", &T::pro_plocha_)
      .Field("Soucet", &T::soucet_);
}

void TRadekPole::SetKlasifikator(const std::string& text) {
  // A text of exactly 30 characters is kept whole.
  if (text.size() <= kKlasifikatorLength) {
    klasifikator_ = text;
    return;
  }
  platform::Ui().ShowMessage(platform::W("Pozor uřezávám Klasifikátor"));
  klasifikator_ = text.substr(0, kKlasifikatorLength);
}

LHX_CLASS_TABLE(TFPole) {}

TFPole::TFPole() {
  for (int i = 0; i < kRows; ++i) TOwnerEntity::SetNextElement(new TRadekPole());
}

TRadekPole* TFPole::Radek(int row) {
  // Also null when fewer children exist than the row number asks for.
  if (row < 1 || row > kRows || row > GetCount()) return nullptr;
  return dynamic_cast<TRadekPole*>(GetElement(row - 1));
}

void TFPole::SetNextElement(TElement* element) {
  // Only the first 40 row elements take a fresh row's place; further rows and other elements are
  // appended.
  if (element == nullptr || !element->IsA(TRadekPole::StaticClass()) || loaded_rows_ >= kRows ||
      loaded_rows_ >= GetCount()) {
    TOwnerEntity::SetNextElement(element);
    return;
  }
  // The fresh row is freed and the loaded one inserted at its index, so child n stays row n+1.
  FreeElement(GetElement(loaded_rows_));
  InsertElement(loaded_rows_, element);
  ++loaded_rows_;
}

TFPole* TLesniSlozenyPrvek::Katastry() {
  return OwnedChild(katastry_, "TFPole");
}

}  // namespace lhx
