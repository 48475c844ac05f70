/*
 * Holds helpers shared by the plan sources: the unit's edition flags, the directory of the code
 * lists and a lookup of a file by name.
 */
#include "plan_sources/plan_source.h"

#include "plan_model/plan_unit.h"
#include "plan_sources/paradox/phs_settings.h"
#include "platform/file_system.h"

namespace lhx::plan_sources {

void SetEditionFlags(TLHC& unit, const PhsSettings* phs) {
  // The flags are set as the texts "True" and "False"; a null phs sets all three to "False".
  auto text = [](bool on) { return on ? "True" : "False"; };
  unit.SetPropertyText("VVerzeProPark", text(phs != nullptr && phs->verze_pro_narodni_park));
  unit.SetPropertyText("VerzeProSLPKrtiny", text(phs != nullptr && phs->verze_pro_slp_krtiny));
  unit.SetPropertyText("VerzeProKrnap", text(phs != nullptr && phs->verze_pro_krnap));
}

std::string CodeListDirectory(const std::string& setting) {
  // An empty setting selects "ciselnik" under the program's data directory.
  return setting.empty() ? platform::DataDirectory() + "/ciselnik" : setting;
}

std::filesystem::path FindFileNoCase(const std::filesystem::path& directory,
                                     const std::string& name) {
  const std::vector<std::string> names =
      platform::ListDirectory(platform::FromFsPath(directory), name, platform::ListWhat::kFiles);
  // The first name the listing returns is used; an empty path means no file matched.
  return names.empty() ? std::filesystem::path() : directory / platform::ToFsPath(names.front());
}

}  // namespace lhx::plan_sources
