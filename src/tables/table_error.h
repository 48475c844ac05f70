// The one exception type of the table engine. Every failure names the file it concerns and,
// where it helps, the record or byte offset, so a damaged plan table can be found and repaired.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace lhx::tables {

class TableError : public std::runtime_error {
 public:
  TableError(const std::filesystem::path& file, const std::string& message)
      : std::runtime_error(file.empty() ? message : file.string() + ": " + message), file_(file) {}
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// A posted record whose primary key is already in the table. Callers catch this one to
// apply rules such as "a species may not carry the same damage kind twice".
class KeyViolation : public TableError {
 public:
  using TableError::TableError;
};

}  // namespace lhx::tables
