// Settings of the plan office that the model reads while it runs; the workspace sets them
// when it opens a plan.
#pragma once

#include <string>

namespace lhx::plan {

// How a forest-office code below 200000 is stored ("dleDat", "Ku6mist", "Ku9mist").
const std::string& Katastr6mist9Mist();
void SetKatastr6mist9Mist(const std::string& setting);

}  // namespace lhx::plan
