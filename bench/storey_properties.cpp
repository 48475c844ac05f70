// Reads every computed property of every storey of a plan as large as the large plan of the
// plan builder. The plan is built by code one compartment at a time, as the workspace holds
// it (adding the next compartment frees the previous one); only the reads are timed.
// Usage: bench_storey_properties [COMPARTMENTS]  (default 500)
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/class_registry.h"
#include "plan_model/compartment.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"

namespace {

using namespace lhx;
using Clock = std::chrono::steady_clock;

// Each compartment gets 106 groups; with four groups per stand that makes 27 stands (106 / 4
// rounded up), and the last stand holds only groups 104 and 105.
constexpr int kGroupsPerCompartment = 106;
constexpr int kGroupsPerStand = 4;
// Species codes are picked as (g + e + s) % 8, so the three species of one storey are always three
// consecutive, different entries of this list.
const char* const kSpecies[] = {"SM", "BK", "DB", "BO", "MD", "JD", "BR", "OL"};

// Setting "NovyPrvek" is followed at once by reading the set's current member (AktualniPrvek), so
// the member just added must be the current one. The key is then also written to the member's own
// key property.
TElement& NewMember(TLesniMnozina& set, const std::string& key, const char* key_property) {
  set.SetPropertyText("NovyPrvek", key);
  TElement& member = *set.AktualniPrvek();
  member.SetPropertyText(key_property, key);
  return member;
}

// One compartment: stands of four groups, each group with one to three storeys of three
// species with stocks, thinning and renewal.
void BuildCompartment(TLHC& unit, int number, int& storeys) {
  // The compartment's key is its number as text, and each compartment gets a single
  // sub-compartment "A".
  auto& compartment =
      static_cast<TOddeleni&>(NewMember(*unit.OddeleniMN(), std::to_string(number), "ODD"));
  auto& sub = static_cast<TDilec&>(NewMember(*compartment.DilecMN(), "A", "DIL"));
  for (int g = 0; g < kGroupsPerCompartment; ++g) {
    // A new stand starts at every fourth group. The groups in between go to the stand made last,
    // taken back as the stand set's current member.
    if (g % kGroupsPerStand == 0) {
      NewMember(*sub.PorostMN(), std::to_string(g / kGroupsPerStand + 1), "POR");
    }
    auto& stand = static_cast<TPorost&>(*sub.PorostMN()->AktualniPrvek());
    auto& group = static_cast<TPorostniSkupina&>(
        NewMember(*stand.PorostniSkupinaMN(), std::to_string(g % kGroupsPerStand + 1), "PSK"));
    // The group area cycles through seven values from 0.50 to 2.30 in steps of 0.30: g = 3 gives
    // 0.5 + 3 * 0.3 = 1.40.
    group.SetPropertyText("PSK_P", fmt::format("{:.2f}", 0.5 + (g % 7) * 0.3));
    group.SetPropertyText("LT", "5S1");
    // There are one to three storeys, shifting with compartment and group: compartment 1, group 0
    // gives 1 + 1 % 3 = 2 storeys.
    const int layers = 1 + (number + g) % 3;
    for (int e = 0; e < layers; ++e) {
      auto& storey = static_cast<TEtaz&>(NewMember(*group.EtazMN(), std::to_string(e + 1), "ETAZ"));
      // The age stays within 20..139, because (g * 7 + e * 30) % 120 lies in 0..119.
      storey.SetPropertyInt("VEK", 20 + ((g * 7 + e * 30) % 120));
      storey.SetPropertyInt("ZAKM", 6 + (g + e) % 5);
      storey.SetPropertyInt("OBMYTI", 100);
      storey.SetPropertyInt("OBN_DOBA", 30);
      // TO_P here and DR_TO below are nonzero only on the first storey (e == 0).
      storey.SetPropertyText("TO_P", e == 0 ? "0.2" : "0");
      storey.SetPropertyText("TV_P", "0.3");
      // The three species shares add up to 100.
      const int shares[] = {50, 30, 20};
      for (int s = 0; s < 3; ++s) {
        TElement& species = NewMember(*storey.DrevinaMN(), kSpecies[(g + e + s) % 8], "DR_ZKR");
        species.SetPropertyInt("ZAST", shares[s]);
        species.SetPropertyInt("BON_A", 24 + (g + s) % 10);
        species.SetPropertyInt("TLOUSTKA", 12 + (g + e * 5 + s) % 30);
        species.SetPropertyInt("VYSKA", 10 + (g + s) % 20);
        species.SetPropertyInt("DR_ZAS_HA", 150 + (g * 13 + s) % 250);
        species.SetPropertyInt("DR_ZAS_CEL", 100 + (g * 17 + s) % 400);
        species.SetPropertyInt("N_ProcentoTV", 8);
        species.SetPropertyInt("DR_TO", e == 0 ? 40 : 0);
      }
      // This counts the storeys of all compartments built so far; main divides the read time by
      // it.
      ++storeys;
    }
  }
}

// Every readable property that the storey class computes (read only, or not a stored field).
std::vector<const PropertyDef*> ComputedProperties() {
  std::vector<const PropertyDef*> computed;
  const ClassInfo& storey = TEtaz::StaticClass();
  // The scan starts just past the property named "LastIndex"; the properties before it are never
  // considered.
  const int first = storey.IndexOf("LastIndex") + 1;
  const auto& properties = storey.Properties();
  for (size_t i = static_cast<size_t>(first); i < properties.size(); ++i) {
    const PropertyDef* p = properties[i];
    // A property is kept only if it has a reader and no writer and is not of kind tkClass, so any
    // property that can be written is left out.
    if (p->HasReader() && p->kind != PropKind::tkClass && !p->HasWriter()) {
      computed.push_back(p);
    }
  }
  return computed;
}

}  // namespace

