/*
 * Recomputes a stand group, its storeys and their species after an area, stock or share changes.
 * ZapisPSK_P_TAX sets a new group area and derives each storey's change flags from its colour
 * marks. PrepocetSkupiny then scales the storey areas by new over old area and adjusts the renewal
 * and afforestation areas. With stocks it runs PrepocetZasobEtaze, which continues into
 * PrepocetProbirky and ObnovaEtaze, and it finishes with RozdelParcialniPlochy. The felling-map
 * setters at the end write one storey's intervention area and refuse when the group has none or
 * several. Questions to the user go through Ask, whose "to all" answers stay latched in the plan's
 * ComputationSwitches for later calls.
 */
#include "plan_model/plan_computations.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/afforestation.h"
#include "plan_model/colour_marks.h"
#include "plan_model/plan_settings.h"
#include "plan_model/rounding.h"
#include "plan_model/species_methods.h"
#include "plan_model/species_record.h"
#include "plan_model/species_stock.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_model {

using platform::W;

namespace {

// True when the property is marked aqua; the recomputations below treat such a property as the
// planner's own and leave it alone.
bool Aqua(TObecnyLesniPrvek& element, const char* property) {
  return JeModra(element.BarvaVlastnosti(property));
}

// True when the property has its ordinary colour, i.e. it was not marked either way.
bool Ordinary(TObecnyLesniPrvek& element, const char* property) {
  return JeBezneBarvy(element.BarvaVlastnosti(property));
}

// Asks unless an earlier "Ano všem" or "Ne všem" stands in the latch of the element's plan
// (`which`); such an answer is remembered there. An element outside a plan always asks.
bool Ask(TObecnyLesniPrvek& element, QuestionLatch ComputationSwitches::*which,
         const std::string& text) {
  ComputationSwitches* switches = SwitchesOf(element);
  QuestionLatch unlatched;
  QuestionLatch& latch = switches != nullptr ? switches->*which : unlatched;
  // Once an "all" answer is latched, it is returned without showing anything.
  if (!latch.ask) return latch.answer;
  switch (platform::Ui().AskYesNoToAll(text)) {
    case platform::AnswerToAll::kYes:
      return true;
    case platform::AnswerToAll::kNo:
      return false;
    case platform::AnswerToAll::kYesToAll:
      // The latch is {ask, answer}: asking is switched off and the answer is kept for every later
      // call with the same `which`.
      latch = {false, true};
      return true;
    case platform::AnswerToAll::kNoToAll:
      latch = {false, false};
      return false;
  }
  // Reached only for an answer outside the four above.
  return false;
}

void SetEditedArea(TEtaz& storey, double area) {
  // The storey is marked edited only when the area differs at three decimals, so a rewrite of an
  // equal value does not flag it.
  if (!SameAtDecimals(3, area, storey.ETAZ_PP())) storey.MarkEdited();
  storey.SetETAZ_PP(area);
}

// The two methods that derive the stock from the species share, as opposed to a stock the planner
// gave.
bool IsShareMethod(int method) {
  return method == static_cast<int>(TZpZadZas::dleZast) ||
         method == static_cast<int>(TZpZadZas::dleZastVolne);
}

// The afforestation area of the storey: the sum of its records.
double AfforestationArea(TEtaz& storey) {
  return storey.ZAL_P();
}

// Gives the storey's afforestation a new area: spread over its records by their shares,
// then taken as the storey's afforestation area.
void SetAfforestationArea(TEtaz& storey, double area) {
  // The records take the new area by their shares first; the rewrite below then stores it as the
  // storey's area and spreads it again by ZapisZAL_P_TAX's rules.
  storey.ZalesneniMN()->SetPlochaZalesneni(area);
  ZapisZAL_P_TAX(storey, area);
}

}  // namespace

