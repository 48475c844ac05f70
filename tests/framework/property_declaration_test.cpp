// Declaring properties in one line each: stored fields, aliases, families with a hook after
// the write, read-only properties, lazily resolved class types and republished names.
#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "framework/entity.h"
#include "framework/number_text.h"
#include "framework/properties.h"
#include "framework/world.h"
#include "platform/scripted_ui.h"

namespace lhx {
namespace {

// Builds property tables with ClassBuilder and checks what each declaration produces. It covers
// the kind a Field infers from its member type and aliases that read and write the property they
// name. It also covers an AfterSet hook bound to the entry declared just before it and an Object
// type looked up only when asked. TViewed declares its fields and its text views in separate
// blocks; After and Before place the views among the fields, and each view writes through its base
// property. The last two tests check that TQuickEntity lists elements without owning them and that
// RunCommand refuses to start a command inside another.
class TDeclaredBase : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TDeclaredBase, TOwnerEntity)

 public:
  // rid starts at -1 and source at 7, so reads of an untouched object show values other than zero.
  int32_t rid = -1;
  uint8_t source = 7;
  bool edited = false;
  double area = 0;
  char mark = 'x';
  std::string key;
  int edits = 0;
  // Counts runs of the AfterSet hook, and the tests read edits to see which writes triggered it.
  void MarkEdited() { ++edits; }
};

// Derives from the base and is also the type of one of the base's properties.
class TDeclaredCodes : public TDeclaredBase {
  LHX_ELEMENT_CLASS(TDeclaredCodes, TDeclaredBase)
};

// Alias, AfterSet and ReadOnly modify the entry declared just before them, so moving one changes
// which property it affects. Here Alias gives LHP_TAX the second name LHO_TAX, AfterSet goes on
// PSK_Ped and not on PSK_P, and ReadOnly goes on RIdRead. The static local builds the table on the
// first call only. The Codes property's class type is resolved only when ClassType is asked.
const ClassInfo& TDeclaredBase::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TDeclaredBase>("TDeclaredBase")
          .Field("RId", &TDeclaredBase::rid)
          .Field("DruhZdroje", &TDeclaredBase::source)
          .Field("BylEditovan", &TDeclaredBase::edited)
          .Field("PSK_P", &TDeclaredBase::area)
          .Field("Mark", &TDeclaredBase::mark)
          .Field("LHP_TAX", &TDeclaredBase::key)
          .Alias("LHO_TAX")
          .AliasOf("PSK_Ped", "PSK_P")
          .AfterSet(&TDeclaredBase::MarkEdited)
          .AliasOf("RIdRead", "RId")
          .ReadOnly()
          .Object<TDeclaredCodes>("Codes", [](TDeclaredBase&) -> TElement* { return nullptr; })
          .Build();
  return info;
}

// Declaring LHP_TAX again replaces the inherited entry at the same index instead of adding one.
// Reading LHP_TAX calls this getter, while the alias LHO_TAX still reads the stored key.
const ClassInfo& TDeclaredCodes::StaticClass() {
  static const ClassInfo info = ClassBuilder<TDeclaredCodes>("TDeclaredCodes")
                                    .String("LHP_TAX", [](TDeclaredCodes&) { return "own"; })
                                    .Build();
  return info;
}

// A class declared as a property table with its exchange views apart, as plan classes
// declare them in a *_exchange.cpp file.
class TViewed : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TViewed, TOwnerEntity)

 public:
  // Counts runs of the Area hook, including writes that arrive through the Area views.
  int edits = 0;
  double area_ = 0;
  int32_t number_ = 0;
  std::string code_;
};

// Hundredths as a whole number, read back doubled.
const TextRule<double> kTwoDecimals{
    [](double v) { return std::to_string(static_cast<int>(v * 100)); },
    [](const std::string& t) { return TextToIntOrZero(t) / 50.0; }};

}  // namespace

// AfterSet applies to Area, the field just before it. Label is computed from code_ and has no
// field of its own.
LHX_CLASS_TABLE_WITH_VIEWS(TViewed) {
  b.Field("Area", &T::area_)
      .AfterSet([](T& e) { ++e.edits; })
      .Field("Number", &T::number_)
      .Field("Code", &T::code_)
      .String("Label", [](T& e) { return "#" + e.code_; });
}

