/*
 * Gives the map's forest units their registered classes and their links upward. Each unit reaches
 * the units above it through its owners instead of through stored fields. UnitClass publishes
 * those links as read-only, not-stored properties, one more for each level down. Geometry lives in
 * a child named GEOMETRY, whose class each unit type chooses through GeometryClass.
 */
#include "forest_map/forest_units.h"

namespace lhx::forest_map {

namespace {

// The nearest unit of class T above `unit`: the first owner of that class, then upwards.
template <class T>
T* Above(TForestUnit& unit) {
  // Each owner is asked in turn, so a unit held by several owners answers from the first one that
  // has a T above it; the result is null when none has.
  for (int i = 0; i < unit.GetOwnersCount(); ++i) {
    TEntity* owner = unit.GetOwner(i);
    if (owner == nullptr) continue;
    if (TElement* found = owner->FindUpByClass(T::StaticClass())) return static_cast<T*>(found);
  }
  return nullptr;
}

// A unit class publishing the `levels` units above it (LHC, Oddeleni, Dilec, Porost), read-only.
template <class R>
ClassInfo UnitClass(const char* name, int levels) {
  ClassBuilder<R> b(name);
  // levels counts the units published: 0 for the LHC, and 4 for the stand group, which gets LHC,
  // Oddeleni, Dilec and Porost.
  if (levels > 0)
    b.template Object<TLHC>("LHC", [](R& r) -> TElement* { return r.GetLHC(); }).NotStored();
  if (levels > 1) {
    b.template Object<TOddeleni>("Oddeleni", [](R& r) -> TElement* {
       return r.GetOddeleni();
     }).NotStored();
  }
  if (levels > 2) {
    b.template Object<TDilec>("Dilec", [](R& r) -> TElement* { return r.GetDilec(); }).NotStored();
  }
  if (levels > 3) {
    b.template Object<TPorost>("Porost", [](R& r) -> TElement* {
       return r.GetPorost();
     }).NotStored();
  }
  return b.Build();
}

}  // namespace

const ClassInfo& TGeometryElement::StaticClass() {
  using R = TGeometryElement;
  static const ClassInfo info =
      ClassBuilder<R>("TMapGeometryElement")
          .Object<TRectEntity>("Geometry", [](R& r) -> TElement* { return r.GetGeometry(); })
          .NotStored()
          .Boolean("NoGeometry", [](R& r) { return r.GetNoGeometry(); })
          .NotStored()
          .Build();
  return info;
}

TRectEntity* TGeometryElement::FindGeometry() {
  return dynamic_cast<TRectEntity*>(FindElementByName(kGeometry));
}

TRectEntity* TGeometryElement::GetGeometry() {
  if (TRectEntity* geometry = FindGeometry()) return geometry;
  // The virtual GeometryClass picks the class of a new child, so a stand group gets a TAreaString
  // while other units get a plain TRectEntity.
  return dynamic_cast<TRectEntity*>(ObtainElement(GeometryClass(), kGeometry));
}

TLHC* TForestUnit::GetLHC() {
  return Above<TLHC>(*this);
}
TOddeleni* TForestUnit::GetOddeleni() {
  return Above<TOddeleni>(*this);
}
TDilec* TForestUnit::GetDilec() {
  return Above<TDilec>(*this);
}
TPorost* TForestUnit::GetPorost() {
  return Above<TPorost>(*this);
}

const ClassInfo& TForestUnit::StaticClass() {
  // Each class description is built once, on the first call.
  static const ClassInfo info = ClassBuilder<TForestUnit>("TForestUnit").Build();
  return info;
}

const ClassInfo& TLHC::StaticClass() {
  static const ClassInfo info = UnitClass<TLHC>("TMapLHC", 0);
  return info;
}

const ClassInfo& TOddeleni::StaticClass() {
  static const ClassInfo info = UnitClass<TOddeleni>("TMapOddeleni", 1);
  return info;
}

const ClassInfo& TDilec::StaticClass() {
  static const ClassInfo info = UnitClass<TDilec>("TMapDilec", 2);
  return info;
}

const ClassInfo& TPorost::StaticClass() {
  static const ClassInfo info = UnitClass<TPorost>("TMapPorost", 3);
  return info;
}

const ClassInfo& TPorostniSkupina::StaticClass() {
  static const ClassInfo info = UnitClass<TPorostniSkupina>("TMapPorostniSkupina", 4);
  return info;
}

}  // namespace lhx::forest_map
