// The plan builder: the recipe text, the 6-byte reals, and a small plan written in every
// form and read back: every Paradox table through the table engine and through pxlib, the
// identifier counters, the map blocks' rings, holes and attribute indexes.
#include <fmt/format.h>
#include <gtest/gtest.h>
extern "C" {
#include <paradox.h>
}
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>

#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_table_schema.h"
#include "planbuilder/attribute_table_writer.h"
#include "planbuilder/block_files.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "planbuilder/plan_recipe.h"
#include "planbuilder/plan_situations.h"
#include "planbuilder/real6.h"
#include "tables/dbase_table.h"
#include "tables/paradox_secondary_index.h"
#include "tables/paradox_table.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// With AddressSanitizer, this declares a guard that stops leak detection until the end of the
// enclosing scope. Otherwise it does nothing.
#define LHX_IGNORE_LEAKS_OF_THIRD_PARTY() __lsan::ScopedDisabler lhx_leak_guard
#else
#define LHX_IGNORE_LEAKS_OF_THIRD_PARTY() (void)0
#endif

namespace lhx::planbuilder {
namespace {

namespace fs = std::filesystem;

// Makes a unique directory under the system temporary directory through mkdtemp; if that fails,
// path_ stays empty. The destructor removes the whole tree and ignores any error.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "lhx-planbuilder-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Reads the whole file as bytes; a missing file gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Splits only on CRLF; a lone LF stays inside its line. Trace: "a\r\nb\r\n" gives "a" and "b" with
// no empty last line, and text without CRLF gives one line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      out.push_back(text.substr(at));
      break;
    }
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

TEST(PlanRecipe, ParsesValuesAndNamesTheLineOfEveryError) {
  // The second argument is the file name used in error messages.
  auto ok = ParseRecipe(
      "# sample\nlhc_kod = 611\nlhc_nazev = Horní Bečva\ncompartments=4\nseed = 9\n", "s.txt");
  ASSERT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.options.lhc_code, 611);
  EXPECT_EQ(ok.options.compartments, 4);
  EXPECT_EQ(ok.options.seed, 9u);
  // UTF-8 input is stored as Windows-1250 bytes.
  EXPECT_EQ(ok.options.lhc_name, "Horn\xed Be\xe8va");  // Windows-1250
  EXPECT_FALSE(ok.options.situations);
  // situations is off unless the recipe sets it to 1.
  EXPECT_TRUE(ParseRecipe("situations = 1\n", "s").options.situations);
  // FormatRecipe output parses back to the same name, so the name survives the encoding both ways.
  auto again = ParseRecipe(FormatRecipe(ok.options), "r");
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.options.lhc_name, ok.options.lhc_name);

  struct Case {
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"compartments = 3\nbogus = 1\n", 2, "unknown name"},
      {"\n\ncompartments = many\n", 3, "whole number"},
      {"compartments = 0\n", 1, "whole number"},
      {"compartments = 999999999999\n", 1, "whole number"},
      {"seed = 1\nseed = 2\n", 2, "twice"},
      {"just text\n", 1, "name = value"},
      {"first_compartment = 400\ncompartments = 700\n", 2, "exceed 999"},
      {"situations = 2\n", 1, "whole number"},
      {"first_compartment = 490\ncompartments = 509\nsituations = 1\n", 3, "exceed 999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = ParseRecipe(c.text, "plan.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line);
    // Every error begins with the file name and the line number, as in "plan.txt:2:".
    EXPECT_NE(r.error.find("plan.txt:" + std::to_string(c.line) + ":"), std::string::npos)
        << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST(Real6, RoundTripsCoordinatesAndKnownBytes) {
  for (double v :
       {0.0, 1.0, -1.0, 0.5, 470123.45, 1120999.99, -3.14159265358979, 1e-6, 2000000.0}) {
    auto b = EncodeReal6(v);
    // The tolerance is relative to the value, so 0.0 must come back exactly.
    EXPECT_NEAR(DecodeReal6(b.data()), v, std::fabs(v) * 1e-11) << v;
  }
  // Byte 0 holds the exponent plus 129 (1 = 2^0 gives 129, 2 = 2^1 gives 130). The top bit of byte
  // 5 is the sign, set for -2 and clear for 1.
  auto one = EncodeReal6(1.0);  // 2^(129-129) with an empty mantissa
  EXPECT_EQ(one[0], 129);
  EXPECT_EQ(one[5], 0);
  auto minus_two = EncodeReal6(-2.0);
  EXPECT_EQ(minus_two[0], 130);
  EXPECT_EQ(minus_two[5], 0x80);
}

// The generated plan is repeatable, the large plan has its size, and the afforestation of
// every storey lists each species once with shares adding up to 100.
TEST(PlanGenerator, SameSeedSamePlanLargePlanSizeAndWholeAfforestation) {
  GeneratorOptions o;
  o.compartments = 4;
  o.groups_per_compartment = 15;
  // Two plans from the same options, and so the same seed, must count alike.
  PlanCounts a = CountPlan(GeneratePlan(o));
  PlanCounts b = CountPlan(GeneratePlan(o));
  EXPECT_EQ(a.species, b.species);
  // 4 compartments × 15 groups = 60.
  EXPECT_EQ(a.groups, 60u);
  const PlanDescription plan = GeneratePlan(LargePlanOptions());
  PlanCounts large = CountPlan(plan);
  size_t planted = 0;
  for (const auto& odd : plan.compartments)
    for (const auto& dil : odd.parts)
      for (const auto& por : dil.stands)
        for (const auto& psk : por.groups)
          for (const auto& etaz : psk.storeys) {
            // Storeys without afforestation are not counted as planted.
            if (etaz.afforestation.empty()) continue;
            ++planted;
            std::set<std::string> species;
            int percent = 0;
            for (const auto& z : etaz.afforestation) {
              // insert answers false for a species already listed in the storey.
              EXPECT_TRUE(species.insert(z.species).second) << z.species;
              percent += z.percent;
            }
            EXPECT_EQ(percent, 100) << odd.number << " " << psk.code;
          }
  // The large plan must be at least this big in every count.
  EXPECT_GT(planted, 1000u);
  EXPECT_GE(large.compartments, 500u);
  EXPECT_GE(large.groups, 50000u);
  EXPECT_GE(large.species, 150000u);
  EXPECT_GE(large.groups + large.land_units, 50000u);
}

// Records of a table through the engine (texts of every field) and through pxlib (count).
struct TableRead {
  // Field names in table order, and one row of values per record.
  std::vector<std::string> fields;
  std::vector<std::vector<tables::Value>> rows;
};

// Reads every record through the engine with the password "qv". Each value comes from the value
// function the reader passes for a record and field index.
TableRead ReadWithEngine(const fs::path& db) {
  TableRead out;
  tables::ReadParadoxRecords(
      db, {"qv"}, [&](const tables::ParadoxHeader& h, const auto& value, const uint8_t* rec) {
        // Names are taken from the header on the first record only, so a table without records
        // leaves fields empty.
        if (out.fields.empty())
          for (const auto& f : h.fields) out.fields.push_back(f.name);
        std::vector<tables::Value> row;
        for (size_t i = 0; i < h.fields.size(); ++i) row.push_back(value(rec, static_cast<int>(i)));
        out.rows.push_back(std::move(row));
        return true;
      });
  return out;
}

