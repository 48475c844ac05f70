// Conversion between the Windows-1250 bytes used inside the program and the encodings met
// at its edges: UTF-8 (terminal, window, file names), code page 852 and code page 867
// (legacy files).
#pragma once

#include <string>
#include <string_view>

namespace lhx::platform {

// Windows-1250 bytes to UTF-8. Every byte maps to one code point; the five bytes that
// Windows-1250 leaves undefined map to the C1 control of the same number, so the
// conversion back restores them.
std::string Utf8FromWin1250(std::string_view text);

// Whether Windows-1250 gives `byte` a character: all bytes but the five it leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98).
bool Win1250Defines(unsigned char byte);

// UTF-8 to Windows-1250. Characters that Windows-1250 cannot hold become '?'; malformed
// UTF-8 sequences are taken byte by byte as Windows-1250.
std::string Win1250FromUtf8(std::string_view text);

// Code page 852 (Latin 2 for DOS) bytes to Windows-1250; characters without a
// Windows-1250 form (box drawing) become '?'.
std::string Win1250FromCp852(std::string_view text);

// Code page 867 (Kamenický) bytes to Windows-1250; bytes that are no Czech or Slovak letter
// in it become '?'.
std::string Win1250FromKamenicky(std::string_view text);

// Windows-1250 bytes to code page 852, for files that a format keeps in Latin 2.
std::string Cp852FromWin1250(std::string_view text);

// The one way a Czech text literal of the UTF-8 source becomes a Windows-1250 string:
// W("Export proveden.").
inline std::string W(std::string_view utf8_literal) {
  return Win1250FromUtf8(utf8_literal);
}

}  // namespace lhx::platform
