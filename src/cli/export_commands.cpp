#include "cli/export_commands.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/text_utils.h"
#include "platform/text_encoding.h"
#include "shell/export_commands.h"

namespace lhx::cli {

namespace {

struct SkeletonOptions {
  std::string dtd;
  std::string out_dir;
  std::optional<int> lhc_kod;
  std::string typ_ishul = "2005";
};

// The unit number when the DTD's own name is one ("602.dtd"), otherwise 0.
int NumberFromFileName(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  return !stem.empty() && IsAllDigits(stem) && stem.size() < 10 ? std::stoi(stem) : 0;
}

}  // namespace

void AddExportCommands(CLI::App& app) {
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
  skeleton->add_option("--typ", options->typ_ishul, "ISLHC type year of the file")
      ->capture_default_str();
  skeleton->callback([options] {
    const std::string dtd = platform::Win1250FromUtf8(options->dtd);
    const int lhc_kod = options->lhc_kod.value_or(NumberFromFileName(options->dtd));
    const shell::CommandResult result =
        shell::ExportSkeleton(dtd, platform::Win1250FromUtf8(options->out_dir), lhc_kod,
                              platform::Win1250FromUtf8(options->typ_ishul));
    if (result != shell::CommandResult::kDone) throw CLI::RuntimeError(1);
  });
}

}  // namespace lhx::cli
