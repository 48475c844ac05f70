// Writing the plan model into a 1998 plan database: the unit's record, one compartment with
// everything below it, and the code lists back into the shared PHS tables. New records take
// fresh identifiers from the counters of ID.DB; records are posted through the holder so its
// rules apply. Every element written takes the text of its designation column as its
// original designation.
//
// An error while writing an element is shown and counted, and writing goes on with the next
// element; the caller decides from the count whether the whole write succeeded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plan_sources/paradox/record_writer.h"

namespace lhx {
class TCiselKasor;
class TElement;
class TEtaz;
class TLHC;
class TMZDHospSoubMN;
class TOddeleni;
class TPorost;
class TPorostniSkupina;
}  // namespace lhx

namespace lhx::plan_sources {

class PlanDatabase;

class PlanWriter {
 public:
  explicit PlanWriter(PlanDatabase& database) : db_(database) {}

  // The unit into the current LHC.DB record, or a new one when the table is empty.
  void UlozLHC(TLHC& unit);
  // Appends the compartment under the current LHC.DB record with its whole subtree.
  void UlozOddeleni98(TOddeleni& compartment);
  // The descriptions of the cadastral areas from the national list KatasCel.DB ("Není v
  // seznamu." for a code it lacks).
  void DoplnNazvyKatastru(TCiselKasor& container);
  // Brings the shared PHS tables up to the code lists: a row whose key is in the table is
  // updated (its changed values are shown), a new one appended; rows of other plans are
  // kept. The soil-improving species go back into their rows, one a management set and
  // share, with their species and forest types.
  void UlozCiselnikyPHS(TCiselKasor& container);

  // Errors shown so far.
  int errors() const { return errors_; }

 private:
  void WriteStand(TPorost& stand);
  void WriteStandNotes(TPorost& stand);
  void WriteLandUnits(TPorost& stand);
  void WriteStandGroup(TPorostniSkupina& group);
  void WriteStorey(TEtaz& storey);
  void WriteStoreyMeasures(TEtaz& storey, int& writes);
  // `occurrence`: how many species of the same code the storey lists before this one.
  void WriteSpecies(TEtaz& storey, TElement& species, int occurrence);
  void WriteFelling(TEtaz& storey, TElement& species, int occurrence, bool regeneration);
  void WriteAfforestation(TElement& record);
  void UlozMelioracniDreviny(TMZDHospSoubMN& set);
  // Edits the table's current row (`found`) or inserts one, fills it, posts it; shows the
  // `changes` of a row that was there, an error as the row's.
  void WriteSharedRow(tables::Table& table, bool found, TElement& element, const std::string& row,
                      const std::vector<std::string>& changes,
                      const std::function<void(RecordWriter&)>& fill);
  void Fail(const std::string& message);
  // A writer of the element into the table's current record whose texts that do not fit
  // their columns are errors.
  RecordWriter Record(tables::Table& table, TElement& element);

  PlanDatabase& db_;
  int errors_ = 0;
};

}  // namespace lhx::plan_sources
