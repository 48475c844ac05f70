/*
 * Tests for tools and technologies: parameters, the break and start flags, progress messages,
 * applying and storing models through published properties, building tool trees from models, and
 * the sequential and selecting technologies. A small tool subclass records the input it ran on and
 * hands on a chosen output, so a chain can be traced pointer by pointer. The fixture installs a
 * world whose main tool records every message it handles. Messages posted inside RunCommand arrive
 * once the command returns, and the tests read them after that.
 */
#include "framework/tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/properties.h"
#include "framework/technology.h"
#include "framework/tool_model.h"
#include "tool_test_support.h"

namespace lhx {
namespace {

using testing::TRecorder;

// Remembers its input and leaves `result` as its output; publishes a number and a text.
class TStepTool : public TTool {
  LHX_ELEMENT_CLASS(TStepTool, TTool)

 public:
  // Set by the test before Execute. Execute passes it to SetOutput, so an enclosing technology
  // sees it as this tool's output.
  TElement* result = nullptr;
  TElement* seen_input = nullptr;
  int count = 0;
  std::string label;
  // Returned by CanFinish, so a test can make the tool refuse to finish.
  bool can_finish = true;

  void Execute() override {
    // The base Execute runs first; the flag test shows that it sets kStarted.
    TTool::Execute();
    seen_input = GetInput();
    SetOutput(result);
  }
  bool CanFinish() override { return can_finish; }
};

// Publishes count as Steps and label as Label, so tool models can set and read them by name.
const ClassInfo& TStepTool::StaticClass() {
  using S = TStepTool;
  static const ClassInfo info = ClassBuilder<S>("TStepTool")
                                    .Integer(
                                        "Steps", [](S& s) { return s.count; },
                                        [](S& s, int64_t v) { s.count = static_cast<int>(v); })
                                    .String(
                                        "Label", [](S& s) { return s.label; },
                                        [](S& s, const std::string& v) { s.label = v; })
                                    .Build();
  return info;
}

// Tools in a world whose main tool records what it receives.
class ToolsTest : public testing::ToolTest {
 protected:
  ToolsTest() {
    // The class registry persists between tests, so registering only when the name is absent keeps
    // TStepTool from being registered twice.
    if (FindClass("TStepTool") == nullptr) RegisterClass(TStepTool::StaticClass());
    // The world takes the recorder as its main tool; main_tool_ is kept only to read what the
    // recorder saw.
    main_tool_ = new TRecorder();
    world_.SetMainTool(main_tool_);
    SetWorld(&world_);
  }
  // Keeps only the texts of code 8 messages, which is where the tool errors below arrive as
  // protocol lines.
  std::vector<std::string> Protocol() {
    std::vector<std::string> texts;
    for (const auto& m : main_tool_->seen) {
      if (m.code == 8) texts.push_back(m.text);
    }
    return texts;
  }

