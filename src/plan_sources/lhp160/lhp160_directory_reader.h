// A plan delivered as LHP160 record files: the files of the unit read in suffix order, the
// compartments indexed by every run of their records, the unit from the first record (with
// its name and validity from the code list "SEZLHC00.DB" when it holds the unit), and one
// compartment at a time built from all its runs, so that a compartment split over two files
// or placed out of order is read whole.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plan_sources/lhp160/lhp160_records.h"

namespace lhx {
class TLHC;
class TOddeleni;
}  // namespace lhx

namespace lhx::plan_sources {

struct Lhp160Options {
  // The directory of the code lists delivered with the program (holds "SEZLHC00.DB").
  std::string code_list_directory;
  // Today's date as the plan's start of validity; the local date "d.m.yyyy" when empty.
  std::function<std::string()> today;
};

class Lhp160DirectoryReader {
 public:
  // Reads the record files of unit `lhc` in `directory`; problems are shown together.
  Lhp160DirectoryReader(std::string directory, int lhc, Lhp160Options options);

  const std::vector<Lhp160File>& Files() const { return files_; }
  // The sorted compartment numbers, each padded with blanks to width 3.
  const std::vector<std::string>& SeznamOddeleni() const { return list_; }
  // The unit from the first record.
  void NactiLHC(TLHC& unit);
  // A new compartment (the caller owns it) from every run of its records, or null when no
  // record holds the number.
  TOddeleni* NactiOddeleni(int number);

  TOddeleni* NactiPrvniOddeleni(TLHC* unit);
  TOddeleni* NactiDalsiOddeleni();
  bool JeKonecOddeleni() const { return next_ >= numbers_.size(); }

 private:
  std::string directory_;
  Lhp160Options options_;
  std::vector<Lhp160File> files_;
  std::vector<Lhp160Record> records_;
  std::map<int, std::vector<std::pair<size_t, size_t>>> runs_;  // number -> [first, end)
  std::vector<std::string> list_;
  std::vector<int> numbers_;
  size_t next_ = 0;
};

// The unit's name and validity from "SEZLHC00.DB" of `code_list_directory`; false (with
// "Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC" shown) when the table is
// missing or fails, false without a message when it does not hold the unit.
bool NactiLHCzCiselniku(TLHC& unit, int lhc, const std::string& code_list_directory);

}  // namespace lhx::plan_sources
