/*
 * Gathers every LHP160 file of one unit into one record list in suffix order, showing all open and
 * parse problems in one message, then indexes each compartment number by its runs of consecutive
 * records. The sorted numbers are kept both as padded labels and as numbers_. NactiPrvniOddeleni
 * and NactiDalsiOddeleni walk numbers_ with the cursor next_, each call building one compartment
 * from all of that compartment's runs.
 */
#include "plan_sources/lhp160/lhp160_directory_reader.h"

#include <chrono>
#include <ctime>
#include <exception>

#include "framework/text_utils.h"
#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/lhp160/lhp160_reader.h"
#include "platform/file_system.h"
#include "platform/number_settings.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/database.h"
#include "tables/table.h"

namespace lhx::plan_sources {
namespace {

using platform::W;

// std::tm counts years from 1900 and months from 0, hence the offsets.
std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return platform::ShortDateText({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

}  // namespace

Lhp160DirectoryReader::Lhp160DirectoryReader(std::string directory, int lhc, Lhp160Options options)
    : directory_(WithoutBackslash(directory)), options_(std::move(options)) {
  files_ = FindLhp160Files(directory_, lhc);
  std::vector<std::string> problems;
  for (const Lhp160File& file : files_) {
    auto records = ReadLhp160File(directory_, file, problems);
    for (auto& r : records) records_.push_back(std::move(r));
  }
  if (!problems.empty()) {
    std::string text;
    for (const auto& p : problems) text += (text.empty() ? "" : "\n") + p;
    platform::Ui().ShowMessage(text);
  }
  // A run opens wherever the compartment number differs from the previous record's: numbers 5, 5,
  // 7, 5 give runs_[5] = {[0,2), [3,4)} and runs_[7] = {[2,3)}.
  for (size_t i = 0; i < records_.size(); ++i) {
    const int number = records_[i].Compartment();
    auto& runs = runs_[number];
    if (i == 0 || records_[i - 1].Compartment() != number) runs.emplace_back(i, i);
    runs.back().second = i + 1;
  }
  std::map<std::string, int> sorted;
  // Blank padding to width 3 makes the map's string order the numeric order for numbers up to 999,
  // so "  7" comes before " 12".
  for (const auto& [number, runs] : runs_) sorted[PadLeft(std::to_string(number), 3)] = number;
  for (const auto& [label, number] : sorted) {
    list_.push_back(label);
    numbers_.push_back(number);
  }
}

void Lhp160DirectoryReader::NactiLHC(TLHC& unit) {
  if (records_.empty()) return;
  // Nothing is set without records. The code list is read after the record, so its LHP_OD, LHP_DO
  // and LHC_NAZ replace the record's values; it is looked up by the LHC_KOD the record has just
  // set.
  NactiLHC_LHP(unit, records_.front(), options_.today ? options_.today() : LocalDate());
  NactiLHCzCiselniku(unit, unit.LHC_KOD(), options_.code_list_directory);
}

TOddeleni* Lhp160DirectoryReader::NactiOddeleni(int number) {
  auto it = runs_.find(number);
  if (it == runs_.end()) return nullptr;
  auto* compartment = new TOddeleni();
  compartment->SetODD(number);
  // Named by its number, as a compartment read from the tables is, so messages name it.
  compartment->SetName(std::to_string(number));
  // Each run adds to the same compartment in order, and events are processed between runs so the
  // interface keeps responding.
  for (const auto& [first, end] : it->second) {
    NactiOddeleni_LHP(*compartment, records_, first, end);
    platform::Ui().ProcessEvents();
  }
  TLesniMnozina::NastavPrvniJakoAktualni(compartment);
  return compartment;
}

TOddeleni* Lhp160DirectoryReader::NactiPrvniOddeleni(TLHC* unit) {
  // Rewinds the cursor, so calling this again restarts from the lowest compartment.
  next_ = 0;
  if (unit != nullptr) NactiLHC(*unit);
  return NactiDalsiOddeleni();
}

TOddeleni* Lhp160DirectoryReader::NactiDalsiOddeleni() {
  if (JeKonecOddeleni()) return nullptr;
  return NactiOddeleni(numbers_[next_++]);
}

bool NactiLHCzCiselniku(TLHC& unit, int lhc, const std::string& code_list_directory) {
  try {
    tables::Session session;
    tables::Database database(session, platform::ToFsPath(code_list_directory));
    database.SetReadOnly(true);
    if (!database.TableExists("SEZLHC00.DB")) throw std::runtime_error("SEZLHC00.DB");
    tables::Table table(database, "SEZLHC00.DB");
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
      // The first row whose LHC_KOD digits give the unit's number and whose column A is blank
      // supplies the three fields. Any exception, including the one thrown for a missing table,
      // ends in the message.
      if (DigitsToInt(table.AsString("LHC_KOD")) != lhc || !Trim(table.AsString("A")).empty()) continue;
      for (const char* field : {"LHP_OD", "LHP_DO", "LHC_NAZ"})
        unit.SetPropertyText(field, table.AsString(field));
      return true;
    }
    return false;
  } catch (const std::exception&) {
    platform::Ui().ShowMessage(W("Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC"));
    return false;
  }
}

}  // namespace lhx::plan_sources
