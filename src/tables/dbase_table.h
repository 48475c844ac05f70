// A dBASE table (.DBF) read through shapelib: the map's attribute tables. Records are
// addressed by physical number (0-based, as shapelib counts); fields by name without
// regard to case. Texts are handed out as the file's bytes (the map tables are Windows-1250).
// Writing sets one field of one record in place and leaves the rest of the file untouched.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lhx::tables {

struct DbaseField {
  std::string name;
  char type = 'C';  // C, N, F, L, D ...
  int width = 0;
  int decimals = 0;
};

class DbaseTable {
 public:
  // Opens read-only, or for writing single fields.
  static std::unique_ptr<DbaseTable> Open(const std::filesystem::path& path, bool writable = false);
  ~DbaseTable();

  const std::filesystem::path& path() const { return path_; }
  int RecordCount() const;
  const std::vector<DbaseField>& fields() const { return fields_; }
  int FieldIndex(std::string_view name) const;
  // The language driver byte of the header (0x57 for Windows-1250 ANSI, 0x64 for 852...).
  int CodePageByte() const;

  // Positions on a physical record; false when out of range.
  bool Go(int record);
  int current() const { return current_; }
  bool IsDeleted() const;
  bool IsNull(std::string_view field) const;
  // The field's text, trimmed as shapelib trims numbers; empty when the field is missing.
  std::string Text(std::string_view field) const;
  double Number(std::string_view field) const;

  // Sets one field of one record and writes it to the file at once.
  void SetText(int record, std::string_view field, const std::string& text);

 private:
  DbaseTable() = default;
  int FieldOrThrow(std::string_view field) const;

  std::filesystem::path path_;
  void* handle_ = nullptr;
  bool writable_ = false;
  int current_ = -1;
  std::vector<DbaseField> fields_;
};

}  // namespace lhx::tables
