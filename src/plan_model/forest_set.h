// A set of plan elements: a plan element whose children are the members, all of one class
// and each named with the set's prefix, a blank and the member's key; one member may be the
// current one. Set classes fix their member class and prefix (LHX_FOREST_SET below).
#pragma once

#include <string>
#include <utility>

#include "plan_model/plan_element.h"

namespace lhx {

class TLesniMnozina : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TLesniMnozina, TObecnyLesniPrvek)

 public:
  TLesniMnozina() = default;
  TLesniMnozina(const ClassInfo& member_class, std::string prefix)
      : member_class_(&member_class), predpona_name_(std::move(prefix)) {}

  const ClassInfo& MemberClass() const { return *member_class_; }
  const std::string& PredponaName() const { return predpona_name_; }
  void SetPredponaName(const std::string& prefix) { predpona_name_ = prefix; }
  // The member's name for a key: prefix + " " + key.
  std::string MemberName(const std::string& key) const { return predpona_name_ + " " + key; }

  // Adding a member: wrong classes are refused with a message; the name gets the prefix; a
  // set that keeps one member frees the others first; the member becomes current.
  void SetNextElement(TElement* element) override;

  TElement* AktualniPrvek() const { return aktualni_prvek_.Get(); }
  void SetAktualniPrvek(TElement* element);
  bool AktualniJePlatny();
  int PoradiAktualnihoPrvku();
  std::string JmenoAktualnihoPrvku();
  virtual void SetJmenoAktualnihoPrvku(const std::string& key);
  TElement* AktualniPrvekVzdy();
  TElement* AktualniPrvekVzdyN();
  TElement* AktualniPrvekKdyzJe();
  virtual void SetNovyPrvek(const std::string& key);
  virtual void SetNovyPrvekVzdy(const std::string& name);
  virtual void SetNovyNeboAktualniPrvek(const std::string& key);
  int PocetPrvku();
  // The member named prefix + " " + key, or null.
  TElement* Member(const std::string& key);
  // The members in order (children of the member class).
  std::vector<TElement*> Members();
  // The first member, or null.
  TElement* FirstMember();

  // ---- operations over the members ----
  TElement* PrvekSMaximem(const std::string& property);
  double SoucetProperty(const std::string& property);
  std::string SpojeniProperty(const std::string& property, const std::string& separator);
  void NastavPropertyVsem(const std::string& property, const std::string& value);
  void RozdelDoPrvku(const std::string& property, const std::string& text, char separator);
  std::string HodnotaPodleProperty(const std::string& key_property, const std::string& key,
                                   const std::string& value_property);
  TElement* PrvekPodleHodnotyProperty(const std::string& property, const std::string& value);
  bool ExistujePrvekSHodnotou(const std::string& property, const std::string& value);
  // First index and count of the run of members whose integer property equals `value`, for
  // members sorted ascending by it.
  std::pair<int, int> RozsahPodleProperty(const std::string& property, int value);
  void UvolniVsechnyPrvky();
  static void NastavPrvniJakoAktualni(TElement* element);

  // Read-only for this user; with the sharing lock in force a write of false asks the lock
  // file whether another computer holds the set.
  void SetPouzeCteni(bool read_only);

  bool NechavatJenJedenPrvek() const { return nechavat_jen_jeden_prvek_; }
  void SetNechavatJenJedenPrvek(bool keep_one) { nechavat_jen_jeden_prvek_ = keep_one; }

 private:
  const ClassInfo* member_class_ = &TObecnyLesniPrvek::StaticClass();
  WeakRef<TElement> aktualni_prvek_;
  std::string adresa_ksru_;
  std::string predpona_name_;
  std::string jmeno_stareho_prvku_;
  std::string historie_ = "h";
  bool kontrolovat_sdileni_ = false;
  bool pouze_cteni_ = false;
  bool nechavat_jen_jeden_prvek_ = false;
};

}  // namespace lhx

// Declares a set class whose members are of class Member and are named Prefix + " " + key.
// Put it first in the body of a class deriving from TLesniMnozina (or a set class).
#define LHX_FOREST_SET(Self, Base, Member, Prefix) \
  LHX_ELEMENT_CLASS(Self, Base)                    \
                                                   \
 public:                                           \
  Self() : Base(Member::StaticClass(), Prefix) {}  \
  Member* Current() const {                        \
    return static_cast<Member*>(AktualniPrvek());  \
  }                                                \
                                                   \
 private:

// Defines the class information of a set class declared with LHX_FOREST_SET.
#define LHX_DEFINE_FOREST_SET(Self) \
  LHX_CLASS_TABLE(Self) {}
