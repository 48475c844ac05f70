/*
 * Writes a plan description as a set of Paradox tables in one directory. PlanTablesWriter makes a
 * TableWriter for each table in the chosen layout's specs. It then walks the plan depth first: the
 * unit's LHC record, each compartment, part and stand, and under each stand its notes, overlaps,
 * statutes, land units and stand groups with their storeys, species and damages. Child records
 * store their parent's identifier in VAZBA, and identifiers come from named counters that tables
 * may share. Once every table is finished and its detail index made, the counters' last values go
 * to ID.DB, and for the 1997 layout also to KLIC.DB.
 */
#include "planbuilder/paradox_plan_writer.h"

#include <map>
#include <memory>

#include "planbuilder/table_writer.h"

namespace lhx::planbuilder {
namespace {

using plan_sources::FindPlanTable;
using plan_sources::PlanTable;
using plan_sources::PlanTables;
using plan_sources::PlanTablesBeforeUpgrades;
using tables::Value;

class PlanTablesWriter {
 public:
  // A 1998 directory with old tables has the tables as they are before the upgrades on
  // opening.
  PlanTablesWriter(const std::filesystem::path& directory, ParadoxLayout layout,
                   const WriterQuirks& quirks)
      : layout_(layout),
        narrow_texts_(layout == ParadoxLayout::k1997 || quirks.old_tables),
        first_id_(quirks.first_id),
        specs_(layout == ParadoxLayout::k1998 && quirks.old_tables ? PlanTablesBeforeUpgrades()
                                                                   : PlanTables(layout)) {
    // ID.DB and KLIC.DB get no writer here because WriteCounters opens them only after every
    // identifier is issued. Under without_zvlst, ZvlSt.DB gets no writer either, which WriteStand
    // checks before writing statutes.
    for (const auto& spec : specs_) {
      if (spec.file == "ID.DB" || spec.file == "KLIC.DB") continue;
      if (spec.file == "ZvlSt.DB" && quirks.without_zvlst) continue;
      writers_[spec.file] = std::make_unique<TableWriter>(directory / spec.file, spec.schema);
      counter_of_[spec.file] = spec.counter;
    }
    directory_ = directory;
  }

  void Write(const PlanDescription& plan) {
    // The single LHC.DB record takes the fixed identifier 1 from WriteUnit rather than from a
    // counter, and that 1 becomes the VAZBA of every compartment.
    long long lhc_id = WriteUnit(plan.unit);
    for (const auto& odd : plan.compartments) {
      long long odd_id = Begin("ODDELENI.DB", lhc_id);
      W("ODDELENI.DB").Int("ODD", odd.number);
      End("ODDELENI.DB");
      for (const auto& dil : odd.parts) {
        long long dil_id = Begin("DILEC.DB", odd_id);
        W("DILEC.DB").Text("DIL", dil.code);
        End("DILEC.DB");
        for (const auto& por : dil.stands) WriteStand(por, dil_id);
      }
    }
    // Every table is finished before any detail index is created, and indexes are made only for
    // tables that have a writer, so a skipped ZvlSt.DB is passed over.
    for (auto& [file, writer] : writers_) writer->Finish();
    // The detail indexes the planning offices' program keeps on the plan tables.
    for (const auto& spec : specs_) {
      auto it = writers_.find(spec.file);
      if (it != writers_.end() && !spec.detail_index.empty())
        it->second->CreateDetailIndex(spec.detail_index);
    }
    // Counters are written last, once no more identifiers can be drawn; the 1997 layout keeps a
    // second copy of them in KLIC.DB.
    WriteCounters("ID.DB");
    if (layout_ == ParadoxLayout::k1997) WriteCounters("KLIC.DB");
  }

 private:
  // at throws std::out_of_range for a table without a writer, such as ID.DB, KLIC.DB or a skipped
  // ZvlSt.DB.
  TableWriter& W(const std::string& file) { return *writers_.at(file); }