// Every record as pxlib reads it, with the field names and widths: texts, integers and
// numbers as values, other types null.
struct PxTable : TableRead {
  // Field widths as pxlib reports them, in field order.
  std::vector<int> widths;
  // The values of field `name` in every record.
  std::vector<tables::Value> Column(const std::string& name) const {
    // Field names match regardless of case. A name that matches no field gives an empty vector.
    std::vector<tables::Value> out;
    for (size_t i = 0; i < fields.size(); ++i)
      if (tables::EqualsIgnoringCase(fields[i], name))
        for (const auto& row : rows) out.push_back(row[i]);
    return out;
  }
};

PxTable ReadWithPxlib(const fs::path& db) {
  // Keeps pxlib's own allocations out of the leak report for the whole function.
  LHX_IGNORE_LEAKS_OF_THIRD_PARTY();
  PxTable out;
  auto& rows = out.rows;
  pxdoc_t* doc = PX_new();
  // A file pxlib cannot open gives an empty table and does not fail the test here.
  if (PX_open_file(doc, db.c_str()) == 0) {
    int count = PX_get_num_records(doc);
    int field_count = PX_get_num_fields(doc);
    for (int i = 0; i < field_count; ++i) {
      out.fields.push_back(PX_get_field(doc, i)->px_fname);
      out.widths.push_back(PX_get_field(doc, i)->px_flen);
    }
    for (int r = 0; r < count; ++r) {
      pxval_t** vals = PX_retrieve_record(doc, r);
      // The first unreadable record fails the test and ends the read, so rows may be fewer than
      // count.
      if (vals == nullptr) {
        ADD_FAILURE() << "pxlib could not read record " << r;
        break;
      }
      std::vector<tables::Value> row;
      for (int i = 0; i < field_count; ++i) {
        pxval_t* v = vals[i];
        if (v->isnull) {
          row.push_back(tables::Value::Null());
        } else if (v->type == pxfAlpha) {
          // Alpha text is copied with its explicit length.
          row.push_back(tables::Value::Text(std::string(v->value.str.val, v->value.str.len)));
        } else if (v->type == pxfShort || v->type == pxfLong || v->type == pxfAutoInc) {
          // This pxlib reads a null (all zero bytes) integer as the smallest value.
          bool null = v->value.lval == (v->type == pxfShort ? -32768L : -2147483648L);
          row.push_back(null ? tables::Value::Null() : tables::Value::Integer(v->value.lval));
        } else if (v->type == pxfNumber || v->type == pxfCurrency) {
          row.push_back(tables::Value::Float(v->value.dval));
        } else {
          // Other types, such as dates, become the bytes "other", which the comparison skips.
          row.push_back(tables::Value::Bytes("other"));
        }
        // Alpha and BCD values own a separate string buffer, freed before the value itself. The
        // array of values is freed after the record.
        if (!v->isnull && (v->type == pxfAlpha || v->type == pxfBCD))
          doc->free(doc, v->value.str.val);
        FREE_PXVAL(doc, v);
      }
      doc->free(doc, vals);
      rows.push_back(std::move(row));
    }
    PX_close(doc);
  }
  PX_delete(doc);
  return out;
}

// Answers the index of the first field whose name matches regardless of case, or -1.
int FieldIndex(const TableRead& t, const std::string& name) {
  for (size_t i = 0; i < t.fields.size(); ++i)
    if (tables::EqualsIgnoringCase(t.fields[i], name)) return static_cast<int>(i);
  return -1;
}

class WrittenPlan : public ::testing::Test {
 protected:
  // Writes one plan of 3 compartments × 14 groups, seed 5, once for the whole suite. The tests
  // share it through the static pointers and only read it.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    GeneratorOptions o;
    o.compartments = 3;
    o.groups_per_compartment = 14;
    o.seed = 5;
    plan_ = new PlanDescription(GeneratePlan(o));
    WritePlanForms(*plan_, dir_->path());
  }
  static void TearDownTestSuite() {
    // The plan is deleted before the directory, whose destructor removes every written file.
    delete plan_;
    delete dir_;
  }
  static TempDir* dir_;
  static PlanDescription* plan_;
};
TempDir* WrittenPlan::dir_ = nullptr;
PlanDescription* WrittenPlan::plan_ = nullptr;

TEST_F(WrittenPlan, EveryParadoxTableReadsTheSameThroughTheEngineAndPxlib) {
  int tables_seen = 0;
  for (const char* sub : {"PLAN98", "PLAN97", "PHS", "ciselnik"}) {
    for (const auto& entry : fs::directory_iterator(dir_->path() / sub)) {
      // Table files are written with both upper and lower-case extensions.
      if (entry.path().extension() != ".DB" && entry.path().extension() != ".db") continue;
      SCOPED_TRACE(entry.path().string());
      ++tables_seen;
      TableRead ours = ReadWithEngine(entry.path());
      PxTable px = ReadWithPxlib(entry.path());
      const auto& theirs = px.rows;
      // Record counts must agree before values are compared record by record.
      ASSERT_EQ(theirs.size(), ours.rows.size());
      for (size_t r = 0; r < theirs.size(); ++r)
        for (size_t f = 0; f < theirs[r].size() && f < ours.rows[r].size(); ++f) {
          const tables::Value& p = theirs[r][f];
          const tables::Value& o = ours.rows[r][f];
          if (p.kind() == tables::Value::Kind::kBytes)
            continue;  // dates: compared by the engine's tests
          // This pxlib reads a null number (all zero bytes) as 0.
          if (o.IsNull() && p.kind() == tables::Value::Kind::kFloat && p.AsFloat() == 0) continue;
          ASSERT_EQ(p.IsNull(), o.IsNull()) << "record " << r << " field " << ours.fields[f];
          if (p.IsNull()) continue;
          if (p.kind() == tables::Value::Kind::kFloat) {
            // Numbers may differ by up to 1e-9; everything else must print the same text.
            EXPECT_NEAR(p.AsFloat(), o.AsFloat(), 1e-9)
                << "record " << r << " field " << ours.fields[f];
          } else {
            EXPECT_EQ(p.AsString(), o.AsString()) << "record " << r << " field " << ours.fields[f];
          }
        }
      // pxlib must see as many fields as the engine's header lists.
      EXPECT_EQ(px.fields.size(), tables::ReadParadoxHeader(entry.path()).fields.size());
      // lhx-cli table prints a header row and one row per record.
      std::string command =
          std::string(LHX_CLI) + " table '" + entry.path().string() + "' --password qv";
      std::string csv;
      if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) csv.append(buffer, n);
        // The tool must exit with status 0.
        EXPECT_EQ(pclose(pipe), 0);
      }
      // One newline for the header plus one per record the engine read.
      EXPECT_EQ(static_cast<size_t>(std::count(csv.begin(), csv.end(), '\n')),
                ours.rows.size() + 1);
    }
  }
  // The four directories together must hold more than 60 tables.
  EXPECT_GT(tables_seen, 60);

  PlanCounts c = CountPlan(*plan_);
  fs::path p98 = dir_->path() / "PLAN98";
  // Record counts of the main tables match the generated plan's counts.
  EXPECT_EQ(ReadWithEngine(p98 / "PS.DB").rows.size(), c.groups);
  EXPECT_EQ(ReadWithEngine(p98 / "DREVINA.DB").rows.size(), c.species);
  EXPECT_EQ(ReadWithEngine(p98 / "ETAZ.DB").rows.size(), c.storeys);
  EXPECT_EQ(ReadWithEngine(p98 / "POSKOZ.DB").rows.size(), c.damages);
  // The layouts differ where the source kinds are told apart.
  EXPECT_GE(FieldIndex(ReadWithEngine(p98 / "LHC.DB"), "LHC_PN_PRO"), 0);
  EXPECT_LT(FieldIndex(ReadWithEngine(dir_->path() / "PLAN97" / "LHC.DB"), "LHC_PN_PRO"), 0);
  EXPECT_TRUE(fs::exists(dir_->path() / "PLAN97" / "KLIC.DB"));
  EXPECT_NE(ReadAll(dir_->path() / "PHS" / "phs.ini").find("[ObecneParametry]"), std::string::npos);
}