// After("Area") puts the views that follow right after Area, and Before("Label") puts the later
// ones right before Label. Each View is a string property converted by its rule and written
// through its base. kTwoDecimals shows 2.5 as "250" and reads "125" as 125 / 50 = 2.5. NotStored
// marks Area_XML only, and Area_st, given only a show function, has no writer.
LHX_CLASS_VIEWS(TViewed) {
  b.After("Area")
      .View("Area_XML", "Area", kTwoDecimals)
      .NotStored()
      .View("Area_st", "Area", TextRule<double>{kTwoDecimals.show})
      .Before("Label")
      .View("Number_XML", "Number",
            TextRule<int64_t>{
                [](int64_t v) { return std::to_string(v * 10); },
                [](const std::string& t) -> int64_t { return TextToIntOrZero(t) / 10; }})
      .View("Code_XML", "Code",
            TextRule<std::string>{[](std::string v) { return "<" + v + ">"; },
                                  [](const std::string& t) { return t.substr(1); }});
}

namespace {

TEST(PropertyDeclaration, ViewsTakeTheirPlacesAndGoThroughTheBase) {
  const ClassInfo& cls = TViewed::StaticClass();
  EXPECT_EQ(cls.Name(), "TViewed");
  std::vector<std::string> own;
  const auto& all = cls.Properties();
  // Starts past the inherited properties so that only TViewed's own entries are compared.
  for (size_t i = TOwnerEntity::StaticClass().Properties().size(); i < all.size(); ++i) {
    own.push_back(all[i]->name);
  }
  EXPECT_EQ(own, (std::vector<std::string>{"Area", "Area_XML", "Area_st", "Number", "Code",
                                           "Number_XML", "Code_XML", "Label"}));
  EXPECT_EQ(cls.Find("Area_XML")->kind, PropKind::tkLString);
  EXPECT_EQ(cls.Find("Area_XML")->stored, PropertyDef::Stored::kNever);
  EXPECT_EQ(cls.Find("Area_st")->stored, PropertyDef::Stored::kAlways);
  EXPECT_FALSE(cls.Find("Area_st")->HasWriter());

  TViewed e;
  EXPECT_TRUE(SetPropertyTextByName(e, "Area_XML", "125"));
  EXPECT_EQ(e.area_, 2.5);
  EXPECT_EQ(e.edits, 1);  // the base's hook runs
  EXPECT_EQ(GetPropertyTextByName(e, "Area_st"), "250");
  // Number_XML divides by 10 on write and multiplies on read, so "70" stores 7 and shows "70"
  // again.
  EXPECT_TRUE(SetPropertyTextByName(e, "Number_XML", "70"));
  EXPECT_EQ(GetPropertyTextByName(e, "Number"), "7");
  EXPECT_EQ(GetPropertyTextByName(e, "Number_XML"), "70");
  // The parse rule drops only the first character, so "<ab" stores ab and shows "<ab>".
  EXPECT_TRUE(SetPropertyTextByName(e, "Code_XML", "<ab"));
  EXPECT_EQ(GetPropertyTextByName(e, "Code_XML"), "<ab>");
  EXPECT_EQ(GetPropertyTextByName(e, "Label"), "#ab");
}

// Declare fills a fresh builder with TViewed's table so views can be tried against it. A rule
// whose type differs from its base property, a missing base and a missing place each throw
// logic_error.
TEST(PropertyDeclaration, AViewOfAnotherKindOrAMissingPlaceIsRefused) {
  ClassBuilder<TViewed> b("TViewed");
  ClassTable<TViewed>::Declare(b);
  EXPECT_THROW(b.View("Code_XML", "Code", kTwoDecimals), std::logic_error);
  EXPECT_THROW(b.View("No_XML", "NoSuchProperty", kTwoDecimals), std::logic_error);
  EXPECT_THROW(b.After("NoSuchProperty"), std::logic_error);
}

// Kinds follow member types: int32_t and uint8_t give tkInteger, bool tkEnumeration, double
// tkFloat, char tkChar and std::string tkLString. An alias has the kind of its base.
TEST(PropertyDeclaration, FieldsAliasesFamiliesAndReadOnly) {
  const ClassInfo& cls = TDeclaredBase::StaticClass();
  struct Case {
    const char* name;
    PropKind kind;
  } cases[] = {{"RId", PropKind::tkInteger},
               {"DruhZdroje", PropKind::tkInteger},
               {"BylEditovan", PropKind::tkEnumeration},
               {"PSK_P", PropKind::tkFloat},
               {"Mark", PropKind::tkChar},
               {"LHO_TAX", PropKind::tkLString},
               {"PSK_Ped", PropKind::tkFloat},
               {"Codes", PropKind::tkClass}};
  for (const Case& c : cases) {
    const PropertyDef* p = cls.Find(c.name);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->kind, c.kind) << c.name;
  }

