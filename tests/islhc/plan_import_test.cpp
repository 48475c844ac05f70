// The import of exchange files into a new plan database made by "lhx-cli new-plan": values
// read back with pxlib, and every failure leaving the plan and PHS tables byte-identical.
#include <gtest/gtest.h>
extern "C" {
#include <paradox.h>
}
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "../support/directory_contents.h"
#include "../support/temp_directory.h"
#include "framework/world.h"
#include "islhc/plan_import_file.h"
#include "plan_sources/paradox/plan_reader.h"
#include "plan_sources/paradox/plan_replacement.h"
#include "plan_sources/workspace.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/export_commands.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"

namespace lhx::islhc {
namespace {

namespace fs = std::filesystem;
using platform::W;

using testing::DirectoryContents;
using testing::FileBytes;
// One field of the records of a table as pxlib reads it, each value as text.
std::vector<std::string> PxColumn(const fs::path& db, const std::string& field) {
  // Opens the table with pxlib and returns one string per record for the named field. An empty
  // vector means no records, no such field, or a failed open, and only a failed open is reported
  // as a test failure.
  std::vector<std::string> values;
  pxdoc_t* doc = PX_new();
  // A failed open records a nonfatal failure and returns the empty vector, so a caller that
  // expects an empty column still fails.
  if (PX_open_file(doc, db.c_str()) != 0) {
    PX_delete(doc);
    ADD_FAILURE() << "pxlib cannot open " << db;
    return values;
  }
  const int fields = PX_get_num_fields(doc);
  int index = -1;
  // Names are compared without regard to case, so "Druh_poskozeni" matches however the table
  // spells it. If two fields matched, the later one would win; with none, index stays -1 and no
  // record is read.
  for (int i = 0; i < fields; ++i) {
    if (strcasecmp(PX_get_field(doc, i)->px_fname, field.c_str()) == 0) index = i;
  }
  for (int r = 0; index >= 0 && r < PX_get_num_records(doc); ++r) {
    pxval_t** vals = PX_retrieve_record(doc, r);
    // An unreadable record ends the scan, keeping the values read so far.
    if (vals == nullptr) break;
    pxval_t* v = vals[index];
    // A null value becomes the empty string, which is how the missing Mel_dr2 reads as "" later in
    // this file.
    if (v->isnull) {
      values.emplace_back();
    } else if (v->type == pxfAlpha) {
      values.emplace_back(v->value.str.val, v->value.str.len);
    } else if (v->type == pxfNumber) {
      std::ostringstream text;
      text << v->value.dval;
      values.push_back(text.str());
    } else {
      values.push_back(std::to_string(v->value.lval));
    }
    // Every value of the record is released, not only the one kept: alpha strings first, then each
    // value, then the array.
    for (int i = 0; i < fields; ++i) {
      if (!vals[i]->isnull && vals[i]->type == pxfAlpha) doc->free(doc, vals[i]->value.str.val);
      FREE_PXVAL(doc, vals[i]);
    }
    doc->free(doc, vals);
  }
  PX_close(doc);
  PX_delete(doc);
  return values;
}

// An exchange file with CRLF line ends and one %s in LHC_NAZ. The name holds all five predefined
// entities so their decoding can be checked. The second compartment gives PSK_P before PSK, and
// one PSK with no PSK_P.
const char* const kSmallPlan =
    "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
    "<!DOCTYPE LHC SYSTEM \"602.dtd\">\r\n"
    "<LHC LHC_KOD=\"602\" LHC_NAZ=\"O&apos;Neil &amp; &lt;Les&gt; &quot;%s&quot;\">\r\n"
    " <ODD ODD=\"12\"><DIL DIL=\"A\"><POR POR=\"1\">\r\n"
    "  <KAT KATEGORIE=\"10\"/>\r\n"
    "  <PSK PSK=\"1a\" PSK_P=\"0.50\"><ETZ ETAZ=\"1\" VEK=\"40\">\r\n"
    "   <DRV DR_ZKR=\"SM\" ZAST=\"100\"><POS POSKOZ_D=\"3\" POSKOZ_R=\"1\"/></DRV>\r\n"
    "   <ZAL DR_ZAL=\"BK\" ZAL_DR=\"BK\" ZAL_DR_P=\"100\"/>\r\n"
    "  </ETZ></PSK>\r\n"
    "  <BZL BZL=\"1\"/><OP OST=\"3\"/>\r\n"
    " </POR></DIL></ODD>\r\n"
    " <ODD ODD=\"13\"><DIL DIL=\"B\"><POR POR=\"2\">\r\n"
    "  <PSK PSK_P=\"0.25\" PSK=\"2\"/><PSK PSK=\"3\"/>\r\n"
    " </POR></DIL></ODD>\r\n"
    "</LHC>\r\n";

std::string SmallPlan(const std::string& czech = W("Šťáva")) {
  std::string text = kSmallPlan;
  text.replace(text.find("%s"), 2, czech);
  return text;
}

class PlanImportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { shell::RegisterAllClasses(); }