  // Starts a record of `file` under the parent `vazba` and issues its identifier.
  long long Begin(const std::string& file, long long vazba) {
    TableWriter& w = W(file);
    w.Begin();
    // counter_of_ has an entry for every table with a writer; if a spec's counter name is empty,
    // its identifiers come from the counter under the empty name, which WriteCounters skips.
    long long id = NextId(counter_of_[file]);
    w.Int("ID", id);
    w.Int("VAZBA", vazba);
    return id;
  }
  void End(const std::string& file) { W(file).End(); }

  // The counter is pre-incremented, so its first identifier is first_id_ + 1: with first_id 100,
  // the first three records drawn from one counter get 101, 102 and 103, whichever tables share
  // that counter.
  long long NextId(const std::string& counter) {
    return ++counters_.try_emplace(counter, first_id_).first->second;
  }

  long long WriteUnit(const Unit& u) {
    TableWriter& w = W("LHC.DB");
    w.Begin();
    const long long id = 1;
    w.Int("ID", id);
    w.Text("LHC_KOD", std::to_string(u.code));
    w.Int("LHC_KOD_ID", u.code_id);
    w.Text("LHC_NAZ", u.name);
    w.Text("LHP_OD", u.valid_from);
    w.Text("LHP_DO", u.valid_to);
    w.Text("Puv_Dat", u.origin);
    w.Int("ETAT_TO", u.etat_renewal);
    w.Int("ETAT_TV", u.etat_tending);
    w.Int("ETAT", u.etat);
    w.Int("ETAT_TVYB", u.etat_selection);
    w.Text("LHP_Z_OD", u.prev_from);
    w.Text("LHP_Z_DO", u.prev_to);
    w.Text("LHP_Z_TAX", u.prev_taxator);
    w.Text("LHP_TAX", u.taxator);
    w.Int("TEZ_PROC", u.felling_percent);
    w.Int("NOR_PAS", u.normal_area);
    w.Int("LHC_PN_PRO", u.afforestation_term);
    w.Int("LHC_IND", u.index);
    w.Int("LHC_IND_TV", u.index_tending);
    w.Int("LHC_IND_TO", u.index_renewal);
    w.Int("LHC_MAX", u.maximum);
    w.Text("LHP_LIC", u.licence);
    w.Text("LHP_Z_LIC", u.prev_licence);
    w.Int("LHP_NEZDAR", u.unfinished);
    w.Number("MVYCH_DO40", u.tending_under_40);
    w.Set("KU_DATUM", Value::Date(u.cadastre_year, u.cadastre_month, u.cadastre_day));
    w.Text("LHO", u.outline ? "A" : "N");
    w.End();
    return id;
  }

  void WriteStand(const Stand& por, long long dil_id) {
    long long por_id = Begin("POROST.DB", dil_id);
    TableWriter& w = W("POROST.DB");
    w.Text("POR", por.code);
    w.Int("KATEGORIE", por.category);
    w.Text("PAS_OHR", por.protection_zone);
    w.Text("LES_OBL", por.natural_region);
    w.Text("KAT_SPEC", por.category_special);
    w.Int("CIL_HS", por.target_set);
    w.Text("ZVL_STATUS", por.special_status);
    w.Int("MAJ_KOD", por.owner_code);
    w.Int("MAJ_DRUH", por.owner_kind);
    w.Int("ORG_UROVEN1", por.org_unit1);
    w.Int("ORG_UROVEN2", por.org_unit2);
    w.Int("ORG_UROVEN3", por.org_unit3);
    w.Text("SDR_POR", por.stand_kind);
    w.Text("DRUH_POZ", por.land_kind);
    w.Text("OLH", por.manager);
    End("POROST.DB");

    // Note lines carry their line number as ID; each appended line still takes an
    // identifier from the counter, as the plan program appends it.
    for (size_t i = 0; i < por.notes.size(); ++i) {
      NextId("POR_POZN");
      TableWriter& n = W("POR_POZN.DB");
      n.Begin();
      n.Int("VAZBA", por_id);
      // Note identifiers start at 0: a stand's three notes get IDs 0, 1 and 2, while the POR_POZN
      // counter still advances by three.
      n.Int("ID", static_cast<long long>(i));
      n.Text("POZNAMKA", por.notes[i]);
      n.End();
    }
    for (const auto& ktg : por.category_overlap) {
      Begin("PREKRYV.DB", por_id);
      W("PREKRYV.DB").Text("KTG_STR", ktg);
      End("PREKRYV.DB");
    }
    for (const auto& statute : por.statutes) {
      // Under without_zvlst there is no ZvlSt.DB writer, so the loop stops before W would throw,
      // and the stand's statutes are not written.
      if (!writers_.count("ZvlSt.DB")) break;
      Begin("ZvlSt.DB", por_id);
      W("ZvlSt.DB").Text("ZVL_STATUT", statute);
      End("ZvlSt.DB");
    }
    for (const auto& land : por.land) WriteLand(land, por_id);
    for (const auto& psk : por.groups) WriteGroup(psk, por_id);
  }