TEST_F(WrittenPlan, PlanTablesCarryTheirDetailIndexesUpToDate) {
  for (const char* sub : {"PLAN98", "PLAN97"}) {
    fs::path dir = dir_->path() / sub;
    // Each directory is checked against the table list of its own layout.
    for (const auto& spec : plan_sources::PlanTables(std::string(sub) == "PLAN98"
                                                         ? plan_sources::ParadoxLayout::k1998
                                                         : plan_sources::ParadoxLayout::k1997)) {
      // Tables this layout does not write are skipped.
      if (!fs::exists(dir / spec.file)) continue;
      SCOPED_TRACE(std::string(sub) + "/" + spec.file);
      auto table =
          tables::ParadoxTable::Open(dir / spec.file, {plan_sources::kPlanTablePassword}, false);
      const auto& indexes = table->secondary_index_files();
      // No index where the detail field leads the primary key (POSKOZ, ZvlSt, POR_POZN).
      bool leads_key =
          !spec.detail_index.empty() &&
          tables::EqualsIgnoringCase(spec.detail_index.substr(0, spec.detail_index.find(';')),
                                     table->fields()[0].name);
      // A table has one secondary index file if it names a detail index that does not lead its
      // key, and none otherwise.
      ASSERT_EQ(indexes.size(), spec.detail_index.empty() || leads_key ? 0u : 1u);
      for (const auto& index : indexes) {
        // The index file reports no problem.
        EXPECT_EQ(index.problem, "");
        auto x = tables::OpenFileSource(index.x_path, tables::FileAccess::kRead);
        auto y = tables::OpenFileSource(index.y_path, tables::FileAccess::kRead);
        // The secondary index holds one entry per table record.
        EXPECT_EQ(
            tables::ReadSecondaryIndex(*x, *y, {plan_sources::kPlanTablePassword}).records.size(),
            table->RecordCount());
        // A detail index that lists several fields must be stored as composite.
        EXPECT_EQ(index.def.composite, spec.detail_index.find(';') != std::string::npos);
      }
    }
  }
  // These two index files are checked by name as well.
  EXPECT_TRUE(fs::exists(dir_->path() / "PLAN98" / "DREVINA.X02"));
  EXPECT_TRUE(fs::exists(dir_->path() / "PLAN98" / "NAVRH.XG0"));
}

TEST_F(WrittenPlan, IdentifiersAreUniqueLinksPointAtParentsAndCountersMatch) {
  fs::path dir = dir_->path() / "PLAN98";
  TableRead ids = ReadWithEngine(dir / "ID.DB");
  std::map<std::string, long long> counters;
  // The first column of ID.DB names a counter and the second holds its value.
  for (const auto& row : ids.rows) counters[row[0].AsString()] = row[1].AsInteger();
  // Each link gives a table, its parent, and its counter name in ID.DB. ZvlSt uses ZVL_STATUT;
  // POSKOZ has no counter.
  struct Link {
    const char* table;
    const char* parent;
    const char* counter;
  } links[] = {{"ODDELENI.DB", "LHC.DB", "ODDELENI"},  {"DILEC.DB", "ODDELENI.DB", "DILEC"},
               {"POROST.DB", "DILEC.DB", "POROST"},    {"PS.DB", "POROST.DB", "PS"},
               {"ETAZ.DB", "PS.DB", "ETAZ"},           {"DREVINA.DB", "ETAZ.DB", "DREVINA"},
               {"NAVRH.DB", "ETAZ.DB", "NAVRH"},       {"BEZLESI.DB", "POROST.DB", "BEZLESI"},
               {"PREKRYV.DB", "POROST.DB", "PREKRYV"}, {"ZvlSt.DB", "POROST.DB", "ZVL_STATUT"},
               {"POSKOZ.DB", "DREVINA.DB", nullptr}};
  for (const auto& l : links) {
    SCOPED_TRACE(l.table);
    TableRead t = ReadWithEngine(dir / l.table);
    TableRead parent = ReadWithEngine(dir / l.parent);
    std::set<long long> parent_ids;
    for (const auto& row : parent.rows)
      parent_ids.insert(row[static_cast<size_t>(FieldIndex(parent, "ID"))].AsInteger());
    std::set<long long> own;
    long long max_id = 0;
    int id = FieldIndex(t, "ID"), vazba = FieldIndex(t, "VAZBA");
    for (const auto& row : t.rows) {
      // Every VAZBA must be the ID of a record in the parent table.
      EXPECT_TRUE(parent_ids.count(row[static_cast<size_t>(vazba)].AsInteger()));
      // A table without an ID field only has its links checked.
      if (id < 0) continue;
      long long v = row[static_cast<size_t>(id)].AsInteger();
      EXPECT_TRUE(own.insert(v).second) << "identifier " << v << " twice";
      max_id = std::max(max_id, v);
      // This plan keeps identifiers at or below 900000; the situations plan goes above.
      EXPECT_LE(v, 900000);
    }
    // A table's counter equals the highest ID it uses; empty tables are not checked.
    if (l.counter != nullptr && !t.rows.empty()) {
      EXPECT_EQ(counters[l.counter], max_id);
    }
  }
  // Note lines are numbered within their stand, but each took an identifier when appended.
  size_t notes = ReadWithEngine(dir / "POR_POZN.DB").rows.size();
  ASSERT_GT(notes, 0u);
  // The note counter equals the number of note lines.
  EXPECT_EQ(counters["POR_POZN"], static_cast<long long>(notes));
}

