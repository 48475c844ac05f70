// A small plan tree for the tests of the hierarchy: unit, one compartment, sub-compartments
// and stands, built through the same operations the readers use.
#pragma once

#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "framework/number_text.h"
#include "plan_model/land_categories.h"
#include "plan_model/land_units.h"
#include "plan_model/register_plan_model.h"
#include "plan_model/stand.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

namespace lhx {

// Stand groups come from their own unit; the tests use a minimal class of that name when the
// program's own is not registered.
class TTestSkupina : public TLesniPlosnyPrvek {
  LHX_ELEMENT_CLASS(TTestSkupina, TLesniPlosnyPrvek)

 public:
  std::string psk_;
};

class TTestSkupinaMN : public TLesniMnozina {
  LHX_FOREST_SET(TTestSkupinaMN, TLesniMnozina, TTestSkupina, "SKUP")
};

void RegisterHierarchyTestClasses();

class HierarchyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterHierarchyTestClasses(); }
  TOddeleni& Compartment(int odd);
  TDilec& AddDilec(TOddeleni& compartment, const std::string& dil);
  TPorost& AddPorost(TDilec& dilec, const std::string& por);
  TElement& AddGroup(TPorost& stand, const std::string& psk, double area = 1.0);

  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  TLHC unit_;
};

}  // namespace lhx
