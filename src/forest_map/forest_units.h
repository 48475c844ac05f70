// The forest units of the map: the detail areas grouped by their designation into
// LHC > compartment > sub-compartment > stand > stand group. The plan model has classes of the
// same names (the plan's own units); these live in lhx::forest_map and are registered as
// "TMapLHC", "TMapOddeleni", "TMapDilec", "TMapPorost" and "TMapPorostniSkupina" (and their
// base as "TMapGeometryElement", since the map geometry has a TGeometryElement of its own),
// so that the class registry and element streams keep the two families apart.
#pragma once

#include <string>

#include "geometry/poly_elements.h"

namespace lhx::forest_map {

// Names of the map's objects in the object model and in the hierarchy.
inline constexpr const char* kData = "DATA";
inline constexpr const char* kLayers = "LAYERS";
inline constexpr const char* kHierarchy = "HIERARCHY";
inline constexpr const char* kGeometry = "GEOMETRY";
inline constexpr const char* kDetailAreas = "DETTEMP";
// The name of a unit whose designating attribute is empty.
inline constexpr const char* kEmptyName = "___";

// Holds its geometry in a child named "GEOMETRY".
class TGeometryElement : public TRectEntity {
  LHX_ELEMENT_CLASS(TGeometryElement, TRectEntity)

 public:
  // The child "GEOMETRY", created (of GeometryClass) when first asked for.
  TRectEntity* GetGeometry();
  // The child "GEOMETRY" when there is one.
  TRectEntity* FindGeometry();
  bool GetNoGeometry() { return FindGeometry() == nullptr; }

 protected:
  virtual const ClassInfo& GeometryClass() const { return TRectEntity::StaticClass(); }
};

class TLHC;
class TOddeleni;
class TDilec;
class TPorost;

// A unit of the map hierarchy; it reaches the units above it through its owners.
class TForestUnit : public TGeometryElement {
  LHX_ELEMENT_CLASS(TForestUnit, TGeometryElement)

 public:
  TLHC* GetLHC();
  TOddeleni* GetOddeleni();
  TDilec* GetDilec();
  TPorost* GetPorost();
};

class TLHC : public TForestUnit {
  LHX_ELEMENT_CLASS(TLHC, TForestUnit)
};

class TOddeleni : public TForestUnit {
  LHX_ELEMENT_CLASS(TOddeleni, TForestUnit)
};

class TDilec : public TForestUnit {
  LHX_ELEMENT_CLASS(TDilec, TForestUnit)
};

class TPorost : public TForestUnit {
  LHX_ELEMENT_CLASS(TPorost, TForestUnit)
};

// A stand group unit: its "GEOMETRY" is a TAreaString of the group's areas.
class TPorostniSkupina : public TForestUnit {
  LHX_ELEMENT_CLASS(TPorostniSkupina, TForestUnit)

 public:
  // The "GEOMETRY" child holding the group's areas, created when first asked for.
  TAreaString* Areas() { return dynamic_cast<TAreaString*>(GetGeometry()); }

 protected:
  const ClassInfo& GeometryClass() const override { return TAreaString::StaticClass(); }
};

}  // namespace lhx::forest_map