  void WriteLand(const LandUnit& u, long long por_id) {
    // Any kind other than non-stocked or other land goes to OST_POZ.DB. The prefix chosen
    // alongside names the area and use columns; for non-stocked land these are BZL_P0, BZL_P,
    // BZL_V and BZL_VYUZ.
    const char* file = u.kind == LandKind::kNonStocked ? "BEZLESI.DB"
                       : u.kind == LandKind::kOther    ? "JINE_POZ.DB"
                                                       : "OST_POZ.DB";
    const std::string p = u.kind == LandKind::kNonStocked ? "BZL"
                          : u.kind == LandKind::kOther    ? "JP"
                                                          : "OST";
    Begin(file, por_id);
    TableWriter& w = W(file);
    w.Int(p, u.number);
    w.Int("MAJ_KOD", u.owner_code);
    w.Int("MAJ_DRUH", u.owner_kind);
    w.Int("KU_KOD", u.cadastre);
    w.Int("LES_URAD", u.forest_office);
    w.Number(p + "_P0", u.area_full);
    w.Number(p + "_P", u.area);
    w.Number(p + "_V", u.area_measured);
    w.Text("KVAL_P", u.parcel_quality);
    // The use text is cut to 40 characters for the 1997 layout or old tables and to 70 otherwise;
    // a shorter text is written whole.
    w.Text(p + "_VYUZ", u.use.substr(0, narrow_texts_ ? 40 : 70));
    w.Text("POT_VLAST", u.ownership_doubt);
    w.Text("SKUPPARC", u.parcel_group);
    w.Text("INV_CIS", u.inventory);
    // Only these columns differ by kind: other land alone gets JP_PUPFL and Kategorie, and
    // remaining land writes its kind code into VYUZITI rather than into a DRUH column.
    switch (u.kind) {
      case LandKind::kNonStocked:
        w.Text("BZL_DRUH", u.kind_code);
        w.Text("Vyuziti", u.use_code);
        break;
      case LandKind::kOther:
        w.Text("JP_DRUH", u.kind_code);
        w.Text("Vyuziti", u.use_code);
        w.Text("JP_PUPFL", u.pupfl);
        w.Text("DRUH_POZ", u.land_kind);
        w.Text("Kategorie", u.category);
        break;
      case LandKind::kRemaining:
        w.Text("VYUZITI", u.kind_code);
        w.Text("DRUH_POZ", u.land_kind);
        break;
    }
    End(file);
  }

