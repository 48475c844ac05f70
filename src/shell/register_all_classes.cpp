#include "shell/register_all_classes.h"

#include "framework/class_registry.h"
#include "framework/world.h"
#include "geometry/register_geometry.h"
#include "islhc/export_lhc_xml.h"
#include "persistence/stream_tools.h"
#include "plan_model/register_plan_model.h"
#include "scripts/register_scripts.h"
#include "shell/main_tool.h"
#include "vector_import/register_vector_import.h"

namespace lhx::shell {

void RegisterAllClasses() {
  RegisterFrameworkClasses();
  RegisterToolAndWorldClasses();
  RegisterGeometryClasses();
  RegisterPersistenceClasses();
  RegisterScriptClasses();
  RegisterPlanModelClasses();
  RegisterVectorImportClasses();
  islhc::RegisterIslhcClasses();
  RegisterShellClasses();
}

}  // namespace lhx::shell
