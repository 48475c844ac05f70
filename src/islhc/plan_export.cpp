/*
 * Answers the plan's element stream level by level from a table of rules, each level keeping a
 * cursor over the items of its parent's current item. Answering an item resets the cursors of the
 * levels beneath it, so their next call reloads from the new parent. Code-list levels load from
 * the container and are only reset by ResetCursors, which also rearms the first compartment and
 * clears the totals. Compartments bypass the table: NextCompartment walks the workspace's own
 * stream, counts what it answers and resets the cursors that depend on the compartment.
 */
#include "islhc/plan_export.h"

#include <initializer_list>

#include "framework/text_utils.h"
#include "plan_model/afforestation.h"
#include "plan_model/code_list_container.h"
#include "plan_model/compartment.h"
#include "plan_model/land_units.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "plan_sources/workspace.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::islhc {

namespace {

using Level = PlanExport::Level;

// How a level moves: its element name, the level whose current item holds its items (none:
// the code-list container), the levels its answer starts over, and whether it starts over
// itself once exhausted (otherwise it stays on its last item).
struct LevelRule {
  const char* element;
  // A Level index, or one of the negative sentinels below, which no Level can equal.
  int parent;
  std::initializer_list<Level> resets;
  // When set, an exhausted cursor resets, so its next call reloads from the same parent and
  // answers the first item again. When unset, the cursor keeps its last item as the current one
  // and answers none until a parent resets it.
  bool restart_when_exhausted;
};

constexpr int kContainer = -1;
constexpr int kCompartment = -2;

// Indexed by Level, so the entries must stay in the order of the enum. For example, a new POR
// resets PSK, KAT, BZL, JP, OP and ETZ, a new ETZ resets DRV and ZAL, and POS is reset only when a
// new DRV is answered.
const LevelRule kRules[PlanExport::kLevelCount] = {
    {"HS", kContainer, {}, false},
    {"MZD", kContainer, {}, false},
    {"OU1", kContainer, {}, false},
    {"OU2", kContainer, {}, false},
    {"OLH", kContainer, {}, false},
    {"DIL",
     kCompartment,
     {PlanExport::kPor, PlanExport::kPsk, PlanExport::kKat, PlanExport::kEtz},
     false},
    {"POR",
     PlanExport::kDil,
     {PlanExport::kPsk, PlanExport::kKat, PlanExport::kBzl, PlanExport::kJp, PlanExport::kOp,
      PlanExport::kEtz},
     false},
    {"KAT", PlanExport::kPor, {}, false},
    {"PSK", PlanExport::kPor, {PlanExport::kEtz, PlanExport::kCpp}, false},
    {"BZL", PlanExport::kPor, {PlanExport::kEtz, PlanExport::kCpb}, false},
    {"JP", PlanExport::kPor, {PlanExport::kEtz, PlanExport::kCpj}, true},
    {"OP", PlanExport::kPor, {PlanExport::kEtz, PlanExport::kCpj}, true},
    {"ETZ", PlanExport::kPsk, {PlanExport::kDrv, PlanExport::kZal}, true},
    {"CPP", PlanExport::kPsk, {}, true},
    {"CPB", PlanExport::kBzl, {}, true},
    {"CPJ", PlanExport::kJp, {}, true},
    {"DRV", PlanExport::kEtz, {PlanExport::kPos}, true},
    {"ZAL", PlanExport::kEtz, {}, true},
    {"POS", PlanExport::kDrv, {}, true},
};

// The members of a set, or nothing when there is no set.
std::vector<TElement*> MembersOf(TLesniMnozina* set) {
  return set != nullptr ? set->Members() : std::vector<TElement*>{};
}

TLesniMnozina* CodeListSet(TCiselKasor& container, Level level) {
  switch (level) {
    case PlanExport::kHs:
      return container.CisHsMN();
    case PlanExport::kMzd:
      return container.MZDHospSoubMN();
    case PlanExport::kOu1:
      return container.OrgUrMN(1);
    case PlanExport::kOu2:
      return container.OrgUrMN(2);
    // Only the five container levels call this, so the default serves OLH.
    default:
      return container.OLHMN();
  }
}

// The set of `parent` that holds the items of the level.
TLesniMnozina* MemberSet(TElement& parent, Level level) {
  switch (level) {
    case PlanExport::kDil:
      // The static casts rely on the parent being an item of the parent level named in kRules.
      return static_cast<TOddeleni&>(parent).DilecMN();
    case PlanExport::kPor:
      return static_cast<TDilec&>(parent).PorostMN();
    case PlanExport::kKat:
      return static_cast<TLesniPrvek&>(parent).Kategorie1MN();
    case PlanExport::kPsk:
      return static_cast<TPorost&>(parent).PorostniSkupinaMN();
    case PlanExport::kBzl:
      return static_cast<TPorost&>(parent).BezlesiMN();
    case PlanExport::kJp:
      return static_cast<TPorost&>(parent).JinyPozemekMN();
    case PlanExport::kOp:
      return static_cast<TPorost&>(parent).OstatniMN();
    case PlanExport::kEtz:
      return static_cast<TPorostniSkupina&>(parent).EtazMN();
    case PlanExport::kCpp:
    case PlanExport::kCpb:
    case PlanExport::kCpj:
      // The three parcel-part levels take the same kind of set, each from its own parent unit.
      return &CastiParcel(static_cast<TEntity&>(parent));
    case PlanExport::kDrv:
      return static_cast<TEtaz&>(parent).DrevinaMN();
    case PlanExport::kZal:
      return static_cast<TEtaz&>(parent).ZalesneniMN();
    case PlanExport::kPos:
      return static_cast<TDrevina&>(parent).PoskozeniMN();
    default:
      return nullptr;
  }
}

int LevelOf(const std::string& element_name) {
  // The name is upper-cased before the comparison; LHC and ODD are not in the table and are
  // handled before this is called.
  const std::string name = UpperAscii(element_name);
  for (int level = 0; level < PlanExport::kLevelCount; ++level) {
    if (name == kRules[level].element) return level;
  }
  return -1;
}

}  // namespace

