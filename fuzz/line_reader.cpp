// Runs the line reader and the number parsers it rests on over arbitrary bytes. The first
// byte chooses the reads; the rest is the line.
#include "framework/line_reader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/number_text.h"
#include "platform/number_settings.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // At least one byte is needed for the mode.
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

  lhx::TCtiRadekClass reader(line);
  // The 600-step cap ends the loop when reads stop advancing, for example Take(0) or Back.
  for (int step = 0; step < 600 && !reader.AtEnd(); ++step) {
    // Each step uses a 2-bit field of mode, cycling every four steps. For mode 0x1B, steps 0 to 3
    // choose cases 3, 2, 1 and 0.
    switch ((mode >> (2 * (step % 4))) & 3) {
      case 0:
        reader.ReadInt();
        break;
      case 1:
        reader.ReadFloat();
        break;
      case 2:
        reader.TakeUntilAny(";, ");
        break;
      default:
        reader.SkipBlanks();
        reader.Take(step % 7);
        if (step % 5 == 0) reader.Back();
        break;
    }
    Check(reader.Position() >= 0 && reader.Position() <= lhx::TCtiRadekClass::kLastPosition + 1);
  }

  // Bit 0 of mode also chooses the decimal separator: a comma when it is odd, a point when it is
  // even.
  lhx::platform::SetDecimalSeparator(mode & 1 ? ',' : '.');
  double value = 0;
  if (lhx::TryTextToFloat(line, value)) {
    Check(std::isfinite(value));
    double back = 0;
    // Text written by FloatToText must parse again, and the scientific form is always 23
    // characters long.
    Check(lhx::TryTextToFloat(lhx::FloatToText(value), back));
    Check(lhx::FloatToScientificText(value).size() == 23);
  }
  if (lhx::ParseFixedFloat(line, value)) Check(std::isfinite(value));
  std::int64_t integer = 0;
  // The result is ignored; only the absence of a crash is tested.
  lhx::TryTextToInt(line, integer);
  return 0;
}
