// lhx-planbuilder: writes a forest plan in every source form the converter reads, with its
// map, from a recipe file or from a size and a seed; also writes the code lists.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "lhx_build_info.h"
#include "planbuilder/code_lists.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "planbuilder/plan_recipe.h"

namespace pb = lhx::planbuilder;

int main(int argc, char** argv) {
  CLI::App app{"lhx-planbuilder: writes a forest plan in every source form, with its map"};
  app.set_version_flag("--version", lhx::VersionLine("lhx-planbuilder"),
                       "print the version and exit");
  std::string out;
  std::string recipe;
  bool large = false;
  pb::GeneratorOptions options;
  std::vector<std::string> forms;
  std::string ciselnik;
  app.add_option("--out,-o", out, "root directory of the plan forms");
  app.add_option("--recipe,-r", recipe, "plan recipe file (name = value lines)");
  app.add_flag("--large", large, "the large plan: 500 compartments of 106 stand groups");
  app.add_option("--compartments", options.compartments, "number of compartments")
      ->check(CLI::Range(1, 5000));
  app.add_option("--groups", options.groups_per_compartment, "stand groups per compartment")
      ->check(CLI::Range(1, 2000));
  app.add_option("--seed", options.seed, "seed of the generator");
  bool situations = false;
  app.add_flag("--situations", situations,
               "add the situations of real plans the readers must handle (duplicates, old "
               "tables, unsorted FST files, split LHP160 files, ...)");
  app.add_option("--forms", forms,
                 "forms to write (default all): rux98 rux97 phs ciselnik fst97 fst98 fst2000 "
                 "lhp160 map scripts");
  app.add_option("--ciselnik", ciselnik, "only write the code lists into this directory");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // 0 after --help or --version, 2 for wrong usage.
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    // --ciselnik overrides everything else: it writes the code lists with no units given, so
    // SEZLHC00.DB gets the sample unit, and it ignores --out and every plan option.
    if (!ciselnik.empty()) {
      auto files = pb::WriteCodeLists(ciselnik);
      std::cerr << fmt::format("{} code lists written to {}\n", files.size(), ciselnik);
      return 0;
    }
    if (out.empty()) {
      std::cerr << "lhx-planbuilder: --out is required\n";
      return 2;
    }
    // A recipe replaces all options, including --compartments, --groups, --seed and --large given
    // on the command line. Without a recipe, --large likewise overrides those three.
    if (!recipe.empty()) {
      auto parsed = pb::ReadRecipeFile(recipe);
      if (!parsed.ok) {
        std::cerr << parsed.error << "\n";
        return 1;
      }
      options = parsed.options;
    } else if (large) {
      options = pb::LargePlanOptions();
    }
    // The flag can only turn situations on; a recipe that enables them keeps them enabled without
    // the flag.
    options.situations = options.situations || situations;
    pb::PlanDescription plan = pb::GeneratePlan(options);
    pb::PlanCounts c = pb::CountPlan(plan);
    std::cerr << fmt::format(
        "plan {}: {} compartments, {} sub-compartments, {} stands, {} stand groups, {} storeys, {} "
        "species, "
        "{} land units\n",
        plan.unit.code, c.compartments, c.parts, c.stands, c.groups, c.storeys, c.species,
        c.land_units);
    // An empty forms list is passed through as given; the help text states that it means all
    // forms. Each written form is reported with its directory and time.
    for (const auto& w : pb::WritePlanForms(plan, out, forms))
      std::cerr << fmt::format("{:8} {} ({:.2f} s)\n", w.name, w.directory.string(), w.seconds);
  } catch (const std::exception& e) {
    std::cerr << "lhx-planbuilder: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
