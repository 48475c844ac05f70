/*
 * Runs a small SQL dialect against the database's Paradox tables. The Parser tokenizes the whole
 * statement up front, and the recursive functions below read tokens from it, turning WHERE clauses
 * into a Condition tree evaluated once per record. SELECT flushes open tables and then streams the
 * table file with ReadParadoxRecords. ALTER TABLE and UPDATE require the table to be closed and
 * hand a Restructure, a field mapping plus an optional per-record transform, to RestructureTable,
 * so both rewrite the whole table.
 */
#include "tables/sql.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "tables/database.h"
#include "tables/restructure.h"
#include "tables/table_error.h"

namespace lhx::tables {

// The first field whose name matches without regard to ASCII case; -1 when none does.
int QueryResult::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (EqualsIgnoringCase(fields[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// Throws for an unknown field name as well as for a row past the end of the result.
const Value& QueryResult::Get(size_t row, std::string_view field) const {
  int index = FieldIndex(field);
  if (index < 0 || row >= rows.size()) {
    throw TableError("", "the query result has no field " + std::string(field) + " in row " +
                             std::to_string(row));
  }
  return rows[row][index];
}

namespace {

// A double-quoted identifier is also a kWord, so it can name a column; a single-quoted text is a
// kString.
struct Token {
  enum Kind { kWord, kString, kNumber, kSymbol, kEnd } kind = kEnd;
  std::string text;
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class Parser {
 public:
  // Tokenizing happens in the constructor, so a badly quoted or unexpected character throws before
  // any parsing.
  explicit Parser(std::string_view text) : text_(text) { Tokenize(); }

  // The message quotes the whole statement.
  [[noreturn]] void Fail(const std::string& what) const {
    throw TableError("", "SQL statement \"" + std::string(text_) + "\": " + what);
  }
  // Indexes past the end are clamped to the last token, which Tokenize always makes kEnd, so
  // parsing functions can look ahead without bounds checks.
  const Token& Peek(size_t ahead = 0) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
  }
  // Like Peek, but it moves on; past the end it keeps returning the kEnd token.
  Token Take() { return tokens_[std::min(pos_++, tokens_.size() - 1)]; }
  // Matches case-insensitively by upper-casing the token, so `word` must be written in upper case.
  bool IsWord(const char* word, size_t ahead = 0) const {
    return Peek(ahead).kind == Token::kWord && Upper(Peek(ahead).text) == word;
  }
  bool AcceptWord(const char* word) {
    if (!IsWord(word)) return false;
    ++pos_;
    return true;
  }
  void ExpectWord(const char* word) {
    if (!AcceptWord(word)) Fail(std::string("expected ") + word + " near \"" + Peek().text + "\"");
  }
  bool AcceptSymbol(const char* symbol) {
    if (Peek().kind == Token::kSymbol && Peek().text == symbol) {
      ++pos_;
      return true;
    }
    return false;
  }
  void ExpectSymbol(const char* symbol) {
    if (!AcceptSymbol(symbol))
      Fail(std::string("expected \"") + symbol + "\" near \"" + Peek().text + "\"");
  }
  // A name may be a bare word or quoted text of either kind, so 'My Table' and "My Table" both
  // work.
  std::string Name() {
    Token t = Take();
    if (t.kind != Token::kWord && t.kind != Token::kString)
      Fail("expected a name near \"" + t.text + "\"");
    return t.text;
  }
  bool AtEnd() const { return Peek().kind == Token::kEnd; }

 private:
  // Whitespace and semicolons are skipped wherever they occur, so a trailing ";" ends the
  // statement cleanly.
  void Tokenize() {
    size_t i = 0;
    while (i < text_.size()) {
      auto c = static_cast<unsigned char>(text_[i]);
      if (std::isspace(c) || c == ';') {
        ++i;
      } else if (c == '\'' || c == '"') {
        size_t end = i + 1;
        std::string value;
        while (true) {
          if (end >= text_.size()) Fail("unterminated quoted text");
          if (text_[end] == static_cast<char>(c)) {
            if (end + 1 < text_.size() && text_[end + 1] == static_cast<char>(c)) {
              value.push_back(static_cast<char>(c));
              end += 2;
              continue;
            }
            break;
          }
          value.push_back(text_[end++]);
        }
        tokens_.push_back({c == '\'' ? Token::kString : Token::kWord, value});
        i = end + 1;
      } else if (std::isdigit(c) || ((c == '-' || c == '.') && i + 1 < text_.size() &&
                                     std::isdigit(static_cast<unsigned char>(text_[i + 1])))) {
        size_t end = i + 1;
        while (end < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[end])) || text_[end] == '.'))
          ++end;
        tokens_.push_back({Token::kNumber, std::string(text_.substr(i, end - i))});
        i = end;
      } else if (std::isalpha(c) || c == '_' || c >= 128) {
        size_t end = i + 1;
        while (end < text_.size()) {
          auto d = static_cast<unsigned char>(text_[end]);
          if (!(std::isalnum(d) || d == '_' || d == '.' || d >= 128)) break;
          ++end;
        }
        tokens_.push_back({Token::kWord, std::string(text_.substr(i, end - i))});
        i = end;
      } else {
        // Two-character operators are taken first; any other character must be one of the single
        // symbols listed, otherwise the statement fails.
        std::string sym(1, static_cast<char>(c));
        if (i + 1 < text_.size()) {
          std::string two = std::string(text_.substr(i, 2));
          if (two == "<>" || two == "<=" || two == ">=" || two == "!=") sym = two;
        }
        if (std::string("(),=<>*!").find(sym[0]) == std::string::npos)
          Fail("unexpected character \"" + sym + "\"");
        tokens_.push_back({Token::kSymbol, sym});
        i += sym.size();
      }
    }
    tokens_.push_back({Token::kEnd, ""});
  }

  std::string_view text_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
};

// WHERE conditions.
struct Operand {
  // A field of 0 or more selects a column of the row; otherwise the literal is used.
  int field = -1;  // a column, or
  Value literal;   // a literal
};

// kCompare uses op, left and right; kAnd, kOr and kNot use only children, and kNot has exactly one
// child.
struct Condition {
  enum Kind { kCompare, kAnd, kOr, kNot } kind = kCompare;
  std::string op;
  Operand left;
  Operand right;
  std::vector<Condition> children;
};

using FieldLookup = std::function<int(const std::string&)>;

// Numbers always become Float values. A qualified column is first looked up whole, then by the
// part after the last dot: "c.Name" finds Name when there is no field called "c.Name". NULL yields
// an operand left as constructed, with field -1.
Operand ParseOperand(Parser& p, const FieldLookup& lookup) {
  Token t = p.Take();
  Operand o;
  if (t.kind == Token::kString) {
    o.literal = Value::Text(t.text);
  } else if (t.kind == Token::kNumber) {
    o.literal = Value::Float(std::strtod(t.text.c_str(), nullptr));
  } else if (t.kind == Token::kWord) {
    if (Upper(t.text) == "NULL") return o;
    std::string name = t.text;
    if (auto dot = name.rfind('.'); dot != std::string::npos && lookup(name) < 0)
      name = name.substr(dot + 1);
    o.field = lookup(name);
    if (o.field < 0) p.Fail("unknown column " + t.text);
  } else {
    p.Fail("expected a column or a value near \"" + t.text + "\"");
  }
  return o;
}

Condition ParseOr(Parser& p, const FieldLookup& lookup);

// NOT applies to one primary only, so NOT a = 1 AND b = 2 negates just the first comparison. IS
// NULL compares the operand with a default right operand, using "=", or "<>" for IS NOT NULL.
Condition ParsePrimary(Parser& p, const FieldLookup& lookup) {
  if (p.AcceptWord("NOT")) {
    Condition c;
    c.kind = Condition::kNot;
    c.children.push_back(ParsePrimary(p, lookup));
    return c;
  }
  if (p.AcceptSymbol("(")) {
    Condition c = ParseOr(p, lookup);
    p.ExpectSymbol(")");
    return c;
  }
  Condition c;
  c.left = ParseOperand(p, lookup);
  if (p.AcceptWord("IS")) {
    bool negate = p.AcceptWord("NOT");
    p.ExpectWord("NULL");
    c.op = negate ? "<>" : "=";
    return c;
  }
  // Any symbol other than the punctuation excluded here is taken as the operator; "!=" is stored
  // as "<>" so Evaluate knows one spelling.
  Token op = p.Take();
  if (op.kind != Token::kSymbol || op.text == "(" || op.text == ")" || op.text == "," ||
      op.text == "*") {
    p.Fail("expected a comparison near \"" + op.text + "\"");
  }
  c.op = op.text == "!=" ? "<>" : op.text;
  c.right = ParseOperand(p, lookup);
  return c;
}

// A chain of ANDs becomes a single node with one child per operand; without AND the primary itself
// is returned. ParseOr does the same one level up, which makes AND bind tighter than OR.
Condition ParseAnd(Parser& p, const FieldLookup& lookup) {
  Condition first = ParsePrimary(p, lookup);
  if (!p.IsWord("AND")) return first;
  Condition c;
  c.kind = Condition::kAnd;
  c.children.push_back(std::move(first));
  while (p.AcceptWord("AND")) c.children.push_back(ParsePrimary(p, lookup));
  return c;
}

Condition ParseOr(Parser& p, const FieldLookup& lookup) {
  Condition first = ParseAnd(p, lookup);
  if (!p.IsWord("OR")) return first;
  Condition c;
  c.kind = Condition::kOr;
  c.children.push_back(std::move(first));
  while (p.AcceptWord("OR")) c.children.push_back(ParseAnd(p, lookup));
  return c;
}

// These kinds are compared as numbers through AsFloat.
bool IsNumeric(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::kInteger:
    case Value::Kind::kFloat:
    case Value::Kind::kBoolean:
    case Value::Kind::kDate:
    case Value::Kind::kTime:
    case Value::Kind::kTimestamp:
      return true;
    default:
      return false;
  }
}

bool Evaluate(const Condition& c, const std::vector<Value>& row) {
  switch (c.kind) {
    case Condition::kAnd:
      return std::all_of(c.children.begin(), c.children.end(),
                         [&](const Condition& x) { return Evaluate(x, row); });
    case Condition::kOr:
      return std::any_of(c.children.begin(), c.children.end(),
                         [&](const Condition& x) { return Evaluate(x, row); });
    case Condition::kNot:
      return !Evaluate(c.children[0], row);
    case Condition::kCompare:
      break;
  }
  // Each side is either the row's column value or the literal.
  const Value& a = c.left.field >= 0 ? row[c.left.field] : c.left.literal;
  const Value& b = c.right.field >= 0 ? row[c.right.field] : c.right.literal;
  int cmp;
  // A blank value equals the empty text and NULL; compared with a number it matches nothing.
  auto blank = [](const Value& v) {
    return v.IsNull() || (v.kind() == Value::Kind::kText && v.text().empty());
  };
  // Two blanks compare as equal. With only one blank side, every comparison is false except "<>":
  // Name = '' matches empty and null names, while Amount > NULL matches nothing.
  if (blank(a) || blank(b)) {
    if (blank(a) && blank(b)) {
      cmp = 0;
    } else {
      return c.op == "<>";
    }
  } else if (IsNumeric(a) || IsNumeric(b)) {
    double x = a.AsFloat();
    double y = b.AsFloat();
    cmp = x < y ? -1 : (x > y ? 1 : 0);
  } else {
    // Otherwise the AsString forms are compared byte by byte, which is case-sensitive.
    std::string x = a.AsString();
    std::string y = b.AsString();
    cmp = x < y ? -1 : (x > y ? 1 : 0);
  }
  if (c.op == "=") return cmp == 0;
  if (c.op == "<>") return cmp != 0;
  if (c.op == "<") return cmp < 0;
  if (c.op == ">") return cmp > 0;
  if (c.op == "<=") return cmp <= 0;
  if (c.op == ">=") return cmp >= 0;
  // An operator outside these six never matches.
  return false;
}

// The statement is parsed completely before any record is read. FlushAll puts the changes of
// tables open in the session on disk first, because the records are then read from the file
// itself.
std::unique_ptr<QueryResult> RunSelect(Database& db, Parser& p) {
  bool distinct = p.AcceptWord("DISTINCT");
  std::vector<std::string> columns;
  bool star = false;
  if (p.AcceptSymbol("*")) {
    star = true;
  } else {
    do {
      columns.push_back(p.Name());
    } while (p.AcceptSymbol(","));
  }
  p.ExpectWord("FROM");
  std::string table_name = p.Name();
  std::filesystem::path path = db.TablePath(table_name);
  db.FlushAll();
  // Only the header is needed to resolve column names while parsing.
  ParadoxHeader header = ReadParadoxHeader(path);
  FieldLookup lookup = [&](const std::string& name) {
    for (size_t i = 0; i < header.fields.size(); ++i) {
      if (EqualsIgnoringCase(header.fields[i].name, name)) return static_cast<int>(i);
    }
    return -1;
  };
  std::vector<int> picked;
  if (star) {
    for (size_t i = 0; i < header.fields.size(); ++i) picked.push_back(static_cast<int>(i));
  } else {
    for (auto& c : columns) {
      std::string name = c;
      if (auto dot = name.rfind('.'); dot != std::string::npos && lookup(name) < 0)
        name = name.substr(dot + 1);
      int index = lookup(name);
      if (index < 0) p.Fail("unknown column " + c);
      picked.push_back(index);
    }
  }
  bool has_where = p.AcceptWord("WHERE");
  Condition where;
  if (has_where) where = ParseOr(p, lookup);
  if (!p.AtEnd()) p.Fail("unexpected \"" + p.Peek().text + "\"");

  auto result = std::make_unique<QueryResult>();
  for (int i : picked) result->fields.push_back(header.fields[i]);
  // Every field is decoded into `row`, not just the selected ones, so WHERE can test columns that
  // are not returned.
  std::vector<Value> row(header.fields.size());
  ReadParadoxRecords(
      path, db.session().passwords(),
      [&](const ParadoxHeader&, const std::function<Value(const uint8_t*, int)>& value,
          const uint8_t* record) {
        for (size_t i = 0; i < row.size(); ++i) row[i] = value(record, static_cast<int>(i));
        if (has_where && !Evaluate(where, row)) return true;
        std::vector<Value> out;
        for (int i : picked) out.push_back(row[i]);
        result->rows.push_back(std::move(out));
        return true;
      });
  if (distinct) {
    // Non-blob fields are ordered by encoding both values and comparing the field bytes, the order
    // an index uses. Blob fields are ordered by their AsString text.
    auto less = [&](const std::vector<Value>& a, const std::vector<Value>& b) {
      for (size_t i = 0; i < a.size(); ++i) {
        const FieldDef& f = result->fields[i];
        if (IsBlobType(f.type)) {
          if (a[i].AsString() != b[i].AsString()) return a[i].AsString() < b[i].AsString();
          continue;
        }
        std::string x(f.size, '\0');
        std::string y(f.size, '\0');
        EncodeField(f, a[i], reinterpret_cast<uint8_t*>(x.data()));
        EncodeField(f, b[i], reinterpret_cast<uint8_t*>(y.data()));
        int c = CompareFieldBytes(f, reinterpret_cast<const uint8_t*>(x.data()),
                                  reinterpret_cast<const uint8_t*>(y.data()));
        if (c != 0) return c < 0;
      }
      return false;
    };
    // DISTINCT sorts the rows and then drops neighbours that are neither less nor greater than
    // each other, so its result comes in that sort order rather than in chain order.
    std::stable_sort(result->rows.begin(), result->rows.end(), less);
    result->rows.erase(
        std::unique(result->rows.begin(), result->rows.end(),
                    [&](const auto& a, const auto& b) { return !less(a, b) && !less(b, a); }),
        result->rows.end());
  }
  return result;
}

// size_arg reads an optional "(n)" and returns n, or `fallback` without parentheses. Further
// numbers are consumed and ignored: DECIMAL(10,2) parses but gives a plain number field.
FieldDef ParseColumnType(Parser& p, const std::string& name) {
  std::string type = Upper(p.Name());
  auto size_arg = [&](int fallback) {
    int size = fallback;
    if (p.AcceptSymbol("(")) {
      Token t = p.Take();
      if (t.kind != Token::kNumber) p.Fail("expected a size for column " + name);
      size = std::atoi(t.text.c_str());
      while (p.AcceptSymbol(",")) p.Take();
      p.ExpectSymbol(")");
    }
    return size;
  };
  // MakeField's invalid_argument becomes a parse error that quotes the statement.
  try {
    if (type == "INTEGER" || type == "INT" || type == "LONGINT")
      return MakeField(name, FieldType::kLong);
    if (type == "SMALLINT" || type == "SHORT") return MakeField(name, FieldType::kShort);
    if (type == "CHAR" || type == "VARCHAR" || type == "CHARACTER" || type == "ALPHA") {
      return MakeField(name, FieldType::kAlpha, static_cast<uint16_t>(size_arg(1)));
    }
    if (type == "DATE") return MakeField(name, FieldType::kDate);
    if (type == "TIME") return MakeField(name, FieldType::kTime);
    if (type == "TIMESTAMP") return MakeField(name, FieldType::kTimestamp);
    if (type == "FLOAT" || type == "REAL" || type == "NUMERIC" || type == "DECIMAL" ||
        type == "NUMBER") {
      size_arg(0);
      return MakeField(name, FieldType::kNumber);
    }
    if (type == "DOUBLE") {
      p.AcceptWord("PRECISION");
      return MakeField(name, FieldType::kNumber);
    }
    if (type == "MONEY") return MakeField(name, FieldType::kCurrency);
    if (type == "BOOLEAN") return MakeField(name, FieldType::kLogical);
    if (type == "AUTOINC") return MakeField(name, FieldType::kAutoInc);
    if (type == "BLOB" || type == "MEMO")
      return MakeField(name, FieldType::kMemo, static_cast<uint16_t>(size_arg(1)));
    if (type == "BYTES")
      return MakeField(name, FieldType::kBytes, static_cast<uint16_t>(size_arg(1)));
  } catch (const std::invalid_argument& e) {
    p.Fail(e.what());
  }
  // Reached by every type name not matched above.
  p.Fail("unknown column type " + type);
}

// Both checks come before any file is rewritten.
void RequireClosed(Database& db, const std::filesystem::path& path, Parser& p) {
  if (db.InUse(path)) p.Fail("the table " + path.filename().string() + " is open; close it first");
  if (db.read_only()) p.Fail("the database is read-only");
}

// Starts from the table's own schema with an identity mapping. ADD appends a field mapped to -1
// (empty); DROP removes the field and its mapping entry at the same position.
void RunAlter(Database& db, Parser& p) {
  p.ExpectWord("TABLE");
  std::string table_name = p.Name();
  std::filesystem::path path = db.TablePath(table_name);
  RequireClosed(db, path, p);
  auto table = ParadoxTable::Open(path, db.session().passwords(), false);
  Restructure change;
  change.schema = table->Schema();
  for (size_t i = 0; i < change.schema.fields.size(); ++i)
    change.source_field.push_back(static_cast<int>(i));
  table.reset();
  do {
    if (p.AcceptWord("ADD")) {
      p.AcceptWord("COLUMN");
      std::string name = p.Name();
      for (const auto& f : change.schema.fields) {
        if (EqualsIgnoringCase(f.name, name)) p.Fail("the table already has a column " + name);
      }
      change.schema.fields.push_back(ParseColumnType(p, name));
      change.source_field.push_back(-1);
    } else if (p.AcceptWord("DROP")) {
      p.AcceptWord("COLUMN");
      std::string name = p.Name();
      auto& fields = change.schema.fields;
      auto it = std::find_if(fields.begin(), fields.end(),
                             [&](const FieldDef& f) { return EqualsIgnoringCase(f.name, name); });
      if (it == fields.end()) p.Fail("the table has no column " + name);
      auto index = static_cast<size_t>(it - fields.begin());
      // Key fields are the first key_field_count ones, so an index below that count is part of the
      // primary key.
      if (index < change.schema.key_field_count)
        p.Fail("column " + name + " is part of the primary key");
      fields.erase(it);
      // Erasing the same position keeps source_field[i] describing fields[i]. Example: dropping
      // field 1 of {0, 1, 2} leaves {0, 2}.
      change.source_field.erase(change.source_field.begin() + static_cast<long>(index));
    } else {
      p.Fail("expected ADD or DROP near \"" + p.Peek().text + "\"");
    }
  } while (p.AcceptSymbol(","));
  if (!p.AtEnd()) p.Fail("unexpected \"" + p.Peek().text + "\"");
  if (change.schema.fields.empty()) p.Fail("a table needs at least one column");
  uint32_t size = 0;
  for (const auto& f : change.schema.fields) size += f.size;
  // The summed field sizes of one record must fit the block size less 6 bytes; with 4 KB blocks
  // that is 4090 bytes.
  if (size > change.schema.block_kilobytes * 1024u - 6) p.Fail("the records would not fit a block");
  RestructureTable(path, db.session().passwords(), change);
}

// Rewrites every record through RestructureTable with an unchanged schema. Records that fail the
// WHERE condition keep their values.
void RunUpdate(Database& db, Parser& p) {
  std::string table_name = p.Name();
  std::filesystem::path path = db.TablePath(table_name);
  RequireClosed(db, path, p);
  ParadoxHeader header = ReadParadoxHeader(path);
  FieldLookup lookup = [&](const std::string& name) {
    for (size_t i = 0; i < header.fields.size(); ++i) {
      if (EqualsIgnoringCase(header.fields[i].name, name)) return static_cast<int>(i);
    }
    return -1;
  };
  p.ExpectWord("SET");
  std::vector<std::pair<int, Operand>> assignments;
  do {
    std::string target = p.Name();
    int index = lookup(target);
    if (index < 0) p.Fail("unknown column " + target);
    p.ExpectSymbol("=");
    assignments.emplace_back(index, ParseOperand(p, lookup));
  } while (p.AcceptSymbol(","));
  bool has_where = p.AcceptWord("WHERE");
  Condition where;
  if (has_where) where = ParseOr(p, lookup);
  if (!p.AtEnd()) p.Fail("unexpected \"" + p.Peek().text + "\"");

  auto table = ParadoxTable::Open(path, db.session().passwords(), false);
  Restructure change;
  change.schema = table->Schema();
  table.reset();
  for (size_t i = 0; i < change.schema.fields.size(); ++i)
    change.source_field.push_back(static_cast<int>(i));
  // Assignments read from the old values, so SET a = b, b = a swaps the two columns. The lambda
  // captures locals by reference, which holds because RestructureTable calls it before this
  // function returns.
  change.transform = [&](const std::vector<Value>& old_values, std::vector<Value>& new_values) {
    if (has_where && !Evaluate(where, old_values)) return;
    for (const auto& [field, operand] : assignments) {
      new_values[field] = operand.field >= 0 ? old_values[operand.field] : operand.literal;
    }
  };
  RestructureTable(path, db.session().passwords(), change);
}

}  // namespace

// Dispatches on the first word. ALTER and UPDATE return null; only SELECT produces a result.
std::unique_ptr<QueryResult> ExecuteSql(Database& database, std::string_view statement) {
  Parser p(statement);
  if (p.AcceptWord("SELECT")) return RunSelect(database, p);
  if (p.AcceptWord("ALTER")) {
    RunAlter(database, p);
    return nullptr;
  }
  if (p.AcceptWord("UPDATE")) {
    RunUpdate(database, p);
    return nullptr;
  }
  p.Fail("only SELECT, ALTER TABLE and UPDATE are understood");
}

}  // namespace lhx::tables
