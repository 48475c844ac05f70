/*
 * Reads the record of LHC.DB into a TLHC and hands the reading of compartments to
 * CompartmentReader. NactiLHC reads the identifier first, then the columns of the plan's layout:
 * the 1997 layout reads a fixed set. The 1998 layout reads the same basic columns, then a group of
 * economic columns whose read failure is swallowed, then the "?" columns that only some plans
 * have. Both layouts then store the data origin, and the 1998 layout ends with three more columns.
 */
#include "plan_sources/paradox/plan_reader.h"

#include "framework/text_utils.h"
#include "plan_model/plan_unit.h"
#include "plan_sources/paradox/column.h"
#include "plan_sources/paradox/plan_reader_compartment.h"
#include "plan_sources/paradox/plan_reader_fields.h"

namespace lhx::plan_sources {

namespace {

// The origin of the data: the column's text, or the layout's own name when it is empty or "0".
std::string DataOrigin(const std::string& text, PlanLayout layout) {
  const std::string trimmed = Trim(text);
  // The test uses the trimmed copy but the untrimmed text is returned, so " 0 " counts as "0" and
  // gives the layout's name, while " A1 " keeps its blanks.
  if (!trimmed.empty() && trimmed != "0") return text;
  return layout == PlanLayout::k1997 ? "RUX 97" : "RUX 98";
}

void ReadLhc1997(TLHC& unit, tables::Table& lhc) {
  RecordBinding(lhc, {{"LHC_KOD", "LHC_KOD"},
                      {"LHC_NAZ", "LHC_NAZ"},
                      {"LHP_OD", "LHP_OD"},
                      {"LHP_DO", "LHP_DO"},
                      {"ETAT_TO", "ETAT_TO"},
                      {"ETAT_TV", "ETAT_TV"}})
      .Read(unit);
}

void ReadLhc1998(TLHC& unit, tables::Table& lhc) {
  RecordBinding(
      lhc,
      {{"LHC_KOD", "LHC_KOD"}, {"LHC_NAZ", "LHC_NAZ"}, {"LHP_OD", "LHP_OD"}, {"LHP_DO", "LHP_DO"}})
      .Read(unit);
  // One group: the first value that cannot be read leaves the rest of the group unread.
  try {
    RecordBinding(lhc, {{"ETAT_TO", "ETAT_TO"},
                        {"ETAT_TV", "ETAT_TV"},
                        {"ETAT", "ETAT"},
                        {"ETAT_TVYB", "ETAT_TVYB"},
                        {"TEZ_PROC", "TEZ_PROC"},
                        {"NOR_PAS", "NOR_PAS"},
                        {"LHC_PN_PRO", "LHC_PN_PRO"},
                        {"LHC_IND", "LHC_IND"},
                        {"LHC_MAX", "LHC_MAX"},
                        {"LHP_Z_OD", "LHP_Z_OD"},
                        {"LHP_Z_DO", "LHP_Z_DO"},
                        {"LHP_Z_TAX", "LHP_Z_TAX"},
                        {"LHP_TAX", "LHP_TAX"}})
        .Read(unit);
  } catch (const std::exception&) {
  }
  // Preset so that a plan without an LHO column keeps "N": the "?LHO" binding below skips a
  // missing column and leaves the property as it is.
  unit.SetLHO("N");
  RecordBinding(lhc, {{"?LHO", "LHO"},
                      {"?LHP_LIC", "LHP_LIC"},
                      {"?LHP_Z_LIC", "LHP_Z_LIC"},
                      {"?MVYCH_DO40", "MVYCH_DO40"}})
      .Read(unit);
}

}  // namespace

void NactiLHC(TLHC& unit, PlanDatabase& database) {
  tables::Table& lhc = database.Table(PlanTableId::kLhc);
  Column id(lhc, "ID");
  // Without an ID column the unit's RId is left untouched.
  if (id.Present()) unit.SetRId(IntegerOf(id.Get()));
  if (database.layout() == PlanLayout::k1997) {
    ReadLhc1997(unit, lhc);
  } else {
    ReadLhc1998(unit, lhc);
  }
  PropertyRef origin("PUVOD_DAT");
  // An origin column that is empty or holds "0" stores "RUX 97" or "RUX 98" by layout.
  StoreText(unit, origin.For(unit), DataOrigin(Column(lhc, "Puv_Dat").Text(), database.layout()));
  if (database.layout() == PlanLayout::k1998) {
    RecordBinding(
        lhc, {{"LHC_IND_TV", "LHC_IND_TV"}, {"LHC_IND_TO", "LHC_IND_TO"}, {"KU_DATUM", "KU_DATUM"}})
        .Read(unit);
  }
}

TOddeleni* NactiOddeleni98(PlanDatabase& database, bool skip_colours) {
  // The reader takes whether colours are read, so the skip flag is inverted here.
  CompartmentReader reader(database, !skip_colours);
  return reader.Read();
}

}  // namespace lhx::plan_sources
