/*
 * Tests the inheritance model, a tree of class names in which each name sits under its nearest
 * listed ancestor, whatever order the names were added in. Setting FindClassName selects the
 * deepest node whose class is the named class or one of its ancestors. GetError then reports the
 * outcome as a number. The last test uses the class models held by the system register, which make
 * a model per class and keep editable properties on it.
 */
#include "framework/inheritance_model.h"

#include <gtest/gtest.h>

#include "framework/properties.h"
#include "framework/system_register.h"
#include "tool_test_support.h"

namespace lhx {
namespace {

// The tree as text: "Class(child child)".
std::string TreeText(TInheritanceModel& model) {
  // Each node prints its class name and then, if it has children, their texts in parentheses. The
  // root has an empty class name, so a whole tree prints as "(...)".
  std::string text = model.GetElementClassName();
  if (!model.HasItems()) return text;
  text += "(";
  bool first = true;
  for (TElement* e : model.GetItems()->Elements()) {
    if (!first) text += " ";
    text += TreeText(*static_cast<TInheritanceModel*>(e));
    first = false;
  }
  return text + ")";
}

class InheritanceModelTest : public testing::ToolTest {};

TEST_F(InheritanceModelTest, TheTreeSortsItselfWhateverTheOrder) {
  const std::vector<std::vector<std::string>> orders = {
      {"TTool", "TEntity", "TTechnology"},
      {"TTechnology", "TTool", "TEntity"},
      {"TEntity", "TTechnology", "TTool"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0]);
    TInheritanceModelEntity tree;
    for (const auto& name : order) tree.SetNewClassName(name);
    // All three insertion orders give the same chain, so a class added above existing ones takes
    // them under it.
    EXPECT_EQ(TreeText(tree), "(TEntity(TTool(TTechnology)))");
    tree.SetFindClassName("TSeqTechnology");
    ASSERT_NE(tree.GetActualItem(), nullptr);
    // TSeqTechnology itself is not in the tree, and the search lands on TTechnology, the deepest
    // listed node in its ancestry.
    EXPECT_EQ(tree.GetActualClassName(), "TTechnology");
    EXPECT_EQ(tree.GetError(), 0);
  }
}

TEST_F(InheritanceModelTest, SiblingsAndErrors) {
  TInheritanceModelEntity tree;
  for (const char* name : {"TTool", "TEntity", "TWorld", "TElement"}) tree.SetNewClassName(name);
  EXPECT_EQ(TreeText(tree), "(TElement(TEntity(TTool TWorld)))");

  struct Case {
    const char* find;
    int error;
    const char* actual;
  };
  // The codes seen here are 0 when found, 1 for an empty tree and 2 for an unknown class. NIL is
  // the actual class name when nothing matched.
  for (const Case& c : {Case{"TRecursor", 0, "TTool"}, Case{"TWCSWorld", 0, "TWorld"},
                        Case{"TNameElement", 0, "TElement"}, Case{"TNoSuch", 2, "NIL"}}) {
    SCOPED_TRACE(c.find);
    tree.SetFindClassName(c.find);
    EXPECT_EQ(tree.GetError(), c.error);
    EXPECT_EQ(tree.GetActualClassName(), c.actual);
  }
  // Reading the actual class name while it is NIL sets error 3.
  EXPECT_EQ(tree.GetError(), 3);  // reading NIL
  TInheritanceModelEntity empty;
  empty.SetFindClassName("TTool");
  EXPECT_EQ(empty.GetError(), 1);
  empty.SetNewClassName("TNoSuch");
  EXPECT_EQ(empty.GetError(), 2);
  EXPECT_TRUE(empty.GetIsError());

  tree.SetFindClassName("TWorld");
  tree.DeleteActualItem();
  // Deleting the selected TWorld node leaves its sibling TTool in place.
  EXPECT_EQ(TreeText(tree), "(TElement(TEntity(TTool)))");
  EXPECT_EQ(tree.GetError(), 3);
}

TEST_F(InheritanceModelTest, RegisterClassModelsMakeTheirOwnItems) {
  TSystemRegister reg;
  TRegisterClassModels* models = reg.GetClassModels();
  models->SetPropertyText("NewClassName", "TTool");
  TRegisterClassModel* model = models->GetActualClassModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetName(), "TTool");
  model->SetPropertyText("Editor", "ToolEditor");
  models->SetPropertyText("FindClassName", "TRecursor");
  // Finding the subclass TRecursor leads back to the same TTool model, and the Editor value set
  // earlier is still there.
  EXPECT_EQ(models->GetActualClassModel(), model);
  EXPECT_EQ(model->GetPropertyText("Editor"), "ToolEditor");
  // A new model already holds a Shell object, named SHELL.
  EXPECT_EQ(GetObjectProperty(*model, "Shell")->GetName(), "SHELL");
}

}  // namespace
}  // namespace lhx
