/*
 * Splits the standard's text files into a header and records. The constructor reads the whole
 * text, Parse walks the header line by line through NextLine and then keeps only the byte offset
 * of each record, and Values splits a record again at the field separator each time it is asked. A
 * header that cannot be read clears the columns and sets the announced count to -1, but a record
 * count that differs from the announcement only sets the problem and keeps what was read.
 * FstInteger and FstDecimal turn values into numbers, giving 0 for empty or unreadable text.
 */
#include "plan_sources/fst/fst_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "platform/text_encoding.h"

namespace lhx::plan_sources {
namespace {

using platform::W;

// The longest value SplitFstRecord keeps; anything longer is cut to this many characters.
constexpr size_t kMaxValue = 2000;

// A count of the header: digits (blanks around allowed), at most `limit`; -1 otherwise.
long long HeaderCount(const std::string& line, long long limit) {
  std::int64_t value = 0;
  // The line is trimmed first, so " 12 " gives 12; a count below 0 or above `limit` gives -1, the
  // same as text that is no number.
  if (!TryTextToInt(Trim(line), value) || value < 0 || value > limit) return -1;
  return value;
}

}  // namespace

std::vector<std::string> SplitFstRecord(const std::string& line, char separator) {
  std::vector<std::string> values;
  size_t start = 0;
  while (true) {
    // Each separator ends a value, so "a||b" with '|' gives "a", "" and "b", a trailing separator
    // adds an empty last value, and an empty line gives one empty value.
    size_t end = line.find(separator, start);
    std::string value = line.substr(start, end == std::string::npos ? end : end - start);
    if (value.size() > kMaxValue) value.resize(kMaxValue);
    values.push_back(std::move(value));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return values;
}

int FstInteger(const std::string& text) {
  const std::string digits = RemoveBlanks(text);
  if (digits.empty()) return 0;
  std::int64_t value = 0;
  // Text that is no integer, or one outside the int range, falls through to the decimal path.
  if (TryTextToInt(digits, value) && value >= INT32_MIN && value <= INT32_MAX)
    return static_cast<int>(value);
  // A decimal where an integer is expected keeps its whole part.
  double decimal = FstDecimal(digits);
  if (decimal >= INT32_MIN && decimal <= INT32_MAX) return static_cast<int>(decimal);
  return 0;
}

double FstDecimal(const std::string& text) {
  const std::string digits = RemoveBlanks(text);
  if (digits.empty()) return 0;
  double value = 0;
  // Text that TryTextToFloat rejects yields 0, not an error.
  return TryTextToFloat(digits, value) ? value : 0;
}

FstFile::FstFile(const std::string& path, Kind kind) : name_(path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;  // a missing file has no records
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem_ = fmt::format(fmt::runtime(W("Soubor \"{}\" nelze přečíst.")), path);
    return;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text_ = buffer.str();
  Parse(kind);
}

FstFile::FstFile(std::string name, std::string text, Kind kind)
    : name_(std::move(name)), text_(std::move(text)) {
  Parse(kind);
}

// Returns the line starting at `at` without its LF and one trailing CR, and moves `at` past the
// LF. After the last line `at` lies at or beyond the end, so the next call returns false.
bool FstFile::NextLine(size_t& at, std::string& line) const {
  if (at >= text_.size()) return false;
  size_t end = text_.find('\n', at);
  if (end == std::string::npos) end = text_.size();
  line = text_.substr(at, end - at);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  at = end + 1;
  return true;
}

void FstFile::Parse(Kind kind) {
  size_t at = 0;
  std::string line;
  // Makes the file damaged: Problem() gets the reason, the columns read so far are dropped and
  // AnnouncedRecords() becomes -1. The early return means no records are read after it.
  auto damaged = [&](const std::string& what) {
    problem_ = fmt::format(fmt::runtime(W("Soubor \"{}\" je poškozen: {}.")), name_, what);
    columns_.clear();
    announced_ = -1;
  };
  // The two kinds differ in where the field separator sits: a data file starts with both
  // separators, while a code list has its name first and its separator after the column names.
  if (kind == Kind::kCodeList) {
    if (!NextLine(at, line)) return damaged(W("chybí hlavička"));
    code_list_name_ = Trim(line);
  } else {
    if (!NextLine(at, line) || line.empty()) return damaged(W("chybí oddělovač hodnot"));
    separator_ = line[0];
    if (!NextLine(at, line) || line.empty()) return damaged(W("chybí oddělovač násobných hodnot"));
    multi_separator_ = line[0];
  }
  // No header can name more columns than the file has lines.
  const long long lines = std::count(text_.begin(), text_.end(), '\n') + 1;
  if (!NextLine(at, line)) return damaged(W("chybí počet sloupců"));
  // For example, a file of 10 lines can announce at most 10 columns, so a stray huge count is
  // refused before any column is read.
  const long long column_count = HeaderCount(line, lines);
  if (column_count < 0)
    return damaged(fmt::format(fmt::runtime(W("chybný počet sloupců \"{}\"")), line));
  for (long long i = 0; i < column_count; ++i) {
    if (!NextLine(at, line)) return damaged(W("hlavička je kratší, než ohlašuje"));
    columns_.push_back(UpperCase(Trim(line)));
  }
  if (kind == Kind::kCodeList) {
    if (!NextLine(at, line) || line.empty()) return damaged(W("chybí oddělovač hodnot"));
    separator_ = line[0];
  }
  if (!NextLine(at, line)) return damaged(W("chybí počet záznamů"));
  const long long announced = HeaderCount(line, lines);
  if (announced < 0)
    return damaged(fmt::format(fmt::runtime(W("chybný počet záznamů \"{}\"")), line));
  announced_ = static_cast<int>(announced);

  // `start` trails `at` by one line, so each stored offset is the first byte of its own record.
  size_t start = at;
  while (NextLine(at, line)) {
    // A last line without text (the file ends with CR LF) is no record.
    if (line.empty() && at >= text_.size()) break;
    records_.push_back(start);
    const auto values = SplitFstRecord(line, separator_);
    // The record is still kept; the message quotes its last value.
    if (values.size() != columns_.size())
      bad_lengths_.push_back(
          fmt::format(fmt::runtime(W("Chybná délka řádku \"{}\"")), values.back()));
    start = at;
  }
  // Unlike a damaged header, a wrong record count leaves the columns and records usable.
  if (static_cast<long long>(records_.size()) != announced)
    problem_ = fmt::format(
        fmt::runtime(W("Soubor \"{}\" je poškozen: hlavička ohlašuje {} záznamů, soubor "
                       "jich obsahuje {}.")),
        name_, announced, records_.size());
}

int FstFile::ColumnIndex(const std::string& name) const {
  // This is an exact match, so the name must be upper-case like the stored columns; among
  // duplicate names the first wins.
  auto it = std::find(columns_.begin(), columns_.end(), name);
  return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

std::vector<std::string> FstFile::Values(size_t record) const {
  // `record` must be below RecordCount(); the line is located and split again on every call.
  size_t at = records_[record];
  std::string line;
  NextLine(at, line);
  auto values = SplitFstRecord(line, separator_);
  // Pads a short record with empty values up to the column count; a longer record keeps its extra
  // values.
  values.resize(std::max(values.size(), columns_.size()));
  return values;
}

std::string FstFile::Value(size_t record, int column) const {
  if (column < 0) return {};
  const auto values = Values(record);
  // The whole record is split for a single column, so reading many columns is cheaper through one
  // Values call.
  return static_cast<size_t>(column) < values.size() ? values[column] : std::string();
}

}  // namespace lhx::plan_sources