// Storeys with a felling have a record of its kind for every species, whatever its volume.
TEST_F(WrittenPlan, EverySpeciesOfAStoreyWithAFellingHasItsRecord) {
  fs::path dir = dir_->path() / "PLAN98";
  PxTable species = ReadWithPxlib(dir / "DREVINA.DB");
  PxTable navrh = ReadWithPxlib(dir / "NAVRH.DB");
  std::map<long long, std::multiset<std::string>> of_storey;
  auto vazba = species.Column("VAZBA");
  auto dr = species.Column("DR_ZKR");
  // DREVINA's VAZBA is the storey's ID, so this collects each storey's species names.
  for (size_t i = 0; i < dr.size(); ++i) of_storey[vazba[i].AsInteger()].insert(dr[i].AsString());
  std::map<std::pair<long long, long long>, std::multiset<std::string>> felled;
  auto nv = navrh.Column("VAZBA"), kind = navrh.Column("N_Druh_vykonu"),
       who = navrh.Column("N_Zkratka_dreviny");
  for (size_t i = 0; i < nv.size(); ++i)
    if (kind[i].AsInteger() == 10 || kind[i].AsInteger() == 11)
      felled[{nv[i].AsInteger(), kind[i].AsInteger()}].insert(who[i].AsString());
  ASSERT_FALSE(felled.empty());
  // The multisets must be equal, so a species listed twice in a storey needs two records of each
  // kind present.
  for (const auto& [key, names] : felled) EXPECT_EQ(names, of_storey[key.first]) << key.first;
}

// LHP160 D60 holds PRIB_VZD as it is; D46 the storey's urgency, "3" for urgency 1 twice.
TEST_F(WrittenPlan, Lhp160CarriesHaulDistanceAndUrgencyAsTheyAreRead) {
  // The key pads like the LHP160 columns: compartment right-aligned in 3, then the part code, then
  // the group code left-aligned in 3. Trace: 7, "a", "1" gives "  7a1  ".
  std::map<std::string, int> haul;  // "ODD DIL PSK" -> PRIB_VZD, groups of a unique key only
  std::set<std::string> repeated;
  for (const auto& odd : plan_->compartments)
    for (const auto& dil : odd.parts)
      for (const auto& por : dil.stands)
        for (const auto& psk : por.groups) {
          std::string key = fmt::format("{:>3}{}{:<3}", odd.number, dil.code, psk.code);
          // A key that appears twice is set aside, since its expected distance is ambiguous.
          if (!haul.emplace(key, psk.haul_distance).second) repeated.insert(key);
        }
  int checked = 0, urgent = 0;
  for (const char* file : {"602.01V", "602.02V"})
    for (const auto& line : Lines(ReadAll(dir_->path() / "LHP160" / file))) {
      // The key is rebuilt from the 4 characters at offset 13 and the 3 at offset 33 of the
      // record.
      std::string key = line.substr(13, 4) + line.substr(33, 3);
      if (repeated.count(key) || !haul.count(key)) continue;
      int expected = haul[key];
      // A given distance appears as two zero-padded digits, as in "05"; one not given appears as
      // two spaces.
      EXPECT_EQ(line.substr(151, 2), IsGiven(expected) ? fmt::format("{:02}", expected) : "  ")
          << line;
      ++checked;
      // Counts records with '3' at offset 120.
      urgent += line[120] == '3';
    }
  EXPECT_GT(checked, 20);
  EXPECT_GT(urgent, 0);
}

TEST_F(WrittenPlan, CodeListsHoldGrowthTablesRegionsCadastralNamesAndThirdLevelUnits) {
  fs::path dir = dir_->path() / "ciselnik";
  PxTable rust = ReadWithPxlib(dir / "RustTab.db");
  EXPECT_GT(rust.rows.size(), 1000u);
  // RustTab has a key of 4 fields.
  EXPECT_EQ(tables::ReadParadoxHeader(dir / "RustTab.db").key_field_count, 4);
  for (const char* column : {"DREVINA", "BON_A", "VEK", "OBMYTI", "BEZNPRIR", "Z_HR_H", "CELKPROD"})
    EXPECT_FALSE(rust.Column(column).empty()) << column;
  std::set<std::string> classes;
  for (const auto& v : rust.Column("DREVINA")) classes.insert(v.AsString());
  // The DREVINA column holds exactly these five classes.
  EXPECT_EQ(classes, (std::set<std::string>{"BK", "BO", "DB", "SM", "XXX"}));

  PxTable orp = ReadWithPxlib(dir / "ORP.DB");
  // KN must match exactly one field, so the column has one value per row.
  EXPECT_EQ(orp.Column("KN").size(), orp.rows.size());
  EXPECT_EQ(orp.Column("KN").front().AsString(), "CZ080");
  EXPECT_EQ(ReadWithPxlib(dir / "ORGUR3.DB").Column("KOD").front().AsInteger(), 111);
  PxTable names = ReadWithPxlib(dir / "KatasCel.DB");
  EXPECT_EQ(names.Column("Kod").size(), 5u);

  // Trojanovice lies in another ORP than the plan's other cadastral areas.
  std::map<long long, long long> municipality, orp_of;
  PxTable ku = ReadWithPxlib(dir / "KU.db");
  // KU maps a cadastral code to its municipality and Obce maps a municipality to its ORP; the
  // checks below chain the two.
  for (size_t i = 0; i < ku.rows.size(); ++i)
    municipality[ku.Column("KODKU6")[i].AsInteger()] = ku.Column("KODOB")[i].AsInteger();
  PxTable obce = ReadWithPxlib(dir / "Obce.db");
  for (size_t i = 0; i < obce.rows.size(); ++i)
    orp_of[obce.Column("KODOB")[i].AsInteger()] = obce.Column("CISORP")[i].AsInteger();
  EXPECT_EQ(orp_of[municipality[kOtherOrpCadastre]], 7205);
  EXPECT_EQ(orp_of[municipality[638889]], 7207);
}

// The map blocks: every area's boundary walk closes, each line keeps the area on the side
// it is travelled on, consecutive lines meet, every hole ring of a parent closes, and every
// index entry points at the record of its number.
struct BlockRead {
  std::string lin, are, crd;
  // Reads a little-endian 32-bit integer at a byte offset.
  int32_t I32(const std::string& f, size_t at) const {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t{static_cast<uint8_t>(f[at + i])} << (8 * i);
    return static_cast<int32_t>(u);
  }
  // The number of whole line records.
  size_t Lines() const { return lin.size() / kLinRecord; }
  int32_t LinI32(int line, size_t off) const {
    return I32(lin, static_cast<size_t>(line) * kLinRecord + off);
  }
  bool LinDir(int line, size_t off) const {
    return lin[static_cast<size_t>(line) * kLinRecord + off] != 0;
  }
  // Reads the two 6-byte reals at the start of coordinate record i.
  std::pair<double, double> Crd(int32_t i) const {
    auto* b = reinterpret_cast<const uint8_t*>(crd.data()) + static_cast<size_t>(i) * kCrdRecord;
    return {DecodeReal6(b), DecodeReal6(b + 6)};
  }
  // End point of a line when travelled in `forward` direction, and its start point.
  std::pair<double, double> End(int line, bool forward) const {
    // The point indexes at offsets 19 and 23 swap roles with the direction, so End forward equals
    // Start backward.
    return Crd(LinI32(line, forward ? 23 : 19));
  }
  std::pair<double, double> Start(int line, bool forward) const {
    return Crd(LinI32(line, forward ? 19 : 23));
  }
};

