/*
 * Serialises an element graph into a KSR0 stream and stores it in a file. StreamWriter::Write runs
 * Pass twice over the same root. The first pass only learns each element's number, and its number
 * map lets the second pass write references to elements that come later; only the second pass
 * collects warnings and reports progress. Each pass writes children before their parent, and it
 * writes a class definition just before the first record of that class. Afterwards the elements'
 * IDs are set from the second pass's numbers, and WriteFile puts the bytes in place through a
 * temporary file.
 */
#include "persistence/stream_writer.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "framework/class_registry.h"
#include "framework/entity.h"
#include "framework/kasor_error.h"
#include "persistence/stream_values.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace lhx::persistence {
namespace {

// Empty values (0, "", none) are left out of a stream, as a fresh instance has them. A class
// whose constructor gives a property another value (an identifier of -1, say) must see a
// saved 0 written, or it would load back as that value; a fresh instance of each class,
// made once, tells which.
class FreshInstances {
 public:
  FreshInstances() = default;
  FreshInstances(const FreshInstances&) = delete;
  FreshInstances& operator=(const FreshInstances&) = delete;
  // Owns every instance it created; entries left null by a failed Create are deleted as null.
  ~FreshInstances() {
    for (auto& [cls, element] : instances_) delete element;
  }

  // True means a fresh instance is empty too, so leaving out the value is harmless. A class that
  // cannot be created, or a getter that throws, also counts as empty.
  bool EmptyByDefault(const ClassInfo& cls, const PropertyDef& p) {
    TElement* fresh = Instance(cls);
    if (fresh == nullptr) return true;
    try {
      switch (p.kind) {
        case PropKind::tkFloat:
          return p.get_float(*fresh) == 0;
        case PropKind::tkString:
        case PropKind::tkLString:
          return p.get_string(*fresh).empty();
        default:
          return p.get_ord(*fresh) == 0;
      }
    } catch (const std::exception&) {
      return true;
    }
  }

 private:
  // Caches per class, a null result included, so Create is tried once per class in each pass.
  TElement* Instance(const ClassInfo& cls) {
    auto it = instances_.find(&cls);
    if (it != instances_.end()) return it->second;
    TElement* fresh = nullptr;
    try {
      fresh = cls.Create();
    } catch (const std::exception&) {
      fresh = nullptr;
    }
    instances_.emplace(&cls, fresh);
    return fresh;
  }

  std::unordered_map<const ClassInfo*, TElement*> instances_;
};

// One pass over the graph. The writer runs two: the first only learns the number every
// element gets, so the second can write references to elements that come later.
class Pass {
 public:
  Pass(const std::unordered_map<const TElement*, int>* final_numbers,
       std::vector<std::string>* warnings, const std::function<void(int)>* progress = nullptr,
       int progress_step = 500)
      : final_numbers_(final_numbers),
        warnings_(warnings),
        progress_(progress),
        progress_step_(progress_step > 0 ? progress_step : 500) {}

  // Header order: magic, application, version, comment, then one list holding all records.
  // CollectGraph must run first so that WriteReference can tell graph members from outside
  // elements.
  void Run(TElement& root, const std::string& comment) {
    CollectGraph(root);
    out_.Raw("KSR0");
    out_.String(kStreamApplication);
    out_.String(kStreamVersion);
    out_.String(comment.empty() ? "No comment" : comment);
    out_.BeginList();
    ProcessTree(&root);
    out_.EndList();
  }

  std::string& Bytes() { return out_.Bytes(); }
  const std::unordered_map<const TElement*, int>& Numbers() const { return numbers_; }
  bool InGraph(const TElement* e) const { return in_graph_.count(e) != 0; }

 private:
  void Warn(std::string text) {
    if (warnings_) warnings_->push_back(std::move(text));
  }

  // Iterative with an explicit stack, and an element is inserted before it is pushed, so shared
  // children and cycles are visited once.
  void CollectGraph(TElement& root) {
    std::vector<TElement*> stack{&root};
    in_graph_.insert(&root);
    while (!stack.empty()) {
      TElement* e = stack.back();
      stack.pop_back();
      if (!e->IsA(TEntity::StaticClass())) continue;
      for (TElement* child : static_cast<TEntity*>(e)->Elements()) {
        if (child != nullptr && in_graph_.insert(child).second) stack.push_back(child);
      }
    }
  }

