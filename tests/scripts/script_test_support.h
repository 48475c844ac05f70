// A world with the framework, geometry and script classes registered and a scripted user
// interface, for the script tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/class_registry.h"
#include "framework/world.h"
#include "geometry/register_geometry.h"
#include "platform/event_queue.h"
#include "platform/scripted_ui.h"
#include "scripts/command_line.h"
#include "scripts/register_scripts.h"

namespace lhx::testing {

inline void RegisterScriptTestClasses() {
  static const bool done = [] {
    RegisterFrameworkClasses();
    RegisterToolAndWorldClasses();
    RegisterGeometryClasses();
    RegisterScriptClasses();
    return true;
  }();
  (void)done;
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ScriptTest : public ::testing::Test {
 protected:
  ~ScriptTest() override {
    platform::DeliverPostedEvents();
    SetWorld(nullptr);
  }

  // Runs the lines in DDE mode (errors go to the output list); answers every output line.
  std::vector<std::string> Run(const std::vector<std::string>& lines) {
    std::vector<std::string> all;
    cl_->SetByDDE(true);
    cl_->on_output = [&all](const std::vector<std::string>& values) {
      all.insert(all.end(), values.begin(), values.end());
    };
    cl_->SetFileName("");
    for (const std::string& line : lines) cl_->SetNextLine(line);
    cl_->Execute();
    cl_->on_output = nullptr;
    return all;
  }

  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  bool registered_ = (RegisterScriptTestClasses(), true);
  std::unique_ptr<TWCSWorld> world_ = std::make_unique<TWCSWorld>();
  bool installed_ = (SetWorld(world_.get()), true);
  std::unique_ptr<TCommandLine> cl_ = std::make_unique<TCommandLine>();
};

}  // namespace lhx::testing
