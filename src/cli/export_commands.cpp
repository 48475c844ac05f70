/*
 * Registers the "export" and "skeleton" subcommands. Each keeps its parsed options in a struct
 * owned by a shared_ptr that the callback captures, because CLI11 fills the values during parsing
 * and runs the callback later. The export callback chooses the export kind from the two map flags.
 * It converts the UTF-8 texts to paths and Win1250 strings, runs shell::ExportPlanDirectory inside
 * RunCommand, then prints the error and the summary. The skeleton callback works out the unit
 * number and calls shell::ExportSkeleton. In both commands, any result other than kDone exits with
 * code 1.
 */
#include "cli/export_commands.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/text_utils.h"
#include "framework/world.h"
#include "cli/terminal.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "shell/export_commands.h"

namespace lhx::cli {

namespace {

struct SkeletonOptions {
  std::string dtd;
  std::string out_dir;
  std::optional<int> lhc_kod;
  // The default matches the last year that the export's TypeYears list accepts.
  std::string typ_ishul = "2005";
};

// The unit number when the DTD's own name is one ("602.dtd"), otherwise 0.
int NumberFromFileName(const std::filesystem::path& path) {
  const std::string stem = path.stem().string();
  // The stem must be all digits and shorter than 10 characters, so stoi cannot overflow: at most
  // 999999999 fits in an int. For example, "602.dtd" gives 602, while "a602.dtd" or a 10-digit
  // name gives 0.
  return !stem.empty() && IsAllDigits(stem) && stem.size() < 10 ? std::stoi(stem) : 0;
}

struct PlanExportOptions {
  std::string plan_dir;
  std::string out_dir;
  std::string dtd;
  bool odkor = true;
  bool kat32e = false;  // accepted as the window's box is shown; nothing is computed from it
  bool mzd_pod_80_let = true;
  std::string typ_ishul = "2005";
  std::string ku_datum = "30.6.2004";
  bool map = false;
  bool map_other_land = false;
  std::string map_dir;
};

// The window's list of ISLHC type years.
CLI::Validator TypeYears() {
  return CLI::IsMember({"2001", "2002", "2003", "2004", "2005"});
}

// The window's list of cadastral code-list dates; " 1.1.2001" is its item with the leading
// blank, which may be typed without it. Answers the item as the window passes it.
CLI::Validator CadastralListDates() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        // The typed text is trimmed and compared through SameTextAscii with each trimmed item. On
        // a match, value is replaced by the item as listed, so "1.1.2001" is passed on as "
        // 1.1.2001". An empty answer tells CLI11 that the value is accepted.
        const std::string typed = Trim(value);
        for (const char* item : {" 1.1.2001", "30.6.2004", "Dle Ruxu"}) {
          if (SameTextAscii(typed, Trim(item))) {
            value = item;
            return {};
          }
        }
        return value + " is not one of 1.1.2001, 30.6.2004, \"Dle Ruxu\"";
      },
      "{1.1.2001,30.6.2004,\"Dle Ruxu\"}");
}

// "602.xml: 4 compartments, 48 stand groups, 110.39 ha, written to OUT/ISHULXML" (UTF-8).
std::string Summary(const shell::ExportResult& result) {
  // The area is rounded to two decimals, so 110.386 prints as 110.39.
  return fmt::format("{}.xml: {} compartments, {} stand groups, {:.2f} ha, written to {}",
                     result.lhc_kod, result.written.compartments, result.written.stand_groups,
                     result.written.area, platform::Utf8FromPath(result.directory));
}

