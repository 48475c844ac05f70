/*
 * Backs the map panel: it holds a designation of LHC, compartment, sub-compartment, stand and
 * group. It reads a map directory and moves the display to one unit or to the whole map. The
 * compartment, sub-compartment and stand setters clear the levels below when their value changes.
 * FindSelected hands the designation to a kept TTarvHier. SetAllByCoords runs a kept TTarvSkupina
 * on a point and copies the found area's designation back through the setters.
 */
#include "forest_map/map_panel.h"

#include "forest_map/forest_lookup.h"
#include "forest_map/forest_reading.h"
#include "forest_map/forest_units.h"
#include "framework/world.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::forest_map {

const ClassInfo& TTarvinnPanel::StaticClass() {
  using R = TTarvinnPanel;
  static const ClassInfo info =
      ClassBuilder<R>("TTarvinnPanel")
          .String("LHCDir", &R::GetLHCDir, &R::SetLHCDir)
          .String("LHC", &R::GetLHC, &R::SetLHC)
          .String("ODDELENI", &R::GetODDELENI, &R::SetODDELENI)
          .String("DILEC", &R::GetDILEC, &R::SetDILEC)
          .String("POROST", &R::GetPOROST, &R::SetPOROST)
          .String("SKUPINA", &R::GetSKUPINA, &R::SetSKUPINA)
          .Object<TRectEntity>(
              "Hierarchy", &R::GetHierarchy,
              [](R& r, TElement* e) { r.SetHierarchy(dynamic_cast<TRectEntity*>(e)); })
          .NotStored()
          .Build();
  return info;
}

TTarvinnPanel::TTarvinnPanel() : finder_(std::make_unique<TTarvHier>()) {}

TTarvinnPanel::~TTarvinnPanel() = default;

void TTarvinnPanel::Init() {
  search_ = std::make_unique<TTarvSkupina>();
}

void TTarvinnPanel::SetLHCDir(const std::string& directory) {
  if (World() == nullptr) return;
  lhc_dir_ = directory;
  // A new directory means a new map, so the search is replaced and its kept area is dropped.
  search_ = std::make_unique<TTarvSkupina>();
}

void TTarvinnPanel::SetLHC(const std::string& text) {
  if (World() != nullptr) lhc_ = text;
}

void TTarvinnPanel::SetODDELENI(const std::string& text) {
  // Setting the same value keeps the lower levels; a changed compartment clears sub-compartment,
  // stand and group.
  if (World() == nullptr || text == odd_) return;
  odd_ = text;
  dil_.clear();
  por_.clear();
  psk_.clear();
}

void TTarvinnPanel::SetDILEC(const std::string& text) {
  if (World() == nullptr || text == dil_) return;
  dil_ = text;
  por_.clear();
  psk_.clear();
}

void TTarvinnPanel::SetPOROST(const std::string& text) {
  if (World() == nullptr || text == por_) return;
  por_ = text;
  psk_.clear();
}

void TTarvinnPanel::SetSKUPINA(const std::string& text) {
  if (World() != nullptr) psk_ = text;
}

bool TTarvinnPanel::HasForest() const {
  // A hierarchy with no children counts as no forest.
  TRectEntity* hierarchy = hierarchy_.Get();
  return hierarchy != nullptr && hierarchy->GetCount() > 0;
}

void TTarvinnPanel::ReadForest() {
  if (lhc_dir_.empty()) return;
  TTarvNacti reading;
  reading.SetDirectory(lhc_dir_);
  reading.Execute();
}

void TTarvinnPanel::BindHierarchy() {
  if (MapData(false) == nullptr) {
    platform::Ui().ShowMessage(platform::W("Není nalezen objekt DATA"));
    return;
  }
  hierarchy_ = MapHierarchy(false);
}

TForestUnit* TTarvinnPanel::FindSelected() {
  TRectEntity* hierarchy = hierarchy_.Get();
  // This works without a bound hierarchy by looking up DATA/HIERARCHY directly.
  if (hierarchy == nullptr) hierarchy = MapHierarchy(false);
  if (hierarchy == nullptr) return nullptr;
  finder_->lhc = lhc_;
  finder_->odd = odd_;
  finder_->dil = dil_;
  finder_->por = por_;
  finder_->psk = psk_;
  finder_->SetInput(hierarchy);
  finder_->Execute();
  return static_cast<TForestUnit*>(finder_->GetOutput());
}

bool TTarvinnPanel::ReShowTheForest() {
  if (MapData(false) == nullptr) {
    platform::Ui().ShowMessage(platform::W("Není nalezen objekt DATA"));
    return false;
  }
  TRectEntity* hierarchy = MapHierarchy(false);
  if (hierarchy == nullptr) {
    platform::Ui().ShowMessage(platform::W("Není nalezen objekt HIERARCHY"));
    return false;
  }
  if (hierarchy->GetCount() == 0) {
    platform::Ui().ShowMessage(platform::W("Objekt HIERARCHY je prázdný"));
    return false;
  }
  TForestUnit* unit = FindSelected();
  if (unit == nullptr) {
    platform::Ui().ShowMessage(platform::W("Lesnický objekt ") + lhc_ + " " + odd_ + " " + dil_ +
                               " " + por_ + " " + psk_ + "\n" + platform::W("není v mapě nalezen"));
    return false;
  }
  if (display_ != nullptr) {
    display_->ShowRect(unit->GetMinX(), unit->GetMinY(), unit->GetMaxX(), unit->GetMaxY());
  }
  return true;
}

void TTarvinnPanel::ShowAll() {
  TRectEntity* hierarchy = MapHierarchy(false);
  // An empty or missing hierarchy falls back to the layers, so a map without detail areas can
  // still be shown whole.
  TRectEntity* shown =
      hierarchy != nullptr && hierarchy->GetCount() > 0 ? hierarchy : MapLayers(false);
  if (display_ != nullptr && shown != nullptr && shown->GetIsValid()) {
    display_->ShowRect(shown->GetMinX(), shown->GetMinY(), shown->GetMaxX(), shown->GetMaxY());
  }
}

bool TTarvinnPanel::SetAllByCoords(double x, double y) {
  TRectEntity* hierarchy = hierarchy_.Get();
  // Unlike FindSelected, this needs the hierarchy bound by BindHierarchy.
  if (hierarchy == nullptr || World() == nullptr) return false;
  if (!search_) search_ = std::make_unique<TTarvSkupina>();
  search_->x = x;
  search_->y = y;
  search_->SetInput(hierarchy);
  search_->Execute();
  if (!search_->GetFound()) return false;
  // The names the units of the area have in the hierarchy.
  SetLHC(UnitName(search_->GetLHC()));
  SetODDELENI(UnitName(search_->GetODD()));
  SetDILEC(UnitName(search_->GetDIL()));
  SetPOROST(UnitName(search_->GetPOR()));
  SetSKUPINA(UnitName(search_->GetPSk()));
  return true;
}

TAreaElement* TTarvinnPanel::GetFoundArea() const {
  // This is null before any search and after a search that found nothing.
  return search_ && search_->GetFound() ? search_->GetKeptArea() : nullptr;
}

}  // namespace lhx::forest_map
