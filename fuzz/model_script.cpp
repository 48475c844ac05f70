// Builds a model script from arbitrary "name = value" lines and reads it. Separators and drive
// colons are removed, so every description names entries of an empty temporary directory.
#include "scripts/model_script.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/class_registry.h"
#include "framework/list_elements.h"
#include "framework/world.h"
#include "geometry/register_geometry.h"
#include "platform/scripted_ui.h"
#include "scripts/register_scripts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Registration and the directory are done once per process. mkdtemp replaces the XXXXXX with a
  // unique name; if it fails, a fixed path string is used instead.
  static const std::string directory = [] {
    lhx::RegisterFrameworkClasses();
    lhx::RegisterToolAndWorldClasses();
    lhx::RegisterGeometryClasses();
    lhx::RegisterScriptClasses();
    std::string pattern = (std::filesystem::temp_directory_path() / "lhx-fuzz-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string("/nonexistent-lhx-fuzz");
  }();
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  std::string text;
  // For example, "C:\x" becomes "Cx".
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c != '/' && c != '\\' && c != ':') text += c;
  }
  lhx::TStringListElement list;
  // The filtered text becomes the script creator's input lines.
  list.SetNextStringListText(text);
  lhx::TModelScriptCreator creator;
  creator.SetDataDirectory(directory);
  creator.SetInput(&list);
  creator.Execute();
  // The script is declared before the reader, so it is destroyed after the reader that points to
  // it.
  std::unique_ptr<lhx::TModelScript> script(creator.Script());
  lhx::TModelByScriptCreator reader;
  reader.SetInput(script.get());
  reader.Execute();
  // Whatever the reader outputs is owned here and freed when the input ends.
  std::unique_ptr<lhx::TElement> output(reader.GetOutput());
  return 0;
}
