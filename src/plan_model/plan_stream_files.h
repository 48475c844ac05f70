// Plan element trees in stream files: loading one, and saving one while keeping numbered
// older copies of the file (generation 1 is the previous file, N the oldest kept).
#pragma once

#include <string>

namespace lhx {
class TElement;
class TOwnerEntity;
}  // namespace lhx

namespace lhx::plan_model {

// The loaded root, which the caller owns; null with a message when the file cannot be read
// or its root is no owner entity, and when it is missing (the message only when
// `report_missing` is set).
TOwnerEntity* NactiZeSouboru(const std::string& file, bool report_missing);

// Saves the tree below `element` to `file`, keeping `generations` older copies named with the
// generation before the file name's extension (KASOR.KSR, KASOR1.KSR, KASOR2.KSR). The tree
// is written to a new file first: when that fails the file and its generations stay as they
// were. Failures show "Chyba při ukládání do bloku "{file}"  č.{step}" and answer false.
bool UlozDoSouboru(TElement& element, const std::string& file, int generations);

// The name of generation k of the file (k = 0: the file itself).
std::string GenerationName(const std::string& file, int k);

}  // namespace lhx::plan_model
