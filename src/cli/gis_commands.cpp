/*
 * Registers two subcommands on the CLI11 app. "gis" converts the typed UTF-8 paths to platform
 * paths, runs the map export and reports its counts. "validate" checks an exchange file and prints
 * each finding as the check produces it. Each callback captures a shared object that holds its
 * option values, so the values outlive AddGisCommands and parsing fills them before the callback
 * runs. Texts from the shell side are converted from Windows-1250 to UTF-8 before printing. A
 * failure throws CLI::RuntimeError(1), which main turns into exit status 1.
 */
#include "cli/gis_commands.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/terminal.h"
#include "gis/geopackage_writer.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "shell/gis_command.h"
#include "shell/validate_command.h"

namespace lhx::cli {

namespace {

// The arguments as typed (UTF-8).
struct GisArguments {
  std::string source;
  std::string out;
  // Stays empty when --map-dir is not given, and is converted to a path like the other two values.
  std::string map_dir;
};

// The output formats by extension, refused before any work as wrong usage.
CLI::Validator GisFileNames() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        // The name is checked in its Windows-1250 form. An empty return accepts the value; any
        // other string becomes CLI11's error, so parsing stops as wrong usage (exit 2 in main)
        // before the callback runs.
        if (gis::IsGisFileName(platform::Win1250FromUtf8(value))) return {};
        return value + ": the extension names no format lhx writes (.gpkg, .shp, .geojson, .fgb)";
      },
      "{*.gpkg,*.shp,*.geojson,*.fgb}");
}

}  // namespace

void AddGisCommands(CLI::App& app) {
  // Held by shared_ptr because the callback runs after this function returns; a local struct would
  // be gone by then.
  auto gis_options = std::make_shared<GisArguments>();
  CLI::App* gis = app.add_subcommand(
      "gis",
      "Write the plan's map in EPSG:5514 (stand groups, land units, the free map objects and "
      "the plan levels as tables) as a GeoPackage, or as one ESRI Shapefile, GeoJSON or "
      "FlatGeobuf file per layer: the stand groups in OUT, every other layer in "
      "OUT's name + _LAYER");
  gis->add_option("SOURCE", gis_options->source,
                  "a plan directory (its map in MAPA in it or beside it) or an exchange file "
                  "with map")
      ->required();
  gis->add_option("OUT", gis_options->out,
                  "the file to write; its extension chooses the format: .gpkg, .shp, .geojson, "
                  ".fgb")
      ->required()
      ->check(GisFileNames());
  gis->add_option("--map-dir", gis_options->map_dir,
                  "the plan's map directory, when it is not MAPA in or beside the plan "
                  "directory");
  gis->callback([gis_options] {
    shell::GisOptions options;
    options.source = platform::PathFromUtf8(gis_options->source);
    options.out = platform::PathFromUtf8(gis_options->out);
    options.map_dir = platform::PathFromUtf8(gis_options->map_dir);
    const gis::GisExportResult result = shell::RunGis(options);
    // The reports are printed even when the export failed, and before its error line.
    for (const std::string& report : result.reports) {
      Out().Message(platform::Utf8FromWin1250(report));
    }
    if (!result.written) {
      Out().Error(platform::Utf8FromWin1250(result.error));
      // Main catches this, shows the messages that --quiet held back, and returns 1.
      throw CLI::RuntimeError(1);
    }
    Out().Summary(fmt::format("{} layers, {} features, {} stand groups written to {}",
                              result.layers, result.features, result.stand_groups,
                              gis_options->out));
  });

  auto file = std::make_shared<std::string>();
  CLI::App* validate = app.add_subcommand(
      "validate",
      "Check an exchange file against the DTD it names and lhx's rules (keys, storey areas, "
      "closed rings); each finding with its line");
  validate->add_option("FILE", *file, "the exchange file")->required();
  validate->callback([file] {
    // Errors always show; warnings as the program's other messages (kept back when quiet).
    auto print = [&](const islhc::ValidationFinding& finding) {
      const std::string text = fmt::format(
          "{}{}: {}{}", *file, finding.line > 0 ? ":" + std::to_string(finding.line) : "",
          finding.warning ? "warning: " : "", platform::Utf8FromWin1250(finding.text));
      if (finding.warning) {
        Out().Message(text);
      } else {
        Out().Error(text);
      }
    };
    const islhc::ValidationResult result =
        shell::RunValidate({platform::PathFromUtf8(*file), print});
    if (!result.opened) {
      // The file could not be read, so there is no summary, only this error.
      Out().Error(*file + ": " + platform::Utf8FromWin1250(result.problem));
      throw CLI::RuntimeError(1);
    }
    const std::string summary =
        fmt::format("{}: {}, {} errors, {} warnings", *file, result.Valid() ? "valid" : "not valid",
                    result.errors, result.warnings);
    if (result.Valid()) {
      Out().Summary(summary);
    } else {
      // An invalid result's summary goes out as an error so that it still shows under --quiet.
      Out().Error(summary);
    }
    if (!result.Valid()) throw CLI::RuntimeError(1);
  });
}

}  // namespace lhx::cli
