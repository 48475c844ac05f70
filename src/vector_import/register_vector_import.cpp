/*
 * Registers the map-import classes with the class registry: the geometry classes first, then the
 * static class info of each import class in a fixed list (properties objects, registers, attribute
 * table, manipulator and readers). A class whose name the registry already knows is skipped.
 */
#include "vector_import/register_vector_import.h"

#include "framework/class_registry.h"
#include "geometry/register_geometry.h"
#include "vector_import/vorta_props.h"
#include "vector_import/vorta_readers.h"

namespace lhx {

void RegisterVectorImportClasses() {
  RegisterGeometryClasses();
  for (const ClassInfo* cls : {
           &TSpaceEntityProps::StaticClass(),
           &TVortaProps::StaticClass(),
           &TVortaPointProps::StaticClass(),
           &TVortaTextProps::StaticClass(),
           &TVortaLineProps::StaticClass(),
           &TVortaAreaProps::StaticClass(),
           &TVortaObjectOwner::StaticClass(),
           &TVortaObjectRegister::StaticClass(),
           &TVortaBlockRegister::StaticClass(),
           &TVortaRegister::StaticClass(),
           &TVortaDBFTable::StaticClass(),
           &TVortaManipulator::StaticClass(),
           &TVortaReader::StaticClass(),
           &TVortaObjectReader::StaticClass(),
           &TVortaCoordReader::StaticClass(),
           &TVortaLinReader::StaticClass(),
           &TVortaAreaBoundaryReader::StaticClass(),
           &TVortaAreaReader::StaticClass(),
           &TVortaPointReader::StaticClass(),
           &TVortaTextReader::StaticClass(),
           &TVortaBlokInfoReader::StaticClass(),
           &TVortaBlokReader::StaticClass(),
       }) {
    // The lookup is by name, not by ClassInfo identity. A different class already registered under
    // the same name keeps its place, and this one is dropped.
    if (FindClass(cls->Name()) == nullptr) RegisterClass(*cls);
  }
}

}  // namespace lhx
