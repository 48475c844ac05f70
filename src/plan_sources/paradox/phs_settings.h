// The settings of the planning office in phs.ini of the PHS directory: the three edition
// flags and how cadastral codes are stored.
#pragma once

#include <filesystem>
#include <string>

namespace lhx::plan_sources {

struct PhsSettings {
  bool verze_pro_narodni_park = false;
  bool verze_pro_slp_krtiny = false;
  bool verze_pro_krnap = false;
  std::string katastr6mist9mist = "dleDat";
};

// Reads [ObecneParametry] of phs.ini in `phs_directory` (the file name without regard to
// case; a missing file gives the defaults). A flag is set when its value, trimmed and upper
// case, is "ANO".
PhsSettings ReadPhsSettings(const std::filesystem::path& phs_directory);

// The code list of technical types: "TechnTyp.db" in the edition for the Křtiny school
// forest, else "CIS_TETY.DB".
std::string TechnicalTypeCodeList(const PhsSettings& settings);

}  // namespace lhx::plan_sources
