#include "plan_model/species_thinning.h"

#include <algorithm>

#include "framework/text_utils.h"
#include "plan_model/rounding.h"
#include "plan_model/species_codes.h"
#include "plan_model/species_stock.h"
#include "plan_model/species_tables.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_model {
namespace {

constexpr int kNoThinningGroup = 14;
constexpr int kNotInList = 83;

// The key of the thinning list: the first three characters without blanks, a to z
// upper-cased, two characters padded with a blank. A shorter key is reported and matches
// nothing.
std::string ThinningKey(std::string_view abbreviation) {
  std::string key = UpperAscii(RemoveBlanks(abbreviation.substr(0, 3))).substr(0, 3);
  if (key.size() == 2) key += ' ';
  if (key.size() < 3) platform::Ui().ShowMessage(platform::W("Chybné zadání dřeviny"));
  return key;
}

// The position (from 1) of the key in the thinning list; 83 when it is not there.
int ThinningPosition(std::string_view abbreviation) {
  const std::string key = ThinningKey(abbreviation);
  for (size_t i = 0; i < kThinningSpecies.size(); ++i) {
    if (key == kThinningSpecies[i].abbreviation) return static_cast<int>(i) + 1;
  }
  return kNotInList;
}

int ThinningGroup(std::string_view abbreviation) {
  const std::string key = ThinningKey(abbreviation);
  for (const ThinningSpecies& species : kThinningSpecies) {
    if (key == species.abbreviation) return species.group;
  }
  return kNoThinningGroup;
}

// Forest types whose second character selects the table of the better sites.
bool IsRichForestType(std::string_view lt) {
  return lt.size() >= 2 && std::string_view("BDGHLOPQRSTV").find(lt[1]) != std::string_view::npos;
}

// The table (1 to 5) of a thinning group; 0 for the groups without a table.
int ThinningTable(int group, int bon_a, std::string_view lt) {
  switch (group) {
    case 1:
    case 2:
      return 3;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
      return 4;
    case 4:
    case 11:
      return 5;
    case 0:
    case 3:
    case 12:
      if (bon_a != 0) return bon_a >= 24 ? 2 : 1;
      return IsRichForestType(lt) ? 2 : 1;
    default:
      return 0;
  }
}

// The table's percentage for the density, interpolated by age between the two columns.
int TablePercentage(int table, int zakm, int vek) {
  const int z = std::min(zakm, 10);
  if (z < 7) return 0;
  const int f = std::clamp(vek / 10 - 1, 1, 9);
  const int w = vek % 10;
  const int* row = kThinningTables[table - 1][z - 7];
  const int left = row[std::min(f, 9) - 1];
  const int right = row[std::min(f + 1, 9) - 1];
  return RoundToInt((left * (10 - w) + right * w) / 10.0);
}

// A small share thins less among conifers and oaks, more among pioneers.
int AdjustedForShare(int p, int position) {
  auto in = [position](int first, int last) { return position >= first && position <= last; };
  if (in(1, 16) || in(18, 21) || in(23, 25) || position == 28 || position == 56 || position == 57) {
    p /= 3;
  } else if (in(29, 49) || in(63, 69) || position == 71 || position == 72) {
    p /= 2;
  } else if (in(50, 55) || in(59, 62) || position == 70 || position == 75 || position == 76) {
    p *= 2;
  }
  return std::min(p, 100);
}

}  // namespace

int SpocteneNProcentoTV(const ThinningInputs& inputs) {
  const int table = ThinningTable(ThinningGroup(inputs.abbreviation), inputs.bon_a, inputs.lt);
  const int p = table == 0 ? 99 : TablePercentage(table, inputs.zakm, inputs.vek);
  if (p <= 0 || inputs.zast >= 25) return p;
  return AdjustedForShare(p, ThinningPosition(inputs.abbreviation));
}

int SpocteneNProcentoTV(const SpeciesValues& values) {
  const std::string abbreviation = DrZkr(values);
  return SpocteneNProcentoTV(
      {abbreviation, values.zakm, values.vek, values.lt, values.bon_a, values.zast});
}

int SpocteneNObjemHaTV(const SpeciesValues& values) {
  return RoundToInt(SpocteneNProcentoTV(values) * DrZasHa(values) / 100.0);
}

int SpocteneDrTV(const SpeciesValues& values) {
  return RoundToInt(SpocteneNProcentoTV(values) * DrZasCel(values) / 100.0);
}

int KontrolniNObjemHaTV(const SpeciesValues& values) {
  if (values.zpzadtv == "1") return RoundToInt(DrZasHa(values) / 100.0 * values.n_procento_tv);
  if (values.zpzadtv == "3") {
    if (values.tv_p < 0.001) return 0;
    return RoundToInt(DrTv(values) / values.tv_p);
  }
  return NObjemHaTv(values);
}

int PrumerTloustTV(const SpeciesValues& values) {
  const int stock = DrZasCel(values);
  const int thinning = DrTv(values);
  if (stock == 0 || thinning == 0) return 0;
  return RoundToInt((static_cast<double>(thinning) / stock * 0.3 + 0.7) * values.tloustka);
}

int PrumerTloustTVzeSpoctenehoProcentaTV(const SpeciesValues& values) {
  if (DrZasCel(values) == 0) return 0;
  const int percentage = SpocteneNProcentoTV(values);
  if (percentage == 0) return 0;
  return RoundToInt((percentage / 100.0 * 0.3 + 0.7) * values.tloustka);
}

}  // namespace lhx::plan_model
