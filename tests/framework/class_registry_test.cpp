/*
 * Tests the class registry. Entries stay in name order, and a repeated name goes after the equal
 * ones. Lookup by name ignores case and makes the found entry current. A missing name gives null
 * from FindClass but a ClassNotFoundError from GetClass. Further tests read the metadata an entry
 * exposes as properties, create elements from a class name through the global registry with or
 * without the leading T, and clone an element property by property.
 */
#include "framework/class_registry.h"

#include <gtest/gtest.h>

#include "framework/kasor_error.h"
#include "framework/properties.h"
#include "framework/value_elements.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "test_classes.h"

namespace lhx {
namespace {

using platform::W;
using testing::TSample;

// Collects entry names in registry order, so a test can compare the sort against a plain vector.
std::vector<std::string> EntryNames(TKasorClasses& registry) {
  std::vector<std::string> names;
  for (TElement* e : registry.Elements()) names.push_back(e->GetName());
  return names;
}

// Classes with nothing but a name, to register in a chosen order.
#define NAMED_CLASS(N)                                         \
  class N : public TOwnerElement {                             \
    LHX_ELEMENT_CLASS(N, TOwnerElement)                        \
  };                                                           \
  const ClassInfo& N::StaticClass() {                          \
    static const ClassInfo info = ClassBuilder<N>(#N).Build(); \
    return info;                                               \
  }
NAMED_CLASS(TB)
NAMED_CLASS(TA)
NAMED_CLASS(TC)
NAMED_CLASS(TD)
#undef NAMED_CLASS

TEST(ClassRegistryTest, KeepsEntriesSortedAndFindsThemByName) {
  TKasorClasses registry;
  // TB is registered before TA, so the expected TA, TB, TC shows that RegisterClass inserts each
  // entry at its sorted place rather than appending it.
  for (const ClassInfo* cls : {&TB::StaticClass(), &TA::StaticClass(), &TC::StaticClass()}) {
    registry.RegisterClass(*cls);
  }
  EXPECT_EQ(EntryNames(registry), (std::vector<std::string>{"TA", "TB", "TC"}));
  registry.RegisterClass(TB::StaticClass());  // a second entry of a name goes after the first
  registry.RegisterClass(TD::StaticClass());
  registry.RegisterClass(TA::StaticClass());
  EXPECT_EQ(EntryNames(registry), (std::vector<std::string>{"TA", "TA", "TB", "TB", "TC", "TD"}));
  // The lowercase name still finds TC, so names compare without regard to case. The found entry
  // also becomes CurrentEntry, which the next line checks.
  EXPECT_EQ(registry.FindClass("tc"), &TC::StaticClass());
  EXPECT_EQ(registry.CurrentEntry()->GetName(), "TC");
  EXPECT_EQ(registry.FindClass("TX"), nullptr);
  try {
    registry.GetClass("TX");
    FAIL();
  } catch (const ClassNotFoundError& e) {
    EXPECT_EQ(e.what(), W("Kasor nenašel třídu TX"));
  }
}

TEST(ClassRegistryTest, EntriesDescribeTheirClassAndProperties) {
  TKasorClasses registry;
  registry.RegisterClass(TSample::StaticClass());
  TKasorClass* entry = registry.FindEntry("TSample");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetPropertyText("ElementClassName"), "TSample");
  EXPECT_EQ(entry->GetPropertyText("AncestorClassName"), "TOwnerEntity");
  EXPECT_EQ(entry->GetPropertyInt("PropCount"), PropertyCount(TSample()));
  // The first entry in a fresh registry gets ID 0.
  EXPECT_EQ(entry->GetID(), 0);
  // The entry holds one child element per property, so its count equals its property count. Child
  // 0 describes ID and child 1 describes a string property.
  ASSERT_EQ(entry->GetCount(), entry->GetPropCount());
  EXPECT_EQ(entry->GetElement(0)->GetName(), "ID");
  EXPECT_EQ(entry->GetElement(1)->GetPropertyText("TypeKind"), "tkLString");
}

TEST(ClassRegistryTest, CreatesByClassNameWithOrWithoutThePrefix) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  // The global registry outlives single tests, so the framework classes are registered here only
  // when no earlier test has done it.
  if (FindClass("TStringElement") == nullptr) RegisterFrameworkClasses();
  std::unique_ptr<TElement> a(CreateByClassName("TStringElement"));
  std::unique_ptr<TElement> b(CreateByClassName("IntegerElement"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->ClassName(), "TStringElement");
  EXPECT_EQ(b->ClassName(), "TIntegerElement");
  // A newly created element starts with ID -1.
  EXPECT_EQ(b->GetID(), -1);
  // An unknown name yields null and exactly one message, and that message shows the name with T
  // put in front, so the prefix is added before lookup.
  EXPECT_EQ(CreateByClassName("Nothing"), nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], W("Neregistrovaný element: TNothing"));
  std::unique_ptr<TElement> base(CreateByClassName("TTypeElement"));
  EXPECT_EQ(base->ClassName(), "TTypeElement");
}

TEST(ClassRegistryTest, CloneCopiesStoredPropertiesAndSharesObjects) {
  TSample source;
  TOwnerEntity linked("linked");
  source.SetName("src");
  source.number = 4;
  source.real = 2.25;
  source.text = "t";
  source.colour = 1;
  // link points at an object that source does not hold. The clone must carry the same address, so
  // object properties are shared, not copied deeply.
  source.link = &linked;
  std::unique_ptr<TElement> copy(CloneElement(source));
  auto* clone = dynamic_cast<TSample*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetName(), "src");
  EXPECT_EQ(clone->number, 4);
  EXPECT_EQ(clone->real, 2.25);
  EXPECT_EQ(clone->text, "t");
  EXPECT_EQ(clone->colour, 1);
  EXPECT_EQ(clone->link, &linked);
}

}  // namespace
}  // namespace lhx
