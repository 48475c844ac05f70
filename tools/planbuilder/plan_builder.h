// Writes one plan description in every source form under one root directory:
//
//   ROOT/PLAN98     1998 Paradox plan directory        ROOT/FST97, FST98, FST2000  FST files
//   ROOT/PLAN97     1997 Paradox plan directory        ROOT/LHP160                 record files
//                                                       (with their .tlh descriptions)
//   ROOT/PHS        shared planning tables, phs.ini    ROOT/MAPA                   map blocks
//   ROOT/ciselnik   code lists                         ROOT/SysReg.Ksl, Model.Ksl  start scripts
//
// PHS is the sibling of both Paradox plan directories, as the plan program expects.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "planbuilder/plan_writer.h"

namespace lhx::planbuilder {

struct WrittenForm {
  std::string name;                 // the writer's name
  std::filesystem::path directory;  // where it wrote
  double seconds = 0;
};

// The writers of every form with the subdirectory each writes into.
std::vector<std::pair<std::unique_ptr<PlanWriter>, std::string>> AllWriters();

// Runs the writers whose names are in `forms` (all when empty) under `root`.
std::vector<WrittenForm> WritePlanForms(const PlanDescription& plan,
                                        const std::filesystem::path& root,
                                        const std::vector<std::string>& forms = {});

}  // namespace lhx::planbuilder
