/*
 * Counts the elements of a plan description by walking its nesting, and formats compartment keys.
 */
#include "planbuilder/plan_description.h"

#include <fmt/format.h>

namespace lhx::planbuilder {

PlanCounts CountPlan(const PlanDescription& plan) {
  PlanCounts c;
  c.compartments = plan.compartments.size();
  for (const auto& odd : plan.compartments) {
    c.parts += odd.parts.size();
    for (const auto& dil : odd.parts) {
      c.stands += dil.stands.size();
      for (const auto& por : dil.stands) {
        c.land_units += por.land.size();
        c.notes += por.notes.size();
        c.groups += por.groups.size();
        for (const auto& psk : por.groups) {
          c.storeys += psk.storeys.size();
          for (const auto& etaz : psk.storeys) {
            c.afforestation += etaz.afforestation.size();
            c.species += etaz.species.size();
            // Damages are counted per species, summed over all storeys and groups.
            for (const auto& dr : etaz.species) c.damages += dr.damages.size();
          }
        }
      }
    }
  }
  return c;
}

std::string CompartmentKey(int number) {
  // fmt width is a minimum: 7 gives "  7", and 1234 stays "1234".
  return fmt::format("{:>3}", number);
}

}  // namespace lhx::planbuilder
