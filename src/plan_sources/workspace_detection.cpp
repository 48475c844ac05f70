/*
 * Decides which kind of plan data a directory holds by running three probes on one DetectedSource
 * in a fixed order: LHP160 numbered record files, the standard's FST files, then the Paradox
 * LHC.DB table. Each probe that recognises its files overwrites kind, so the last match wins.
 * Files are found through case-insensitive listings and are only read.
 */
#include "plan_sources/workspace_detection.h"

#include <fstream>

#include "framework/text_utils.h"
#include "plan_sources/plan_database.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/database.h"
#include "tables/table.h"

namespace lhx::plan_sources {

namespace {

// A column count above this is taken for a damaged header.
constexpr int kMaxHeaderColumns = 10000;

std::string Join(const std::string& directory, const std::string& name) {
  return platform::NativePath(directory + "/" + name);
}

// "1234.01V": digits, a dot, digits and a final "V"; answers the number before the dot.
bool Lhp160FileNumber(const std::string& name, std::string& number) {
  // For "1234.01V", the part before the first dot is "1234" and the extension "01V" minus its last
  // character is "01"; both must be digits. The final character is not checked here, because the
  // caller's "*.*V" mask supplies it.
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  const std::string before = name.substr(0, dot);
  const std::string extension = name.substr(dot + 1);
  if (extension.size() < 2) return false;
  const std::string digits = extension.substr(0, extension.size() - 1);
  if (!IsAllDigits(before) || !IsAllDigits(digits)) return false;
  number = before;
  return true;
}

void DetectLhp160(const std::string& directory, DetectedSource& found) {
  std::string first;
  for (const std::string& name : platform::ListDirectory(platform::NativePath(directory), "*.*V",
                                                         platform::ListWhat::kBoth)) {
    std::string number;
    if (!Lhp160FileNumber(name, number)) continue;
    if (first.empty()) {
      first = number;
      // The first qualifying name in the listing's sorted order fixes the unit. A number under ten
      // digits keeps std::stoi within int, and a longer number gives 0.
      found.lhc_kod = number.size() < 10 ? std::stoi(number) : 0;
    } else if (number != first) {
      // Raised once for each file that belongs to another unit, and that file is skipped.
      platform::Ui().ShowMessage(
          platform::W("V adresáři ") + directory + platform::W("jsou data lhc č.") + first +
          platform::W(" i lhc č.") + number + platform::W(". Načítám pouze lhc č.") + first + " .");
      continue;
    }
    found.kind = kZdrojLHP160;
  }
}

// Whether the header of a standard data file names the column (lines 4 to N+3 after the
// count N on line 3).
bool FstHeaderHasColumn(const std::string& path, const std::string& column) {
  std::ifstream in(platform::ToFsPath(path), std::ios::binary);
  std::string line;
  for (int i = 0; i < 3; ++i) {
    if (!std::getline(in, line)) return false;
  }
  const std::string count_text = Trim(line);
  // At most six digits, so std::stoi cannot overflow. A short file, or an empty or non-numeric
  // count, answers false.
  if (count_text.empty() || count_text.size() > 6 || !IsAllDigits(count_text)) return false;
  const int count = std::stoi(count_text);
  for (int i = 0; i < count && i < kMaxHeaderColumns && std::getline(in, line); ++i) {
    // Header names are compared upper-cased, so the caller passes the column in upper case.
    if (UpperAscii(Trim(line)) == column) return true;
  }
  return false;
}

void DetectStandard(const std::string& directory, DetectedSource& found) {
  if (FindFileNoCase(directory, "PP.FST").empty()) return;
  const std::string jp = FindFileNoCase(directory, "JP.FST");
  if (jp.empty() || !FstHeaderHasColumn(jp, "POR")) {
    found.kind = kZdrojStandard97;
    return;
  }
  // A missing KATALOG.FST leaves first_line empty, and the directory then counts as Standard98.
  std::string first_line;
  const std::string katalog = FindFileNoCase(directory, "KATALOG.FST");
  if (!katalog.empty()) {
    std::ifstream in(platform::ToFsPath(katalog), std::ios::binary);
    std::getline(in, first_line);
  }
  found.kind = Trim(first_line) == "2000" ? kZdrojStandard2000 : kZdrojStandard98;
}

// The number formed by the digits of the text; 0 without digits or with too many.
int DigitsNumber(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // For "LHC 0123" the digits "0123" give 123. Fewer than ten digits keeps std::stoi within int.
  return !digits.empty() && digits.size() < 10 ? std::stoi(digits) : 0;
}

// The lock files of the database engine are left alone: another program may hold them, and
// our table engine neither needs nor honours them.
void DetectParadox(const std::string& directory, DetectedSource& found) {
  if (FindFileNoCase(directory, "OST_POZ.DB").empty()) return;
  tables::Session session;
  session.AddPassword(kPlanTablePassword);
  tables::Database database(session, "PATH=" + platform::NativePath(directory));
  database.SetReadOnly(true);
  tables::Table lhc(database, "LHC.DB");
  lhc.Open();
  // The LHC_PN_PRO field marks the 1998 layout. An empty table leaves lhc_kod at 0, not -1.
  found.kind = lhc.HasField("LHC_PN_PRO") ? kZdrojRux98 : kZdrojRux97;
  lhc.First();
  found.lhc_kod = lhc.Eof() ? 0 : DigitsNumber(lhc.AsString("LHC_KOD"));
  lhc.Close();
}

}  // namespace

std::string NormalizePlanDirectory(const std::string& text) {
  std::string directory = Trim(text);
  // Only one separator is dropped, so "/data/plan//" becomes "/data/plan/".
  if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
    directory.pop_back();
  return directory;
}

std::string FindFileNoCase(const std::string& directory, const std::string& name) {
  const std::vector<std::string> names =
      platform::ListDirectory(platform::NativePath(directory), name, platform::ListWhat::kFiles);
  // The name acts as a mask, so '*' and '?' in it match too. The answer keeps the spelling found
  // on disk.
  return names.empty() ? std::string() : Join(directory, names.front());
}

DetectedSource DetectSource(const std::string& directory) {
  DetectedSource found;
  // ALIAS and DEZ-Oracle are recognised from the text alone. They keep that kind unless the text
  // is also a directory whose files a probe recognises.
  if (directory == "ALIAS") found.kind = kZdrojAlias;
  if (directory.find("DEZ-Oracle") != std::string::npos) found.kind = kZdrojDEZOracle;
  if (directory.empty() || !platform::DirectoryExists(platform::NativePath(directory)))
    return found;
  // Later probes overwrite kind: Paradox beats FST files, which in turn beat LHP160. lhc_kod stays
  // as the LHP160 probe set it unless the Paradox probe runs.
  DetectLhp160(directory, found);
  DetectStandard(directory, found);
  DetectParadox(directory, found);
  return found;
}

}  // namespace lhx::plan_sources
