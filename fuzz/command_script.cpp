// Runs arbitrary bytes as a command script against a fresh world. Lines that would write files
// (SaveToFile) or read other scripts (CALL) are dropped, so the target never touches the disk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/class_registry.h"
#include "framework/text_utils.h"
#include "framework/world.h"
#include "geometry/register_geometry.h"
#include "platform/event_queue.h"
#include "platform/scripted_ui.h"
#include "scripts/command_line.h"
#include "scripts/register_scripts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A function-local static runs the registration once per process; later inputs reuse it.
  static const bool registered = [] {
    lhx::RegisterFrameworkClasses();
    lhx::RegisterToolAndWorldClasses();
    lhx::RegisterGeometryClasses();
    lhx::RegisterScriptClasses();
    return true;
  }();
  (void)registered;
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::TWCSWorld world;
  // The world is made current before the interpreter exists and is reset to null before the local
  // world is destroyed on return.
  lhx::SetWorld(&world);
  {
    // The inner scope destroys the interpreter while the world is still current.
    lhx::TCommandLine interpreter;
    interpreter.SetByDDE(true);
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // Using <= hands on the text after the last newline too, so empty input or input ending in
    // '\n' yields a final empty line.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      const std::string upper = lhx::UpperAscii(line);
      // The words are searched anywhere in the upper-cased line, so a line containing any of them,
      // even inside a longer word, is dropped whole.
      if (upper.find("SAVETOFILE") == std::string::npos &&
          upper.find("LOADFROMFILE") == std::string::npos &&
          upper.find("CALL") == std::string::npos && upper.find("FILENAME") == std::string::npos) {
        interpreter.SetNextLine(line);
      }
      start = end + 1;
    }
    // All kept lines are queued first and then run in one Execute; posted events are delivered
    // afterwards.
    interpreter.Execute();
    lhx::platform::DeliverPostedEvents();
  }
  lhx::SetWorld(nullptr);
  return 0;
}