// Walks the ring of `area` from (line, forward); answers the number of lines, or -1.
int WalkRing(const BlockRead& b, int area, int start, bool start_forward) {
  int line = start;
  bool forward = start_forward;
  // The cap of 10000 steps ends a walk that never returns to its start.
  for (int steps = 1; steps <= 10000; ++steps) {
    // The area on the travelled side is read at offset 47 going forward and 51 going backward.
    int side = forward ? b.LinI32(line, 47) : b.LinI32(line, 51);
    if (side != area) return -1;
    int next = forward ? b.LinI32(line, 32) : b.LinI32(line, 37);
    bool next_forward = forward ? b.LinDir(line, 36) : b.LinDir(line, 41);
    // The next line must be a record from 1 to Lines() - 1; 0 counts as no line.
    if (next <= 0 || next >= static_cast<int>(b.Lines())) return -1;
    // Consecutive lines must meet exactly.
    if (b.End(line, forward) != b.Start(next, next_forward)) return -1;
    // The walk succeeds on coming back to the start line in the start direction, and answers the
    // number of lines taken.
    if (next == start && next_forward == start_forward) return steps;
    line = next;
    forward = next_forward;
  }
  return -1;
}

TEST_F(WrittenPlan, MapBlocksAreConsistent) {
  fs::path det = dir_->path() / "MAPA" / "DET.BLK";
  BlockRead b{ReadAll(det / "TN.LIN"), ReadAll(det / "TN.ARE"), ReadAll(det / "TN.CRD")};
  // The files must hold whole records.
  ASSERT_EQ(b.lin.size() % kLinRecord, 0u);
  ASSERT_EQ(b.are.size() % kAreRecord, 0u);
  size_t areas = b.are.size() / kAreRecord;
  PlanCounts c = CountPlan(*plan_);
  // One area per unit, then a deleted area record.
  EXPECT_EQ(areas - 2, c.groups + c.land_units);
  EXPECT_NE(b.are[(areas - 1) * kAreRecord + 6] & 1, 0);
  int holes = 0;
  // Skips record 0 and the deleted last record.
  for (size_t a = 1; a + 1 < areas; ++a) {
    SCOPED_TRACE("area " + std::to_string(a));
    size_t at = a * kAreRecord;
    // Each area record begins with its own number.
    EXPECT_EQ(b.I32(b.are, at), static_cast<int32_t>(a));
    // The start line is at offset 16.
    int line = b.I32(b.are, at + 16);
    ASSERT_GT(line, 0);
    // Some areas name a start line that does not border them; the first line that does
    // is the start then.
    auto borders = [&](int l) {
      return b.LinI32(l, 47) == static_cast<int32_t>(a) ||
             b.LinI32(l, 51) == static_cast<int32_t>(a);
    };
    if (!borders(line)) {
      line = 1;
      while (static_cast<size_t>(line) < b.lin.size() / kLinRecord && !borders(line)) ++line;
    }
    // forward is true when the area lies on the side that offset 47 names.
    bool forward = b.LinI32(line, 47) == static_cast<int32_t>(a);
    ASSERT_TRUE(forward || b.LinI32(line, 51) == static_cast<int32_t>(a));
    EXPECT_GT(WalkRing(b, static_cast<int>(a), line, forward), 0);
    // The 6-byte real at offset 65 must be above 0.001.
    EXPECT_GT(DecodeReal6(reinterpret_cast<const uint8_t*>(b.are.data()) + at + 65), 0.001);
    // A non-zero value at offset 25 makes this area a hole of that parent.
    int parent = b.I32(b.are, at + 25);
    if (parent == 0) continue;
    ++holes;
    // The parent's byte at offset 24 must be set.
    EXPECT_NE(b.are[static_cast<size_t>(parent) * kAreRecord + 24], 0)
        << "parent without children mark";
    // The hole ring: the child's boundary travelled the other way with the parent on the left.
    EXPECT_GT(WalkRing(b, parent, line, !forward), 0);
  }
  // Every other-land unit of a stand with groups lies inside the stand's largest group (in
  // this plan each fits there).
  int inside = 0;
  for (const auto& odd : plan_->compartments)
    for (const auto& dil : odd.parts)
      for (const auto& por : dil.stands)
        for (const auto& land : por.land)
          inside += land.kind == LandKind::kOther && !por.groups.empty();
  EXPECT_EQ(holes, inside);
  // Line symbols of 1000 and above in SLU.BLK.
  std::string slu = ReadAll(dir_->path() / "MAPA" / "SLU.BLK" / "TN.LIN");
  bool symbol = false;
  // From record 1 on, reads the signed little-endian 16-bit value at offset 13 of each line
  // record.
  for (size_t at = kLinRecord; at + kLinRecord <= slu.size(); at += kLinRecord)
    symbol |= static_cast<int16_t>(static_cast<uint8_t>(slu[at + 13]) |
                                   static_cast<uint8_t>(slu[at + 14]) << 8) >= 1000;
  EXPECT_TRUE(symbol);
  EXPECT_NE(ReadAll(dir_->path() / "MAPA" / "SLU.BLK" / "INFO.TXT").find("CODEPAGE=852"),
            std::string::npos);

  int tables_checked = 0;
  for (const fs::path& block : {det, dir_->path() / "MAPA" / "SLU.BLK"})
    for (const auto& entry : fs::directory_iterator(block)) {
      if (entry.path().extension() != ".DBF") continue;
      SCOPED_TRACE(entry.path().string());
      ++tables_checked;
      auto table = tables::DbaseTable::Open(entry.path());
      // The index file sits beside the table with the .IND extension.
      auto index = ReadAttributeIndex(fs::path(entry.path()).replace_extension(".IND"));
      int entries = 0;
      // The position n is the record's number and the value is its 1-based physical record; a
      // negative value is no entry.
      for (size_t n = 0; n < index.size(); ++n) {
        if (index[n] < 0) continue;
        ++entries;
        ASSERT_TRUE(table->Go(index[n] - 1));  // physical record numbers count from 1
        // The record reached must carry n in CISLO.
        EXPECT_EQ(table->Number("CISLO"), static_cast<double>(n));
      }
      // Every record must have exactly one index entry.
      EXPECT_EQ(entries, table->RecordCount());
      if (entry.path().filename() == "P0012.DBF") {
        ASSERT_TRUE(table->Go(0));
        EXPECT_EQ(table->Text("LHC"), "602");
        EXPECT_FALSE(table->Text("SKUPINA").empty());
      }
    }
  EXPECT_GE(tables_checked, 4);
}

