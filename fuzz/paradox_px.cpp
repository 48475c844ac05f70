// Feeds arbitrary bytes to the primary index reader (.PX).
#include <cstddef>
#include <cstdint>
#include <string>

#include "tables/byte_source.h"
#include "tables/paradox_index.h"
#include "tables/table_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto source =
      lhx::tables::MemorySource(std::string(reinterpret_cast<const char*>(data), size), "fuzz.PX");
  // The index is read twice, once with key 0 and once with a nonzero key. A TableError is the
  // expected refusal of damaged bytes and is swallowed.
  for (uint32_t key : {0u, 0x12345678u}) {
    try {
      lhx::tables::ReadPrimaryIndex(*source, key).RecordCount();
    } catch (const lhx::tables::TableError&) {
    }
  }
  return 0;
}
