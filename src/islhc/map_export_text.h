// The text rules of map geometry in the exchange file: points, angles and the substitution of
// the kinds of map objects from "SubstituceDruhu.ini".
#pragma once

#include <array>
#include <string>

#include "platform/ini_file.h"

namespace lhx {
class TElement;
class TTextElement;
}  // namespace lhx

namespace lhx::islhc {

// A model point (x, y) as |y| "$" |x|, each with 6 decimals and a decimal point: the model
// holds S-JTSK coordinates with reversed signs, so this is S-JTSK X followed by Y.
std::string MapPointText(double x, double y);
// Appends MapPointText(x, y) to `out`.
void AppendMapPoint(std::string& out, double x, double y);

// The text of a text object as written: texts of blocks in code page 852 or 867 are converted
// to Windows-1250 here, on output, and the map keeps them as they were read. Bytes that
// Windows-1250 leaves undefined and control characters other than tab, line feed and carriage
// return would make the file ill-formed and become '?'.
std::string ExportedMapText(TTextElement& text);

// An angle property in radians as the exchange file wants it: reduced to one turn, a negative
// angle counted back from a full turn, with 2 decimals.
std::string MapAngleText(double radians);

// The direction of the point symbol of a line: the line's angle plus a quarter turn, reduced
// by whole turns towards zero, with 2 decimals.
std::string LineSymbolAngleText(double line_angle);

// The replacement kinds of lines, areas, points and texts: the sections [LIN], [ARE], [PNT]
// and [TXT] of an INI file, each entry kind=replacement.
class KindSubstitution {
 public:
  KindSubstitution() = default;
  // Reads the whole file; a missing file means no substitution.
  static KindSubstitution Load(const std::string& ini_path);
  // "SubstituceDruhu.ini" in the program's data directory (beside the executable in the build
  // tree, share/lhx when installed).
  static KindSubstitution LoadFromDataDirectory();

  // The kind written for `object` whose kind is `kind`: the non-empty replacement from the
  // list of the object's type, else `kind` unchanged.
  std::string Apply(TElement& object, const std::string& kind) const;

 private:
  // In the order of the sections: LIN, ARE, PNT, TXT.
  std::array<platform::IniValues, 4> lists_;
};

}  // namespace lhx::islhc
