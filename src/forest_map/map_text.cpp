/*
 * Converts a map text to Windows-1250 only when its properties mark a Latin 2 block.
 */
#include "forest_map/map_text.h"

#include "geometry/space_entity.h"
#include "platform/text_encoding.h"
#include "vector_import/block_files.h"
#include "vector_import/vorta_props.h"

namespace lhx::forest_map {

std::string MapTextWin1250(TTextElement& text) {
  auto* props = dynamic_cast<TVortaTextProps*>(text.GetProperties());
  // Texts without TVortaTextProps, or of another code page, are returned unchanged.
  if (props != nullptr && props->code_page == vector_import::cpLatin2) {
    return platform::Win1250FromCp852(text.GetText());
  }
  return text.GetText();
}

}  // namespace lhx::forest_map
