#include "persistence/stream_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/class_registry.h"
#include "framework/entity.h"
#include "framework/kasor_error.h"
#include "geometry/rect_entity.h"
#include "persistence/old_stream_reader.h"
#include "persistence/stream_values.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace lhx::persistence {
namespace {

bool TracksOwners(const TElement* e) {
  return e->IsA(TOwnerElement::StaticClass()) || e->IsA(TOwnerEntity::StaticClass());
}

bool SameKind(int stored, PropKind actual) {
  auto is_string = [](int k) {
    return k == static_cast<int>(PropKind::tkString) || k == static_cast<int>(PropKind::tkLString);
  };
  if (is_string(stored) && is_string(static_cast<int>(actual))) return true;
  return stored == static_cast<int>(actual);
}

std::string KindText(int kind) {
  const auto& names = PropKindNames();
  if (kind >= 0 && kind < static_cast<int>(names.size())) return names[kind];
  return std::to_string(kind);
}

// A stored property as the file's class definition lists it, bound to this program's
// property of the same name.
struct MappedProperty {
  const PropertyDef* def = nullptr;  // null when the class lost it
  int stored_kind = 0;
  bool usable = false;  // same kind, readable and writable
};

struct ClassEntry {
  const ClassInfo* cls = nullptr;
  std::string name;  // the name in the file ("{name} ?" for an unknown class)
  std::vector<MappedProperty> properties;
};

// A value of a property entry as read.
struct Value {
  enum Kind { kNone, kInteger, kFloat, kString } kind = kNone;
  int64_t integer = 0;
  double real = 0;
  std::string text;
};

struct Fixup {
  int holder;
  const PropertyDef* def;
  int target;
  std::string class_name;
};

class Loader {
 public:
  Loader(ValueReader& in, std::vector<std::string>& warnings,
         const std::function<void(size_t, size_t)>& progress)
      : in_(in), warnings_(warnings), progress_(progress) {}

  ~Loader() { FreeUnclaimed(-1, false); }

  std::unique_ptr<TElement> Run() {
    in_.Raw(4);
    for (int i = 0; i < 3; ++i) in_.ReadString();
    in_.ReadListBegin();
    ReadRecords(0);
    if (!in_.AtEnd())
      Warn(fmt::format("{}: {} {}", in_.Name(), platform::W("data za koncem seznamu na pozici"),
                       in_.Position()));
    ApplyFixups();
    const int output = last_element_;
    FreeUnclaimed(output, true);
    TElement* root = output >= 0 ? loaded_[output].Get() : nullptr;
    loaded_.clear();
    return std::unique_ptr<TElement>(root);
  }

 private:
  void Warn(std::string text) { warnings_.push_back(std::move(text)); }

  // Records up to the end of the current list; answers the position of the last element.
  int ReadRecords(int depth) {
    if (depth > kMaxStreamNesting) in_.Fail(platform::W("příliš hluboké vnoření záznamů"));
    int last = -1;
    while (!in_.NextIsEndOfList()) {
      const int32_t first = in_.ReadInteger();
      if (first == -1) {
        ReadClassDefinition();
      } else {
        last = ReadElement(first, depth);
      }
      if (progress_ && in_.Position() % 200 == 0) progress_(in_.Position(), in_.Size());
    }
    in_.ReadListEnd();
    return last;
  }

  void ReadClassDefinition() {
    ClassEntry entry;
    entry.name = in_.ReadString();
    in_.ReadInteger();  // the saver's own number: entries are counted in file order
    entry.cls = FindClass(entry.name);
    if (entry.cls == nullptr) {
      Warn(entry.name + " - Unknown class !");
      entry.cls = &TOwnerEntity::StaticClass();
      entry.name += " ?";
    }
    const std::string& class_name = entry.cls->Name();
    in_.ReadListBegin();
    while (!in_.NextIsEndOfList()) {
      MappedProperty mapped;
      const std::string property = in_.ReadString();
      mapped.stored_kind = in_.ReadInteger();
      mapped.def = entry.cls->Find(property);
      if (mapped.def == nullptr) {
        Warn(fmt::format("{} lost property: {}", class_name, property));
      } else if (!SameKind(mapped.stored_kind, mapped.def->kind)) {
        Warn(fmt::format("{} property \"{}\" type error: {}", class_name, property,
                         KindText(mapped.stored_kind)));
      } else {
        const PropertyDef& p = *mapped.def;
        if (p.kind == PropKind::tkClass && p.ClassType() == nullptr) {
          Warn(fmt::format("{} property \"{}\" is not Element!", class_name, p.name));
        } else if (p.stored != PropertyDef::Stored::kNever && (!p.HasReader() || !p.HasWriter())) {
          Warn(fmt::format("{} property \"{}\" is Read or Write Only!", class_name, p.name));
        } else {
          mapped.usable = p.HasReader() && p.HasWriter();
        }
      }
      entry.properties.push_back(mapped);
    }
    in_.ReadListEnd();
    classes_.push_back(std::move(entry));
  }

