// Reading element declarations from a DTD written one declaration per line: the
// "<!ELEMENT" line of an element gives its child tokens, the "<!ATTLIST" lines right after it
// give its attribute names, one per line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lhx::islhc {

// The next token of a DTD line from `pos`: blanks and commas are skipped; "(" is a token of
// its own; otherwise the token runs up to the next blank, ")", "," or ">" (or the line end),
// and `pos` stays on that terminator.
std::string DtdNextToken(std::string_view line, std::size_t& pos);

// What a look-up found.
enum class DtdLookup {
  kFound,
  kNotDeclared,  // no "<!ELEMENT" line names the element
  kBadContent,   // the content is neither a parenthesised list nor EMPTY
};

struct DtdDeclaration {
  DtdLookup result = DtdLookup::kNotDeclared;
  std::vector<std::string> attributes;  // in DTD order
  std::vector<std::string> children;    // child tokens in DTD order, suffixes kept
};

// The lines of a DTD held in memory.
class DtdLines {
 public:
  // Largest DTD accepted; a bigger file is refused rather than read whole.
  static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

  // Reads the file; false when it cannot be opened or is too large (`error` says which).
  bool Load(const std::string& path, std::string& error);
  void SetText(std::string_view text);
  const std::vector<std::string>& Lines() const { return lines_; }

  // Looks up the declaration of `name` (ASCII case ignored).
  DtdDeclaration Find(std::string_view name) const;

 private:
  std::vector<std::string> lines_;
};

// Looks up one element declaration in a DTD file. Reports through the user interface when
// the file cannot be opened ("Soubor ... neexistuje !"), the element is not declared
// ("Nenalezen element ...") or its content is not understood ("Chybný element ...").
class TDTDelement {
 public:
  bool Open(const std::string& file_name);
  // Opens over lines already in memory (the writer reads the DTD once).
  void OpenLines(const DtdLines* lines) { lines_ = lines; }
  bool IsOpen() const { return lines_ != nullptr; }

  void FindElement(const std::string& name);
  const std::vector<std::string>& Attributes() const { return declaration_.attributes; }
  const std::vector<std::string>& Children() const { return declaration_.children; }
  DtdLookup Result() const { return declaration_.result; }
  // Hands the lists over to the caller.
  DtdDeclaration TakeDeclaration() { return std::move(declaration_); }

 private:
  DtdLines own_lines_;
  const DtdLines* lines_ = nullptr;
  DtdDeclaration declaration_;
};

// Shows the message a failed look-up of `name` gives; nothing for a found element.
void ReportDtdLookup(DtdLookup result, const std::string& name);

}  // namespace lhx::islhc
