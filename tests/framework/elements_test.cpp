/*
 * Tests ownership between elements and entities. An owner element records each entity that holds
 * it, is freed only when its last owner lets go, and unlinks itself from every owner when deleted.
 * WeakRef reads null once its element is destroyed, even after a new element takes the same
 * address. Further tests cover name and class lookups up and down the tree, list edge cases,
 * whole-tree counts that visit shared elements once, envelopes, aliases and walk stamps.
 */
#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "framework/entity.h"
#include "framework/kasor_error.h"
#include "framework/value_elements.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

using platform::W;

// Each test gets its own scripted UI, installed through ScopedUi for the fixture's lifetime, so
// tests can check what messages were shown.
class ElementsTest : public ::testing::Test {
 protected:
  platform::ScriptedUi ui;
  platform::ScopedUi scoped{ui};
};

TEST_F(ElementsTest, SharedElementSurvivesFirstOwnerAndIsFreedByTheLast) {
  auto* a = new TOwnerEntity("A");
  auto* b = new TOwnerEntity("B");
  auto* shared = new TOwnerElement("shared");
  WeakRef<TOwnerElement> watch(shared);
  a->SetNextElement(shared);
  b->SetNextElement(shared);
  EXPECT_EQ(shared->GetOwnersCount(), 2);

  // a gives up its link, but b still owns shared, so the element survives with b as its single
  // owner and a's list is emptied.
  a->FreeAll();
  ASSERT_TRUE(watch);
  EXPECT_EQ(shared->GetOwnersCount(), 1);
  EXPECT_EQ(shared->GetOwner(0), b);
  EXPECT_EQ(a->GetCount(), 0);

  // b was the last owner, so this call destroys the element and the weak reference turns false.
  b->FreeAll();
  EXPECT_FALSE(watch);
  delete a;
  delete b;
  // No message may appear during the whole release sequence.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ElementsTest, WeakReferencesReadNullOnceFreedEvenWhenTheAddressIsReused) {
  // The element is made twice in the same storage, so the second one has the first one's
  // address: references to the first must stay null, references to the second see it.
  alignas(TNameElement) unsigned char storage[sizeof(TNameElement)];
  // Placement new into fixed storage lets the test build a second element at exactly the same
  // address later.
  auto* first = new (storage) TNameElement("first");
  WeakRef<TElement> ref(first);
  WeakRef<TElement> copy(ref);
  WeakRef<TElement> assigned;
  assigned = copy;
  WeakRef<TElement> moved(std::move(copy));
  WeakRef<TElement> reassigned(first);
  reassigned = first;  // the same element again keeps it referenced
  EXPECT_EQ(moved.Get(), first);
  EXPECT_EQ(reassigned.Get(), first);
  const uint64_t first_serial = first->Serial();  // an identity handed out as a number
  // IsLiveElement checks the address together with the serial number, which is what tells two
  // elements at one address apart.
  EXPECT_TRUE(IsLiveElement(first, first_serial));
  first->~TNameElement();
  EXPECT_FALSE(IsLiveElement(first, first_serial));

  // The same storage now holds a new element with a new serial: the old serial no longer matches,
  // and the new one does.
  auto* second = new (storage) TNameElement("second");
  EXPECT_FALSE(IsLiveElement(second, first_serial));
  EXPECT_TRUE(IsLiveElement(second, second->Serial()));
  for (const WeakRef<TElement>* stale : {&ref, &assigned, &moved, &reassigned}) {
    EXPECT_EQ(stale->Get(), nullptr);
    // Raw still returns the stored address, which now holds a different element, so only Get
    // reflects whether the referenced element lives.
    EXPECT_EQ(stale->Raw(), second);  // the same address, another element
  }
  WeakRef<TElement> fresh(second);
  EXPECT_EQ(fresh.Get(), second);
  // Assigning the new element makes the reference live again, and destroying it turns both
  // references false.
  ref = second;
  EXPECT_EQ(ref.Get(), second);
  second->~TNameElement();
  EXPECT_FALSE(fresh);
  EXPECT_FALSE(ref);
}

TEST_F(ElementsTest, FreedElementUnlinksItselfFromEveryOwner) {
  TOwnerEntity a("A"), b("B");
  auto* child = new TOwnerEntity("child");
  a.SetNextElement(child);
  b.SetNextElement(child);
  // Each SetNextElement adds an owner record, so two links from b plus one from a make three.
  // Deleting child must remove all three links.
  b.SetNextElement(child);  // held twice by one entity: listed twice as owner
  EXPECT_EQ(child->GetOwnersCount(), 3);
  delete child;
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(b.GetCount(), 0);
}