  void ProcessTree(TElement* e) {
    // in_progress_ marks the elements on the current path, so a cycle back to an ancestor returns
    // here instead of recursing forever.
    if (e == nullptr || numbers_.count(e) || in_progress_.count(e)) return;
    in_progress_.insert(e);
    if (e->IsA(TEntity::StaticClass())) {
      // A copy: writing never changes the lists, but a getter might.
      const std::vector<TElement*> children = static_cast<TEntity*>(e)->Elements();
      for (TElement* child : children) ProcessTree(child);
    }
    WriteElement(*e);
    in_progress_.erase(e);
  }

  // Classes are numbered in order of first use (0, 1, 2, …). The definition is written inline as
  // -1, the name, the number, and a list of name and kind pairs. Unknown classes are registered
  // only in the second pass, because the first has no warnings list.
  int ClassNumber(const ClassInfo& cls) {
    auto it = class_numbers_.find(cls.Name());
    if (it != class_numbers_.end()) return it->second;
    const int number = static_cast<int>(class_numbers_.size());
    class_numbers_.emplace(cls.Name(), number);
    if (warnings_ && FindClass(cls.Name()) == nullptr) {
      RegisterClass(cls);
      Warn(cls.Name() + " - Unknown class !");
    }
    // Element records start with a class number of 0 or more, so -1 marks a definition.
    out_.Integer(-1);
    out_.String(cls.Name());
    out_.Integer(number);
    out_.BeginList();
    for (const PropertyDef* p : cls.Properties()) {
      out_.String(p->name);
      out_.Integer(static_cast<int>(p->kind));
      if (p->stored != PropertyDef::Stored::kNever && (!p->HasReader() || !p->HasWriter())) {
        Warn(fmt::format("{} property \"{}\" is Read or Write Only!", cls.Name(), p->name));
      }
      if (p->kind == PropKind::tkClass && p->ClassType() == nullptr) {
        Warn(fmt::format("{} property \"{}\" is not Element!", cls.Name(), p->name));
      }
    }
    out_.EndList();
    return number;
  }

  void WriteElement(TElement& e) {
    // The ID set here is overwritten by Write once both passes are done.
    const int number = next_number_++;
    numbers_[&e] = number;
    e.SetID(number);
    // next_number_ has already been incremented, so with a step of 500 the callback receives 500,
    // 1000, … as the count written so far.
    if (progress_ && *progress_ && next_number_ % progress_step_ == 0) (*progress_)(next_number_);
    const ClassInfo& cls = e.GetClass();
    const int class_number = ClassNumber(cls);
    out_.Integer(class_number);
    out_.Integer(number);
    out_.BeginList();
    const auto& props = cls.Properties();
    for (size_t i = 0; i < props.size(); ++i) WriteProperty(e, static_cast<int>(i), *props[i]);
    out_.EndList();
    WriteChildren(e);
  }

  // A property is identified by its index in the class's property list, the same order the class
  // definition lists. Properties without both a getter and a setter are skipped; a getter that
  // throws turns into a warning, and the property is left out.
  void WriteProperty(TElement& e, int index, const PropertyDef& p) {
    if (!p.HasReader() || !p.HasWriter()) return;
    try {
      if (!p.IsStored(e)) return;
      switch (p.kind) {
        case PropKind::tkInteger:
        case PropKind::tkEnumeration:
        case PropKind::tkSet: {
          const int64_t value = p.get_ord(e);
          // A zero is written only when the fresh instance has a nonzero default.
          if (value == 0 && fresh_.EmptyByDefault(e.GetClass(), p)) return;
          out_.Integer(index);
          out_.Integer(value);
          return;
        }
        case PropKind::tkChar:
          out_.Integer(index);
          // Characters are always written, 0 included, as one-character strings.
          out_.Char(static_cast<char>(p.get_ord(e)));
          return;
        case PropKind::tkFloat: {
          const double value = p.get_float(e);
          if (value == 0 && fresh_.EmptyByDefault(e.GetClass(), p)) return;
          out_.Integer(index);
          out_.Float(value);
          return;
        }
        case PropKind::tkString:
        case PropKind::tkLString: {
          const std::string value = p.get_string(e);
          if (value.empty() && fresh_.EmptyByDefault(e.GetClass(), p)) return;
          out_.Integer(index);
          out_.String(value);
          return;
        }
        case PropKind::tkClass: {
          TElement* target = p.get_object(e);
          if (target == nullptr) return;
          out_.Integer(index);
          WriteReference(target);
          return;
        }
        default:
          return;
      }
    } catch (const std::exception& error) {
      Warn(fmt::format("{} property \"{}\": {}", e.ClassName(), p.name, error.what()));
    }
  }

