// Volumes with and without bark. Stored volumes are always with bark; while the process-wide
// debarked switch is on, the bark-aware volume properties read and write without bark.
#pragma once

#include <string_view>

namespace lhx::plan_model {

// round(volume x 0.90909) for a conifer, round(volume x 0.86956) for a broadleaf, the
// conifer test being the growth group of the abbreviation.
int ObjemBezKury(int volume, std::string_view abbreviation);
// The inverse: round(volume / 0.90909) or round(volume / 0.86956).
int ObjemSKurou(int volume, std::string_view abbreviation);

// A bark-aware property's value for its stored value.
int ReadVolume(int stored, std::string_view abbreviation, bool debarked);
// The value to store when a bark-aware property is written.
int VolumeToStore(int value, std::string_view abbreviation, bool debarked);

}  // namespace lhx::plan_model