TEST_F(ElementsTest, EntityDestructionFreesOwnedChildrenOnly) {
  auto* keeper = new TOwnerEntity("keeper");
  WeakRef<TElement> own, plain, kept;
  {
    TOwnerEntity parent("parent");
    auto* own_child = new TOwnerElement("own");
    auto* plain_child = new TNameElement("plain");
    auto* kept_child = new TOwnerElement("kept");
    own = own_child;
    plain = plain_child;
    kept = kept_child;
    parent.SetNextElement(own_child);
    parent.SetNextElement(plain_child);
    parent.SetNextElement(kept_child);
    keeper->SetNextElement(kept_child);
  }
  // Leaving the scope destroyed parent. The owner element that only it held is freed, and so is
  // the plain name element, while kept survives because keeper still owns it.
  EXPECT_FALSE(own);
  EXPECT_FALSE(plain);
  ASSERT_TRUE(kept);
  // kept keeps only keeper as owner, and deleting keeper then frees it.
  EXPECT_EQ(kept->GetOwnersCount(), 1);
  delete keeper;
  EXPECT_FALSE(kept);
}

TEST_F(ElementsTest, QuickEntityDoesNotRecordItselfAsOwner) {
  TOwnerEntity owner("owner");
  TQuickEntity view;
  auto* e = new TOwnerElement("e");
  owner.SetNextElement(e);
  view.SetNextElement(e);
  // TQuickEntity lists e without adding itself to e's owners, so clearing its list leaves the real
  // owner's link in place.
  EXPECT_EQ(e->GetOwnersCount(), 1);
  view.ClearList();
  EXPECT_EQ(owner.GetCount(), 1);
}

TEST_F(ElementsTest, FreeElementFreesOrUnlinks) {
  TOwnerEntity a("A"), b("B");
  auto* shared = new TOwnerElement("s");
  auto* alone = new TOwnerElement("t");
  WeakRef<TElement> watch_alone(alone);
  a.SetNextElement(shared);
  b.SetNextElement(shared);
  a.SetNextElement(alone);
  // shared still has b as owner, so FreeElement only unlinks it from a.
  a.FreeElement(shared);
  EXPECT_EQ(a.IndexOf(shared), -1);
  EXPECT_EQ(shared->GetOwnersCount(), 1);
  // alone has no other owner, so SetElementToFree destroys it.
  a.SetElementToFree(alone);
  EXPECT_FALSE(watch_alone);
  // A null element must be accepted without failing.
  a.FreeElement(nullptr);
}

TEST_F(ElementsTest, NamesAndLookups) {
  TOwnerEntity root("root");
  auto* data = new TOwnerEntity("DATA");
  auto* unnamed = new TOwnerElement();
  root.SetNextElement(data);
  root.SetNextElement(unnamed);

  // With no name given, GetName falls back to the class name, and lookups by name find the element
  // under it.
  EXPECT_EQ(unnamed->GetName(), "TOwnerElement");
  EXPECT_FALSE(unnamed->HasOwnName());
  EXPECT_EQ(root.FindElementByName("TOwnerElement"), unnamed);
  EXPECT_EQ(root.FindElementByName("data"), data);
  EXPECT_EQ(root.FindElementByName(W("Č")), nullptr);
  // DATA is found when asking for TEntity, so class lookups also match derived classes.
  EXPECT_EQ(root.FindElementByClass(TEntity::StaticClass()), data);
  EXPECT_EQ(root.CountOfClass(TOwnerElement::StaticClass()), 1);

  // Owner lookups by name compare exactly.
  EXPECT_EQ(data->FindOwnerByName("root"), &root);
  EXPECT_EQ(data->FindOwnerByName("ROOT"), nullptr);
  EXPECT_EQ(data->FindOwnerByClass(TNameEntity::StaticClass()), &root);
  EXPECT_EQ(unnamed->FindUpByClass(TOwnerEntity::StaticClass()), &root);

  // Czech names compare without regard to case too.
  auto* czech = new TOwnerElement(W("Žďár"));
  root.SetNextElement(czech);
  // The search in all capitals finds the mixed-case Czech name, so accented letters are folded as
  // well.
  EXPECT_EQ(root.FindElementByName(W("ŽĎÁR")), czech);

  // ObtainElement creates the element when it is missing. Asking again with different case returns
  // that same element instead of making a second one.
  TElement* obtained = root.ObtainElement(TOwnerEntity::StaticClass(), "new");
  EXPECT_EQ(root.ObtainElement(TOwnerEntity::StaticClass(), "NEW"), obtained);
}

TEST_F(ElementsTest, ListEdges) {
  TOwnerEntity e;
  EXPECT_TRUE(e.IsEmpty());
  // The first call creates the empty list and answers null. The second call finds the list with no
  // items and throws ListIndexError.
  EXPECT_EQ(e.GetElement(0), nullptr);  // no list yet: created, null answered
  EXPECT_THROW(e.GetElement(0), ListIndexError);

  TOwnerEntity fresh;
  TNameElement loose("x");
  fresh.InsertElement(3, &loose);  // no list yet: only index 0 accepted
  EXPECT_TRUE(fresh.IsEmpty());

  TOwnerEntity owners_test("o");
  TOwnerEntity first("first"), second("second");
  auto* element = new TOwnerElement("el");
  first.SetNextElement(element);
  element->InsertOwner(0, &second);  // index 0 appends
  EXPECT_EQ(element->GetOwner(1), &second);
  // An owner index past the end answers null rather than throwing.
  EXPECT_EQ(element->GetOwner(5), nullptr);
  element->RemoveOwner(&second);
}

