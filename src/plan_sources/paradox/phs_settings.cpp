/*
 * Reads the planning office's edition flags and cadastral setting from phs.ini, and picks the
 * technical-type code list by edition.
 */
#include "plan_sources/paradox/phs_settings.h"

#include "framework/text_utils.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "tables/database.h"

namespace lhx::plan_sources {
namespace {

constexpr const char* kSection = "ObecneParametry";

bool Flag(const platform::IniFile& ini, const char* key) {
  // A missing key reads as "CHYB", which never equals "ANO", so the flag stays off; " ano " counts
  // as set.
  return UpperCase(Trim(ini.ReadString(kSection, key, "CHYB"))) == "ANO";
}

}  // namespace

PhsSettings ReadPhsSettings(const std::filesystem::path& phs_directory) {
  platform::IniFile ini(platform::FromFsPath(tables::FindIgnoringCase(phs_directory, "phs.ini")));
  PhsSettings s;
  s.verze_pro_narodni_park = Flag(ini, "VerzeProNarodniPark");
  s.verze_pro_slp_krtiny = Flag(ini, "VerzeProSLPKrtiny");
  s.verze_pro_krnap = Flag(ini, "VerzeProKRNAP");
  // Kept exactly as written, untrimmed, with "dleDat" when absent.
  s.katastr6mist9mist = ini.ReadString(kSection, "Katastr6mist9Mist", "dleDat");
  return s;
}

std::string TechnicalTypeCodeList(const PhsSettings& settings) {
  return settings.verze_pro_slp_krtiny ? "TechnTyp.db" : "CIS_TETY.DB";
}

}  // namespace lhx::plan_sources
