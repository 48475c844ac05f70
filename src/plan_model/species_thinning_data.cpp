#include "plan_model/species_tables.h"

namespace lhx::plan_model {

// Abbreviation and thinning group, in list order (the first position of each line is noted).
const std::array<ThinningSpecies, 82> kThinningSpecies = {{
    {"SM ", 0}, {"SMP", 0},  {"SMC", 0},  {"SMS", 0},  {"SMO", 0}, {"SME", 0},   // 1-6
    {"SMX", 0}, {"JD ", 3},  {"JDO", 3},  {"JDJ", 3},  {"JDK", 3}, {"JDV", 3},   // 7-12
    {"JDX", 3}, {"DG ", 12}, {"BO ", 1},  {"BOC", 1},  {"BKS", 1}, {"VJ ", 1},   // 13-18
    {"LMB", 1}, {"BOP", 1},  {"BOX", 1},  {"KOS", 13}, {"BL ", 1}, {"MD ", 2},   // 19-24
    {"MDX", 2}, {"TS ", 13}, {"JAL", 13}, {"JX ", 13}, {"DB ", 4}, {"DBS", 4},   // 25-30
    {"DBZ", 4}, {"DBC", 4},  {"DBP", 4},  {"DBB", 4},  {"DBX", 4}, {"CER", 4},   // 31-36
    {"BK ", 5}, {"HB ", 10}, {"JV ", 5},  {"KL ", 5},  {"BB ", 5}, {"JVJ", 5},   // 37-42
    {"JVX", 5}, {"JS ", 6},  {"JSA", 6},  {"JSU", 6},  {"JL ", 4}, {"JLH", 4},   // 43-48
    {"JLV", 4}, {"AK ", 11}, {"BR ", 7},  {"BRP", 7},  {"JR ", 7}, {"BRK", 7},   // 49-54
    {"MK ", 7}, {"OR ", 4},  {"ORC", 4},  {"PL ", 4},  {"TR ", 5}, {"STR", 5},   // 55-60
    {"HR ", 5}, {"JB ", 5},  {"LTX", 5},  {"LP ", 5},  {"LPV", 5}, {"LPS", 5},   // 61-66
    {"OL ", 8}, {"OLS", 8},  {"OLZ", 8},  {"OS ", 9},  {"TP ", 9}, {"TPC", 9},   // 67-72
    {"TPX", 9}, {"TPS", 9},  {"JIV", 9},  {"VR ", 9},  {"KS ", 5}, {"KJ ", 13},  // 73-78
    {"PJ ", 9}, {"LMX", 9},  {"KR ", 13}, {"SOU", 0},                            // 79-82
}};

// Tables 1 to 5; rows ZAKM 7 to 10; columns 1 to 9 (column 1 stands for age 20, column 9 for
// age 100 and above).
const int kThinningTables[5][4][9] = {
    {
        // table 1
        {0, 1, 2, 2, 2, 2, 2, 2, 2},     // ZAKM 7
        {0, 2, 3, 3, 2, 2, 2, 2, 2},     // ZAKM 8
        {0, 7, 4, 3, 3, 3, 3, 2, 2},     // ZAKM 9
        {0, 14, 12, 11, 9, 8, 7, 6, 6},  // ZAKM 10
    },
    {
        // table 2
        {10, 4, 4, 4, 3, 2, 2, 2, 2},      // ZAKM 7
        {29, 4, 4, 4, 4, 3, 3, 3, 2},      // ZAKM 8
        {38, 16, 7, 5, 4, 4, 3, 3, 3},     // ZAKM 9
        {47, 24, 17, 12, 10, 8, 7, 6, 6},  // ZAKM 10
    },
    {
        // table 3
        {4, 4, 5, 5, 4, 3, 3, 3, 2},        // ZAKM 7
        {6, 4, 6, 6, 5, 4, 3, 3, 3},        // ZAKM 8
        {14, 7, 7, 6, 6, 5, 4, 3, 3},       // ZAKM 9
        {19, 15, 14, 12, 11, 10, 9, 8, 8},  // ZAKM 10
    },
    {
        // table 4
        {0, 2, 1, 2, 2, 2, 1, 1, 1},         // ZAKM 7
        {0, 10, 4, 2, 2, 2, 2, 1, 1},        // ZAKM 8
        {0, 16, 13, 10, 6, 4, 2, 1, 1},      // ZAKM 9
        {0, 21, 21, 18, 16, 13, 11, 10, 9},  // ZAKM 10
    },
    {
        // table 5
        {0, 3, 3, 3, 3, 2, 2, 2, 2},      // ZAKM 7
        {0, 8, 3, 4, 3, 3, 2, 2, 2},      // ZAKM 8
        {0, 17, 9, 3, 3, 3, 2, 2, 2},     // ZAKM 9
        {0, 26, 17, 12, 10, 8, 7, 6, 6},  // ZAKM 10
    },
};

}  // namespace lhx::plan_model
