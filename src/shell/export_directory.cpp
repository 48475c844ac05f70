/*
 * These helpers place an export in an ISHULXML directory. They choose where the operator's
 * directory dialog starts, create the target directory and copy the DTD there as {lhc_kod}.dtd.
 * Each failure is shown through platform::Ui() and returned as nullopt or false, and a cancelled
 * dialog is returned as nullopt.
 */
#include "shell/export_directory.h"

#include <system_error>

#include "framework/file_utils.h"
#include "framework/text_utils.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::shell {

namespace fs = std::filesystem;

fs::path IshulXmlDirectory(const fs::path& chosen) {
  const std::string& text = chosen.native();
  // The last nine characters are compared without regard to case. For example, "/data/ishulxml" is
  // returned unchanged, while "/data" becomes "/data/ISHULXML".
  if (text.size() >= 9 && UpperAscii(text.substr(text.size() - 9)) == "/ISHULXML") return chosen;
  return fs::path(text + "/ISHULXML");
}

std::string StartDirectory(const std::string& configured) {
  // An empty setting, a bare "C:" or "C:\", or a directory that does not exist falls back to the
  // home directory.
  if (configured.empty() || SameTextAscii(configured, "C:") || SameTextAscii(configured, "C:\\") ||
      !platform::DirectoryExists(platform::NativePath(configured))) {
    return platform::HomeDirectory();
  }
  return configured;
}

std::optional<fs::path> MakeExportDirectory(const fs::path& chosen) {
  const fs::path dir = IshulXmlDirectory(chosen);
  std::error_code error;
  // Any error from creating the directory is ignored here. The is_directory check alone decides,
  // so a directory that already exists passes.
  fs::create_directories(dir, error);
  if (!fs::is_directory(dir, error)) {
    platform::Ui().ShowMessage(platform::W("Nelze vytořit adresář \"") + platform::FromFsPath(dir) +
                               "\".");
    return std::nullopt;
  }
  return dir;
}

std::optional<fs::path> ChooseExportDirectory(const std::string& start) {
  const std::string chosen = platform::Ui().ChooseDirectory(
      platform::W("Vyhledej adresar kam bude vyexportován ISHULXML."), StartDirectory(start),
      "*.*");
  // The "nothing chosen" sentinel becomes nullopt, which the export treats as a cancel.
  if (chosen == platform::kNothingChosen) return std::nullopt;
  return platform::ToFsPath(chosen);
}

bool CopyDtd(const fs::path& dtd_source, const fs::path& dir, const std::string& lhc_kod) {
  const std::string target = platform::FromFsPath(dir / (lhc_kod + ".dtd"));
  int code = 0;
  try {
    code = CopyFileWithCode(platform::FromFsPath(dtd_source), target);
  } catch (const std::system_error& error) {
    // A system_error whose value is zero becomes -1, so it still counts as a failure.
    code = error.code().value() != 0 ? error.code().value() : -1;
  }
  if (code != 0) {
    platform::Ui().ShowMessage(platform::W("Nelze vytvořit soubor \"") + target + "\". Chyba " +
                               std::to_string(code));
    return false;
  }
  return true;
}

}  // namespace lhx::shell
