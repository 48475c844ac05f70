// The import of an exchange file into the plan model: each start tag the reader hands over
// creates its plan element under the current element of the level above, names it by its
// designation attribute, adds it to its set and then sets its properties from the
// attributes. The plan is built compartment by compartment: when a compartment starts the
// one before it is written to the plan database and dropped.
#pragma once

#include <string>

#include "islhc/xml_reader.h"

namespace lhx {
class TElement;
class TLHC;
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
  void Assign(TElement& element, const XmlStartTag& tag);
  void Refused(TElement& element, const std::string& property, const std::string& value);
  void ShowError(const std::string& message);
  void Lhc(const XmlStartTag& tag);
  void Oddeleni(const XmlStartTag& tag);

  TLHC& unit_;
  plan_sources::PlanWriter& writer_;
  int errors_ = 0;
};

// Sets a published property from the text of an exchange file: an integer or a number must
// read as one (a blank text leaves the property as it was); false when the property refuses.
bool SetImportedProperty(TElement& element, const std::string& property, const std::string& text);

}  // namespace lhx::islhc
