/*
 * Registers the properties of TPropsAndClass and TGroupper and carries out the grouping walk.
 * Execute collects the criterion's levels. For each level, GroupForLevel finds or creates, below
 * the current group, the group named by the input's joined property values, and the walk then
 * continues in that group. Afterwards the assignments copy input properties onto the last group,
 * the input becomes that group's child and the hook is told. The hook pointer is one per process,
 * shared by all groupers.
 */
#include "framework/groupper.h"

#include "framework/class_registry.h"
#include "platform/user_interface.h"

namespace lhx {
namespace {
TGroupper::GroupFiledHook group_filed_hook = nullptr;
}  // namespace

const ClassInfo& TPropsAndClass::StaticClass() {
  using P = TPropsAndClass;
  static const ClassInfo info =
      ClassBuilder<P>("TPropsAndClass")
          .String(
              "GroupClassName", [](P& p) { return p.group_class_name; },
              [](P& p, const std::string& v) { p.group_class_name = v; })
          .String(
              "SubElementName", [](P& p) { return p.sub_element_name; },
              [](P& p, const std::string& v) { p.sub_element_name = v; })
          .String(
              "SubElementClassName", [](P& p) { return p.sub_element_class_name; },
              [](P& p, const std::string& v) { p.sub_element_class_name = v; })
          .Build();
  return info;
}

const ClassInfo& TGroupper::StaticClass() {
  using G = TGroupper;
  static const ClassInfo info =
      ClassBuilder<G>("TGroupper")
          .Object<TEntity>("Criterion", &G::GetCriterion, &G::SetCriterion)
          .NotStored()
          .String("OwnerClass", &G::GetOwnerClass, &G::SetOwnerClass)
          .String("NextAssigment", nullptr, &G::SetNextAssigment)
          .Boolean("DoItEmpty", &G::GetDoItEmpty, &G::SetDoItEmpty)
          .Build();
  return info;
}

void TGroupper::SetGroupFiledHook(GroupFiledHook hook) {
  group_filed_hook = hook;
}

TGroupper::~TGroupper() {
  TEntity* output = created_output_.Get();
  // An output that some entity has taken over is left to that owner.
  if (output != nullptr && output->HasNoOwner()) delete output;
}

void TGroupper::SetCriterion(TEntity* criterion) {
  TEntity* current = criterion_.Get();
  // Setting the held criterion again must not free the criterion that is to be kept.
  if (current == criterion) return;
  if (current != nullptr) FreeElement(current);
  criterion_ = criterion;
  SetNextElement(criterion);
}

void TGroupper::SetNextAssigment(const std::string& pair) {
  const size_t equals = pair.find('=');
  // Only the first '=' splits: "a=b=c" gives target "a" and source "b=c"; a text without '=' is
  // ignored.
  if (equals == std::string::npos) return;
  assignments_.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
}

TEntity* TGroupper::NewGroup(const std::string& class_name, const std::string& name) {
  TElement* created = nullptr;
  // An empty name, an unknown class or a class not derived from TEntity yields null, so that the
  // callers fall back.
  if (const ClassInfo* cls = class_name.empty() ? nullptr : FindClass(class_name)) {
    if (cls->InheritsFrom(TEntity::StaticClass())) created = cls->Create();
  }
  if (created == nullptr) return nullptr;
  created->SetName(name);
  return static_cast<TEntity*>(created);
}

TEntity* TGroupper::GroupForLevel(TEntity& current, TPropertyList& level, TElement& input) {
  // The level reads its properties from the input, and GetCatenation joins their values into the
  // group name.
  level.SetElement(&input);
  std::string key = level.GetCatenation();
  // Inputs whose properties are all empty share one group named "___".
  if (key.empty()) key = "___";
  auto* props = dynamic_cast<TPropsAndClass*>(&level);
  const bool has_sub = props != nullptr && !props->sub_element_name.empty();

  TEntity* group = nullptr;
  if (TElement* found = current.FindElementByName(key)) {
    group = dynamic_cast<TEntity*>(found);
    if (group == nullptr) return nullptr;  // a non-entity of that name: no group here
    if (!has_sub) return group;
    if (auto* sub = dynamic_cast<TEntity*>(group->FindElementByName(props->sub_element_name))) {
      return sub;
    }
    // The group exists but lacks its sub-element: it gets one, rather than a second group
    // of the same name that later look-ups would never find.
  } else {
    // Class fallbacks: the level's group class, then owner_class_, then a plain TOwnerEntity.
    group = NewGroup(props ? props->group_class_name : std::string(), key);
    if (group == nullptr) group = NewGroup(owner_class_, key);
    if (group == nullptr) group = new TOwnerEntity(key);
    current.SetNextElement(group);
    if (!has_sub) return group;
  }
  // Reached for a new group that needs its sub-element or for an existing group lacking one;
  // has_sub guarantees props is not null.
  TEntity* sub = NewGroup(props->sub_element_class_name, props->sub_element_name);
  if (sub == nullptr) sub = new TOwnerEntity(props->sub_element_name);
  group->SetNextElement(sub);
  return sub;
}

void TGroupper::Execute() {
  TTool::Execute();
  platform::Ui().ProcessEvents();
  TElement* input = GetInput();
  TEntity* criterion = GetCriterion();
  if (input == nullptr || criterion == nullptr) return;
  // A cleared owner class falls back to the default before any group is created.
  if (owner_class_.empty()) owner_class_ = "TNameEntity";
  if (GetOutput() == nullptr) {
    auto* output = new TOwnerEntity();
    created_output_ = output;
    SetOutput(output);
  }
  auto* group = dynamic_cast<TEntity*>(GetOutput());
  if (group == nullptr) return;

  std::vector<TPropertyList*> levels;
  // A criterion that is itself a property list is the only level; otherwise its property-list
  // children are the levels in order and any other children are skipped.
  if (auto* single = dynamic_cast<TPropertyList*>(criterion)) {
    levels.push_back(single);
  } else {
    for (TElement* e : criterion->Elements()) {
      if (auto* level = dynamic_cast<TPropertyList*>(e)) levels.push_back(level);
    }
  }
  for (TPropertyList* level : levels) {
    group = GroupForLevel(*group, *level, *input);
    // A name clash with a non-entity abandons the filing: no assignment is made and the input is
    // not attached.
    if (group == nullptr) return;
  }

  for (const auto& [target, source] : assignments_) {
    try {
      // Assignments run in the order they were added, each independently.
      group->SetPropertyText(target, input->GetPropertyText(source));
    } catch (...) {
      // An assignment that cannot be made is skipped.
    }
  }
  // With DoItEmpty, groups are still created and assigned, but the input is not attached and the
  // hook is not called.
  if (do_it_empty_) return;
  group->SetNextElement(input);
  if (group_filed_hook != nullptr) group_filed_hook(*group, *input);
}

}  // namespace lhx
