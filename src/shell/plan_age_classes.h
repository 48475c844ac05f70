// The age classes the map window colours the stand groups by, taken from the opened plan.
#pragma once

#include <filesystem>

namespace lhx {
class TElement;
}

namespace lhx::forest_map {
class AgeClasses;
}

namespace lhx::shell {

// Adds the class of every stand group below `plan` (the unit, a compartment or any part of
// the plan's tree) under its designation: the class of the age VEK of its main storey, the
// storey with the greatest share ETAZ_PS (the first of equal ones). A group without storeys
// is left out.
void AddPlanAgeClasses(forest_map::AgeClasses& ages, TElement& plan);

// Reads the Paradox plan database in `directory` (read only, compartment by compartment)
// and adds the classes of all its stand groups; false when it holds no plan tables. The code
// lists are those of `code_lists` ("CISELNIK" in the program's data directory when empty).
bool ReadPlanAgeClasses(forest_map::AgeClasses& ages, const std::filesystem::path& directory,
                        const std::filesystem::path& code_lists = {});

}  // namespace lhx::shell
