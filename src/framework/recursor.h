// Recursors: technologies that walk an element graph. For each element the walk asks, in
// this order, QProcessBefore (then Process), QGoInside (then descends with Recurse) and
// QProcessAfter (then Process). Level is 1 while the input is visited, 2 for its direct
// children, and so on. An error raised for one element is shown and the walk goes on.
#pragma once

#include <string>
#include <vector>

#include "framework/technology.h"

namespace lhx {

class TRecursor : public TTechnology {
  LHX_ELEMENT_CLASS(TRecursor, TTechnology)

 public:
  bool GetNotInside() const { return not_inside_; }
  void SetNotInside(bool not_inside) { not_inside_ = not_inside; }
  int GetLevel() const { return level_; }
  void SetLevel(int level) { level_ = level; }

  // Walks from the input.
  void Execute() override;
  // Visits the children of an entity. An entity already being walked further up (a cycle
  // in the graph) is not entered again.
  virtual void Recurse(TElement* element);
  virtual bool QGoInside(TElement* element);
  virtual bool QProcessBefore(TElement* /*element*/) { return false; }
  virtual bool QProcessAfter(TElement* /*element*/) { return false; }
  virtual void Process(TElement* /*element*/) {}
  virtual void StartWalk() {}

 protected:
  // The message shown when processing an element failed; the walk goes on.
  void ReportElementError(const std::string& element_name);

 private:
  void Visit(TElement* element);

  bool not_inside_ = false;
  int level_ = 0;
  std::vector<const TElement*> path_;  // the entities being walked, outermost first
};

// A recursor whose work is done by tools: BeforeTool and AfterTool run on each element
// (input := element), and QGoInsideTool decides the descent by leaving an output or not.
class TRecursorWithTools : public TRecursor {
  LHX_ELEMENT_CLASS(TRecursorWithTools, TRecursor)

 public:
  TTool* GetBeforeTool() const { return before_.Get(); }
  void SetBeforeTool(TTool* tool) { before_ = tool; }
  TTool* GetAfterTool() const { return after_.Get(); }
  void SetAfterTool(TTool* tool) { after_ = tool; }
  TTool* GetQGoInsideTool() const { return go_inside_.Get(); }
  void SetQGoInsideTool(TTool* tool) { go_inside_ = tool; }

  bool QProcessBefore(TElement* element) override;
  bool QProcessAfter(TElement* element) override;
  bool QGoInside(TElement* element) override;

 private:
  WeakRef<TTool> before_;
  WeakRef<TTool> after_;
  WeakRef<TTool> go_inside_;
};

}  // namespace lhx