TEST_F(ElementsTest, WholeCountAndSizeCountSharedElementsOnce) {
  TOwnerEntity root("root");
  auto* a = new TOwnerEntity("a");
  auto* b = new TOwnerEntity("b");
  auto* shared = new TOwnerElement("s");
  root.SetNextElement(a);
  root.SetNextElement(b);
  a->SetNextElement(shared);
  b->SetNextElement(shared);
  // a, b and shared make three even though shared is reached through both a and b. root itself is
  // not counted.
  EXPECT_EQ(root.GetWholeCount(), 3);
  // Sizes, unlike the count, include root's own size, and shared is added only once.
  int expected = root.GetSize() + a->GetSize() + b->GetSize() + shared->GetSize();
  EXPECT_EQ(root.GetWholeSize(), expected);
  EXPECT_LT(root.GetID(), 0);  // the walk left its stamp
}

TEST_F(ElementsTest, EnvelopeCopiesNameAndChildren) {
  TOwnerEntity source("src");
  auto* owned = new TOwnerElement("owned");
  auto* plain = new TNameElement("plain");
  source.SetNextElement(owned);
  source.SetNextElement(plain);
  std::unique_ptr<TElement> copy(source.CreateEnvelope());
  auto* envelope = dynamic_cast<TOwnerEntity*>(copy.get());
  ASSERT_NE(envelope, nullptr);
  // The envelope copies the source's name with a fixed prefix in front.
  EXPECT_EQ(envelope->GetName(), W("Obálka: src"));
  ASSERT_EQ(envelope->GetCount(), 2);
  EXPECT_EQ(envelope->GetElement(0), owned);  // has owners: shared
  EXPECT_NE(envelope->GetElement(1), plain);  // no owners: enveloped
  EXPECT_EQ(envelope->GetElement(1)->GetName(), W("Obálka: plain"));
}

TEST_F(ElementsTest, AliasesNameTargetsAndReleaseTheOldOne) {
  TOwnerEntity tool("tool");
  auto* first = new TOwnerElement("first");
  WeakRef<TElement> watch_first(first);
  SetByAlias(tool, "Input", first);
  // Alias names are matched without regard to case.
  EXPECT_EQ(FindByAlias(tool, "input"), first);
  SetByAlias(tool, "Input", first);  // the same element again changes nothing
  EXPECT_EQ(FindByAlias(tool, "Input"), first);

  auto* second = new TOwnerElement("second");
  SetByAlias(tool, "Input", second);
  // Pointing the alias at a new target frees the previous target, which no other entity owned.
  EXPECT_FALSE(watch_first);
  EXPECT_EQ(FindByAlias(tool, "Input"), second);

  SetByAlias(tool, "Input", nullptr);  // releases the target; the alias hands out nothing freed
  EXPECT_EQ(FindByAlias(tool, "Input"), nullptr);
  // The aliases live in a TAliases child of the tool, and FindByAlias returns that child when
  // asked by its class name.
  EXPECT_EQ(FindByAlias(tool, "TAliases"), tool.FindElementByClass(TAliases::StaticClass()));
}

TEST_F(ElementsTest, EnvelopeEntityPassesToItsOneOwner) {
  TOwnerEntity owner("owner");
  auto* envelope = new TEnvelopeEntity();
  owner.SetNextElement(envelope);
  EXPECT_EQ(envelope->GetOwnersCount(), 1);
  // Searching upward from the envelope reaches owner through its single owner record.
  EXPECT_EQ(envelope->FindUpByClass(TOwnerEntity::StaticClass()), &owner);
  auto* inner = new TOwnerEntity("inner");
  envelope->SetNextElement(inner);
  // An owner entity looks through the envelope to the entity it wraps.
  EXPECT_EQ(inner->FindOwnerByClass(TOwnerEntity::StaticClass()), &owner);
}

TEST(WalkStampTest, StampsAreNegativeDifferFromTheLastAndNeverLookLikeAnUnwalkedID) {
  int32_t previous = NewWalkStamp();
  for (int i = 0; i < 2000; ++i) {
    int32_t stamp = NewWalkStamp();
    // Stamps stay between -31999 and -2, so no stamp can equal -1, the ID of a new element, or any
    // non-negative ID. Over 2000 draws, no stamp repeats the one before it.
    EXPECT_LE(stamp, -2);
    EXPECT_GE(stamp, -31999);
    EXPECT_NE(stamp, previous);
    previous = stamp;
  }
}

}  // namespace
}  // namespace lhx
