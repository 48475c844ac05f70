// The few SQL statements the plan database sends, run against a database's directory:
//
//   SELECT * FROM '<path>'                       all records of a table (path absolute or
//                                                relative to the database directory)
//   SELECT [DISTINCT] COL[, COL] FROM T [WHERE (...)]   with =, <>, <, >, <=, >=, AND, OR,
//                                                NOT and parentheses; DISTINCT answers each
//                                                combination once, in ascending order
//   ALTER TABLE T ADD [COLUMN] C TYPE[, ADD ...] / DROP [COLUMN] C
//                                                types INTEGER, SMALLINT, CHAR(n),
//                                                VARCHAR(n), DATE, TIME, TIMESTAMP, FLOAT,
//                                                NUMERIC, MONEY, BOOLEAN, AUTOINC, BLOB(n)
//   UPDATE T SET A = B[, C = 'x'] [WHERE ...]    B a column or a literal
//
// ALTER and UPDATE rewrite the table into a new file that replaces the old one only when
// complete (restructure.h); the table must not be open in a cursor meanwhile.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/paradox_field.h"
#include "tables/value.h"

namespace lhx::tables {

class Database;

class QueryResult {
 public:
  std::vector<FieldDef> fields;
  std::vector<std::vector<Value>> rows;

  int FieldIndex(std::string_view name) const;
  bool HasField(std::string_view name) const { return FieldIndex(name) >= 0; }
  // Throws TableError when the field does not exist.
  const Value& Get(size_t row, std::string_view field) const;
};

std::unique_ptr<QueryResult> ExecuteSql(Database& database, std::string_view statement);

}  // namespace lhx::tables