  // Each test gets a fresh temporary root with a plan made by the CLI in root_/plan. A nonzero
  // exit aborts the test before anything is imported.
  void SetUp() override {
    root_ = temp_.path();
    const std::string command = std::string(LHX_CLI) + " new-plan " + root_.string() + "/plan";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // Writes the text to root_/in.xml in binary, which keeps the CRLF ends and the encoding bytes.
  // It then imports that file into root_/plan with the bundled code lists. before_move is empty by
  // default; the staged replacement calls it with the number of moves made so far.
  PlanImportResult Import(const std::string& text,
                          const plan_sources::StagedPlan::BeforeMove& before_move = {}) {
    std::ofstream(root_ / "in.xml", std::ios::binary) << text;
    PlanImportRequest request;
    request.xml_path = (root_ / "in.xml").string();
    request.plan_directory = (root_ / "plan").string();
    request.code_lists = LHX_DATA_DIR "/ciselnik";
    request.before_move = before_move;
    return ImportPlanFile(request);
  }

  fs::path Table(const char* file) const { return root_ / "plan" / file; }

  testing::TempDirectory temp_;
  fs::path root_;
  platform::ScriptedUi ui_;
  // Declared after ui_, so it is constructed after ui_ and destroyed before it.
  platform::ScopedUi scoped_{ui_};
};

TEST_F(PlanImportTest, SmallFileLandsInTheTablesWithItsTextsDecoded) {
  const PlanImportResult result = Import(SmallPlan());
  ASSERT_TRUE(result.ok) << result.message;
  // A successful import ends its progress with this line; the failure test checks that it never
  // appears.
  EXPECT_EQ(ui_.progress.back(), W("Načtení ze souboru \"in.xml\" provedeno."));
  EXPECT_EQ(PxColumn(Table("LHC.DB"), "LHC_NAZ"),
            std::vector<std::string>{"O'Neil & <Les> \"" + W("Šťáva") + "\""});
  EXPECT_EQ(PxColumn(Table("ODDELENI.DB"), "ODD"), (std::vector<std::string>{"12", "13"}));
  EXPECT_EQ(PxColumn(Table("DILEC.DB"), "VAZBA"), (std::vector<std::string>{"1", "2"}));
  // Attributes are found by name wherever they stand in their tag.
  EXPECT_EQ(PxColumn(Table("PS.DB"), "PSK"), (std::vector<std::string>{" 1a", " 2 ", " 3 "}));
  EXPECT_EQ(PxColumn(Table("PS.DB"), "PSK_P"), (std::vector<std::string>{"0.5", "0.25", "1"}));
  EXPECT_EQ(PxColumn(Table("DREVINA.DB"), "DR_ZKR"), std::vector<std::string>{"SM"});
  // Damage is named by its kind; the kind reaches the table.
  EXPECT_EQ(PxColumn(Table("POSKOZ.DB"), "Druh_poskozeni"), std::vector<std::string>{"3"});
  EXPECT_EQ(PxColumn(Table("PREKRYV.DB"), "KTG_STR"), std::vector<std::string>{"10"});
  EXPECT_EQ(PxColumn(Table("NAVRH.DB"), "N_Zkratka_dreviny"), std::vector<std::string>{"BK"});
  EXPECT_EQ(PxColumn(Table("OST_POZ.DB"), "OST"), std::vector<std::string>{"3"});

  // A second import replaces the plan; identifiers go on from the counters.
  ASSERT_TRUE(Import(SmallPlan()).ok);
  // The two compartments of the replacing plan get identifiers 3 and 4 instead of starting again.
  EXPECT_EQ(PxColumn(Table("ODDELENI.DB"), "ID"), (std::vector<std::string>{"3", "4"}));
  EXPECT_FALSE(fs::exists(plan_sources::StagingDirectory(root_ / "plan")));
}

TEST_F(PlanImportTest, Utf8FileIsConvertedAndTheDtdSkeletonImports) {
  // A UTF-8 byte order mark before the converted text. The name reads back equal to the
  // Windows-1250 one, so the import converts the file itself.
  const std::string utf8 = "\xEF\xBB\xBF" + platform::Utf8FromWin1250(SmallPlan(W("Žluťoučký")));
  ASSERT_TRUE(Import(utf8).ok);
  EXPECT_EQ(PxColumn(Table("LHC.DB"), "LHC_NAZ"),
            std::vector<std::string>{"O'Neil & <Les> \"" + W("Žluťoučký") + "\""});

  // The CLI writes an empty skeleton from the shipped DTD under root_/skeleton. Its output is
  // discarded and only the exit code is checked.
  const std::string command = std::string(LHX_CLI) + " skeleton " LHX_DATA_DIR "/Xml_Exp.dtd " +
                              root_.string() + "/skeleton > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const PlanImportResult skeleton = Import(FileBytes(root_ / "skeleton" / "ISHULXML" / "0.xml"));
  EXPECT_TRUE(skeleton.ok) << skeleton.message;
  // Its empty code-list elements name no rows of the shared tables.
  for (const auto& [table, key] : {std::pair{"TAB_HS.DB", "CISLO_HS"},
                                   {"OLH.DB", "KOD"},
                                   {"ORGUR1.DB", "KOD"},
                                   {"MEL_DREV.DB", "Cislo_HS"}})
    EXPECT_TRUE(PxColumn(root_ / "PHS" / table, key).empty()) << table;
}

TEST_F(PlanImportTest, EveryFailureLeavesThePlanAndPhsTablesByteIdentical) {
  ASSERT_TRUE(Import(SmallPlan()).ok);
  // A snapshot of the whole root after one good import; every case below must leave the root equal
  // to it.
  const auto before = DirectoryContents(root_);
  // 200 spaces, then 100 nested <A> elements inside <LHC>, a text meant to fail on its depth.
  const std::string deep = "<LHC>" + std::string(200, ' ') + [] {
    std::string nested;
    for (int i = 0; i < 100; ++i) nested += "<A>";
    for (int i = 0; i < 100; ++i) nested += "</A>";
    return nested;
  }() + "</LHC>";
  // Counts hook calls across the loop. Only the last case passes the hook, so the count is still
  // zero when that case starts.
  int moves = 0;
  // Throws on its third call, so the failure comes while the replacement is already under way.
  const auto fail_third_move = [&moves](size_t) {
    if (++moves == 3) throw std::runtime_error("disk full while replacing");
  };
  struct Case {
    const char* name;
    std::string text;
    std::string expected;  // part of the closing message
    plan_sources::StagedPlan::BeforeMove before_move;
  };
  const std::string small = SmallPlan(W("Jiný"));
  // Each expected text is matched as a part of the closing message. For the UTF-8 case, the 3
  // bytes of the byte order mark plus the 14 characters of <LHC LHC_NAZ=" make offset 17 the first
  // byte of the value.
  const Case cases[] = {
      {"truncated", small.substr(0, small.size() / 2), "truncated", {}},
      {"mismatched end tag", "<LHC><ODD ODD=\"1\"></DIL></LHC>", "does not close <ODD>", {}},
      {"unquoted value", "<LHC LHC_KOD=602/>", "is not quoted", {}},
      {"unknown entity", "<LHC LHC_NAZ=\"&nbsp;\"/>", "invalid character reference", {}},
      {"character outside windows-1250", "<LHC LHC_NAZ=\"&#x4E2D;\"/>", "character reference", {}},
      {"nesting", deep, "nested deeper than", {}},
      {"utf-8 outside windows-1250",
       "\xEF\xBB\xBF<LHC LHC_NAZ=\"\xE4\xB8\xAD\"/>",
       "offset 17",
       {}},
      {"refused value", "<LHC><ODD ODD=\"x\"/></LHC>", "error(s) while importing", {}},
      {"write failure while replacing", small, "disk full", fail_third_move},
  };
  // For every case, the import must fail, name the cause, and say the plan was left unchanged. It
  // must also leave the root equal to the snapshot and never show the success line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so the success-line count sees only this case's progress.
    ui_.progress.clear();
    const PlanImportResult result = Import(c.text, c.before_move);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(c.expected), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("the plan was left unchanged"), std::string::npos);
    EXPECT_TRUE(before == DirectoryContents(root_));
    EXPECT_EQ(std::count(ui_.progress.begin(), ui_.progress.end(),
                         W("Načtení ze souboru \"in.xml\" provedeno.")),
              0);
  }
  // Proves that the last case really reached its third move and did not fail earlier.
  EXPECT_GE(moves, 3);