// The group's total density; RozdelParcialniPlochy splits the partial areas by it.
int CelZakmZEtazi(TPorostniSkupina& group) {
  int sum = 0;
  for (TEtaz* storey : group.Etaze()) sum += storey->ZAKM();
  return sum;
}

void ZapisPSK_P_TAX(TPorostniSkupina& group, double area) {
  // The old area must be kept before the new one is set, because PrepocetSkupiny scales by Plocha
  // / StaraPlocha.
  group.ZapamatujStarouPlochu();
  group.SetPSK_P(area);
  for (TEtaz* storey : group.Etaze()) {
    // Each area of the storey is rescaled only when its colour is not aqua.
    storey->etaz_ps_menit = !Aqua(*storey, "ETAZ_PS");
    storey->pro_p_menit = !Aqua(*storey, "PRO_P");
    storey->tv_p_menit = !Aqua(*storey, "TV_P_TAX");
    storey->to_p_menit = !Aqua(*storey, "TO_P_TAX");
    storey->plocha_zalesneni_menit = !Aqua(*storey, "ZAL_P_TAX");
  }
  PrepocetSkupiny(group, true);
}

namespace {

// Step A.4: the planner's renewal area, but renewal volumes given by the area.
void AskAboutRenewalArea(TEtaz& storey) {
  std::vector<TDrevina*> species = storey.Dreviny();
  // Asks only when the renewal area is aqua and at least one species takes its renewal volume by
  // area (method "3").
  if (!Aqua(storey, "TO_P_TAX")) return;
  if (std::none_of(species.begin(), species.end(),
                   [](TDrevina* d) { return d->ZpZadTO() == "3"; })) {
    return;
  }
  const std::string text =
      W("Dotaz na změnu těž.plochy.") + "\n" +
      fmt::format(fmt::runtime(W("V etáži {} je plocha TO modrá, ale zpZadTO je 3.")),
                  storey.CeleOznaceni()) +
      "\n" + W("Má se plocha to změnit?");
  // Yes makes the renewal area recomputable (yellow, flag on) with every species by area; No keeps
  // the area and marks every species' renewal volume as given (method "2", aqua).
  if (Ask(storey, &ComputationSwitches::renewal_area_question, text)) {
    storey.NastavBarvuVlastnosti("TO_P_TAX", clYellow);
    for (TDrevina* d : species) d->SetZpZadTO("3");
    storey.to_p_menit = true;
  } else {
    for (TDrevina* d : species) {
      d->SetZpZadTO("2");
      d->NastavBarvuVlastnosti("DR_TO", clAqua);
    }
    storey.to_p_menit = false;
  }
}

}  // namespace

