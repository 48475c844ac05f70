/*
 * Derives relative and absolute site indexes of a species from its abbreviation's growth group,
 * and fits a site index to a measured height and age. Groups 0 to 12 have a site index, and every
 * function returns 0 or an unfitted result for any other group. Conversions by formula use a base
 * per group, while BonR falls back to the row and column lookup in kSiteIndexTable. The
 * SpeciesValues overloads at the end only pull the abbreviation, BON_A, stored BON_R, VYSKA and
 * storey age out of a record and call the string_view forms.
 */
#include "plan_model/species_site_index.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/number_text.h"
#include "plan_model/rounding.h"
#include "plan_model/species_catalogue.h"
#include "plan_model/species_codes.h"
#include "plan_model/species_tables.h"

namespace lhx::plan_model {
namespace {

// The absolute site index that relative site index 0 stands for, by growth group 0 to 12:
// SM, BO, MD, JD, DB, BK, JS, BR, OL, TP, HB, AK, DG.
constexpr std::array<int, 13> kRelativeSiteBase = {36, 32, 34, 38, 32, 36, 34,
                                                   30, 30, 32, 24, 26, 40};

// Guards every index into kRelativeSiteBase and kHeightCurves, which both hold 13 entries.
bool HasSiteIndex(int group) {
  return group >= 0 && group < 13;
}

// The row of a growth group whose rows go by age in steps of 20 years from `first`.
int RowBy20Years(int first, int vek) {
  // Bounds are inclusive, so age 40 gives first + 1 and age 45 gives first + 2; any age above 120,
  // and any age of 20 or less including 0, still gets a row.
  if (vek <= 20) return first;
  if (vek <= 40) return first + 1;
  if (vek <= 60) return first + 2;
  if (vek <= 80) return first + 3;
  if (vek <= 100) return first + 4;
  if (vek <= 120) return first + 5;
  return first + 6;
}

}  // namespace

int BonRVyhl(std::string_view abbreviation, int bon_a) {
  const int group = GrowthGroupOf(abbreviation);
  if (!HasSiteIndex(group) || bon_a < 10 || bon_a > 50 || abbreviation.size() >= 5) return 0;
  // With base 36 (group 0) and bon_a 28: (36 - 28) / 2 = 4, giving 4; bon_a 40 gives -2, held to
  // 1.
  const double x = (kRelativeSiteBase[static_cast<size_t>(group)] - bon_a) / 2.0;
  return RoundToInt(std::clamp(x, 1.0, 9.0));
}

int BonAFromRelative(std::string_view abbreviation, int relative) {
  const int group = GrowthGroupOf(abbreviation);
  if (relative < 0 || relative > 9 || abbreviation.size() >= 5 || !HasSiteIndex(group)) return 0;
  // The inverse of the formula above without clamping: group 0 with relative 4 gives 36 - 8 = 28.
  return kRelativeSiteBase[static_cast<size_t>(group)] - 2 * relative;
}

int BonAToStore(std::string_view abbreviation, int value) {
  // Only 1 to 9 are converted, so 0 and real absolute values from 10 upward are stored unchanged.
  if (value >= 1 && value <= 9) return BonAFromRelative(abbreviation, value);
  return value;
}

int SiteTableRow(std::string_view abbreviation, int vek) {
  // Checked before the growth group, so "OS" gets row 37 whatever group it belongs to.
  if (abbreviation == "OS") return 37;
  switch (GrowthGroupOf(abbreviation)) {
    case 0:
      return RowBy20Years(1, vek);  // SM
    case 1:
      return RowBy20Years(8, vek);  // BO
    case 2:
      return vek <= 50 ? 17 : vek <= 90 ? 18 : 19;  // MD
    case 3:
      return vek <= 50 ? 15 : 16;  // JD
    case 4:
      return RowBy20Years(29, vek);  // DB
    case 5:
      return RowBy20Years(22, vek);  // BK
    case 6:
      return 35;  // JS
    case 7:
      return 37;  // BR
    case 8:
      return 36;  // OL
    case 9:
      return 40;  // TP
    case 10:
      return vek <= 50 ? 41 : 42;  // HB
    case 11:
      return vek <= 50 ? 38 : 39;  // AK
    case 12:
      return 20;  // DG
    default:
      return 0;
  }
}

int BonRFromSiteTable(std::string_view abbreviation, int bon_a, int vek) {
  // Integer division, so bon_a 28 and 29 both give column 10; bon_a 9 gives 0 and bon_a 42 gives
  // 17, and both then return 0.
  const int column = (bon_a - 8) / 2;
  const int row = SiteTableRow(abbreviation, vek);
  if (column < 1 || column > 16 || row == 0) return 0;
  // Row and column are 1-based, hence the - 1 on both indexes.
  return kSiteIndexTable[row - 1][column - 1];
}

int BonR(std::string_view abbreviation, int stored_bon_r, int bon_a, int vek) {
  // The group check comes first, so a stored BON_R is ignored for species without a site index.
  if (!HasSiteIndex(GrowthGroupOf(abbreviation))) return 0;
  if (stored_bon_r != 0) return stored_bon_r;
  return BonRFromSiteTable(abbreviation, bon_a, vek);
}

double GrowthCurveHeight(int group, double c, double t) {
  const HeightCurve& curve = kHeightCurves[static_cast<size_t>(group)];
  // k and p are quintic polynomials in c, so the curve's shape changes with the site index itself.
  const double k = EvaluateQuintic(curve.k, c);
  const double p = EvaluateQuintic(curve.p, c);
  return c * PowerOf(1 / p, 1 - std::exp(-k * t)) / PowerOf(1 / p, 1 - std::exp(-100 * k));
}

SiteIndexFit FitSiteIndex(std::string_view abbreviation, int vyska, int vek) {
  SiteIndexFit fit;
  const int group = GrowthGroupOf(abbreviation);
  if (!HasSiteIndex(group) || vek < 16) return fit;
  // Set before the loop, so a group whose even range is empty ends fitted with bon_a 0 and a
  // difference of 1e20, which HeightAndAgeAgree still rejects.
  fit.fitted = true;
  const HeightCurve& curve = kHeightCurves[static_cast<size_t>(group)];
  // Bounds are rounded down to even, e.g. a range of 15 to 41 tries 14, 16 … 40.
  for (int c = 2 * (curve.lowest / 2); c <= 2 * (curve.highest / 2); c += 2) {
    const double difference = std::abs(GrowthCurveHeight(group, c, vek) - vyska);
    // Strict comparison keeps the lower site index when two curves are equally close.
    if (difference < fit.smallest_difference) {
      fit.smallest_difference = difference;
      fit.bon_a = c;
    }
  }
  return fit;
}

int BonRVyhl(const SpeciesValues& values) {
  return BonRVyhl(DrZkr(values), values.bon_a);
}

int BonR(const SpeciesValues& values) {
  return BonR(DrZkr(values), values.bon_r, values.bon_a, values.vek);
}

SiteIndexFit FitSiteIndex(const SpeciesValues& values) {
  return FitSiteIndex(DrZkr(values), values.vyska, values.vek);
}

}  // namespace lhx::plan_model
