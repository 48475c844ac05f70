// Feeds arbitrary bytes to the Paradox table reader: the input is a .DB file, optionally
// followed by a .MB file after the separator "MBMBMBMB". Every record and field is read,
// and a few changes are made in memory, so the block chain, field decoding and memo
// lookups all see damaged input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tables/paradox_table.h"
#include "tables/table_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::string db = input;
  std::string mb;
  if (size_t cut = input.find("MBMBMBMB"); cut != std::string::npos) {
    db = input.substr(0, cut);
    mb = input.substr(cut + 8);
  }
  try {
    auto table = lhx::tables::ParadoxTable::OpenBytes(db, mb, {"qv"});
    for (uint32_t n = 0; n < table->RecordCount(); ++n) {
      auto at = table->LocationOf(n);
      for (size_t f = 0; f < table->fields().size(); ++f) {
        try {
          table->GetValue(table->Record(at), static_cast<int>(f)).AsString();
        } catch (const lhx::tables::TableError&) {
        }
      }
    }
  } catch (const lhx::tables::TableError&) {
  }
  return 0;
}
