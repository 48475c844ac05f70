// lhx's start-up inside a program that loaded the driver plugin, done once: the data
// directory beside the plugin (the installed data directory, or the copy beside the plugin in
// the build tree), a user interface that answers every question with its default and passes
// what lhx shows to GDAL's debug messages, the classes of every folder, and the world with its
// main tool and start scripts, as lhx-cli starts.
#pragma once

#include <string>

namespace lhx::gdal_driver {

void StartOnce();
// The last message lhx showed since ForgetShown (Windows-1250), empty when none.
std::string LastMessage();
// Drops what the user interface kept of the last reading.
void ForgetShown();

}  // namespace lhx::gdal_driver