void PrepocetSkupiny(TPorostniSkupina& group, bool with_stocks) {
  BarkSwitchOff with_bark(group);
  const double s0 = group.StaraPlocha();
  const double s = group.Plocha();
  // A zero old area would divide by zero in every scaling below, so nothing is recomputed.
  if (s0 < 0.001) {
    platform::Ui().ShowMessage(fmt::format(
        fmt::runtime(W("U skupiny {} je plocha skupiny rovna 0. Pravděpodobně chyba v P0110.")),
        group.CeleOznaceni()));
    return;
  }
  std::vector<TEtaz*> storeys = group.Etaze();
  for (TEtaz* storey : storeys) {
    if (storey->etaz_ps_menit) {
      // A single storey takes the whole new area; otherwise it is scaled, e.g. s0 = 2, s = 3,
      // ETAZ_PS 1.5 gives 2.25.
      storey->SetETAZ_PS(storeys.size() == 1 ? s : Round2(s * storey->ETAZ_PS() / s0));
    }
    if (storey->pro_p_menit) storey->SetPRO_P(Round2(s * storey->PRO_P() / s0));
    if (storey->tv_p_menit) storey->SetTV_P(Round2(s * storey->TV_P() / s0));
    for (TDrevina* d : storey->Dreviny()) {
      // A species whose renewal volume is aqua is set to method "2" before the question, so
      // AskAboutRenewalArea only sees method "3" on the others.
      if (Aqua(*d, "DR_TO")) d->SetZpZadTO("2");
    }
    AskAboutRenewalArea(*storey);
    // The old renewal area is kept for the afforestation step, which compares with it after TO_P
    // is rescaled.
    const double t0 = storey->TO_P();
    if (storey->to_p_menit) {
      // The renewal share is derived once from the old area and then kept: TO_P 0.5 with s0 2
      // gives 0.25, so with s = 3 the new TO_P is 0.75.
      if (storey->Podil_TO_P() < 0.0001) storey->SetPodil_TO_P(storey->TO_P() / s0);
      ZapisTO_P_TAX(*storey, Round2(s * storey->Podil_TO_P()));
    }
    if (storey->plocha_zalesneni_menit) {
      const double z = AfforestationArea(*storey);
      // An afforestation area that differs from the old renewal area (or is near zero) follows the
      // group: equal to the old group area it becomes the new one, otherwise it is only rewritten.
      if (!SameAtDecimals(4, z, t0) || z <= 0.004) {
        if (SameAtDecimals(4, z, s0)) {
          SetAfforestationArea(*storey, s);
        } else {
          ZapisZAL_P_TAX(*storey, z);
        }
      } else if (t0 > 0.004) {
        // An afforestation area equal to the old renewal area follows it: z = t0 = 0.5 and new
        // TO_P 0.75 give 0.75.
        SetAfforestationArea(*storey, Round2(z / t0 * storey->TO_P()));
      } else {
        ZapisZAL_P_TAX(*storey, z);
      }
    }
  }
  if (with_stocks) {
    for (TEtaz* storey : storeys) PrepocetZasobEtaze(*storey);
  }
  // Partial areas come last, after every storey area has been settled.
  RozdelParcialniPlochy(group);
}

void RozdelParcialniPlochy(TPorostniSkupina& group) {
  std::vector<TEtaz*> storeys = group.Etaze();
  // Also keeps `largest` below from staying null.
  if (storeys.empty()) return;
  const double s = group.Plocha();
  const int k = CelZakmZEtazi(group);
  const bool any_aqua =
      std::any_of(storeys.begin(), storeys.end(), [](TEtaz* e) { return Aqua(*e, "ETAZ_PP"); });
  // Without density the area is split equally: s = 3 over two storeys gives 1.5 each.
  if (k <= 0) {
    for (TEtaz* storey : storeys) storey->SetETAZ_PP(Round2(s / storeys.size()));
  } else if (any_aqua) {
    double aqua_sum = 0;
    double others = 0;
    int other_count = 0;
    for (TEtaz* storey : storeys) {
      if (Aqua(*storey, "ETAZ_PP")) {
        aqua_sum += storey->ETAZ_PP();
      } else {
        others += storey->ETAZ_PP();
        ++other_count;
      }
    }
    if (s < aqua_sum - 0.001) {
      const std::string text =
          fmt::format(
              fmt::runtime(W("Ve skupině {} je suma ručně zadanych parciálních ploch {} vyšší než "
                             "PSK_P ={}")),
              group.CeleOznaceni(), FormatFixed(8, 3, aqua_sum), FormatFixed(8, 3, s)) +
          "\n" + W("Mám změnit parciální plochu?");
      // Declining leaves every partial area as it is, without the remainder step below.
      if (!Ask(group, &ComputationSwitches::partial_area_question, text)) return;
    }
    // A storey without density weighs by its share of the other partial areas; without
    // any weight the rest is split equally.
    auto weight = [others](TEtaz* e) {
      if (e->ZAKM() > 0) return 1.0 * e->ZAKM();
      return others > 0 ? e->ETAZ_PP() / others * 10 : 0.0;
    };
    double total_weight = 0;
    for (TEtaz* storey : storeys) {
      if (!Aqua(*storey, "ETAZ_PP")) total_weight += weight(storey);
    }
    for (TEtaz* storey : storeys) {
      if (Aqua(*storey, "ETAZ_PP")) continue;
      // With no weight at all, each other storey takes an equal part of the rest.
      const double part =
          total_weight > 0 ? weight(storey) / total_weight : 1.0 / std::max(other_count, 1);
      SetEditedArea(*storey, Round2(part * (s - aqua_sum)));
    }
  } else {
    // Storeys without density keep their partial area: s = 3 with a 0.5 storey leaves 2.5, so
    // densities 6 and 4 get 1.5 and 1.0.
    double rest = s;
    int rest_density = k;
    for (TEtaz* storey : storeys) {
      if (storey->ZAKM() <= 0) {
        rest -= storey->ETAZ_PP();
        rest_density -= storey->ZAKM();
      }
    }
    for (TEtaz* storey : storeys) {
      if (storey->ZAKM() > 0 && rest_density > 0) {
        SetEditedArea(*storey, Round2(rest * storey->ZAKM() / rest_density));
      }
    }
  }
  // The storey with the greatest partial area takes the remainder.
  TEtaz* largest = nullptr;
  // The rounding remainder goes to the storey with the largest partial area (the first of equals),
  // aqua or not: 0.33 three times leaves 0.01 for it.
  double sum = 0;
  for (TEtaz* storey : storeys) {
    sum += storey->ETAZ_PP();
    if (largest == nullptr || storey->ETAZ_PP() > largest->ETAZ_PP()) largest = storey;
  }
  largest->SetETAZ_PP(largest->ETAZ_PP() + s - sum);
}

