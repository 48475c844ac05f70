/*
 * Implements the run-time class records: case-insensitive name hashing and comparison for the
 * property index, the accessor checks of PropertyDef and the building of a class's full property
 * list. The constructor copies the parent's list and index, then appends each own property or
 * overwrites the inherited slot of the same name, so positions known from a base stay valid in
 * derived classes.
 */
#include "framework/class_info.h"

namespace lhx {
namespace {
// Only ASCII a–z are folded; other bytes compare as they are.
char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

size_t ClassInfo::NameHash::operator()(std::string_view name) const {
  // FNV-1a over the upper-cased bytes, so names that differ only in ASCII case hash alike, as
  // NameEqual requires.
  size_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(UpperAscii(c))) * 1099511628211ull;
  return h;
}

bool ClassInfo::NameEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

const std::vector<std::string>& PropKindNames() {
  static const std::vector<std::string> names = {
      "tkUnknown", "tkInteger", "tkChar",   "tkEnumeration", "tkFloat",   "tkString",
      "tkSet",     "tkClass",   "tkMethod", "tkWChar",       "tkLString", "tkWString",
      "tkVariant", "tkArray",   "tkRecord", "tkInterface",   "tkInt64",   "tkDynArray"};
  return names;
}

bool PropertyDef::IsOrdinal() const {
  return kind == PropKind::tkInteger || kind == PropKind::tkChar ||
         kind == PropKind::tkEnumeration || kind == PropKind::tkSet;
}

// The reader must match the kind: a tkLString property with only get_ord counts as unreadable, and
// non-ordinal kinds outside these cases never have one.
bool PropertyDef::HasReader() const {
  switch (kind) {
    case PropKind::tkFloat:
      return static_cast<bool>(get_float);
    case PropKind::tkString:
    case PropKind::tkLString:
      return static_cast<bool>(get_string);
    case PropKind::tkClass:
      return static_cast<bool>(get_object);
    default:
      return IsOrdinal() && static_cast<bool>(get_ord);
  }
}

bool PropertyDef::HasWriter() const {
  switch (kind) {
    case PropKind::tkFloat:
      return static_cast<bool>(set_float);
    case PropKind::tkString:
    case PropKind::tkLString:
      return static_cast<bool>(set_string);
    case PropKind::tkClass:
      return static_cast<bool>(set_object);
    default:
      return IsOrdinal() && static_cast<bool>(set_ord);
  }
}

bool PropertyDef::IsStored(TElement& element) const {
  switch (stored) {
    case Stored::kAlways:
      return true;
    case Stored::kNever:
      return false;
    case Stored::kIf:
      return stored_if(element);
  }
  // Reached only for a value outside the enumerators.
  return true;
}

ClassInfo::ClassInfo(std::string name, const ClassInfo* parent, Factory factory,
                     size_t instance_size, std::vector<PropertyDef> own_properties)
    : name_(std::move(name)),
      parent_(parent),
      factory_(factory),
      instance_size_(instance_size),
      own_(std::move(own_properties)) {
  if (parent_ != nullptr) {
    all_ = parent_->all_;
    index_ = parent_->index_;
  }
  for (const PropertyDef& p : own_) {
    // all_ points into own_, which is never resized after construction and cannot be copied, so
    // the pointers stay valid.
    auto [it, added] = index_.emplace(p.name, static_cast<int>(all_.size()));
    if (added) {
      all_.push_back(&p);
    } else {
      // A class that publishes a name again replaces that entry where it stood.
      all_[it->second] = &p;
    }
  }
}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  // The chain starts at this class, so a class inherits from itself.
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    if (c == &other) return true;
  }
  return false;
}

int ClassInfo::IndexOf(std::string_view property_name) const {
  auto it = index_.find(property_name);
  return it == index_.end() ? -1 : it->second;
}

const PropertyDef* ClassInfo::Find(std::string_view property_name) const {
  int i = IndexOf(property_name);
  // An unknown name gives -1 and so null.
  return i < 0 ? nullptr : all_[i];
}

}  // namespace lhx
