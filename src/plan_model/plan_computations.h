// The recomputations the plan model runs when certain values are written: a stand group
// after its area changed, the partial areas of its storeys, a storey's stocks, the thinning
// and renewal volumes of its species, the afforestation areas, and the intervention areas
// taken from the felling map. They all work with volumes with bark: the debarked switch of
// the plan is off while they run and restored afterwards (BarkSwitchOff).
#pragma once

namespace lhx {
class TPorostniSkupina;
class TEtaz;
class TDrevina;
}  // namespace lhx

namespace lhx::plan_model {

// PSK_P_TAX: the new area with the change flags of the storeys taken from their colours,
// then the group's recomputation with the storeys' stocks.
void ZapisPSK_P_TAX(TPorostniSkupina& group, double area);
// The group after its area changed (from StaraPlocha to Plocha): storey areas, intervention
// and afforestation areas, optionally the storeys' stocks, then the partial areas.
void PrepocetSkupiny(TPorostniSkupina& group, bool with_stocks);
// ETAZ_PP of the storeys by their density, keeping the planner's own; they add up to the
// group's area.
void RozdelParcialniPlochy(TPorostniSkupina& group);
// The stocks of the storey's species by their stock methods, their shares, thinning and the
// renewal of the storey.
void PrepocetZasobEtaze(TEtaz& storey);
// The thinning volumes of a species for the storey's thinning area.
void PrepocetProbirky(TDrevina& species, double tv_p);
// The renewal volumes of the storey's species for its renewal area.
void ObnovaEtaze(TEtaz& storey);

// The _TAX setters of a storey and the felling-map setters of a group.
void ZapisTV_P_TAX(TEtaz& storey, double area);
void ZapisTO_P_TAX(TEtaz& storey, double area);
void ZapisZAL_P_TAX(TEtaz& storey, double area);
void ZapisSkup_TO_P(TPorostniSkupina& group, double area);
void ZapisSkup_TV_P(TPorostniSkupina& group, double area);
void ZapisSkup_PRO_P(TPorostniSkupina& group, double area);

// CelZakmZEtazi: the sum of the storeys' ZAKM.
int CelZakmZEtazi(TPorostniSkupina& group);

}  // namespace lhx::plan_model
