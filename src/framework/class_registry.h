// The class registry: maps class names to classes so that scripts, streams and the
// exchange-file reader create objects by name. Entries are kept sorted by name (the
// locale-aware, case-insensitive order) and found by binary search. Every source folder
// registers its classes with one explicit function called at start-up.
#pragma once

#include <string>
#include <unordered_map>

#include "framework/entity.h"

namespace lhx {

// Describes one published property of a registered class.
class TKasorClassProperty : public TNameElement {
  LHX_ELEMENT_CLASS(TKasorClassProperty, TNameElement)

 public:
  int GetPropIndex() const { return prop_index_; }
  void SetPropIndex(int index) { prop_index_ = index; }
  int GetTypeKind() const { return type_kind_; }
  void SetTypeKind(int kind) { type_kind_ = kind; }
  bool GetLostProperty() const { return lost_; }
  void SetLostProperty(bool lost) { lost_ = lost; }

 private:
  int prop_index_ = 0;
  int type_kind_ = 0;
  bool lost_ = false;
};

// One registered class.
class TKasorClass : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TKasorClass, TOwnerEntity)

 public:
  TKasorClass() = default;
  explicit TKasorClass(const ClassInfo& cls);

  const ClassInfo* ElementClass() const { return class_; }
  int GetPropCount() const { return prop_count_; }
  std::string GetElementClassName() const { return class_ ? class_->Name() : std::string(); }
  std::string GetAncestorClassName() const;
  // Gives the entry one TKasorClassProperty child per property, dropping those it had.
  void ShowProperties();

 private:
  const ClassInfo* class_ = nullptr;
  int prop_count_ = 0;
};

// A registry entry that also holds one object of the class it describes.
class TKasorInstance : public TKasorClass {
  LHX_ELEMENT_CLASS(TKasorInstance, TKasorClass)

 public:
  TKasorInstance() = default;
  explicit TKasorInstance(TElement& object) : TKasorClass(object.GetClass()), object_(&object) {}
  TElement* Object() const { return object_.Get(); }

 private:
  WeakRef<TElement> object_;
};

class TKasorClasses : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TKasorClasses, TOwnerEntity)

 public:
  using TOwnerEntity::GetClass;

  TKasorClasses();

  bool GetShowProperties() const { return show_properties_; }
  void SetShowProperties(bool show) { show_properties_ = show; }
  bool GetSortByName() const { return true; }
  void SetSortByName(bool) {}

  void RegisterClass(const ClassInfo& cls);
  TKasorClass* FindEntry(const std::string& name);
  const ClassInfo* FindClass(const std::string& name);
  // As FindClass; a missing class raises ClassNotFoundError "Kasor nenašel třídu {name}".
  const ClassInfo& GetClass(const std::string& name);
  TKasorClass* CurrentEntry() const { return current_.Get(); }

 private:
  struct Position {
    bool found;
    int index;  // where found, or where to insert (Count() means append)
  };
  Position Search(const std::string& name);

  // Where a name was last found: the plan model looks classes up by name for nearly every
  // value it reads or writes, and a search compares names by Czech collation. An entry that
  // is gone or has moved is searched again; a registration forgets every answer.
  struct Found {
    WeakRef<TKasorClass> entry;
    int index;
  };
  std::unordered_map<std::string, Found> found_;
  bool show_properties_ = true;
  WeakRef<TKasorClass> current_;
  int counter_ = 0;
};

// The process-wide registry, created by the first registration; null before it.
TKasorClasses* KasorClasses();

void RegisterClass(const ClassInfo& cls);
const ClassInfo* FindClass(const std::string& name);
// A new instance of the class registered under `name` (or "T" + name). A name that neither
// finds shows "Neregistrovaný element: {name}" and answers null.
TElement* CreateByClassName(const std::string& name);
// A new element of the same class with every stored property copied from the source;
// object references are shared, not copied.
TElement* CloneElement(TElement& source);

// Registers the classes of the framework core.
void RegisterFrameworkClasses();

}  // namespace lhx
