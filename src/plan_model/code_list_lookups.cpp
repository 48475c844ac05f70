#include "plan_model/code_list_lookups.h"

#include <exception>

namespace lhx::plan_model {

namespace {
// Positions the table on the record whose key column holds `key`; false when there is none.
// The current record is kept when it already holds the key.
bool OnRecord(tables::Table& table, std::string_view key_column, int64_t key) {
  if (!table.Active()) table.Open();
  if (!table.IsEmpty() && table.AsInteger(key_column) == key) return true;
  if (!table.FindKey({tables::Value::Integer(key)})) return false;
  // The table's key might not be that column: only an equal value counts.
  return table.AsInteger(key_column) == key;
}
}  // namespace

int ORPzKU6(int ku6, tables::Table* cadastres, tables::Table* municipalities) {
  if (cadastres == nullptr || municipalities == nullptr) return 0;
  try {
    if (!OnRecord(*cadastres, "KODKU6", ku6)) return 0;
    const int64_t municipality = cadastres->AsInteger("KODOB");
    if (!OnRecord(*municipalities, "KODOB", municipality)) return 0;
    return static_cast<int>(municipalities->AsInteger("CISORP")) + 200000;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace lhx::plan_model