int main(int argc, char** argv) {
  // std::atoi gives 0 for text that is not a number, and then no compartment is built.
  const int compartments = argc > 1 ? std::atoi(argv[1]) : 500;
  // Classes must be registered before ComputedProperties reads the storey class information and
  // before any element is made.
  RegisterFrameworkClasses();
  RegisterPlanModelClasses();
  const std::vector<const PropertyDef*> computed = ComputedProperties();
  TLHC unit;
  int storeys = 0;
  long reads = 0;
  size_t text_bytes = 0;
  double seconds = 0;
  // Compartments are built and read in turns. Only the compartment just built is read, reached as
  // the current member of the compartment set.
  for (int c = 1; c <= compartments; ++c) {
    BuildCompartment(unit, c, storeys);
    auto& compartment = static_cast<TOddeleni&>(*unit.OddeleniMN()->AktualniPrvek());
    // The clock starts after building, so seconds sums only the read time of each compartment.
    const auto start = Clock::now();
    for (TElement* sub : compartment.DilecMN()->Members()) {
      for (TElement* stand : static_cast<TDilec*>(sub)->PorostMN()->Members()) {
        for (TElement* g : static_cast<TPorost*>(stand)->PorostniSkupinaMN()->Members()) {
          // Storeys are taken from the group's Etaze() list rather than from its storey set.
          for (TEtaz* storey : static_cast<TPorostniSkupina*>(g)->Etaze()) {
            for (const PropertyDef* p : computed) {
              // The text lengths are summed and printed, so every read has a result that is used.
              text_bytes += storey->GetPropertyText(p->name).size();
              ++reads;
            }
          }
        }
      }
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  fmt::print("{} compartments, {} storeys, {} computed properties per storey, {} reads\n",
             compartments, storeys, computed.size(), reads);
  fmt::print("reading: {:.3f} s, {:.1f} us per storey, {:.2f} us per property ({} bytes)\n",
             seconds, seconds * 1e6 / storeys, seconds * 1e6 / reads, text_bytes);
  return 0;
}
