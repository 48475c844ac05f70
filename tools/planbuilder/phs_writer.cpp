#include "planbuilder/phs_writer.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

#include "planbuilder/table_writer.h"
#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

using tables::FieldDef;
using tables::FieldType;
using tables::MakeField;
using tables::TableSchema;

TableSchema Schema(std::vector<FieldDef> fields, uint16_t keys) {
  TableSchema s;
  s.fields = std::move(fields);
  s.key_field_count = keys;
  s.code_page = 1250;
  return s;
}

FieldDef A(const char* name, int width) {
  return MakeField(name, FieldType::kAlpha, static_cast<uint16_t>(width));
}
FieldDef S(const char* name) {
  return MakeField(name, FieldType::kShort);
}
FieldDef I(const char* name) {
  return MakeField(name, FieldType::kLong);
}

void WriteOwners(const PlanDescription& plan, const std::filesystem::path& dir) {
  TableWriter w(dir / "MAJETKY.DB",
                Schema({S("MAJ_DRUH"), I("MAJ_KOD"), A("MAJ_NAZ", 60), A("OLH", 6)}, 2));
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
  TableWriter w(dir / "KATASTRY.DB", Schema({I("Kod"), A("POPIS", 40), I("ORP")}, 1));
  for (const auto& k : plan.cadastres) {
    w.Begin();
    w.Int("Kod", k.code);
    w.Text("POPIS", k.name);
    w.Int("ORP", k.orp);
    w.End();
  }
}

void WriteManagementSets(const PlanDescription& plan, const std::filesystem::path& dir) {
  TableWriter hs(dir / "TAB_HS.DB",
                 Schema({S("CISLO_HS"), A("NAZEV_HS", 60), S("OBMYTI"), S("OBN_DOBA"),
                         S("POC_OBNOVY"), S("POD_MEL_DR"), A("ODVOZ_TEZ", 1)},
                        1));
  std::vector<FieldDef> mel = {S("Cislo_HS"), S("MZD")};
  for (int i = 1; i <= 10; ++i)
    mel.push_back(MakeField(fmt::format("Mel_dr{}", i), FieldType::kAlpha, 3));
  mel.push_back(A("LT", 80));
  TableWriter md(dir / "MEL_DREV.DB", Schema(mel, 2));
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
    for (size_t i = 0; i < s.soil_species.size() && i < 10; ++i)
      md.Text(fmt::format("Mel_dr{}", i + 1), s.soil_species[i]);
    md.Text("LT", s.forest_types);
    md.End();
  }
}

void WriteManagers(const PlanDescription& plan, const std::filesystem::path& dir) {
  TableWriter w(dir / "OLH.DB", Schema({A("KOD", 6), A("POPIS", 40), A("ICO_RC", 12),
                                        A("OKR_URAD", 4), A("CIS_LIC", 12), A("OLH_LIC", 12)},
                                       1));
  for (const auto& m : plan.managers) {
    w.Begin();
    w.Text("KOD", m.code);
    w.Text("POPIS", m.name);
    w.Text("ICO_RC", m.ico);
    w.Text("OKR_URAD", m.office);
    w.Text("CIS_LIC", m.licence);
    w.Text("OLH_LIC", m.licence);
    w.End();
  }
}

void WriteOrgUnits(const PlanDescription& plan, const std::filesystem::path& dir) {
  for (int level = 1; level <= 3; ++level) {
    TableWriter w(dir / fmt::format("ORGUR{}.DB", level), Schema({I("KOD"), A("POPIS", 40)}, 1));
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
  TableWriter k(dir / "KATEGPOR.DB", Schema({S("ODD"), A("DIL", 2), A("POR", 2), I("ID"),
                                             A("Kategorie", 3), A("Org_Uroven2", 4)},
                                            4));
  TableWriter z(dir / "ZvlStPOR.DB",
                Schema({S("ODD"), A("DIL", 2), A("POR", 2), I("ID"), A("ZVL_STATUT", 4)}, 4));
  k.Begin();
  k.Int("ODD", 0);
  k.Int("ID", 1);
  k.Text("Kategorie", "10");
  k.End();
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
  std::vector<FieldDef> f = {A("DREVINA", 3), A("PODMINKA", 20)};
  for (int i = 1; i <= 16; ++i)
    f.push_back(MakeField(fmt::format("ProcTV{}", i), FieldType::kShort));
  for (int lo = 6; lo <= 96; lo += 5)
    f.push_back(MakeField(fmt::format("Proc{:02}_{}", lo, lo + 4), FieldType::kShort));
  TableWriter w(dir / "Probir.DB", Schema(f, 2));
  for (const char* species : {"BK", "BO", "SM"}) {
    w.Begin();
    w.Text("DREVINA", species);
    w.Text("PODMINKA", "VEK<40");
    for (int i = 1; i <= 16; ++i) w.Int(fmt::format("ProcTV{}", i), 20 - i);
    for (int lo = 6; lo <= 96; lo += 5)
      w.Int(fmt::format("Proc{:02}_{}", lo, lo + 4), std::max(0, 25 - lo / 5));
    w.End();
  }
}

void WriteIni(const std::filesystem::path& dir) {
  std::ofstream ini(dir / "phs.ini", std::ios::binary);
  if (!ini) throw std::runtime_error((dir / "phs.ini").string() + ": cannot be written");
  ini << "[ObecneParametry]\r\n"
      << "VerzeProNarodniPark=NE\r\n"
      << "VerzeProSLPKrtiny=NE\r\n"
      << "VerzeProKRNAP=NE\r\n"
      << "Katastr6mist9Mist=dleDat\r\n";
}

}  // namespace

void PhsWriter::Write(const PlanDescription& plan, const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  WriteOwners(plan, directory);
  WriteCadastres(plan, directory);
  WriteManagementSets(plan, directory);
  WriteManagers(plan, directory);
  WriteOrgUnits(plan, directory);
  WriteStandCategories(plan, directory);
  WriteThinningRules(directory);
  WriteIni(directory);
}

}  // namespace lhx::planbuilder
