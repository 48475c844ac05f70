/*
 * Selectors are recursors that mark the elements of a walk which satisfy a compiled condition and
 * chain them after their output entity. StartWalk must run first: it compiles the Condition text
 * through a TCondCreator tool, creates that tool once and reuses it while it lives, and makes sure
 * the output is an entity. Until then the condition is null and Satisfies rejects everything.
 * QProcessBefore then tests each element against Satisfies and Accepts and never asks for
 * processing. The subclasses change only Accepts or QGoInside, which limits how far the walk
 * descends after a match or by depth.
 */
#include "scripts/selector.h"

#include "framework/class_info.h"

namespace lhx::scripts {

const ClassInfo& TSelector::StaticClass() {
  using T = TSelector;
  static const ClassInfo info =
      ClassBuilder<T>("TSelector").String("Condition", &T::GetCondition, &T::SetCondition).Build();
  return info;
}

void TSelector::StartWalk() {
  // An empty condition throws before any tool is created or any output is touched.
  if (condition_text_.empty()) throw SyntaxExcept("Ocekavam indentifikator", 1);
  // The creator is held weakly, so a new one is made and added as a tool whenever it was never
  // made or has been freed.
  TCondCreator* creator = creator_.Get();
  if (creator == nullptr) {
    creator = new TCondCreator();
    creator->SetName("Condition Creator");
    AddTool(creator);
    creator_ = creator;
  }
  creator->SetCommand(condition_text_);
  creator->Execute();  // a compile error goes to the caller
  // When the output is not a TCondition the cast yields null, and Satisfies then rejects every
  // element.
  condition_ = dynamic_cast<TCondition*>(creator->GetOutput());
  // An output that is already an entity is kept, so a later walk appends to it rather than
  // replacing it.
  if (dynamic_cast<TEntity*>(GetOutput()) == nullptr) {
    auto* selected = new TOwnerEntity();
    selected->SetName("Selected elements");
    SetNextElement(selected);
    SetOutput(selected);
  }
}

TEntity* TSelector::Selected() const {
  return dynamic_cast<TEntity*>(GetOutput());
}

bool TSelector::Satisfies(TElement* element) {
  TCondition* condition = condition_.Get();
  return condition != nullptr && condition->Test(element);
}

bool TSelector::QProcessBefore(TElement* element) {
  if (Satisfies(element) && Accepts(element)) {
    if (TEntity* out = Selected()) out->SetNextElement(element);
    // This calls the protected virtual hook, not the Selected() getter; it does nothing in this
    // class.
    Selected(element);
  }
  return false;
}

bool TSelector::QGoInside(TElement* element) {
  return TRecursor::QGoInside(element);
}

const ClassInfo& TAllSelector::StaticClass() {
  static const ClassInfo info = ClassBuilder<TAllSelector>("TAllSelector").Build();
  return info;
}

bool TAllSelector::Accepts(TElement* element) {
  // Only owner elements and owner entities are accepted, instead of the base rule of having at
  // least one owner.
  return element->IsA(TOwnerElement::StaticClass()) || element->IsA(TOwnerEntity::StaticClass());
}

const ClassInfo& TFirstSelector::StaticClass() {
  static const ClassInfo info = ClassBuilder<TFirstSelector>("TFirstSelector").Build();
  return info;
}

void TFirstSelector::StartWalk() {
  TSelector::StartWalk();
  just_selected_ = false;
}

bool TFirstSelector::QProcessBefore(TElement* element) {
  // The flag is cleared on every element, so it reflects only the element tested last.
  just_selected_ = false;  // the next element tested clears it
  if (Satisfies(element) && Accepts(element)) {
    if (TEntity* out = Selected()) out->SetNextElement(element);
    just_selected_ = true;
  }
  return false;
}

bool TFirstSelector::QGoInside(TElement* element) {
  // The walk does not descend into an element that was just selected.
  return !just_selected_ && TSelector::QGoInside(element);
}

const ClassInfo& TAbsFirstSelector::StaticClass() {
  static const ClassInfo info = ClassBuilder<TAbsFirstSelector>("TAbsFirstSelector").Build();
  return info;
}

void TAbsFirstSelector::StartWalk() {
  TSelector::StartWalk();
  done_ = false;
}

bool TAbsFirstSelector::QProcessBefore(TElement* element) {
  // After the first match no further element is tested.
  if (done_) return false;
  if (Satisfies(element) && Accepts(element)) {
    if (TEntity* out = Selected()) out->SetNextElement(element);
    done_ = true;
  }
  return false;
}

bool TAbsFirstSelector::QGoInside(TElement* element) {
  return !done_ && TSelector::QGoInside(element);
}

const ClassInfo& TLevelSelector::StaticClass() {
  using T = TLevelSelector;
  static const ClassInfo info = ClassBuilder<T>("TLevelSelector")
                                    .Integer("Maxlevel", &T::GetMaxlevel, &T::SetMaxlevel)
                                    .Build();
  return info;
}

bool TLevelSelector::QGoInside(TElement* element) {
  // The default Maxlevel of 0 enters nothing; a Maxlevel of 2 enters only while GetLevel() is 0 or
  // 1.
  return GetLevel() < max_level_ && TSelector::QGoInside(element);
}

}  // namespace lhx::scripts
