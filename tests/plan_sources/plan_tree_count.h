// Walks a loaded compartment and its plan description side by side, for the tests of the
// text sources: the numbers of species records and their total stock.
#pragma once

#include <string>

#include "plan_model/compartment.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "planbuilder/plan_description.h"

namespace lhx::plan_sources {

struct TreeCount {
  int species = 0;
  long long stock = 0;  // DR_ZAS_CEL
  bool operator==(const TreeCount&) const = default;
};

inline TreeCount CountTree(TOddeleni& odd) {
  TreeCount c;
  for (TDilec* dil : odd.Dilce())
    for (TPorost* por : dil->Porosty())
      for (TElement* psk : por->PorostniSkupinaMN()->Members())
        for (TElement* etaz : static_cast<TPorostniSkupina*>(psk)->EtazMN()->Members())
          for (TElement* d : static_cast<TEtaz*>(etaz)->DrevinaMN()->Members()) {
            ++c.species;
            c.stock += std::stoll(d->GetPropertyText("DR_ZAS_CEL"));
          }
  return c;
}

// `first_storey_only`: the LHP160 form keeps one storey per stand group.
inline TreeCount CountTree(const planbuilder::Compartment& odd, bool first_storey_only) {
  TreeCount c;
  for (const auto& dil : odd.parts)
    for (const auto& por : dil.stands)
      for (const auto& psk : por.groups)
        for (size_t e = 0; e < psk.storeys.size() && (e == 0 || !first_storey_only); ++e)
          for (const auto& s : psk.storeys[e].species) {
            ++c.species;
            c.stock += s.stock_total;
          }
  return c;
}

}  // namespace lhx::plan_sources
