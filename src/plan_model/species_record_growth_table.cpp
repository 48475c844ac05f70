// The growth-table search of a species record over the code list Tb_RustTab: a nearest-key
// search on the table's own index (species key, absolute site index, age, rotation).
#include <optional>

#include "plan_model/code_list_tables.h"
#include "plan_model/species_growth_tables.h"
#include "plan_model/species_record.h"

namespace lhx::plan_model {
namespace {

class RustTab : public GrowthTableSearch {
 public:
  explicit RustTab(tables::Table& table) : table_(table) {}

  std::optional<GrowthTableRecord> FindNearest(const std::string& species_key, int bon_a, int age,
                                               int rotation) override {
    try {
      if (!table_.Active()) table_.Open();
      if (table_.IsEmpty()) return std::nullopt;
      table_.FindNearest({tables::Value::Text(species_key), tables::Value::Integer(bon_a),
                          tables::Value::Integer(age), tables::Value::Integer(rotation)});
      GrowthTableRecord record;
      record.beznprir = static_cast<int>(table_.Get("BEZNPRIR").AsInteger());
      record.z_hr_h = table_.AsFloat("Z_HR_H");
      record.celkprod = table_.AsFloat("CELKPROD");
      return record;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

 private:
  tables::Table& table_;
};

}  // namespace

std::unique_ptr<GrowthTableSearch> RustTabSearch(TObecnyLesniPrvek& element) {
  tciselnik* lists = element.Ciselnik();
  if (lists == nullptr) return nullptr;
  tables::Table* table = lists->Tabulka("Tb_RustTab");
  if (table == nullptr) return nullptr;
  return std::make_unique<RustTab>(*table);
}

}  // namespace lhx::plan_model
