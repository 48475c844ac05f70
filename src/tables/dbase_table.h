// A dBASE table (.DBF) read through shapelib: the map's attribute tables. Records are
// addressed by physical number (0-based, as shapelib counts); fields by name without
// regard to case. Texts are handed out in Windows-1250: the table's code page is decided once,
// when it is opened, from a ".cpg" file beside the table (its first word: 852, CP852, IBM852,
// 1250, CP1250, WINDOWS-1250, ANSI 1250 ...) or else from the header's language-driver byte
// (0x64 and 0x1F: code page 852; 0x57, 0xC8 and 0: Windows-1250); tables without either stay
// Windows-1250. Trailing blanks of text values are dropped.
// Writing sets one field of one record in place and leaves the rest of the file untouched;
// a text is written in the table's code page.
// A header that claims more records than the file holds (a damaged count) is not believed:
// only the records in the file are read, `damage()` tells what was found, and such a table is
// not opened for writing. shapelib's own error messages are kept from the terminal; a record
// that cannot be read makes Go answer false.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lhx::tables {

// The code page of a dBASE table: the first word of a ".cpg" text (0 when it names none this
// program knows), else the language-driver byte; anything unknown is Windows-1250.
int DbaseCodePageFromCpg(std::string_view cpg_text);
int DbaseCodePageFromDriver(int language_driver);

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
  int RecordCount() const { return records_; }
  // What is wrong with the file that reading works around (Windows-1250, names the file);
  // empty when nothing is.
  const std::string& damage() const { return damage_; }
  const std::vector<DbaseField>& fields() const { return fields_; }
  int FieldIndex(std::string_view name) const;
  // The language driver byte of the header (0x57 for Windows-1250 ANSI, 0x64 for 852...).
  int CodePageByte() const;
  // The code page the texts are read in: 852 or 1250.
  int CodePage() const { return code_page_; }

  // Positions on a physical record; false when out of range or when it cannot be read.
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
  int records_ = 0;
  std::string damage_;
  int code_page_ = 1250;
  std::vector<DbaseField> fields_;
};

}  // namespace lhx::tables
