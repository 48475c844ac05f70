// The code-list container (TCiselKasor): the code lists held as plan elements in sets, the
// regional plan's rule tables, the management sets and their soil-improving species, the
// organisation levels, the forest managers, the cadastral areas, the owners and the document
// types. It owns its sets; a set added to it replaces the set of the same kind, so a set
// loaded from a file or a stream takes the place of the one there was.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "plan_model/code_list_elements.h"

namespace lhx {

class TmajetkyMN;

class TCiselKasor : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TCiselKasor, TObecnyLesniPrvek)

 public:
  // The sets in the order the container creates them.
  enum Sada {
    kHospSoubPhs,
    kLesTypPhs,
    kDrKtgPhs,
    kSpecPodHSPhs,
    kProbirkaPhs,
    kCisHs,
    kMZDHospSoub,
    kOrgUr1,
    kOrgUr2,
    kOrgUr3,
    kOLH,
    kKatastry,
    kMajetky,
    kTypRozhodnuti,
    kSadCount
  };

  TCiselKasor();

  TLesniMnozina* Mnozina(Sada which) const { return sady_[which].Get(); }
  // Frees the set there is and makes `set` (may be null) the set, added as a child.
  void NahradSadu(Sada which, TLesniMnozina* set);
  // Puts a new, empty set of its class in place of the set `which`.
  void NovaSada(Sada which);

  THospSoubPhsMN* HospSoubPhsMN() const;
  TLesTypPhsMN* LesTypPhsMN() const;
  TDrKtgPhsMN* DrKtgPhsMN() const;
  TSpecPodHSPhsMN* SpecPodHSPhsMN() const;
  TProbirkaPhsMN* ProbirkaPhsMN() const;
  TCisHsMN* CisHsMN() const;
  TMZDHospSoubMN* MZDHospSoubMN() const;
  TOrgUrMN* OrgUrMN(int level) const;
  TOLHMN* OLHMN() const;
  TKodPopisMN* katastryMN() const;
  TmajetkyMN* majetky() const;
  TTypRozhodnutiMN* TypRozhodnutiMN() const;

  // A set of the class (and, for the organisation levels, the name) of one of the sets
  // replaces that set; anything else is added as usual.
  void SetNextElement(TElement* element) override;

 private:
  std::array<WeakRef<TLesniMnozina>, kSadCount> sady_;
};

namespace plan_model {

// Reads a stream file of plan elements: the loaded owner entity, or null after the reader's
// message (the file's missing is reported only when asked).
using NacitaniSouboru = std::function<TElement*(const std::string& file, bool report_missing)>;

// Replaces the regional plan's rule sets of the container (management-set table, forest
// types, species and categories, special conditions, management sets) by those of the
// stream files of `directory`; a set that does not load is absent afterwards.
void NactiPHSzAdresare(TCiselKasor& container, const std::string& directory, bool report_missing,
                       const NacitaniSouboru& load);

// Fills the document types of the container from the Paradox table file (read-only,
// shared). A failure stops the reading with a message naming the table, the code and the
// step reached; the types read until then stay.
void NactiTypyDokumentu(TCiselKasor& container, const std::string& table_file);

}  // namespace plan_model
}  // namespace lhx
