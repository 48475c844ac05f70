// The plan description: one forest management plan as plain data, from the unit (LHC) down
// to the damage records of a species, with the shared planning lists (owners, cadastral
// areas, management sets, forest managers, organisation units). Every writer of the plan
// builder writes the same description in its own source form, so the readers of all forms
// can be checked against one another.
//
// Texts are Windows-1250 bytes, as in the plan files. A value of -1 in an integer field, NaN
// in a floating field and an empty text mean "not given": the writers leave the column null
// (Paradox), empty (FST) or blank (LHP160).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace lhx::planbuilder {

inline constexpr int kNoInt = -1;
inline constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
inline bool IsGiven(int value) {
  return value != kNoInt;
}
inline bool IsGiven(double value) {
  return !std::isnan(value);
}

// POSKOZ: one damage of a species; a species carries each kind at most once.
struct Damage {
  int kind = 0;    // Druh_poskozeni
  int degree = 0;  // Stupen_poskozeni (per cent)
};

// DREVINA: one species record of a storey, with its felling proposals.
struct Species {
  std::string abbreviation;        // DR_ZKR, up to 3 characters
  int share = 0;                   // ZAST (per cent)
  int diameter = kNoInt;           // TLOUSTKA (cm)
  int height = kNoInt;             // VYSKA (m)
  int site_absolute = kNoInt;      // BON_A
  int site_relative = kNoInt;      // BON_R
  int table_stock_ha = 0;          // ZAS_TAB_HA
  int stock_ha = 0;                // DR_ZAS_HA
  int stock_total = 0;             // DR_ZAS_CELK
  int stems = kNoInt;              // POCET_KMENU
  double basal_area = kNoNumber;   // VYCETNI_ZAKLADNA
  std::string genetic_class;       // GEN_KLAS
  std::string selection;           // VYB_STR
  std::string origin;              // PUVOD_DR
  std::string pollution;           // IMISE
  int dry_percent = 0;             // PROC_SOUS
  std::string quality;             // DR_KVAL
  double vi = kNoNumber;           // Vi
  int increment_method = kNoInt;   // METODA_ZJISTENI_PRIRUSTU
  int current_increment = kNoInt;  // DR_CBP
  double area = kNoNumber;         // PLOCHA_DREVINY (ha)
  std::string stock_method;        // ZPZADZAS
  std::string processing_state;    // STAV_ZPRAC
  std::string felling_state;       // STAV_ZPRAC of its felling records (NAVRH kinds 10, 11)
  int needles = kNoInt;            // POC_JEHL
  std::vector<Damage> damages;
  // Tending felling of the species (NAVRH kind 11); a record for every species of a storey
  // with tending felling, as the plan program writes it.
  int tending_volume = 0;      // N_Objem
  int tending_percent = 0;     // N_Procento
  int tending_volume_ha = 0;   // N_ObjemHa
  std::string tending_method;  // ZpZadTV: "1", "2" or "3"
  // Regeneration felling of the species (NAVRH kind 10); likewise for every species of a
  // storey with regeneration felling.
  int renewal_volume = 0;
  std::string renewal_method;  // "2" or "3"
};

// NAVRH kinds 0 to 7: one species to plant.
struct Afforestation {
  int kind = 0;         // N_Druh_vykonu, 0..7 (ZAL_DRUH)
  std::string species;  // N_Zkratka_dreviny
  double area = 0;      // N_Plocha (ha)
  int percent = 0;      // N_Procento
  std::string method;   // ZpZadTV
  // The number LHP160 writes instead of the species' own (one its table leaves out, such as
  // 7); kNoInt for the species' number.
  int lhp160_number = kNoInt;
};

// A storey-level intervention (thinning, tending or regeneration felling).
struct Intervention {
  double area = 0;      // N_Plocha (ha)
  std::string urgency;  // N_Nalehavost
  int count = 0;        // Pocet_Zasahu
  std::string reason;   // Duvod (regeneration felling)
};

