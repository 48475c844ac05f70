/*
 * Writes the fixed code-list tables of the plan database, each through a TableWriter whose schema
 * always has code page 1250, with UTF-8 description literals passed through W before writing.
 * WriteCodeLists creates the directory, writes each two-column list from SimpleLists through
 * WriteList, then calls the writers of the wider tables in turn, and returns the file names. All
 * rows are constants here except three tables: CIS_DREV.DB comes from SpeciesCatalogue, RustTab.db
 * is computed from formulas, and SEZLHC00.DB is filled from the caller's units.
 */
#include "planbuilder/code_lists.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "planbuilder/species_catalogue.h"
#include "planbuilder/table_writer.h"
#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

using platform::W;
using tables::FieldDef;
using tables::FieldType;
using tables::MakeField;
using tables::TableSchema;
using tables::Value;

using Rows = std::vector<std::pair<const char*, const char*>>;  // code, UTF-8 description

// Chooses the key field's type. kText gives an alpha field of key_width and writes the code as
// text. kShort and kLong give integer fields, and the code string is parsed with std::stoll.
enum class KeyKind { kText, kShort, kLong };

// The kinds of damage; two code lists of the plan database carry the same rows.
const Rows kDamageKinds = {
    {"1", "loupání zvěří"}, {"2", "okus zvěří"},      {"3", "hniloba"},
    {"4", "vítr"},          {"5", "sníh a námraza"},  {"6", "hmyz"},
    {"7", "imise"},         {"8", "houbové choroby"}, {"9", "těžba a přibližování"}};

// Describes one two-column table: the key, then POPIS. key_width is read only for kText and is 0
// in the numeric lists.
struct CodeList {
  const char* file;
  const char* key_name;
  KeyKind key_kind;
  int key_width;  // text keys
  int description_width;
  Rows rows;
};

// The schema sets key_field_count to keys; callers list their key fields first.
TableSchema Schema(std::vector<FieldDef> fields, uint16_t keys) {
  TableSchema s;
  s.fields = std::move(fields);
  s.key_field_count = keys;
  s.code_page = 1250;
  return s;
}

// Writes one CodeList in row order. The key field name changes by list ("Kod" or "KOD"), so the
// same name is used for the schema and for each row.
void WriteList(const std::filesystem::path& dir, const CodeList& list) {
  FieldDef key = list.key_kind == KeyKind::kText    ? MakeField(list.key_name, FieldType::kAlpha,
                                                                static_cast<uint16_t>(list.key_width))
                 : list.key_kind == KeyKind::kShort ? MakeField(list.key_name, FieldType::kShort)
                                                    : MakeField(list.key_name, FieldType::kLong);
  TableWriter w(dir / list.file,
                Schema({key, MakeField("POPIS", FieldType::kAlpha,
                                       static_cast<uint16_t>(list.description_width))},
                       1));
  // std::stoll throws std::invalid_argument on a code that is not a number, so numeric lists must
  // hold digit codes only, e.g. "107207" in CIS_LDU.DB.
  for (const auto& [code, text] : list.rows) {
    w.Begin();
    if (list.key_kind == KeyKind::kText)
      w.Text(list.key_name, code);
    else
      w.Int(list.key_name, std::stoll(code));
    // The text is cut after W to description_width characters. For example, ZPUSOB.DB with width
    // 15 keeps at most 15 of them.
    w.Text("POPIS", W(text).substr(0, static_cast<size_t>(list.description_width)));
    w.End();
  }
  w.Finish();
}