namespace {

// The stocks of one species by its stock method (step C.2); volumes with bark.
void StocksByMethod(TDrevina& d, int method, double s) {
  // Values are read again for each use because the stock setters above change them.
  auto values = [&d] { return d.Values(true); };
  auto stems_and_basal_area = [&](bool stems, bool basal_area) {
    if (stems) d.PocetKmenu() = PocetKmenuVypocteny(values());
    if (basal_area) {
      const SpeciesValues v = values();
      // Basal area follows the table basal area by the ratio of the stock to the table stock, and
      // is 0 without a table stock.
      d.VycetniZakladna() =
          v.zas_tab_ha > 0 ? RoundToInt(VycetniZakladnaTabulOf(v) * v.dr_zas_ha / v.zas_tab_ha) : 0;
    }
  };
  switch (static_cast<TZpZadZas>(method)) {
    case TZpZadZas::dleVsHA:
    case TZpZadZas::dleNevim:
      // Total from per hectare: s = 2.5 and 200 per hectare give 500.
      d.StoredDrZasCel() = RoundToInt(s * d.StoredDrZasHa());
      stems_and_basal_area(true, true);
      break;
    case TZpZadZas::dleVsCel:
      // Per hectare from the total: 500 over 2.5 gives 200.
      d.StoredDrZasHa() = RoundToInt(d.StoredDrZasCel() / s);
      stems_and_basal_area(true, true);
      break;
    case TZpZadZas::DleKmenu:
      // The total is the stem volume times the stem count, and per hectare follows from it.
      d.StoredDrZasCel() = RoundToInt(HmotOf(values()) * d.PocetKmenu());
      d.StoredDrZasHa() = RoundToInt(d.StoredDrZasCel() / s);
      stems_and_basal_area(false, true);
      break;
    case TZpZadZas::DleKrZak: {
      const SpeciesValues v = values();
      const double table_basal_area = VycetniZakladnaTabulOf(v);
      // Per-hectare stock is the table stock scaled by given basal area over table basal area, or
      // 0 without a table basal area.
      d.StoredDrZasHa() = table_basal_area > 0
                              ? RoundToInt(v.vycetni_zakladna / table_basal_area * v.zas_tab_ha)
                              : 0;
      d.StoredDrZasCel() = RoundToInt(s * d.StoredDrZasHa());
      stems_and_basal_area(true, false);
      break;
    }
    case TZpZadZas::dleZast:
    case TZpZadZas::dleZastVolne: {
      const SpeciesValues v = values();
      d.StoredDrZasHa() = VypoctenaDrZasHaZTabulek(v);
      d.StoredDrZasCel() = VypoctenaDrZasCelZTabulek(v);
      d.PocetKmenu() = PocetKmenuVypocteny(values());
      // Basal area from the table scaled by density in tenths and share in percent: 30 with ZAKM 8
      // and ZAST 50 gives 12.
      d.VycetniZakladna() = RoundToInt(VycetniZakladnaTabulOf(v) * v.zakm / 10.0 * v.zast / 100.0);
      break;
    }
  }
}

// The first species with the greatest ZAST among those whose method (parallel by index) passes
// `take`; null when none passes.
TDrevina* GreatestShare(const std::vector<TDrevina*>& species, bool (*take)(int method),
                        std::vector<int>& methods) {
  TDrevina* best = nullptr;
  for (size_t i = 0; i < species.size(); ++i) {
    if (!take(methods[i])) continue;
    if (best == nullptr || species[i]->ZAST() > best->ZAST()) best = species[i];
  }
  return best;
}

}  // namespace

