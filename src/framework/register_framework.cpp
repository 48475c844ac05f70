/*
 * Registers the framework's element, entity, value and list element classes with the class
 * registry. Each StaticClass call builds its class description once, in a function-local static,
 * and returns a reference to it. The loop then hands each description to RegisterClass in the
 * listed order.
 */
#include "framework/class_registry.h"
#include "framework/list_elements.h"
#include "framework/value_elements.h"

namespace lhx {

void RegisterFrameworkClasses() {
  for (const ClassInfo* cls : {
           &TElement::StaticClass(),
           &TNameElement::StaticClass(),
           &TOwnerElement::StaticClass(),
           &TAliasElement::StaticClass(),
           &TEntity::StaticClass(),
           &TAliases::StaticClass(),
           &TQuickEntity::StaticClass(),
           &TEnvelopeEntity::StaticClass(),
           &TNameEntity::StaticClass(),
           &TOwnerEntity::StaticClass(),
           &TKasorClass::StaticClass(),
           &TKasorClassProperty::StaticClass(),
           &TKasorInstance::StaticClass(),
           &TKasorClasses::StaticClass(),
           &TTypeElement::StaticClass(),
           &TBooleanElement::StaticClass(),
           &TCharElement::StaticClass(),
           &TByteElement::StaticClass(),
           &TIntegerElement::StaticClass(),
           &TFloatElement::StaticClass(),
           &TStringElement::StaticClass(),
           &TPathElement::StaticClass(),
           &TPointerElement::StaticClass(),
           &TIntegerListElement::StaticClass(),
           &TStringListElement::StaticClass(),
           &TPropertyList::StaticClass(),
           &TProperties::StaticClass(),
           &TDynamicProperties::StaticClass(),
       }) {
    // The descriptions are function-local statics, so the references passed here stay valid for
    // the rest of the program's run.
    RegisterClass(*cls);
  }
}

}  // namespace lhx