  TDeclaredBase e;
  // Names are found without regard to case.
  EXPECT_EQ(GetPropertyTextByName(e, "rid"), "-1");
  EXPECT_EQ(GetPropertyTextByName(e, "DruhZdroje"), "7");
  EXPECT_TRUE(SetPropertyTextByName(e, "LHO_TAX", "Novak"));
  EXPECT_EQ(e.key, "Novak");
  EXPECT_EQ(GetPropertyTextByName(e, "LHP_TAX"), "Novak");
  EXPECT_TRUE(SetPropertyTextByName(e, "BylEditovan", "True"));
  EXPECT_TRUE(e.edited);

  // Writing through PSK_Ped stores into area and runs the hook. Writing PSK_P stores into the same
  // field without the hook.
  EXPECT_TRUE(SetPropertyTextByName(e, "PSK_Ped", "2"));
  EXPECT_EQ(e.area, 2);
  EXPECT_EQ(e.edits, 1);
  EXPECT_TRUE(SetPropertyTextByName(e, "PSK_P", "3"));
  EXPECT_EQ(e.edits, 1);  // the base property has no hook

  // RIdRead has no writer yet reads the same rid.
  EXPECT_FALSE(cls.Find("RIdRead")->HasWriter());
  EXPECT_EQ(GetPropertyTextByName(e, "RIdRead"), "-1");
}

TEST(PropertyDeclaration, ClassTypeOfADerivedClassIsResolvedWhenAsked) {
  const PropertyDef* codes = TDeclaredBase::StaticClass().Find("Codes");
  ASSERT_NE(codes, nullptr);
  // ClassType gives TDeclaredCodes's table, though that table is defined after TDeclaredBase's.
  EXPECT_EQ(codes->ClassType(), &TDeclaredCodes::StaticClass());
}

TEST(PropertyDeclaration, RepublishedNameReplacesTheInheritedEntryInPlace) {
  const ClassInfo& base = TDeclaredBase::StaticClass();
  const ClassInfo& derived = TDeclaredCodes::StaticClass();
  // The republished name adds no entry, so both tables have the same size.
  EXPECT_EQ(derived.Properties().size(), base.Properties().size());
  EXPECT_EQ(derived.IndexOf("LHP_TAX"), base.IndexOf("LHP_TAX"));
  TDeclaredCodes e;
  e.key = "stored";
  EXPECT_EQ(GetPropertyTextByName(e, "LHP_TAX"), "own");
  EXPECT_EQ(GetPropertyTextByName(e, "LHO_TAX"), "stored");
}

// TQuickEntity lists elements owned elsewhere. Freeing a through owner also drops it from view,
// and neither FreeAll nor the destruction of a view frees any of its elements.
TEST(QuickEntity, FreesNothingAndForgetsWhatIsFreedElsewhere) {
  auto* owner = new TOwnerEntity("owner");
  TQuickEntity view;
  auto* a = new TOwnerElement("a");
  auto* b = new TOwnerElement("b");
  owner->SetNextElement(a);
  owner->SetNextElement(b);
  view.SetNextElement(a);
  view.SetNextElement(b);
  owner->FreeElement(a);
  ASSERT_EQ(view.GetCount(), 1);
  EXPECT_EQ(view.GetElement(0), b);
  view.FreeAll();
  EXPECT_EQ(owner->GetCount(), 1);  // b is still there
  {
    TQuickEntity short_lived;
    short_lived.SetNextElement(b);
  }
  delete owner;  // frees b after the view that held it is gone
}

// A nested RunCommand does not run its body, returns false and beeps once. The outer call still
// returns true, and after it has finished a new command runs normally.
TEST(RunCommandGuard, ACommandCannotStartInsideAnother) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  bool inner_ran = false;
  bool inner_result = true;
  EXPECT_TRUE(RunCommand([&] { inner_result = RunCommand([&] { inner_ran = true; }); }));
  EXPECT_FALSE(inner_ran);
  EXPECT_FALSE(inner_result);
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(RunCommand([&] { inner_ran = true; }));
  EXPECT_TRUE(inner_ran);
}

}  // namespace
}  // namespace lhx
