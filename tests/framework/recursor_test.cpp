/*
 * Checks TRecursor's depth-first walk from its input. For each element it asks QProcessBefore and
 * calls Process on a yes. It then asks QGoInside and, if allowed, walks the children one level
 * deeper. Last it asks QProcessAfter and calls Process again on a yes. TWalkLog records every
 * question and Process with GetLevel, so one expected list fixes both the order of calls and the
 * depth, which is 1 at the input and back at 1 when the walk ends. Further tests cover
 * SetNotInside, errors thrown by Process, a cycle and TRecursorWithTools, which passes the
 * questions to TTool objects.
 */
#include "framework/recursor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "tool_test_support.h"

namespace lhx {
namespace {

// Writes down every question and every Process as "hook:name:level".
class TWalkLog : public TRecursor {
  LHX_ELEMENT_CLASS(TWalkLog, TRecursor)

 public:
  std::vector<std::string> log;
  bool before = false;
  bool after = false;
  std::set<std::string> fail_on;  // names whose Process raises

  void StartWalk() override { log.push_back("start:" + std::to_string(GetLevel())); }
  // The comma operator records the question and then returns the flag, so before and after decide
  // whether Process runs.
  bool QProcessBefore(TElement* e) override { return Note("before", e), before; }
  // Keeps TRecursor's own answer and only adds the log entry.
  bool QGoInside(TElement* e) override { return Note("inside", e), TRecursor::QGoInside(e); }
  bool QProcessAfter(TElement* e) override { return Note("after", e), after; }
  void Process(TElement* e) override {
    Note("process", e);
    // Throwing here lets the tests see how the walk treats a failing element.
    if (fail_on.count(e->GetName())) throw KasorError("cannot");
  }

