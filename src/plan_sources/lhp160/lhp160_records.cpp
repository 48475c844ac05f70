/*
 * Cuts LHP160 data into records: every non-empty line of a record file is one record, with fields
 * D1 to D65 as fixed column ranges from kStart. An optional description file beside it holds fixed
 * blocks of eight lines after a skipped first line. ParseLhp160 gives each record the block taken
 * when its description key last changed. FindLhp160Files chooses and orders a unit's files,
 * ReadLhp160File reads one of them with its description file, and every failure becomes text in
 * problems rather than an exception.
 */
#include "plan_sources/lhp160/lhp160_records.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/text_utils.h"
#include "platform/text_encoding.h"
#include "tables/database.h"

namespace lhx::plan_sources {
namespace {

using platform::W;

// The first position of each field D1 to D65 (1-based); a field ends where the next starts.
constexpr std::array<int, 66> kStart = {
    1,   6,   7,   9,   11,  12,  14,  17,  18,  20,  23,  25,  27,  28,  29,  34,  37,
    41,  44,  47,  52,  55,  57,  60,  63,  67,  69,  71,  73,  74,  78,  81,  86,  88,
    90,  92,  94,  95,  97,  101, 106, 109, 113, 115, 119, 121, 122, 126, 128, 129, 133,
    135, 136, 140, 142, 143, 147, 149, 151, 152, 154, 155, 156, 158, 160, 161};

// Nine lines of one length byte and 88 characters: 9 × 89 = 801 bytes.
constexpr size_t kDescriptionRecord = 801;
constexpr size_t kDescriptionLine = 88;

std::string ReadAll(const std::filesystem::path& path, bool& ok) {
  // Binary mode keeps bytes and line ends as stored; an unopened file gives ok false and empty
  // text.
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream buffer;
  if (ok) buffer << in.rdbuf();
  return buffer.str();
}

// Lines 2 to 9 of description record `index`; a length byte above 88 is taken as 88.
bool DescriptionLines(const std::string& bytes, size_t index, std::vector<std::string>& lines) {
  const size_t at = index * kDescriptionRecord;
  // An incomplete block fails before lines is cleared, so the caller keeps the previous lines.
  if (at + kDescriptionRecord > bytes.size()) return false;
  lines.clear();
  for (size_t i = 1; i < 9; ++i) {
    const size_t line = at + i * (kDescriptionLine + 1);
    const size_t length =
        std::min<size_t>(static_cast<unsigned char>(bytes[line]), kDescriptionLine);
    lines.push_back(bytes.substr(line + 1, length));
  }
  return true;
}

}  // namespace

std::string Lhp160Record::D(int n) const {
  if (n < 1 || n > 65) return {};
  // D(8) reads from index 17 for 20 − 18 = 2 characters; kStart's 66th entry closes D65. A short
  // line gives a shortened or empty field.
  const size_t from = static_cast<size_t>(kStart[n - 1] - 1);
  if (from >= line.size()) return {};
  return line.substr(from, static_cast<size_t>(kStart[n] - kStart[n - 1]));
}

int Lhp160Record::Number(int n) const {
  return DigitsToInt(D(n));
}

std::string Lhp160Record::GroupKey() const {
  return RemoveBlanks(Code3LowerNoZero(D(16)));
}

int Lhp160Record::DescriptionKey() const {
  const std::string dil = D(8);
  // Compartment 12 with D8 starting "a" gives 1200 + 97 = 1297.
  return Compartment() * 100 + (dil.empty() ? 0 : static_cast<unsigned char>(dil[0]));
}

std::vector<Lhp160File> FindLhp160Files(const std::string& directory, int lhc) {
  std::vector<Lhp160File> files;
  std::error_code error;
  // An unreadable directory fills the error code instead of throwing, and yields no files.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0) continue;
    const std::string number = name.substr(0, dot);
    const std::string rest = name.substr(dot + 1);
    // Accepts a final V in either case and a suffix of one to six digits; files of other units are
    // skipped.
    if (rest.size() < 2 || (rest.back() != 'V' && rest.back() != 'v')) continue;
    const std::string suffix = rest.substr(0, rest.size() - 1);
    if (!IsAllDigits(number) || !IsAllDigits(suffix) || suffix.size() > 6) continue;
    if (DigitsToInt(number) != lhc) continue;
    files.push_back({name, DigitsToInt(suffix)});
  }
  // Ordered by suffix value, so "9" comes before "10".
  std::sort(files.begin(), files.end(),
            [](const Lhp160File& a, const Lhp160File& b) { return a.suffix < b.suffix; });
  return files;
}

