/*
 * Runs a chosen set of plan writers over one plan description, each writer in its own subdirectory
 * of a root. The writers are created fresh by AllWriters on every call. Each run is timed and
 * reported as a WrittenForm.
 */
#include "planbuilder/plan_builder.h"

#include <algorithm>
#include <chrono>

#include "planbuilder/ciselnik_writer.h"
#include "planbuilder/fst_writer.h"
#include "planbuilder/lhp160_writer.h"
#include "planbuilder/map_writer.h"
#include "planbuilder/phs_writer.h"
#include "planbuilder/rux97_writer.h"
#include "planbuilder/rux98_writer.h"
#include "planbuilder/start_scripts_writer.h"

namespace lhx::planbuilder {

// The start-script writer has an empty subdirectory, so it writes straight into the root. The FST
// writer appears three times, once for each layout.
std::vector<std::pair<std::unique_ptr<PlanWriter>, std::string>> AllWriters() {
  std::vector<std::pair<std::unique_ptr<PlanWriter>, std::string>> w;
  w.emplace_back(std::make_unique<Rux98Writer>(), "PLAN98");
  w.emplace_back(std::make_unique<Rux97Writer>(), "PLAN97");
  w.emplace_back(std::make_unique<PhsWriter>(), "PHS");
  w.emplace_back(std::make_unique<CiselnikWriter>(), "ciselnik");
  w.emplace_back(std::make_unique<FstWriter>(FstLayout::k1997), "FST97");
  w.emplace_back(std::make_unique<FstWriter>(FstLayout::k1998), "FST98");
  w.emplace_back(std::make_unique<FstWriter>(FstLayout::k2000), "FST2000");
  w.emplace_back(std::make_unique<Lhp160Writer>(), "LHP160");
  w.emplace_back(std::make_unique<MapWriter>(), "MAPA");
  w.emplace_back(std::make_unique<StartScriptsWriter>(), "");
  return w;
}

std::vector<WrittenForm> WritePlanForms(const PlanDescription& plan,
                                        const std::filesystem::path& root,
                                        const std::vector<std::string>& forms) {
  std::vector<WrittenForm> written;
  for (auto& [writer, subdirectory] : AllWriters()) {
    // Writers are selected by Name(), not by subdirectory; for example, the PHS writer is selected
    // by "phs".
    if (!forms.empty() && std::find(forms.begin(), forms.end(), writer->Name()) == forms.end())
      continue;
    // Only the Write call falls inside the timed span, measured with steady_clock.
    auto start = std::chrono::steady_clock::now();
    std::filesystem::path dir = subdirectory.empty() ? root : root / subdirectory;
    writer->Write(plan, dir);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    written.push_back({writer->Name(), dir, seconds});
  }
  return written;
}

}  // namespace lhx::planbuilder
