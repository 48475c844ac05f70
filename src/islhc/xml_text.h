// The text rules of exchange files that the streaming reader leaves to its user: attribute
// values with their entity and character references decoded into Windows-1250, and the
// file's encoding (Windows-1250 as written by the export, or UTF-8 declared or marked by a
// byte-order mark) brought to Windows-1250.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "islhc/xml_source.h"

namespace lhx::islhc {

// The five predefined entities and decimal or hexadecimal character references decoded.
// False with `error` set (Windows-1250) for an unknown or unterminated reference, or for a
// character that Windows-1250 cannot hold; `out` then holds the text decoded so far.
bool DecodeXmlValue(std::string_view raw, std::string& out, std::string& error);

// The bytes of an exchange file in Windows-1250, as they are read: a UTF-8 file (byte-order
// mark, or encoding="UTF-8" in the declaration) is converted on the way. A file declared in an
// encoding other than Windows-1250 or UTF-8 gives no text; malformed UTF-8 and characters
// outside Windows-1250 end the text where they are met. `error` then tells why, and
// `error_offset` is the file offset of the first offending byte.
class Windows1250Source : public XmlSource {
 public:
  explicit Windows1250Source(std::istream& in);
  size_t Read(char* into, size_t size) override;
  const std::string& error() const { return error_; }
  size_t error_offset() const { return error_offset_; }

 private:
  bool Fill();

  StreamSource in_;
  bool utf8_ = false;
  std::string raw_;        // bytes read from the file and not yet converted
  size_t raw_offset_ = 0;  // the file offset of raw_[0]
  std::string ready_;      // converted text not yet handed out
  size_t handed_ = 0;      // of ready_
  bool ended_ = false;
  std::string error_;
  size_t error_offset_ = 0;
};

}  // namespace lhx::islhc