TEST_F(WrittenPlan, FstFilesHaveTheirLayoutAndEveryRecordItsColumns) {
  struct Case {
    const char* dir;
    const char* katalog;
    bool por_in_jp;
    bool lhc_file;
  } cases[] = {{"FST97", "1997", false, false},
               {"FST98", "1998", true, true},
               {"FST2000", "2000", true, true}};
  PlanCounts c = CountPlan(*plan_);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.dir);
    fs::path dir = dir_->path() / k.dir;
    // The first line of KATALOG.FST names the layout's year.
    EXPECT_EQ(Lines(ReadAll(dir / "KATALOG.FST")).front(), k.katalog);
    // LHC.FST and Cis_051.FST exist only in the 1998 and 2000 layouts.
    EXPECT_EQ(fs::exists(dir / "LHC.FST"), k.lhc_file);
    EXPECT_EQ(fs::exists(dir / "Cis_051.FST"), k.lhc_file);
    for (const char* file : {"PP.FST", "BZL.FST", "JP.FST", "LHC.FST", "Maj.FST"}) {
      if (!fs::exists(dir / file)) continue;
      SCOPED_TRACE(file);
      auto lines = Lines(ReadAll(dir / file));
      ASSERT_GE(lines.size(), 4u);
      char sep = lines[0][0];
      size_t n = std::stoul(lines[2]);
      ASSERT_GE(lines.size(), n + 4);
      std::vector<std::string> header(lines.begin() + 3, lines.begin() + 3 + static_cast<long>(n));
      size_t records = std::stoul(lines[n + 3]);
      // No line may follow the counted records.
      EXPECT_EQ(lines.size(), n + 4 + records);
      for (size_t r = n + 4; r < lines.size(); ++r)
        EXPECT_EQ(static_cast<size_t>(std::count(lines[r].begin(), lines[r].end(), sep)), n - 1)
            << lines[r];
      if (std::string(file) == "JP.FST") {
        // Only the 1998 and 2000 layouts have a POR column in JP.FST.
        EXPECT_EQ(std::find(header.begin(), header.end(), "POR") != header.end(), k.por_in_jp);
      }
      if (std::string(file) == "PP.FST") {
        // PP.FST holds at least one record per species.
        EXPECT_GE(records, c.species);
      }
    }
  }
}

TEST_F(WrittenPlan, Lhp160RecordsAreFixedWidthAndDescriptionsFollowTheirKeys) {
  fs::path dir = dir_->path() / "LHP160";
  std::set<int> compartments;
  for (const char* suffix : {"01", "02"}) {
    SCOPED_TRACE(suffix);
    auto lines = Lines(ReadAll(dir / ("602." + std::string(suffix) + "V")));
    ASSERT_FALSE(lines.empty());
    int keys = 0, last_key = -1;
    for (const auto& line : lines) {
      // Every record is exactly 160 characters.
      ASSERT_EQ(line.size(), 160u);
      // The 6 characters at offset 5 hold "000602".
      EXPECT_EQ(line.substr(5, 6), "000602");
      int odd = std::stoi(line.substr(13, 3));
      compartments.insert(odd);
      // The key is compartment × 100 plus the part code's byte, so compartment 12, part 'a' (97)
      // gives 1297. Each change between consecutive records starts a new key.
      int key = odd * 100 + static_cast<unsigned char>(line[16]);
      if (key != last_key) ++keys, last_key = key;
    }
    std::string tlh = ReadAll(dir / ("602" + std::string(suffix) + ".tlh"));
    // The .tlh file holds 801 bytes per key.
    EXPECT_EQ(tlh.size(), static_cast<size_t>(keys) * 801);
  }
  std::set<int> expected;
  for (const auto& odd : plan_->compartments) expected.insert(odd.number);
  // Every compartment of the plan appears in the two files together.
  EXPECT_EQ(compartments, expected);
}

// A plan with the situations of real plans, written in every form and read back
// independently: Paradox tables through pxlib, FST and LHP160 files as text.
class SituationsPlan : public ::testing::Test {
 protected:
  // Same size and seed as WrittenPlan, but 4 compartments and with situations turned on.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    GeneratorOptions o;
    o.compartments = 4;
    o.groups_per_compartment = 14;
    o.seed = 5;
    o.situations = true;
    plan_ = new PlanDescription(GeneratePlan(o));
    WritePlanForms(*plan_, dir_->path());
  }
  static void TearDownTestSuite() {
    delete plan_;
    delete dir_;
  }
  // Reads a PLAN98 table through pxlib.
  static PxTable Table(const char* file) { return ReadWithPxlib(dir_->path() / "PLAN98" / file); }
  static TempDir* dir_;
  static PlanDescription* plan_;
};
TempDir* SituationsPlan::dir_ = nullptr;
PlanDescription* SituationsPlan::plan_ = nullptr;

// Rows of a pxlib table grouped by the parent link: VAZBA -> the values of `column`.
std::map<long long, std::vector<tables::Value>> ByParent(const PxTable& t,
                                                         const std::string& column) {
  std::map<long long, std::vector<tables::Value>> out;
  auto vazba = t.Column("VAZBA");
  auto values = t.Column(column);
  // Parents come out in ascending order, and each parent's values keep record order.
  for (size_t i = 0; i < vazba.size(); ++i) out[vazba[i].AsInteger()].push_back(values[i]);
  return out;
}

// A null becomes the empty string.
std::vector<std::string> Texts(const std::vector<tables::Value>& values) {
  std::vector<std::string> out;
  for (const auto& v : values) out.push_back(v.IsNull() ? "" : v.AsString());
  return out;
}