  // With no input file, the message shown names the missing path. This request sets neither code
  // lists nor hook.
  fs::remove(root_ / "in.xml");
  PlanImportRequest missing;
  missing.xml_path = (root_ / "in.xml").string();
  missing.plan_directory = (root_ / "plan").string();
  EXPECT_FALSE(ImportPlanFile(missing).ok);
  EXPECT_EQ(ui_.messages.back(), "Soubor \"" + missing.xml_path.string() + "\" neexistuje!");
  EXPECT_TRUE(before == DirectoryContents(root_));
}

// An export of the plan directory, in-process as `lhx-cli export` runs it; the file's bytes.
std::string ExportPlan(const fs::path& plan, const fs::path& out) {
  fs::remove_all(out);
  std::string file;
  RunCommand([&] {
    TLesniCelek workspace;
    if (!shell::OpenPlanDirectory(workspace, plan.string())) return;
    shell::PlanExportWorkspace exporting(workspace);
    shell::ExportOptions options;
    options.out_dir = out.string();
    options.dtd_directory = LHX_DATA_DIR;
    if (shell::RunExport(shell::ExportKind::kNumerika, exporting, options) ==
        shell::CommandResult::kDone)
      file = FileBytes(out / "ISHULXML" / "602.xml");
  });
  return file;
}

