// One record of a standard data file (PP.FST, BZL.FST, JP.FST, LHC.FST) into the plan model:
// first the structure pass, which finds or creates the elements the record's keys name
// (sub-compartment, stand, stand group, storey, species, non-stocked or other land), then the
// value pass, which sets every other known column on the current element of its level.
#pragma once

#include <string>
#include <vector>

namespace lhx {
class TElement;
class TLHC;
class TOddeleni;
}  // namespace lhx

namespace lhx::plan_sources {

class FstFile;

enum class FstRole { kStands, kNonStocked, kOtherLand, kUnit };

// The 118 columns of the standard that the reading knows, and DR_ZAS_TAB, which PP.FST
// carries beside them.
const std::vector<std::string>& FstKnownColumns();

// A stand-group designation as the standard writes it, in the model's form: split at "\" or
// "/", each part lower-cased; a part of one character becomes " x ", of two characters "x1 "
// when the second is a digit and " xy" otherwise; longer parts stay; joined with "/".
std::string NormalizeFstPsk(const std::string& designation);

class FstImporter {
 public:
  // `origin` is the PUVOD_DAT the unit gets from this file (empty: left as it is);
  // `layout97` makes the owner columns of JP.FST set the stand as well.
  FstImporter(const FstFile& file, FstRole role, std::string origin, bool layout97);

  // Both passes of one record into `compartment`; the unit's columns go to `unit` when given.
  void Import(size_t record, TOddeleni& compartment, TLHC* unit);
  // The unit's columns of one record.
  void ImportUnit(size_t record, TLHC& unit);

 private:
  struct Column {
    std::string name;
    int index;
  };
  void Structure(const std::vector<std::string>& values, TOddeleni& compartment);
  void Values(const std::vector<std::string>& values, TOddeleni& compartment);
  std::string Get(const std::vector<std::string>& values, const char* name) const;

  const FstFile& file_;
  FstRole role_;
  std::string origin_;
  bool layout97_;
  std::vector<Column> present_;  // the known columns of the header, in the header's order
};

// Sets a property from a value of the standard: integers and decimals by the number rule,
// texts converted from code page 852. A property the element lacks is left alone.
void SetFstValue(TElement& element, const std::string& property, const std::string& value);

}  // namespace lhx::plan_sources
