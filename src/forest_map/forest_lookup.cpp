/*
 * Finds units of the forest hierarchy in two ways: TTarvHier walks down by names, one level per
 * name, and TTarvSkupina finds the stand group area that contains a point. Both take the hierarchy
 * as input and give the unit or area found as output. Each keeps weak references to what it found
 * last and checks them first, so repeated lookups of the same names or nearby points skip the
 * search. The kept results are checked again on every run before they are used.
 */
#include "forest_map/forest_lookup.h"

#include "forest_map/forest_units.h"
#include "framework/text_utils.h"
#include "geometry/poly_elements.h"

namespace lhx::forest_map {

namespace {

// The first forest unit among the children of `parent` named `name`, without regard to case.
TForestUnit* FindUnit(TEntity& parent, const std::string& upper_name) {
  for (TElement* child : parent.Elements()) {
    auto* unit = dynamic_cast<TForestUnit*>(child);
    // The first match in child order wins; later units of the same name are never reached.
    if (unit != nullptr && UpperCase(unit->GetName()) == upper_name) return unit;
  }
  return nullptr;
}

}  // namespace

const ClassInfo& TTarvHier::StaticClass() {
  using R = TTarvHier;
  static const ClassInfo info = ClassBuilder<R>("TTarvHier")
                                    .Field("LHC", &R::lhc)
                                    .Field("Odd", &R::odd)
                                    .Field("Dil", &R::dil)
                                    .Field("Por", &R::por)
                                    .Field("PSK", &R::psk)
                                    .Build();
  return info;
}

void TTarvHier::Execute() {
  TTool::Execute();
  // The output is cleared first, so a missing input or a run that finds nothing leaves no stale
  // output.
  SetOutput(nullptr);
  auto* parent = dynamic_cast<TEntity*>(GetInput());
  if (parent == nullptr) return;
  const std::string* names[5] = {&lhc, &odd, &dil, &por, &psk};
  TForestUnit* deepest = nullptr;
  for (int level = 0; level < 5; ++level) {
    const std::string wanted = UpperCase(*names[level]);
    TForestUnit* unit = last_[level].Get();
    // The unit of the last run serves while it is still there under that name: the reading
    // and the removal of spaces leave one unit of a name under each parent.
    if (unit == nullptr || !unit->HasOwner(parent) || UpperCase(unit->GetName()) != wanted) {
      unit = FindUnit(*parent, wanted);
    }
    last_[level] = unit;
    // A missing level stops the walk: lower levels are not searched, and the output stays at the
    // deepest level found, for example the compartment when the sub-compartment name matches
    // nothing.
    if (unit == nullptr) break;
    deepest = unit;
    parent = unit;
  }
  SetOutput(deepest);
}

const ClassInfo& TTarvSkupina::StaticClass() {
  using R = TTarvSkupina;
  static const ClassInfo info =
      ClassBuilder<R>("TTarvSkupina")
          .Field("X", &R::x)
          .Field("Y", &R::y)
          .Boolean("Found", &R::GetFound)
          .NotStored()
          .Object<TAreaElement>("KeptArea", [](R& r) -> TElement* { return r.GetKeptArea(); })
          .NotStored()
          .Build();
  return info;
}

void TTarvSkupina::Execute() {
  found_ = false;
  TAreaElement* kept = kept_.Get();
  // The cheap rectangle test goes before the exact polygon test.
  if (kept != nullptr && kept->Rect().ContainsPoint(x, y) && ContainsPoint(*kept, x, y)) {
    found_ = true;
    SetOutput(kept);
    return;
  }
  SetOutput(nullptr);
  TRecursor::Execute();
}

bool TTarvSkupina::QGoInside(TElement* element) {
  // Once an area is found, the recursion enters nothing more.
  if (found_) return false;
  if (auto* group = dynamic_cast<TPorostniSkupina*>(element)) {
    // Below a stand group only its areas are searched.
    if (TRectEntity* geometry = group->FindGeometry()) Search(*geometry);
    // Returning false keeps the recursor out of the group, since Search has already looked at its
    // areas.
    return false;
  }
  auto* rect = dynamic_cast<TRectEntity*>(element);
  return rect != nullptr && rect->Rect().ContainsPoint(x, y) && TRecursor::QGoInside(element);
}

void TTarvSkupina::Search(TRectEntity& geometry) {
  if (!geometry.Rect().ContainsPoint(x, y)) return;
  for (TElement* element : geometry.Elements()) {
    auto* area = dynamic_cast<TAreaElement*>(element);
    if (area == nullptr || !area->Rect().ContainsPoint(x, y) || !ContainsPoint(*area, x, y)) {
      continue;
    }
    found_ = true;
    kept_ = area;
    SetOutput(area);
    return;
  }
}

std::string TTarvSkupina::Designation(const char* attribute) {
  TElement* output = GetOutput();
  return output == nullptr ? std::string() : output->GetPropertyText(attribute);
}

TPorostniSkupina* TTarvSkupina::GetPSKObject() {
  TElement* area = GetOutput();
  if (area == nullptr) return nullptr;
  for (int i = 0; i < area->GetOwnersCount(); ++i) {
    TEntity* owner = area->GetOwner(i);
    // Only owners named GEOMETRY are followed; from such an owner, the nearest owner of the stand
    // group class is taken.
    if (owner == nullptr || owner->GetName() != kGeometry) continue;
    if (TEntity* group = owner->FindOwnerByClass(TPorostniSkupina::StaticClass())) {
      return static_cast<TPorostniSkupina*>(group);
    }
  }
  return nullptr;
}

}  // namespace lhx::forest_map