std::vector<CodeList> SimpleLists() {
  return {
      {"ZPUSOB.DB",
       "Kod",
       KeyKind::kShort,
       0,
       15,
       {{"1", "podrostní"}, {"2", "násečný"}, {"3", "holosečný"}, {"4", "výběrný"}}},
      {"CIS_ZJZ.DB",
       "Kod",
       KeyKind::kShort,
       0,
       30,
       {{"1", "odhadem"},
        {"2", "relaskopickým šetřením"},
        {"3", "průměrkováním"},
        {"4", "z porostních tabulek"}}},
      {"ZVL_STAT.DB",
       "Kod",
       KeyKind::kText,
       4,
       40,
       {{"1", "národní park"},
        {"4", "chráněná krajinná oblast"},
        {"12", "přírodní rezervace"},
        {"21", "ochranné pásmo vodního zdroje"},
        {"31", "evropsky významná lokalita"}}},
      {"DRUH_VLA.DB",
       "KOD",
       KeyKind::kShort,
       0,
       40,
       {{"1", "státní lesy"},
        {"2", "lesy obcí"},
        {"3", "lesy fyzických osob"},
        {"4", "lesy církevní"},
        {"5", "lesy lesních družstev"},
        {"6", "lesy právnických osob"}}},
      {"CIS_PAOH.DB",
       "Kod",
       KeyKind::kText,
       1,
       30,
       {{"1", "pásmo ochrany I. stupně"},
        {"2", "pásmo ochrany II. stupně"},
        {"3", "pásmo ochrany III. stupně"}}},
      {"CIS_LEOB.DB",
       "Kod",
       KeyKind::kText,
       3,
       40,
       {{"40", "Podbeskydská pahorkatina"},
        {"41", "Moravskoslezské Beskydy"},
        {"39", "Hostýnsko-vsetínské vrchy"}}},
      {"CISLOB99.DB",
       "Kod",
       KeyKind::kText,
       3,
       40,
       {{"40", "Podbeskydská pahorkatina"},
        {"41", "Moravskoslezské Beskydy"},
        {"39", "Hostýnsko-vsetínské vrchy"}}},
      {"SDR_POR.DB",
       "Kod",
       KeyKind::kText,
       1,
       28,
       {{"V", "výmladkový porost"}, {"S", "semenný porost"}}},
      {"DRUH_POZ.DB",
       "Kod",
       KeyKind::kText,
       2,
       30,
       {{"2", "orná půda"},
        {"5", "zahrada"},
        {"7", "trvalý travní porost"},
        {"10", "lesní pozemek"},
        {"11", "vodní plocha"},
        {"14", "ostatní plocha"}}},
      {"POT_VLA.DB",
       "Kod",
       KeyKind::kText,
       1,
       30,
       {{"1", "vlastnictví sporné"}, {"2", "vlastnictví neověřené"}}},
      {"CIS_LT.DB",
       "Kod",
       KeyKind::kText,
       3,
       30,
       {{"3S2", "svěží dubová bučina"},
        {"4B1", "bohatá bučina"},
        {"4S1", "svěží bučina"},
        {"5B3", "bohatá jedlová bučina"},
        {"5F2", "svahová jedlová bučina"},
        {"5K2", "kyselá jedlová bučina"},
        {"5O1", "oglejená jedlová bučina"},
        {"5S1", "svěží jedlová bučina"},
        {"6K1", "kyselá smrková bučina"},
        {"6S1", "svěží smrková bučina"},
        {"6V1", "vlhká smrková bučina"},
        {"7K1", "kyselá buková smrčina"}}},
      {"Cis_SLT.DB",
       "KOD",
       KeyKind::kText,
       2,
       30,
       {{"3S", "svěží dubová bučina"},
        {"4B", "bohatá bučina"},
        {"4S", "svěží bučina"},
        {"5B", "bohatá jedlová bučina"},
        {"5F", "svahová jedlová bučina"},
        {"5K", "kyselá jedlová bučina"},
        {"5O", "oglejená jedlová bučina"},
        {"5S", "svěží jedlová bučina"},
        {"6K", "kyselá smrková bučina"},
        {"6S", "svěží smrková bučina"},
        {"6V", "vlhká smrková bučina"},
        {"7K", "kyselá buková smrčina"}}},
      {"CIS_TETY.DB",
       "Kod",
       KeyKind::kText,
       2,
       30,
       {{"1", "rovina"},
        {"2", "mírný svah"},
        {"3", "příkrý svah"},
        {"4", "velmi příkrý svah"},
        {"5", "skalnatý terén"}}},
      {"TechnTyp.db",
       "Kod",
       KeyKind::kText,
       2,
       30,
       {{"1", "kolové traktory"}, {"2", "lanovky"}, {"3", "koně"}}},
      {"CIS_LDU.DB", "Kod", KeyKind::kLong, 0, 30, {{"107207", "LDÚ Rožnov pod Radhoštěm"}}},
      {"KVAL_P.DB",
       "Kod",
       KeyKind::kText,
       1,
       40,
       {{"1", "parcela katastru nemovitostí"},
        {"2", "parcela zjednodušené evidence"},
        {"3", "parcela nezjištěná"}}},
      {"DUV_TEZB.DB",
       "Kod",
       KeyKind::kText,
       1,
       40,
       {{"1", "obnova porostu"},
        {"2", "zdravotní stav"},
        {"3", "změna druhové skladby"},
        {"4", "kalamita"}}},
      {"DRUH_ZAL.DB",
       "Kod",
       KeyKind::kText,
       1,
       40,
       {{"0", "zalesnění holiny"},
        {"1", "umělá obnova síjí"},
        {"2", "umělá obnova sadbou"},
        {"3", "přirozená obnova"},
        {"4", "podsadba"},
        {"5", "zalesnění nelesní půdy"},
        {"6", "vylepšení"},
        {"7", "opakované zalesnění"}}},
      {"CIS_DAN.DB",
       "Kod",
       KeyKind::kText,
       1,
       30,
       {{"A", "daňová skupina A"}, {"B", "daňová skupina B"}, {"C", "daňová skupina C"}}},
      {"TVAR.DB",
       "Kod",
       KeyKind::kText,
       1,
       15,
       {{"V", "les vysoký"}, {"N", "les nízký"}, {"S", "les střední"}}},
      {"CIS_NALE.DB",
       "Kod",
       KeyKind::kText,
       1,
       30,
       {{"1", "naléhavý"}, {"2", "méně naléhavý"}, {"3", "odložitelný"}}},
      {"GEN_KLAS.DB",
       "Kod",
       KeyKind::kText,
       1,
       40,
       {{"A", "uznaný zdroj reprodukčního materiálu"},
        {"B", "vhodný zdroj"},
        {"C", "nevhodný zdroj"}}},
      {"IMISE.DB",
       "Kod",
       KeyKind::kText,
       2,
       40,
       {{"A", "pásmo ohrožení A"},
        {"B", "pásmo ohrožení B"},
        {"C", "pásmo ohrožení C"},
        {"D", "pásmo ohrožení D"},
        {"01", "pásmo 0/1"}}},
      {"IMISE99.DB",
       "Kod",
       KeyKind::kText,
       2,
       40,
       {{"A", "pásmo ohrožení A"}, {"B", "pásmo ohrožení B"}, {"C", "pásmo ohrožení C"}}},
      {"PUVOD_DR.DB",
       "Kod",
       KeyKind::kText,
       1,
       40,
       {{"1", "autochtonní"},
        {"2", "pravděpodobně autochtonní"},
        {"3", "nepůvodní"},
        {"4", "neznámý"}}},
      {"CISPOSK1.DB", "Kod", KeyKind::kShort, 0, 30, kDamageKinds},
      {"Cis_Posk.DB", "Kod", KeyKind::kShort, 0, 30, kDamageKinds},
      {"Cis_jine.db",
       "KOD",
       KeyKind::kText,
       3,
       40,
       {{"LOU", "louka"}, {"VOD", "vodní plocha"}, {"ZAH", "zahrada"}, {"PAS", "pastvina"}}},
      {"CIS_BEZL.DB",
       "KOD",
       KeyKind::kText,
       3,
       40,
       {{"C", "lesní cesta"}, {"P", "průsek"}, {"S", "skládka dříví"}, {"O", "ostatní bezlesí"}}},
      {"ZP_TEZBY.DB",
       "Kod",
       KeyKind::kText,
       1,
       30,
       {{"N", "násečná"}, {"P", "podrostní"}, {"H", "holosečná"}}},
      {"ODV_TEZ.DB",
       "Kod",
       KeyKind::kText,
       1,
       30,
       {{"T", "traktorem"}, {"L", "lanovkou"}, {"K", "koňmi"}}},
  };
}