 private:
  // Records the level at the moment of the call, so each entry shows how deep the walk is.
  void Note(const char* hook, TElement* e) {
    log.push_back(std::string(hook) + ":" + e->GetName() + ":" + std::to_string(GetLevel()));
  }
};

const ClassInfo& TWalkLog::StaticClass() {
  static const ClassInfo info = ClassBuilder<TWalkLog>("TWalkLog").Build();
  return info;
}

// root { a, b { c }, d }
struct Tree {
  // root is a member, so the Tree's destruction takes down the elements added below, including b,
  // to which b here only points.
  TOwnerEntity root{"root"};
  TOwnerEntity* b = new TOwnerEntity("b");
  Tree() {
    root.SetNextElement(new TOwnerElement("a"));
    root.SetNextElement(b);
    b->SetNextElement(new TOwnerElement("c"));
    root.SetNextElement(new TOwnerElement("d"));
  }
};

class RecursorTest : public testing::ToolTest {};

TEST_F(RecursorTest, AsksHooksInOrderWithTheDepth) {
  Tree tree;
  TWalkLog walk;
  // With every before and after answered yes, each element is processed twice, once on the way
  // down and once on the way up, and c is reached at level 3.
  walk.before = walk.after = true;
  walk.SetInput(&tree.root);
  walk.Execute();
  EXPECT_EQ(walk.log,
            (std::vector<std::string>{
                "start:1",       "before:root:1", "process:root:1", "inside:root:1", "before:a:2",
                "process:a:2",   "inside:a:2",    "after:a:2",      "process:a:2",   "before:b:2",
                "process:b:2",   "inside:b:2",    "before:c:3",     "process:c:3",   "inside:c:3",
                "after:c:3",     "process:c:3",   "after:b:2",      "process:b:2",   "before:d:2",
                "process:d:2",   "inside:d:2",    "after:d:2",      "process:d:2",   "after:root:1",
                "process:root:1"}));
  // The level is back at 1 after the walk.
  EXPECT_EQ(walk.GetLevel(), 1);
}

// SetNotInside keeps the walk to the input. QGoInside is still asked for root, but none of its
// children is visited. Without an input, Execute records nothing, not even StartWalk.
TEST_F(RecursorTest, NotInsideProcessesOnlyTheInputAndNothingWithoutInput) {
  Tree tree;
  TWalkLog walk;
  walk.before = walk.after = true;
  walk.SetNotInside(true);
  walk.SetInput(&tree.root);
  walk.Execute();
  EXPECT_EQ(walk.log,
            (std::vector<std::string>{"start:1", "before:root:1", "process:root:1", "inside:root:1",
                                      "after:root:1", "process:root:1"}));
  TWalkLog idle;
  idle.Execute();
  EXPECT_TRUE(idle.log.empty());
}

TEST_F(RecursorTest, AnErrorOnOneElementIsShownAndTheWalkGoesOn) {
  Tree tree;
  TWalkLog walk;
  walk.SetName("walker");
  // Only after is yes, so Process runs once per element, after its children.
  walk.after = true;
  walk.fail_on = {"a", "c"};
  walk.SetInput(&tree.root);
  // A KasorError from Process is shown as a message naming the element and the recursor, and the
  // walk then carries on.
  walk.Execute();
  EXPECT_EQ(ui_.messages,
            (std::vector<std::string>{
                platform::W("chyba při načítaní elementu \"a\" recursorem \"walker\""),
                platform::W("chyba při načítaní elementu \"c\" recursorem \"walker\"")}));
  // After the failing c, b is still processed after its children, and d is visited.
  EXPECT_EQ(walk.log.back(), "process:root:1");
  EXPECT_NE(std::find(walk.log.begin(), walk.log.end(), "process:b:2"), walk.log.end());
  EXPECT_NE(std::find(walk.log.begin(), walk.log.end(), "process:d:2"), walk.log.end());
  EXPECT_EQ(walk.GetLevel(), 1);
}

// root and b hold each other. The walk reaches root a second time at level 3 and asks QGoInside
// there, but does not go in again, so it ends after three levels.
TEST_F(RecursorTest, ACycleIsNotEnteredTwice) {
  TOwnerEntity root("root");
  auto* b = new TOwnerEntity("b");
  root.SetNextElement(b);
  b->SetNextElement(&root);
  TWalkLog walk;
  walk.SetInput(&root);
  walk.Execute();
  EXPECT_EQ(walk.log,
            (std::vector<std::string>{"start:1", "before:root:1", "inside:root:1", "before:b:2",
                                      "inside:b:2", "before:root:3", "inside:root:3",
                                      "after:root:3", "after:b:2", "after:root:1"}));
  // Takes root out of b, breaking the cycle before root, which holds b, is destroyed.
  b->SetElementToRemove(&root);
}

// Notes the names of its inputs; leaves an output only for inputs named in `pass`.
class TNoteTool : public TTool {
  LHX_ELEMENT_CLASS(TNoteTool, TTool)

 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  std::set<std::string> pass;
  // Runs TTool's own Execute first. It then logs the tag with the input's name and sets the input
  // as output only for names in pass.
  void Execute() override {
    TTool::Execute();
    log->push_back(tag + GetInput()->GetName());
    if (pass.count(GetInput()->GetName())) SetOutput(GetInput());
  }
};

const ClassInfo& TNoteTool::StaticClass() {
  static const ClassInfo info = ClassBuilder<TNoteTool>("TNoteTool").Build();
  return info;
}

// Each question goes to its tool. The QGoInside tool is asked only for root and b, not for the
// plain elements a and d. The walk descends only into root, whose name is in pass, so c is never
// reached. No Process entries appear because the tools do all the logging.
TEST_F(RecursorTest, RecursorWithToolsLeavesTheWorkToItsTools) {
  Tree tree;
  std::vector<std::string> log;
  TNoteTool before, after, inside;
  before.log = after.log = inside.log = &log;
  before.tag = "+";
  after.tag = "-";
  inside.tag = "?";
  inside.pass = {"root"};  // descend into root, not into b
  TRecursorWithTools walk;
  walk.SetBeforeTool(&before);
  walk.SetAfterTool(&after);
  walk.SetQGoInsideTool(&inside);
  walk.SetInput(&tree.root);
  walk.Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"+root", "?root", "+a", "-a", "+b", "?b", "-b", "+d",
                                           "-d", "-root"}));
}

}  // namespace
}  // namespace lhx
