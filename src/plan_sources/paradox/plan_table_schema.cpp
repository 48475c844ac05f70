/*
 * Builds the column lists of the Paradox plan tables for either layout, and derives from the 1998
 * lists the shape a plan has before its opening upgrades. PlanTables assembles each table through
 * the small field helpers and Table, inserting the 1998-only columns at their places in the record
 * so the order matches the files. PlanTablesBeforeUpgrades starts from that result and strips or
 * narrows columns. FindPlanTable looks an entry up by file name, and CreateDetailIndex turns an
 * entry's detail_index string into a secondary index on an open table.
 */
#include "plan_sources/paradox/plan_table_schema.h"

#include <map>
#include <set>
#include <stdexcept>

#include "framework/text_utils.h"
#include "plan_sources/paradox/plan_database.h"

namespace lhx::plan_sources {
namespace {

using tables::FieldDef;
using tables::FieldType;
using tables::MakeField;

// The one-letter helpers each pair a name with one Paradox field type; only the alpha helper takes
// a width, narrowed to uint16_t, while the others call MakeField without a size.
FieldDef A(const char* name, int width) {
  return MakeField(name, FieldType::kAlpha, static_cast<uint16_t>(width));
}
FieldDef N(const char* name) {
  return MakeField(name, FieldType::kNumber);
}
FieldDef S(const char* name) {
  return MakeField(name, FieldType::kShort);
}
FieldDef I(const char* name) {
  return MakeField(name, FieldType::kLong);
}
FieldDef D(const char* name) {
  return MakeField(name, FieldType::kDate);
}

// Every table built here gets code page 1250, and gets kPlanTablePassword unless protect is false;
// no call in this file passes protect, so all of them get it. key_fields counts the leading fields
// that form the primary key, so the order of fields decides the key.
PlanTable Table(std::string file, std::string parent, std::string detail, std::string counter,
                std::vector<FieldDef> fields, uint16_t key_fields, bool protect = true) {
  PlanTable t;
  t.file = std::move(file);
  t.parent = std::move(parent);
  t.detail_index = std::move(detail);
  t.counter = std::move(counter);
  t.schema.fields = std::move(fields);
  t.schema.key_field_count = key_fields;
  t.schema.code_page = 1250;
  if (protect) t.schema.password = kPlanTablePassword;
  return t;
}

}  // namespace

std::vector<PlanTable> PlanTables(ParadoxLayout layout) {
  // Column order is the record layout, so the 1998-only columns are pushed at fixed positions
  // between the shared ones rather than all at the end; the push order also puts each parent table
  // before its children.
  const bool y98 = layout == ParadoxLayout::k1998;
  std::vector<PlanTable> t;

  std::vector<FieldDef> lhc = {N("ID"), A("LHC_KOD", 6)};
  if (y98) lhc.push_back(I("LHC_KOD_ID"));
  for (auto f : {A("LHC_NAZ", 40), A("LHP_OD", 10), A("LHP_DO", 10), A("Puv_Dat", 10), I("ETAT_TO"),
                 I("ETAT_TV"), I("ETAT"), I("ETAT_TVYB"), A("LHP_Z_OD", 10), A("LHP_Z_DO", 10),
                 A("LHP_Z_TAX", 30), A("LHP_TAX", 30), S("TEZ_PROC"), S("NOR_PAS")})
    lhc.push_back(f);
  // LHC_PN_PRO exists only in the 1998 list and sits between NOR_PAS and LHC_IND, so moving it
  // would change the 1998 record layout.
  if (y98) lhc.push_back(S("LHC_PN_PRO"));
  lhc.push_back(I("LHC_IND"));
  if (y98) {
    lhc.push_back(I("LHC_IND_TV"));
    lhc.push_back(I("LHC_IND_TO"));
  }
  for (auto f :
       {I("LHC_MAX"), A("LHP_LIC", 12), A("LHP_Z_LIC", 12), I("LHP_NEZDAR"), N("MVYCH_DO40")})
    lhc.push_back(f);
  if (y98) {
    lhc.push_back(D("KU_DATUM"));
    lhc.push_back(A("LHO", 1));
  }
  t.push_back(Table("LHC.DB", "", "", "", lhc, 1));

  // ODDELENI.DB names LHC.DB as its parent but has an empty detail index, so CreateDetailIndex
  // adds nothing for it.
  t.push_back(Table("ODDELENI.DB", "LHC.DB", "", "ODDELENI", {N("ID"), N("VAZBA"), S("ODD")}, 1));
  t.push_back(
      Table("DILEC.DB", "ODDELENI.DB", "VAZBA", "DILEC", {N("ID"), N("VAZBA"), A("DIL", 2)}, 1));
  t.push_back(Table("POROST.DB", "DILEC.DB", "VAZBA", "POROST",
                    {N("ID"), N("VAZBA"), A("POR", 2), S("KATEGORIE"), A("PAS_OHR", 1),
                     A("LES_OBL", 3), A("KAT_SPEC", 1), S("CIL_HS"), A("ZVL_STATUS", 4),
                     I("MAJ_KOD"), S("MAJ_DRUH"), I("ORG_UROVEN1"), I("ORG_UROVEN2"),
                     I("ORG_UROVEN3"), A("SDR_POR", 1), A("DRUH_POZ", 2), A("OLH", 6)},
                    1));
  // Note lines: ID is the line number within the stand, so the key is VAZBA;ID.
  t.push_back(Table("POR_POZN.DB", "POROST.DB", "VAZBA", "POR_POZN",
                    {N("VAZBA"), N("ID"), A("POZNAMKA", 80)}, 2));
  t.push_back(Table("PREKRYV.DB", "POROST.DB", "VAZBA", "PREKRYV",
                    {N("ID"), N("VAZBA"), A("KTG_STR", 3)}, 1));
  // ZvlSt.DB puts VAZBA first and keys on VAZBA;ID, so CreateDetailIndex skips its VAZBA detail
  // index because the primary key already orders by it.
  t.push_back(Table("ZvlSt.DB", "POROST.DB", "VAZBA", "ZVL_STATUT",
                    {N("VAZBA"), N("ID"), A("ZVL_STATUT", 4), I("ZVL_STATUT_BR")}, 2));

  // The use text is 70 characters wide in the 1998 layout and 40 in the 1997 one; the 1998-only
  // columns follow the shared ones below.
  std::vector<FieldDef> bzl = {N("ID"),           N("VAZBA"),       S("BZL"),
                               I("MAJ_KOD"),      S("MAJ_DRUH"),    I("KU_KOD"),
                               I("LES_URAD"),     N("BZL_P0"),      N("BZL_P"),
                               N("BZL_V"),        A("KVAL_P", 1),   A("BZL_VYUZ", y98 ? 70 : 40),
                               A("POT_VLAST", 1), A("SKUPPARC", 2), A("BZL_DRUH", 3)};
  if (y98) {
    bzl.push_back(A("INV_CIS", 6));
    bzl.push_back(I("INV_CIS_br"));
    bzl.push_back(A("Vyuziti", 2));
  }
  t.push_back(Table("BEZLESI.DB", "POROST.DB", "vazba", "BEZLESI", bzl, 1));

  std::vector<FieldDef> jp = {N("ID"),           N("VAZBA"),
                              S("JP"),           A("JP_PUPFL", 1),
                              I("MAJ_KOD"),      S("MAJ_DRUH"),
                              I("KU_KOD"),       I("LES_URAD"),
                              N("JP_P0"),        N("JP_P"),
                              N("JP_V"),         A("KVAL_P", 1),
                              A("DRUH_POZ", 2),  A("JP_VYUZ", y98 ? 70 : 40),
                              A("POT_VLAST", 1), A("SKUPPARC", 2),
                              A("JP_DRUH", 3)};
  if (y98) {
    jp.push_back(A("INV_CIS", 6));
    jp.push_back(I("INV_CIS_br"));
    jp.push_back(A("Vyuziti", 2));
    jp.push_back(A("Kategorie", 14));
  }
  t.push_back(Table("JINE_POZ.DB", "POROST.DB", "VAZBA", "JINE_POZ", jp, 1));

  std::vector<FieldDef> ost = {N("ID"),
                               N("VAZBA"),
                               S("OST"),
                               I("MAJ_KOD"),
                               S("MAJ_DRUH"),
                               I("KU_KOD"),
                               I("LES_URAD"),
                               N("OST_P0"),
                               N("OST_P"),
                               N("OST_V"),
                               A("KVAL_P", 1),
                               A("DRUH_POZ", 2),
                               A("OST_VYUZ", y98 ? 70 : 40),
                               A("POT_VLAST", 1),
                               A("SKUPPARC", 2)};
  if (y98) {
    // OST_POZ.DB adds VYUZITI before INV_CIS, while BEZLESI.DB and JINE_POZ.DB add Vyuziti after
    // INV_CIS_br; each order is that table's own layout.
    ost.push_back(A("VYUZITI", 2));
    ost.push_back(A("INV_CIS", 6));
    ost.push_back(I("INV_CIS_br"));
  }
  t.push_back(Table("OST_POZ.DB", "POROST.DB", "VAZBA", "OST_POZ", ost, 1));

  t.push_back(Table("PS.DB", "POROST.DB", "VAZBA", "PS",
                    {N("ID"),
                     N("VAZBA"),
                     A("PSK", 4),
                     I("LES_URAD"),
                     I("KU_KOD"),
                     A("LT", 3),
                     A("SLT", 2),
                     I("PRIB_VZD"),
                     A("HOSP_TVAR", 1),
                     A("TER_TYP", 2),
                     A("Terenni_skupina", 1),
                     A("Uzivatel", 40),
                     S("HOSP_ZP"),
                     N("PSK_P"),
                     N("PSK_P0"),
                     N("PSK_V"),
                     A("KVAL_P", 1),
                     A("POT_VLAST", 1),
                     A("SKUPPARC", 2),
                     A("DAN", 1),
                     A("StareOzn", 6),
                     A("Face", 1),
                     A("BotanLok", 1),
                     A("SegmVyv", 1),
                     A("ZONA", 1)},
                    1));
  t.push_back(Table("PS_POZN.DB", "PS.DB", "VAZBA", "PS_POZN",
                    {N("ID"), N("VAZBA"), A("POZNAMKA", 240)}, 1));

  std::vector<FieldDef> etaz = {N("ID"),     N("VAZBA"),    A("ETAZ", 1),
                                S("HS"),     N("ETAZ_PP"),  N("ETAZ_PS"),
                                S("OBMYTI"), S("OBN_DOBA"), S("POC_OBNOVY")};
  if (y98) etaz.push_back(I("PROC_HS"));
  for (auto f : {S("VEK"), S("ZAKM"), S("Metoda_zjisteni_zasoby"), S("Rok_zjisteni_zasoby"),
                 A("MZD", 3), A("HOSP_TV", 1), A("TO_ZPUSOB", 1), A("EKOL_HOD", 1)})
    etaz.push_back(f);
  t.push_back(Table("ETAZ.DB", "PS.DB", "VAZBA", "ETAZ", etaz, 1));

  t.push_back(Table("DREVINA.DB", "ETAZ.DB", "VAZBA", "DREVINA",
                    {N("ID"),
                     N("VAZBA"),
                     A("DR_ZKR", 3),
                     S("ZAST"),
                     S("TLOUSTKA"),
                     S("VYSKA"),
                     S("BON_A"),
                     I("ZAS_TAB_HA"),
                     I("DR_ZAS_HA"),
                     I("DR_ZAS_CELK"),
                     I("POCET_KMENU"),
                     N("VYCETNI_ZAKLADNA"),
                     A("GEN_KLAS", 1),
                     A("VYB_STR", 1),
                     A("PUVOD_DR", 1),
                     A("IMISE", 2),
                     S("PROC_SOUS"),
                     A("DR_KVAL", 1),
                     S("BON_R"),
                     N("Vi"),
                     S("METODA_ZJISTENI_PRIRUSTU"),
                     S("DR_CBP"),
                     N("PLOCHA_DREVINY"),
                     A("ZPZADZAS", 1),
                     A("STAV_ZPRAC", 1),
                     S("POC_JEHL")},
                    1));
  // A species may not carry a damage kind twice: the key is the link and the kind.
  t.push_back(Table("POSKOZ.DB", "DREVINA.DB", "vazba", "",
                    {N("vazba"), S("Druh_poskozeni"), S("Stupen_poskozeni")}, 2));
  // NAVRH.DB is keyed on ID alone, and its detail index starts with Vazba, so the composite index
  // is created and named "Vazba_N_Druh_vykonu_ID".
  t.push_back(
      Table("NAVRH.DB", "ETAZ.DB", "Vazba;N_Druh_vykonu;ID", "NAVRH",
            {N("ID"), N("VAZBA"), S("N_Druh_vykonu"), A("N_Zkratka_dreviny", 3), N("N_Plocha"),
             A("N_Nalehavost", 1), I("N_Objem"), I("N_ObjemHa"), S("N_Procento"), S("Pocet_Zasahu"),
             A("Duvod", 1), A("Druh", 1), A("ZpZadTV", 1), A("STAV_ZPRAC", 1)},
            1));
  // The counter tables have no parent and are keyed on TABULKA. KLIC.DB is added only for the 1997
  // layout, so the 1998 list is one table shorter and the counter tables stay last in both.
  t.push_back(Table("ID.DB", "", "", "", {A("TABULKA", 10), N("ID")}, 1));
  if (!y98) t.push_back(Table("KLIC.DB", "", "", "", {A("TABULKA", 10), N("ID")}, 1));
  return t;
}

std::vector<PlanTable> PlanTablesBeforeUpgrades() {
  // The names here are upper case because the filter below upper-cases each field name before the
  // lookup, so "INV_CIS_br" and "Vyuziti" match. LHC_PN_PRO is absent from the set and is kept,
  // which still marks these tables as 1998.
  static const std::map<std::string, std::set<std::string>> added = {
      {"LHC.DB", {"LHC_KOD_ID", "KU_DATUM", "LHC_IND_TV", "LHC_IND_TO", "LHO"}},
      {"ETAZ.DB", {"PROC_HS"}},
      {"BEZLESI.DB", {"VYUZITI", "INV_CIS", "INV_CIS_BR"}},
      {"JINE_POZ.DB", {"VYUZITI", "KATEGORIE", "INV_CIS", "INV_CIS_BR"}},
      {"OST_POZ.DB", {"VYUZITI", "INV_CIS", "INV_CIS_BR"}}};
  // Unlike the filter above, this lookup is case-sensitive and relies on the exact spellings
  // PlanTables uses.
  static const std::set<std::string> use_texts = {"BZL_VYUZ", "JP_VYUZ", "OST_VYUZ"};
  std::vector<PlanTable> t = PlanTables(ParadoxLayout::k1998);
  for (PlanTable& table : t) {
    auto it = added.find(table.file);
    auto& fields = table.schema.fields;
    // Erasing keeps the remaining columns in their 1998 order; for example, LHC.DB loses five
    // columns and keeps LHC_PN_PRO in place.
    if (it != added.end())
      std::erase_if(fields, [&](const FieldDef& f) { return it->second.count(UpperCase(f.name)); });
    for (FieldDef& f : fields)
      if (use_texts.count(f.name)) f.size = 40;
  }
  return t;
}

// Linear search with an exact, case-sensitive comparison of file names. The first match wins, and
// a name not in the list throws std::invalid_argument rather than returning a default.
const PlanTable& FindPlanTable(const std::vector<PlanTable>& tables, const std::string& file) {
  for (const auto& t : tables)
    if (t.file == file) return t;
  throw std::invalid_argument("no plan table " + file);
}

void CreateDetailIndex(tables::ParadoxTable& table, const std::string& fields) {
  std::vector<std::string> names;
  size_t start = 0;
  // Splits on ';' and drops empty pieces. "Vazba;N_Druh_vykonu;ID" gives three names and "A;;B"
  // gives two. An empty string gives none: the one pass finds no text, and start then moves past
  // the end.
  while (start <= fields.size()) {
    size_t end = fields.find(';', start);
    if (end == std::string::npos) end = fields.size();
    if (end > start) names.push_back(fields.substr(start, end - start));
    start = end + 1;
  }
  // An empty detail_index, as for LHC.DB or ID.DB, adds no index.
  if (names.empty()) return;
  // Only the table's first field is compared, ignoring case, and only when the table has a key.
  // POR_POZN.DB, keyed VAZBA;ID with detail "VAZBA", gets no index, while NAVRH.DB, keyed ID with
  // detail starting "Vazba", does.
  if (table.KeyFieldCount() > 0 && UpperCase(names[0]) == UpperCase(table.fields()[0].name)) return;
  std::string name;
  // A single field leaves name empty; several are joined with "_", so "Vazba;N_Druh_vykonu;ID"
  // becomes "Vazba_N_Druh_vykonu_ID".
  if (names.size() > 1) {
    for (const auto& n : names) name += (name.empty() ? "" : "_") + n;
  }
  table.CreateSecondaryIndex(names, name);
}

}  // namespace lhx::plan_sources
