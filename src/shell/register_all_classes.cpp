/*
 * Registers each layer's classes in a fixed order, then installs the evaluator that the vector map
 * readers call for layer conditions.
 */
#include "shell/register_all_classes.h"

#include <map>
#include <memory>
#include <string>

#include "forest_map/register_forest_map.h"
#include "framework/class_registry.h"
#include "framework/world.h"
#include "geometry/register_geometry.h"
#include "islhc/export_lhc_xml.h"
#include "persistence/stream_tools.h"
#include "plan_model/register_plan_model.h"
#include "plan_sources/workspace.h"
#include "scripts/expression.h"
#include "scripts/register_scripts.h"
#include "shell/main_tool.h"
#include "vector_import/register_vector_import.h"
#include "vector_import/vorta_readers.h"

namespace lhx::shell {

void RegisterAllClasses() {
  RegisterFrameworkClasses();
  RegisterToolAndWorldClasses();
  RegisterGeometryClasses();
  RegisterPersistenceClasses();
  RegisterScriptClasses();
  RegisterPlanModelClasses();
  plan_sources::RegisterWorkspaceClasses();
  RegisterVectorImportClasses();
  forest_map::RegisterForestMapClasses();
  islhc::RegisterIslhcClasses();
  RegisterShellClasses();
  // The map readers keep the objects that pass their layer's condition; the conditions are
  // compiled by the expression language, once per text.
  SetVortaConditionEvaluator([](const std::string& condition, TElement& object) {
    // The cache is static and keyed by condition text, so each distinct text is compiled once per
    // process; operator[] creates the empty slot that the next line fills.
    static std::map<std::string, std::unique_ptr<scripts::TCondition>> compiled;
    std::unique_ptr<scripts::TCondition>& c = compiled[condition];
    if (!c) c = scripts::CompileCondition(condition);
    // The tested object goes into slot 0 of the condition's input list before Value evaluates it.
    c->InputList()->Put(0, &object);
    return c->Value();
  });
}

}  // namespace lhx::shell