// Writes a key Kod of width 3, which holds codes like "21a". KATEGOR has width 19, enough for
// "zvláštního určení".
void WriteCategories(const std::filesystem::path& dir) {
  TableWriter w(dir / "KATEGORI.DB", Schema({MakeField("Kod", FieldType::kAlpha, 3),
                                             MakeField("POPIS", FieldType::kAlpha, 45),
                                             MakeField("KATEGOR", FieldType::kAlpha, 19)},
                                            1));
  const std::vector<std::tuple<const char*, const char*, const char*>> rows = {
      {"10", "lesy hospodářské", "hospodářský"},
      {"21a", "les na mimořádně nepříznivém stanovišti", "ochranný"},
      {"21b", "vysokohorský les pod hranicí stromové vegetace", "ochranný"},
      {"21c", "les v klečovém lesním vegetačním stupni", "ochranný"},
      {"31a", "les v pásmu hygienické ochrany vod I. stupně", "zvláštního určení"},
      {"31b", "les na území národního parku", "zvláštního určení"},
      {"31c", "les v uznané oboře", "zvláštního určení"},
      {"32a", "les v první zóně CHKO nebo v přírodní rezervaci", "zvláštního určení"},
      {"32b", "lázeňský les", "zvláštního určení"},
      {"32c", "příměstský a rekreační les", "zvláštního určení"},
      {"32d", "les výzkumný a lesnických škol", "zvláštního určení"},
      {"32e", "les se zvýšenou funkcí půdoochrannou a vodoochrannou", "zvláštního určení"},
      {"32f", "les pro zachování biologické různorodosti", "zvláštního určení"},
      {"32g", "les v uznané oboře nebo bažantnici", "zvláštního určení"},
      {"32h", "les s jiným veřejným zájmem", "zvláštního určení"},
  };
  // Codes are ASCII and are written as they are; only the two descriptions go through W.
  for (const auto& [kod, popis, kategor] : rows) {
    w.Begin();
    w.Text("Kod", kod);
    w.Text("POPIS", W(popis));
    w.Text("KATEGOR", W(kategor));
    w.End();
  }
  w.Finish();
}