std::vector<Lhp160Record> ReadLhp160File(const std::string& directory, const Lhp160File& file,
                                         std::vector<std::string>& problems) {
  const std::filesystem::path dir(directory);
  bool ok = false;
  const std::string records = ReadAll(dir / file.name, ok);
  if (!ok) {
    problems.push_back(fmt::format(fmt::runtime(W("Nemohu otevřít soubor LHP160 \"{}\"")),
                                   (dir / file.name).string()));
    return {};
  }
  // "1234.01V" has the description file "123401.tlh".
  const size_t dot = file.name.find('.');
  // The name in either case ("123401.TLH").
  const std::filesystem::path tlh = tables::FindIgnoringCase(
      dir, file.name.substr(0, dot) + file.name.substr(dot + 1, 2) + ".tlh");
  std::error_code error;
  // Without a description file, the records carry no descriptions and no problem is reported.
  if (!std::filesystem::exists(tlh, error))
    return ParseLhp160(records, nullptr, file.suffix, file.name, problems);
  const std::string descriptions = ReadAll(tlh, ok);
  // An unreadable description file is reported and parsed as empty, so every block lookup fails:
  // the records carry no descriptions, and the description problem is added too.
  if (!ok)
    problems.push_back(
        fmt::format(fmt::runtime(W("Nemohu otevřít textový soubor \"{}\"")), tlh.string()));
  return ParseLhp160(records, &descriptions, file.suffix, file.name, problems);
}

std::vector<Lhp160Record> ParseLhp160(const std::string& records, const std::string* descriptions,
                                      int suffix, const std::string& name,
                                      std::vector<std::string>& problems) {
  std::vector<Lhp160Record> out;
  std::vector<std::string> description;
  int last_key = -1;
  size_t next_description = 0;
  bool description_failed = false;
  size_t at = 0;
  // Lines end at LF and a trailing CR is dropped; empty lines are skipped before they can take a
  // description block.
  while (at < records.size()) {
    size_t end = records.find('\n', at);
    if (end == std::string::npos) end = records.size();
    Lhp160Record record;
    record.line = records.substr(at, end - at);
    if (!record.line.empty() && record.line.back() == '\r') record.line.pop_back();
    at = end + 1;
    if (record.line.empty()) continue;
    record.suffix = suffix;
    if (descriptions != nullptr) {
      const int key = record.DescriptionKey();
      // Blocks are taken in order, one per change of key: keys 1297, 1297, 1298, 1297 use blocks
      // 0, 0, 1, 2.
      if (key != last_key) {
        // A missing description record keeps the previous lines.
        if (!DescriptionLines(*descriptions, next_description++, description))
          description_failed = true;
        last_key = key;
      }
      record.description = description;
    }
    out.push_back(std::move(record));
  }
  if (description_failed) problems.push_back(W("Nešel načíst popis file") + " (" + name + ")");
  if (out.empty())
    problems.push_back(
        fmt::format(fmt::runtime(W("Soubor LHP160 \"{}\" neobsahuje žádný záznam.")), name));
  return out;
}

std::string ZkratkaDrevinyLHP(int number) {
  static const std::array<const char*, 100> kTable = {
      "",    "SM",  "SMP", "SMC", "SMS", "SMO", "SME", "",    "",    "SMX", "JD",  "JDO", "JDJ",
      "JDK", "JDV", "",    "JDX", "",    "DG",  "",    "BO",  "BOC", "BKS", "VJ",  "LMB", "BOP",
      "",    "BOX", "KOS", "BL",  "MD",  "MDX", "",    "TS",  "",    "JAL", "",    "",    "",
      "JX",  "DB",  "DBS", "DBZ", "DBC", "DBP", "DBB", "",    "DBX", "CER", "",    "BK",  "HB",
      "JV",  "KL",  "BB",  "JVJ", "JVX", "JS",  "JSA", "JSU", "JL",  "JLH", "JLV", "AK",  "BR",
      "BRP", "JR",  "BRK", "MK",  "",    "OR",  "ORC", "PL",  "",    "TR",  "STR", "HR",  "JB",
      "",    "LTX", "LP",  "LPV", "LPS", "OL",  "OLS", "OLZ", "OS",  "TP",  "TPC", "TPX", "TPS",
      "JIV", "VR",  "KS",  "KJ",  "PJ",  "",    "LMX", "KR",  "SOU"};
  // Numbers outside the table give the empty abbreviation, padded like every other.
  const std::string abbreviation =
      number >= 0 && number < static_cast<int>(kTable.size()) ? kTable[number] : "";
  return PadRight(abbreviation, 3);
}

}  // namespace lhx::plan_sources
