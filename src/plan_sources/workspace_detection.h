// Recognising which kind of plan data lies in a plan directory: LHP160 record files, the
// standard's FST files or the Paradox plan tables of the 1997 or 1998 layout. The tests run in
// a fixed order and a later match overrides an earlier one, so a directory holding Paradox
// tables beside other files is a Paradox plan.
#pragma once

#include <cstdint>
#include <string>

namespace lhx::plan_sources {

// The source kinds (DruhZdroje of every element of a loaded plan).
enum SourceKind : uint8_t {
  kZdrojLHP160 = 0,
  kZdrojRux97 = 1,
  kZdrojRux98 = 2,
  kZdrojStandard97 = 3,
  kZdrojStandard98 = 4,
  kZdrojAlias = 5,
  kZdrojNeznamy = 7,
  kZdrojStandard2000 = 8,
  kZdrojDEZOracle = 9,
};

// The directory text as the detection uses it: trimmed, one trailing backslash (or slash)
// dropped.
std::string NormalizePlanDirectory(const std::string& text);

struct DetectedSource {
  uint8_t kind = kZdrojNeznamy;
  // The unit number read from the LHP160 file names or from LHC.DB; -1 when not read.
  int lhc_kod = -1;
};

// Detects the source kind of the (normalized) directory text; it only reads, so a look
// around directories may use it (the workspace's opening finishes an interrupted import
// first). LHP160 files of a second unit are reported ("V adresáři {dir}jsou data lhc č.{a} i
// lhc č.{b}. Načítám pouze lhc č.{a} .") and ignored. A damaged LHC.DB throws the table
// engine's error.
DetectedSource DetectSource(const std::string& directory);

// The file of that name in the directory, matched without regard to case; empty when none.
std::string FindFileNoCase(const std::string& directory, const std::string& name);

}  // namespace lhx::plan_sources
