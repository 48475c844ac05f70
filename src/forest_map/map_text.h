// The text of a map text object in the program's encoding: block texts are kept as their
// block wrote them, in the code page its INFO.TXT names.
#pragma once

#include <string>

namespace lhx {
class TTextElement;
}

namespace lhx::forest_map {

// Texts of a Latin 2 block are converted from code page 852; the others are taken as they are.
std::string MapTextWin1250(TTextElement& text);

}  // namespace lhx::forest_map
