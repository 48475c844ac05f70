// Feeds arbitrary bytes to the secondary index reader: the input is a 4-byte little-endian
// length, that many bytes of a .Xnn file, and the rest as its .Ynn file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tables/byte_source.h"
#include "tables/paradox_secondary_index.h"
#include "tables/table_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  size_t x_size = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8 |
                  static_cast<size_t>(data[2]) << 16 | static_cast<size_t>(data[3]) << 24;
  if (x_size > size - 4) x_size = size - 4;
  const char* bytes = reinterpret_cast<const char*>(data) + 4;
  auto x = lhx::tables::MemorySource(std::string(bytes, x_size), "fuzz.X02");
  auto y = lhx::tables::MemorySource(std::string(bytes + x_size, size - 4 - x_size), "fuzz.Y02");
  try {
    (void)lhx::tables::ReadSecondaryIndex(*x, *y, {"qv"});
  } catch (const lhx::tables::TableError&) {
  }
  return 0;
}
