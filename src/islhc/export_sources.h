// What the exchange-file writer reads from: the opened plan (its LHC object and the stream of
// its compartments) and the supplier that hands out, element by element, the model objects
// the DTD asks for. The plan workspace and the map implement these.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lhx {
class TElement;
}

namespace lhx::islhc {

// The opened plan as the writer sees it.
class ExportPlan {
 public:
  virtual ~ExportPlan() = default;

  // The LHC object: LHC_KOD, LHO, KU_DATUM and the LHC attributes are read from it.
  virtual TElement* Lhc() = 0;

  // The compartment stream: after restart the first compartment is the current one; only
  // one compartment is in memory at a time.
  virtual void RestartCompartments() = 0;
  virtual bool CompartmentsAtEnd() = 0;
  virtual void AdvanceCompartment() = 0;
  virtual TElement* CurrentCompartment() = 0;

  // The members of a compartment, sub-compartment, stand or stand group, in order (used by
  // the fixed hierarchy written without a DTD).
  virtual std::vector<TElement*> Members(TElement& parent) = 0;
};

// Hands out the model objects of the DTD-driven body.
class ExportSupplier {
 public:
  virtual ~ExportSupplier() = default;

  // Resets every cursor before the body is written.
  virtual void ResetCursors() {}
  // The next object for an element named `element_name`, or null when there is none.
  virtual TElement* NextObject(const std::string& element_name) = 0;
  // The map layer being walked (the value of "L_").
  virtual std::string LayerName() { return {}; }
  // Whether `object` is a map object, whose attribute names may be mapped first.
  virtual bool IsMapObject(TElement& object) {
    (void)object;
    return false;
  }
  // For a map object: a value computed for attribute `name`, or none; may rename `name` to
  // the property that answers it.
  virtual std::optional<std::string> MapObjectValue(TElement& object, std::string& name) {
    (void)object;
    (void)name;
    return std::nullopt;
  }
  // The substitution of a map object's kind ("DRUH").
  virtual std::string SubstituteKind(TElement& object, const std::string& value) {
    (void)object;
    return value;
  }
};

}  // namespace lhx::islhc
