// The text files of the standard (FST): code page 852, lines ending with CR LF, a header of
// separators and column names, then records of values separated by the field separator.
//
// A data file: line 1 starts with the field separator, line 2 with the separator between the
// values of a multi-valued field, line 3 holds the number of columns N, then N column names,
// then the number of records. A code-list file: its name, N, N column names, a line starting
// with the field separator, the number of records.
//
// The whole file is read at opening. A header that cannot be read (counts that are no
// number, negative, or larger than the file) makes a damaged file: it has no columns and no
// records, and `Problem()` says why. Records whose number of values differs from the header
// are read as far as they go and listed in `BadLengths()`.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lhx::plan_sources {

class FstFile {
 public:
  enum class Kind { kData, kCodeList };

  // Reads `path`; a missing file is empty, an unreadable one empty with a problem.
  FstFile(const std::string& path, Kind kind);
  // Reads the file's text as it is (for tests and the fuzzer).
  FstFile(std::string name, std::string text, Kind kind);

  const std::string& Name() const { return name_; }
  // Empty when the file was read; otherwise what is wrong with it.
  const std::string& Problem() const { return problem_; }
  // The code list's name (line 1 of a code-list file).
  const std::string& CodeListName() const { return code_list_name_; }
  char Separator() const { return separator_; }
  char MultiSeparator() const { return multi_separator_; }
  // The column names, upper-cased.
  const std::vector<std::string>& Columns() const { return columns_; }
  // The position of a column (upper-case name), -1 when the header lacks it.
  int ColumnIndex(const std::string& name) const;
  // The number of records the header announces (-1 for a damaged file).
  int AnnouncedRecords() const { return announced_; }

  // The records: their count, the byte offset where each starts, and their values (cut at
  // 2000 characters; a record with fewer values than columns has empty ones after).
  size_t RecordCount() const { return records_.size(); }
  size_t RecordOffset(size_t record) const { return records_[record]; }
  std::vector<std::string> Values(size_t record) const;
  // One value of a record by column position; empty for a missing column.
  std::string Value(size_t record, int column) const;
  // "Chybná délka řádku \"…\"" for every record whose number of values differs from the
  // header, in file order.
  const std::vector<std::string>& BadLengths() const { return bad_lengths_; }

 private:
  void Parse(Kind kind);
  bool NextLine(size_t& at, std::string& line) const;

  std::string name_;
  std::string text_;
  std::string problem_;
  std::string code_list_name_;
  char separator_ = '|';
  char multi_separator_ = ',';
  std::vector<std::string> columns_;
  int announced_ = -1;
  std::vector<size_t> records_;
  std::vector<std::string> bad_lengths_;
};

// The values of a record line split at the separator, each cut at 2000 characters.
std::vector<std::string> SplitFstRecord(const std::string& line, char separator);

// The number rule of the standard's files: spaces removed, an empty value is 0; an integer,
// or a decimal with the platform's separator or else with "." and "," exchanged; anything
// else is 0.
int FstInteger(const std::string& text);
double FstDecimal(const std::string& text);

}  // namespace lhx::plan_sources
