/*
 * Adds the ClassInfo of each listed script class to the class registry through RegisterClass, then
 * leaves the expression classes to their own registration function.
 */
#include "scripts/register_scripts.h"

#include "framework/class_registry.h"
#include "scripts/command_line.h"
#include "scripts/expression.h"
#include "scripts/model_script.h"

namespace lhx {

void RegisterScriptClasses() {
  // The list holds pointers because an initializer list cannot hold references.
  for (const ClassInfo* cls : {
           &TVar::StaticClass(),
           &TCommandLine::StaticClass(),
           &TInterpretLayer::StaticClass(),
           &TModelScript::StaticClass(),
           &TLayerScript::StaticClass(),
           &TModelScriptCreator::StaticClass(),
           &TModelByScriptCreator::StaticClass(),
           &TDynamicModel::StaticClass(),
           &TStringListFromModelScript::StaticClass(),
           &TModelScriptToDynamicModel::StaticClass(),
       }) {
    RegisterClass(*cls);
  }
  scripts::RegisterExpressionClasses();
}

}  // namespace lhx
