/*
 * Rebuilds an element tree from an older-format stream in one pass. Each entry's element is
 * created from its registered class and recorded in file order. ReadBody reads the fields the
 * class adds. The children it lists by number are attached to the entity. The last entry becomes
 * the root. Unclaimed elements are freed, on an exception too before it is rethrown.
 */
#include "persistence/old_stream_reader.h"

#include <fmt/format.h>

#include "framework/class_registry.h"
#include "framework/entity.h"
#include "geometry/coordinate.h"
#include "geometry/rectangle.h"
#include "persistence/stream_values.h"
#include "platform/text_encoding.h"

namespace lhx::persistence {
namespace {

// Elements of these classes may be attached as a child more than once; the others only once.
bool TracksOwners(const TElement* e) {
  return e->IsA(TOwnerElement::StaticClass()) || e->IsA(TOwnerEntity::StaticClass());
}

// The part of an entry that follows the class name and number, read into `e` (which may
// be null when the class is unknown: the class named in the file then decides the layout
// only as far as the framework classes go, so such an entry is damage).
void ReadBody(ValueReader& in, const ClassInfo& cls, TElement* e, std::vector<int>& children) {
  // Fields are read even when `e` is null, so the stream stays in step with the class's layout.
  if (cls.InheritsFrom(TNameElement::StaticClass())) {
    const std::string name = in.ReadString();
    if (e) e->SetName(name);
  }
  if (cls.InheritsFrom(TEntity::StaticClass())) {
    in.ReadListBegin();
    while (!in.NextIsEndOfList()) children.push_back(in.ReadInteger());
    in.ReadListEnd();
    if (cls.InheritsFrom(TNameEntity::StaticClass())) {
      const std::string name = in.ReadString();
      if (e) e->SetName(name);
    }
  }
  if (cls.InheritsFrom(TCoordinate::StaticClass())) {
    auto* c = static_cast<TCoordinate*>(e);
    const int cs = in.ReadInteger();
    if (c) c->SetCS(cs);
    if (cls.InheritsFrom(T2DCoordinate::StaticClass())) {
      const double x = in.ReadFloat();
      const double y = in.ReadFloat();
      if (c) {
        c->SetX(x);
        c->SetY(y);
      }
    }
    if (cls.InheritsFrom(T3DCoordinate::StaticClass())) {
      const double z = in.ReadFloat();
      if (c) c->SetZ(z);
    }
  }
  if (cls.InheritsFrom(TRectangle::StaticClass())) {
    double v[4];
    for (double& value : v) value = in.ReadFloat();
    if (auto* r = static_cast<TRectangle*>(e)) {
      r->SetMinX(v[0]);
      r->SetMinY(v[1]);
      r->SetMaxX(v[2]);
      r->SetMaxY(v[3]);
    }
  }
}

}  // namespace

std::unique_ptr<TElement> OldStreamReader::Read(std::string_view data, const std::string& name,
                                                std::vector<std::string>& warnings) {
  ValueReader in(data, name);
  std::vector<WeakRef<TElement>> loaded;
  std::vector<bool> claimed;
  auto free_unclaimed = [&](int keep) {
    for (size_t i = 0; i < loaded.size(); ++i) {
      TElement* e = loaded[i].Get();
      if (static_cast<int>(i) != keep && e != nullptr && !claimed[i]) delete e;
    }
    loaded.clear();
  };
  try {
    in.Raw(4);
    in.ReadListBegin();
    while (!in.NextIsEndOfList()) {
      const std::string class_name = in.ReadString();
      in.ReadInteger();  // the number: elements are counted in file order
      const ClassInfo* cls = FindClass(class_name);
      if (cls == nullptr) in.Fail(class_name + " - Unknown class !");
      TElement* e = cls->Create();
      if (e == nullptr)
        warnings.push_back(class_name + ": " + platform::W("element nelze vytvořit"));
      // Children may name only smaller numbers, which are entries that are already complete.
      const int position = static_cast<int>(loaded.size());
      loaded.emplace_back(e);
      claimed.push_back(false);
      std::vector<int> children;
      ReadBody(in, *cls, e, children);
      for (int child : children) {
        TElement* element = child >= 0 && child < position ? loaded[child].Get() : nullptr;
        // Without an element, the child numbers were read only to skip them.
        if (e == nullptr) continue;
        // A missing or later child, or a second claim on a single-owner element, is warned about
        // and skipped.
        if (element == nullptr || (!TracksOwners(element) && claimed[child])) {
          warnings.push_back(
              fmt::format("{}: {} {}", class_name, platform::W("chybný podřízený element"), child));
          continue;
        }
        static_cast<TEntity*>(e)->SetNextElement(element);
        claimed[child] = true;
      }
    }
    in.ReadListEnd();
  } catch (...) {
    free_unclaimed(-1);
    throw;
  }
  // In post-order the last entry is the top element; an empty list gives a null root.
  const int output = static_cast<int>(loaded.size()) - 1;
  TElement* root = output >= 0 ? loaded[output].Get() : nullptr;
  // The root is spared. Claimed elements belong to their entities.
  free_unclaimed(output);
  return std::unique_ptr<TElement>(root);
}

}  // namespace lhx::persistence
