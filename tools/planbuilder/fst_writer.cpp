/*
 * Turns a PlanDescription into a directory of pipe-separated FST text files in one of three
 * layouts. Write walks compartments, sub-compartments and stands once, feeding records into three
 * FstFile buffers: PP for stand groups by storey and species, BZL for non-stocked land and JP for
 * other land. Each FstFile collects rows through Begin, Set by column name and End, and writes
 * nothing until Save, because its header needs the record count. KATALOG.FST lists the files. For
 * the 1998 and 2000 layouts Write then adds the unit file, the code lists built by SaveCodeList
 * and the owners file. Texts go through Text, and numbers go through Numbers.
 */
#include "planbuilder/fst_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

// Splits fields in records and precedes the count in both header kinds, so Text blanks it out of
// every text value.
constexpr char kSeparator = '|';

// Numbers as the files write them: empty when not given; with loose numbers (as some
// offices' exports have them) decimals with a comma and a word for a number not given, both
// of which the reading takes (a word as 0, like an empty value). The values of a
// multi-valued field are separated by "," or, with decimal commas, by ";".
struct Numbers {
  // Set from plan.quirks.fst_loose_numbers; it switches both number spelling and the multi-value
  // separator together.
  bool loose = false;
  // With decimal commas a "," separator would split numbers, so two areas 1.5 and 0.25 join as
  // "1,50;0,25" instead of "1.50,0.25".
  char multi() const { return loose ? ';' : ','; }
  std::string Int(int v) const {
    // Only kNoInt counts as not given; 0 and negative values are written as digits.
    return v != kNoInt ? std::to_string(v) : loose ? "nezj." : std::string();
  }
  std::string Num(double v) const {
    // Always two decimals, e.g. 1.5 gives "1.50", or "1,50" when loose; a value that is not given
    // stays empty, and the replace leaves it empty.
    std::string s = IsGiven(v) ? fmt::format("{:.2f}", v) : std::string();
    if (loose) std::replace(s.begin(), s.end(), '.', ',');
    return s;
  }
};
// Converts first and then blanks the separator, CR and LF one character for one, so a value can
// never add a field or a line to the record.
std::string Text(const std::string& w1250) {
  std::string t = platform::Cp852FromWin1250(w1250);
  for (auto& c : t)
    if (c == kSeparator || c == '\r' || c == '\n') c = ' ';
  return t;
}

// One FST data file: the header of column names, then records of values by column name.
class FstFile {
 public:
  // Fills index_ with each column's position; a repeated column name keeps its last position.
  FstFile(std::vector<std::string> columns, char multi)
      : columns_(std::move(columns)), multi_(multi) {
    for (size_t i = 0; i < columns_.size(); ++i) index_[columns_[i]] = i;
  }
  // Must open every record: it clears all values, so any column not Set afterwards is written
  // empty.
  void Begin() { row_.assign(columns_.size(), std::string()); }
  // Names missing from this file's columns are ignored. This lets Write set JP_PUPFL and DRUH_POZ
  // on BZL records and POR on a 1997 JP file, which has no POR column.
  void Set(const std::string& column, std::string value) {
    auto it = index_.find(column);
    if (it != index_.end()) row_[it->second] = std::move(value);
  }
  // Appends the record to body_ and counts it; nothing is written to disk until Save.
  void End() {
    std::string line;
    for (size_t i = 0; i < row_.size(); ++i) {
      if (i) line += kSeparator;
      line += row_[i];
    }
    body_ += line + "\r\n";
    ++count_;
  }
  void Save(const std::filesystem::path& path) const {
    // Header: separator line, multi-value separator line, column count, one line per column name,
    // record count, then the records. For example, 3 columns and 2 records give "|", ",", "3",
    // three names, "2" and two record lines.
    std::string text = fmt::format("{}\r\n{}\r\n{}\r\n", kSeparator, multi_, columns_.size());
    for (const auto& c : columns_) text += c + "\r\n";
    text += fmt::format("{}\r\n", count_);
    text += body_;
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A stream that failed to open stays failed through the write, so this check covers both
    // opening and writing.
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
  }