TEST_F(SituationsPlan, ParadoxTablesHoldTheSituationsTheReaderMustHandle) {
  // A stand designation twice in one sub-compartment.
  bool duplicate_stand = false;
  for (const auto& [dil, stands] : ByParent(Table("POROST.DB"), "POR")) {
    auto names = Texts(stands);
    // A set smaller than the list means a stand designation is repeated.
    duplicate_stand |= std::set<std::string>(names.begin(), names.end()).size() < names.size();
  }
  EXPECT_TRUE(duplicate_stand);

  // SM twice and BK three times in a storey, the second and third BK dry; their regeneration
  // fellings in the same order, told apart by occurrence only; processing states other than 0.
  PxTable species = Table("DREVINA.DB");
  auto species_of = ByParent(species, "DR_ZKR");
  auto dry_of = ByParent(species, "PROC_SOUS");
  auto state_of = ByParent(species, "STAV_ZPRAC");
  long long storey = -1;
  for (const auto& [etaz, names] : species_of)
    if (Texts(names) == std::vector<std::string>{"SM", "SM", "BK", "BK", "BK"}) storey = etaz;
  ASSERT_GE(storey, 0);
  // Indexes 3 and 4 are the second and third BK.
  EXPECT_EQ(dry_of[storey][1].AsInteger(), 0);
  EXPECT_EQ(dry_of[storey][3].AsInteger(), 100);
  EXPECT_EQ(dry_of[storey][4].AsInteger(), 100);
  EXPECT_EQ(Texts(state_of[storey]), (std::vector<std::string>{"", "6", "", "", ""}));
  PxTable navrh = Table("NAVRH.DB");
  std::vector<std::string> felled, states;
  std::vector<long long> volumes;
  auto nv = navrh.Column("VAZBA"), kind = navrh.Column("N_Druh_vykonu");
  for (size_t i = 0; i < nv.size(); ++i) {
    // Keeps only kind 10 records of that storey.
    if (nv[i].AsInteger() != storey || kind[i].AsInteger() != 10) continue;
    felled.push_back(navrh.Column("N_Zkratka_dreviny")[i].AsString());
    volumes.push_back(navrh.Column("N_Objem")[i].AsInteger());
    auto state = navrh.Column("STAV_ZPRAC")[i];
    states.push_back(state.IsNull() ? "" : state.AsString());
  }
  EXPECT_EQ(felled, (std::vector<std::string>{"SM", "SM", "BK", "BK", "BK"}));
  // The two dry BK records carry volume 0.
  EXPECT_EQ(volumes, (std::vector<long long>{120, 80, 90, 0, 0}));
  EXPECT_EQ(states, (std::vector<std::string>{"", "7", "", "", ""}));

  // Non-stocked land numbered 5 three times and 0 once in one stand.
  bool repeated_bzl = false;
  for (const auto& [por, numbers] : ByParent(Table("BEZLESI.DB"), "BZL")) {
    std::multiset<long long> n;
    for (const auto& v : numbers) n.insert(v.AsInteger());
    // One stand must hold 5 three times and 0 once.
    repeated_bzl |= n.count(5) == 3 && n.count(0) == 1;
  }
  EXPECT_TRUE(repeated_bzl);

  // Two-digit stock years on both sides of 50, a management set above 1000.
  std::set<long long> years, sets;
  for (const auto& v : Table("ETAZ.DB").Column("Rok_zjisteni_zasoby"))
    if (!v.IsNull()) years.insert(v.AsInteger());
  for (const auto& v : Table("ETAZ.DB").Column("HS")) sets.insert(v.AsInteger());
  // Two-digit years on both sides of 50 must all appear.
  for (long long y : {49, 50, 85, 99}) EXPECT_TRUE(years.count(y)) << y;
  EXPECT_TRUE(sets.count(1055));

  // Stand group designations, forest offices below 200000 with a cadastral area of another
  // ORP and with a five-digit code.
  PxTable groups = Table("PS.DB");
  auto psk = Texts(groups.Column("PSK"));
  for (const char* code : {"12", "a1", "2/1"})
    EXPECT_NE(std::find(psk.begin(), psk.end(), code), psk.end()) << code;
  std::set<long long> cadastres_of_low_offices;
  for (size_t i = 0; i < groups.rows.size(); ++i)
    if (groups.Column("LES_URAD")[i].AsInteger() == kOfficeBelow200000)
      cadastres_of_low_offices.insert(groups.Column("KU_KOD")[i].AsInteger());
  // Offices with that code carry exactly the five-digit cadastre and the other-ORP cadastre.
  EXPECT_EQ(cadastres_of_low_offices, (std::set<long long>{kFiveDigitCadastre, kOtherOrpCadastre}));
  auto orp = ReadWithPxlib(dir_->path() / "PHS" / "KATASTRY.DB");
  std::map<long long, long long> orp_of;
  for (size_t i = 0; i < orp.rows.size(); ++i)
    orp_of[orp.Column("Kod")[i].AsInteger()] = orp.Column("ORP")[i].AsInteger();
  EXPECT_EQ(orp_of[kOtherOrpCadastre], 7205);
  EXPECT_EQ(orp_of[kFiveDigitCadastre], 7207);

  // Four note lines of one stand, numbered 0 to 3.
  bool four_lines = false;
  for (const auto& [por, ids] : ByParent(Table("POR_POZN.DB"), "ID"))
    four_lines |= ids.size() == 4 && ids.back().AsInteger() == 3;
  EXPECT_TRUE(four_lines);

  // A compartment without sub-compartments and a sub-compartment without stands.
  auto dil_of = ByParent(Table("DILEC.DB"), "DIL");
  auto por_of = ByParent(Table("POROST.DB"), "POR");
  int bare_compartments = 0, bare_parts = 0;
  for (const auto& id : Table("ODDELENI.DB").Column("ID"))
    bare_compartments += !dil_of.count(id.AsInteger());
  // Counts parts that no POROST record points at.
  for (const auto& id : Table("DILEC.DB").Column("ID")) bare_parts += !por_of.count(id.AsInteger());
  EXPECT_EQ(bare_compartments, 1);
  EXPECT_EQ(bare_parts, 1);

  // Puv_Dat "0"; identifiers above 900000 with their counters.
  EXPECT_EQ(Table("LHC.DB").Column("Puv_Dat").front().AsString(), "0");
  long long highest = 0;
  // The highest DREVINA ID is above 900000, and the DREVINA counter in ID.DB must equal it.
  for (const auto& v : species.Column("ID")) highest = std::max<long long>(highest, v.AsInteger());
  EXPECT_GT(highest, 900000);
  PxTable ids = Table("ID.DB");
  for (size_t i = 0; i < ids.rows.size(); ++i)
    if (ids.Column("TABULKA")[i].AsString() == "DREVINA") {
      EXPECT_EQ(ids.Column("ID")[i].AsInteger(), highest);
    }
}

// The 1998 directory has the tables of before the upgrades on opening, and no ZvlSt.DB: the
// unit still has LHC_PN_PRO, which tells the 1998 layout from the 1997 one.
TEST_F(SituationsPlan, Plan98TablesNeedTheUpgradesOnOpening) {
  fs::path dir = dir_->path() / "PLAN98";
  // Neither the newer ZvlSt.DB nor KLIC.DB exists yet in this directory.
  EXPECT_FALSE(fs::exists(dir / "ZvlSt.DB"));
  EXPECT_FALSE(fs::exists(dir / "KLIC.DB"));
  EXPECT_GE(FieldIndex(Table("LHC.DB"), "LHC_PN_PRO"), 0);
  struct Missing {
    const char* table;
    const char* column;
  } missing[] = {
      {"ETAZ.DB", "PROC_HS"},       {"LHC.DB", "KU_DATUM"},    {"LHC.DB", "LHC_KOD_ID"},
      {"BEZLESI.DB", "Vyuziti"},    {"BEZLESI.DB", "INV_CIS"}, {"JINE_POZ.DB", "Vyuziti"},
      {"JINE_POZ.DB", "Kategorie"}, {"OST_POZ.DB", "VYUZITI"}, {"OST_POZ.DB", "INV_CIS"}};
  for (const auto& m : missing) {
    PxTable t = Table(m.table);
    // Each of these columns must be absent from its table.
    EXPECT_LT(FieldIndex(t, m.column), 0) << m.table << " " << m.column;
  }
  for (const auto& [table, column] : {std::pair{"BEZLESI.DB", "BZL_VYUZ"},
                                      {"JINE_POZ.DB", "JP_VYUZ"},
                                      {"OST_POZ.DB", "OST_VYUZ"}}) {
    PxTable t = Table(table);
    // The use columns are still 40 characters wide.
    EXPECT_EQ(t.widths[static_cast<size_t>(FieldIndex(t, column))], 40) << table;
  }
}

