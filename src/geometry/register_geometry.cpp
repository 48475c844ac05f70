/*
 * Adds the geometry classes' descriptions to the class registry, one entry per name. A name that
 * is already registered is left as it is, so a second call adds nothing.
 */
#include "geometry/register_geometry.h"

#include "framework/class_registry.h"
#include "geometry/poly_elements.h"

namespace lhx {

void RegisterGeometryClasses() {
  for (const ClassInfo* cls : {
           &T2DCoordinate::StaticClass(),
           &T3DCoordinate::StaticClass(),
           &TRectangle::StaticClass(),
           &TDrawRectangle::StaticClass(),
           &TText::StaticClass(),
           &TRectEntity::StaticClass(),
           &TSelectedElement::StaticClass(),
           &TGeometryElement::StaticClass(),
           &TSpaceEntity::StaticClass(),
           &TPointElement::StaticClass(),
           &TPointString::StaticClass(),
           &TTextElement::StaticClass(),
           &TTextString::StaticClass(),
           &TPolyElement::StaticClass(),
           &TPolyLineElement::StaticClass(),
           &TPolyLineString::StaticClass(),
           &TAreaElement::StaticClass(),
           &TAreaString::StaticClass(),
           &TPolyLineAreaElement::StaticClass(),
           &TSpaceLineBegEndCell::StaticClass(),
           &THolesEntity::StaticClass(),
       }) {
    // The lookup is by name, so a description registered earlier under the same name is kept
    // rather than replaced.
    if (FindClass(cls->Name()) == nullptr) RegisterClass(*cls);
  }
}

}  // namespace lhx