// "export PLAN_DIR OUT_DIR": the window's "XML Export numerika" with its switches as options;
// with --map or --map-other-land the exports with map.
void AddPlanExport(CLI::App& app) {
  auto options = std::make_shared<PlanExportOptions>();
  CLI::App* command = app.add_subcommand(
      "export",
      "Export the plan of PLAN_DIR (without map unless --map or --map-other-land) as "
      "OUT_DIR/ISHULXML/{LHC}.xml with {LHC}.dtd and error.txt");
  command->add_option("PLAN_DIR", options->plan_dir, "the plan directory")->required();
  command->add_option("OUT_DIR", options->out_dir, "the directory to write ISHULXML into")
      ->required();
  command->add_option("--dtd", options->dtd,
                      "export against this DTD instead of XmlExpNU.dtd, Xml_Exp.dtd or "
                      "Xml_Exp_SOST.dtd");
  // The returned option is kept so that --map-other-land can exclude it; giving both flags is
  // refused during parsing.
  auto* map = command->add_flag("--map", options->map, "with map (XML Export včetně mapy)");
  command
      ->add_flag("--map-other-land", options->map_other_land,
                 "with map and other land (XML Export včetně mapy a ost. pozemků)")
      ->excludes(map);
  command->add_option("--map-dir", options->map_dir,
                      "the map directory (default: MAPA in PLAN_DIR, or beside it)");
  // The values the window's lists offer; anything else is refused before the work starts.
  command->add_option("--odkor", options->odkor, "exported volumes without bark (V XML odkorněno)")
      ->capture_default_str();
  command
      ->add_option("--kat32e", options->kat32e,
                   "category 32e in the inductive felling limit (has no effect on the file)")
      ->capture_default_str();
  command
      ->add_option("--mzd-pod-80", options->mzd_pod_80_let,
                   "export soil-improving species under 80 years when a felling percentage "
                   "is given")
      ->capture_default_str();
  // Values outside the list are refused before the callback runs.
  command->add_option("--typ", options->typ_ishul, "ISLHC type year")
      ->capture_default_str()
      ->check(TypeYears());
  // A transform is used, not a check, because the validator rewrites the value to the list's item.
  command->add_option("--ku-datum", options->ku_datum, "date of the cadastral code list")
      ->capture_default_str()
      ->transform(CadastralListDates());
  command->callback([options] {
    // The flags exclude each other, so at most one is set; with neither set, the plain numeric
    // export is chosen.
    const shell::ExportKind kind = options->map_other_land ? shell::ExportKind::kWithMapAndOtherLand
                                   : options->map          ? shell::ExportKind::kWithMap
                                                           : shell::ExportKind::kNumerika;
    shell::ExportOptions export_options;
    export_options.plan_dir = platform::PathFromUtf8(options->plan_dir);
    export_options.map_dir = platform::PathFromUtf8(options->map_dir);
    export_options.out_dir = platform::PathFromUtf8(options->out_dir);
    export_options.typ_ishul = platform::Win1250FromUtf8(options->typ_ishul);
    export_options.ku_datum = platform::Win1250FromUtf8(options->ku_datum);
    export_options.mzd_pod_80_let = options->mzd_pod_80_let;
    export_options.odkor = options->odkor;
    // Without --dtd, this is an empty path.
    export_options.dtd_file = platform::PathFromUtf8(options->dtd);
    shell::ExportResult result;
    // The result is filled through the lambda's reference capture.
    RunCommand([&] { result = shell::ExportPlanDirectory(kind, export_options); });
    // The error text is printed whenever it is present, before the status is checked, so it also
    // shows alongside a successful summary.
    if (!result.error.empty()) Out().Error(platform::Utf8FromWin1250(result.error));
    // Any status other than kDone exits with code 1 and prints no summary.
    if (result.status != shell::CommandResult::kDone) throw CLI::RuntimeError(1);
    Out().Summary(Summary(result));
  });
}

}  // namespace

void AddExportCommands(CLI::App& app) {
  AddPlanExport(app);
  auto options = std::make_shared<SkeletonOptions>();
  CLI::App* skeleton = app.add_subcommand(
      "skeleton",
      "Write the empty skeleton of a DTD as {LHC}.xml with {LHC}.dtd and error.txt into "
      "OUTDIR/ISHULXML");
  skeleton->add_option("DTD", options->dtd, "the DTD that drives the skeleton")->required();
  skeleton->add_option("OUTDIR", options->out_dir, "the directory to write ISHULXML into")
      ->required();
  skeleton->add_option("--lhc", options->lhc_kod,
                       "the unit number that names the files (default: the DTD's name when it "
                       "is a number, else 0)");
  // Unlike export's --typ, this option has no list check, so any text is passed on.
  skeleton->add_option("--typ", options->typ_ishul, "ISLHC type year of the file")
      ->capture_default_str();
  skeleton->callback([options] {
    const std::filesystem::path dtd = platform::PathFromUtf8(options->dtd);
    // Without --lhc, the number comes from the DTD's file name; for example, "602.dtd" gives 602.
    const int lhc_kod = options->lhc_kod.value_or(NumberFromFileName(dtd));
    const shell::CommandResult result =
        shell::ExportSkeleton(dtd, platform::PathFromUtf8(options->out_dir), lhc_kod,
                              platform::Win1250FromUtf8(options->typ_ishul));
    if (result != shell::CommandResult::kDone) throw CLI::RuntimeError(1);
  });
}

}  // namespace lhx::cli