 private:
  std::vector<std::string> columns_;
  char multi_;
  std::map<std::string, size_t> index_;
  std::vector<std::string> row_;
  std::string body_;
  size_t count_ = 0;
};

// A code-list file: its name, the columns, a line with the field separator, the count and
// the records.
void SaveCodeList(const std::filesystem::path& path, const std::string& name,
                  const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows) {
  // Header order differs from FstFile: name, column count, column names, then separator and record
  // count, with no multi-value separator line. Callers convert texts themselves.
  std::string text = fmt::format("{}\r\n{}\r\n", name, columns.size());
  for (const auto& c : columns) text += c + "\r\n";
  text += fmt::format("{}\r\n{}\r\n", kSeparator, rows.size());
  for (const auto& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      if (i) line += kSeparator;
      line += row[i];
    }
    text += line + "\r\n";
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

// Puts `multi` between items; an empty list gives an empty field.
std::string Join(const std::vector<std::string>& items, char multi) {
  std::string out;
  for (const auto& s : items) {
    if (!out.empty()) out += multi;
    out += s;
  }
  return out;
}

// Header and field order of PP.FST, the same in all three layouts.
const std::vector<std::string> kPpColumns = {
    "LHC_KOD",  "LHC_NAZ",    "ODD",       "DIL",       "POR",       "SDR_POR",    "MAJ_KOD",
    "MAJ_DRUH", "ORG_UROVEN", "KATEGORIE", "KAT_SPEC",  "PAS_OHR",   "LES_OBL",    "ZVL_STATUT",
    "OLH",      "POR_TEXT",   "PSK",       "PSK_P0",    "PSK_V",     "PSK_P",      "KVAL_P",
    "KU_KOD",   "LES_URAD",   "SLT",       "LT",        "TER_TYP",   "PRIB_VZD",   "HOSP_ZP",
    "DAN",      "PSK_TEXT",   "ETAZ",      "ETAZ_PS",   "ETAZ_PP",   "HS",         "OBMYTI",
    "OBN_DOBA", "POC_OBNOVY", "PROC_HS",   "MZD",       "VEK",       "ZAKM",       "M_Z_ZASOBY",
    "HOSP_TV",  "PRO_P",      "PRO_NAL",   "PRO_POC",   "TV_P",      "TV_NAL",     "TV_POC",
    "TO_P",     "TO_NAL",     "TO_DUVOD",  "TO_ZPUSOB", "ZAL_DRUH",  "ZAL_P",      "ZAL_DR",
    "ZAL_DR_P", "DR_ZKR",     "DR_KOD",    "DR_PUVOD",  "ZAST",      "VYSKA",      "TLOUSTKA",
    "BON_A",    "BON_R",      "GEN_KLAS",  "VYB_STR",   "DR_ZAS_HA", "DR_ZAS_CEL", "DR_ZAS_TAB",
    "DR_KVAL",  "IMISE",      "PROC_SOUS", "DR_TV",     "DR_TO",     "POSKOZ_D",   "POSKOZ_R",
    "KAT_PAR_KOD"};

}  // namespace

std::string FstWriter::Name() const {
  return layout_ == FstLayout::k1997 ? "fst97" : layout_ == FstLayout::k1998 ? "fst98" : "fst2000";
}

