/*
 * Registers "table" and "table-copy". "table" picks the dBASE reader when the extension is .DBF in
 * any case and otherwise reads the file as Paradox. It writes either the field list or every
 * record as CSV, with CRLF line ends, and converts each text from Windows-1250 to UTF-8. Both
 * commands run their bodies through Run, which turns any std::exception into a message on standard
 * error and exit status 1.
 */
#include "cli/table_commands.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "tables/dbase_table.h"
#include "tables/paradox_table.h"
#include "tables/restructure.h"
#include "tables/table_error.h"

namespace lhx::cli {
namespace {

struct TableOptions {
  std::string file;
  std::string output;
  std::string password;
  bool schema = false;
};

// One CSV field (RFC 4180): quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& utf8) {
  // A field with no comma, quote, CR or LF is written bare.
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string out = "\"";
  for (char c : utf8) {
    // Each quote is doubled and the whole field is wrapped in quotes, so a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

void WriteRow(std::ostream& out, const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out << ',';
    out << CsvField(cells[i]);
  }
  // Every row ends with CRLF, including the header row.
  out << "\r\n";
}

std::string CsvValue(const tables::Value& v) {
  using Kind = tables::Value::Kind;
  switch (v.kind()) {
    case Kind::kNull:
      // A null value becomes an empty field, so it cannot be told apart from empty text.
      return {};
    case Kind::kBoolean:
      return v.AsBoolean() ? "true" : "false";
    case Kind::kText:
      return platform::Utf8FromWin1250(v.text());
    case Kind::kBytes: {
      std::string hex;
      // Each byte becomes two uppercase hex digits, so bytes 0x0A 0xFF become "0AFF".
      for (unsigned char c : v.text()) hex += fmt::format("{:02X}", c);
      return hex;
    }
    default:
      return v.AsString();
  }
}

bool IsDbase(const std::filesystem::path& path) {
  // Only the extension decides; any other extension, or none, means Paradox.
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".DBF";
}

std::vector<std::string> Passwords(const std::string& password) {
  // An empty --password means no password at all is tried, not an empty one.
  if (password.empty()) return {};
  return {platform::Win1250FromUtf8(password)};
}

void PrintParadox(const TableOptions& o, std::ostream& out) {
  if (o.schema) {
    tables::ParadoxHeader h = tables::ReadParadoxHeader(o.file);
    WriteRow(out, {"name", "type", "width"});
    for (size_t i = 0; i < h.fields.size(); ++i) {
      const auto& f = h.fields[i];
      // Blob types report their size minus 10, so size 15 gives width 5. BCD reports its decimal
      // count, and every other type reports its size.
      int width = tables::IsBlobType(f.type)
                      ? f.size - 10
                      : (f.type == tables::FieldType::kBcd ? f.bcd_decimals : f.size);
      std::string type = tables::FieldTypeName(f.type);
      // The first key_field_count fields form the key and get " key" after their type name.
      if (i < h.key_field_count) type += " key";
      WriteRow(out, {platform::Utf8FromWin1250(f.name), type, std::to_string(width)});
    }
    return;
  }
  bool header_written = false;
  std::vector<std::string> cells;
  tables::ReadParadoxRecords(
      o.file, Passwords(o.password),
      [&](const tables::ParadoxHeader& h,
          const std::function<tables::Value(const uint8_t*, int)>& value, const uint8_t* record) {
        // The header row is built from the header passed along with the first record.
        if (!header_written) {
          cells.clear();
          for (const auto& f : h.fields) cells.push_back(platform::Utf8FromWin1250(f.name));
          WriteRow(out, cells);
          header_written = true;
        }
        cells.clear();
        for (size_t i = 0; i < h.fields.size(); ++i) {
          cells.push_back(CsvValue(value(record, static_cast<int>(i))));
        }
        WriteRow(out, cells);
        return true;
      });
  // No record reached the callback, so the header is read on its own; the output always has a
  // header row.
  if (!header_written) {
    tables::ParadoxHeader h = tables::ReadParadoxHeader(o.file);
    cells.clear();
    for (const auto& f : h.fields) cells.push_back(platform::Utf8FromWin1250(f.name));
    WriteRow(out, cells);
  }
}

void PrintDbase(const TableOptions& o, std::ostream& out) {
  auto t = tables::DbaseTable::Open(o.file);
  // Damage is reported on standard error, but the records are still printed.
  if (!t->damage().empty()) std::cerr << platform::Utf8FromWin1250(t->damage()) << "\n";
  std::vector<std::string> cells;
  if (o.schema) {
    WriteRow(out, {"name", "type", "width"});
    for (const auto& f : t->fields()) {
      WriteRow(out, {platform::Utf8FromWin1250(f.name), std::string(1, f.type),
                     std::to_string(f.width)});
    }
    return;
  }
  for (const auto& f : t->fields()) cells.push_back(platform::Utf8FromWin1250(f.name));
  WriteRow(out, cells);
  for (int r = 0; r < t->RecordCount(); ++r) {
    // Go moves to record r; IsNull and Text then read that record's fields.
    t->Go(r);
    cells.clear();
    for (const auto& f : t->fields()) {
      std::string text = t->IsNull(f.name) ? std::string() : t->Text(f.name);
      if (f.type == 'L') {
        // A logical value is true when it starts with T, t, Y or y, false for any other non-empty
        // text, and empty when empty.
        text = text.empty()                                                             ? ""
               : (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y') ? "true"
                                                                                        : "false";
      } else if (f.type == 'D' && text.size() == 8) {
        // An eight-character date is split after its 4th and 6th characters, so "12345678" becomes
        // "1234-56-78". Any other length is kept as it is.
        text = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
      }
      cells.push_back(platform::Utf8FromWin1250(text));
    }
    WriteRow(out, cells);
  }
}

// Runs a command body; failures go to standard error and end the command with status 1.
template <typename Body>
void Run(Body&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    // Flushed first, so any partial CSV comes out before the error line.
    std::cout.flush();
    std::cerr << "lhx-cli: " << e.what() << "\n";
    throw CLI::RuntimeError(1);
  }
}

}  // namespace

void AddTableCommands(CLI::App& app) {
  auto options = std::make_shared<TableOptions>();
  CLI::App* table =
      app.add_subcommand("table", "Print a Paradox (.DB) or dBASE (.DBF) table as CSV (UTF-8)");
  table->add_option("FILE", options->file, "the table file")->required();
  table->add_option("--password", options->password, "password of a protected Paradox table");
  table->add_flag("--schema", options->schema,
                  "print the fields (name, type, width) instead of the records");
  table->callback([options] {
    Run([&] {
      // Turned off inside the callback, before any output is written.
      std::ios::sync_with_stdio(false);
      if (IsDbase(options->file)) {
        PrintDbase(*options, std::cout);
      } else {
        PrintParadox(*options, std::cout);
      }
      std::cout.flush();
    });
  });

  // A separate instance, so the values of table-copy and table never mix; schema is unused here.
  auto copy = std::make_shared<TableOptions>();
  CLI::App* table_copy =
      app.add_subcommand("table-copy", "Write a copy of a Paradox table through the engine");
  table_copy->add_option("IN", copy->file, "the table to copy")->required();
  table_copy->add_option("OUT", copy->output, "the new table file")->required();
  table_copy->add_option("--password", copy->password, "password of a protected table");
  table_copy->callback([copy] {
    Run([&] { tables::CopyTable(copy->file, copy->output, Passwords(copy->password)); });
  });
}

}  // namespace lhx::cli
