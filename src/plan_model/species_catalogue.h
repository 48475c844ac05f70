// The species catalogue built into the plan model: growth group and increment class of a
// species abbreviation, the conifer test, and the names of groups and classes.
#pragma once

#include <string>
#include <string_view>

namespace lhx::plan_model {

// The growth group (0 to 13) of an abbreviation cut to its first three characters, with the
// letters a to z upper-cased and a two-character text given a trailing blank; 14 when the
// catalogue does not know it (also for texts of fewer than two characters).
int GrowthGroupOf(std::string_view abbreviation);
// The increment class (0 to 4) looked up like GrowthGroupOf but without cutting, so a text of
// four or more characters never matches; class 4 when nothing matches.
int IncrementClassOf(std::string_view abbreviation);

// "SM", "BO", ... "KR" for growth groups 0 to 13, "XXX" for any other value.
std::string GrowthGroupName(int group);
// The species key of the growth tables: "SM", "BO", "BK", "DB" for increment classes 0 to 3,
// "XXX" for any other value.
std::string IncrementClassKey(int increment_class);

// Conifers are the growth groups SM, BO, MD, JD (below 4) and DG (12).
bool IsConiferGroup(int group);
// The conifer test of an abbreviation by its growth group.
bool IsConifer(std::string_view abbreviation);

}  // namespace lhx::plan_model
