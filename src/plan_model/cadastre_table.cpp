#include "plan_model/cadastre_table.h"

#include "plan_model/forest_element.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

const ClassInfo& TRadekPole::StaticClass() {
  using T = TRadekPole;
  static const ClassInfo info = ClassBuilder<T>("TRadekPole")
                                    .String("Klasifikator", &T::Klasifikator, &T::SetKlasifikator)
                                    .Field("ProPlocha", &T::pro_plocha_)
                                    .Field("Soucet", &T::soucet_)
                                    .Build();
  return info;
}

void TRadekPole::SetKlasifikator(const std::string& text) {
  if (text.size() <= kKlasifikatorLength) {
    klasifikator_ = text;
    return;
  }
  platform::Ui().ShowMessage(platform::W("Pozor uřezávám Klasifikátor"));
  klasifikator_ = text.substr(0, kKlasifikatorLength);
}

const ClassInfo& TFPole::StaticClass() {
  static const ClassInfo info = ClassBuilder<TFPole>("TFPole").Build();
  return info;
}

TFPole::TFPole() {
  for (int i = 0; i < kRows; ++i) TOwnerEntity::SetNextElement(new TRadekPole());
}

TRadekPole* TFPole::Radek(int row) {
  if (row < 1 || row > kRows || row > GetCount()) return nullptr;
  return dynamic_cast<TRadekPole*>(GetElement(row - 1));
}

void TFPole::SetNextElement(TElement* element) {
  if (element == nullptr || !element->IsA(TRadekPole::StaticClass()) || loaded_rows_ >= kRows ||
      loaded_rows_ >= GetCount()) {
    TOwnerEntity::SetNextElement(element);
    return;
  }
  FreeElement(GetElement(loaded_rows_));
  InsertElement(loaded_rows_, element);
  ++loaded_rows_;
}

TFPole* TLesniSlozenyPrvek::Katastry() {
  return OwnedChild(katastry_, "TFPole");
}

}  // namespace lhx