void PrepocetZasobEtaze(TEtaz& storey) {
  BarkSwitchOff with_bark(storey);
  const double s = storey.PlochaSkupiny();
  // A group area under 0.001 would divide by zero in the per-hectare stocks.
  if (s < 0.001) return;
  std::vector<TDrevina*> species = storey.Dreviny();
  auto methods_of = [&species] {
    std::vector<int> methods;
    for (TDrevina* d : species) methods.push_back(d->ZpZadZasT());
    return methods;
  };
  std::vector<int> methods = methods_of();
  const bool any_share = std::any_of(methods.begin(), methods.end(), IsShareMethod);
  const bool any_given =
      std::any_of(methods.begin(), methods.end(), [](int m) { return !IsShareMethod(m); });
  // Mixed means some species take their stock from their share and others have it given.
  bool mixed = any_share && any_given;
  bool all_given = !any_share;
  // Unless the storey's method is 4, a mixed storey is put on the storey's single given method and
  // handled as if all were given.
  if (mixed && storey.M_Z_ZASOBY() != 4) {
    std::string method;
    switch (storey.M_Z_ZASOBY()) {
      case 1:
        method = "dleVsCel";
        break;
      case 2:
      case 6:
        method = "dleVsHA";
        break;
      case 3:
        method = "DleKrZak";
        break;
      case 5:
        method = "DleKmenu";
        break;
      default:
        break;
    }
    for (TDrevina* d : species) {
      try {
        d->SetPropertyText("ZpZadZasT", method);
      } catch (const std::exception&) {
        // An empty method text is not an enumeration value: the method stays.
      }
    }
    // Methods are read again after the change.
    methods = methods_of();
    mixed = false;
    all_given = true;
  }
  for (size_t i = 0; i < species.size(); ++i) {
    // Every species is marked edited before its stocks are recomputed.
    species[i]->MarkEdited();
    StocksByMethod(*species[i], methods[i], s);
  }
  const double reduced = storey.RedukovanaPlochaEtDleZasoby();
  if (all_given) {
    // Density is the reduced area per group area in tenths: 1.6 over 2 gives 8; under 0.003
    // nothing is set.
    if (reduced >= 0.003) {
      storey.SetZAKM(RoundToInt(reduced / s * 10));
      int sum = 0;
      for (TDrevina* d : species) {
        d->SetZAST(RoundToInt(RedukovanaPlochaDrDleZasoby(d->Values()) / reduced * 100));
        sum += d->ZAST();
      }
      std::vector<int> all(species.size(), 0);
      // A list of zeros lets every species pass, so the greatest share takes the rounding
      // remainder and the shares add up to 100.
      if (TDrevina* best = GreatestShare(
              species, [](int) { return true; }, all)) {
        best->SetZAST(best->ZAST() + 100 - sum);
      }
    }
  } else if (mixed) {
    // Only the given species get new shares from their reduced area; the share species keep
    // theirs.
    for (size_t i = 0; i < species.size(); ++i) {
      if (IsShareMethod(methods[i])) continue;
      if (reduced <= 0.001) {
        platform::Ui().ShowMessage(fmt::format(
            fmt::runtime(W("V etáži {} je zpusob zjištění zasob různý od 0, ale SumaZasoby =0")),
            storey.CeleOznaceni()));
      } else {
        species[i]->SetZAST(
            RoundToInt(RedukovanaPlochaDrDleZasoby(species[i]->Values()) / reduced * 100));
      }
    }
    int sum = 0;
    for (TDrevina* d : species) sum += d->ZAST();
    if (sum != 100) {
      // The remainder goes to a free-share species first, then a plain share species, then any.
      // Given shares of 30 and 40 with a share species at 20 add up to 90, so that species gets
      // +10, and its stock follows its new share.
      TDrevina* chosen = GreatestShare(
          species, [](int m) { return m == static_cast<int>(TZpZadZas::dleZastVolne); }, methods);
      if (chosen == nullptr) {
        chosen = GreatestShare(
            species, [](int m) { return m == static_cast<int>(TZpZadZas::dleZast); }, methods);
      }
      if (chosen == nullptr)
        chosen = GreatestShare(
            species, [](int) { return true; }, methods);
      if (chosen != nullptr) {
        chosen->SetZAST(chosen->ZAST() + 100 - sum);
        StocksByMethod(*chosen, static_cast<int>(TZpZadZas::dleZast), s);
      }
    }
  }
  // Thinning uses the storey's thinning area, and renewal follows last from the new stocks.
  for (TDrevina* d : species) PrepocetProbirky(*d, storey.TV_P());
  ObnovaEtaze(storey);
}