// CIS_DREV.DB: the species catalogue with its growth groups and increment classes
// (RUST_SK, TRIDA_PRIR with their names RUST_SK_N, TRIDA_PR_N).
void WriteSpecies(const std::filesystem::path& dir) {
  TableWriter w(
      dir / "CIS_DREV.DB",
      Schema(
          {MakeField("CKOD", FieldType::kAlpha, 3), MakeField("POPIS_CS", FieldType::kAlpha, 40),
           MakeField("NKOD", FieldType::kShort), MakeField("POPIS_INT", FieldType::kAlpha, 40),
           MakeField("CISLO_SLHP", FieldType::kShort),
           MakeField("POP_NEMEC", FieldType::kAlpha, 40),
           MakeField("KOD_NEM", FieldType::kAlpha, 4), MakeField("RUST_SK", FieldType::kShort),
           MakeField("RUST_SK_N", FieldType::kAlpha, 2), MakeField("TRIDA_PRIR", FieldType::kShort),
           MakeField("TRIDA_PR_N", FieldType::kAlpha, 3)},
          1));
  // Writes one record per catalogue entry, in catalogue order. NKOD and CISLO_SLHP both take
  // lhp_number.
  for (const auto& e : SpeciesCatalogue()) {
    w.Begin();
    w.Text("CKOD", e.abbreviation);
    w.Text("POPIS_CS", W(e.czech_utf8));
    w.Int("NKOD", e.lhp_number);
    w.Text("POPIS_INT", e.latin);
    w.Int("CISLO_SLHP", e.lhp_number);
    w.Text("POP_NEMEC", W(e.german_utf8));
    // KOD_NEM is the first two characters of the abbreviation plus "x": "SM" gives "SMx". A
    // one-character abbreviation keeps that one character, so "A" gives "Ax".
    w.Text("KOD_NEM", std::string(e.abbreviation).substr(0, 2) + "x");
    w.Int("RUST_SK", e.growth_group);
    // The names come from GrowthGroupName and IncrementClassName and must fit widths 2 and 3.
    w.Text("RUST_SK_N", GrowthGroupName(e.growth_group));
    w.Int("TRIDA_PRIR", e.increment_class);
    w.Text("TRIDA_PR_N", IncrementClassName(e.increment_class));
    w.End();
  }
  w.Finish();
}

