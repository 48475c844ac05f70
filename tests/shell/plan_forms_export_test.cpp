// One generated plan written as Paradox 1998 tables, as the standard's FST files of the 1998,
// 2000 and 1997 layouts and as LHP160 record files exports to exchange files that agree on the
// compartment tree (compartment, sub-compartment, stand, group, storey, species,
// afforestation, damage) and on its values, except where a form lacks a value or stamps its
// own: those differences are listed below.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "islhc/xml_reader.h"
#include "plan_sources/workspace.h"
#include "planbuilder/plan_builder.h"
#include "planbuilder/plan_generator.h"
#include "platform/scripted_ui.h"
#include "shell/export_commands.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"
#include "support/temp_directory.h"

namespace lhx::shell {
namespace {

// A value that may differ (`attribute`), or, with "#later", elements of the tag after the
// first among their siblings that the form does not hold, or, with "#position", elements
// of the tag named differently by the form and matched by their order. With `became`, the
// value may differ only by becoming that value.
struct Difference {
  const char* forms;
  const char* tag;
  const char* attribute;
  const char* became = nullptr;
};

// What the FST files have no column for.
#define LACKED_BY_FST(forms)                                                                       \
  {forms, "POR", "CIL_HS"}, {forms, "POR", "DRUH_POZ"}, {forms, "PSK", "HOSP_TVAR"},               \
      {forms, "PSK", "Terenni_skupina"}, {forms, "PSK", "SKUPPARC"},                               \
      {forms, "ETZ", "EKOL_HOD"}, {forms, "ETZ", "Rok_zjisteni_zasoby"}, {forms, "DRV", "DR_CBP"}, \
      {forms, "DRV", "METODA_ZJISTENI_PRIRUSTU"}, {forms, "DRV", "PLOCHA_DREVINY"},                \
      {forms, "DRV", "POCET_KMENU"}, {forms, "DRV", "POC_JEHL"},                                   \
      {forms, "DRV", "VYCETNI_ZAKLADNA"}, {forms, "DRV", "Vi"}, {forms, "DRV", "ZPZADZAS"},        \
      {forms, "DRV", "DR_STAV_ZPRAC"}, {forms, "ZAL", "ZpZadZal"},

const Difference kDifferences[] = {
    LACKED_BY_FST("FST98 FST2000 FST97")
    // Both forms hold the same values, which the tables' reading changes and the text files'
    // reading keeps: a terrain type "0" is read as empty from the tables, and an office code
    // from 100000 to 199999 beside a six-digit cadastre becomes the cadastre's ORP code.
    {"FST98 FST2000 FST97", "PSK", "TER_TYP", "0"},
    {"FST98 FST2000 FST97", "PSK", "LES_URAD", "107207"},
    // A stand's one ZVL_STATUT column names its first special statute only.
    {"FST98 FST2000 FST97", "POR", "ZVL_STATUT"},
    // The forest managers' licences come from the office's table of managers, which the text
    // files do not carry.
    {"FST98 FST2000 FST97", "POR", "OLH_LIC"},
    // The 1997 layout has no unit file and no owners' names.
    {"FST97", "LHC", "*"},
    {"FST97", "POR", "MAJ_NAZ"},
    // Other land of the 1997 layout has no stand column: it lies under a stand "-".
    {"FST97", "POR", "#extra"},
    // The files stamp their origin.
    {"FST98 FST2000 FST97 LHP160", "LHC", "PUVOD_DAT"},
    // LHP160 records hold the unit number and name only, the first storey only, and name
    // stands by letters.
    {"LHP160", "LHC", "*"},
    {"LHP160", "POR", "#position"},
    {"LHP160", "ETZ", "#position"},
    {"LHP160", "ETZ", "#later"},
    // Of the rest, LHP160 records are compared on areas, ages, shares and volumes only: their
    // fixed-width fields pad texts and hold few of the codes.
    {"LHP160", "*", "#measures"},
    // A record holds one area of its stand group, the counted one, which the reading gives
    // to the group's three areas and to the storey's reduced and stocked areas: a measured
    // area or a storey's reduced area that differs from it is lost.
    {"LHP160", "PSK", "PSK_V"},
    {"LHP160", "ETZ", "ETAZ_PP"},
    // A record holds a species' total volume in whole cubic metres; the volume per hectare is
    // worked out from it and the group's area, which rounds small groups' volumes.
    {"LHP160", "DRV", "DR_ZAS_HA"},
    // Records of a storey without species are afforestation lines, which the records mark by
    // an age of 0: such a storey's age is lost.
    {"LHP160", "ETZ", "VEK", "0"},
};

// The areas, ages, shares and volumes of the tree.
const std::set<std::string> kMeasures = {"PSK_P0",    "PSK_V", "PSK_P",    "ETAZ_PP",
                                         "ETAZ_PS",   "VEK",   "ZAST",     "ZAS_TAB_HA",
                                         "DR_ZAS_HA", "ZAL_P", "ZAL_DR_P", "POSKOZ_R"};

bool Listed(const std::string& form, const std::string& tag, const std::string& attribute,
            const char* value = nullptr) {
  for (const Difference& d : kDifferences) {
    const std::string forms = std::string(" ") + d.forms + " ";
    if (forms.find(" " + form + " ") == std::string::npos) continue;
    const std::string what = d.attribute;
    if (what == "#measures" && attribute[0] != '#' && !kMeasures.contains(attribute)) return true;
    if (d.became != nullptr && (value == nullptr || d.became != std::string(value))) continue;
    if (tag == d.tag && (attribute == what || what == "*")) return true;
  }
  return false;
}

// The compared elements of an exchange file, in file order, each with its path of
// designations from the unit down.
struct Node {
  std::string tag;
  std::map<std::string, std::string> values;
  std::vector<Node> children;
};

class TreeReader : public islhc::XmlHandler {
 public:
  Node root;
  bool StartElement(const islhc::XmlStartTag& tag) override {
    static const std::map<std::string_view, size_t> kLevels = {{"LHC", 0}, {"ODD", 1}, {"DIL", 2},
                                                               {"POR", 3}, {"PSK", 4}, {"ETZ", 5},
                                                               {"DRV", 6}, {"ZAL", 6}, {"POS", 7}};
    auto level = kLevels.find(tag.name);
    if (level == kLevels.end()) return true;
    stack_.resize(level->second);
    Node* parent = stack_.empty() ? &root : stack_.back();
    Node& node = parent->children.emplace_back();
    node.tag = tag.name;
    for (const auto& a : tag.attributes) node.values[std::string(a.name)] = a.value;
    stack_.push_back(&node);
    return true;
  }
  void Progress(size_t, size_t) override {}

