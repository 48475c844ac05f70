// The constant tables of the species computations, each defined in its own species_*_data.cpp
// file and laid out like the forest planning tables it comes from.
#pragma once

#include <array>

namespace lhx::plan_model {

// Growth groups: 0 SM, 1 BO, 2 MD, 3 JD, 4 DB, 5 BK, 6 JS, 7 BR, 8 OL, 9 TP, 10 HB, 11 AK,
// 12 DG, 13 KR; 14 stands for a species that is not in the catalogue.
inline constexpr int kGrowthGroupCount = 14;
inline constexpr int kUnknownGrowthGroup = 14;

// One line of the species catalogue: a growth group, an increment class and the
// abbreviations (separated by blanks) that have them.
struct CatalogueLine {
  int growth_group;
  int increment_class;
  const char* abbreviations;
};
extern const std::array<CatalogueLine, 16> kSpeciesCatalogue;  // species_catalogue_data.cpp

// Relative site indexes by row (1 to 42) and column (1 to 16), stored from index 0.
extern const int kSiteIndexTable[42][16];  // species_site_table_data.cpp

// A quintic polynomial, coefficients from x^5 down to the constant.
using Quintic = std::array<double, 6>;
// The polynomial's value at x, its powers taken with PowerOf as the planning formulas do.
double EvaluateQuintic(const Quintic& coefficients, double x);  // species_quintic.cpp

// The height growth curve of a growth group: the range of site indexes tried and the
// polynomials k(c) and p(c) of the curve's shape in the site index c.
struct HeightCurve {
  int lowest;
  int highest;
  Quintic k;
  Quintic p;
};
extern const std::array<HeightCurve, 13> kHeightCurves;  // species_height_curve_data.cpp

// The coefficients of the mean tree volume HMOT, sets 1 to 11 stored from index 0.
struct TreeVolumeCoefficients {
  double c0, c1, c2, c3;
};
extern const std::array<TreeVolumeCoefficients, 11> kTreeVolumeCoefficients;
// Which set a range of numeric species codes uses (both ends included); codes in no range
// use set 11.
struct SpeciesCodeRange {
  int first;
  int last;
  int set;
};
extern const std::array<SpeciesCodeRange, 13> kTreeVolumeCodeRanges;  // species_hmot_data.cpp

// The yield-table stock per hectare as a quintic in the height; above the cap (0 = none) the
// polynomial's value at the cap grows by the slope per metre.
struct StockCurve {
  Quintic c;
  double cap;
  double slope;
};
extern const std::array<StockCurve, 13> kStockCurves;  // species_stock_curve_data.cpp

// The thinning model's own species list: abbreviation (two letters end with a blank) and
// thinning group, in list order (positions from 1).
struct ThinningSpecies {
  const char* abbreviation;
  int group;
};
extern const std::array<ThinningSpecies, 82> kThinningSpecies;
// Thinning percentages of tables 1 to 5, rows ZAKM 7 to 10, columns 1 to 9 (all from index 0).
extern const int kThinningTables[5][4][9];  // species_thinning_data.cpp

}  // namespace lhx::plan_model