// ORP.DB: the offices of municipalities with extended powers (200000 + the ORP number) with
// their region's code KN.
void WriteOrp(const std::filesystem::path& dir) {
  // The Kod values are the orp numbers used in the cadastral tables plus 200000: 7205 becomes
  // 207205.
  TableWriter w(dir / "ORP.DB", Schema({MakeField("Kod", FieldType::kLong),
                                        MakeField("POPIS", FieldType::kAlpha, 40),
                                        MakeField("KN", FieldType::kAlpha, 5)},
                                       1));
  const std::vector<std::tuple<int, const char*, const char*>> rows = {
      {207205, "ORP Frenštát pod Radhoštěm", "CZ080"},
      {207207, "ORP Rožnov pod Radhoštěm", "CZ072"}};
  for (const auto& [kod, popis, kn] : rows) {
    w.Begin();
    w.Int("Kod", kod);
    w.Text("POPIS", W(popis));
    w.Text("KN", kn);
    w.End();
  }
}

// ORGUR3.DB: the organisation units of the third level the generated plans use.
void WriteOrgUnits3(const std::filesystem::path& dir) {
  TableWriter w(
      dir / "ORGUR3.DB",
      Schema({MakeField("KOD", FieldType::kLong), MakeField("POPIS", FieldType::kAlpha, 40)}, 1));
  // A single unit, with code 111.
  w.Begin();
  w.Int("KOD", 111);
  w.Text("POPIS", W("Úsek Horní"));
  w.End();
}

// RustTab.db: the growth tables, keyed by the increment class name, the absolute site
// index, the age and the rotation; current increment BEZNPRIR, final volume Z_HR_H and total
// production CELKPROD per hectare. Each age has a record for the rotation of its own first
// search (age + 5) and, from 40 years on, for the rotations 80 to 130 of the second.
void WriteGrowthTables(const std::filesystem::path& dir) {
  // The key is the first four fields: DREVINA, BON_A, VEK and OBMYTI.
  TableWriter w(
      dir / "RustTab.db",
      Schema({MakeField("DREVINA", FieldType::kAlpha, 3), MakeField("BON_A", FieldType::kShort),
              MakeField("VEK", FieldType::kShort), MakeField("OBMYTI", FieldType::kShort),
              MakeField("BEZNPRIR", FieldType::kShort), MakeField("Z_HR_H", FieldType::kNumber),
              MakeField("CELKPROD", FieldType::kNumber)},
             4));
  const std::vector<std::pair<const char*, double>> classes = {
      {"BK", 0.9}, {"BO", 0.8}, {"DB", 0.7}, {"SM", 1.0}, {"XXX", 0.6}};
  // This gives 5 classes, site indexes 20, 24, 28, 32 and 36, and ages 0 to 120 in steps of 10,
  // which is 13 ages. Ages 0 to 30 have one rotation each and ages 40 to 120 have seven, so each
  // class and index gets 4 + 63 = 67 records, 1675 in all.
  for (const auto& [key, factor] : classes)
    for (int bon = 20; bon <= 36; bon += 4)
      for (int age = 0; age <= 120; age += 10) {
        // Sorting keeps the rotations of one age ascending: age 90 gives 80, 90, 95, 100, 110,
        // 120, 130. With 10-year steps, age + 5 never equals one of 80 to 130, so unique removes
        // nothing. It still keeps the key unique if the steps change.
        std::vector<int> rotations = {age + 5};
        if (age >= 40)
          for (int r = 80; r <= 130; r += 10) rotations.push_back(r);
        std::sort(rotations.begin(), rotations.end());
        rotations.erase(std::unique(rotations.begin(), rotations.end()), rotations.end());
        for (int rotation : rotations) {
          // The final volume is rounded to one decimal. For site index 20, rotation 45 and factor
          // 0.7 (DB): 20 × 0.15 × 45 × 0.7 = 94.5. CELKPROD is then round(94.5 × 14) / 10 = 132.3,
          // that is 1.4 times the volume.
          double final_volume = std::round(bon * 0.15 * rotation * factor * 10) / 10;
          w.Begin();
          w.Text("DREVINA", key);
          w.Int("BON_A", bon);
          w.Int("VEK", age);
          w.Int("OBMYTI", rotation);
          // The increment rises with age toward bon × factor × 0.5. For SM at index 20: age 0
          // gives 10 × 10 / 40 = 2.5, which lround makes 3; age 120 gives 10 × 130 / 160 = 8.125,
          // which becomes 8.
          w.Int("BEZNPRIR", std::lround(bon * factor * 0.5 * (age + 10) / (age + 40)));
          w.Number("Z_HR_H", final_volume);
          w.Number("CELKPROD", std::round(final_volume * 14) / 10);
          w.End();
        }
      }
}

