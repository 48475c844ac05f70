// Preparing the directory an export writes into: the operator's choice, the ISHULXML
// directory under it, and the DTD copied there under the unit's number.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lhx::shell {

// The chosen path unchanged when it already ends in "/ISHULXML" (any case), otherwise with
// "/ISHULXML" appended.
std::filesystem::path IshulXmlDirectory(const std::filesystem::path& chosen);

// Asks for the directory (caption "Vyhledej adresar kam bude vyexportován ISHULXML.", mask
// "*.*", starting in `start`, or the home directory when that does not exist); none when
// the operator cancelled. The chooser's text becomes the path here.
std::optional<std::filesystem::path> ChooseExportDirectory(const std::string& start);

// Creates the ISHULXML directory for a path already chosen; none after the message above.
std::optional<std::filesystem::path> MakeExportDirectory(const std::filesystem::path& chosen);

// Copies the DTD source to {dir}/{lhc_kod}.dtd; false after "Nelze vytvořit soubor
// "{dir}/{lhc_kod}.dtd". Chyba {code}".
bool CopyDtd(const std::filesystem::path& dtd_source, const std::filesystem::path& dir,
             const std::string& lhc_kod);

// A start directory of "C:" or "C:\", or one that does not exist, is the home directory.
std::string StartDirectory(const std::string& configured);

}  // namespace lhx::shell