// Expects the layout-independent plan; layout_ only changes the JP header, the catalogue contents
// and whether the files after KATALOG.FST are written.
void FstWriter::Write(const PlanDescription& plan, const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  const bool y97 = layout_ == FstLayout::k1997;
  const Unit& u = plan.unit;
  const std::string lhc = std::to_string(u.code);
  // Int and Num below spell numbers through this one quirk setting, for every file of the
  // directory.
  const Numbers numbers{plan.quirks.fst_loose_numbers};
  auto Int = [&](int v) { return numbers.Int(v); };
  auto Num = [&](double v) { return numbers.Num(v); };

  FstFile pp(kPpColumns, numbers.multi());
  std::vector<std::string> bzl_columns = {"LHC_KOD", "ODD",      "DIL",    "POR",      "BZL",
                                          "BZL_P0",  "BZL_P",    "BZL_V",  "BZL_VYUZ", "BZL_DRUH",
                                          "MAJ_KOD", "MAJ_DRUH", "KU_KOD", "LES_URAD", "KVAL_P"};
  FstFile bzl(bzl_columns, numbers.multi());
  std::vector<std::string> jp_columns = {"LHC_KOD", "ODD", "DIL"};
  // POR enters the JP header from 1998 on; in 1997 the POR value set by keys is dropped by
  // FstFile::Set.
  if (!y97) jp_columns.push_back("POR");
  for (const char* c : {"JP", "JP_PUPFL", "JP_P0", "JP_P", "JP_V", "JP_VYUZ", "JP_DRUH", "DRUH_POZ",
                        "MAJ_KOD", "MAJ_DRUH", "KU_KOD", "LES_URAD", "KVAL_P"})
    jp_columns.push_back(c);
  FstFile jp(jp_columns, numbers.multi());

  // Unsorted, the first compartment comes last.
  std::vector<const Compartment*> order;
  for (const auto& odd : plan.compartments) order.push_back(&odd);
  // Rotating by one moves the first compartment to the end, e.g. 1, 2, 3 becomes 2, 3, 1. The
  // empty check matters because begin() + 1 would pass the end.
  if (plan.quirks.unsorted_fst && !order.empty())
    std::rotate(order.begin(), order.begin() + 1, order.end());
  for (const Compartment* compartment : order)
    for (const auto& dil : compartment->parts)
      for (const auto& por : dil.stands) {
        // Reset for each stand and cleared after every PP record, so the stand's multi-valued
        // fields appear once, on its first PP record across all its groups and storeys.
        bool first_of_stand = true;
        // The four key columns are shared by PP, BZL and JP, so each record of a stand carries the
        // same keys.
        auto keys = [&](FstFile& f) {
          f.Set("LHC_KOD", lhc);
          f.Set("ODD", std::to_string(compartment->number));
          f.Set("DIL", dil.code);
          f.Set("POR", por.code);
        };
        for (const auto& land : por.land) {
          // Remaining land has no FST file, so it is skipped here.
          if (land.kind == LandKind::kRemaining) continue;
          // The prefix builds the column names, e.g. BZL_P0 or JP_P0, so both files share this
          // code.
          bool b = land.kind == LandKind::kNonStocked;
          FstFile& f = b ? bzl : jp;
          std::string p = b ? "BZL" : "JP";
          f.Begin();
          keys(f);
          f.Set(p, std::to_string(land.number));
          f.Set(p + "_P0", Num(land.area_full));
          f.Set(p + "_P", Num(land.area));
          f.Set(p + "_V", Num(land.area_measured));
          f.Set(p + "_VYUZ", Text(land.use));
          f.Set(p + "_DRUH", land.kind_code);
          f.Set("JP_PUPFL", land.pupfl);
          f.Set("DRUH_POZ", land.land_kind);
          f.Set("MAJ_KOD", std::to_string(land.owner_code));
          f.Set("MAJ_DRUH", std::to_string(land.owner_kind));
          f.Set("KU_KOD", std::to_string(land.cadastre));
          f.Set("LES_URAD", std::to_string(land.forest_office));
          f.Set("KVAL_P", land.parcel_quality);
          f.End();
        }
        for (const auto& psk : por.groups)
          for (const auto& etaz : psk.storeys) {
            // One PP record per species, e.g. three species give three records; a storey without
            // species still gets one record carrying only the stand, group and storey values.
            size_t records = std::max<size_t>(1, etaz.species.size());
            for (size_t i = 0; i < records; ++i) {
              pp.Begin();
              keys(pp);
              pp.Set("LHC_NAZ", Text(u.name));
              // Values of the stand, group and storey on every record; multi-valued ones
              // (categories, organisation units, afforestation, notes) on the first record of
              // their element only, so that they are not repeated.
              pp.Set("SDR_POR", por.stand_kind);
              pp.Set("MAJ_KOD", std::to_string(por.owner_code));
              pp.Set("MAJ_DRUH", std::to_string(por.owner_kind));
              if (first_of_stand) {
                std::vector<std::string> org;
                // Org units of 0 or less are left out. For example, 12, 0, 5 gives "12,5".
                for (int o : {por.org_unit1, por.org_unit2, por.org_unit3})
                  if (o > 0) org.push_back(std::to_string(o));
                pp.Set("ORG_UROVEN", Join(org, numbers.multi()));
                pp.Set("KATEGORIE", Join(por.category_overlap, numbers.multi()));
                // Only the stand's first note is written.
                if (!por.notes.empty()) pp.Set("POR_TEXT", Text(por.notes.front()));
              }
              pp.Set("KAT_SPEC", por.category_special);
              pp.Set("PAS_OHR", por.protection_zone);
              pp.Set("LES_OBL", por.natural_region);
              pp.Set("ZVL_STATUT", por.special_status);
              pp.Set("OLH", por.manager);
              pp.Set("PSK", psk.code);
              pp.Set("PSK_P0", Num(psk.area_full));
              pp.Set("PSK_V", Num(psk.area_measured));
              pp.Set("PSK_P", Num(psk.area));
              pp.Set("KVAL_P", psk.parcel_quality);
              pp.Set("KAT_PAR_KOD", psk.ownership_doubt);
              pp.Set("KU_KOD", std::to_string(psk.cadastre));
              pp.Set("LES_URAD", std::to_string(psk.forest_office));
              pp.Set("SLT", psk.site_group);
              pp.Set("LT", psk.forest_type);
              pp.Set("TER_TYP", psk.terrain_type);
              pp.Set("PRIB_VZD", Int(psk.haul_distance));
              pp.Set("HOSP_ZP", Int(psk.management_way));
              pp.Set("DAN", psk.tax);
              pp.Set("PSK_TEXT", Text(psk.note));
              pp.Set("ETAZ", etaz.code);
              pp.Set("ETAZ_PS", Num(etaz.stocking));
              pp.Set("ETAZ_PP", Num(etaz.area_reduced));
              pp.Set("HS", std::to_string(etaz.management_set));
              pp.Set("OBMYTI", std::to_string(etaz.rotation));
              pp.Set("OBN_DOBA", std::to_string(etaz.regeneration_period));
              pp.Set("POC_OBNOVY", Int(etaz.regeneration_start));
              pp.Set("PROC_HS", Int(etaz.felling_percent));
              pp.Set("MZD", etaz.soil_species);
              pp.Set("VEK", std::to_string(etaz.age));
              pp.Set("ZAKM", std::to_string(etaz.density));
              pp.Set("M_Z_ZASOBY", Int(etaz.stock_method));
              pp.Set("HOSP_TV", etaz.forest_form);
              // The intervention columns stay empty unless the storey has that intervention.
              if (etaz.has_thinning) {
                pp.Set("PRO_P", Num(etaz.thinning.area));
                pp.Set("PRO_NAL", etaz.thinning.urgency);
                pp.Set("PRO_POC", std::to_string(etaz.thinning.count));
              }
              if (etaz.has_tending) {
                pp.Set("TV_P", Num(etaz.tending.area));
                pp.Set("TV_NAL", etaz.tending.urgency);
                pp.Set("TV_POC", std::to_string(etaz.tending.count));
              }
              if (etaz.has_renewal) {
                pp.Set("TO_P", Num(etaz.renewal.area));
                pp.Set("TO_NAL", etaz.renewal.urgency);
                pp.Set("TO_DUVOD", etaz.renewal.reason);
              }
              pp.Set("TO_ZPUSOB", etaz.felling_way);
              // Written on the first record of each storey. The three lists run in parallel, one
              // entry per afforestation, while ZAL_DRUH takes the first entry's kind only. For
              // example, areas 1.5 and 0.5 with shares 60 and 40 give ZAL_P "1.50,0.50" and
              // ZAL_DR_P "60,40".
              if (i == 0 && !etaz.afforestation.empty()) {
                std::vector<std::string> p, dr, pct;
                for (const auto& z : etaz.afforestation) {
                  p.push_back(Num(z.area));
                  dr.push_back(z.species);
                  pct.push_back(std::to_string(z.percent));
                }
                pp.Set("ZAL_DRUH", std::to_string(etaz.afforestation.front().kind));
                pp.Set("ZAL_P", Join(p, numbers.multi()));
                pp.Set("ZAL_DR", Join(dr, numbers.multi()));
                pp.Set("ZAL_DR_P", Join(pct, numbers.multi()));
              }
              // False only on the single record of a storey without species, which leaves all
              // species columns empty.
              if (i < etaz.species.size()) {
                const Species& s = etaz.species[i];
                pp.Set("DR_ZKR", s.abbreviation);
                pp.Set("DR_PUVOD", s.origin);
                pp.Set("ZAST", std::to_string(s.share));
                pp.Set("VYSKA", Int(s.height));
                pp.Set("TLOUSTKA", Int(s.diameter));
                pp.Set("BON_A", Int(s.site_absolute));
                pp.Set("BON_R", Int(s.site_relative));
                pp.Set("GEN_KLAS", s.genetic_class);
                pp.Set("VYB_STR", s.selection);
                pp.Set("DR_ZAS_HA", std::to_string(s.stock_ha));
                pp.Set("DR_ZAS_CEL", std::to_string(s.stock_total));
                pp.Set("DR_ZAS_TAB", std::to_string(s.table_stock_ha));
                pp.Set("DR_KVAL", s.quality);
                pp.Set("IMISE", s.pollution);
                pp.Set("PROC_SOUS", std::to_string(s.dry_percent));
                // A volume of 0 leaves DR_TV or DR_TO empty rather than writing "0".
                if (s.tending_volume > 0) pp.Set("DR_TV", std::to_string(s.tending_volume));
                if (s.renewal_volume > 0) pp.Set("DR_TO", std::to_string(s.renewal_volume));
                // Kinds and degrees are parallel lists, so the n-th kind pairs with the n-th
                // degree.
                std::vector<std::string> kinds, degrees;
                for (const auto& d : s.damages) {
                  kinds.push_back(std::to_string(d.kind));
                  degrees.push_back(std::to_string(d.degree));
                }
                pp.Set("POSKOZ_D", Join(kinds, numbers.multi()));
                pp.Set("POSKOZ_R", Join(degrees, numbers.multi()));
              }
              pp.End();
              first_of_stand = false;
            }
          }
      }
  // Saved only after the walk, since each header holds its file's final record count.
  pp.Save(directory / "PP.FST");
  bzl.Save(directory / "BZL.FST");
  jp.Save(directory / "JP.FST");
  {
    // The block closes KATALOG.FST before the 1997 return below. Its first line names the layout.
    std::ofstream katalog(directory / "KATALOG.FST", std::ios::binary);
    katalog << (y97                           ? "1997"
                : layout_ == FstLayout::k1998 ? "1998"
                                              : "2000")
            << "\r\n"
            << "PP.FST\r\nBZL.FST\r\nJP.FST\r\n";
    // Lists the files the 1998 and 2000 layouts write below.
    if (!y97)
      katalog << "LHC.FST\r\nCis_051.FST\r\nCis_052.FST\r\nCis_053.FST\r\nCis_054.FST\r\nCis_055."
                 "FST\r\nMaj.FST\r\n";
  }
  // The 1997 layout has no unit file, code lists or owners file.
  if (y97) return;

  FstFile lhc_file(
      {"LHC_KOD",    "LHC_NAZ",  "LHP_OD",   "LHP_DO",    "ETAT_TV",   "ETAT_TO",   "ETAT",
       "ETAT_TVYB",  "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_TAX", "LHP_TAX",   "TEZ_PROC",  "NOR_PAS",
       "LHC_PN_PRO", "LHC_IND",  "LHC_MAX",  "LHC_LIC",   "LHP_Z_LIC", "MVYCH_DO40"},
      numbers.multi());
  // LHC.FST always holds exactly one record, the plan's unit.
  lhc_file.Begin();
  lhc_file.Set("LHC_KOD", lhc);
  lhc_file.Set("LHC_NAZ", Text(u.name));
  lhc_file.Set("LHP_OD", u.valid_from);
  lhc_file.Set("LHP_DO", u.valid_to);
  lhc_file.Set("ETAT_TV", std::to_string(u.etat_tending));
  lhc_file.Set("ETAT_TO", std::to_string(u.etat_renewal));
  lhc_file.Set("ETAT", std::to_string(u.etat));
  lhc_file.Set("ETAT_TVYB", std::to_string(u.etat_selection));
  lhc_file.Set("LHP_Z_OD", u.prev_from);
  lhc_file.Set("LHP_Z_DO", u.prev_to);
  lhc_file.Set("LHP_Z_TAX", Text(u.prev_taxator));
  lhc_file.Set("LHP_TAX", Text(u.taxator));
  lhc_file.Set("TEZ_PROC", std::to_string(u.felling_percent));
  lhc_file.Set("NOR_PAS", std::to_string(u.normal_area));
  lhc_file.Set("LHC_PN_PRO", std::to_string(u.afforestation_term));
  lhc_file.Set("LHC_IND", std::to_string(u.index));
  lhc_file.Set("LHC_MAX", std::to_string(u.maximum));
  lhc_file.Set("LHC_LIC", u.licence);
  lhc_file.Set("LHP_Z_LIC", u.prev_licence);
  lhc_file.Set("MVYCH_DO40", Num(u.tending_under_40));
  lhc_file.End();
  lhc_file.Save(directory / "LHC.FST");

  // Reused for each code list, so it is cleared before each one is filled.
  std::vector<std::vector<std::string>> rows;
  for (const auto& s : plan.management_sets)
    rows.push_back({std::to_string(s.number), Text(s.name), std::to_string(s.rotation),
                    std::to_string(s.regeneration_period), s.haulage});
  SaveCodeList(directory / "Cis_051.FST", "Cis_051",
               {"CISLO_HS", "NAZEV_HS", "OBMYTI", "OBN_DOBA", "ODVOZ_TEZ"}, rows);
  // Level 1 goes to Cis_052.FST and level 2 to Cis_053.FST; org units of any other level are
  // written to no code list.
  for (int level = 1; level <= 2; ++level) {
    rows.clear();
    for (const auto& o : plan.org_units)
      if (o.level == level) rows.push_back({std::to_string(o.code), Text(o.name)});
    SaveCodeList(directory / fmt::format("Cis_05{}.FST", level + 1),
                 fmt::format("Cis_05{}", level + 1), {"KOD", "POPIS"}, rows);
  }
  rows.clear();
  // Only the name is converted; code, office and licence are written as they are.
  for (const auto& m : plan.managers) rows.push_back({m.code, Text(m.name), m.office, m.licence});
  SaveCodeList(directory / "Cis_054.FST", "Cis_054", {"KOD", "JMENO", "OKR_URAD", "CIS_LIC"}, rows);
  rows.clear();
  for (const auto& k : plan.cadastres) rows.push_back({std::to_string(k.code), Text(k.name)});
  SaveCodeList(directory / "Cis_055.FST", "Cis_055", {"KOD", "POPIS"}, rows);

  // One record per owner, in the plan's order.
  FstFile maj({"MAJ_KOD", "MAJ_DRUH", "MAJ_NAZ", "OLH"}, numbers.multi());
  for (const auto& o : plan.owners) {
    maj.Begin();
    maj.Set("MAJ_KOD", std::to_string(o.code));
    maj.Set("MAJ_DRUH", std::to_string(o.kind));
    maj.Set("MAJ_NAZ", Text(o.name));
    maj.Set("OLH", o.manager);
    maj.End();
  }
  maj.Save(directory / "Maj.FST");
}

}  // namespace lhx::planbuilder
