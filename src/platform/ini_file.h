// INI files with the usual Windows semantics: "[section]" headers, "key=value" entries,
// ";" comment lines. Section and key names compare without regard to the case of ASCII
// letters; blanks and tabs around names and values are ignored, and a value enclosed in a
// matching pair of double or single quotes loses them. Values are bytes (Windows-1250 in
// this program) and are never converted. Both CRLF and LF files are read; files are written
// with CRLF. When a section name occurs more than once, the first such section answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lhx::platform {

using IniValues = std::vector<std::pair<std::string, std::string>>;

// The parsed lines of one INI file. Every line is kept as read, so that writing a value
// changes only the line of that value and the file keeps its comments and order.
class IniDocument {
 public:
  static IniDocument Parse(std::string_view text);

  // The value of the key, or nothing when the section or the key is missing (a line of the
  // section without "=" counts as missing, as under Windows).
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // Every entry of the section in file order; a line without "=" gives its text as key and
  // an empty value.
  IniValues SectionValues(std::string_view section) const;
  // The section names in file order, each once.
  std::vector<std::string> Sections() const;

  // Sets the value: replaces the key's line, or adds the key after the section's last entry,
  // or adds the section at the end of the file. Throws std::invalid_argument when the
  // section, key or value cannot be written as one line that reads back the same (a line
  // break anywhere, "=" in the key, "]" in the section, an empty key).
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The file text: every line followed by CRLF.
  std::string ToText() const;

 private:
  enum class Kind { kOther, kSection, kEntry, kKeyOnly };
  struct Line {
    std::string text;  // the line as in the file, without its line break
    Kind kind = Kind::kOther;
    std::string name;   // section name, or key
    std::string value;  // value of an entry
  };

  // Index of the first header of the section, or lines_.size().
  size_t FindSection(std::string_view section) const;

  std::vector<Line> lines_;
};

// One INI file on disk, named by a Windows-1250 path. Every read parses the file anew (a
// missing or unreadable file reads as empty), so several IniFile objects and other programs
// may share the file.
class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // A decimal integer, "$" or "0x" before hexadecimal digits; the default when the value is
  // missing or not an integer in 32-bit range.
  int ReadInteger(std::string_view section, std::string_view key, int default_value) const;
  // ReadInteger(...) != 0, as Windows programs store Booleans ("1"/"0"); a value that is no
  // integer gives the default.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;
  IniValues ReadSectionValues(std::string_view section) const;
  std::vector<std::string> ReadSections() const;

  // Writes one value, keeping every other line of the file; creates the file and the
  // section when missing. Throws std::runtime_error naming the file when it cannot be
  // written, and std::invalid_argument as IniDocument::Set.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  IniDocument Load(bool for_writing = false) const;
  void Save(const IniDocument& document) const;

  std::string path_;
};

}  // namespace lhx::platform
