// The block readers over arbitrary block files, one layer per input. The input is cut into
// the files of one block directory: a selector byte, then for each of TN.CRD, TN.LIN,
// TN.ARE, TN.PNT, TN.TBX, TN.TTX and INFO.TXT a 16-bit length and that many bytes. The
// selector's bits 0 to 2 set the reader's minimum size, area boundaries and clipping; the
// bits above choose the layer read (points, lines, line symbols, areas, texts). The block
// directory is made once and only its files are rewritten for each input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/class_registry.h"
#include "platform/scripted_ui.h"
#include "scratch_directory.h"
#include "vector_import/register_vector_import.h"
#include "vector_import/vorta_readers.h"

namespace {

struct Block {
  Block() {
    lhx::RegisterFrameworkClasses();
    lhx::RegisterVectorImportClasses();
    std::filesystem::create_directories(directory);
  }
  lhx::fuzz::ScratchDirectory scratch{"block"};
  std::filesystem::path directory = scratch.path() / "F.BLK";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Block block;
  const std::filesystem::path& dir = block.directory;
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  size_t at = 1;
  for (const char* name :
       {"TN.CRD", "TN.LIN", "TN.ARE", "TN.PNT", "TN.TBX", "TN.TTX", "INFO.TXT"}) {
    size_t length = 0;
    if (at + 2 <= size) length = data[at] | data[at + 1] << 8;
    at = std::min(at + 2, size);
    length = std::min(length, size - at);
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(length));
    at += length;
  }
  static const char* const kLayers[] = {"PNT", "LIN", "LINSYM", "ARE", "TXT"};
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::TVortaBlokReader reader;
  reader.SetBlockName(dir.string());
  reader.SetMinSize(flags & 1 ? 50 : 0);
  reader.SetAreaBoundaries((flags & 2) != 0);
  if (flags & 4) reader.SetClipRect(-1e6, -1e6, -1, -1);
  std::unique_ptr<lhx::TSpaceEntity> layer(reader.ReadLayer(kLayers[(flags >> 3) % 5]));
  return 0;
}