void PrepocetProbirky(TDrevina& d, double tv_p) {
  BarkSwitchOff with_bark(d);
  // Percentage by default; an aqua per-hectare volume selects by hectare, and an aqua total volume
  // overrides both.
  TZpZadTV method = TZpZadTV::TVDleProc;
  if (Aqua(d, "N_ObjemHaTV")) method = TZpZadTV::TVDleHA;
  if (Aqua(d, "DR_TV")) method = TZpZadTV::TVDleCEL;
  // The old values are kept so that the species is marked edited only when one of them changes.
  const int old_per_hectare = d.StoredNObjemHaTv();
  const int old_percentage = d.NProcentoTV();
  const int old_volume = d.StoredDrTv();
  const int stock_per_hectare = d.StoredDrZasHa();
  auto percentage_from_volume = [&] {
    d.NProcentoTV() = stock_per_hectare <= 0
                          ? 0
                          : RoundToInt(1.0 * d.StoredNObjemHaTv() / stock_per_hectare * 100);
  };
  switch (method) {
    case TZpZadTV::TVDleProc:
      // 300 per hectare at 10% gives 30 per hectare, and a thinning area of 1.2 gives 36 in all.
      d.StoredNObjemHaTv() = RoundToInt(stock_per_hectare * d.NProcentoTV() / 100.0);
      d.StoredDrTv() = RoundToInt(d.StoredNObjemHaTv() * tv_p);
      break;
    case TZpZadTV::TVDleHA:
      percentage_from_volume();
      d.StoredDrTv() = RoundToInt(d.StoredNObjemHaTv() * tv_p);
      break;
    case TZpZadTV::TVDleCEL:
      // The other way: 36 over 1.2 gives 30 per hectare, and 30 of 300 gives 10%; a near-zero area
      // or stock gives 0.
      d.StoredNObjemHaTv() = tv_p <= 0.001 ? 0 : RoundToInt(d.StoredDrTv() / tv_p);
      percentage_from_volume();
      break;
  }
  if (old_per_hectare != d.StoredNObjemHaTv() || old_percentage != d.NProcentoTV() ||
      old_volume != d.StoredDrTv()) {
    d.MarkEdited();
  }
}