  void WriteGroup(const StandGroup& g, long long por_id) {
    long long ps_id = Begin("PS.DB", por_id);
    TableWriter& w = W("PS.DB");
    w.Text("PSK", g.code);
    w.Int("LES_URAD", g.forest_office);
    w.Int("KU_KOD", g.cadastre);
    w.Text("LT", g.forest_type);
    w.Text("SLT", g.site_group);
    w.Int("PRIB_VZD", g.haul_distance);
    w.Text("HOSP_TVAR", g.management_form);
    w.Text("TER_TYP", g.terrain_type);
    w.Text("Terenni_skupina", g.terrain_group);
    w.Text("Uzivatel", g.user);
    w.Int("HOSP_ZP", g.management_way);
    w.Number("PSK_P", g.area);
    w.Number("PSK_P0", g.area_full);
    w.Number("PSK_V", g.area_measured);
    w.Text("KVAL_P", g.parcel_quality);
    w.Text("POT_VLAST", g.ownership_doubt);
    w.Text("SKUPPARC", g.parcel_group);
    w.Text("DAN", g.tax);
    w.Text("StareOzn", g.old_code);
    w.Text("ZONA", g.zone);
    End("PS.DB");
    // A group gets a PS_POZN.DB record, linked by the group's identifier, only when its note is
    // not empty.
    if (!g.note.empty()) {
      Begin("PS_POZN.DB", ps_id);
      W("PS_POZN.DB").Text("POZNAMKA", g.note);
      End("PS_POZN.DB");
    }
    for (const auto& e : g.storeys) WriteStorey(e, ps_id);
  }

  void WriteIntervention(long long etaz_id, int kind, const std::string& species,
                         const Intervention& i, bool first, long long volume, long long volume_ha,
                         int percent, const std::string& method, const std::string& state) {
    Begin("NAVRH.DB", etaz_id);
    TableWriter& w = W("NAVRH.DB");
    w.Int("N_Druh_vykonu", kind);
    w.Text("N_Zkratka_dreviny", species);
    // The storey's area is recorded with its first record only.
    w.Number("N_Plocha", first ? i.area : 0.0);
    w.Text("N_Nalehavost", i.urgency);
    w.Int("Pocet_Zasahu", i.count);
    w.Text("Duvod", i.reason);
    // Volume, volume per hectare and percent are set only when positive; a zero or negative value
    // leaves the column untouched here.
    if (volume > 0) w.Int("N_Objem", volume);
    if (volume_ha > 0) w.Int("N_ObjemHa", volume_ha);
    if (percent > 0) w.Int("N_Procento", percent);
    w.Text("ZpZadTV", method);
    w.Text("STAV_ZPRAC", state);
    End("NAVRH.DB");
  }

