// The text rules of exchange files that the streaming reader leaves to its user: attribute
// values with their entity and character references decoded into Windows-1250, and the
// file's encoding (Windows-1250 as written by the export, or UTF-8 declared or marked by a
// byte-order mark) brought to Windows-1250.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lhx::islhc {

// The five predefined entities and decimal or hexadecimal character references decoded.
// False with `error` set (Windows-1250) for an unknown or unterminated reference, or for a
// character that Windows-1250 cannot hold; `out` then holds the text decoded so far.
bool DecodeXmlValue(std::string_view raw, std::string& out, std::string& error);

struct EncodingCheck {
  bool ok = true;
  std::string error;  // Windows-1250, names the offset of the first offending byte
};

// Brings `text` (a whole file) to Windows-1250 in place: a UTF-8 file (byte-order mark, or
// encoding="UTF-8" in the declaration) is converted; a file declared in an encoding other
// than Windows-1250 or UTF-8, malformed UTF-8 and characters outside Windows-1250 are
// refused, leaving `text` as it was.
EncodingCheck ToWindows1250(std::string& text);

}  // namespace lhx::islhc