  int ReadElement(int32_t class_number, int depth) {
    in_.ReadInteger();  // the element's number: elements are counted in file order
    const ClassEntry* entry = nullptr;
    TElement* element = nullptr;
    if (class_number >= 0 && class_number < static_cast<int>(classes_.size())) {
      entry = &classes_[class_number];
      try {
        element = entry->cls->Create();
      } catch (const std::exception&) {
        element = nullptr;
      }
      if (element == nullptr) {
        Warn(fmt::format("{}: {}", entry->name, platform::W("element nelze vytvořit")));
      }
    } else {
      Warn(fmt::format("{} {}", platform::W("Chybné číslo třídy"), class_number));
    }
    const int position = static_cast<int>(loaded_.size());
    loaded_.emplace_back(element);
    claimed_.push_back(kFree);
    open_.push_back(true);
    levels_.push_back(1);
    last_element_ = position;

    in_.ReadListBegin();
    std::vector<bool> present(entry ? entry->properties.size() : 0);
    while (!in_.NextIsEndOfList()) {
      const int32_t index = in_.ReadInteger();
      const MappedProperty* mapped = nullptr;
      if (entry != nullptr && index >= 0 && index < static_cast<int>(entry->properties.size())) {
        mapped = &entry->properties[index];
        present[index] = true;
      }
      ReadProperty(position, entry, mapped, depth);
    }
    in_.ReadListEnd();
    RestoreOmittedZeros(position, entry, present);

    const int32_t has_children = in_.ReadInteger();
    if (has_children == 1) {
      in_.ReadListBegin();
      while (!in_.NextIsEndOfList()) AddChild(position, entry, in_.ReadInteger());
      in_.ReadListEnd();
    } else if (has_children != 0) {
      in_.Fail(platform::W("chybný příznak podřízených elementů"));
    }
    open_[position] = false;
    // The element may have been the value of a property set meanwhile; it is still the
    // last element of this list.
    last_element_ = position;
    return position;
  }

  void ReadProperty(int position, const ClassEntry* entry, const MappedProperty* mapped,
                    int depth) {
    const bool class_kind = mapped && mapped->stored_kind == static_cast<int>(PropKind::tkClass);
    if (in_.NextIsInteger()) {
      const int32_t value = in_.ReadInteger();
      // An inline record list follows -2 of a reference (or of a property the file did not
      // define, when a list is next).
      if (value == -2 && (class_kind || (!mapped && in_.PeekTag() == ValueTag::kList))) {
        in_.ReadListBegin();
        const int saved_last = last_element_;
        const int nested = ReadRecords(depth + 1);
        last_element_ = saved_last;
        if (class_kind) SetReference(position, entry, mapped, nested, /*null_ok=*/false);
        return;
      }
      if (class_kind) {
        if (value == -1) {
          SetReference(position, entry, mapped, -1, /*null_ok=*/true);
        } else if (value >= 0 && value >= static_cast<int>(loaded_.size())) {
          // A reference to an element that comes later: set when everything is read.
          if (Usable(position, mapped)) {
            fixups_.push_back({position, mapped->def, value, entry->cls->Name()});
          }
        } else if (value >= 0) {
          SetReference(position, entry, mapped, value, false);
        } else {
          SetError(entry, mapped);
        }
        return;
      }
      Value v;
      v.kind = Value::kInteger;
      v.integer = value;
      SetValue(position, entry, mapped, v);
      return;
    }
    Value v;
    if (in_.NextIsFloat()) {
      v.kind = Value::kFloat;
      v.real = in_.ReadFloat();
    } else if (in_.NextIsString()) {
      v.kind = Value::kString;
      v.text = in_.ReadString();
    } else {
      in_.SkipValue();
      if (mapped) SetError(entry, mapped);
      return;
    }
    SetValue(position, entry, mapped, v);
  }

