/*
 * Finds the physical record of a dBase record from its CISLO number, using an index file or a map
 * in memory. Locate opens the index lazily through EnsureOpen: an existing file is read entry by
 * entry through Entry, and when there is no file, Build scans the table. Locate then checks the
 * record the entry names, and a wrong or missing answer triggers a rebuild, at most once per
 * object because rebuilt_ guards it. Build fills memory_ and then tries to write the file. After
 * any build, the object answers from memory_.
 */
#include "vector_import/attribute_index.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/dbase_table.h"

namespace lhx::vector_import {

// Spaces and tabs are trimmed from both ends, and NULs from the end. Only whole finite numbers up
// to 9e15, which stay exact in a double, count. So " 12 " gives 12, while "12.5" gives 0.
int64_t RecordNumberOf(tables::DbaseTable& table) {
  std::string text = table.Text("CISLO");
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\0')) --e;
  text = text.substr(b, e - b);
  if (text.empty()) return 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == nullptr || *end != '\0' || !std::isfinite(v) || v != std::floor(v) ||
      std::fabs(v) > 9e15) {
    return 0;
  }
  return static_cast<int64_t>(v);
}

AttributeIndex::AttributeIndex(std::string index_path) : path_(std::move(index_path)) {}

AttributeIndex::~AttributeIndex() {
  if (file_ != nullptr) std::fclose(file_);
}

int64_t AttributeIndex::FileLimit(int records) {
  // The limit is 16 per record, at least 65536 and at most 2^22. For example, 1000 records give
  // 65536, 100000 give 1600000, and 1000000 are capped at 4194304, so the file stays under about
  // 16 MiB.
  return std::min<int64_t>(std::max<int64_t>(int64_t{16} * records, 65536), int64_t{1} << 22);
}

bool AttributeIndex::EnsureOpen(tables::DbaseTable& table) {
  if (state_ == State::kFile || state_ == State::kMemory) return true;
  if (state_ == State::kUnavailable) return false;
  const std::filesystem::path fs_path = platform::ToFsPath(path_);
  std::error_code ec;
  // A file that exists but cannot be opened shows a message and falls through to Build.
  if (std::filesystem::is_regular_file(fs_path, ec)) {
    file_ = std::fopen(fs_path.c_str(), "rb");
    if (file_ != nullptr) {
      std::fseek(file_, 0, SEEK_END);
      // file_size_ bounds Entry, so a short file answers -1 instead of reading past its end.
      file_size_ = std::ftell(file_);
      state_ = State::kFile;
      return true;
    }
    platform::Ui().ShowMessage("Index " + path_ + platform::W(" nelze vytvořit"));
  }
  Build(table);
  // Build sets kMemory on each of its paths, so this returns true after building.
  return state_ == State::kMemory;
}

void AttributeIndex::Build(tables::DbaseTable& table) {
  // rebuilt_ is set before any reading, so a build that stops early still counts as the one
  // rebuild Locate allows.
  rebuilt_ = true;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  memory_.clear();
  const int count = table.RecordCount();
  // When no number lies within 0..limit, largest stays -1 and the file written is empty.
  int64_t largest = -1;
  const int64_t limit = FileLimit(count);
  int64_t last = 0;  // the CISLO of the last record read
  for (int r = 0; r < count; ++r) {
    if (!table.Go(r)) {
      // The records read so far stay found; the index is not written, so that the next
      // reading of the table tries again.
      platform::Ui().ShowMessage(
          platform::W("Chyba práce s DBF ") + platform::FromFsPath(table.path()) +
          platform::W(" při čtení záznamu pro CISLO = ") + std::to_string(last));
      state_ = State::kMemory;
      return;
    }
    if (table.IsDeleted()) continue;
    const int64_t n = RecordNumberOf(table);
    last = n;
    // A later record with the same CISLO overwrites an earlier one. Non-numbers all land on 0.
    memory_[n] = r + 1;
    if (n >= 0 && n <= limit) largest = std::max(largest, n);
  }
  state_ = State::kMemory;
  // The file holds the numbers from 0 to the limit; it is written beside its place and
  // renamed over it. A directory that cannot be written keeps the index in memory only.
  std::vector<char> bytes(static_cast<size_t>((largest + 1) * 4), static_cast<char>(0xFF));
  for (const auto& [n, record] : memory_) {
    if (n < 0 || n > largest) continue;
    const uint32_t u = static_cast<uint32_t>(record);
    for (int i = 0; i < 4; ++i)
      bytes[static_cast<size_t>(n * 4 + i)] = static_cast<char>(u >> (8 * i));
  }
  const std::filesystem::path target = platform::ToFsPath(path_);
  std::filesystem::path temp = target;
  temp += ".new";
  std::error_code ec;
  {
    // The file is written as ".new" and renamed. If it cannot be opened or written, the index
    // lives in memory only, and a failed write removes the partial file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

int64_t AttributeIndex::Entry(int64_t number) {
  if (state_ == State::kMemory) {
    auto it = memory_.find(number);
    return it == memory_.end() ? -1 : it->second;
  }
  // Numbers are capped at 2^40 so the offset 4 × n cannot overflow.
  if (state_ != State::kFile || number < 0 || number > (int64_t{1} << 40)) return -1;
  const int64_t offset = number * 4;
  if (offset + 4 > file_size_) return -1;
  unsigned char b[4];
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(b, 1, 4, file_) != 4) {
    return -1;
  }
  // The value is cast to int32, so FF FF FF FF becomes -1.
  return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                              uint32_t{b[3]} << 24);
}

int AttributeIndex::Locate(tables::DbaseTable& table, int64_t number) {
  // Two attempts are made. The entry must lie within 1..RecordCount, and the record must be
  // readable, not deleted and carry the same CISLO. For example, a stale entry that points at a
  // record now numbered 9 triggers a rebuild, and the second attempt answers from memory.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!EnsureOpen(table)) return -1;
    const int64_t entry = Entry(number);
    if (entry >= 1 && entry <= table.RecordCount()) {
      const int record = static_cast<int>(entry - 1);
      if (table.Go(record) && !table.IsDeleted() && RecordNumberOf(table) == number) {
        return record;
      }
    }
    // This also covers a build that EnsureOpen ran during this same call.
    if (rebuilt_) return -1;
    Build(table);
  }
  return -1;
}

}  // namespace lhx::vector_import
