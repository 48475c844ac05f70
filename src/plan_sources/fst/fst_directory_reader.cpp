/*
 * Reads a directory of FST files into the plan model. The constructor opens PP, BZL and JP, and
 * LHC as well in the 1998 layout, each with its own importer. It then indexes each file's records
 * into runs by compartment number. NactiCiselniky fills empty code-list sets. NactiLHC fills the
 * unit. NactiPrvniOddeleni rewinds and NactiDalsiOddeleni steps through the sorted compartment
 * list, building each compartment from all its runs. A missing directory leaves the reader
 * unopened, with no files and an empty list.
 */
#include "plan_sources/fst/fst_directory_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "framework/text_utils.h"
#include "plan_model/code_list_container.h"
#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/database.h"

namespace lhx::plan_sources {
namespace {

using platform::W;

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

// What is wrong with a file, in one message; the records of a wrong length in another.
void ReportProblems(const FstFile& file) {
  // File problems and the wrong-length records appear as two separate messages.
  if (!file.Problem().empty()) platform::Ui().ShowMessage(file.Problem());
  if (!file.BadLengths().empty())
    platform::Ui().ShowMessage(file.Name() + ":\n" + Join(file.BadLengths()));
}

// One code-list file into an empty set: a member per record, each column that names a
// property of the member setting it (with `suffix` appended to the column's name).
void LoadCodeList(const FstFile& file, TLesniMnozina* set, const std::string& suffix) {
  // Only an empty set is filled. Members are named 1 to n in record order, and a column "X" sets
  // the property "X" plus the suffix.
  if (set == nullptr || set->PocetPrvku() > 0) return;
  ReportProblems(file);
  for (size_t r = 0; r < file.RecordCount(); ++r) {
    set->SetNovyPrvekVzdy(std::to_string(r + 1));
    TElement* member = set->AktualniPrvek();
    if (member == nullptr) continue;
    const auto values = file.Values(r);
    for (size_t c = 0; c < file.Columns().size(); ++c)
      SetFstValue(*member, file.Columns()[c] + suffix, values[c]);
  }
}

}  // namespace

FstDirectoryReader::FstDirectoryReader(std::string directory, FstLayout layout)
    : directory_(WithoutBackslash(directory)), layout_(layout) {
  std::error_code error;
  // The error_code overload reports an unreadable or missing path through the message instead of
  // throwing.
  if (!std::filesystem::is_directory(directory_, error)) {
    platform::Ui().ShowMessage(
        fmt::format(fmt::runtime(W("Adresář ISHÚL \"{}\" neexistuje.")), directory_));
    return;
  }
  opened_ = true;
  const bool y97 = layout == FstLayout::k1997;
  const std::string origin = y97 ? "IS 97" : "IS 98";
  // Only in the 1997 layout does PP get an origin; BZL and JP always get one.
  pp_ = Open("PP.FST", FstRole::kStands, y97 ? origin : std::string());
  bzl_ = Open("BZL.FST", FstRole::kNonStocked, origin);
  jp_ = Open("JP.FST", FstRole::kOtherLand, origin);
  if (!y97) lhc_ = Open("LHC.FST", FstRole::kUnit, origin);
  Index();
}

FstDirectoryReader::~FstDirectoryReader() = default;

// Offices write the file names in either case ("PP.FST", "pp.fst").
std::string FstDirectoryReader::FilePath(const char* name) const {
  return platform::FromFsPath(tables::FindIgnoringCase(platform::ToFsPath(directory_), name));
}

FstDirectoryReader::DataFile FstDirectoryReader::Open(const char* name, FstRole role, const std::string& origin) {
  DataFile d;
  // The FstFile lives on the heap, so its address stays the same when the returned DataFile is
  // moved.
  d.file = std::make_unique<FstFile>(FilePath(name), FstFile::Kind::kData);
  d.importer = std::make_unique<FstImporter>(*d.file, role, origin, layout_ == FstLayout::k1997);
  ReportProblems(*d.file);
  return d;
}

void FstDirectoryReader::Index() {
  list_.clear();
  numbers_.clear();
  std::map<std::string, int> numbers;
  for (DataFile* d : {&pp_, &bzl_, &jp_}) {
    const FstFile& f = *d->file;
    const int odd = f.ColumnIndex("ODD");
    int last = -1;
    for (size_t r = 0; r < f.RecordCount(); ++r) {
      const int number = FstInteger(f.Value(r, odd));
      auto& runs = d->runs[number];
      // A run is a block of adjacent records with one compartment number, stored as its first
      // record and its count. For example, numbers 1, 1, 2, 1 give runs[1] = (0,2),(3,1) and
      // runs[2] = (2,1).
      if (number != last || runs.empty()) runs.emplace_back(r, 0);
      ++runs.back().second;
      last = number;
      if (r % 50 == 0) platform::Ui().ProcessEvents();
    }
    // The labels are left-padded to three characters, so text order matches numeric order ("  9"
    // before " 10"). A number that appears in several files is listed once.
    for (const auto& [number, runs] : d->runs) numbers[PadLeft(std::to_string(number), 3)] = number;
  }
  // Sorted as text, as every source lists its compartments.
  for (const auto& [label, number] : numbers) {
    list_.push_back(label);
    numbers_.push_back(number);
  }
  next_ = 0;
}

void FstDirectoryReader::NactiCiselniky(TCiselKasor& container) {
  if (!opened_ || layout_ == FstLayout::k1997) return;
  auto load = [&](const char* name, TLesniMnozina* set) {
    if (set == nullptr || set->PocetPrvku() > 0) return;
    // Each code-list file is loaded only into a set that exists and is empty.
    LoadCodeList(FstFile(FilePath(name), FstFile::Kind::kCodeList), set, "");
  };
  load("Cis_051.FST", container.Mnozina(TCiselKasor::kCisHs));
  load("Cis_052.FST", container.Mnozina(TCiselKasor::kOrgUr1));
  load("Cis_053.FST", container.Mnozina(TCiselKasor::kOrgUr2));
  load("Cis_054.FST", container.Mnozina(TCiselKasor::kOLH));
  load("Cis_055.FST", container.Mnozina(TCiselKasor::kKatastry));
  TLesniMnozina* owners = container.Mnozina(TCiselKasor::kMajetky);
  const std::string maj = FilePath("Maj.FST");
  // Maj.FST is optional. It is read as a data file, and its columns get the suffix _C.
  if (owners != nullptr && owners->PocetPrvku() == 0 && std::filesystem::exists(maj))
    LoadCodeList(FstFile(maj, FstFile::Kind::kData), owners, "_C");
}

void FstDirectoryReader::NactiLHC(TLHC& unit) {
  // In the 1997 layout the unit comes from the first PP record; otherwise it comes from the first
  // LHC record.
  const DataFile& from = layout_ == FstLayout::k1997 ? pp_ : lhc_;
  if (from.file && from.file->RecordCount() > 0) from.importer->ImportUnit(0, unit);
}

TOddeleni* FstDirectoryReader::NactiOddeleni(int number, TLHC* unit) {
  // A number that is not in the index returns null before any compartment is created.
  if (std::find(numbers_.begin(), numbers_.end(), number) == numbers_.end()) return nullptr;
  auto* compartment = new TOddeleni();
  compartment->SetODD(number);
  // Named by its number, as a compartment read from the tables is, so messages name it.
  compartment->SetName(std::to_string(number));
  platform::Ui().ShowProgress(W("Z IS HÚL načítám oddělení ") + std::to_string(number));
  int count = 0;
  for (DataFile* d : {&pp_, &bzl_, &jp_}) {
    auto it = d->runs.find(number);
    if (it == d->runs.end()) continue;
    // Records are imported file by file (PP, BZL, then JP), each in run order.
    for (const auto& [first, size] : it->second)
      for (size_t r = first; r < first + size; ++r) {
        d->importer->Import(r, *compartment, unit);
        if (++count % 10 == 0) platform::Ui().ProcessEvents();
      }
  }
  TLesniMnozina::NastavPrvniJakoAktualni(compartment);
  return compartment;
}

TOddeleni* FstDirectoryReader::NactiPrvniOddeleni(TLHC* unit) {
  next_ = 0;
  if (unit != nullptr) NactiLHC(*unit);
  return NactiDalsiOddeleni(unit);
}

TOddeleni* FstDirectoryReader::NactiDalsiOddeleni(TLHC* unit) {
  if (JeKonecOddeleni()) return nullptr;
  // The cursor advances even when the compartment comes back null.
  return NactiOddeleni(numbers_[next_++], unit);
}

}  // namespace lhx::plan_sources