  // A bound of a rectangle is left out of a record when it was 0, but a new rectangle starts
  // empty (at 1E30), so a bound that the record leaves out is set to 0. (Other classes keep
  // their initial values: a value element publishes one value under several properties.)
  void RestoreOmittedZeros(int position, const ClassEntry* entry,
                           const std::vector<bool>& present) {
    if (entry == nullptr) return;
    TElement* e = loaded_[position].Get();
    if (e == nullptr ||
        !(e->IsA(TRectEntity::StaticClass()) || e->IsA(TRectangle::StaticClass()))) {
      return;
    }
    for (size_t i = 0; i < present.size(); ++i) {
      const MappedProperty& mapped = entry->properties[i];
      if (present[i] || !Usable(position, &mapped)) continue;
      const std::string& name = mapped.def->name;
      if (name == "MinX" || name == "MinY" || name == "MaxX" || name == "MaxY") {
        mapped.def->set_float(*e, 0);
      }
    }
  }

  bool Usable(int position, const MappedProperty* mapped) const {
    return mapped != nullptr && mapped->usable && loaded_[position].Get() != nullptr;
  }

  void SetError(const ClassEntry* entry, const MappedProperty* mapped) {
    if (entry == nullptr || mapped == nullptr || mapped->def == nullptr) return;
    Warn(fmt::format("Property Set Error {} {}", entry->cls->Name(), mapped->def->name));
  }

  void SetValue(int position, const ClassEntry* entry, const MappedProperty* mapped,
                const Value& v) {
    if (!Usable(position, mapped)) return;
    TElement& e = *loaded_[position].Get();
    const PropertyDef& p = *mapped->def;
    bool ok = true;
    try {
      switch (p.kind) {
        case PropKind::tkInteger:
        case PropKind::tkEnumeration:
        case PropKind::tkSet:
          ok = v.kind == Value::kInteger;
          if (ok) p.set_ord(e, v.integer);
          break;
        case PropKind::tkChar:
          ok = v.kind == Value::kString && !v.text.empty();
          if (ok) p.set_ord(e, static_cast<uint8_t>(v.text[0]));
          break;
        case PropKind::tkFloat:
          ok = v.kind == Value::kFloat || v.kind == Value::kInteger;
          if (ok) p.set_float(e, v.kind == Value::kFloat ? v.real : static_cast<double>(v.integer));
          break;
        case PropKind::tkString:
        case PropKind::tkLString:
          ok = v.kind == Value::kString;
          if (ok) p.set_string(e, v.text);
          break;
        default:
          ok = false;
      }
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) SetError(entry, mapped);
  }

  // Stores loaded element `target` (-1: null) into a class-typed property of `position`.
  void SetReference(int position, const ClassEntry* entry, const MappedProperty* mapped, int target,
                    bool null_ok) {
    if (!Usable(position, mapped)) return;
    TElement& e = *loaded_[position].Get();
    const PropertyDef& p = *mapped->def;
    TElement* value = target >= 0 ? loaded_[target].Get() : nullptr;
    if (value == nullptr && !null_ok) {
      SetError(entry, mapped);
      return;
    }
    if (value != nullptr) {
      // A value of another class, an element that contains the holder while it is being
      // read, or a second holding of an element that cannot have two owners is refused.
      const bool wrong_class = p.ClassType() && !value->IsA(*p.ClassType());
      const bool single_held = !TracksOwners(value) && claimed_[target] != kFree;
      if (wrong_class || single_held || value == &e) {
        SetError(entry, mapped);
        return;
      }
    }
    try {
      p.set_object(e, value);
      if (value != nullptr && claimed_[target] == kFree) claimed_[target] = kByProperty;
    } catch (const std::exception&) {
      SetError(entry, mapped);
    }
  }

  void AddChild(int position, const ClassEntry* entry, int32_t child) {
    TElement* parent = loaded_[position].Get();
    if (parent == nullptr) return;
    const std::string& name = entry->cls->Name();
    // Children are written before their entity, so a valid child comes earlier and is
    // complete; anything else would make a list hold its own holder.
    if (!parent->IsA(TEntity::StaticClass()) || child < 0 || child >= position || open_[child]) {
      Warn(fmt::format("{}: {} {}", name, platform::W("chybný podřízený element"), child));
      return;
    }
    TElement* element = loaded_[child].Get();
    if (element == nullptr) return;
    if (!TracksOwners(element) && claimed_[child] != kFree) {
      Warn(fmt::format("{}: {} {}", name, platform::W("element už má vlastníka"), child));
      return;
    }
    if (levels_[child] >= kMaxChildLevels) {
      Warn(fmt::format("{}: {} {}", name, platform::W("příliš hluboké vnoření elementu"), child));
      return;
    }
    static_cast<TEntity*>(parent)->SetNextElement(element);
    claimed_[child] = kAsChild;
    levels_[position] = std::max(levels_[position], levels_[child] + 1);
  }