  // Three cases: an element already numbered gets its number. A graph element not yet written gets
  // its number from the first pass, or 0 in the first pass itself. An element outside the graph is
  // written right here as -2 followed by a nested list of records.
  void WriteReference(TElement* target) {
    auto it = numbers_.find(target);
    if (it != numbers_.end()) {
      out_.Integer(it->second);
    } else if (in_progress_.count(target) || in_graph_.count(target)) {
      // Written later (or being written around us): the number it will have.
      int number = 0;
      if (final_numbers_) {
        auto f = final_numbers_->find(target);
        if (f != final_numbers_->end()) number = f->second;
      }
      out_.Integer(number);
    } else {
      out_.Integer(-2);
      out_.BeginList();
      ProcessTree(target);
      out_.EndList();
    }
  }

  // Writes 0 for no children; otherwise it writes 1 and the list of child numbers. Children are
  // written before their parent, so they normally have numbers already.
  void WriteChildren(TElement& e) {
    if (!e.IsA(TEntity::StaticClass()) || static_cast<TEntity&>(e).IsEmpty()) {
      out_.Integer(0);
      return;
    }
    out_.Integer(1);
    out_.BeginList();
    for (TElement* child : static_cast<TEntity&>(e).Elements()) {
      if (child == nullptr) continue;
      auto it = numbers_.find(child);
      if (it == numbers_.end()) {
        // A child that holds this entity itself (a cycle of lists): it has no number yet.
        Warn(fmt::format("{}: {}\r", child->GetName(), -1));
        continue;
      }
      out_.Integer(it->second);
    }
    out_.EndList();
  }

 private:
  const std::unordered_map<const TElement*, int>* final_numbers_;
  std::vector<std::string>* warnings_;
  const std::function<void(int)>* progress_;
  int progress_step_;
  ValueWriter out_;
  std::unordered_set<const TElement*> in_graph_;
  std::unordered_set<const TElement*> in_progress_;
  std::unordered_map<const TElement*, int> numbers_;
  std::unordered_map<std::string, int> class_numbers_;
  int next_number_ = 0;
  FreshInstances fresh_;
};

}  // namespace

std::string StreamWriter::Write(TElement& root) {
  warnings_.clear();
  // The first pass gets no warnings list and no progress, so each warning and each progress call
  // happens only once.
  Pass first(nullptr, nullptr);
  first.Run(root, comment_);
  Pass second(&first.Numbers(), &warnings_, &progress_, progress_step_);
  second.Run(root, comment_);
  // Elements that are in the graph keep their number as ID; those written inline through a
  // reference get -1.
  for (const auto& [element, number] : second.Numbers()) {
    auto* e = const_cast<TElement*>(element);
    e->SetID(second.InGraph(element) ? number : -1);
  }
  // The count includes elements written inline through references.
  element_count_ = static_cast<int>(second.Numbers().size());
  if (protocol_) {
    for (const std::string& text : warnings_) protocol_(text);
  }
  return std::move(second.Bytes());
}

void StreamWriter::WriteFile(TElement& root, const std::string& file_name) {
  const std::string bytes = Write(root);
  // Written beside the target first and then put in its place, so a failed write (a full
  // disk) leaves the previous file as it was.
  const std::filesystem::path target = platform::ToFsPath(file_name);
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  bool ok;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check means a failure while flushing is also detected.
    out.close();
    ok = static_cast<bool>(out);
  }
  std::error_code error;
  // rename replaces an existing target; on failure the temporary file is removed, and its own
  // error is ignored.
  if (ok) std::filesystem::rename(temporary, target, error);
  if (!ok || error) {
    std::filesystem::remove(temporary, error);
    throw KasorError(fmt::format("{} {}", platform::W("Nelze zapsat soubor"), file_name));
  }
}

}  // namespace lhx::persistence