  TWorld world_;
  TRecorder* main_tool_;
};

// Parameter names are matched without regard to case.
TEST_F(ToolsTest, ParametersAreAliasesThatReleaseWhatTheyHeldBefore) {
  TTool tool;
  auto* first = new TOwnerElement("first");
  WeakRef<TElement> first_ref(first);
  tool.SetParameter("Layer", first);
  EXPECT_EQ(tool.GetParameter("layer"), first);
  auto* second = new TOwnerElement("second");
  tool.SetParameter("Layer", second);
  EXPECT_EQ(tool.GetParameter("Layer"), second);
  EXPECT_FALSE(first_ref);  // the parameters held it alone
  // NextParameter stores an element under its own name.
  auto* named = new TOwnerElement("Sheet");
  // Setting the published NextParameter property stores the element under its own name, here
  // Sheet.
  SetObjectProperty(tool, "NextParameter", named);
  EXPECT_EQ(tool.GetParameter("SHEET"), named);
}

// SetBreakWork sets exactly the kBreakWork flag. Execute sets kStarted, and Finish clears every
// flag back to 0.
TEST_F(ToolsTest, BreakWorkReadsEitherBitAndClearingClearsBoth) {
  TTool tool;
  tool.SetBreakWork(true);
  EXPECT_TRUE(tool.GetBreakWork());
  EXPECT_EQ(tool.GetFlags(), TTool::kBreakWork);
  tool.SetBreakWork(false);
  EXPECT_EQ(tool.GetFlags(), 0);
  tool.Execute();
  EXPECT_EQ(tool.GetFlags() & TTool::kStarted, TTool::kStarted);
  tool.Finish();
  EXPECT_EQ(tool.GetFlags(), 0);
}

TEST_F(ToolsTest, ProgressIsPostedToTheMainToolAndEndedWhenTheToolDies) {
  std::vector<std::string> seen;
  // Each message becomes one text: its code, followed by the progress name, range and position, or
  // by the text of a text message.
  main_tool_->on_message = [&](TKasorMessage& m) {
    std::string entry = std::to_string(m.GetMessage());
    if (auto* p = dynamic_cast<TProgressMessage*>(&m)) {
      entry += " " + p->GetProcessName() + " " + std::to_string(p->GetMinProgress()) + ".." +
               std::to_string(p->GetMaxProgress()) + " @" + std::to_string(p->GetProgress());
    }
    if (auto* t = dynamic_cast<TKasorTextMessage*>(&m)) entry += " " + t->GetText();
    seen.push_back(entry);
  };
  RunCommand([&] {
    TTool tool;
    tool.SetProgress(1);  // not in progress: nothing
    tool.StartProgress("Reading", 0, 50);
    EXPECT_TRUE(tool.GetInProgress());
    tool.SetProgress(20);
    tool.ProgressText("block 3");
    tool.EndProgress();
    EXPECT_FALSE(tool.GetInProgress());
    tool.StartProgress("Again", 1, 2);
  });  // the tool dies in progress
  // In the list, StartProgress posts 10 with its name and range, SetProgress posts 11,
  // ProgressText posts 13 and EndProgress posts 12. Destroying a tool still in progress posts 12
  // again.
  EXPECT_EQ(seen, (std::vector<std::string>{"10 Reading 0..50 @0", "11  0..0 @20", "13 block 3",
                                            "12  0..0 @0", "10 Again 1..2 @0", "12  0..0 @0"}));
}

TEST_F(ToolsTest, ApplyModelAndStoreToModelGoThroughNamedProperties) {
  TStepTool tool;
  tool.SetName("step");
  // Without a self model, ApplyModel reports a protocol line naming the tool and its class, and
  // changes nothing.
  RunCommand([&] { tool.ApplyModel(); });
  EXPECT_EQ(Protocol(), (std::vector<std::string>{"Tool: step class: TStepTool Has no model!"}));

  auto* model = new TToolModel("step");
  model->dynamic_tool = true;
  // SetNewPropertyName adds a property model, which GetLastPropertyModel then returns; setting the
  // published NewPropertyName text does the same.
  model->SetNewPropertyName("Steps");
  model->GetLastPropertyModel()->SetValue("42");
  model->SetPropertyText("NewPropertyName", "Label");
  model->GetLastPropertyModel()->SetValue("north");
  tool.SetSelfModel(model);
  // ApplyModel writes each stored value through the published property of that name, so "42"
  // reaches count as 42; it also copies dynamic_tool to the tool.
  tool.ApplyModel();
  EXPECT_EQ(tool.count, 42);
  EXPECT_EQ(tool.label, "north");
  EXPECT_TRUE(tool.GetDynamicTool());

  tool.count = 7;
  // StoreToModel reads the published properties back into the model as text. The Steps model was
  // added first, so it is element 0.
  tool.StoreToModel();
  auto* count_model = static_cast<TPropertyModel*>(model->GetModelProperties()->GetElement(0));
  EXPECT_EQ(count_model->GetValue(), "7");
}

TEST_F(ToolsTest, CreateToolByModelBuildsTheToolTreeOrSaysWhyNot) {
  TTechnology technology;
  RunCommand([&] {
    // An unknown class and a class that is not a tool each add a protocol line. An empty class
    // name and a null model return nullptr without a line, as the two-line protocol shows.
    for (const char* class_name : {"TNoSuchTool", "TOwnerEntity", ""}) {
      TToolModel model("m");
      model.element_class_name = class_name;
      EXPECT_EQ(technology.CreateToolByModel(&model), nullptr);
    }
    EXPECT_EQ(technology.CreateToolByModel(nullptr), nullptr);
  });
  EXPECT_EQ(Protocol(), (std::vector<std::string>{"Unknown class: TNoSuchTool",
                                                  "Class: TOwnerEntity is not a Tool"}));
  EXPECT_EQ(technology.ToolCount(), 0);

  // A technology model with one sub-tool model, attached to the parent's property "Helper".
  auto* root_model = new TToolModel("outer");
  root_model->element_class_name = "TSeqTechnology";
  root_model->SetNewToolName("inner");
  TToolModel* inner_model = root_model->GetLastToolModel();
  inner_model->element_class_name = "TStepTool";
  inner_model->SetNewPropertyName("Steps");
  inner_model->GetLastPropertyModel()->SetValue("3");

  // The outer TSeqTechnology gets its model's name and is added to the technology. The inner
  // model's Steps value is applied to the inner tool, which keeps that model as its self model.
  TTool* outer = technology.CreateToolByModel(root_model);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->GetName(), "outer");
  EXPECT_EQ(technology.FindTool("OUTER"), outer);
  auto* outer_tech = static_cast<TTechnology*>(outer);
  ASSERT_EQ(outer_tech->ToolCount(), 1);
  auto* inner = static_cast<TStepTool*>(outer_tech->ToolAt(0));
  EXPECT_EQ(inner->GetName(), "inner");
  EXPECT_EQ(inner->count, 3);
  EXPECT_EQ(inner->GetSelfModel(), inner_model);