// The cadastral tables: KU.db (KODKU6 -> KODOB), Obce.db (KODOB -> CISORP), KU6.DB,
// 9_6_WIN.db (9-digit and 6-digit codes) and KatasCel.DB (the names by code). Trojanovice
// belongs to another ORP than the Bečvas.
void WriteCadastralTables(const std::filesystem::path& dir) {
  struct Ku {
    int code;
    const char* name;
    int municipality;
    int orp;
  };
  // orp is the ORP number without the 200000 offset of ORP.DB. Trojanovice has 7205 (207205) and
  // the other four have 7207. Each KU has its own municipality code, so the KODOB keys of Obce.db
  // never repeat.
  const std::vector<Ku> kus = {{626741, "Dolní Bečva", 545058, 7207},
                               {638889, "Horní Bečva", 545121, 7207},
                               {732362, "Prostřední Bečva", 545139, 7207},
                               {741892, "Rožnov pod Radhoštěm", 545201, 7207},
                               {770361, "Trojanovice", 568449, 7205}};
  {
    // Each writer lives in its own braced scope, so it is destroyed before the next table's writer
    // is created.
    TableWriter w(
        dir / "KatasCel.DB",
        Schema({MakeField("Kod", FieldType::kLong), MakeField("POPIS", FieldType::kAlpha, 40)}, 1));
    for (const auto& k : kus) {
      w.Begin();
      w.Int("Kod", k.code);
      w.Text("POPIS", W(k.name));
      w.End();
    }
  }
  {
    TableWriter w(dir / "KU.db", Schema({MakeField("KODKU6", FieldType::kLong),
                                         MakeField("NAZEV", FieldType::kAlpha, 40),
                                         MakeField("KODOB", FieldType::kLong)},
                                        1));
    for (const auto& k : kus) {
      w.Begin();
      w.Int("KODKU6", k.code);
      w.Text("NAZEV", W(k.name));
      w.Int("KODOB", k.municipality);
      w.End();
    }
  }
  {
    // NAZEV of each municipality takes the KU's name, since every KU here stands for its own
    // municipality.
    TableWriter w(dir / "Obce.db", Schema({MakeField("KODOB", FieldType::kLong),
                                           MakeField("NAZEV", FieldType::kAlpha, 40),
                                           MakeField("CISORP", FieldType::kLong)},
                                          1));
    for (const auto& k : kus) {
      w.Begin();
      w.Int("KODOB", k.municipality);
      w.Text("NAZEV", W(k.name));
      w.Int("CISORP", k.orp);
      w.End();
    }
  }
  {
    TableWriter w(
        dir / "KU6.DB",
        Schema({MakeField("Kod", FieldType::kLong), MakeField("POPIS", FieldType::kAlpha, 40)}, 1));
    for (const auto& k : kus) {
      w.Begin();
      w.Int("Kod", k.code);
      w.Text("POPIS", W(k.name));
      w.End();
    }
  }
  {
    TableWriter w(
        dir / "9_6_WIN.db",
        Schema({MakeField("KOD9", FieldType::kLong), MakeField("KOD6", FieldType::kLong)}, 1));
    for (const auto& k : kus) {
      w.Begin();
      // KOD9 adds 600000000 to the 6-digit code, so 626741 becomes 600626741. The LL suffix keeps
      // the sum in long long.
      w.Int("KOD9", 600000000LL + k.code);
      w.Int("KOD6", k.code);
      w.End();
    }
  }
}

