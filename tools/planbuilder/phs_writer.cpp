/*
 * Writes the shared PHS planning tables of a plan description into one directory, with one
 * TableWriter per table file opened with that file's PhsTableSchema. Each helper writes its
 * records in list order, and each record is framed by Begin and End. Write creates the directory,
 * runs the table helpers in a fixed order and writes phs.ini last. The stand-category helper keeps
 * one ID counter for both of its tables, and the thinning rules are fixed values that do not
 * depend on the plan.
 */
#include "planbuilder/phs_writer.h"

#include <fmt/format.h>

#include <algorithm>

#include "plan_sources/paradox/phs_table_schema.h"
#include "planbuilder/table_writer.h"
#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

using plan_sources::PhsTableSchema;

void WriteOwners(const PlanDescription& plan, const std::filesystem::path& dir) {
  TableWriter w(dir / "MAJETKY.DB", PhsTableSchema("MAJETKY.DB"));
  for (const auto& o : plan.owners) {
    w.Begin();
    w.Int("MAJ_DRUH", o.kind);
    w.Int("MAJ_KOD", o.code);
    w.Text("MAJ_NAZ", o.name);
    w.Text("OLH", o.manager);
    w.End();
  }
}

void WriteCadastres(const PlanDescription& plan, const std::filesystem::path& dir) {
  TableWriter w(dir / "KATASTRY.DB", PhsTableSchema("KATASTRY.DB"));
  for (const auto& k : plan.cadastres) {
    w.Begin();
    w.Int("Kod", k.code);
    w.Text("POPIS", k.name);
    w.Int("ORP", k.orp);
    w.End();
  }
}

void WriteManagementSets(const PlanDescription& plan, const std::filesystem::path& dir) {
  TableWriter hs(dir / "TAB_HS.DB", PhsTableSchema("TAB_HS.DB"));
  TableWriter md(dir / "MEL_DREV.DB", PhsTableSchema("MEL_DREV.DB"));
  // Each management set gives one TAB_HS record and one MEL_DREV record, and both carry the set's
  // number as their key.
  for (const auto& s : plan.management_sets) {
    hs.Begin();
    hs.Int("CISLO_HS", s.number);
    hs.Text("NAZEV_HS", s.name);
    hs.Int("OBMYTI", s.rotation);
    hs.Int("OBN_DOBA", s.regeneration_period);
    hs.Int("POC_OBNOVY", s.regeneration_start);
    hs.Int("POD_MEL_DR", s.soil_species_share);
    hs.Text("ODVOZ_TEZ", s.haulage);
    hs.End();
    md.Begin();
    md.Int("Cislo_HS", s.number);
    md.Int("MZD", s.soil_species_min);
    // Only Mel_dr1 to Mel_dr10 are written, so species after the tenth are dropped; a set with
    // three species fills Mel_dr1 to Mel_dr3 only.
    for (size_t i = 0; i < s.soil_species.size() && i < 10; ++i)
      md.Text(fmt::format("Mel_dr{}", i + 1), s.soil_species[i]);
    md.Text("LT", s.forest_types);
    md.End();
  }
}

void WriteManagers(const PlanDescription& plan, const std::filesystem::path& dir) {
  TableWriter w(dir / "OLH.DB", PhsTableSchema("OLH.DB"));
  for (const auto& m : plan.managers) {
    w.Begin();
    w.Text("KOD", m.code);
    w.Text("POPIS", m.name);
    w.Text("ICO_RC", m.ico);
    w.Text("OKR_URAD", m.office);
    // The single licence value is written to both CIS_LIC and OLH_LIC.
    w.Text("CIS_LIC", m.licence);
    w.Text("OLH_LIC", m.licence);
    w.End();
  }
}

