/*
 * Builds TObjectModel's class description once, adding no properties of its own.
 */
#include "framework/object_model.h"

namespace lhx {

const ClassInfo& TObjectModel::StaticClass() {
  static const ClassInfo info = ClassBuilder<TObjectModel>("TObjectModel").Build();
  return info;
}

}  // namespace lhx
