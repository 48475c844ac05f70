// A world with the map classes registered, the layer description of a start script in its
// object model, and a map panel; maps are read from the sample plan or from blocks written
// here with the plan builder.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "forest_map/forest_reading.h"
#include "forest_map/forest_units.h"
#include "forest_map/map_panel.h"
#include "forest_map/register_forest_map.h"
#include "planbuilder/attribute_table_writer.h"
#include "planbuilder/block_files.h"
#include "scripts/script_test_support.h"
#include "support/temp_directory.h"
#include "vector_import/register_vector_import.h"

namespace lhx::testing {

class ForestMapTest : public ScriptTest {
 protected:
  ForestMapTest() {
    RegisterVectorImportClasses();
    forest_map::RegisterForestMapClasses();
  }

  // Runs the lines of a start script, which leave "DATAMODEL" in the object model.
  void RunStartScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    Run(lines);
  }

  // Reads the map directory through the panel and binds its hierarchy.
  forest_map::TTarvinnPanel& ReadMap(const std::string& directory) {
    panel_.SetLHCDir(directory);
    panel_.ReadForest();
    panel_.BindHierarchy();
    return panel_;
  }

  // One line per unit, indented by its level: the name and, for a stand group, the number
  // of its areas.
  static std::string Outline(TEntity& entity, int level = 0) {
    std::ostringstream out;
    for (TElement* child : entity.Elements()) {
      auto* unit = dynamic_cast<forest_map::TForestUnit*>(child);
      if (unit == nullptr) continue;
      out << std::string(level * 2, ' ') << unit->GetName();
      if (auto* group = dynamic_cast<forest_map::TPorostniSkupina*>(unit)) {
        out << " (" << group->Areas()->GetCount() << ")\n";
      } else {
        out << "\n" << Outline(*unit, level + 1);
      }
    }
    return out.str();
  }

  forest_map::TTarvinnPanel panel_;
};

// The designation of one detail area: LHC, ODDELENI, DILEC, POROST, SKUPINA.
using Designation = std::vector<std::string>;

// Writes DET.BLK under `directory`: one square area of 100 m per designation, in a row, all of
// kind 12, with the attribute table P0012.DBF.
inline void WriteDetailBlock(const std::string& directory, const std::vector<Designation>& areas) {
  planbuilder::Block block("DET.BLK");
  std::vector<planbuilder::AttributeRecord> records;
  for (size_t i = 0; i < areas.size(); ++i) {
    const double x0 = 1000 + 100.0 * i, x1 = x0 + 100;
    const int number = static_cast<int>(i + 1);
    planbuilder::BlockLine ring;
    ring.kind = 1;
    ring.coords = {{x0, 1000}, {x1, 1000}, {x1, 1100}, {x0, 1100}, {x0, 1000}};
    ring.left_area = number;
    ring.next_forward = number;
    ring.next_backward = number;
    block.lines.push_back(ring);
    planbuilder::BlockArea area;
    area.kind = 12;
    area.line = number;
    area.reference = {x0 + 50, 1050};
    area.size = 10000;
    area.min_c1 = x0;
    area.max_c1 = x1;
    area.min_c2 = 1000;
    area.max_c2 = 1100;
    block.areas.push_back(area);
    records.push_back({number, areas[i]});
  }
  planbuilder::WriteBlock(directory, block);
  planbuilder::WriteAttributeTable(directory + "/DET.BLK/P0012.DBF",
                                   {{"LHC", 'C', 6},
                                    {"ODDELENI", 'C', 4},
                                    {"DILEC", 'C', 3},
                                    {"POROST", 'C', 3},
                                    {"SKUPINA", 'C', 5}},
                                   records);
}

}  // namespace lhx::testing
