// The stock method and the thinning method of a species record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lhx::plan_model {

// How a species' stock was given.
enum class TZpZadZas {
  dleZast,       // from the share and the yield tables
  dleVsHA,       // stock per hectare given
  dleVsCel,      // total stock given
  DleKmenu,      // number of stems given
  DleKrZak,      // basal area given
  dleZastVolne,  // from the share, free
  dleNevim,      // not known
};

// How a species' thinning volume was given.
enum class TZpZadTV { TVDleProc, TVDleHA, TVDleCEL };

// Which stock values of a record are aqua (entered by the planner).
struct StockColours {
  bool zast = false;
  bool dr_zas_ha = false;
  bool dr_zas_cel = false;
  bool pocet_kmenu = false;
  bool vycetni_zakladna = false;
};

// ZpZadZasT read: from the aqua stock values when the record has colour attributes, otherwise
// from the digit value of ZPZADZAS (0 to 5; anything else dleNevim).
TZpZadZas ZpZadZasT(const std::optional<StockColours>& colours, std::string_view zpzadzas);
// ZpZadZasT write: the ZPZADZAS text, the ordinal in decimal.
std::string ZpZadZasText(TZpZadZas method);

// ZpZadTVT read: TVDleHA for the number 2, TVDleCEL for 3, TVDleProc for anything else.
TZpZadTV ZpZadTVT(std::string_view zpzadtv);
// ZpZadTVT write: the ZpZadTV text, ordinal + 1 in decimal.
std::string ZpZadTVText(TZpZadTV method);

}  // namespace lhx::plan_model
