/*
 * Locates and reads lhx.ini. Every read and write goes through LhxIniPath. That function answers
 * the path set by SetLhxIniPath when there is one, and otherwise applies LhxIniPathFor to the
 * executable's directory, on every call rather than once. Defaults pass through DefaultValue, so a
 * drive-root start directory becomes the home directory. EnsureLhxIni adds the keys the file
 * lacks, and ReadListSection reads whole sections.
 */
#include "shell/lhx_ini.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "framework/file_utils.h"
#include "framework/text_utils.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::shell {

namespace {

// A function-local static built on first use holds the override; empty means none is set.
std::string& OverriddenPath() {
  static std::string path;
  return path;
}

// The program's directory is the user's own: it may be written and belongs to the user. A
// directory shared by several users (an installation, a common build) keeps its lhx.ini as
// it is, so one user's plan directory never becomes another's start.
bool IsUsersOwn(const std::string& directory) {
  if (directory.empty()) return false;
  const std::string native = platform::ToFsPath(directory).string();
  struct stat status {};
  // Both write permission for the effective user and ownership by that user are required, so a
  // writable directory owned by someone else counts as shared.
  return ::access(native.c_str(), W_OK) == 0 && ::stat(native.c_str(), &status) == 0 &&
         status.st_uid == ::geteuid();
}

}  // namespace

const std::vector<IniKey>& LhxIniKeys() {
  static const std::vector<IniKey> keys{kDataObecne, kData, kManager, kVortaExport, kIsHul};
  return keys;
}

std::string LhxIniPathFor(const std::string& program_directory) {
  const std::string beside = program_directory + "/lhx.ini";
  // An installed program keeps its data apart from its directory: it is shared.
  const bool installed = platform::DataDirectoryFor(program_directory) != program_directory;
  // Only a program that is not installed and sits in a directory of the user's own uses the file
  // beside it. Every other program creates the configuration directory if needed and uses the file
  // there.
  if (!installed && IsUsersOwn(program_directory)) return beside;
  const std::string config = platform::UserConfigDirectory();
  platform::CreateDirectories(config);
  const std::string own = config + "/lhx.ini";
  std::error_code ignored;
  // The copy is made only while the user's file is missing, so it never overwrites the user's own.
  // A failed copy is not reported.
  if (!platform::FileExists(own) && platform::FileExists(beside)) {
    std::filesystem::copy_file(platform::ToFsPath(beside), platform::ToFsPath(own), ignored);
  }
  return own;
}

std::string LhxIniPath() {
  // The rule is applied anew on each call, so clearing the override takes effect at once.
  if (!OverriddenPath().empty()) return OverriddenPath();
  return LhxIniPathFor(platform::ExecutableDirectory());
}

void SetLhxIniPath(const std::string& path) {
  OverriddenPath() = path;
}

std::string DefaultValue(const IniKey& key) {
  // kDataObecne and kVortaExport default to "C:" and kIsHul to "C:\"; all three become the home
  // directory here, while kData's default is kept as written.
  if (SameTextAscii(key.default_value, "C:") || SameTextAscii(key.default_value, "C:\\")) {
    return platform::HomeDirectory();
  }
  return key.default_value;
}

std::string ReadSetting(const IniKey& key) {
  return ReadIniValue(LhxIniPath(), key.section, key.key, DefaultValue(key));
}

void WriteSetting(const IniKey& key, const std::string& value) {
  WriteIniValue(LhxIniPath(), key.section, key.key, value);
}

void RecordOpenedPlan(const std::filesystem::path& directory, bool database) {
  const std::string text = platform::FromFsPath(directory);
  if (database) WriteSetting(kData, "PATH=" + text);
  WriteSetting(kDataObecne, text);
}

void EnsureLhxIni() {
  const std::string file = LhxIniPath();
  platform::IniFile ini(file);
  for (const IniKey& key : LhxIniKeys()) {
    // A control character as fallback tells a missing key from one present with empty text, which
    // an empty fallback could not.
    const std::string marker = "\x01";
    if (ini.ReadString(key.section, key.key, marker) == marker) {
      ini.WriteString(key.section, key.key, DefaultValue(key));
    }
  }
}

std::vector<std::string> ReadListSection(const char* section) {
  const std::string file = LhxIniPath();
  std::vector<std::string> values;
  if (platform::FileExists(file)) {
    platform::IniFile ini(file);
    const auto sections = ini.ReadSections();
    // The section's name is looked for first, so a section that exists but is empty answers an
    // empty list without the message.
    bool present = false;
    for (const std::string& name : sections) present = present || SameTextAscii(name, section);
    if (present) {
      // Only the values are kept, in the file's order; the keys are dropped.
      for (const auto& entry : ini.ReadSectionValues(section)) values.push_back(entry.second);
      return values;
    }
  }
  platform::Ui().ShowMessage(platform::W("Chybí soubor \"") + file +
                             platform::W("\" nebo v něm sekce \"") + section + "\".");
  return values;
}

}  // namespace lhx::shell
