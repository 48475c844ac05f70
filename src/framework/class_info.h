// Run-time class information: every framework class has one ClassInfo with its name, its
// base, its virtual constructor and its published properties. The properties of a class
// are declared once, in the class's StaticClass() definition, with ClassBuilder:
//
//   const ClassInfo& TNameElement::StaticClass() {
//     static const ClassInfo info = ClassBuilder<TNameElement>("TNameElement")
//         .String("Name", &TElement::GetName, &TElement::SetName)
//         .StoredIf(&TElement::HasOwnName)
//         .Build();
//     return info;
//   }
//
// or, naming the class once, as a property table (LHX_CLASS_TABLE below):
//
//   LHX_CLASS_TABLE(TNameElement) {
//     b.String("Name", &T::GetName, &T::SetName).StoredIf(&T::HasOwnName);
//   }
//
// The full list of a class holds its ancestors' properties first, root first, then its own
// in declaration order. Lookup by name ignores the case of ASCII letters only and is a
// single hash probe.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lhx {

class TElement;

// The kinds of published properties, named as the registry reports them.
enum class PropKind {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkString,
  tkSet,
  tkClass,
  tkMethod,
  tkWChar,
  tkLString,
  tkWString,
  tkVariant,
  tkArray,
  tkRecord,
  tkInterface,
  tkInt64,
  tkDynArray
};

const std::vector<std::string>& PropKindNames();

class ClassInfo;
template <class C>
class ClassBuilder;

// The property table of element class C: Declare adds its properties to the builder, Views
// (when the class has them) its views for exchange files, each defined by the macros at the
// end of this header. The class makes its table a friend, so the table reads its members.
template <class C>
struct ClassTable {
  using T = C;
  static void Declare(ClassBuilder<C>& b);
  static void Views(ClassBuilder<C>& b);
};

// How a text view shows a value of its base property (of type V: double for floating
// point, int64_t for the ordinal kinds, std::string for texts) and reads it back.
template <class V>
struct TextRule {
  std::string (*show)(V value);
  V (*parse)(const std::string& text) = nullptr;  // null: the view is read-only
};

// One published property. Which accessor pair is used follows the kind: ordinal kinds
// (integer, character, enumeration, set) use get_ord/set_ord, floating point
// get_float/set_float, strings get_string/set_string, classes get_object/set_object.
struct PropertyDef {
  std::string name;
  PropKind kind = PropKind::tkUnknown;
  std::vector<std::string> enum_names;  // value names of an enumeration, ordinal order
  // The class of a class-typed property, asked for when first needed: a property may be
  // typed by a class that derives from the declaring one, whose information is built later.
  const ClassInfo& (*class_type_of)() = nullptr;

  std::function<int64_t(TElement&)> get_ord;
  std::function<void(TElement&, int64_t)> set_ord;
  std::function<double(TElement&)> get_float;
  std::function<void(TElement&, double)> set_float;
  std::function<std::string(TElement&)> get_string;
  std::function<void(TElement&, const std::string&)> set_string;
  std::function<TElement*(TElement&)> get_object;
  std::function<void(TElement&, TElement*)> set_object;

  enum class Stored { kAlways, kNever, kIf } stored = Stored::kAlways;
  std::function<bool(TElement&)> stored_if;

  const ClassInfo* ClassType() const { return class_type_of ? &class_type_of() : nullptr; }
  bool HasReader() const;
  bool HasWriter() const;
  bool IsStored(TElement& element) const;
  bool IsOrdinal() const;
};

class ClassInfo {
 public:
  using Factory = TElement* (*)();

  ClassInfo(std::string name, const ClassInfo* parent, Factory factory, size_t instance_size,
            std::vector<PropertyDef> own_properties);
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  const std::string& Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  size_t InstanceSize() const { return instance_size_; }
  // True when this class is `other` or derives from it.
  bool InheritsFrom(const ClassInfo& other) const;
  // The virtual constructor: a new instance, or null for an abstract class.
  TElement* Create() const { return factory_ ? factory_() : nullptr; }
  bool IsAbstract() const { return factory_ == nullptr; }

  const std::vector<const PropertyDef*>& Properties() const { return all_; }
  // Position of the property in Properties(), or -1.
  int IndexOf(std::string_view property_name) const;
  const PropertyDef* Find(std::string_view property_name) const;
  // Property names compare without regard to the case of ASCII letters.
  static bool SameName(std::string_view a, std::string_view b) { return NameEqual()(a, b); }