void ObnovaEtaze(TEtaz& storey) {
  BarkSwitchOff with_bark(storey);
  const std::string method = RemoveBlanks(storey.TO_ZPUSOB_Stored());
  // Renewal methods 4, 5 and 6 keep their volumes.
  if (method == "4" || method == "5" || method == "6") return;
  const double s = storey.PlochaSkupiny();
  std::vector<TDrevina*> species = storey.Dreviny();
  // When the renewal area equals the group area at two decimals, every non-aqua species renews its
  // whole stock.
  if (SameAtDecimals(2, storey.TO_P(), s)) {
    for (TDrevina* d : species) {
      if (!Aqua(*d, "DR_TO")) d->StoredDrTo() = d->StoredDrZasCel();
    }
  }
  if (storey.TO_P() <= 0.004 || s < 0.001) return;
  for (TDrevina* d : species) {
    const bool by_area = d->ZpZadTO() == "3" || d->ZpZadTO() == "1" || Ordinary(*d, "DR_TO");
    if (!by_area || Aqua(*d, "DR_TO")) continue;
    // The share of the whole stock by area: TO_P 0.5 of s = 2 with 400 in all gives 100.
    const int volume = RoundToInt(storey.TO_P() * d->StoredDrZasCel() / s);
    if (volume != d->StoredDrTo()) {
      d->StoredDrTo() = volume;
      d->MarkEdited();
    }
  }
}

void ZapisTV_P_TAX(TEtaz& storey, double area) {
  // An equal area leaves everything as it is; otherwise every species is recomputed and marked
  // edited.
  if (area == storey.TV_P()) return;
  storey.SetTV_P(area);
  for (TDrevina* d : storey.Dreviny()) {
    PrepocetProbirky(*d, area);
    d->MarkEdited();
  }
}

void ZapisTO_P_TAX(TEtaz& storey, double area) {
  if (area == storey.TO_P()) return;
  BarkSwitchOff with_bark(storey);
  const double t0 = storey.TO_P();
  const double z = AfforestationArea(storey);
  // An afforestation of kind "3" that is not coloured follows the renewal area: 0.4 with t0 0.5
  // and a new area of 1.0 gives 0.8, or simply the new area when t0 is near zero.
  if (storey.ZAL_DRUH() == "3" && Ordinary(storey, "ZAL_P_TAX") && z > 0.004) {
    SetAfforestationArea(storey, t0 <= 0.004 ? area : Round2(area * z / t0));
  }
  const double s = storey.PlochaSkupiny();
  for (TDrevina* d : storey.Dreviny()) {
    if (!Ordinary(*d, "DR_TO")) continue;
    // Without an old renewal area there is no ratio to scale by, so the volume is 0.
    if (t0 <= 0.001) {
      d->StoredDrTo() = 0;
    } else if (SameAtDecimals(3, area, s)) {
      d->StoredDrTo() = d->StoredDrZasCel();
    } else {
      // Scaled by the ratio of the areas: 100 with 0.5 becoming 0.75 gives 150.
      d->StoredDrTo() = RoundToInt(d->StoredDrTo() * area / t0);
    }
    d->MarkEdited();
  }
  storey.SetTO_P(area);
}

