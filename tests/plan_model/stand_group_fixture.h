// A small plan tree for the tests of stand groups, storeys and species records: a set of
// stand groups with one group below a unit, whose switches govern the computed values,
// built through the sets' NovyPrvek as the readers build it.
#pragma once

#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "plan_model/afforestation.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_model/species_record.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "platform/scripted_ui.h"

namespace lhx {

class StandGroupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    if (FindClass("TPorostniSkupina") == nullptr) RegisterPlanModelClasses();
  }

  TPorostniSkupina& Group() {
    if (groups_.PocetPrvku() == 0) {
      groups_.SetPropertyText("NovyPrvek", "1");
      groups_.Current()->SetPropertyText("PSK", "1");
    }
    return *static_cast<TPorostniSkupina*>(groups_.Members().front());
  }
  TEtaz& AddStorey(const std::string& key) {
    TEtazMN* storeys = Group().EtazMN();
    storeys->SetPropertyText("NovyPrvek", key);
    TEtaz& storey = *storeys->Current();
    storey.SetPropertyText("ETAZ", key);
    return storey;
  }
  TDrevina& AddSpecies(TEtaz& storey, const std::string& abbreviation) {
    storey.DrevinaMN()->SetPropertyText("NovyPrvek", abbreviation);
    TDrevina& species = *storey.DrevinaMN()->Current();
    species.SetPropertyText("DR_ZKR", abbreviation);
    return species;
  }

  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  TLHC unit_;
  TPorostniSkupinaMN& groups_ = *static_cast<TPorostniSkupinaMN*>(
      NamedChildSet(unit_, "PorostniSkupinaMN", "TPorostniSkupinaMN"));
};

}  // namespace lhx