void WriteOrgUnits(const PlanDescription& plan, const std::filesystem::path& dir) {
  // Each level gets its own file, ORGUR1.DB to ORGUR3.DB, and each pass scans the whole unit list;
  // a unit whose level is outside 1..3 is written to none of them.
  for (int level = 1; level <= 3; ++level) {
    const std::string file = fmt::format("ORGUR{}.DB", level);
    TableWriter w(dir / file, PhsTableSchema(file));
    for (const auto& u : plan.org_units) {
      if (u.level != level) continue;
      w.Begin();
      w.Int("KOD", u.code);
      w.Text("POPIS", u.name);
      w.End();
    }
  }
}

// KATEGPOR.DB: categories per stand (ODD, DIL, POR; ODD 0 with empty DIL and POR holds the
// plan-wide default "10"); records with Org_Uroven2 hold the special statutes the same way
// (their Kategorie is empty). ZvlStPOR.DB lists the special statutes per stand as well.
void WriteStandCategories(const PlanDescription& plan, const std::filesystem::path& dir) {
  TableWriter k(dir / "KATEGPOR.DB", PhsTableSchema("KATEGPOR.DB"));
  TableWriter z(dir / "ZvlStPOR.DB", PhsTableSchema("ZvlStPOR.DB"));
  // The plan-wide default record takes ID 1 before the loop, so the first ++id below issues 2.
  k.Begin();
  k.Int("ODD", 0);
  k.Int("ID", 1);
  k.Text("Kategorie", "10");
  k.End();
  // One counter serves both tables, so IDs never repeat across them. A stand with one category and
  // one statute gets ID 2 for its category, ID 3 for its ZvlStPOR record and ID 4 for the KATEGPOR
  // Org_Uroven2 record.
  long long id = 1;
  for (const auto& odd : plan.compartments)
    for (const auto& dil : odd.parts)
      for (const auto& por : dil.stands) {
        for (const auto& ktg : por.category_overlap) {
          k.Begin();
          k.Int("ODD", odd.number);
          k.Text("DIL", dil.code);
          k.Text("POR", por.code);
          k.Int("ID", ++id);
          k.Text("Kategorie", ktg);
          k.End();
        }
        for (const auto& st : por.statutes) {
          z.Begin();
          z.Int("ODD", odd.number);
          z.Text("DIL", dil.code);
          z.Text("POR", por.code);
          z.Int("ID", ++id);
          z.Text("ZVL_STATUT", st);
          z.End();
          // The same statute in the stand-category table's second column.
          k.Begin();
          k.Int("ODD", odd.number);
          k.Text("DIL", dil.code);
          k.Text("POR", por.code);
          k.Int("ID", ++id);
          k.Text("Org_Uroven2", st);
          k.End();
        }
      }
}

// Probir.DB: thinning percentages by species and condition.
void WriteThinningRules(const std::filesystem::path& dir) {
  TableWriter w(dir / "Probir.DB", PhsTableSchema("Probir.DB"));
  for (const char* species : {"BK", "BO", "SM"}) {
    w.Begin();
    w.Text("DREVINA", species);
    w.Text("PODMINKA", "VEK<40");
    // ProcTV1 to ProcTV16 run from 19 down to 4.
    for (int i = 1; i <= 16; ++i) w.Int(fmt::format("ProcTV{}", i), 20 - i);
    // This gives 19 columns, Proc06_10 to Proc96_100. Integer division sets the values: lo 6 gives
    // 25 - 1 = 24, and lo 96 gives 25 - 19 = 6.
    for (int lo = 6; lo <= 96; lo += 5)
      w.Int(fmt::format("Proc{:02}_{}", lo, lo + 4), std::max(0, 25 - lo / 5));
    w.End();
  }
}

}  // namespace

void PhsWriter::Write(const PlanDescription& plan, const std::filesystem::path& directory) {
  // The directory is created first because every helper opens its table file inside it.
  std::filesystem::create_directories(directory);
  WriteOwners(plan, directory);
  WriteCadastres(plan, directory);
  WriteManagementSets(plan, directory);
  WriteManagers(plan, directory);
  WriteOrgUnits(plan, directory);
  WriteStandCategories(plan, directory);
  WriteThinningRules(directory);
  // phs.ini is written after all the tables.
  plan_sources::WritePhsIni(directory);
}

}  // namespace lhx::planbuilder
