// The stocks of a species record: the bark-aware volume values, the yield-table stock, the
// stocks from the share and the yield tables, the number of stems, the reduced areas and the
// checked stocks.
#pragma once

#include <span>
#include <string>

#include "plan_model/species_values.h"
#include "plan_model/species_volume.h"

namespace lhx::plan_model {

// The six bark-aware volume properties as the debarked switch answers them.
int ZasTabHa(const SpeciesValues& values);
int DrZasHa(const SpeciesValues& values);
int DrZasCel(const SpeciesValues& values);
int DrTv(const SpeciesValues& values);
int NObjemHaTv(const SpeciesValues& values);
int DrTo(const SpeciesValues& values);
// What a bark-aware property stores when `value` is written to it.
int BarkAwareVolumeToStore(const SpeciesValues& values, int value);

// The volume model for the record's abbreviation, height and diameter.
VolumeModel VolumeModelOf(const SpeciesValues& values);
double HmotOf(const SpeciesValues& values);
// HMOT_vratTab: V2 of the volume model.
double HmotVratTab(const SpeciesValues& values);
double VycetniZakladnaTabulOf(const SpeciesValues& values);
// StihlKoef: VYSKA / TLOUSTKA; 1 when TLOUSTKA <= 0.
double StihlKoef(const SpeciesValues& values);
// PLOCHA_DREVINY_XML: round2(PLOCHA_DREVINY) with two decimals and a decimal point.
std::string PlochaDrevinyXml(const SpeciesValues& values);

// VypoctenaTabulkovaZasoba: round(q).
int VypoctenaTabulkovaZasoba(const SpeciesValues& values);
// round(ZAKM / 10 x (ZAST / 100 x q)) and that times the group's area.
int VypoctenaDrZasHaZTabulek(const SpeciesValues& values);
int VypoctenaDrZasCelZTabulek(const SpeciesValues& values);
// DR_ZAS_CELzeZASTaZAKM: round(ZAS_TAB_HA x ZAST / 100 x ZAKM / 10 x S).
int DrZasCelZeZastAZakm(const SpeciesValues& values);
// POCET_KMENUVypocteny: round(DR_ZAS_CEL with bark / V2); 0 when HMOT <= 0.0001, and 0 when
// V2 <= 0.0001 (species without a volume model), where the division has no meaning.
int PocetKmenuVypocteny(const SpeciesValues& values);

// With bark: ETAZ_PP x ZAST / 100 when ZAS_TAB_HA <= 0.1, otherwise DR_ZAS_CEL / ZAS_TAB_HA.
double RedukovanaPlochaDrDleZasoby(const SpeciesValues& values);
// ZastoupenizRedukPl: the share of that reduced area in ZAKM x S / 10, in per cent.
int ZastoupeniZRedukPl(const SpeciesValues& values);
// With bark: 0 when ZAS_TAB_HA <= 0.1, otherwise DR_TO / ZAS_TAB_HA.
double RedukovanaPlochaDrevT0(const SpeciesValues& values);
// ZAKM / 10 x ETAZ_PP x ZAST / 100.
double RedukovanaPlocha(const SpeciesValues& values);

// SpocteneDR_TO: round(PROC_HS of the storey x DR_ZAS_CEL / 100).
int SpocteneDrTo(const SpeciesValues& values);
// OBJ_SOUS read: round(DR_ZAS_CEL x PROC_SOUS / 100).
int ObjSous(const SpeciesValues& values);
// The PROC_SOUS that writing OBJ_SOUS stores: round(value / DR_ZAS_CEL x 100), 0 without stock.
int ProcSousFromObjSous(const SpeciesValues& values, int obj_sous);

// KontrolniDR_ZAS_HA and KontrolniDR_ZAS_CEL: the stock by the text of ZPZADZAS. A method they
// do not know, or a computation that fails, shows the record's label (CeleOznaceni) followed by
// the message and answers the table value.
int KontrolniDrZasHa(const SpeciesValues& values, const std::string& cele_oznaceni);
int KontrolniDrZasCel(const SpeciesValues& values, const std::string& cele_oznaceni);

// The values DopocitejTabulkoveHodnoty sets, in its order.
struct TableValues {
  int pocet_kmenu = 0;          // POCET_KMENUVypocteny
  double vycetni_zakladna = 0;  // round(VYCETNI_ZAKLADNATabul x ZAKM / 10 x ZAST / 100)
  int zas_tab_ha_stored = 0;    // VypoctenaTabulkovaZasoba through the bark-aware setter
};
TableValues DopocitejTabulkoveHodnoty(const SpeciesValues& values);

// The four sums of a species set: DR_TV and DR_TO over its conifers and its broadleaves, as the
// species answer them.
struct ConiferBroadleafSums {
  int tv_jehlicnata = 0;
  int to_jehlicnata = 0;
  int tv_listnata = 0;
  int to_listnata = 0;
};
ConiferBroadleafSums SumByConiferAndBroadleaf(std::span<const SpeciesValues> species);

}  // namespace lhx::plan_model