 private:
  std::vector<Node*> stack_;
};

std::string KeyOf(const Node& node) {
  static const std::map<std::string, std::string> kKeys = {
      {"ODD", "ODD"},  {"DIL", "DIL"},    {"POR", "POR"},    {"PSK", "PSK"},
      {"ETZ", "ETAZ"}, {"DRV", "DR_ZKR"}, {"ZAL", "ZAL_DR"}, {"POS", "POSKOZ_D"}};
  auto key = kKeys.find(node.tag);
  return key == kKeys.end() ? std::string() : node.values.at(key->second);
}

void Compare(const std::string& form, const Node& paradox, const Node& other,
             const std::string& path) {
  for (const auto& [name, value] : paradox.values) {
    auto found = other.values.find(name);
    if (found != other.values.end() && found->second == value) continue;
    if (!Listed(form, paradox.tag, name,
                found == other.values.end() ? nullptr : found->second.c_str()))
      ADD_FAILURE() << form << " " << path << " " << name << ": \"" << value << "\" became \""
                    << (found == other.values.end() ? "(none)" : found->second) << "\"";
  }
  // Children matched by tag and designation (and occurrence), or by position where listed.
  std::map<std::string, int> seen;
  std::map<std::string, std::vector<const Node*>> theirs;
  for (const Node& child : other.children) {
    const bool by_position = Listed(form, child.tag, "#position");
    theirs[child.tag + "=" + (by_position ? "" : KeyOf(child))].push_back(&child);
  }
  std::map<std::string, size_t> taken;
  std::set<std::string> tags;
  for (const Node& child : paradox.children) {
    const bool by_position = Listed(form, child.tag, "#position");
    const std::string key = child.tag + "=" + (by_position ? "" : KeyOf(child));
    const size_t index = taken[key]++;
    const bool later = !tags.insert(child.tag).second;
    const std::string child_path = path + "/" + child.tag + "=" + KeyOf(child);
    if (index < theirs[key].size()) {
      Compare(form, child, *theirs[key][index], child_path);
    } else if (!(later && Listed(form, child.tag, "#later"))) {
      ADD_FAILURE() << form << ": missing " << child_path;
    }
  }
  for (const auto& [key, nodes] : theirs) {
    if (nodes.size() > taken[key] && !Listed(form, key.substr(0, key.find('=')), "#extra"))
      ADD_FAILURE() << form << ": extra " << path << "/" << key;
  }
}

Node Export(const platform::ScriptedUi& ui, const std::string& plan_dir,
            const std::string& out_dir) {
  TLesniCelek workspace;
  EXPECT_TRUE(OpenPlanDirectory(workspace, plan_dir)) << plan_dir;
  PlanExportWorkspace exporting(workspace);
  ExportOptions options;
  options.out_dir = out_dir;
  options.dtd_directory = LHX_DATA_DIR;
  EXPECT_EQ(RunExport(ExportKind::kNumerika, exporting, options), CommandResult::kDone)
      << (ui.messages.empty() ? std::string() : ui.messages.back());
  TreeReader reader;
  EXPECT_TRUE(islhc::ReadXmlFile(out_dir + "/ISHULXML/602.xml", reader).opened) << plan_dir;
  return reader.root;
}

TEST(PlanFormsExport, EveryFormExportsTheSameTree) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  RegisterAllClasses();
  testing::TempDirectory temp;
  planbuilder::GeneratorOptions options;
  options.compartments = 3;
  options.groups_per_compartment = 12;
  options.seed = 21;
  planbuilder::WritePlanForms(planbuilder::GeneratePlan(options), temp.path(),
                              {"rux98", "phs", "ciselnik", "fst98", "fst2000", "fst97", "lhp160"});
  const Node paradox = Export(ui, temp / "PLAN98", temp / "out_PLAN98");
  ASSERT_EQ(paradox.children.size(), 1u);
  ASSERT_EQ(paradox.children[0].children.size(), 3u);  // the compartments
  for (const char* form : {"FST98", "FST2000", "FST97", "LHP160"}) {
    const Node other = Export(ui, temp / form, temp / (std::string("out_") + form));
    Compare(form, paradox, other, "");
  }
}

}  // namespace
}  // namespace lhx::shell
