// The owner of a piece of land as the plan writes it: the owner kind (one digit) and the owner
// code (five digits) in one six-character text ("312345"), and the owner's name found through
// the code lists.
#pragma once

#include <string>

namespace lhx {
class TObecnyLesniPrvek;
class TLesniMnozina;
}  // namespace lhx

namespace lhx::plan_model {

// The kind in decimal followed by the code padded with zeros to five digits (3, 7: "300007").
std::string OwnerText(int maj_druh, int maj_kod);
// Reads a six-digit owner text into kind and code; false (nothing changed) for any other text.
bool ParseOwnerText(const std::string& text, int& maj_druh, int& maj_kod);
// The set of the code-list container that serves the element, named as the container names it
// ("TmajetkyMN", "OrgUr1MN"); null without a container or set.
TLesniMnozina* ContainerList(TObecnyLesniPrvek& element, const std::string& name);
// The owner's name from the container's owners list when it has members; otherwise false.
bool OwnerNameFromRegister(TObecnyLesniPrvek& element, int maj_kod, std::string& name);

}  // namespace lhx::plan_model
