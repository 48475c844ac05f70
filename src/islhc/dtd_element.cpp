/*
 * Loads a DTD whole into memory as lines and looks up one element declaration at a time. A lookup
 * scans for the element's "<!ELEMENT" line and tokenises its content with DtdNextToken. It then
 * gathers attribute names from the "<!ATTLIST" lines that follow, stopping at the first one that
 * names another element. TDTDelement reads from lines it loads itself or from lines lent by
 * OpenLines, and FindElement needs one of these first.
 */
#include "islhc/dtd_element.h"

#include <fstream>
#include <sstream>

#include "framework/kasor_error.h"
#include "framework/text_utils.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::islhc {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() && line.substr(0, prefix.size()) == prefix;
}

// The token that names the element of a declaration line: from the eleventh character on.
std::string DeclaredName(std::string_view line) {
  // "<!ELEMENT" has nine characters, so index 10 is just past the blank after it: "<!ELEMENT PSK
  // (ETZ+)>" gives "PSK".
  std::size_t pos = 10;
  if (pos > line.size()) return {};
  return DtdNextToken(line, pos);
}

}  // namespace

std::string DtdNextToken(std::string_view line, std::size_t& pos) {
  // A start past the end is clamped, so the token comes back empty and `pos` rests at the line
  // end.
  if (pos > line.size()) pos = line.size();
  while (pos < line.size() && (IsBlank(line[pos]) || line[pos] == ',')) ++pos;
  if (pos < line.size() && line[pos] == '(') {
    ++pos;
    return "(";
  }
  const std::size_t start = pos;
  while (pos < line.size()) {
    const char c = line[pos];
    if (IsBlank(c) || c == ')' || c == ',' || c == '>') break;
    ++pos;
  }
  return std::string(line.substr(start, pos - start));
}

bool DtdLines::Load(const std::string& path, std::string& error) {
  lines_.clear();
  std::ifstream in(platform::ToFsPath(path), std::ios::binary);
  if (!in) {
    error = "Soubor " + path + " neexistuje !";
    return false;
  }
  std::string text;
  char buffer[65536];
  // The last short read sets failbit, but gcount() is still above zero, so the tail is appended
  // too. The size check runs after every chunk, so at most kMaxBytes plus one buffer is held.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
      error = "Soubor " + path + platform::W(" je příliš velký pro DTD");
      return false;
    }
  }
  SetText(text);
  return true;
}

void DtdLines::SetText(std::string_view text) {
  lines_.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // CRLF files lose their carriage return here; otherwise it would end the last token of the
    // line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = end + 1;
  }
}

DtdDeclaration DtdLines::Find(std::string_view name) const {
  DtdDeclaration found;
  std::size_t index = 0;
  for (; index < lines_.size(); ++index) {
    const std::string& line = lines_[index];
    if (StartsWith(line, "<!ELEMENT") && SameTextAscii(DeclaredName(line), name)) break;
  }
  if (index == lines_.size()) return found;  // not declared

  const std::string& line = lines_[index];
  std::size_t pos = 10;
  DtdNextToken(line, pos);  // the name again, to reach the content
  std::string content = DtdNextToken(line, pos);
  // Children are read until a call no longer moves `pos`, which happens at ")": "(ETZ+, B*)>"
  // gives "ETZ+" and "B*".
  if (content == "(") {
    for (;;) {
      const std::size_t before = pos;
      std::string token = DtdNextToken(line, pos);
      if (pos == before) break;
      found.children.push_back(std::move(token));
    }
  } else if (!SameTextAscii(content, "EMPTY")) {
    found.result = DtdLookup::kBadContent;
    return found;
  }
  found.result = DtdLookup::kFound;

  for (++index; index < lines_.size(); ++index) {
    const std::string& attribute_line = lines_[index];
    // Lines other than "<!ATTLIST" are passed over, so comments or blank lines may sit between the
    // attribute lines.
    if (!StartsWith(attribute_line, "<!ATTLIST")) continue;
    std::size_t p = 10;
    if (p > attribute_line.size()) break;
    if (!SameTextAscii(DtdNextToken(attribute_line, p), name)) break;
    // Only the first token after the element name is taken: one attribute per line.
    found.attributes.push_back(DtdNextToken(attribute_line, p));
  }
  return found;
}

void ReportDtdLookup(DtdLookup result, const std::string& name) {
  switch (result) {
    case DtdLookup::kFound:
      break;
    case DtdLookup::kNotDeclared:
      platform::Ui().ShowMessage("Nenalezen element " + name);
      break;
    case DtdLookup::kBadContent:
      platform::Ui().ShowMessage(platform::W("Chybný element ") + name);
      break;
  }
}

bool TDTDelement::Open(const std::string& file_name) {
  std::string error;
  // Cleared first, so a failed open leaves the element closed even if an earlier open had
  // succeeded.
  lines_ = nullptr;
  if (!own_lines_.Load(file_name, error)) {
    platform::Ui().ShowMessage(error);
    return false;
  }
  lines_ = &own_lines_;
  return true;
}

void TDTDelement::FindElement(const std::string& name) {
  // Reset before the throw, so a call on a closed element leaves no lists from an earlier lookup.
  declaration_ = DtdDeclaration{};
  if (lines_ == nullptr) throw KasorError("File not open");
  declaration_ = lines_->Find(name);
  ReportDtdLookup(declaration_.result, name);
}

}  // namespace lhx::islhc
