// A plan delivered as the standard's FST files (1997 layout, or the 1998 layout that the 2000
// edition shares): the files indexed by compartment, the unit record, the code lists, and one
// compartment at a time built from the records of PP.FST, BZL.FST and JP.FST.
//
// Every compartment is loaded through the index, from every run of its records in each file,
// so files whose compartments are out of order (or split into several runs) lose nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plan_sources/fst/fst_file.h"
#include "plan_sources/fst/fst_import.h"

namespace lhx {
class TCiselKasor;
class TLHC;
class TOddeleni;
}  // namespace lhx

namespace lhx::plan_sources {

enum class FstLayout { k1997, k1998 };

class FstDirectoryReader {
 public:
  // Reads the files of `directory`. A directory that does not exist shows "Adresář ISHÚL
  // \"…\" neexistuje." and leaves `Opened()` false; damaged files are reported, one message
  // each, listing every record of a wrong length together.
  FstDirectoryReader(std::string directory, FstLayout layout);
  ~FstDirectoryReader();

  bool Opened() const { return opened_; }
  // The code lists of the 1998 layout into the sets of the container that are still empty:
  // management sets (Cis_051.FST), organisation units of levels 1 and 2 (Cis_052, Cis_053),
  // forest managers (Cis_054), cadastral areas (Cis_055) and owners (Maj.FST).
  void NactiCiselniky(TCiselKasor& container);
  // The sorted compartment numbers, each padded with blanks to width 3.
  const std::vector<std::string>& SeznamOddeleni() const { return list_; }
  // The unit: LHC.FST in the 1998 layout, the unit columns of the first PP.FST record in 1997.
  void NactiLHC(TLHC& unit);
  // A new compartment (the caller owns it) with everything the three files hold for it, or
  // null when no file holds the number. The unit columns of its records go to `unit`.
  TOddeleni* NactiOddeleni(int number, TLHC* unit);

  // The compartment stream: the first listed compartment, then the next one, until the end.
  TOddeleni* NactiPrvniOddeleni(TLHC* unit);
  TOddeleni* NactiDalsiOddeleni(TLHC* unit);
  bool JeKonecOddeleni() const { return next_ >= list_.size(); }

 private:
  struct DataFile {
    std::unique_ptr<FstFile> file;
    std::unique_ptr<FstImporter> importer;
    // Compartment number -> the runs of its records (first record, count).
    std::map<int, std::vector<std::pair<size_t, size_t>>> runs;
  };
  std::string FilePath(const char* name) const;
  DataFile Open(const char* name, FstRole role, const std::string& origin);
  void Index();

  std::string directory_;
  FstLayout layout_;
  bool opened_ = false;
  DataFile pp_, bzl_, jp_, lhc_;
  std::vector<std::string> list_;
  std::vector<int> numbers_;  // the number of each entry of list_
  size_t next_ = 0;
};

}  // namespace lhx::plan_sources
