/*
 * Reads and edits INI text the way Windows profile files behave. IniDocument keeps each line's
 * original text beside its parsed kind, name and value, so an edit rewrites only the line it
 * touches, and comments, blank lines and foreign entries survive. Lookups scan from the first
 * header of a section, compared without regard to ASCII case, up to the next header. IniFile
 * parses the whole file anew for every read, and every write is a Load, Set and Save in that
 * order, with Save replacing the file through a renamed neighbour.
 */
#include "platform/ini_file.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace lhx::platform {
namespace {

bool IsBlank(char c) {
  // The carriage return counts as blank, so CRLF leftovers never reach names or values.
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view TrimView(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char UpperAsciiChar(char c) {
  // Only ASCII letters fold, so section and key names with other letters must match byte for byte.
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAsciiChar(a[i]) != UpperAsciiChar(b[i])) return false;
  }
  return true;
}

// Windows removes one matching pair of quotes around a value it reads.
std::string_view Unquote(std::string_view value) {
  // For "abc" in double quotes or 'abc' in single quotes, the inner abc is answered. Mixed quotes
  // or a lone quote stay as they are.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Decimal, "$hex" or "0xhex", optional sign; nothing when not a 32-bit integer.
std::optional<int> ParseInt32(std::string_view text) {
  text = TrimView(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // "$1F" gives 31 and "-0x10" gives -16. "0x" alone stays decimal and fails on the x.
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  long long magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // from_chars itself accepts a minus, so magnitude < 0 rejects a second sign as in "--5". Any
  // trailing character also fails.
  if (ec != std::errc() || end != text.data() + text.size() || magnitude < 0) return std::nullopt;
  long long value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

[[noreturn]] void ThrowWriteError(const std::string& path, int error) {
  throw std::runtime_error(W("Nelze zapsat soubor \"") + path + "\" (" +
                           Win1250FromUtf8(std::strerror(error)) + ")");
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  size_t start = 0;
  // Each '\n' ends a line, and a '\r' before it is dropped. Text ending in '\n' adds no empty last
  // line, and empty text gives no lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    start = end + 1;

    Line line;
    line.text = std::string(raw);
    std::string_view content = raw;
    // A UTF-8 byte order mark before the first line is kept but not read.
    if (doc.lines_.empty() && content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    content = TrimView(content);
    // Only a ';' at the start of the trimmed line makes a comment.
    if (content.empty() || content.front() == ';') {
      line.kind = Kind::kOther;
    } else if (content.front() == '[' && content.find(']') != std::string_view::npos) {
      line.kind = Kind::kSection;
      line.name = std::string(TrimView(content.substr(1, content.find(']') - 1)));
    } else if (size_t eq = content.find('='); eq != std::string_view::npos) {
      line.kind = Kind::kEntry;
      line.name = std::string(TrimView(content.substr(0, eq)));
      line.value = std::string(Unquote(TrimView(content.substr(eq + 1))));
    } else {
      line.kind = Kind::kKeyOnly;
      line.name = std::string(content);
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

size_t IniDocument::FindSection(std::string_view section) const {
  section = TrimView(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection && SameAscii(lines_[i].name, section)) return i;
  }
  // Answers lines_.size() when the section is absent. Callers start at that value plus one, so
  // their loops then run zero times.
  return lines_.size();
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  key = TrimView(key);
  // Only the first header of that name is searched, and the first line carrying the key decides. A
  // key-only line ends the search with no value.
  for (size_t i = FindSection(section) + 1; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::kSection) break;
    if (SameAscii(line.name, key)) {
      if (line.kind == Kind::kEntry) return line.value;
      if (line.kind == Kind::kKeyOnly) return std::nullopt;
    }
  }
  return std::nullopt;
}

IniValues IniDocument::SectionValues(std::string_view section) const {
  IniValues values;
  for (size_t i = FindSection(section) + 1; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::kSection) break;
    if (line.kind == Kind::kEntry || line.kind == Kind::kKeyOnly) {
      // Key-only lines appear with an empty value, and a repeated key appears once for each of its
      // lines.
      values.emplace_back(line.name, line.value);
    }
  }
  return values;
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Kind::kSection) continue;
    bool seen = false;
    // Names are de-duplicated without regard to case, keeping the first spelling and the file
    // order.
    for (const auto& name : names) seen = seen || SameAscii(name, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = TrimView(section);
  key = TrimView(key);
  // Each rejected input would change how the line reads back. A line break splits it, '=' in the
  // key moves the split, a leading '[' or ';' turns it into a header or comment, and ']' ends a
  // header early.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || key.empty() ||
      key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';' ||
      section.find(']') != std::string_view::npos) {
    throw std::invalid_argument("cannot store the INI entry [" + std::string(section) + "] " +
                                std::string(key) + " as one line");
  }
  Line entry;
  entry.kind = Kind::kEntry;
  entry.value = std::string(value);

  size_t header = FindSection(section);
  if (header == lines_.size()) {
    // A blank line separates the new section from any non-blank text before it.
    if (!lines_.empty() && !TrimView(lines_.back().text).empty()) lines_.push_back(Line{});
    Line head;
    head.kind = Kind::kSection;
    head.name = std::string(section);
    head.text = "[" + head.name + "]";
    lines_.push_back(std::move(head));
    entry.name = std::string(key);
    entry.text = entry.name + "=" + entry.value;
    lines_.push_back(std::move(entry));
    return;
  }
  size_t insert_at = header + 1;
  for (size_t i = header + 1; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (line.kind == Kind::kSection) break;
    if (line.kind == Kind::kEntry || line.kind == Kind::kKeyOnly) {
      if (SameAscii(line.name, key)) {
        // Keep the key as the file spells it.
        line.kind = Kind::kEntry;
        line.value = entry.value;
        // The rewritten line drops the old spacing and any quotes around the value.
        line.text = line.name + "=" + line.value;
        return;
      }
      // Tracks the last entry of the section, so a new key goes after it and before trailing blank
      // lines or comments. In "[A]", "x=1", "", "[B]" the new key lands right after x=1.
      insert_at = i + 1;
    }
  }
  entry.name = std::string(key);
  entry.text = entry.name + "=" + entry.value;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), std::move(entry));
}

std::string IniDocument::ToText() const {
  std::string text;
  for (const Line& line : lines_) {
    text += line.text;
    // Every line ends with CRLF, the last one included, so an LF file becomes CRLF once written.
    text += "\r\n";
  }
  return text;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

IniDocument IniFile::Load(bool for_writing) const {
  const fs::path file = ToFsPath(path_);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Rewriting a file that exists but cannot be read would lose its other entries.
    std::error_code ec;
    // Falls back to EACCES when errno is 0.
    if (for_writing && fs::exists(file, ec)) ThrowWriteError(path_, errno != 0 ? errno : EACCES);
    return IniDocument{};
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return IniDocument::Parse(text);
}

void IniFile::Save(const IniDocument& document) const {
  // Write a neighbour file and rename it over the old one, so that a failed write never
  // leaves the file half written. Where no neighbour can be created (a read-only directory
  // holding a writable file) the file is rewritten in place.
  const fs::path target = ToFsPath(path_);
  const std::string text = document.ToText();
  fs::path temporary = target;
  // The neighbour is the target name plus ".lhx-new" in the same directory, so the rename stays
  // within one file system.
  temporary += ".lhx-new";
  std::error_code ec;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      out.close();
      if (!out) {
        int error = errno;
        fs::remove(temporary, ec);
        ThrowWriteError(path_, error);
      }
      // The old file's permissions carry over to the neighbour. For a new file, status fails and
      // the neighbour keeps its defaults.
      auto permissions = fs::status(target, ec).permissions();
      if (!ec && permissions != fs::perms::unknown) fs::permissions(temporary, permissions, ec);
      fs::rename(temporary, target, ec);
      if (ec) {
        fs::remove(temporary, ec);
        ThrowWriteError(path_, ec.value() != 0 ? ec.value() : EIO);
      }
      return;
    }
  }
  // Reached only when the neighbour could not be opened. trunc empties the file before the write.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) ThrowWriteError(path_, errno != 0 ? errno : EACCES);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) ThrowWriteError(path_, errno != 0 ? errno : EIO);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  auto value = Load().Find(section, key);
  return value ? *value : std::string(default_value);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
  auto value = Load().Find(section, key);
  if (!value) return default_value;
  return ParseInt32(*value).value_or(default_value);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  // Any nonzero integer counts as true. Text that is not an integer, such as "true", yields the
  // default.
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

IniValues IniFile::ReadSectionValues(std::string_view section) const {
  return Load().SectionValues(section);
}

std::vector<std::string> IniFile::ReadSections() const {
  return Load().Sections();
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  IniDocument document = Load(/*for_writing=*/true);
  // Set throws for an entry that cannot be one line before Save runs, so the file is left
  // untouched.
  document.Set(section, key, value);
  Save(document);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace lhx::platform