  // The new tool is also stored into the technology's property the model names.
  TSelectTechnology attaching;
  auto* attached_model = new TToolModel("attached");
  attached_model->element_class_name = "TStepTool";
  // The tool is stored into the ElseTool property as well as into the tool list.
  attached_model->attach_to_property_name = "ElseTool";
  TTool* attached = attaching.CreateToolByModel(attached_model);
  ASSERT_NE(attached, nullptr);
  EXPECT_EQ(attaching.GetElseTool(), attached);
  EXPECT_EQ(attaching.ToolAt(0), attached);

  // A dynamic technology does not build its model's sub-tools.
  auto* dynamic_model = new TToolModel("dyn");
  dynamic_model->element_class_name = "TSeqTechnology";
  // With dynamic_tool set, the sub-tool models are not built, so the technology comes back with no
  // tools.
  dynamic_model->dynamic_tool = true;
  dynamic_model->SetNewToolName("never");
  dynamic_model->GetLastToolModel()->element_class_name = "TStepTool";
  auto* dynamic = static_cast<TTechnology*>(technology.CreateToolByModel(dynamic_model));
  EXPECT_EQ(dynamic->ToolCount(), 0);
}

// Each tool's output becomes the next tool's input: a receives start, and b receives a's result,
// middle. The chain ends with end as both its input and its output, and b as the active tool.
TEST_F(ToolsTest, SeqTechnologyChainsOutputsIntoInputs) {
  TOwnerElement start("start"), middle("middle"), end("end");
  TSeqTechnology seq;
  auto* a = new TStepTool();
  auto* b = new TStepTool();
  a->result = &middle;
  b->result = &end;
  seq.AddTool(a);
  seq.AddTool(b);
  seq.SetInput(&start);
  seq.Execute();
  EXPECT_EQ(a->seen_input, &start);
  EXPECT_EQ(b->seen_input, &middle);
  EXPECT_EQ(seq.GetOutput(), &end);
  EXPECT_EQ(seq.GetInput(), &end);
  EXPECT_EQ(seq.GetActiveTool(), b);
  EXPECT_EQ(b->GetParameters(), seq.GetParameters());  // the chain shares its parameters
}

// Index 0 runs the added tool. Index -1 and the out-of-range 5 run the else tool. With no else
// tool, the output set before Execute stays.
TEST_F(ToolsTest, SelectTechnologyRunsTheChosenToolOrTheElseTool) {
  TOwnerElement in("in"), chosen_out("chosen"), else_out("else"), before("before");
  struct Case {
    int sel_index;
    bool with_else;
    TElement* expected;
  };
  for (const Case& c : {Case{0, true, &chosen_out}, Case{-1, true, &else_out},
                        Case{5, true, &else_out}, Case{-1, false, &before}}) {
    SCOPED_TRACE(c.sel_index);
    TSelectTechnology select;
    auto* tool = new TStepTool();
    tool->result = &chosen_out;
    select.AddTool(tool);
    if (c.with_else) {
      auto* else_tool = new TStepTool();
      else_tool->result = &else_out;
      select.SetElseTool(else_tool);
    }
    select.SetSelIndex(c.sel_index);
    select.SetInput(&in);
    select.SetOutput(&before);
    select.Execute();
    EXPECT_EQ(select.GetOutput(), c.expected);
  }
}

TEST_F(ToolsTest, AFinishedSubToolIsFreedByItsTechnology) {
  TTechnology technology;
  auto* tool = new TStepTool();
  WeakRef<TElement> tool_ref(tool);
  technology.AddTool(tool);
  tool->can_finish = false;
  EXPECT_FALSE(technology.CanFinish());
  RunCommand([&] { technology.Send(2, tool, nullptr); });  // asked to finish: refuses
  EXPECT_TRUE(tool_ref);
  tool->can_finish = true;
  // Post only queues the request. The tool lives until the command returns; then it finishes, is
  // freed and leaves the tool list.
  RunCommand([&] {
    technology.Post(2, tool, nullptr);
    EXPECT_TRUE(tool_ref);
  });
  EXPECT_FALSE(tool_ref);
  EXPECT_EQ(technology.ToolCount(), 0);
}

// With one tool only index 0 is valid, so -3, 1 and 7 each leave the index at -1. A tool that is
// not in the list makes the active tool nullptr.
TEST_F(ToolsTest, ActiveIndexStaysWithinTheTools) {
  TTechnology technology;
  auto* tool = technology.AddTool(new TStepTool());
  for (int index : {-3, 1, 7}) {
    technology.SetActiveIndex(index);
    EXPECT_EQ(technology.GetActiveIndex(), -1);
  }
  technology.SetActiveTool(tool);
  EXPECT_EQ(technology.GetActiveIndex(), 0);
  TStepTool stranger;
  technology.SetActiveTool(&stranger);
  EXPECT_EQ(technology.GetActiveTool(), nullptr);
}

}  // namespace
}  // namespace lhx
