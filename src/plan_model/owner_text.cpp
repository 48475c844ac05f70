#include "plan_model/owner_text.h"

#include "framework/text_utils.h"
#include "plan_model/forest_set.h"

namespace lhx::plan_model {

std::string OwnerText(int maj_druh, int maj_kod) {
  return std::to_string(maj_druh) + PadLeft(std::to_string(maj_kod), 5, '0');
}

bool ParseOwnerText(const std::string& text, int& maj_druh, int& maj_kod) {
  // Only six digits make an owner: any other text would be read through its digit value and
  // give an owner nobody wrote.
  if (text.size() != 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  maj_druh = text[0] - '0';
  maj_kod = std::stoi(text.substr(1));
  return true;
}

TLesniMnozina* ContainerList(TObecnyLesniPrvek& element, const std::string& name) {
  TObecnyLesniPrvek* container = element.CiselKasorOwnEnt();
  if (container == nullptr) return nullptr;
  return dynamic_cast<TLesniMnozina*>(container->FindElementByName(name));
}

bool OwnerNameFromRegister(TObecnyLesniPrvek& element, int maj_kod, std::string& name) {
  TLesniMnozina* owners = ContainerList(element, "TmajetkyMN");
  if (owners == nullptr || owners->PocetPrvku() == 0) return false;
  name = owners->HodnotaPodleProperty("MAJ_KOD_C", std::to_string(maj_kod), "MAJ_NAZ_C");
  return true;
}

}  // namespace lhx::plan_model
