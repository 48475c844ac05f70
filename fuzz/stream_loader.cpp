// Feeds arbitrary bytes to the element stream reader with the framework and map classes
// registered. The loaded graph is freed again, so leaks and double frees show.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/class_registry.h"
#include "framework/kasor_error.h"
#include "geometry/register_geometry.h"
#include "persistence/stream_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    lhx::RegisterFrameworkClasses();
    lhx::RegisterGeometryClasses();
    return true;
  }();
  (void)registered;
  lhx::persistence::StreamReader reader;
  try {
    reader.Read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.ksr");
  } catch (const lhx::KasorError&) {
  }
  return 0;
}