  void ApplyFixups() {
    for (const Fixup& f : fixups_) {
      MappedProperty mapped;
      mapped.def = f.def;
      mapped.usable = true;
      ClassEntry entry;
      entry.cls = FindClass(f.class_name);
      if (entry.cls == nullptr) entry.cls = &TOwnerEntity::StaticClass();
      if (f.target >= static_cast<int>(loaded_.size())) {
        SetError(&entry, &mapped);
        continue;
      }
      SetReference(f.holder, &entry, &mapped, f.target, false);
    }
    fixups_.clear();
  }

  // Frees what no entity and no property took, except the output: such elements would
  // otherwise be lost. After a complete load an element a property took stays even when the
  // property keeps only a weak reference to it: freeing it would silently empty that
  // property. A failed load frees everything nobody owns.
  void FreeUnclaimed(int output, bool keep_property_claims) {
    for (size_t i = 0; i < loaded_.size(); ++i) {
      if (static_cast<int>(i) == output) continue;
      TElement* e = loaded_[i].Get();
      if (e == nullptr || claimed_[i] == kAsChild) continue;
      if (TracksOwners(e) ? e->GetOwnersCount() > 0 : claimed_[i] == kByProperty) continue;
      if (keep_property_claims && claimed_[i] == kByProperty) {
        KeepForProperty(e);
        continue;
      }
      delete e;
    }
    loaded_.clear();
  }

  // An element that only a weakly holding property refers to has no owner to free it; it is
  // kept for the life of the program, reachable from here, rather than lost.
  void KeepForProperty(TElement* e) {
    static auto* kept = new std::vector<WeakRef<TElement>>();
    Warn(fmt::format("{}: {}", e->ClassName(), platform::W("element drží jen odkaz vlastnosti")));
    std::erase_if(*kept, [](const WeakRef<TElement>& r) { return r.Get() == nullptr; });
    kept->emplace_back(e);
  }

  enum Claim : uint8_t { kFree, kByProperty, kAsChild };

  ValueReader& in_;
  std::vector<std::string>& warnings_;
  const std::function<void(size_t, size_t)>& progress_;
  std::deque<ClassEntry> classes_;  // a deque: entries stay put while nested records add more
  // Weak: a setter may free an element it replaces.
  std::vector<WeakRef<TElement>> loaded_;
  std::vector<Claim> claimed_;
  std::vector<bool> open_;
  std::vector<int> levels_;  // levels of children below each loaded element, itself counted
  std::vector<Fixup> fixups_;
  int last_element_ = -1;
};

}  // namespace

std::unique_ptr<TElement> StreamReader::Read(std::string_view data, const std::string& name) {
  warnings_.clear();
  std::unique_ptr<TElement> root;
  auto flush = [&] {
    if (protocol_) {
      for (const std::string& text : warnings_) protocol_(text);
    }
  };
  try {
    const std::string_view magic = data.substr(0, 4);
    if (magic == "TPF0") {
      OldStreamReader old;
      root = old.Read(data, name, warnings_);
    } else if (magic == "KSR0") {
      ValueReader in(data, name);
      Loader loader(in, warnings_, progress_);
      root = loader.Run();
    } else {
      throw KasorError(fmt::format("{} ... {}", name, platform::W("neznámý typ souboru")));
    }
  } catch (...) {
    flush();
    throw;
  }
  flush();
  return root;
}

std::unique_ptr<TElement> StreamReader::ReadFile(const std::string& file_name) {
  if (file_name.empty()) throw KasorError(platform::W("Chybné jméno souboru :  !"));
  if (!platform::FileExists(file_name)) {
    throw KasorError(
        fmt::format("{} {} {}", platform::W("Soubor"), file_name, platform::W("neexistuje!")));
  }
  std::ifstream in(platform::ToFsPath(file_name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) {
    throw KasorError(fmt::format("{} {}", platform::W("Nelze číst soubor"), file_name));
  }
  return Read(bytes.str(), file_name);
}

}  // namespace lhx::persistence