// ETAZ: a storey of a stand group.
struct Storey {
  std::string code;                 // ETAZ
  int management_set = 0;           // HS
  double area_reduced = 0;          // ETAZ_PP
  double stocking = 0;              // ETAZ_PS
  int rotation = 0;                 // OBMYTI
  int regeneration_period = 0;      // OBN_DOBA
  int regeneration_start = kNoInt;  // POC_OBNOVY
  int felling_percent = kNoInt;     // PROC_HS
  int age = 0;                      // VEK
  int density = 10;                 // ZAKM (tenths)
  int stock_method = kNoInt;        // Metoda_zjisteni_zasoby
  int stock_year = kNoInt;          // Rok_zjisteni_zasoby
  std::string soil_species;         // MZD
  std::string forest_form;          // HOSP_TV
  std::string felling_way;          // TO_ZPUSOB
  std::string ecology;              // EKOL_HOD
  bool has_thinning = false;        // NAVRH kind 12
  Intervention thinning;
  bool has_tending = false;  // storey values of NAVRH kind 11
  Intervention tending;
  bool has_renewal = false;  // storey values of NAVRH kind 10
  Intervention renewal;
  std::vector<Afforestation> afforestation;
  std::vector<Species> species;
};

// PS: a stand group.
struct StandGroup {
  std::string code;             // PSK
  int forest_office = 0;        // LES_URAD
  int cadastre = 0;             // KU_KOD
  std::string forest_type;      // LT
  std::string site_group;       // SLT
  int haul_distance = kNoInt;   // PRIB_VZD
  std::string management_form;  // HOSP_TVAR
  std::string terrain_type;     // TER_TYP
  std::string terrain_group;    // Terenni_skupina
  std::string user;             // Uzivatel
  int management_way = kNoInt;  // HOSP_ZP
  double area = 0;              // PSK_P (ha, what the plan counts)
  double area_full = 0;         // PSK_P0
  double area_measured = 0;     // PSK_V
  std::string parcel_quality;   // KVAL_P
  std::string ownership_doubt;  // POT_VLAST
  std::string parcel_group;     // SKUPPARC
  std::string tax;              // DAN
  std::string old_code;         // StareOzn (optional column)
  std::string zone;             // ZONA (optional column)
  std::string note;             // PS_POZN.POZNAMKA
  std::vector<Storey> storeys;
  // Not empty: the map holds the group in two areas, the second designated by this name (the
  // group's designation with a blank, as maps from many hands write it).
  std::string map_second_name;
};

enum class LandKind { kNonStocked, kOther, kRemaining };

// BEZLESI, JINE_POZ and OST_POZ: non-stocked land, other land and remaining areas of a stand.
struct LandUnit {
  LandKind kind = LandKind::kNonStocked;
  int number = 1;               // BZL / JP / OST
  int owner_code = 0;           // MAJ_KOD
  int owner_kind = 0;           // MAJ_DRUH
  int cadastre = 0;             // KU_KOD
  int forest_office = 0;        // LES_URAD
  double area_full = 0;         // *_P0
  double area = 0;              // *_P
  double area_measured = 0;     // *_V
  std::string parcel_quality;   // KVAL_P
  std::string use;              // BZL_VYUZ / JP_VYUZ / OST_VYUZ (up to 70)
  std::string ownership_doubt;  // POT_VLAST
  std::string parcel_group;     // SKUPPARC
  std::string kind_code;        // BZL_DRUH / JP_DRUH / VYUZITI
  std::string inventory;        // INV_CIS (6)
  std::string use_code;         // Vyuziti (2), not for remaining areas
  std::string land_kind;        // DRUH_POZ (other land and remaining areas)
  std::string pupfl;            // JP_PUPFL (other land)
  std::string category;         // Kategorie (other land, 14)
};

// POROST: a stand with its notes, categories, special statutes, land units and groups.
struct Stand {
  std::string code;                           // POR
  int category = 0;                           // KATEGORIE
  std::string protection_zone;                // PAS_OHR
  std::string natural_region;                 // LES_OBL
  std::string category_special;               // KAT_SPEC
  int target_set = kNoInt;                    // CIL_HS (optional column)
  std::string special_status;                 // ZVL_STATUS
  int owner_code = 0;                         // MAJ_KOD
  int owner_kind = 0;                         // MAJ_DRUH
  int org_unit1 = 0;                          // ORG_UROVEN1
  int org_unit2 = 0;                          // ORG_UROVEN2
  int org_unit3 = 0;                          // ORG_UROVEN3
  std::string stand_kind;                     // SDR_POR
  std::string land_kind;                      // DRUH_POZ
  std::string manager;                        // OLH
  std::vector<std::string> notes;             // POR_POZN lines
  std::vector<std::string> category_overlap;  // PREKRYV.KTG_STR
  std::vector<std::string> statutes;          // ZvlSt.ZVL_STATUT
  std::vector<LandUnit> land;
  std::vector<StandGroup> groups;
};

struct SubCompartment {
  std::string code;  // DIL
  std::vector<Stand> stands;
};

struct Compartment {
  int number = 0;  // ODD
  std::vector<SubCompartment> parts;
};

