// The cost of keeping secondary indexes current: appending records to a protected table
// with a flush after every record (as the plan tables are written), without indexes and
// with the two kinds of detail index (VAZBA alone; VAZBA, DRUH, ID), in the same run.
// Prints the times and their ratio to the table without indexes.
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tables/paradox_table.h"

namespace {

using namespace lhx::tables;

double Run(const std::filesystem::path& dir, int records, int indexes) {
  TableSchema s;
  s.fields = {MakeField("ID", FieldType::kLong), MakeField("VAZBA", FieldType::kLong),
              MakeField("DRUH", FieldType::kShort), MakeField("X", FieldType::kNumber)};
  s.key_field_count = 1;
  s.password = "qv";
  auto path = dir / "T.DB";
  ParadoxTable::Create(path, s);
  auto t = ParadoxTable::Open(path, {"qv"}, true);
  if (indexes > 0) t->CreateSecondaryIndex({"VAZBA"});
  if (indexes > 1) t->CreateSecondaryIndex({"VAZBA", "DRUH", "ID"}, "VazbaDruhId");
  auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= records; ++i) {
    std::string r(t->header().record_size, '\0');
    t->SetValue(r, 0, Value::Integer(i));
    t->SetValue(r, 1, Value::Integer(i / 3));
    t->SetValue(r, 2, Value::Integer(i % 13));
    t->Insert(r);
    t->Flush();
    // A second post of the same record that changes no indexed field.
    t->Update(t->LocationOf(static_cast<uint32_t>(i - 1)), r);
    t->Flush();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lhx-bench-xnn-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (int records : {1000, 4000}) {
    double base = Run(dir, records, 0);
    double one = Run(dir, records, 1);
    double two = Run(dir, records, 2);
    fmt::print(
        "{} records, flush after each post: no index {:.2f} s, one index {:.2f} s ({:.1f}x), "
        "two indexes {:.2f} s ({:.1f}x)\n",
        records, base, one, one / base, two, two / base);
  }
  std::filesystem::remove_all(dir);
}