 private:
  std::string name_;
  const ClassInfo* parent_;
  Factory factory_;
  size_t instance_size_;
  std::vector<PropertyDef> own_;
  std::vector<const PropertyDef*> all_;
  // Name -> position; hashing and comparison ignore the case of ASCII letters.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::unordered_map<std::string, int, NameHash, NameEqual> index_;
};

// Builds the ClassInfo of class C, whose base is C::Inherited. Accessors may be member
// function pointers of C or of a base, or callables taking C&; nullptr means none.
template <class C>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name) : name_(std::move(name)) {}

  template <class G, class S = std::nullptr_t>
  ClassBuilder& Integer(std::string name, G get, S set = nullptr) {
    return Ordinal(std::move(name), PropKind::tkInteger, get, set);
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Char(std::string name, G get, S set = nullptr) {
    return Ordinal(std::move(name), PropKind::tkChar, get, set);
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Boolean(std::string name, G get, S set = nullptr) {
    Ordinal(std::move(name), PropKind::tkEnumeration, get, set);
    props_.back().enum_names = {"False", "True"};
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Enumeration(std::string name, std::vector<std::string> names, G get,
                            S set = nullptr) {
    Ordinal(std::move(name), PropKind::tkEnumeration, get, set);
    props_.back().enum_names = std::move(names);
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Set(std::string name, G get, S set = nullptr) {
    return Ordinal(std::move(name), PropKind::tkSet, get, set);
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Float(std::string name, G get, S set = nullptr) {
    PropertyDef& p = Add(std::move(name), PropKind::tkFloat);
    p.get_float = Getter<double>(get);
    p.set_float = Setter<double>(set);
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& String(std::string name, G get, S set = nullptr) {
    PropertyDef& p = Add(std::move(name), PropKind::tkLString);
    p.get_string = Getter<std::string>(get);
    p.set_string = Setter<const std::string&>(set);
    return *this;
  }
  // A property typed by element class T: .Object<TTool>("Input", &C::GetInput, &C::SetInput).
  template <class T, class G, class S = std::nullptr_t>
  ClassBuilder& Object(std::string name, G get, S set = nullptr) {
    PropertyDef& p = Add(std::move(name), PropKind::tkClass);
    p.class_type_of = &T::StaticClass;
    p.get_object = Getter<TElement*>(get);
    p.set_object = Setter<TElement*>(set);
    return *this;
  }

  // A property stored in a data member, read and written directly; its kind follows the
  // member's type (bool: Boolean; char: Char; other integers: Integer;
  // floating point: Float; std::string: String).
  template <class K, class M>
  ClassBuilder& Field(std::string name, M K::*member) {
    static_assert(std::is_base_of_v<K, C>, "the member must belong to the class or a base");
    auto get = [member](C& c) -> M { return c.*member; };
    auto set = [member](C& c, M value) { c.*member = value; };
    if constexpr (std::is_same_v<M, bool>) {
      return Boolean(std::move(name), get, set);
    } else if constexpr (std::is_same_v<M, char>) {
      return Char(std::move(name), get, set);
    } else if constexpr (std::is_integral_v<M>) {
      return Integer(std::move(name), get, set);
    } else if constexpr (std::is_floating_point_v<M>) {
      return Float(std::move(name), get, set);
    } else {
      static_assert(std::is_same_v<M, std::string>, "a field property needs a plain value type");
      return String(std::move(name), get, set);
    }
  }

  // Another name for the property declared last: same kind, same accessors.
  ClassBuilder& Alias(std::string name) {
    PropertyDef copy = Last();
    copy.name = std::move(name);
    Place(std::move(copy));
    return *this;
  }

  // Another name for a property declared earlier in this class or in an ancestor.
  ClassBuilder& AliasOf(std::string name, std::string_view base) {
    PropertyDef copy = Declared(base);
    copy.name = std::move(name);
    Place(std::move(copy));
    return *this;
  }

  // A text view of the property `base` (declared earlier in this class or by an ancestor)
  // under another name, as an exchange file spells the value: read as rule.show(the base's
  // value), written as the base's writer (with its hooks) given rule.parse(text).
  template <class V>
  ClassBuilder& View(std::string name, std::string_view base, TextRule<V> rule) {
    std::function<V(TElement&)> get;
    std::function<void(TElement&, V)> set;
    const PropertyDef& from = Declared(base);
    if constexpr (std::is_same_v<V, double>) {
      ViewBase(from, from.kind == PropKind::tkFloat);
      get = from.get_float;
      set = from.set_float;
    } else if constexpr (std::is_same_v<V, int64_t>) {
      ViewBase(from, from.IsOrdinal());
      get = from.get_ord;
      set = from.set_ord;
    } else {
      static_assert(std::is_same_v<V, std::string>, "a view shows a number or a text");
      ViewBase(from, from.kind == PropKind::tkLString || from.kind == PropKind::tkString);
      get = from.get_string;
      set = from.set_string;
    }
    PropertyDef& p = Add(std::move(name), PropKind::tkLString);
    if (get) p.get_string = [get, show = rule.show](TElement& e) { return show(get(e)); };
    if (set && rule.parse) {
      p.set_string = [set, parse = rule.parse](TElement& e, const std::string& text) {
        set(e, parse(text));
      };
    }
    return *this;
  }

  // Where the declarations that follow go: right after (or before) the property of that
  // name declared earlier in this class, one after another, instead of at the end. Views
  // declared apart from a class's table take their places in its published order this way.
  ClassBuilder& After(std::string_view name) {
    insert_at_ = OwnIndex(name) + 1;
    return *this;
  }
  ClassBuilder& Before(std::string_view name) {
    insert_at_ = OwnIndex(name);
    return *this;
  }

  // Modifiers of the property declared last.
  template <class P>
  ClassBuilder& StoredIf(P predicate) {
    Last().stored = PropertyDef::Stored::kIf;
    Last().stored_if = Getter<bool>(predicate);
    return *this;
  }
  ClassBuilder& NotStored() {
    Last().stored = PropertyDef::Stored::kNever;
    return *this;
  }
  // Removes the writer of the property declared last.
  ClassBuilder& ReadOnly() {
    PropertyDef& p = Last();
    p.set_ord = {};
    p.set_float = {};
    p.set_string = {};
    p.set_object = {};
    return *this;
  }
  // After every write of the property declared last, `then` runs on the written object
  // (for example to mark it edited or to recompute what depends on the value).
  template <class F>
  ClassBuilder& AfterSet(F then) {
    PropertyDef& p = Last();
    std::function<void(C&)> hook = [then](C& c) { std::invoke(then, c); };
    p.set_ord = Chain(std::move(p.set_ord), hook);
    p.set_float = Chain(std::move(p.set_float), hook);
    p.set_string = Chain(std::move(p.set_string), hook);
    p.set_object = Chain(std::move(p.set_object), hook);
    return *this;
  }

  ClassInfo Build() {
    ClassInfo::Factory factory = nullptr;
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
      factory = []() -> TElement* { return new C(); };
    }
    const ClassInfo* parent = nullptr;
    if constexpr (!std::is_same_v<typename C::Inherited, void>) {
      // ElementCast relies on the class information following the C++ classes.
      static_assert(std::is_base_of_v<typename C::Inherited, C>, "the base named is not a base");
      parent = &C::Inherited::StaticClass();
    }
    return ClassInfo(std::move(name_), parent, factory, sizeof(C), std::move(props_));
  }

 private:
  // The property of that name declared in this builder (the latest) or by an ancestor.
  const PropertyDef& Declared(std::string_view name) const {
    for (auto it = props_.rbegin(); it != props_.rend(); ++it) {
      if (ClassInfo::SameName(it->name, name)) return *it;
    }
    if constexpr (!std::is_same_v<typename C::Inherited, void>) {
      if (const PropertyDef* p = C::Inherited::StaticClass().Find(name)) return *p;
    }
    throw std::logic_error("alias of an undeclared property: " + std::string(name));
  }

  template <class V>
  static std::function<void(TElement&, V)> Chain(std::function<void(TElement&, V)> set,
                                                 const std::function<void(C&)>& hook) {
    if (!set) return set;
    return [set = std::move(set), hook](TElement& e, V value) {
      set(e, value);
      hook(static_cast<C&>(e));
    };
  }

  PropertyDef& Add(std::string name, PropKind kind) {
    PropertyDef p;
    p.name = std::move(name);
    p.kind = kind;
    return Place(std::move(p));
  }

  // Puts a new property at the place After or Before chose, or at the end.
  PropertyDef& Place(PropertyDef p) {
    if (insert_at_ > props_.size()) insert_at_ = props_.size();
    last_ = insert_at_++;
    return *props_.insert(props_.begin() + static_cast<std::ptrdiff_t>(last_), std::move(p));
  }
  PropertyDef& Last() { return props_.at(last_); }

  size_t OwnIndex(std::string_view name) const {
    for (size_t i = 0; i < props_.size(); ++i) {
      if (ClassInfo::SameName(props_[i].name, name)) return i;
    }
    throw std::logic_error("no own property " + std::string(name) + " to place beside");
  }

  static void ViewBase(const PropertyDef& base, bool fits) {
    if (!fits) throw std::logic_error("a view of a property of another kind: " + base.name);
  }

  template <class G, class S>
  ClassBuilder& Ordinal(std::string name, PropKind kind, G get, S set) {
    PropertyDef& p = Add(std::move(name), kind);
    p.get_ord = Getter<int64_t>(get);
    p.set_ord = Setter<int64_t>(set);
    return *this;
  }

  template <class R, class G>
  static std::function<R(TElement&)> Getter(G get) {
    if constexpr (std::is_null_pointer_v<G>) {
      return {};
    } else {
      return
          [get](TElement& e) -> R { return static_cast<R>(std::invoke(get, static_cast<C&>(e))); };
    }
  }

  template <class V, class S>
  static std::function<void(TElement&, V)> Setter(S set) {
    if constexpr (std::is_null_pointer_v<S>) {
      return {};
    } else {
      return [set](TElement& e, V value) { InvokeSetter(set, static_cast<C&>(e), value); };
    }
  }

  template <class S, class V>
  static void InvokeSetter(S set, C& object, V value) {
    if constexpr (std::is_member_function_pointer_v<S>) {
      using Arg = typename SetterArg<S>::type;
      std::invoke(set, object, static_cast<Arg>(value));
    } else {
      std::invoke(set, object, value);
    }
  }

  template <class S>
  struct SetterArg;
  template <class R, class K, class A>
  struct SetterArg<R (K::*)(A)> {
    using type = std::remove_cvref_t<A>;
  };

  std::string name_;
  std::vector<PropertyDef> props_;
  size_t insert_at_ = static_cast<size_t>(-1);  // beyond the end: append
  size_t last_ = 0;
};

}  // namespace lhx

// Declares the class information of an element class. Put it first in the class body.
#define LHX_ELEMENT_CLASS(Self, Base)                 \
 public:                                              \
  using Inherited = Base;                             \
  friend struct ::lhx::ClassTable<Self>;              \
  static const ::lhx::ClassInfo& StaticClass();       \
  const ::lhx::ClassInfo& GetClass() const override { \
    return StaticClass();                             \
  }                                                   \
                                                      \
 private:

// Defines the class information of element class Self from the property table that follows
// in braces: declarations on the builder `b`, with T naming the class. Use it in namespace
// lhx itself (not in a namespace inside it). With _WITH_VIEWS the class's exchange views,
// defined elsewhere with LHX_CLASS_VIEWS(Self), are declared after the table.
#define LHX_CLASS_TABLE(Self) LHX_CLASS_TABLE_STEPS(Self, )
#define LHX_CLASS_TABLE_WITH_VIEWS(Self)               \
  template <>                                          \
  void ClassTable<Self>::Views(ClassBuilder<Self>& b); \
  LHX_CLASS_TABLE_STEPS(Self, ClassTable<Self>::Views(b);)
#define LHX_CLASS_VIEWS(Self) \
  template <>                 \
  void ClassTable<Self>::Views(ClassBuilder<Self>& b)

#define LHX_CLASS_TABLE_STEPS(Self, views)               \
  template <>                                            \
  void ClassTable<Self>::Declare(ClassBuilder<Self>& b); \
  const ClassInfo& Self::StaticClass() {                 \
    static const ClassInfo info = [] {                   \
      ClassBuilder<Self> b(#Self);                       \
      ClassTable<Self>::Declare(b);                      \
      views return b.Build();                            \
    }();                                                 \
    return info;                                         \
  }                                                      \
  template <>                                            \
  void ClassTable<Self>::Declare([[maybe_unused]] ClassBuilder<Self>& b)