TElement* PlanExport::Lhc() {
  return workspace_.LHC();
}

void PlanExport::RestartCompartments() {
  workspace_.PripravNacitani();
}

bool PlanExport::CompartmentsAtEnd() {
  return workspace_.JeKonecOddeleni();
}

void PlanExport::AdvanceCompartment() {
  workspace_.NactiDalsiOddeleni(true);
}

TElement* PlanExport::CurrentCompartment() {
  return workspace_.AktualniOddeleni();
}

std::vector<TElement*> PlanExport::Members(TElement& parent) {
  // The first matching type wins, and a parent of any other type has no members.
  if (auto* compartment = dynamic_cast<TOddeleni*>(&parent))
    return MembersOf(compartment->DilecMN());
  if (auto* dilec = dynamic_cast<TDilec*>(&parent)) return MembersOf(dilec->PorostMN());
  if (auto* stand = dynamic_cast<TPorost*>(&parent)) return MembersOf(stand->PorostniSkupinaMN());
  if (auto* group = dynamic_cast<TPorostniSkupina*>(&parent)) return MembersOf(group->EtazMN());
  return {};
}

void PlanExport::ResetCursors() {
  for (int level = 0; level < kLevelCount; ++level) Reset(static_cast<Level>(level));
  first_compartment_pending_ = true;
  answered_ = {};
}

void PlanExport::Reset(Level level) {
  cursors_[level].index = -1;
  cursors_[level].items.clear();
}

TElement* PlanExport::NextObject(const std::string& element_name) {
  // The unit has no cursor and is answered again on every request.
  if (SameTextAscii(element_name, "LHC")) return workspace_.LHC();
  if (SameTextAscii(element_name, "ODD")) return NextCompartment();
  const int level = LevelOf(element_name);
  return level >= 0 ? Next(static_cast<Level>(level)) : nullptr;
}

TElement* PlanExport::NextCompartment() {
  const long total = static_cast<long>(workspace_.SeznamOddeleni().size());
  // The first call takes the compartment the workspace already stands on; only later calls advance
  // the stream.
  if (!first_compartment_pending_) {
    if (workspace_.JeKonecOddeleni()) {
      platform::Ui().ShowProgressCount(platform::W("oddělení"), total, total);
      return nullptr;
    }
    workspace_.NactiDalsiOddeleni(true);
  }
  first_compartment_pending_ = false;
  // An empty plan has no compartment: the stream answers none rather than nothing at all.
  TOddeleni* compartment = workspace_.AktualniOddeleni();
  if (compartment == nullptr) return nullptr;
  // The count shown is the number of compartments answered before this one.
  platform::Ui().ShowProgressCount(platform::W("oddělení"), answered_.compartments, total);
  platform::Ui().ShowProgress(platform::W("exportuji oddělění ") +
                              std::to_string(compartment->ODD()));
  platform::Ui().ProcessEvents();
  compartment->PripravKExportu();
  ++answered_.compartments;
  for (TDilec* dilec : compartment->Dilce()) {
    for (TPorost* stand : dilec->Porosty()) {
      for (TElement* member : MembersOf(stand->PorostniSkupinaMN())) {
        if (auto* group = dynamic_cast<TPorostniSkupina*>(member)) {
          ++answered_.stand_groups;
          answered_.area += group->Plocha();
        }
      }
    }
  }
  // Only the cursors that depend on the compartment restart here; the levels below POR are reset
  // when a new POR is answered.
  for (Level level : {kDil, kPor, kPsk, kKat, kEtz}) Reset(level);
  return compartment;
}

TElement* PlanExport::CurrentItem(Level level) {
  const Cursor& cursor = cursors_[level];
  // Before the first call, or after a reset, the level has no current item, which leaves its child
  // levels with no parent.
  if (cursor.index < 0 || cursor.index >= static_cast<int>(cursor.items.size())) return nullptr;
  return cursor.items[static_cast<size_t>(cursor.index)];
}

TElement* PlanExport::Next(Level level) {
  Cursor& cursor = cursors_[level];
  const LevelRule& rule = kRules[level];
  if (cursor.index < 0) {
    cursor.items.clear();
    TElement* parent = nullptr;
    if (rule.parent == kCompartment) {
      parent = workspace_.AktualniOddeleni();
    } else if (rule.parent != kContainer) {
      parent = CurrentItem(static_cast<Level>(rule.parent));
    }
    if (rule.parent == kContainer) {
      cursor.items = MembersOf(CodeListSet(*workspace_.CiselKasor(), level));
    } else if (parent != nullptr) {
      // Without a current parent item the list stays empty, and the level answers none.
      cursor.items = MembersOf(MemberSet(*parent, level));
    }
  }
  // With two items, the calls answer item 0, item 1, then none; a restarting level then resets, so
  // a fourth call answers item 0 again.
  if (cursor.index + 1 >= static_cast<int>(cursor.items.size())) {
    if (rule.restart_when_exhausted) Reset(level);
    return nullptr;
  }
  ++cursor.index;
  // Children are reset after the advance, so their next call reads the set of the item just
  // answered.
  for (Level reset : rule.resets) Reset(reset);
  return cursor.items[static_cast<size_t>(cursor.index)];
}

}  // namespace lhx::islhc
