// The attribute table of map objects over arbitrary bytes: the first 16-bit length gives a
// ".DBF" file, the rest is its ".IND" index; objects numbers 0 to 40 and a few extreme ones
// are looked up.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/scripted_ui.h"
#include "tables/dbase_table.h"
#include "vector_import/attribute_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lhx-fuzz-dbf-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  if (size < 2) return 0;
  const size_t length = std::min<size_t>(data[0] | data[1] << 8, size - 2);
  std::ofstream(dir / "P0012.DBF", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(length));
  std::ofstream(dir / "P0012.IND", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 2 + length),
             static_cast<std::streamsize>(size - 2 - length));
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  std::unique_ptr<lhx::tables::DbaseTable> table;
  try {
    table = lhx::tables::DbaseTable::Open(dir / "P0012.DBF");
  } catch (const std::exception&) {
    return 0;
  }
  lhx::vector_import::AttributeIndex index((dir / "P0012.IND").string());
  for (int64_t n : {int64_t{-1}, int64_t{2000000000}, int64_t{1} << 40}) index.Locate(*table, n);
  for (int n = 0; n <= 40; ++n) {
    if (index.Locate(*table, n) >= 0) {
      for (const auto& f : table->fields()) table->Text(f.name);
    }
  }
  return 0;
}
