/*
 * Drives the published-property layer through TSample. It covers lookup by index and by name,
 * conversion of each kind of value to and from text, and the typed and object-reference accessors
 * built on that conversion. The fixture installs a ScriptedUi for each test, so messages shown by
 * a failed write can be read back from ui.messages. It also saves the decimal separator in SetUp
 * so TearDown can restore whatever a test changed. TOwnerEntity's write-only element operations
 * and TDynamicProperties, which keeps its values as children, are checked as well.
 */
#include "framework/properties.h"

#include <gtest/gtest.h>

#include "framework/list_elements.h"
#include "platform/number_settings.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "test_classes.h"

namespace lhx {
namespace {

using platform::W;
using testing::TSample;

class PropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_separator = platform::DecimalSeparator(); }
  void TearDown() override { platform::SetDecimalSeparator(saved_separator); }
  char saved_separator = '.';
  platform::ScriptedUi ui;
  // scoped is declared after ui, so it is built after it and destroyed before it, and the
  // installed UI outlives its installation.
  platform::ScopedUi scoped{ui};
  TSample sample;
};

TEST_F(PropertiesTest, ListHoldsAncestorsFirstAndLooksUpIgnoringAsciiCase) {
  // Properties are indexed from 0 with the inherited ones first, so ID and Name come from the
  // ancestors.
  EXPECT_EQ(PropertyName(sample, 0), "ID");
  EXPECT_EQ(PropertyName(sample, 1), "Name");
  int own = PropertyIndex(sample, "Number");
  EXPECT_GT(own, PropertyIndex(sample, "LastIndex"));  // TEntity's come before TSample's
  EXPECT_EQ(PropertyIndex(sample, "name"), 1);
  EXPECT_EQ(PropertyIndex(sample, "NAME"), 1);
  // A name with no property gives -1, and an index out of range gives an empty name.
  EXPECT_EQ(PropertyIndex(sample, "Nothing"), -1);
  EXPECT_EQ(PropertyName(sample, 999), "");
  EXPECT_EQ(PropertyKind(sample, own), PropKind::tkInteger);
}

TEST_F(PropertiesTest, ValuesToText) {
  sample.number = -5;
  sample.flag = true;
  sample.colour = 2;
  sample.bits = 5;
  sample.letter = 'x';
  sample.text = W("Žluťoučký");
  EXPECT_EQ(sample.GetPropertyText("Number"), "-5");
  EXPECT_EQ(sample.GetPropertyText("Flag"), "True");
  // An enumeration shows the name of its value, so 2 gives clBlue, while the set Bits shows its
  // number, 5.
  EXPECT_EQ(sample.GetPropertyText("Colour"), "clBlue");
  EXPECT_EQ(sample.GetPropertyText("Bits"), "5");
  EXPECT_EQ(sample.GetPropertyText("Letter"), "x");
  EXPECT_EQ(sample.GetPropertyText("Text"), W("Žluťoučký"));
  // An unset ID shows -1 and a null Link shows 0. Unknown names and write-only properties give
  // empty text.
  EXPECT_EQ(sample.GetPropertyText("ID"), "-1");
  EXPECT_EQ(sample.GetPropertyText("Link"), "0");
  EXPECT_EQ(sample.GetPropertyText("Missing"), "");
  EXPECT_EQ(sample.GetPropertyText("NextElement"), "");  // write-only

  // A failed read shows error text instead of a value, worded differently for ordinal and float
  // properties.
  sample.fail_reads = true;
  EXPECT_EQ(sample.GetPropertyText("Number"), "Err Ord Value");
  EXPECT_EQ(sample.GetPropertyText("Real"), "Err Value");
}

TEST_F(PropertiesTest, FloatTextFollowsTheDecimalSeparator) {
  sample.real = 12.5;
  // The float is written with whichever separator is in force when the text is made.
  platform::SetDecimalSeparator(',');
  EXPECT_EQ(sample.GetPropertyText("Real"), "12,5");
  platform::SetDecimalSeparator('.');
  EXPECT_EQ(sample.GetPropertyText("Real"), "12.5");

  // Reading accepts either separator. Text holding both, empty text and non-numbers all store 0,
  // replacing the 99 set before each write.
  struct Case {
    char separator;
    const char* text;
    double stored;
  } cases[] = {
      {',', "12.5", 12.5}, {',', "12,5", 12.5}, {',', "1.234,5", 0}, {'.', "12,5", 12.5},
      {'.', "", 0},        {'.', "abc", 0},     {'.', "-3E2", -300},
  };
  for (const Case& c : cases) {
    platform::SetDecimalSeparator(c.separator);
    sample.real = 99;
    sample.SetPropertyText("Real", c.text);
    EXPECT_DOUBLE_EQ(sample.real, c.stored) << c.text << " with " << c.separator;
  }
}

