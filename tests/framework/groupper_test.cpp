/*
 * Tests TGroupper, which files each input element into a tree of groups under its output entity.
 * There is one nesting level per criterion and one group per distinct property value at each
 * level. Elements are fed one at a time with SetInput followed by Execute. Further cases cover
 * levels that set the group class and add a named sub-element, assignments copied from the input
 * onto that sub-element, the DoItEmpty switch, and reuse of an existing group.
 */
#include "framework/groupper.h"

#include <gtest/gtest.h>

#include "framework/list_elements.h"
#include "test_classes.h"
#include "tool_test_support.h"

namespace lhx {
namespace {

using testing::TSample;

// Makes a sample on the heap, which the test then hands to an owning entity.
TSample* Sample(const std::string& name, int number, const std::string& text) {
  auto* s = new TSample();
  s->SetName(name);
  s->number = number;
  s->text = text;
  return s;
}

// Names the property one grouping level keys on and returns the list, so the call can go straight
// into SetNextElement.
TPropertyList* Level(TPropertyList* list, const std::string& property) {
  list->SetNextName(property);
  return list;
}

class GroupperTest : public testing::ToolTest {
 protected:
  GroupperTest() {
    // Groups and sub-elements are made by class name, so TSample must be registered. Registration
    // is skipped when an earlier test did it.
    if (FindClass("TSample") == nullptr) RegisterClass(TSample::StaticClass());
  }
};

TEST_F(GroupperTest, FilesElementsIntoOneGroupPerLevelAndKey) {
  TOwnerEntity samples("samples");
  TOwnerEntity output("groups");
  TGroupper groupper;
  auto* levels = new TOwnerEntity("levels");
  levels->SetNextElement(Level(new TPropertyList(), "Number"));
  levels->SetNextElement(Level(new TPropertyList(), "Text"));
  groupper.SetCriterion(levels);
  groupper.SetOutput(&output);
  for (TSample* s :
       {Sample("s1", 1, "a"), Sample("s2", 1, "b"), Sample("s3", 1, "a"), Sample("s4", 2, "")}) {
    samples.SetNextElement(s);
    groupper.SetInput(s);
    groupper.Execute();
  }
  // groups { 1 { a { s1 s3 } b { s2 } } 2 { ___ { s4 } } }, groups of class TNameEntity.
  ASSERT_EQ(output.GetCount(), 2);
  auto* one = static_cast<TEntity*>(output.FindElementByName("1"));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->ClassName(), "TNameEntity");
  auto* one_a = static_cast<TEntity*>(one->FindElementByName("a"));
  ASSERT_NE(one_a, nullptr);
  // s1 and s3 share number 1 and text a, so both land in one group in input order.
  EXPECT_EQ(one_a->GetCount(), 2);
  EXPECT_EQ(one_a->GetElement(1)->GetName(), "s3");
  auto* two = static_cast<TEntity*>(output.FindElementByName("2"));
  // An empty key names its group "___".
  auto* empty_key = static_cast<TEntity*>(two->FindElementByName("___"));
  ASSERT_NE(empty_key, nullptr);
  EXPECT_EQ(empty_key->GetElement(0)->GetName(), "s4");
  output.FreeAll();  // the groups let go of the samples before the samples die
}

TEST_F(GroupperTest, SubElementsClassesAssignmentsAndEmptyFiling) {
  TOwnerEntity samples("samples");
  TGroupper groupper;
  auto* level = new TPropsAndClass();
  level->SetNextName("Text");
  level->group_class_name = "TSample";
  level->sub_element_name = "INSIDE";
  level->sub_element_class_name = "TSample";
  groupper.SetCriterion(level);
  groupper.SetNextAssigment("Number=Number");
  // With DoItEmpty on, the sub-element is made and its assignments applied, but the input itself
  // is not filed into it.
  groupper.SetPropertyText("DoItEmpty", "True");
  for (TSample* s : {Sample("s1", 5, "x"), Sample("s2", 6, "x")}) {
    samples.SetNextElement(s);
    groupper.SetInput(s);
    groupper.Execute();
  }
  auto* output = static_cast<TEntity*>(groupper.GetOutput());
  ASSERT_NE(output, nullptr);  // created by the grouper, freed with it
  ASSERT_EQ(output->GetCount(), 1);
  // Both samples share text x, so there is one group, made as TSample because group_class_name
  // says so.
  auto* group = static_cast<TSample*>(output->FindElementByName("x"));
  ASSERT_NE(group, nullptr);
  auto* inside = static_cast<TSample*>(group->FindElementByName("INSIDE"));
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->number, 6);    // the last assignment wins
  EXPECT_TRUE(inside->IsEmpty());  // DoItEmpty: nothing filed
}

TEST_F(GroupperTest, AnExistingGroupWithoutItsSubElementGetsOne) {
  TOwnerEntity output("groups");
  // A group named x already exists but lacks the INSIDE child. The grouper must reuse that group
  // and add the sub-element rather than make a second x.
  output.SetNextElement(new TOwnerEntity("x"));
  TOwnerEntity samples("samples");
  TSample* s = Sample("s1", 1, "x");
  samples.SetNextElement(s);
  TGroupper groupper;
  auto* level = new TPropsAndClass();
  level->SetNextName("Text");
  level->sub_element_name = "INSIDE";
  groupper.SetCriterion(level);
  groupper.SetOutput(&output);
  groupper.SetInput(s);
  groupper.Execute();
  ASSERT_EQ(output.GetCount(), 1);
  auto* inside = static_cast<TEntity*>(
      static_cast<TEntity*>(output.GetElement(0))->FindElementByName("INSIDE"));
  ASSERT_NE(inside, nullptr);
  // The sample is filed into the sub-element, not into the group itself.
  EXPECT_EQ(inside->GetElement(0), s);
  output.FreeAll();
}

}  // namespace
}  // namespace lhx