struct Owner {
  int code = 0;         // MAJ_KOD
  int kind = 0;         // MAJ_DRUH
  std::string name;     // MAJ_NAZ
  std::string manager;  // OLH
};

struct Cadastre {
  int code = 0;  // Kod (6 digits)
  std::string name;
  int orp = 0;
};

struct ManagementSet {
  int number = 0;  // CISLO_HS
  std::string name;
  int rotation = 0;
  int regeneration_period = 0;
  int regeneration_start = 0;
  int soil_species_share = 0;             // POD_MEL_DR
  std::string haulage;                    // ODVOZ_TEZ
  std::vector<std::string> soil_species;  // MEL_DREV Mel_dr1..10
  int soil_species_min = 0;               // MEL_DREV MZD
  std::string forest_types;               // MEL_DREV LT
};

struct Manager {
  std::string code;  // KOD
  std::string name;  // POPIS
  std::string ico;
  std::string office;   // OKR_URAD
  std::string licence;  // CIS_LIC / OLH_LIC
};

struct OrgUnit {
  int level = 1;
  int code = 0;
  std::string name;
};

// LHC: the forest management unit.
struct Unit {
  int code = 0;                                           // LHC_KOD
  int code_id = 0;                                        // LHC_KOD_ID
  std::string name;                                       // LHC_NAZ
  std::string valid_from;                                 // LHP_OD
  std::string valid_to;                                   // LHP_DO
  std::string origin;                                     // Puv_Dat
  int etat_renewal = 0;                                   // ETAT_TO
  int etat_tending = 0;                                   // ETAT_TV
  int etat = 0;                                           // ETAT
  int etat_selection = 0;                                 // ETAT_TVYB
  std::string prev_from, prev_to, prev_taxator, taxator;  // LHP_Z_OD, LHP_Z_DO, LHP_Z_TAX, LHP_TAX
  int felling_percent = 0;                                // TEZ_PROC
  int normal_area = 0;                                    // NOR_PAS
  int afforestation_term = 0;                             // LHC_PN_PRO
  int index = 0, index_tending = 0, index_renewal = 0, maximum = 0;  // LHC_IND, _TV, _TO, LHC_MAX
  std::string licence, prev_licence;                                 // LHP_LIC, LHP_Z_LIC
  int unfinished = 0;                                                // LHP_NEZDAR
  double tending_under_40 = 0;                                       // MVYCH_DO40
  int cadastre_year = 2020, cadastre_month = 1, cadastre_day = 1;    // KU_DATUM
  bool outline = false;                                              // LHO "A"/"N"
};

// Departures of the writers from the plain forms: situations that real plan directories hold
// and the readers must handle. All off by default.
struct WriterQuirks {
  long long first_id = 0;          // Paradox identifiers are issued from first_id + 1
  bool old_tables = false;         // PLAN98 with the tables of before the upgrades on opening
  bool without_zvlst = false;      // no ZvlSt.DB (the stand's ZVL_STATUS only)
  bool unsorted_fst = false;       // FST files: the first compartment written last
  bool fst_loose_numbers = false;  // FST decimals with ",", numbers not given as "nezj."
  bool lhp160_split = false;       // LHP160 files .01V and .03V, a compartment split over both
  // The map: islands in the first area of DET.BLK (two holes, one holding an islet, so its
  // parent has a parent), texts of DET.BLK in code page 867 (Kamenický), the attribute tables
  // of SLU.BLK in code page 852 (language driver 0x1F), B0530.IND missing and P0013.IND
  // stale, and the layer description's @MinSize.
  bool map_islands = false;
  bool map_texts_cp867 = false;
  bool map_tables_cp852 = false;
  bool map_index_gaps = false;
  int map_min_size = 0;
};

struct PlanDescription {
  Unit unit;
  std::vector<Compartment> compartments;
  std::vector<Owner> owners;
  std::vector<Cadastre> cadastres;
  std::vector<ManagementSet> management_sets;
  std::vector<Manager> managers;
  std::vector<OrgUnit> org_units;
  WriterQuirks quirks;
};

// Counts of a description, for reports and tests.
struct PlanCounts {
  size_t compartments = 0, parts = 0, stands = 0, groups = 0, storeys = 0, species = 0, damages = 0,
         afforestation = 0, land_units = 0, notes = 0;
};
PlanCounts CountPlan(const PlanDescription& plan);

// Compartment number as the plan's keys write it: left-padded with blanks to width 3.
std::string CompartmentKey(int number);

}  // namespace lhx::planbuilder
