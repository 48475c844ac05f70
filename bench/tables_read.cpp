// Reading all records of a 1,000,000-record Paradox table: the engine's sequential reader
// against pxlib on the same file, in the same run. Prints both times, their ratio and the
// peak resident memory after each reader (the sequential reader holds one block at a time,
// so its memory must not grow with the table).
#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" {
#include <paradox.h>
}

#include "tables/paradox_table.h"

namespace {

using namespace lhx::tables;
constexpr int kRecords = 1000000;

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

void WriteTable(const std::filesystem::path& path) {
  TableSchema s;
  s.fields = {MakeField("ID", FieldType::kLong),       MakeField("VAZBA", FieldType::kLong),
              MakeField("PSK", FieldType::kAlpha, 10), MakeField("PLOCHA", FieldType::kNumber),
              MakeField("DATUM", FieldType::kDate),    MakeField("KOD", FieldType::kShort)};
  s.key_field_count = 1;
  ParadoxTable::Create(path, s);
  auto t = ParadoxTable::Open(path, {}, true);
  std::string r(t->header().record_size, '\0');
  for (int i = 0; i < kRecords; ++i) {
    t->SetValue(r, 0, Value::Integer(i));
    t->SetValue(r, 1, Value::Integer(i / 7));
    t->SetValue(r, 2, Value::Text(std::to_string(i % 1000) + "a"));
    t->SetValue(r, 3, Value::Float(i * 0.01));
    t->SetValue(r, 4, Value::Date(20000 + i % 3000 + 700000));
    t->SetValue(r, 5, Value::Integer(i % 300));
    t->Insert(r);
  }
  t->Flush();
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "lhx-bench-tables";
  std::filesystem::create_directories(dir);
  std::filesystem::path db = dir / "BENCH.DB";
  auto t0 = std::chrono::steady_clock::now();
  // The table is written by a child process so that the peak memory measured here is the
  // readers' alone.
  pid_t child = fork();
  if (child == 0) {
    WriteTable(db);
    std::_Exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  fmt::print("written {} records ({} bytes) in {:.2f} s\n", kRecords,
             std::filesystem::file_size(db), Seconds(t0));
  long rss_before = PeakRssKb();

  // The engine: every field of every record decoded.
  auto start = std::chrono::steady_clock::now();
  long ours = 0;
  double checksum = 0;
  ReadParadoxRecords(db, {}, [&](const ParadoxHeader& h, const auto& value, const uint8_t* record) {
    for (size_t f = 0; f < h.fields.size(); ++f) {
      Value v = value(record, static_cast<int>(f));
      checksum +=
          v.kind() == Value::Kind::kText ? static_cast<double>(v.text().size()) : v.AsFloat();
    }
    ++ours;
    return true;
  });
  double ours_s = Seconds(start);
  long rss_ours = PeakRssKb();

  // pxlib: every record retrieved with its values.
  start = std::chrono::steady_clock::now();
  long theirs = 0;
  double checksum_px = 0;
  pxdoc_t* doc = PX_new();
  if (PX_open_file(doc, db.c_str()) != 0) return 1;
  int fields = PX_get_num_fields(doc);
  int records = PX_get_num_records(doc);
  for (int r = 0; r < records; ++r) {
    pxval_t** vals = PX_retrieve_record(doc, r);
    if (vals == nullptr) break;
    for (int f = 0; f < fields; ++f) {
      pxval_t* v = vals[f];
      if (!v->isnull) {
        if (v->type == pxfAlpha) {
          checksum_px += v->value.str.len;
          doc->free(doc, v->value.str.val);
        } else if (v->type == pxfNumber) {
          checksum_px += v->value.dval;
        } else {
          checksum_px += static_cast<double>(v->value.lval);
        }
      }
      FREE_PXVAL(doc, v);
    }
    doc->free(doc, vals);
    ++theirs;
  }
  PX_close(doc);
  PX_delete(doc);
  double pxlib_s = Seconds(start);
  long rss_pxlib = PeakRssKb();

  fmt::print("engine: {} records in {:.3f} s; pxlib: {} records in {:.3f} s\n", ours, ours_s,
             theirs, pxlib_s);
  fmt::print("ratio engine/pxlib time: {:.3f} ({})\n", ours_s / pxlib_s,
             ours_s < pxlib_s ? "engine faster" : "engine slower");
  fmt::print("checksums agree: {}\n",
             std::abs(checksum - checksum_px) < 1e-3 * std::abs(checksum) + 1 ? "yes" : "no");
  fmt::print("peak RSS: {} kB at the start, {} kB after the engine's read, {} kB after pxlib's\n",
             rss_before, rss_ours, rss_pxlib);
  std::filesystem::remove_all(dir);
  return 0;
}