// FST files: unsorted, a compartment only in JP.FST without sub-compartment and stand,
// decimal commas with ";" between multiple values, words for numbers not given, stand group
// designations to normalise.
TEST_F(SituationsPlan, FstFilesAreUnsortedWithLooseNumbers) {
  for (const char* layout : {"FST97", "FST98", "FST2000"}) {
    SCOPED_TRACE(layout);
    fs::path dir = dir_->path() / layout;
    auto compartments = [&](const char* file, const char* column) {
      auto lines = Lines(ReadAll(dir / file));
      size_t n = std::stoul(lines[2]);
      std::vector<std::string> header(lines.begin() + 3, lines.begin() + 3 + static_cast<long>(n));
      size_t at =
          static_cast<size_t>(std::find(header.begin(), header.end(), column) - header.begin());
      std::vector<std::vector<std::string>> rows;
      for (size_t r = n + 4; r < lines.size(); ++r) {
        std::vector<std::string> row;
        std::string value;
        for (char c : lines[r] + "|") {
          if (c == '|') {
            row.push_back(value);
            value.clear();
          } else {
            value += c;
          }
        }
        rows.push_back(row);
      }
      EXPECT_EQ(lines[1], ";");
      return std::pair{rows, std::pair{at, header}};
    };
    auto [pp, pp_columns] = compartments("PP.FST", "ODD");
    size_t odd = pp_columns.first;
    auto& header = pp_columns.second;
    auto column = [&](const char* name) {
      return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    // PP.FST must not be in ascending compartment order.
    EXPECT_FALSE(std::is_sorted(pp.begin(), pp.end(), [&](const auto& a, const auto& b) {
      return std::stoi(a[odd]) < std::stoi(b[odd]);
    }));
    std::set<std::string> psk, areas, hauls;
    for (const auto& row : pp) {
      psk.insert(row[column("PSK")]);
      areas.insert(row[column("PSK_P")]);
      hauls.insert(row[column("PRIB_VZD")]);
    }
    for (const char* code : {"12", "a1", "2/1"}) EXPECT_TRUE(psk.count(code)) << code;
    // Areas use a decimal comma, as in "2,00", and none has a '.'.
    EXPECT_TRUE(areas.count("2,00"));
    // A distance not given appears as the word "nezj.".
    EXPECT_TRUE(hauls.count("nezj."));
    for (const auto& a : areas) EXPECT_EQ(a.find('.'), std::string::npos) << a;

    auto [jp, jp_columns] = compartments("JP.FST", "ODD");
    // The plan's last compartment is the one that appears only in JP.FST.
    std::string only_jp = std::to_string(plan_->compartments.back().number);
    bool in_pp =
        std::any_of(pp.begin(), pp.end(), [&](const auto& r) { return r[odd] == only_jp; });
    EXPECT_FALSE(in_pp);
    size_t dil =
        static_cast<size_t>(std::find(jp_columns.second.begin(), jp_columns.second.end(), "DIL") -
                            jp_columns.second.begin());
    bool without_dil = false;
    // At least one JP row of it has an empty DIL.
    for (const auto& r : jp) without_dil |= r[jp_columns.first] == only_jp && r[dil].empty();
    EXPECT_TRUE(without_dil);
  }
}

// LHP160: files .01V and .03V (no .02V) with a compartment continued from one into the
// other, two owners in one sub-compartment, a management set above 1000, urgency "3" for a
// thinning of urgency 1 done twice, and an afforestation species numbered 7.
TEST_F(SituationsPlan, Lhp160FilesAreSplitWithAGapAndHoldTheOddRecords) {
  fs::path dir = dir_->path() / "LHP160";
  EXPECT_FALSE(fs::exists(dir / "602.02V"));
  std::map<std::string, std::set<std::string>> compartments_in, owners_of_part;
  std::map<std::string, std::string> line_of_group;
  // Only the .01V and .03V files exist.
  for (const char* suffix : {"01", "03"}) {
    auto lines = Lines(ReadAll(dir / ("602." + std::string(suffix) + "V")));
    ASSERT_FALSE(lines.empty()) << suffix;
    int keys = 0, last_key = -1;
    for (const auto& line : lines) {
      ASSERT_EQ(line.size(), 160u);
      compartments_in[suffix].insert(line.substr(13, 3));
      // Owners are gathered per compartment and part from the 3 characters at offsets 19 and 77.
      owners_of_part[line.substr(13, 4)].insert(line.substr(19, 3) + line.substr(77, 3));
      // emplace keeps the first record of each group code, read from the 3 characters at offset
      // 33.
      line_of_group.emplace(line.substr(33, 3), line);
      int key = std::stoi(line.substr(13, 3)) * 100 + static_cast<unsigned char>(line[16]);
      if (key != last_key) ++keys, last_key = key;
    }
    EXPECT_EQ(ReadAll(dir / ("602" + std::string(suffix) + ".tlh")).size(),
              static_cast<size_t>(keys) * 801);
  }
  std::vector<std::string> both;
  std::set_intersection(compartments_in["01"].begin(), compartments_in["01"].end(),
                        compartments_in["03"].begin(), compartments_in["03"].end(),
                        std::back_inserter(both));
  // Exactly one compartment continues from .01V into .03V.
  EXPECT_EQ(both.size(), 1u);
  EXPECT_TRUE(std::any_of(owners_of_part.begin(), owners_of_part.end(),
                          [](const auto& p) { return p.second.size() > 1; }));
  // Group codes are padded to three characters.
  const std::string& thinning = line_of_group.at("a1 ");
  EXPECT_EQ(thinning.substr(43, 3), "055");
  EXPECT_EQ(thinning.substr(150, 1), "1");
  EXPECT_EQ(thinning.substr(120, 1), "3");
  EXPECT_EQ(thinning.substr(151, 2), "12");
  const std::string& planting = line_of_group.at("2/1");
  EXPECT_EQ(planting.substr(40, 3), "000");
  EXPECT_EQ(planting.substr(125, 2), "01");
  EXPECT_EQ(planting.substr(132, 2), "07");
  // Group "12" carries "2" at offset 120, unlike the "3" of "a1".
  EXPECT_EQ(line_of_group.at("12 ").substr(120, 1), "2");
}

}  // namespace
}  // namespace lhx::planbuilder