void WriteDocumentTypes(const std::filesystem::path& dir) {
  // The key is the pair Typ_Dokum and Kod, so Kod "1" can appear under both ROZ and SOU.
  TableWriter w(dir / "CisDokum.DB", Schema({MakeField("Typ_Dokum", FieldType::kAlpha, 4),
                                             MakeField("Kod", FieldType::kAlpha, 4),
                                             MakeField("Popis", FieldType::kAlpha, 60)},
                                            2));
  const std::vector<std::tuple<const char*, const char*, const char*>> rows = {
      {"ROZ", "1", "rozhodnutí o schválení plánu"},
      {"ROZ", "2", "rozhodnutí o změně plánu"},
      {"SOU", "1", "souhlas vlastníka"}};
  for (const auto& [typ, kod, popis] : rows) {
    w.Begin();
    w.Text("Typ_Dokum", typ);
    w.Text("Kod", kod);
    w.Text("Popis", W(popis));
    w.End();
  }
}

}  // namespace

// SEZLHC00.DB: key LHC_KOD (the unit number in decimal) and A (empty), with the unit's name
// and the validity of its plan.
void WriteUnits(const std::filesystem::path& dir, std::vector<PlanUnitEntry> units) {
  // With no units given, one default unit 602 is written, with its name converted by W. A caller's
  // names are written unconverted and cut to 40 bytes.
  if (units.empty()) units.push_back({602, W("LHC Horní Bečva - Kněhyně"), "2020", "2029"});
  TableWriter w(dir / "SEZLHC00.DB", Schema({MakeField("LHC_KOD", FieldType::kAlpha, 6),
                                             MakeField("A", FieldType::kAlpha, 1),
                                             MakeField("LHC_NAZ", FieldType::kAlpha, 40),
                                             MakeField("LHP_OD", FieldType::kAlpha, 10),
                                             MakeField("LHP_DO", FieldType::kAlpha, 10)},
                                            2));
  for (const auto& u : units) {
    w.Begin();
    // The code is written as decimal text, so 602 becomes "602", and it must fit width 6.
    w.Text("LHC_KOD", std::to_string(u.code));
    w.Text("LHC_NAZ", u.name.substr(0, 40));
    w.Text("LHP_OD", u.valid_from);
    w.Text("LHP_DO", u.valid_to);
    w.End();
  }
}

// Returns bare file names, not paths: first the SimpleLists files in their order, then the twelve
// names of the wider tables.
std::vector<std::string> WriteCodeLists(const std::filesystem::path& directory,
                                        const std::vector<PlanUnitEntry>& units) {
  // create_directories does nothing when the directory already exists, so the tables are written
  // into it again and files with the same names are replaced.
  std::filesystem::create_directories(directory);
  std::vector<std::string> written;
  for (const auto& list : SimpleLists()) {
    WriteList(directory, list);
    written.push_back(list.file);
  }
  WriteCategories(directory);
  WriteSpecies(directory);
  WriteOrp(directory);
  WriteOrgUnits3(directory);
  WriteGrowthTables(directory);
  WriteCadastralTables(directory);
  WriteDocumentTypes(directory);
  WriteUnits(directory, units);
  for (const char* f :
       {"KATEGORI.DB", "CIS_DREV.DB", "ORP.DB", "ORGUR3.DB", "RustTab.db", "KU.db", "Obce.db",
        "KU6.DB", "9_6_WIN.db", "KatasCel.DB", "CisDokum.DB", "SEZLHC00.DB"})
    written.push_back(f);
  return written;
}

}  // namespace lhx::planbuilder
