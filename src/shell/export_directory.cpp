#include "shell/export_directory.h"

#include <system_error>

#include "framework/file_utils.h"
#include "framework/text_utils.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::shell {

std::string IshulXmlDirectory(const std::string& chosen) {
  if (chosen.size() >= 9) {
    std::string tail = UpperAscii(chosen.substr(chosen.size() - 9));
    if (tail[0] == '/') tail[0] = '\\';
    if (tail == "\\ISHULXML") return chosen;
  }
  return chosen + "/ISHULXML";
}

std::string StartDirectory(const std::string& configured) {
  if (configured.empty() || SameTextAscii(configured, "C:") || SameTextAscii(configured, "C:\\") ||
      !platform::DirectoryExists(platform::NativePath(configured))) {
    return platform::HomeDirectory();
  }
  return configured;
}

std::optional<std::string> MakeExportDirectory(const std::string& chosen) {
  const std::string dir = IshulXmlDirectory(chosen);
  platform::CreateDirectories(platform::NativePath(dir));
  if (!platform::DirectoryExists(platform::NativePath(dir))) {
    platform::Ui().ShowMessage(platform::W("Nelze vytořit adresář \"") + dir + "\".");
    return std::nullopt;
  }
  return dir;
}

std::optional<std::string> ChooseExportDirectory(const std::string& start) {
  const std::string chosen = platform::Ui().ChooseDirectory(
      platform::W("Vyhledej adresar kam bude vyexportován ISHULXML."), StartDirectory(start),
      "*.*");
  if (chosen == platform::kNothingChosen) return std::nullopt;
  return chosen;
}

bool CopyDtd(const std::string& dtd_source, const std::string& dir, const std::string& lhc_kod) {
  const std::string target = dir + "/" + lhc_kod + ".dtd";
  int code = 0;
  try {
    code = CopyFileWithCode(platform::NativePath(dtd_source), platform::NativePath(target));
  } catch (const std::system_error& error) {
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