// An import stopped after each of its moves in turn, the process ending at once as if killed
// (the journal is written before the first stop point, the last comes after the last move):
// no table of the plan is missing at the stop, the next opening finishes the replacement and
// says so, and the export is that of the imported plan. An import of a bad file after such a
// stop completes the replacement before it says that it left the plan unchanged.
TEST_F(PlanImportTest, AnImportStoppedAfterAnyMoveExportsTheWholeImportedPlan) {
  // A small generated plan with a fixed seed, written once to base in the rux98 and phs forms.
  // Every run starts from a copy of it.
  planbuilder::GeneratorOptions options;
  options.compartments = 2;
  options.groups_per_compartment = 2;
  options.seed = 3;
  const fs::path base = root_ / "base";
  planbuilder::WritePlanForms(planbuilder::GeneratePlan(options), base, {"rux98", "phs"});
  // On a memory file system where there is one: a kill needs no syncing, and the syncs of
  // the many imports would take most of the test's time.
  std::error_code no_memory;
  const testing::TempDirectory scratch(
      fs::is_directory("/dev/shm", no_memory) ? fs::path("/dev/shm") : fs::temp_directory_path());
  const fs::path work = fs::path(scratch.path()) / "work";
  const fs::path out = fs::path(scratch.path()) / "out";
  const fs::path plan = work / "PLAN98";
  // Resets work to a fresh copy of base's PLAN98 and PHS, so every stop starts from the same plan.
  const auto restore = [&] {
    fs::remove_all(work);
    fs::create_directories(work);
    for (const char* directory : {"PLAN98", "PHS"}) fs::copy(base / directory, work / directory);
  };
  const auto import = [&](const std::string& text,
                          const plan_sources::StagedPlan::BeforeMove& stop) {
    std::ofstream(root_ / "in.xml", std::ios::binary) << text;
    PlanImportRequest request;
    request.xml_path = (root_ / "in.xml").string();
    request.plan_directory = plan.string();
    request.code_lists = LHX_DATA_DIR "/ciselnik";
    request.before_move = stop;
    return ImportPlanFile(request);
  };
  const auto names = [&] {
    std::set<std::string> files;
    for (const auto& [name, bytes] : DirectoryContents(work)) files.insert(name);
    return files;
  };

  restore();
  const std::set<std::string> names_before = names();
  // The export before any import; it must differ from the export after the import.
  const std::string before = ExportPlan(plan, out);
  size_t moves = 0;
  // The hook keeps the last count it is given, which is the number of moves the full replacement
  // makes. That count is also the last stop point.
  ASSERT_TRUE(import(SmallPlan(), [&moves](size_t moved) { moves = moved; }).ok);
  const std::set<std::string> names_after = names();
  const std::string after = ExportPlan(plan, out);
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before, after);
  ASSERT_GE(moves, 10u);

  const std::string finished = "the replacement has been finished: the plan is the imported one.";
  // Stop points run from 0 to moves inclusive: one before the first move, one after each move.
  for (size_t stop = 0; stop <= moves; ++stop) {
    SCOPED_TRACE("stopped after move " + std::to_string(stop));
    restore();
    // The import runs in a child that leaves through _exit at its stop point, skipping destructors
    // and exit handlers as a killed process would. The parent then inspects what is left on disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      import(SmallPlan(), [stop](size_t moved) {
        if (moved == stop) _exit(0);
    });
    // Reached only if the import ends without passing the stop point; exit code 1 then fails the
    // parent's check.
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The journal must remain at the stop, for the next opening to finish the replacement.
  ASSERT_TRUE(fs::exists(plan_sources::StagingDirectory(plan) / "journal"));
  // Every file present both before and after the import must exist at the stop.
  for (const std::string& name : names_before) {
    if (names_after.count(name)) {
      EXPECT_TRUE(fs::exists(work / name)) << name;
    }
  }
  ui_.messages.clear();
  // At the middle stop, a bad import runs first. It must finish the replacement, show that as the
  // first of its two messages, and still report the plan unchanged.
  if (stop == moves / 2) {
    const PlanImportResult refused = import("<LHC><ODD ODD=\"1\"></DIL></LHC>", {});
    EXPECT_NE(refused.message.find("the plan was left unchanged"), std::string::npos);
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_NE(ui_.messages[0].find(finished), std::string::npos) << ui_.messages[0];
  }
  // The next export opens the plan. Whether it finishes the replacement or finds it finished, the
  // file must equal the imported plan's export and the staging directory must be gone.
  EXPECT_EQ(ExportPlan(plan, out), after);
  EXPECT_FALSE(fs::exists(plan_sources::StagingDirectory(plan)));
  EXPECT_EQ(names(), names_after);
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_NE(ui_.messages.front().find(finished), std::string::npos) << ui_.messages.front();
}
}  // namespace