  void WriteStorey(const Storey& e, long long ps_id) {
    long long etaz_id = Begin("ETAZ.DB", ps_id);
    TableWriter& w = W("ETAZ.DB");
    w.Text("ETAZ", e.code);
    w.Int("HS", e.management_set);
    w.Number("ETAZ_PP", e.area_reduced);
    w.Number("ETAZ_PS", e.stocking);
    w.Int("OBMYTI", e.rotation);
    w.Int("OBN_DOBA", e.regeneration_period);
    w.Int("POC_OBNOVY", e.regeneration_start);
    w.Int("PROC_HS", e.felling_percent);
    w.Int("VEK", e.age);
    w.Int("ZAKM", e.density);
    w.Int("Metoda_zjisteni_zasoby", e.stock_method);
    w.Int("Rok_zjisteni_zasoby", e.stock_year);
    w.Text("MZD", e.soil_species);
    w.Text("HOSP_TV", e.forest_form);
    w.Text("TO_ZPUSOB", e.felling_way);
    w.Text("EKOL_HOD", e.ecology);
    End("ETAZ.DB");

    // The thinning record (kind 12) has no species and no volumes, and it is always passed first,
    // so it records the area of e.thinning.
    if (e.has_thinning) WriteIntervention(etaz_id, 12, "", e.thinning, true, 0, 0, 0, "", "");
    // Every species of a storey with a felling gets its record (the first carries the
    // storey's area), whatever its volume.
    for (size_t i = 0; i < e.species.size(); ++i) {
      const Species& dr = e.species[i];
      // With an empty species list, no tending (kind 11) or renewal (kind 10) record is written,
      // even if the storey has that felling.
      if (e.has_tending)
        WriteIntervention(etaz_id, 11, dr.abbreviation, e.tending, i == 0, dr.tending_volume,
                          dr.tending_volume_ha, dr.tending_percent, dr.tending_method,
                          dr.felling_state);
      if (e.has_renewal)
        WriteIntervention(etaz_id, 10, dr.abbreviation, e.renewal, i == 0, dr.renewal_volume, 0, 0,
                          dr.renewal_method, dr.felling_state);
    }
    // Afforestation records are filled here directly: each carries its own area and percent, with
    // no urgency, count or reason.
    for (const auto& z : e.afforestation) {
      Begin("NAVRH.DB", etaz_id);
      TableWriter& n = W("NAVRH.DB");
      n.Int("N_Druh_vykonu", z.kind);
      n.Text("N_Zkratka_dreviny", z.species);
      n.Number("N_Plocha", z.area);
      n.Int("N_Procento", z.percent);
      n.Text("ZpZadTV", z.method);
      End("NAVRH.DB");
    }
    for (const auto& dr : e.species) {
      long long dr_id = Begin("DREVINA.DB", etaz_id);
      TableWriter& d = W("DREVINA.DB");
      d.Text("DR_ZKR", dr.abbreviation);
      d.Int("ZAST", dr.share);
      d.Int("TLOUSTKA", dr.diameter);
      d.Int("VYSKA", dr.height);
      d.Int("BON_A", dr.site_absolute);
      d.Int("ZAS_TAB_HA", dr.table_stock_ha);
      d.Int("DR_ZAS_HA", dr.stock_ha);
      d.Int("DR_ZAS_CELK", dr.stock_total);
      d.Int("POCET_KMENU", dr.stems);
      d.Number("VYCETNI_ZAKLADNA", dr.basal_area);
      d.Text("GEN_KLAS", dr.genetic_class);
      d.Text("VYB_STR", dr.selection);
      d.Text("PUVOD_DR", dr.origin);
      d.Text("IMISE", dr.pollution);
      d.Int("PROC_SOUS", dr.dry_percent);
      d.Text("DR_KVAL", dr.quality);
      d.Int("BON_R", dr.site_relative);
      d.Number("Vi", dr.vi);
      d.Int("METODA_ZJISTENI_PRIRUSTU", dr.increment_method);
      d.Int("DR_CBP", dr.current_increment);
      d.Number("PLOCHA_DREVINY", dr.area);
      d.Text("ZPZADZAS", dr.stock_method);
      d.Text("STAV_ZPRAC", dr.processing_state);
      d.Int("POC_JEHL", dr.needles);
      End("DREVINA.DB");
      // Damages link to their species through the lowercase vazba column and draw no identifier
      // from any counter.
      for (const auto& p : dr.damages) {
        TableWriter& k = W("POSKOZ.DB");
        k.Begin();
        k.Int("vazba", dr_id);
        k.Int("Druh_poskozeni", p.kind);
        k.Int("Stupen_poskozeni", p.degree);
        k.End();
      }
    }
  }

  // Makes a new TableWriter for the counter table, using the schema from the specs, and writes one
  // row per named counter holding the last identifier it issued; the map's ordering puts the rows
  // in name order.
  void WriteCounters(const std::string& file) {
    TableWriter ids(directory_ / file, FindPlanTable(specs_, file).schema);
    for (const auto& [name, value] : counters_) {
      if (name.empty()) continue;
      ids.Begin();
      ids.Text("TABULKA", name);
      ids.Set("ID", Value::Integer(value));
      ids.End();
    }
    ids.Finish();
  }

  ParadoxLayout layout_;
  bool narrow_texts_;
  long long first_id_;
  std::vector<PlanTable> specs_;
  std::filesystem::path directory_;
  std::map<std::string, std::unique_ptr<TableWriter>> writers_;
  // Table file to the name of the counter its identifiers come from.
  std::map<std::string, std::string> counter_of_;
  // Counter name to the last identifier issued; an entry is absent until first use and then counts
  // up from first_id_.
  std::map<std::string, long long> counters_;
};

}  // namespace

// The directory is created before the writer is constructed, because the constructor already makes
// a TableWriter for each table path inside it.
void WriteParadoxPlan(const PlanDescription& plan, const std::filesystem::path& directory,
                      ParadoxLayout layout) {
  std::filesystem::create_directories(directory);
  PlanTablesWriter writer(directory, layout, plan.quirks);
  writer.Write(plan);
}

}  // namespace lhx::planbuilder
