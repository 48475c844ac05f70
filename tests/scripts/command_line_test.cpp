/*
 * Drives the script interpreter TCommandLine through the fixture's Run, which takes script lines
 * and returns the output lines. Each test then checks the printed values, the error texts and
 * count, and what the world's object model gained. TArgTool is registered once per process and
 * keeps what a call gave it in static fields. That way the arguments, the input element and the
 * result can be checked after the call. The tests cover variables, comments and blocks, error
 * codes, tool calls, element creation and freeing, called script files and smart mode.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/list_elements.h"
#include "framework/object_model.h"
#include "platform/text_encoding.h"
#include "script_test_support.h"
#include "scripts/expression.h"
#include "support/temp_directory.h"

namespace lhx {
namespace {

using platform::W;
using testing::ScriptTest;
using testing::TempDirectory;
using testing::WriteText;

// A tool that records what a script call gave it.
class TArgTool : public TResultTool {
  LHX_ELEMENT_CLASS(TArgTool, TResultTool)

 public:
  // These are static so the values a call set can be read after the tool object is gone; the
  // fixture clears them before each test.
  static inline std::string c, p0, p1;
  static inline TElement* input = nullptr;
  std::string GetC() const { return c; }
  void SetC(const std::string& v) { c = v; }
  std::string GetP0() const { return p0; }
  void SetP0(const std::string& v) { p0 = v; }
  std::string GetP1() const { return p1; }
  void SetP1(const std::string& v) { p1 = v; }
  // Maps a positional argument to the published property it sets: the first goes to P0, the second
  // to P1, and any later position gets no name.
  std::string ParameterName(int index) override {
    return index == 0 ? "P0" : index == 1 ? "P1" : "";
  }
  // Keeps the element the tool was run on, and gives a result text that becomes the value of the
  // calling line.
  void Execute() override {
    input = GetInput();
    SetResult("done:" + p0);
  }
};

// Publishes C, P0 and P1 with getters and setters, which lets a call set them by name as well as
// by position.
const ClassInfo& TArgTool::StaticClass() {
  static const ClassInfo info = ClassBuilder<TArgTool>("TArgTool")
                                    .String("C", &TArgTool::GetC, &TArgTool::SetC)
                                    .String("P0", &TArgTool::GetP0, &TArgTool::SetP0)
                                    .String("P1", &TArgTool::GetP1, &TArgTool::SetP1)
                                    .Build();
  return info;
}

class CommandLineTest : public ScriptTest {
 protected:
  CommandLineTest() {
    // The static initializer registers the class only once, although every test builds a new
    // fixture.
    static const bool registered = (RegisterClass(TArgTool::StaticClass()), true);
    (void)registered;
    TArgTool::c = TArgTool::p0 = TArgTool::p1 = "";
  }
};

TEST_F(CommandLineTest, VariablesHoldObjectsAndPathsReadProperties) {
  // X is declared with a class, then bound to the world, so X.Name prints the world's class. The
  // last path prints one line for each class in the registry.
  auto out = Run({"X:TRectEntity;", "X = World", "X.Name", "World.ObjectClasses.ELEMENT.Name"});
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], "TWCSWorld");
  std::vector<std::string> names(out.begin() + 1, out.end());
  EXPECT_EQ(static_cast<int>(names.size()), KasorClasses()->GetCount());
  EXPECT_NE(std::find(names.begin(), names.end(), "TRectEntity"), names.end());
  EXPECT_EQ(cl_->ErrorCount(), 0);
  // The registry is also a child of the world, for browsers that walk children.
  EXPECT_GE(world_->IndexOf(KasorClasses()), 0);
}

TEST_F(CommandLineTest, CommentsBlocksAndActiveElement) {
  // Lines starting with ";" and empty lines are skipped, and the lines between the two "*" markers
  // do not run, so the object model stays empty. Once ActiveElement is the class registry, a bare
  // class name is looked up in it.
  auto out = Run({"; World.ObjectModel.CreateElement(StringListElement, A)", "",
                  "* start of a block", "World.ObjectModel.CreateElement(StringListElement, B)",
                  "*", "ActiveElement = World.ObjectClasses", "TRectEntity.ElementClassName"});
  EXPECT_EQ(world_->GetObjectModel()->GetCount(), 0);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "TRectEntity");
  EXPECT_EQ(cl_->ActiveElement(), KasorClasses());
}

TEST_F(CommandLineTest, ErrorCodesAndTexts) {
  struct Case {
    std::vector<std::string> lines;
    std::string expected;
  };
  // Each case runs on a fresh interpreter and needs its expected text only somewhere in the last
  // output line, so some codes are checked by their prefix alone.
  const std::vector<Case> cases = {
      {{"ActiveElement"}, "ERROR 3: " + W("Chyba .. nastavení aktivního elementu: ActiveElement")},
      {{"ActiveElement = World.ELEMENT.Name"}, "ERROR 4: "},
      {{"ActiveElement = World.Nothing"}, "ERROR 5: " + W("Chyba .. Nemohu nalézt objekt Nothing")},
      {{"Y:TRectEntity;", "World.TestElement = Y"}, "ERROR 6: "},
      {{"S:TStringElement;", "S = CREATE(StringElement, s)", "S.ELEMENT.Name = \"a\""},
       "ERROR 7: "},
      {{"Z:TRectEntity;", "Z = \"abc\""}, "ERROR 8: "},
      {{"Q:TRectEntity;", "Q.Name = \"a\""}, "ERROR 9: "},
      {{"World.CreateTool(ArgTool, t)"},
       "ERROR 2: " + W("Soubor , řádek.č.1:\r\n\"World.CreateTool(ArgTool, t)\"\r\r\nChyba: ") +
           W("Objekt na pozici 16 není Technology")},
      {{"World.CreateTool(Nope, t)"}, W("Chyba: Kasor nenašel třídu TNope")},
      {{"World.Nothing.Name"}, W("Chyba: Nemohu nalézt element Nothing")},
      {{"World.Bogus(1)"}, W("Chyba: chybná funkce: Bogus")},
      {{"World.FindElementByName(x"}, W("očekávám \" )\"")},
      {{"World.FREE()"}, W("nelze uvolnit")},
      {{"World.ObjectModel.FREE()"}, W("nelze uvolnit")},
  };
  for (const Case& c : cases) {
    cl_ = std::make_unique<TCommandLine>();
    auto out = Run(c.lines);
    ASSERT_FALSE(out.empty()) << c.lines.back();
    EXPECT_NE(out.back().find(c.expected), std::string::npos) << out.back();
  }
  // Both FREE calls on the world and on the object model are refused, so the object model still
  // has exactly one owner.
  EXPECT_EQ(world_->GetObjectModel()->GetOwnersCount(), 1);  // refused, still there

  // Emptying the world keeps the class registry, which the world does not own.
  cl_ = std::make_unique<TCommandLine>();
  // After FREEALL the path to the registry still resolves, and it prints one line for each class
  // plus the FREEALL line.
  auto out = Run({"World.FREEALL()", "World.ObjectClasses.ELEMENT.Name"});
  EXPECT_EQ(cl_->ErrorCount(), 0);
  EXPECT_EQ(static_cast<int>(out.size()), 1 + KasorClasses()->GetCount());
}

TEST_F(CommandLineTest, ToolCallsTakePositionalAndNamedArguments) {
  // Left unquoted, C:\Data becomes neither the positional P0 nor the whole value of C. Called
  // without a receiver, the tool gets the world as its input.
  auto out = Run({R"(ArgTool(C:\Data))"});
  EXPECT_EQ(TArgTool::p0, "");
  EXPECT_NE(TArgTool::c, R"(C:\Data)");
  EXPECT_EQ(TArgTool::input, world_.get());

  // Quoted text in double or single quotes is positional: the first goes to P0 and the second to
  // P1.
  out = Run({R"(ArgTool("C:\Data", 'two'))"});
  EXPECT_EQ(TArgTool::p0, R"(C:\Data)");
  EXPECT_EQ(TArgTool::p1, "two");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), R"(done:C:\Data)");  // a result tool's text is the line's value

  // "C::x" stays one positional value, while C:"named" sets the property C by its name.
  Run({"ArgTool(C::x, C:\"named\")"});
  EXPECT_EQ(TArgTool::p0, "C::x");
  EXPECT_EQ(TArgTool::c, "named");
  EXPECT_EQ(cl_->ErrorCount(), 0);
}

// The condition and expression creators and the selectors hold their result as their own
// child; the tool is freed after the call, its result is not, so a line can assign it.
TEST_F(CommandLineTest, ToolCallResultsOutliveTheTool) {
  // Traced: C takes the condition the creator made and prints its name "Condition". E.DOIT() runs
  // the 1 + 2 tree and prints 3. The selector's entity holds R1. The last line hands C to the
  // object model.
  auto out = Run({"C:TCondition;", R"(C = CondCreator(Command:"1 > 0"))", "C.Name", "E:TOperator;",
                  R"(E = ExpressionCreator(Command:"1 + 2"))", "E.DOIT().Output.Value",
                  "World.ObjectModel.CreateElement(RectEntity, R1)", "S:TEntity;",
                  R"x(S = World.ObjectModel.AllSelector(Condition:"CLASS(TRectEntity)"))x",
                  "S.ELEMENT.Name", "World.ObjectModel.NextElement = C"});
  EXPECT_EQ(cl_->ErrorCount(), 0) << (out.empty() ? "" : out.back());
  // (the CreateElement line reads as 0: the line names no property)
  EXPECT_EQ(out, (std::vector<std::string>{"Condition", "3", "0", "R1"}));
  // What nothing took goes with the interpreter; the condition the object model took stays
  // and still evaluates.
  cl_.reset();
  auto* condition =
      dynamic_cast<scripts::TCondition*>(world_->GetObjectModel()->FindElementByName("Condition"));
  ASSERT_NE(condition, nullptr);
  EXPECT_TRUE(condition->Test(world_.get()));
}

TEST_F(CommandLineTest, CreateFreeAndElementFunctions) {
  // X is handed to the object model through NextElement, so "made" survives. NextNameIsValue adds
  // a name=value line to list L. F is created and then freed explicitly, so "loose" is never
  // checked.
  Run({"X:TRectEntity;", "X = CREATE(RectEntity, made)", "World.ObjectModel.NextElement = X",
       "World.ObjectModel.CreateElement(StringListElement, L)",
       "World.ObjectModel.FindElementByName(L).NextNameIsValue = \"ARE=DET.BLK\"", "F:TRectEntity;",
       "F = CREATE(RectEntity, loose)", "F.FREE()"});
  EXPECT_EQ(cl_->ErrorCount(), 0);
  TObjectModel* model = world_->GetObjectModel();
  ASSERT_NE(model->FindElementByName("made"), nullptr);
  auto* list = dynamic_cast<TStringListElement*>(model->FindElementByName("L"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ValueOf("ARE"), "DET.BLK");
}

TEST_F(CommandLineTest, ScriptFilesCallsAndTheirLimits) {
  TempDirectory dir;
  // The file's name differs in case from the CALL, and its line ends in CRLF.
  WriteText(dir / "Called.KSL", "World.ObjectModel.CreateElement(RectEntity, FromCall)\r\n");
  // This file calls itself; the run counts one error, and its ERROR 2 line mentions CALL.
  WriteText(dir / "self.ksl", "CALL(self.ksl)\n");
  cl_->SetActualDirectory(dir.path());
  Run({"CALL(called.ksl)"});  // found without regard to case
  EXPECT_NE(world_->GetObjectModel()->FindElementByName("FromCall"), nullptr);

  auto out = Run({"CALL(self.ksl)"});
  EXPECT_EQ(cl_->ErrorCount(), 1);
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string& line) {
    return line.rfind("ERROR 2: ", 0) == 0 && line.find("CALL") != std::string::npos;
  }));

  // A fresh interpreter that runs a file instead of lines reports a missing file through the UI.
  // The message joins the directory and the name with a backslash.
  auto missing = std::make_unique<TCommandLine>();
  missing->SetActualDirectory(dir.path());
  missing->SetFileName("none.ksl");
  missing->Execute();
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages.back(),
            W("Skriptový soubor ") + dir.path() + "\\none.ksl" + W(" nenalezen !"));
  // An absolute file name is not put after the directory.
  missing->SetFileName(dir / "called.ksl");
  missing->Execute();
  EXPECT_EQ(missing->ErrorCount(), 1);
}

TEST_F(CommandLineTest, SmartModeRunsOneLinePerMessage) {
  // In smart mode, Execute only queues work: each line runs from a posted event, and the
  // interpreter reports busy until the events are delivered. The empty line creates nothing, so
  // two elements result.
  cl_->SetSmartMode(true);
  cl_->SetNextLine("World.ObjectModel.CreateElement(RectEntity, A)");
  cl_->SetNextLine("");
  cl_->SetNextLine("World.ObjectModel.CreateElement(RectEntity, B)");
  cl_->Execute();
  EXPECT_TRUE(cl_->GetBusy());
  EXPECT_EQ(world_->GetObjectModel()->GetCount(), 0);
  platform::DeliverPostedEvents();
  EXPECT_EQ(world_->GetObjectModel()->GetCount(), 2);
  EXPECT_FALSE(cl_->GetBusy());
}

}  // namespace
}  // namespace lhx