// What the file carries besides the plan comes back whole: its code lists join the shared
// tables by key (the file's values win and the change is shown; rows the file does not name
// stay), a selection code 99 is "V" again, a note's lines come back from their separators, and
// a value its column cannot hold fails the import instead of being cut.
TEST_F(PlanImportTest, CodeListsSelectionCodesAndNoteLinesComeBackWhole) {
  // Builds a one-group file whose note joins four lines: three after sentence ends, the last after
  // "@$ a ". The species goes inside ETZ and the code lists just before </LHC>.
  const auto plan = [](const std::string& species, const std::string& code_lists) {
    return W("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<LHC LHC_KOD=\"602\">"
             "<ODD ODD=\"1\"><DIL DIL=\"A\"><POR POR=\"1\" POR_TEXT=\"Porost s přirozeným "
             "zmlazením buku a jedle. Při obnově šetřit výstavky dubu. Okraj u cesty poškozen "
             "zvěří.@$ a Žádné těžby v době hnízdění.\"><KAT KATEGORIE=\"10\"/>"
             "<PSK PSK=\"1\"><ETZ ETAZ=\"1\">") +
           species + "</ETZ></PSK></POR></DIL></ODD>" + code_lists + "</LHC>";
  };
  const std::string mzd = "<MZD CISLO_HS=\"1\" MZD=\"20\" DR_ZKR=\"BK\" LT_SLT=\"5S\"/>";
  PlanImportRequest request;
  request.xml_path = (root_ / "in.xml").string();
  request.plan_directory = (root_ / "plan").string();
  request.code_lists = LHX_DATA_DIR "/ciselnik";
  // Only this test sets load_code_lists; the checks below read the shared tables under root_/PHS.
  request.load_code_lists = plan_sources::NactiCiselnikyPHS;
  const auto import = [&](const std::string& text) {
    std::ofstream(root_ / "in.xml", std::ios::binary) << text;
    return ImportPlanFile(request);
  };
  ASSERT_TRUE(import(plan("<DRV DR_ZKR=\"BK\" ZAST=\"100\" VYB_STR=\"99\"/>",
                          W("<HS CISLO_HS=\"1\" NAZEV_HS=\"Smrkové\" OBMYTI=\"110\"/>"
                            "<HS CISLO_HS=\"2\" NAZEV_HS=\"Bukové\" OBMYTI=\"120\"/>"
                            "<OU1 Kod=\"3\" Popis=\"Polesí\"/>"
                            "<OLH KOD=\"7\" JMENO=\"Novák\" CIS_LIC=\"L-17\"/>") +
                              mzd + "<MZD CISLO_HS=\"1\" MZD=\"20\" DR_ZKR=\"DB\" LT_SLT=\"5S\"/>" +
                              "<MZD CISLO_HS=\"1\" MZD=\"20\" DR_ZKR=\"BK\" LT_SLT=\"5B\"/>" +
                              "<MZD CISLO_HS=\"1\" MZD=\"20\" DR_ZKR=\"DB\" LT_SLT=\"5B\"/>"))
                  .ok);
  // The file's selection code 99 is stored as "V".
  EXPECT_EQ(PxColumn(Table("DREVINA.DB"), "VYB_STR"), std::vector<std::string>{"V"});
  EXPECT_EQ(
      PxColumn(Table("POR_POZN.DB"), "POZNAMKA"),
      (std::vector<std::string>{
          W("Porost s přirozeným zmlazením buku a jedle."), W("Při obnově šetřit výstavky dubu."),
          W("Okraj u cesty poškozen zvěří."), W("Žádné těžby v době hnízdění.")}));
  const fs::path phs = root_ / "PHS";
  EXPECT_EQ(PxColumn(phs / "TAB_HS.DB", "NAZEV_HS"),
            (std::vector<std::string>{W("Smrkové"), W("Bukové")}));
  EXPECT_EQ(PxColumn(phs / "ORGUR1.DB", "POPIS"), std::vector<std::string>{W("Polesí")});
  // JMENO lands in POPIS, and CIS_LIC in OLH_LIC.
  EXPECT_EQ(PxColumn(phs / "OLH.DB", "POPIS"), std::vector<std::string>{W("Novák")});
  EXPECT_EQ(PxColumn(phs / "OLH.DB", "OLH_LIC"), std::vector<std::string>{"L-17"});
  // The four MZD rows share CISLO_HS and MZD, so they fold into one row. The second species goes
  // to Mel_dr2 and the two LT values are joined as "5S 5B".
  EXPECT_EQ(PxColumn(phs / "MEL_DREV.DB", "Mel_dr2"), std::vector<std::string>{"DB"});
  EXPECT_EQ(PxColumn(phs / "MEL_DREV.DB", "LT"), std::vector<std::string>{"5S 5B"});

  ui_.messages.clear();
  ASSERT_TRUE(
      import(plan("", W("<HS CISLO_HS=\"1\" NAZEV_HS=\"Jedlové\" OBMYTI=\"110\"/>") + mzd)).ok);
  // HS 1 takes the file's new name, while HS 2, which this file does not name, stays.
  EXPECT_EQ(PxColumn(phs / "TAB_HS.DB", "NAZEV_HS"),
            (std::vector<std::string>{W("Jedlové"), W("Bukové")}));
  // The one row now holds only the single MZD sent: no second species and LT "5S".
  EXPECT_EQ(PxColumn(phs / "MEL_DREV.DB", "Mel_dr2"), std::vector<std::string>{""});
  EXPECT_EQ(PxColumn(phs / "MEL_DREV.DB", "LT"), std::vector<std::string>{"5S"});
  EXPECT_EQ(PxColumn(phs / "OLH.DB", "POPIS"), std::vector<std::string>{W("Novák")});
  // Whether any message contains part; messages of earlier imports since the last clear count too.
  const auto shown = [&](const std::string& part) {
    return std::any_of(ui_.messages.begin(), ui_.messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(shown(W("NAZEV_HS \"Smrkové\" -> \"Jedlové\"")));
  EXPECT_TRUE(shown("MEL_DREV.DB"));

  // A quality of two characters for a column of one.
  const auto before = DirectoryContents(root_);
  const PlanImportResult refused = import(plan("<DRV DR_ZKR=\"BK\" DR_KVAL=\"AB\"/>", ""));
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(shown(W("hodnota \"AB\" se nevejde do sloupce DR_KVAL")));
  EXPECT_TRUE(before == DirectoryContents(root_));
}

}  // namespace lhx::islhc

}  // namespace lhx::islhc
