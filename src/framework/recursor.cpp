/*
 * Walks an element graph depth first, starting from the tool's input. Execute resets Level and the
 * path, calls StartWalk and visits the input. Recurse pushes each entity onto the path, raises
 * Level, visits its children and then undoes both. Weak references stop the walk from using an
 * element that a hook has freed. TRecursorWithTools answers the hooks by running its tools on each
 * element.
 */
#include "framework/recursor.h"

#include <algorithm>

#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

const ClassInfo& TRecursor::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TRecursor>("TRecursor")
          .Boolean("NotInside", &TRecursor::GetNotInside, &TRecursor::SetNotInside)
          .Integer("Level", &TRecursor::GetLevel, &TRecursor::SetLevel)
          .NotStored()
          .Build();
  return info;
}

void TRecursor::Execute() {
  // Level is set to 1 even when there is no input; in that case StartWalk never runs.
  TTool::Execute();
  level_ = 1;
  TElement* input = GetInput();
  if (input == nullptr) return;
  path_.clear();
  StartWalk();
  Visit(input);
}

void TRecursor::Visit(TElement* element) {
  // A hook may free the element; later hooks are asked only while it lives.
  WeakRef<TElement> alive(element);
  // The base hooks answer false, so Process runs only where a subclass overrides a hook.
  if (QProcessBefore(element) && alive) Process(element);
  // alive is checked both before and after QGoInside, since that hook may free the element too.
  if (alive && QGoInside(element) && alive) Recurse(element);
  if (alive && QProcessAfter(element) && alive) Process(element);
}

bool TRecursor::QGoInside(TElement* element) {
  return dynamic_cast<TEntity*>(element) != nullptr;
}

void TRecursor::Recurse(TElement* element) {
  auto* entity = dynamic_cast<TEntity*>(element);
  if (not_inside_ || entity == nullptr) return;
  // When A contains B and B contains A, the second A is already on the path and is skipped, so the
  // walk ends.
  if (std::find(path_.begin(), path_.end(), entity) != path_.end()) return;
  path_.push_back(entity);
  ++level_;
  WeakRef<TEntity> walked(entity);
  // count is read once, while the loop rechecks GetCount on each pass. A shrinking list ends the
  // loop early, and children added past count are not visited.
  const int count = entity->GetCount();
  for (int i = 0; i < count; ++i) {
    // The hooks may free the entity or shorten its list: stop rather than read past it.
    if (!walked || i >= entity->GetCount()) break;
    TElement* child = entity->GetElement(i);
    if (child == nullptr) continue;
    WeakRef<TElement> child_ref(child);
    try {
      Visit(child);
    } catch (...) {
      // The name is read only while the child lives; otherwise the message shows an empty name.
      ReportElementError(child_ref ? child->GetName() : std::string());
    }
  }
  --level_;
  path_.pop_back();
}

void TRecursor::ReportElementError(const std::string& element_name) {
  platform::Ui().ShowMessage(platform::W("chyba při načítaní elementu \"") + element_name +
                             platform::W("\" recursorem \"") + GetName() + "\"");
}

// ---- TRecursorWithTools ----

const ClassInfo& TRecursorWithTools::StaticClass() {
  using T = TRecursorWithTools;
  static const ClassInfo info =
      ClassBuilder<T>("TRecursorWithTools")
          .Object<TTool>("BeforeTool", &T::GetBeforeTool, &T::SetBeforeTool)
          .NotStored()
          .Object<TTool>("AfterTool", &T::GetAfterTool, &T::SetAfterTool)
          .NotStored()
          .Object<TTool>("QGoInsideTool", &T::GetQGoInsideTool, &T::SetQGoInsideTool)
          .NotStored()
          .Build();
  return info;
}

namespace {

void RunOn(TTool* tool, TElement* element) {
  if (tool == nullptr) return;
  tool->SetInput(element);
  tool->Execute();
}

}  // namespace

bool TRecursorWithTools::QProcessBefore(TElement* element) {
  RunOn(GetBeforeTool(), element);
  // Always false: the tool has already done the work, so Process is skipped.
  return false;
}

bool TRecursorWithTools::QProcessAfter(TElement* element) {
  RunOn(GetAfterTool(), element);
  return false;
}

bool TRecursorWithTools::QGoInside(TElement* element) {
  TTool* tool = GetQGoInsideTool();
  // Non-entities and a missing tool answer true; Recurse still returns at once for non-entities.
  if (dynamic_cast<TEntity*>(element) == nullptr || tool == nullptr) return true;
  // Cleared first, so that an output left by an earlier element does not count.
  tool->SetOutput(nullptr);
  RunOn(tool, element);
  return tool->GetOutput() != nullptr;
}

}  // namespace lhx
