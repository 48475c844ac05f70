/*
 * Checks which nodes each selector kind returns for a condition over a small tree of property
 * entities, that an empty or malformed condition raises SyntaxExcept out of Execute, and that the
 * expression and selector classes and their properties are registered by name. Tree builds the
 * nodes under an owning holder, Select sets the condition and input, executes and reads back the
 * result entity, and Names turns that result into a list of names to compare.
 */
#include "scripts/selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/class_registry.h"
#include "framework/list_elements.h"

namespace lhx::scripts {
namespace {

// root (K=1) -> a (K=1) -> a1 (K=1)
//            -> b (K=2)
TDynamicProperties* Node(TEntity* parent, const std::string& name, const std::string& k) {
  auto* node = new TDynamicProperties();
  node->SetName(name);
  node->SetPropertyText("K", k);
  // Appending to the parent gives children in creation order, so root's children are a then b, the
  // order the expected lists rely on.
  if (parent) parent->SetNextElement(node);
  return node;
}

struct Tree {
  TOwnerEntity holder;  // keeps the root owned, so selectors never free it
  TDynamicProperties* root;
  Tree() {
    // The root is itself a child of holder, so the holder, not the test, owns the whole tree.
    root = Node(&holder, "root", "1");
    TEntity* a = Node(root, "a", "1");
    Node(a, "a1", "1");
    Node(root, "b", "2");
  }
};

std::vector<std::string> Names(TEntity* out) {
  std::vector<std::string> names;
  for (TElement* e : out->Elements()) {
    // Only TDynamicProperties members of the result are named; any other element kind in it is
    // skipped.
    if (dynamic_cast<TDynamicProperties*>(e)) names.push_back(e->GetName());
  }
  return names;
}

std::vector<std::string> Select(TSelector& selector, TElement* input, const std::string& cond) {
  // The condition is set before the input and Execute, and one selector can be reused by calling
  // Select again.
  selector.SetCondition(cond);
  selector.SetInput(input);
  selector.Execute();
  TEntity* out = selector.Selected();
  EXPECT_NE(out, nullptr);
  EXPECT_EQ(out->GetName(), "Selected elements");
  return Names(out);
}

TEST(Selectors, AllSelectsEverySatisfyingElement) {
  Tree t;
  TAllSelector s;
  // K is 1 for root, a and a1 and 2 for b, so all three K=1 nodes come back, parent before child.
  EXPECT_EQ(Select(s, t.root, "K = 1"), (std::vector<std::string>{"root", "a", "a1"}));
}

TEST(Selectors, FirstDoesNotEnterASelectedElement) {
  Tree t;
  TFirstSelector s;
  // Root already matches, so First does not look inside it for a or a1; in the second condition
  // root satisfies the class-and-K=1 part.
  EXPECT_EQ(Select(s, t.root, "K = 1"), (std::vector<std::string>{"root"}));
  TFirstSelector s2;
  EXPECT_EQ(Select(s2, t.root, "K > 1 OR CLASS(TDynamicProperties) AND K = 1"),
            (std::vector<std::string>{"root"}));
}

TEST(Selectors, AbsFirstSelectsOnlyTheFirst) {
  Tree t;
  TAbsFirstSelector s;
  // b is the only node with K=2, so it is the one returned.
  EXPECT_EQ(Select(s, t.root, "K = 2"), (std::vector<std::string>{"b"}));
}

TEST(Selectors, LevelSelectorStopsAtMaxlevel) {
  Tree t;
  TLevelSelector s;
  s.SetMaxlevel(2);
  // With Maxlevel 2 the search reaches root and a but not a1, which lies one level below a.
  EXPECT_EQ(Select(s, t.root, "K = 1"), (std::vector<std::string>{"root", "a"}));
}

TEST(Selectors, EmptyConditionRaises) {
  Tree t;
  TAllSelector s;
  s.SetInput(t.root);
  try {
    s.Execute();
    ADD_FAILURE();
  } catch (const SyntaxExcept& e) {
    EXPECT_EQ(std::string(e.what()), "Ocekavam indentifikator");
    // The error position is 1 even though the condition text is empty.
    EXPECT_EQ(e.Position(), 1);
  }
}

TEST(Selectors, CompileErrorsReachTheCaller) {
  Tree t;
  TAllSelector s;
  s.SetCondition("K =");
  s.SetInput(t.root);
  EXPECT_THROW(s.Execute(), SyntaxExcept);
}

TEST(Registration, ClassesAreFoundByName) {
  // Registered directly here; FindClass(...)->Find then checks published property names on the
  // registered class.
  RegisterExpressionClasses();
  EXPECT_NE(FindClass("TRovnoOperator"), nullptr);
  EXPECT_NE(FindClass("TCondCreator"), nullptr);
  EXPECT_NE(FindClass("TLevelSelector"), nullptr);
  EXPECT_NE(FindClass("TLevelSelector")->Find("Maxlevel"), nullptr);
  EXPECT_NE(FindClass("TAllSelector")->Find("Condition"), nullptr);
}

}  // namespace
}  // namespace lhx::scripts
