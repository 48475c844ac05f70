/*
 * Class metadata for the stand-group test classes and the tree builders of HierarchyTest. Each
 * builder adds a child through its set's SetNovyPrvek or SetNovyPrvekVzdy, then takes the set's
 * current element, so the returned reference is the element just created.
 * RegisterHierarchyTestClasses has to run before a tree is built; the fixture does this once per
 * suite.
 */
#include "hierarchy_fixture.h"

namespace lhx {

const ClassInfo& TTestSkupina::StaticClass() {
  using T = TTestSkupina;
  // Published under the class name "TPorostniSkupina", with one field, PSK, mapped to psk_.
  static const ClassInfo info = ClassBuilder<T>("TPorostniSkupina").Field("PSK", &T::psk_).Build();
  return info;
}

const ClassInfo& TTestSkupinaMN::StaticClass() {
  static const ClassInfo info = ClassBuilder<TTestSkupinaMN>("TPorostniSkupinaMN").Build();
  return info;
}

void RegisterHierarchyTestClasses() {
  if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
  RegisterPlanModelClasses();
  // The test classes are registered only when no class of that name exists, so the program's own
  // class is kept when present.
  if (FindClass("TPorostniSkupina") == nullptr) {
    RegisterClass(TTestSkupina::StaticClass());
    RegisterClass(TTestSkupinaMN::StaticClass());
  }
}

TOddeleni& HierarchyTest::Compartment(int odd) {
  unit_.OddeleniMN()->SetNovyPrvek(std::to_string(odd));
  TOddeleni* compartment = unit_.OddeleniMN()->Current();
  compartment->SetODD(odd);
  return *compartment;
}

TDilec& HierarchyTest::AddDilec(TOddeleni& compartment, const std::string& dil) {
  compartment.DilecMN()->SetNovyPrvek(dil);
  TDilec* dilec = compartment.DilecMN()->Current();
  dilec->SetDIL(dil);
  return *dilec;
}

TPorost& HierarchyTest::AddPorost(TDilec& dilec, const std::string& por) {
  dilec.PorostMN()->SetNovyPrvek(por);
  TPorost* stand = dilec.PorostMN()->Current();
  stand->SetPOR(por);
  return *stand;
}

TElement& HierarchyTest::AddGroup(TPorost& stand, const std::string& psk, double area) {
  TLesniMnozina* groups = stand.PorostniSkupinaMN();
  // Groups are added on the generic set with SetNovyPrvekVzdy and read back with AktualniPrvek.
  // The area is written as text to both Plocha and Vymera.
  groups->SetNovyPrvekVzdy(psk);
  TElement* group = groups->AktualniPrvek();
  group->SetPropertyText("PSK", psk);
  group->SetPropertyText("Plocha", FloatToText(area));
  group->SetPropertyText("Vymera", FloatToText(area));
  return *group;
}

}  // namespace lhx
