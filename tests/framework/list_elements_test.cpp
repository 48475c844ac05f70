/*
 * Checks three list elements. TIntegerListElement is tested with its sorted and duplicate flags
 * and its parsing of comma-separated text. TStringListElement holds name=value items that are
 * looked up without regard to case and that also answer as properties. TPropertyList names
 * properties of another element and reads their values from it. The string list is also written to
 * a temporary file and read back.
 */
#include "framework/list_elements.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"

namespace lhx {
namespace {

TEST(ListElementsTest, SortedIntegerListWithoutDuplicates) {
  // The first constructor flag keeps the list sorted on Add and the second admits duplicates.
  // Adding {5, 3, 5, 4} gives {3, 4, 5} when duplicates are refused and {3, 4, 5, 5} when they are
  // allowed.
  TIntegerListElement sorted(true, false);
  for (int v : {5, 3, 5, 4}) sorted.Add(v);
  EXPECT_EQ(sorted.Values(), (std::vector<int>{3, 4, 5}));
  TIntegerListElement with_duplicates(true, true);
  for (int v : {5, 3, 5, 4}) with_duplicates.Add(v);
  EXPECT_EQ(with_duplicates.Values(), (std::vector<int>{3, 4, 5, 5}));
  TIntegerListElement plain;
  // Fields are split at commas and trimmed. A field that is not a number ("x") or is empty is
  // dropped, so five fields give three values, indexed from 0.
  plain.AddFromText(" 7, x, -2 ,,3");
  EXPECT_EQ(plain.Values(), (std::vector<int>{7, -2, 3}));
  EXPECT_TRUE(plain.Contains(-2));
  EXPECT_EQ(plain.ValueAt(2), 3);
}

TEST(ListElementsTest, StringListItemsActAsProperties) {
  TStringListElement list;
  // Each string becomes an item split at '='. An item without '=' gets the whole text as its name
  // and an empty value, and an empty string adds no item.
  list.SetNextStringList({"A=1", "B", ""});
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.NameAt(0), "A");
  EXPECT_EQ(list.ValueAt(0), "1");
  EXPECT_EQ(list.NameAt(1), "B");
  EXPECT_EQ(list.ValueAt(1), "");

  // An item given only a value takes "TStringElement" as its name. SetNextNameIsValue with text
  // lacking '=' leaves the count at 3.
  list.SetNextValue("lonely");
  EXPECT_EQ(list.NameAt(2), "TStringElement");
  list.SetNextNameIsValue("no equals");
  EXPECT_EQ(list.GetCount(), 3);

  // Item names match without regard to case, and IntValueOf gives 0 for a name with no item.
  EXPECT_EQ(list.ValueOf("a"), "1");
  EXPECT_EQ(list.IntValueOf("A"), 1);
  EXPECT_EQ(list.IntValueOf("missing"), 0);
  list.SetValue("b", "2");
  EXPECT_EQ(list.ValueAt(1), "2");
  list.SetPropertyText("C", "3");  // not a published property: becomes an item
  EXPECT_EQ(list.GetPropertyText("c"), "3");
  // Count is 4 here because SetPropertyText added the item C.
  EXPECT_EQ(list.GetPropertyText("Count"), "4");  // published properties answer first

  // After SplitNameValues, the value text "k = v" answers under the name k with the value v, the
  // blanks around '=' removed.
  list.AddItem("raw", "k = v");
  list.SplitNameValues();
  EXPECT_EQ(list.ValueOf("k"), "v");
}

TEST(ListElementsTest, StringListFileRoundTrip) {
  auto path = std::filesystem::temp_directory_path() / "lhx_string_list_test.ini";
  std::string name = platform::FromFsPath(path);
  TStringListElement out;
  out.AddItem("A", "1");
  out.SetNextValue("v");
  // SetSaveToFile writes the list to the named file, and SetLoadFromFile on a fresh list reads it
  // back. The nameless item returns under its default name.
  out.SetSaveToFile(name);
  TStringListElement in;
  in.SetLoadFromFile(name);
  ASSERT_EQ(in.GetCount(), 2);
  EXPECT_EQ(in.ValueOf("A"), "1");
  EXPECT_EQ(in.ValueOf("TStringElement"), "v");
  std::filesystem::remove(path);
  // Loading a file that no longer exists leaves the list empty rather than failing.
  TStringListElement missing;
  missing.SetLoadFromFile(name);
  EXPECT_EQ(missing.GetCount(), 0);
}

TEST(ListElementsTest, PropertyListReadsAndNegatesValues) {
  TStringListElement source;
  source.AddItem("X", "3");
  source.AddItem("Y", "-2");
  TPropertyList list;
  // A leading '-' on a name reads that value negated, so Y holding "-2" gives "2" at entry 1.
  list.SetNextName("X");
  list.SetNextName("-Y");
  list.SetElement(&source);
  EXPECT_EQ(list.ValueAt(0), "3");
  EXPECT_EQ(list.ValueAt(1), "2");
  // GetCatenation joins the values with the delimiter, and the same text answers as the Catenation
  // property. With no names the result is empty.
  list.SetDelimiter(";");
  EXPECT_EQ(list.GetCatenation(), "3;2");
  EXPECT_EQ(list.GetPropertyText("Catenation"), "3;2");
  TPropertyList empty;
  EXPECT_EQ(empty.GetCatenation(), "");
}

}  // namespace
}  // namespace lhx