void ZapisZAL_P_TAX(TEtaz& storey, double area) {
  // The storey's area is stored first, whatever the records are.
  storey.SetZalPStored(area);
  std::vector<TZalesneni*> records = storey.Zalesneni();
  double shares = 0;
  for (TZalesneni* record : records) shares += record->ZAL_DR_P();
  const int total = RoundToInt(shares);
  // Without records or shares only the storey's area is kept.
  if (total == 0) return;
  if (total < 100) {
    for (TZalesneni* record : records) {
      // Each record takes its percentage of the area, rounded to two decimals: 1.5 at 40 gives
      // 0.6.
      const double part = RoundToInt(area * record->ZAL_DR_P()) / 100.0;
      if (!SameAtDecimals(3, part, record->ZAL_P())) record->MarkEdited();
      record->SetZAL_P(part);
    }
  } else if (total == 100) {
    // Records whose shares add up to exactly 100 are spread by the set; above 100 they are left
    // unchanged.
    storey.ZalesneniMN()->SetPlochaZalesneni(area);
  }
}

namespace {

// The storeys whose intervention area is above 0.001.
std::vector<TEtaz*> WithIntervention(TPorostniSkupina& group, double (TEtaz::*area)() const) {
  std::vector<TEtaz*> found;
  for (TEtaz* storey : group.Etaze()) {
    if ((storey->*area)() > 0.001) found.push_back(storey);
  }
  return found;
}

void Refuse(TPorostniSkupina& group, const char* text) {
  // The text takes the group's full designation in place of its one placeholder.
  platform::Ui().ShowMessage(fmt::format(fmt::runtime(W(text)), group.CeleOznaceni()));
}

}  // namespace

void ZapisSkup_TO_P(TPorostniSkupina& group, double area) {
  std::vector<TEtaz*> storeys = group.Etaze();
  std::vector<TEtaz*> with = WithIntervention(group, &TEtaz::TO_P);
  // Without renewal in any storey, the oldest storey (by VEK, the first of equals) takes the area.
  if (with.empty()) {
    if (storeys.empty()) return;
    TEtaz* oldest = storeys.front();
    for (TEtaz* storey : storeys) {
      if (storey->VEK() > oldest->VEK()) oldest = storey;
    }
    oldest->SetTO_P(area);
    oldest->SetTO_P_ZAL(area);
    ObnovaEtaze(*oldest);
  } else if (with.size() == 1) {
    with.front()->SetTO_P_ZAL(area);
    with.front()->SetTO_P(area);
    ObnovaEtaze(*with.front());
  } else {
    // A renewal area in several storeys cannot be assigned to one of them, so nothing is written.
    Refuse(group, " Ve skupině {} je mytní těžba ve více etážích. To neumím načíst.");
  }
}

void ZapisSkup_TV_P(TPorostniSkupina& group, double area) {
  std::vector<TEtaz*> with = WithIntervention(group, &TEtaz::TV_P);
  if (with.empty()) {
    // Thinning from the felling map is written only into a storey that already has a thinning
    // area.
    Refuse(group, " Ve skupině {} neni v Ruxu předmýtní těžba. Ale v těžební mapě je.");
  } else if (with.size() == 1) {
    with.front()->SetTV_P(area);
    // The volumes are recomputed directly, so only the species whose volumes change are marked
    // edited.
    for (TDrevina* d : with.front()->Dreviny()) PrepocetProbirky(*d, area);
  } else {
    Refuse(group, " Ve skupině {} je předmýtní těžba ve více etážích. To neumím načíst.");
  }
}

void ZapisSkup_PRO_P(TPorostniSkupina& group, double area) {
  std::vector<TEtaz*> with = WithIntervention(group, &TEtaz::PRO_P);
  if (with.empty()) {
    Refuse(group, " Ve skupině {} neni v Ruxu prořezávka. Ale v těžební mapě je.");
  } else if (with.size() == 1) {
    // Only the area is written; cleaning has no volumes to follow it.
    with.front()->SetPRO_P(area);
  } else {
    Refuse(group, " Ve skupině {} je prořezávka ve více etážích. To neumím načíst.");
  }
}

}  // namespace lhx::plan_model
