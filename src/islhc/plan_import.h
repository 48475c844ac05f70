// The import of an exchange file into the plan model: each start tag the reader hands over
// creates its plan element under the current element of the level above, names it by its
// designation attribute, adds it to its set and then sets its properties from the
// attributes. The plan is built compartment by compartment: when a compartment starts the
// one before it is written to the plan database and dropped. The code lists the file carries
// (management sets, organisation units, forest managers, soil-improving species) join the
// plan's code lists by their keys, the file's values winning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "islhc/xml_reader.h"

namespace lhx {
class ClassInfo;
class TElement;
struct PropertyDef;
class TLesniMnozina;
class TLHC;
class TMZDHospSoubMN;
namespace plan_sources {
class PlanWriter;
}
}  // namespace lhx

namespace lhx::islhc {

class TLHC_XMLImport : public XmlHandler {
 public:
  TLHC_XMLImport(TLHC& unit, plan_sources::PlanWriter& writer) : unit_(unit), writer_(writer) {}

  bool StartElement(const XmlStartTag& tag) override;
  void AttributeError(const std::string& message) override;
  // Writes the compartment still held (after the reader has ended).
  void UlozPosledniOddeleni();
  // Messages shown by the import (refused values, species that cannot be completed).
  int errors() const { return errors_; }

 private:
  // Where an attribute of the file goes in objects of a class: the property (null when the
  // class has none that can be written) and its name as the messages give it.
  struct AttributeTarget {
    std::string attribute;
    std::string name;
    const PropertyDef* property;
  };
  // Found once per class and attribute; `position` is where the attribute stands in its tag.
  const AttributeTarget& Target(const ClassInfo& cls, std::string_view attribute,
                                std::size_t position);
  void Assign(TElement& element, const XmlStartTag& tag);
  void Refused(TElement& element, const std::string& property, const std::string& value);
  void ShowError(const std::string& message);
  void Lhc(const XmlStartTag& tag);
  void Oddeleni(const XmlStartTag& tag);
  // HS, OU1, OU2, OLH and MZD: members of the plan's code lists.
  void CodeList(const XmlStartTag& tag);
  // The member of the set whose `key` is the element's gets the element's values; a new
  // member when there is none.
  void CodeListMember(const XmlStartTag& tag, TLesniMnozina* set, const char* key);
  void SoilImprovingSpecies(const XmlStartTag& tag, TMZDHospSoubMN* set);

  TLHC& unit_;
  plan_sources::PlanWriter& writer_;
  int errors_ = 0;
  // The (management set, share) rows of soil-improving species the file has given so far.
  std::vector<std::pair<int32_t, int32_t>> soil_improving_rows_;
  std::unordered_map<const ClassInfo*, std::vector<AttributeTarget>> targets_;
};

}  // namespace lhx::islhc
