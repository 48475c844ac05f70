// lhx.ini, the program's configuration file: where it lies and every key the program reads,
// with its default.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lhx::shell {

struct IniKey {
  const char* section;
  const char* key;
  const char* default_value;
};

// [DATABASE] keys.
inline constexpr IniKey kDataObecne{"DATABASE", "DATA_OBECNE", "C:"};
inline constexpr IniKey kData{"DATABASE", "DATA", "path=\\lhs\\data\\zdroj"};
inline constexpr IniKey kManager{"DATABASE", "MANAGER", "ANO"};
inline constexpr IniKey kVortaExport{"DATABASE", "VORTAExport", "C:"};
inline constexpr IniKey kIsHul{"DATABASE", "IS_HUL", "C:\\"};
// Sections read whole, one value per key.
inline constexpr const char* kNacitaneFormaty = "NacitaneFormaty";
inline constexpr const char* kProhledavaneDisky = "ProhledavaneDisky";

// Every single key, in the order above.
const std::vector<IniKey>& LhxIniKeys();

// lhx.ini beside the executable when that directory is the user's own (writable by and
// belonging to the user); otherwise lhx.ini in the user's configuration directory
// ($XDG_CONFIG_HOME/lhx or ~/.config/lhx), started as a copy of the one beside the executable,
// if any.
std::string LhxIniPath();
// Overrides the path (tests, and lhx-cli's --ini); empty restores the rule above.
void SetLhxIniPath(const std::string& path);
// The rule itself, for a given program directory.
std::string LhxIniPathFor(const std::string& program_directory);

// The key's default as this system has it: a start directory of "C:" or "C:\" is the user's
// home directory.
std::string DefaultValue(const IniKey& key);

std::string ReadSetting(const IniKey& key);
void WriteSetting(const IniKey& key, const std::string& value);

// Records the directory of the plan that was opened: DATA_OBECNE, and DATA ("PATH=" and the
// directory) when the plan is a database. The file keeps it as Windows-1250 text.
void RecordOpenedPlan(const std::filesystem::path& directory, bool database);

// Writes the default of every key that lhx.ini lacks, so the file lists them all.
void EnsureLhxIni();

// The values of a list section; when the file or the section is missing, shows
// "Chybí soubor "{file}" nebo v něm sekce "{section}"." and answers an empty list.
std::vector<std::string> ReadListSection(const char* section);

}  // namespace lhx::shell
