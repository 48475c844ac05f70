/*
 * Registers the tool, technology, recursor, message, world and coordinate system, object model,
 * inheritance model and system register classes with the class registry, in the listed order. As
 * with the framework classes, each StaticClass builds its description once and returns a reference
 * to a function-local static, so the references handed on stay valid.
 */
#include "framework/class_registry.h"
#include "framework/coordinate_system.h"
#include "framework/groupper.h"
#include "framework/inheritance_model.h"
#include "framework/kasor_message.h"
#include "framework/object_model.h"
#include "framework/recursor.h"
#include "framework/system_register.h"
#include "framework/technology.h"
#include "framework/tool_model.h"
#include "framework/world.h"

namespace lhx {

void RegisterToolAndWorldClasses() {
  for (const ClassInfo* cls : {
           &TParameters::StaticClass(),
           &TTool::StaticClass(),
           &TResultTool::StaticClass(),
           &TBooleanTool::StaticClass(),
           &TPropertyModel::StaticClass(),
           &TElementModel::StaticClass(),
           &TToolModel::StaticClass(),
           &TTools::StaticClass(),
           &TTechnology::StaticClass(),
           &TSeqTechnology::StaticClass(),
           &TSelectTechnology::StaticClass(),
           &TRecursor::StaticClass(),
           &TRecursorWithTools::StaticClass(),
           &TPropsAndClass::StaticClass(),
           &TGroupper::StaticClass(),
           &TKasorMessage::StaticClass(),
           &TKasorTextMessage::StaticClass(),
           &TProgressMessage::StaticClass(),
           &TWorld::StaticClass(),
           &TWCSWorld::StaticClass(),
           &TWCS::StaticClass(),
           &TJTSK::StaticClass(),
           &TWCSLibrary::StaticClass(),
           &TObjectModel::StaticClass(),
           &TModelItems::StaticClass(),
           &TInheritanceModel::StaticClass(),
           &TInheritanceModelEntity::StaticClass(),
           &TSystemRegister::StaticClass(),
           &TRegisterClassModel::StaticClass(),
           &TRegisterClassModels::StaticClass(),
           &TRegisterPropertyModel::StaticClass(),
       }) {
    // Each description is passed in turn. The braced list of pointers exists only for the duration
    // of this loop.
    RegisterClass(*cls);
  }
}

}  // namespace lhx