TEST_F(PropertiesTest, TextToValues) {
  // Text that is not a number stores 0 rather than leaving the old value.
  sample.SetPropertyText("Number", "abc");
  EXPECT_EQ(sample.number, 0);
  sample.SetPropertyText("Number", "42");
  EXPECT_EQ(sample.number, 42);
  // An enumeration also takes a number as its ordinal, and value names match without regard to
  // case.
  sample.SetPropertyText("Flag", "7");
  EXPECT_TRUE(sample.flag);  // ordinal 7 stored into the Boolean's field
  sample.SetPropertyText("Flag", "false");
  EXPECT_FALSE(sample.flag);
  sample.SetPropertyText("Flag", "true");
  EXPECT_EQ(sample.GetPropertyText("Flag"), "True");
  sample.SetPropertyText("Colour", "CLGREEN");
  EXPECT_EQ(sample.colour, 1);
  // An unknown value name stores -1.
  sample.SetPropertyText("Colour", "purple");
  EXPECT_EQ(sample.colour, -1);
  sample.SetPropertyText("Letter", "z");
  EXPECT_EQ(sample.letter, 'a');  // characters are not written from text
  // The read-only property ignores the write and keeps 7.
  sample.SetPropertyText("ReadOnly", "3");
  EXPECT_EQ(sample.GetPropertyText("ReadOnly"), "7");
  // An unknown name makes SetPropertyTextByName return false without a message, and none of the
  // writes above showed one either.
  EXPECT_FALSE(SetPropertyTextByName(sample, "Missing", "1"));
  EXPECT_TRUE(ui.messages.empty());

  sample.number = 5;
  sample.fail_writes = true;
  // A write that fails leaves the field as it was and shows one message naming the property and
  // the text.
  sample.SetPropertyText("Number", "6");
  EXPECT_EQ(sample.number, 5);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Error filling property Number by string 6");
}

TEST_F(PropertiesTest, TypedAccessors) {
  sample.SetPropertyInt("Number", 17);
  EXPECT_EQ(sample.GetPropertyInt("Number"), 17);
  // GetPropertyInt on a string property gives 0.
  EXPECT_EQ(sample.GetPropertyInt("Text"), 0);
  sample.SetPropertyBool("Flag", true);  // writes "TRUE", taken as the value name
  EXPECT_TRUE(sample.flag);
  EXPECT_TRUE(sample.GetPropertyBool("Flag"));
  sample.SetPropertyBool("Flag", false);
  EXPECT_FALSE(sample.GetPropertyBool("Flag"));
}

// The text of an object property identifies the object, so writing it back restores the same
// pointer. Text naming an object that has since been destroyed, or no object at all, sets the link
// to null.
TEST_F(PropertiesTest, ObjectReferencesNeverDangle) {
  TOwnerEntity target("target");
  EXPECT_TRUE(SetObjectProperty(sample, "Link", &target));
  EXPECT_EQ(GetObjectProperty(sample, "Link"), &target);
  std::string text = sample.GetPropertyText("Link");
  sample.link = nullptr;
  sample.SetPropertyText("Link", text);
  EXPECT_EQ(sample.link, &target);

  std::string stale;
  {
    // gone lives only inside this block, so stale names an object that no longer exists by the
    // time it is written.
    TOwnerElement gone;
    stale = ObjectReferenceText(&gone);
  }
  sample.SetPropertyText("Link", stale);
  EXPECT_EQ(sample.link, nullptr);
  sample.SetPropertyText("Link", "12345");
  EXPECT_EQ(sample.link, nullptr);
  // On a property that is not an object, GetObjectProperty gives null and SetObjectProperty
  // refuses.
  EXPECT_EQ(GetObjectProperty(sample, "Number"), nullptr);
  EXPECT_FALSE(SetObjectProperty(sample, "Number", &target));
}

// NextElement adds child to holder. ElementToRemove takes it out without freeing it, so the same
// pointer can be added again. ElementToFree removes and frees it, leaving no elements and
// LastIndex -1.
TEST_F(PropertiesTest, WriteOnlyEntityPropertiesPerformTheirOperation) {
  TOwnerEntity holder("holder");
  auto* child = new TOwnerElement("child");
  SetObjectProperty(holder, "NextElement", child);
  EXPECT_EQ(holder.GetPropertyText("Count"), "1");
  SetObjectProperty(holder, "ElementToRemove", child);
  EXPECT_EQ(holder.GetCount(), 0);
  holder.SetNextElement(child);
  SetObjectProperty(holder, "ElementToFree", child);
  EXPECT_EQ(holder.GetPropertyText("LastIndex"), "-1");
}

// Any name can be set on the bag. Each new name becomes a child holding its value, so three names
// give a count of 3, and names match without regard to case. An unset name gives 0 and HasProperty
// false.
TEST_F(PropertiesTest, PropertyBagKeepsValuesAsChildren) {
  TDynamicProperties bag;
  EXPECT_FALSE(bag.HasProperty("X"));
  EXPECT_EQ(bag.GetPropertyInt("X"), 0);
  bag.SetPropertyInt("X", 3);
  EXPECT_EQ(bag.GetPropertyInt("x"), 3);
  EXPECT_TRUE(bag.HasProperty("x"));
  bag.SetPropertyText("Name1", "abc");
  EXPECT_EQ(bag.GetPropertyText("NAME1"), "abc");
  bag.SetPropertyBool("B", true);
  EXPECT_TRUE(bag.GetPropertyBool("B"));
  EXPECT_EQ(bag.GetCount(), 3);
}

}  // namespace
}  // namespace lhx
