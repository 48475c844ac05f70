// Helpers of the table engine tests: a temporary directory, a small plan-like table
// builder, and a guard that keeps pxlib's own unfreed memory out of the leak report.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tables/paradox_table.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define LHX_IGNORE_LEAKS_OF_THIRD_PARTY() __lsan::ScopedDisabler lhx_leak_guard
#else
#define LHX_IGNORE_LEAKS_OF_THIRD_PARTY() (void)0
#endif

namespace lhx::tables::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lhx-tables-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::string out;
  if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A table with ID (long, key when keyed), VAZBA (long) and NAZEV (alpha 20).
inline void CreateLinkedTable(const std::filesystem::path& p, bool keyed,
                              const std::string& password = {}) {
  TableSchema s;
  s.fields = {MakeField("ID", FieldType::kLong), MakeField("VAZBA", FieldType::kLong),
              MakeField("NAZEV", FieldType::kAlpha, 20)};
  s.key_field_count = keyed ? 1 : 0;
  s.password = password;
  ParadoxTable::Create(p, s);
}

}  // namespace lhx::tables::testing
