/*
 * Holds the fixed description of every plan table view and hands it out by identifier. The entries
 * sit in one constant array, and Spec reaches an entry by turning its PlanTableId into an index,
 * so the array order and the enum order have to stay the same.
 */
#include "plan_sources/paradox/plan_tables.h"

namespace lhx::plan_sources {
namespace {

using enum PlanTableId;

// Entry i must describe the view whose PlanTableId has value i: kPs is entry 0 and kKlic the last,
// and kNone has no entry. Of the five NAVRH.DB views, kZal shows kinds 0 to 7 and gives appended
// records no kind. kTezOb, kNavrh and kPror each show and assign one kind (10, 11 and 12). kNavrh1
// shows every kind in VAZBA;N_Druh_vykonu;ID order.
constexpr std::array<PlanTableSpec, kPlanTableCount> kSpecs = {{
    {kPs, "TB_PS", "PS.DB", kPorost, true, "VAZBA", "PS", -1, -1, -1},
    {kEtaz, "TB_ETAZ", "ETAZ.DB", kPs, true, "VAZBA", "ETAZ", -1, -1, -1},
    {kDrevina, "TB_DREVINA", "DREVINA.DB", kEtaz, true, "VAZBA", "DREVINA", -1, -1, -1},
    {kZal, "TB_ZAL", "NAVRH.DB", kEtaz, true, "N_Druh_vykonu;ID", "NAVRH", 0, 7, -1},
    {kTezOb, "TB_TEZOB", "NAVRH.DB", kEtaz, true, "N_Druh_vykonu;ID", "NAVRH", 10, 10, 10},
    {kNavrh, "TB_NAVRH", "NAVRH.DB", kEtaz, true, "N_Druh_vykonu;ID", "NAVRH", 11, 11, 11},
    {kPror, "TB_Pror", "NAVRH.DB", kEtaz, true, "N_Druh_vykonu;ID", "NAVRH", 12, 12, 12},
    {kNavrh1, "Tb_navrh1", "NAVRH.DB", kEtaz, true, "VAZBA;N_Druh_vykonu;ID", "NAVRH", -1, -1, -1},
    {kPoskoz, "TB_POSKOZ", "POSKOZ.DB", kDrevina, true, "vazba", "", -1, -1, -1},
    {kLhc, "TB_LHC", "LHC.DB", kNone, false, "", "", -1, -1, -1},
    {kOddeleni, "TB_ODDELENI", "ODDELENI.DB", kLhc, false, "", "ODDELENI", -1, -1, -1},
    {kDilec, "TB_DILEC", "DILEC.DB", kOddeleni, true, "VAZBA", "DILEC", -1, -1, -1},
    {kPorost, "TB_POROST", "POROST.DB", kDilec, true, "VAZBA", "POROST", -1, -1, -1},
    {kPorPozn, "TB_POR_POZN", "POR_POZN.DB", kPorost, true, "VAZBA", "POR_POZN", -1, -1, -1},
    {kPsPozn, "TB_PS_POZN", "PS_POZN.DB", kPs, true, "VAZBA", "PS_POZN", -1, -1, -1},
    {kPrekryv, "TB_PREKRYV", "PREKRYV.DB", kPorost, true, "VAZBA", "PREKRYV", -1, -1, -1},
    {kZvlSt, "TB_ZvlSt", "ZvlSt.DB", kPorost, true, "VAZBA", "ZVL_STATUT", -1, -1, -1},
    {kBezlesi, "TB_BEZLESI", "BEZLESI.DB", kPorost, true, "vazba", "BEZLESI", -1, -1, -1},
    {kJinePoz, "TB_JINE_POZ", "JINE_POZ.DB", kPorost, true, "VAZBA", "JINE_POZ", -1, -1, -1},
    {kOstPoz, "TB_OST_POZ", "OST_POZ.DB", kPorost, true, "VAZBA", "OST_POZ", -1, -1, -1},
    {kId, "TB_ID", "ID.DB", kNone, false, "TABULKA", "", -1, -1, -1},
    {kKlic, "TB_KLIC", "KLIC.DB", kNone, false, "TABULKA", "", -1, -1, -1},
}};

}  // namespace

const std::array<PlanTableSpec, kPlanTableCount>& PlanTableSpecs() {
  return kSpecs;
}

// The index is not checked, so id must be one of the kPlanTableCount tables and never kNone.
const PlanTableSpec& Spec(PlanTableId id) {
  return kSpecs[static_cast<size_t>(id)];
}

}  // namespace lhx::plan_sources
