/*
 * Decodes attribute-value references into Windows-1250, and turns an exchange file's bytes into
 * Windows-1250 text. A numeric reference is encoded as UTF-8 and then converted by the platform
 * functions. Windows1250Source's constructor reads the first block and picks the encoding from it.
 * Read hands out ready_ and calls Fill once ready_ is used up. Fill reads the next block and
 * converts it, holding back a UTF-8 sequence cut at the block's end.
 */
#include "islhc/xml_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/text_encoding.h"

namespace lhx::islhc {
namespace {

// Example: 0x10D takes the two-byte branch, giving 0xC0|4 = 0xC4 and then 0x80|0x0D = 0x8D.
void AppendUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The length of the valid UTF-8 sequence at `p`, 0 when it is malformed.
size_t Utf8SequenceLength(std::string_view text, size_t p) {
  const auto c = static_cast<unsigned char>(text[p]);
  // The lead byte fixes the length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4. A
  // continuation byte gives 0.
  size_t length = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 0;
  // A sequence running past the end of `text` also gives 0, which Fill uses to spot a character
  // cut by a block end.
  if (length == 0 || p + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[p + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The Windows-1250 form of one UTF-8 character; false when the code page lacks it.
bool Windows1250Char(std::string_view utf8, std::string& out) {
  const std::string converted = platform::Win1250FromUtf8(utf8);
  // A character is accepted only when converting back gives the same UTF-8 bytes, so a conversion
  // that substitutes another character is refused.
  if (platform::Utf8FromWin1250(converted) != utf8) return false;
  out += converted;
  return true;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The encoding named in the declaration at the start of the text; empty when none.
std::string DeclaredEncoding(std::string_view text) {
  if (text.substr(0, 5) != "<?xml") return {};
  // Lowering lets "UTF-8" match "utf-8". Without "?>" the declaration runs to the end of the text
  // held.
  const std::string declaration = Lower(text.substr(0, text.find("?>")));
  const size_t at = declaration.find("encoding");
  if (at == std::string::npos) return {};
  const size_t open = declaration.find_first_of("\"'", at);
  if (open == std::string::npos) return {};
  const size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string::npos) return {};
  return declaration.substr(open + 1, close - open - 1);
}

bool NamedReference(std::string_view name, std::string& out) {
  static const std::pair<std::string_view, char> kEntities[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [entity, c] : kEntities) {
    if (name == entity) {
      out.push_back(c);
      return true;
    }
  }
  return false;
}

bool CharacterReference(std::string_view digits, std::string& out) {
  // After '#', a leading x or X selects hexadecimal; "x10D" and "269" both give 0x10D.
  const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
  if (hex) digits.remove_prefix(1);
  // Eight digits keep the value within uint32_t before the range check below.
  if (digits.empty() || digits.size() > 8) return false;
  uint32_t cp = 0;
  for (char c : digits) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : hex && std::isxdigit(static_cast<unsigned char>(c))
                      ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                      : -1;
    if (d < 0) return false;
    cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
  }
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  std::string utf8;
  AppendUtf8(cp, utf8);
  return Windows1250Char(utf8, out);
}

}  // namespace

bool DecodeXmlValue(std::string_view raw, std::string& out, std::string& error) {
  out.clear();
  out.reserve(raw.size());
  for (size_t p = 0; p < raw.size(); ++p) {
    if (raw[p] != '&') {
      out.push_back(raw[p]);
      continue;
    }
    // A reference runs to the next ';'. Without one, decoding fails and the error quotes up to 12
    // bytes from the '&'.
    const size_t end = raw.find(';', p);
    const std::string_view name =
        end == std::string_view::npos ? raw.substr(p + 1) : raw.substr(p + 1, end - p - 1);
    const bool ok = end != std::string_view::npos &&
                    (name.substr(0, 1) == "#" ? CharacterReference(name.substr(1), out)
                                              : NamedReference(name, out));
    if (!ok) {
      error = std::string("invalid character reference \"") +
              std::string(raw.substr(p, std::min<size_t>(raw.size() - p, 12))) + "\"";
      return false;
    }
    p = end;
  }
  return true;
}

Windows1250Source::Windows1250Source(std::istream& in) : in_(in) {
  // The head tells the encoding: a byte-order mark, or the declaration.
  raw_.resize(TextWindow::kBlock);
  // The first block stays in raw_, so Fill converts it together with what follows.
  raw_.resize(in_.Read(raw_.data(), raw_.size()));
  const bool bom = raw_.compare(0, 3, "\xEF\xBB\xBF") == 0;
  const std::string declared = DeclaredEncoding(std::string_view(raw_).substr(bom ? 3 : 0));
  // A byte-order mark wins over the declaration. With no declared encoding, the file is taken as
  // Windows-1250.
  if (bom || declared == "utf-8" || declared == "utf8") {
    utf8_ = true;
    if (bom) {
      raw_.erase(0, 3);
      raw_offset_ = 3;
    }
  } else if (!declared.empty() && declared != "windows-1250" && declared != "cp1250") {
    error_ = "unsupported encoding \"" + declared + "\" (windows-1250 or UTF-8 expected)";
    // Read then gives 0 from its first call, so the text is empty.
    ended_ = true;
  }
}

// Converts what is read so far into ready_; false when nothing more will come.
bool Windows1250Source::Fill() {
  if (ended_) return false;
  const size_t held = raw_.size();
  raw_.resize(held + TextWindow::kBlock);
  raw_.resize(held + in_.Read(raw_.data() + held, TextWindow::kBlock));
  const bool last = raw_.size() == held;
  if (in_.failed()) {
    error_ = "the file cannot be read";
    error_offset_ = raw_offset_ + raw_.size();
    ended_ = true;
    return false;
  }
  if (!utf8_) {
    ready_ += raw_;
    raw_.clear();
    ended_ = last;
    // True while there is text to hand out or more may come, which keeps Read's loop calling.
    return !ready_.empty() || !last;
  }
  size_t p = 0;
  while (p < raw_.size()) {
    if (static_cast<unsigned char>(raw_[p]) < 0x80) {
      ready_.push_back(raw_[p++]);
      continue;
    }
    const size_t length = Utf8SequenceLength(raw_, p);
    // A sequence cut by the end of the block is completed by the next one.
    if (length == 0 && !last && raw_.size() - p < 4) break;
    if (length == 0 || !Windows1250Char(std::string_view(raw_).substr(p, length), ready_)) {
      error_ = length == 0 ? "malformed UTF-8" : "character without a windows-1250 form";
      error_offset_ = raw_offset_ + p;
      ended_ = true;
      // Text converted before the offending byte is still handed out. ended_ stops further
      // reading.
      return !ready_.empty();
    }
    p += length;
  }
  // Only converted bytes are dropped, and raw_offset_ moves with them so error offsets stay file
  // offsets.
  raw_.erase(0, p);
  raw_offset_ += p;
  ended_ = last;
  return !ready_.empty() || !last;
}

size_t Windows1250Source::Read(char* into, size_t size) {
  if (handed_ == ready_.size()) {
    ready_.clear();
    handed_ = 0;
    // Fill can answer true with nothing ready when a block held only a cut sequence, hence the
    // loop.
    while (ready_.empty() && Fill()) {
    }
  }
  const size_t count = std::min(size, ready_.size() - handed_);
  std::copy_n(ready_.data() + handed_, count, into);
  handed_ += count;
  return count;
}

}  // namespace lhx::islhc
