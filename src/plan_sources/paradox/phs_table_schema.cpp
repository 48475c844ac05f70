/*
 * Defines the field layouts of the shared PHS tables and writes a default phs.ini. PhsTables
 * builds the whole list afresh on each call from the small field helpers below. PhsTableSchema
 * searches that list, so both share one definition.
 */
#include "plan_sources/paradox/phs_table_schema.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

namespace lhx::plan_sources {
namespace {

using tables::FieldDef;
using tables::FieldType;
using tables::MakeField;

PhsTable Table(std::string file, std::vector<FieldDef> fields, uint16_t keys) {
  PhsTable t{std::move(file), {}};
  t.schema.fields = std::move(fields);
  // The first `keys` fields form the primary key.
  t.schema.key_field_count = keys;
  // Text is stored in the Windows Central European code page 1250.
  t.schema.code_page = 1250;
  return t;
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

std::vector<FieldDef> SoilImprovingSpecies() {
  std::vector<FieldDef> fields = {S("Cislo_HS"), S("MZD")};
  for (int i = 1; i <= 10; ++i)
    fields.push_back(MakeField(fmt::format("Mel_dr{}", i), FieldType::kAlpha, 3));
  fields.push_back(A("LT", 80));
  return fields;
}

std::vector<FieldDef> ThinningRules() {
  std::vector<FieldDef> fields = {A("DREVINA", 3), A("PODMINKA", 20)};
  for (int i = 1; i <= 16; ++i)
    fields.push_back(MakeField(fmt::format("ProcTV{}", i), FieldType::kShort));
  for (int lo = 6; lo <= 96; lo += 5)
    fields.push_back(MakeField(fmt::format("Proc{:02}_{}", lo, lo + 4), FieldType::kShort));
  return fields;
}

}  // namespace

std::vector<PhsTable> PhsTables() {
  std::vector<PhsTable> t;
  // MAJETKY.DB is keyed on MAJ_DRUH and MAJ_KOD together.
  t.push_back(Table("MAJETKY.DB", {S("MAJ_DRUH"), I("MAJ_KOD"), A("MAJ_NAZ", 60), A("OLH", 6)}, 2));
  t.push_back(Table("KATASTRY.DB", {I("Kod"), A("POPIS", 40), I("ORP")}, 1));
  t.push_back(Table("TAB_HS.DB",
                    {S("CISLO_HS"), A("NAZEV_HS", 60), S("OBMYTI"), S("OBN_DOBA"), S("POC_OBNOVY"),
                     S("POD_MEL_DR"), A("ODVOZ_TEZ", 1)},
                    1));
  t.push_back(Table("MEL_DREV.DB", SoilImprovingSpecies(), 2));
  t.push_back(Table("OLH.DB",
                    {A("KOD", 6), A("POPIS", 40), A("ICO_RC", 12), A("OKR_URAD", 4),
                     A("CIS_LIC", 12), A("OLH_LIC", 12)},
                    1));
  // ORGUR1.DB to ORGUR3.DB share one layout keyed on KOD.
  for (int level = 1; level <= 3; ++level)
    t.push_back(Table(fmt::format("ORGUR{}.DB", level), {I("KOD"), A("POPIS", 40)}, 1));
  // Keyed on ODD, DIL, POR and ID.
  t.push_back(Table(
      "KATEGPOR.DB",
      {S("ODD"), A("DIL", 2), A("POR", 2), I("ID"), A("Kategorie", 3), A("Org_Uroven2", 4)}, 4));
  t.push_back(
      Table("ZvlStPOR.DB", {S("ODD"), A("DIL", 2), A("POR", 2), I("ID"), A("ZVL_STATUT", 4)}, 4));
  t.push_back(Table("Probir.DB", ThinningRules(), 2));
  return t;
}

tables::TableSchema PhsTableSchema(const std::string& file) {
  for (PhsTable& table : PhsTables()) {
    // The list is a local copy, so its schema can be moved out; file names are compared
    // case-sensitively.
    if (table.file == file) return std::move(table.schema);
  }
  throw std::out_of_range("no PHS table " + file);
}

void WritePhsIni(const std::filesystem::path& directory) {
  // Binary mode writes the explicit CRLF line ends unchanged on every platform.
  std::ofstream ini(directory / "phs.ini", std::ios::binary);
  if (!ini) throw std::runtime_error((directory / "phs.ini").string() + ": cannot be written");
  ini << "[ObecneParametry]\r\n"
      << "VerzeProNarodniPark=NE\r\n"
      << "VerzeProSLPKrtiny=NE\r\n"
      << "VerzeProKRNAP=NE\r\n"
      << "Katastr6mist9Mist=dleDat\r\n";
}

}  // namespace lhx::plan_sources
