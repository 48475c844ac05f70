/*
 * Computes a species record's stock values from a SpeciesValues snapshot. Stored volumes are read
 * through ReadVolume, so they follow the record's debarked flag, and BarkAwareVolumeToStore
 * converts back the other way. The volume model built from height and diameter gives the tabulated
 * stock, tree count and basal area. The control stocks pick a source by the ZPZADZAS method. When
 * the method is unknown they show a message and fall back to the tables.
 */
#include "plan_model/species_stock.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "plan_model/rounding.h"
#include "plan_model/species_bark.h"
#include "plan_model/species_codes.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_model {
namespace {

// Every stored-volume reader below goes through here with the record's abbreviation and debarked
// flag.
int BarkAware(const SpeciesValues& values, int stored) {
  return ReadVolume(stored, DrZkr(values), values.debarked);
}

// True for an empty string as well, since all_of over an empty range holds.
bool IsBlankOrEmpty(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// The stock per hectare from the total stock; nothing when the group has no area.
std::optional<int> StockPerHectare(const SpeciesValues& values) {
  // Only an area of exactly zero is treated as missing, which keeps the division defined.
  if (values.plocha == 0) return std::nullopt;
  return RoundToInt(DrZasCel(values) / values.plocha);
}

}  // namespace

int ZasTabHa(const SpeciesValues& values) {
  return BarkAware(values, values.zas_tab_ha);
}
int DrZasHa(const SpeciesValues& values) {
  return BarkAware(values, values.dr_zas_ha);
}
int DrZasCel(const SpeciesValues& values) {
  return BarkAware(values, values.dr_zas_cel);
}
int DrTv(const SpeciesValues& values) {
  return BarkAware(values, values.dr_tv);
}
int NObjemHaTv(const SpeciesValues& values) {
  return BarkAware(values, values.n_objem_ha_tv);
}
int DrTo(const SpeciesValues& values) {
  return BarkAware(values, values.dr_to);
}

int BarkAwareVolumeToStore(const SpeciesValues& values, int value) {
  return VolumeToStore(value, DrZkr(values), values.debarked);
}

VolumeModel VolumeModelOf(const SpeciesValues& values) {
  return ComputeVolumeModel(DrZkr(values), values.vyska, values.tloustka);
}

double HmotOf(const SpeciesValues& values) {
  return Hmot(values.tloustka, values.vyska, values.dr_kod);
}

double HmotVratTab(const SpeciesValues& values) {
  return VolumeModelOf(values).v2;
}

double VycetniZakladnaTabulOf(const SpeciesValues& values) {
  return VycetniZakladnaTabul(VolumeModelOf(values), values.tloustka);
}

// Falls back to 1 when the diameter is zero or negative; vyska 25 and tloustka 30 give 0.833.
double StihlKoef(const SpeciesValues& values) {
  if (values.tloustka <= 0) return 1;
  return static_cast<double>(values.vyska) / values.tloustka;
}

// Rounded to two decimals first, e.g. 1.234 gives "1.23".
std::string PlochaDrevinyXml(const SpeciesValues& values) {
  return fmt::format("{:.2f}", Round2(values.plocha_dreviny));
}

int VypoctenaTabulkovaZasoba(const SpeciesValues& values) {
  return RoundToInt(VolumeModelOf(values).q);
}

int VypoctenaDrZasHaZTabulek(const SpeciesValues& values) {
  // zakm is read in tenths and zast in percent: zakm 8, zast 50 and q 300 give 0.8 × 0.5 × 300 =
  // 120.
  return RoundToInt(values.zakm / 10.0 * (values.zast / 100.0 * VolumeModelOf(values).q));
}

int VypoctenaDrZasCelZTabulek(const SpeciesValues& values) {
  return RoundToInt(values.plocha *
                    (values.zakm / 10.0 * (values.zast / 100.0 * VolumeModelOf(values).q)));
}

int DrZasCelZeZastAZakm(const SpeciesValues& values) {
  // Unlike the two functions above, this starts from the bark-aware stored ZAS_TAB_HA rather than
  // the volume model's q.
  return RoundToInt(ZasTabHa(values) * values.zast / 100.0 * values.zakm / 10.0 * values.plocha);
}

// Returns 0 when either the Hmot volume or the model's v2 is not above 0.0001; otherwise it
// divides the stored total stock, unconverted, by v2, e.g. 500 / 0.5 = 1000.
int PocetKmenuVypocteny(const SpeciesValues& values) {
  if (HmotOf(values) <= 0.0001) return 0;
  const double v2 = HmotVratTab(values);
  if (v2 <= 0.0001) return 0;
  return RoundToInt(values.dr_zas_cel / v2);
}

double RedukovanaPlochaDrDleZasoby(const SpeciesValues& values) {
  // Without a positive tabulated stock, the storey's etaz_pp share by zast is used instead of the
  // stock ratio.
  if (values.zas_tab_ha <= 0.1) return values.etaz_pp * values.zast / 100;
  return static_cast<double>(values.dr_zas_cel) / values.zas_tab_ha;
}

int ZastoupeniZRedukPl(const SpeciesValues& values) {
  const double stocked_area = values.zakm * values.plocha / 10;
  // A zero area or zero zakm yields 0 instead of dividing by zero.
  if (stocked_area <= 0.0001) return 0;
  return RoundToInt(RedukovanaPlochaDrDleZasoby(values) * 100 / stocked_area);
}

double RedukovanaPlochaDrevT0(const SpeciesValues& values) {
  if (values.zas_tab_ha <= 0.1) return 0;
  return static_cast<double>(values.dr_to) / values.zas_tab_ha;
}

double RedukovanaPlocha(const SpeciesValues& values) {
  return values.zakm / 10.0 * values.etaz_pp * values.zast / 100;
}

int SpocteneDrTo(const SpeciesValues& values) {
  // proc_hs is a percentage of the bark-aware total stock: 20 % of 600 gives 120.
  return RoundToInt(values.proc_hs * DrZasCel(values) / 100.0);
}

int ObjSous(const SpeciesValues& values) {
  return RoundToInt(DrZasCel(values) * values.proc_sous / 100.0);
}

int ProcSousFromObjSous(const SpeciesValues& values, int obj_sous) {
  const int stock = DrZasCel(values);
  // The inverse of ObjSous: 30 out of a stock of 600 gives 5; a zero stock gives 0.
  if (stock == 0) return 0;
  return RoundToInt(static_cast<double>(obj_sous) / stock * 100);
}

int KontrolniDrZasHa(const SpeciesValues& values, const std::string& cele_oznaceni) {
  const std::string& method = values.zpzadzas;
  // Methods "0", blank or empty use the tables, and "1", "4" and "6" use stored DR_ZAS_HA. Methods
  // "2" and "3" divide the total by the area. Any other method, and "2" or "3" with a zero area,
  // falls through to the message.
  if (method == "0" || IsBlankOrEmpty(method)) return VypoctenaDrZasHaZTabulek(values);
  if (method == "1" || method == "4" || method == "6") return DrZasHa(values);
  if (method == "2" || method == "3") {
    if (std::optional<int> per_hectare = StockPerHectare(values)) return *per_hectare;
  }
  platform::Ui().ShowMessage(cele_oznaceni +
                             platform::W("Chybný zp.zad.zas.-Počítám DR_ZAS_HA z tabulek."));
  return VypoctenaDrZasHaZTabulek(values);
}

int KontrolniDrZasCel(const SpeciesValues& values, const std::string& cele_oznaceni) {
  const std::string& method = values.zpzadzas;
  if (method == "0" || IsBlankOrEmpty(method)) return VypoctenaDrZasCelZTabulek(values);
  // Method "6" is not listed here, so for DR_ZAS_CEL it reaches the message and the tables.
  if (method == "1" || method == "4") return RoundToInt(values.plocha * DrZasHa(values));
  if (method == "2" || method == "3") return DrZasCel(values);
  platform::Ui().ShowMessage(cele_oznaceni +
                             platform::W("Chybný zp.zad.zas.-Počítám DR_ZAS_CEL z tabulek."));
  return VypoctenaDrZasCelZTabulek(values);
}

TableValues DopocitejTabulkoveHodnoty(const SpeciesValues& values) {
  TableValues table;
  table.pocet_kmenu = PocetKmenuVypocteny(values);
  // The tabulated basal area is scaled by stocking and share: 40 with zakm 8 and zast 50 gives 16.
  table.vycetni_zakladna =
      RoundToInt(VycetniZakladnaTabulOf(values) * values.zakm / 10 * values.zast / 100);
  // The computed tabulated stock is converted back to the stored form before being returned.
  table.zas_tab_ha_stored = BarkAwareVolumeToStore(values, VypoctenaTabulkovaZasoba(values));
  return table;
}

ConiferBroadleafSums SumByConiferAndBroadleaf(std::span<const SpeciesValues> species) {
  ConiferBroadleafSums sums;
  for (const SpeciesValues& values : species) {
    // IsConiferRecord sorts each record into the conifer or broadleaf sums, and both volumes are
    // added bark-aware.
    if (IsConiferRecord(values)) {
      sums.tv_jehlicnata += DrTv(values);
      sums.to_jehlicnata += DrTo(values);
    } else {
      sums.tv_listnata += DrTv(values);
      sums.to_listnata += DrTo(values);
    }
  }
  return sums;
}

}  // namespace lhx::plan_model
