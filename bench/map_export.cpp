// Times the export with map on the large plan's map (one area per stand group and land unit,
// about 55,000 areas): reading the map, then writing the exchange file of its stand groups
// with their polygons and the map's layers, and, in the same run, libxml2 parsing the file
// written. Reports processor times, the ratio of writing to parsing and the peak memory.
#include "islhc/map_export.h"

#include <fmt/format.h>
#include <libxml/parser.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "forest_map/forest_reading.h"
#include "forest_map/forest_units.h"
#include "forest_map/map_panel.h"
#include "framework/list_elements.h"
#include "islhc/export_lhc_xml.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "shell/main_tool.h"
#include "shell/register_all_classes.h"

namespace {

using lhx::TElement;
using lhx::TEntity;

// Processor time of the process: the machine is shared, so wall time says little.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(double start) {
  return CpuSeconds() - start;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

std::vector<TElement*> Units(TElement* parent) {
  std::vector<TElement*> units;
  for (TElement* child : static_cast<TEntity*>(parent)->Elements()) {
    if (dynamic_cast<lhx::forest_map::TForestUnit*>(child) != nullptr) units.push_back(child);
  }
  return units;
}

// The plan's levels as the map's hierarchy has them: each map unit answers for a plan unit
// with its number as the property of its level.
class HierarchyPlan : public lhx::islhc::ExportSupplier {
 public:
  HierarchyPlan(TElement* lhc_unit, TElement& lhc) : lhc_(lhc) {
    for (TElement* odd : Units(lhc_unit)) {
      Add("ODD", odd);
      for (TElement* dil : Units(odd)) {
        Add("DIL", dil);
        for (TElement* por : Units(dil)) {
          Add("POR", por);
          for (TElement* psk : Units(por)) Add("PSK", psk);
          End("PSK");
        }
        End("POR");
      }
      End("DIL");
    }
  }

  TElement* NextObject(const std::string& name) override {
    if (name == "LHC") return &lhc_;
    auto it = queues_.find(name);
    if (it == queues_.end()) return nullptr;
    auto& [items, at] = it->second;
    return at < items.size() ? items[at++] : nullptr;
  }

 private:
  void Add(const std::string& level, TElement* unit) {
    units_.push_back(std::make_unique<lhx::TDynamicProperties>());
    units_.back()->SetPropertyText(level, unit->GetName());
    queues_[level].first.push_back(units_.back().get());
  }
  void End(const std::string& level) { queues_[level].first.push_back(nullptr); }

  TElement& lhc_;
  std::vector<std::unique_ptr<lhx::TDynamicProperties>> units_;
  std::map<std::string, std::pair<std::vector<TElement*>, std::size_t>> queues_;
};

// The plan's levels over the map part of the shipped DTD.
std::string BenchDtd(const std::string& shipped) {
  std::ifstream in(shipped, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string dtd = text.str();
  return "<!ELEMENT DATAISLH (LHC)>\r\n<!ELEMENT LHC (ODD+, KBO*, KLO*, KPO*, KTO*)>\r\n"
         "<!ATTLIST LHC LHC_KOD CDATA #IMPLIED>\r\n<!ELEMENT ODD (DIL+)>\r\n"
         "<!ATTLIST ODD ODD CDATA #IMPLIED>\r\n<!ELEMENT DIL (POR+)>\r\n"
         "<!ATTLIST DIL DIL CDATA #IMPLIED>\r\n<!ELEMENT POR (PSK*)>\r\n"
         "<!ATTLIST POR POR CDATA #IMPLIED>\r\n<!ELEMENT PSK (PSK_OBRAZ)>\r\n"
         "<!ATTLIST PSK PSK CDATA #IMPLIED>\r\n" +
         dtd.substr(dtd.find("<!ELEMENT PSK_OBRAZ"));
}

}  // namespace

int main() {
  namespace pb = lhx::planbuilder;
  std::string pattern = (std::filesystem::temp_directory_path() / "lhx-bench-map-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path root = pattern;
  pb::WritePlanForms(pb::GeneratePlan(pb::LargePlanOptions()), root, {"map", "scripts"});

  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::shell::RegisterAllClasses();
  lhx::shell::ProgramSession session;
  session.StartUp({}, root.string());

  double start = CpuSeconds();
  lhx::forest_map::TTarvinnPanel panel;
  panel.SetLHCDir((root / "MAPA").string());
  panel.ReadForest();
  panel.BindHierarchy();
  const double read_seconds = Seconds(start);
  if (!panel.HasForest()) {
    fmt::print("the map was not read\n");
    return 1;
  }
  const double read_megabytes = PeakMegabytes();
  TElement* lhc_unit = panel.GetHierarchy()->GetElement(0);
  lhx::TDynamicProperties lhc;
  lhc.SetPropertyText("LHC_KOD", lhc_unit->GetName());
  HierarchyPlan plan(lhc_unit, lhc);

  const std::string dtd = (root / "602.dtd").string();
  std::ofstream(dtd, std::ios::binary) << BenchDtd(LHX_DATA_DIR "/Xml_Exp.dtd");
  const std::string xml = (root / "602.xml").string();
  start = CpuSeconds();
  {
    lhx::islhc::TExportLHC_XML writer;
    writer.SetXMLFileName(xml);
    writer.SetDTDFileName(dtd);
    writer.SetErrorFileName((root / "error.txt").string());
    writer.SetLHC(&lhc);
    writer.SetTarvinn(&panel);
    lhx::islhc::MapExportSupplier supplier(writer, plan, {});
    writer.SetSupplier(&supplier);
    writer.Export();
  }
  const double export_seconds = Seconds(start);
  const double export_megabytes = PeakMegabytes();

  start = CpuSeconds();
  xmlDocPtr doc = xmlReadFile(xml.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
  const double parse_seconds = Seconds(start);
  if (doc == nullptr) {
    fmt::print("libxml2 could not parse the file written\n");
    return 1;
  }
  xmlFreeDoc(doc);

  fmt::print("map read in {:.2f} s (peak memory then {:.0f} MB)\n", read_seconds, read_megabytes);
  fmt::print("export with map: {:.2f} s, file {} MB (peak memory then {:.0f} MB)\n", export_seconds,
             std::filesystem::file_size(xml) / (1024 * 1024), export_megabytes);
  fmt::print("libxml2 parsing the file: {:.2f} s; ratio export / parse {:.2f}\n", parse_seconds,
             export_seconds / parse_seconds);
  fmt::print("peak memory with libxml2's document {:.0f} MB\n", PeakMegabytes());
  std::filesystem::remove_all(root);
  return 0;
}
