/*
 * Runs the gis command. RunGis turns the option paths into the program's text form and hands
 * gis::ExportGis a callback, ExportPlanForGis. That callback exports a plan directory as numeric
 * data and answers the written exchange file's path for the GIS export to read.
 */
#include "shell/gis_command.h"

#include "framework/world.h"
#include "platform/file_system.h"
#include "shell/export_commands.h"

namespace lhx::shell {

gis::GisExportResult RunGis(const GisOptions& options) {
  gis::GisSourceOptions source_options;
  source_options.map_directory = platform::FromFsPath(options.map_dir);
  source_options.export_plan = ExportPlanForGis;
  return gis::ExportGis(platform::FromFsPath(options.source), platform::FromFsPath(options.out),
                        source_options);
}

std::string ExportPlanForGis(const std::string& plan_directory, const std::string& out_directory) {
  std::string file;
  RunCommand([&] {
    ExportOptions options;
    options.plan_dir = platform::ToFsPath(plan_directory);
    options.out_dir = platform::ToFsPath(out_directory);
    const ExportResult result = ExportPlanDirectory(ExportKind::kNumerika, options);
    if (result.status == CommandResult::kDone) {
      // The file is named after the unit's number, so code 1234 gives {directory}/1234.xml. Any
      // other status leaves `file` empty.
      file = platform::FromFsPath(result.directory / (std::to_string(result.lhc_kod) + ".xml"));
    }
  });
  return file;
}

}  // namespace lhx::shell
