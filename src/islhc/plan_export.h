// The plan side of the exchange-file export: the opened plan workspace as the writer's plan
// (its unit and compartment stream) and the supplier of the plan's elements. For every
// element name the DTD asks for, the supplier answers the next object of that level: the
// code lists once over the whole export, the compartments one after another from the
// workspace's stream (each prepared for export before it is answered), and below them the
// members of the current item of the level above, each level with its own cursor.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "islhc/export_sources.h"

namespace lhx {
class TLesniCelek;
}

namespace lhx::islhc {

class PlanExport : public ExportPlan, public ExportSupplier {
 public:
  explicit PlanExport(TLesniCelek& workspace) : workspace_(workspace) {}

  // ExportPlan
  TElement* Lhc() override;
  void RestartCompartments() override;
  bool CompartmentsAtEnd() override;
  void AdvanceCompartment() override;
  TElement* CurrentCompartment() override;
  std::vector<TElement*> Members(TElement& parent) override;

  // ExportSupplier: the plan's element names; every other name answers none.
  void ResetCursors() override;

  // What the compartment stream has answered since the cursors were last reset: the
  // compartments, their stand groups and the groups' area in hectares.
  struct Totals {
    int compartments = 0;
    int stand_groups = 0;
    double area = 0;
  };
  const Totals& Answered() const { return answered_; }
  TElement* NextObject(const std::string& element_name) override;

  // The levels with a cursor, in the order of their table.
  enum Level {
    kHs,
    kMzd,
    kOu1,
    kOu2,
    kOlh,
    kDil,
    kPor,
    kKat,
    kPsk,
    kBzl,
    kJp,
    kOp,
    kEtz,
    kCpp,
    kCpb,
    kCpj,
    kDrv,
    kZal,
    kPos,
    kLevelCount
  };

 private:
  struct Cursor {
    int index = -1;
    // The items of the current parent, taken when the cursor starts over.
    std::vector<TElement*> items;
  };

  TElement* NextCompartment();
  TElement* Next(Level level);
  TElement* CurrentItem(Level level);
  void Reset(Level level);

  TLesniCelek& workspace_;
  std::array<Cursor, kLevelCount> cursors_;
  bool first_compartment_pending_ = true;
  Totals answered_;
};

}  // namespace lhx::islhc
