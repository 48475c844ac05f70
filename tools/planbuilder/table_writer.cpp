/*
 * Wraps the table engine to write a new Paradox table record by record. Fields are set by
 * case-insensitive name into a zeroed buffer, which End appends. Finish, or failing that the
 * destructor, flushes the table.
 */
#include "planbuilder/table_writer.h"

#include <cctype>

#include "plan_sources/paradox/plan_table_schema.h"
#include "planbuilder/plan_description.h"

namespace lhx::planbuilder {
namespace {

// ASCII upper-casing through unsigned char, so bytes above 127 stay as they are.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The table is created, then reopened writable with its password when the schema has one. Field
// names map to their column index upper-cased, and the record buffer matches the header's record
// size.
TableWriter::TableWriter(const std::filesystem::path& path, const tables::TableSchema& schema) {
  tables::ParadoxTable::Create(path, schema);
  std::vector<std::string> passwords;
  if (!schema.password.empty()) passwords.push_back(schema.password);
  table_ = tables::ParadoxTable::Open(path, passwords, true);
  const auto& fields = table_->fields();
  for (size_t i = 0; i < fields.size(); ++i) fields_[Upper(fields[i].name)] = static_cast<int>(i);
  record_.assign(table_->header().record_size, '\0');
}

TableWriter::~TableWriter() {
  if (!finished_) {
    try {
      Finish();
    } catch (...) {
      // A destructor must not throw; Finish reports failures when called directly.
    }
  }
}

bool TableWriter::HasField(std::string_view name) const {
  return fields_.count(Upper(name)) > 0;
}

void TableWriter::Begin() {
  record_.assign(record_.size(), '\0');
}

// An unknown field or a null value leaves the field at its zero bytes, which Begin's reset makes
// null.
void TableWriter::Set(std::string_view field, const tables::Value& value) {
  auto it = fields_.find(Upper(field));
  if (it == fields_.end() || value.IsNull()) return;
  table_->SetValue(record_, it->second, value);
}

void TableWriter::Text(std::string_view field, const std::string& text) {
  if (!text.empty()) Set(field, tables::Value::Text(text));
}

void TableWriter::Int(std::string_view field, long long value) {
  if (value != kNoInt) Set(field, tables::Value::Integer(value));
}

void TableWriter::Number(std::string_view field, double value) {
  if (IsGiven(value)) Set(field, tables::Value::Float(value));
}

void TableWriter::End() {
  table_->Insert(record_);
  ++records_;
}

// finished_ is set before flushing, so a failing Flush is not tried again by the destructor.
void TableWriter::Finish() {
  finished_ = true;
  table_->Flush();
}

void TableWriter::CreateDetailIndex(const std::string& fields) {
  plan_sources::CreateDetailIndex(*table_, fields);
}

}  // namespace lhx::planbuilder
