#include "plan_model/species_tables.h"

namespace lhx::plan_model {

// Group, increment class, abbreviations.
const std::array<CatalogueLine, 16> kSpeciesCatalogue = {{
    {0, 0, "SM SMP SMC SMS SMO SME SMX JX"},
    {0, 4, "SOU SOJ"},
    {1, 1, "BO BOC BKS VJ LMB BOP BOX BL"},
    {2, 1, "MD MDX"},
    {3, 0, "JD JDO JDJ JDK JDV JDX"},
    {4, 3, "DB DBS DBZ DBC DBP DBB DBX CER JL JLH JLV OR ORC PL"},
    {4, 4, "SOL"},
    {5, 2, "BK JV KL BB JVJ JVX TR STR HR JB LTX LP LPV LPS KS KJ"},
    {6, 2, "JS JSA JSU"},
    {7, 2, "BR BRP JR BRK MK"},
    {8, 2, "OL OLS OLZ"},
    {9, 2, "OS TP TPC TPX TPS JIV VR PJ LMX"},
    {10, 2, "HB"},
    {11, 2, "AK"},
    {12, 0, "DG"},
    {13, 4, "KOS TS JAL KR"},
}};

}  // namespace lhx::plan_model
