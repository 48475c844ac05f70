// Selectors: recursors that pick the elements of a tree that satisfy a condition
// and append them to their output, an owner entity named "Selected elements".
#pragma once

#include <string>

#include "framework/recursor.h"
#include "scripts/expression.h"

namespace lhx::scripts {

class TSelector : public TRecursor {
  LHX_ELEMENT_CLASS(TSelector, TRecursor)

 public:
  const std::string& GetCondition() const { return condition_text_; }
  void SetCondition(const std::string& text) { condition_text_ = text; }

  // Compiles the condition with a TCondCreator named "Condition Creator" (an empty condition
  // raises SyntaxExcept "Ocekavam indentifikator" at 1) and prepares the output (created as
  // this tool's child when missing).
  void StartWalk() override;
  // Tests the element; a selected one is appended to the output. Never asks for Process.
  bool QProcessBefore(TElement* element) override;
  bool QGoInside(TElement* element) override;

  // The output entity, or null before a walk.
  TEntity* Selected() const;

 protected:
  // Whether the element, which satisfies the condition, is selected.
  virtual bool Accepts(TElement* element) { return element->GetOwnersCount() > 0; }
  virtual void Selected(TElement* /*element*/) {}
  bool Satisfies(TElement* element);

 private:
  std::string condition_text_;
  WeakRef<TCondCreator> creator_;
  WeakRef<TCondition> condition_;
};

// Every element that satisfies the condition and tracks its owners; enters all entities.
class TAllSelector : public TSelector {
  LHX_ELEMENT_CLASS(TAllSelector, TSelector)

 protected:
  bool Accepts(TElement* element) override;
};

// Every element that satisfies the condition and has an owner; does not enter the children
// of an element just selected.
class TFirstSelector : public TSelector {
  LHX_ELEMENT_CLASS(TFirstSelector, TSelector)

 public:
  void StartWalk() override;
  bool QProcessBefore(TElement* element) override;
  bool QGoInside(TElement* element) override;

 private:
  bool just_selected_ = false;
};

// Only the first such element of the whole walk; nothing is entered after it.
class TAbsFirstSelector : public TSelector {
  LHX_ELEMENT_CLASS(TAbsFirstSelector, TSelector)

 public:
  void StartWalk() override;
  bool QProcessBefore(TElement* element) override;
  bool QGoInside(TElement* element) override;

 private:
  bool done_ = false;
};

// Every such element; enters entities only while Level is below Maxlevel.
class TLevelSelector : public TSelector {
  LHX_ELEMENT_CLASS(TLevelSelector, TSelector)

 public:
  int GetMaxlevel() const { return max_level_; }
  void SetMaxlevel(int level) { max_level_ = level; }
  bool QGoInside(TElement* element) override;

 private:
  int max_level_ = 0;
};

}  // namespace lhx::scripts
