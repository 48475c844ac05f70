// Paths reach values inside the element graph: "FINDELEMENTBYNAME(DATA).Name" finds the
// child named DATA and reads its Name. A path is cut into tokens at "(", ")" and "."; a token
// before "." names an object-valued property, a token before "(" a search in an entity, and
// the last token the property read at the end.
#include <fmt/format.h>

#include "framework/class_registry.h"
#include "framework/element.h"
#include "framework/entity.h"
#include "framework/kasor_error.h"
#include "framework/properties.h"
#include "framework/text_utils.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

using platform::W;

bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '.';
}

std::string TrimToken(std::string_view token) {
  size_t begin = 0;
  size_t end = token.size();
  while (begin < end && (token[begin] == ' ' || token[begin] == '\0')) ++begin;
  while (end > begin && (token[end - 1] == ' ' || token[end - 1] == '\0')) --end;
  return std::string(token.substr(begin, end - begin));
}

enum class PathResult { kValue, kValues, kElement };

class PathWalker {
 public:
  PathWalker(TElement* start, const std::string& path, PathResult result)
      : current_(start), path_(path), result_(result) {}

  // Walks the path; the final token and its position are left for the caller.
  std::string WalkToLastToken() {
    for (;;) {
      std::string token = NextToken();
      if (AtEnd()) return token;
      char delimiter = path_[pos_];
      if (delimiter == '.') {
        ++pos_;
        if (result_ == PathResult::kValues && SameTextAscii(token, "ELEMENT")) {
          list_mode_ = true;
          return ListProperty();
        }
        Step(GetObjectProperty(*current_, token));
      } else if (delimiter == '(') {
        if (Search(token)) return {};
      } else {
        throw KasorError(fmt::format("{} {} {}", W("Chyba syntaxe. .. na pozici"), pos_ + 1,
                                     W("očekávám \".\"")));
      }
    }
  }

  TElement* current() const { return current_; }
  bool list_mode() const { return list_mode_; }
  bool ended_after_search() const { return ended_after_search_; }

 private:
  bool AtEnd() const { return pos_ >= path_.size(); }

  std::string NextToken() {
    size_t start = pos_;
    while (pos_ < path_.size() && !IsDelimiter(path_[pos_])) ++pos_;
    return TrimToken(std::string_view(path_).substr(start, pos_ - start));
  }

  void Step(TElement* next) {
    current_ = next;
    if (current_ == nullptr) {
      throw KasorError(fmt::format("{} {}", W("Chyba ... nenalezl jsem objekt"), last_argument_));
    }
  }

  // Handles "name(argument)" at pos_ (on the "("). Answers true when the path ends with the
  // search (only element paths may end there).
  bool Search(const std::string& name) {
    auto* entity = dynamic_cast<TEntity*>(current_);
    if (entity == nullptr) {
      throw KasorError(fmt::format("{} {} {}", W("Objekt na pozici"), pos_,
                                   W("není Entita ... nelze prohledávat")));
    }
    ++pos_;
    std::string argument = NextToken();
    if (AtEnd() || path_[pos_] != ')') {
      throw KasorError(
          fmt::format("{} {} {}", W("Chyba syntaxe. .. na pozici"), pos_ + 1, W("očekávám \")\"")));
    }
    size_t close = pos_;
    ++pos_;
    last_argument_ = argument;
    TElement* found = Find(*entity, name, argument);
    bool ends_here = false;
    if (result_ == PathResult::kElement) {
      NextToken();  // text between ")" and the next delimiter is skipped
      ends_here = AtEnd();
    } else if (AtEnd() || path_[pos_] != '.') {
      throw KasorError(fmt::format("{} {} {}", W("Chyba syntaxe. .. na pozici"), close + 1,
                                   W("očekávám \".\"")));
    }
    Step(found);
    if (ends_here) {
      ended_after_search_ = true;
      return true;
    }
    if (path_[pos_] == '.') ++pos_;
    return false;
  }

  static TElement* Find(TEntity& entity, const std::string& name, const std::string& argument) {
    if (SameTextAscii(name, "FINDELEMENTBYNAME")) return entity.FindElementByName(argument);
    if (SameTextAscii(name, "FINDELEMENTBYCLASS")) {
      const ClassInfo* cls = FindClass(argument);
      return cls ? entity.FindElementByClass(*cls) : nullptr;
    }
    return nullptr;
  }

  // After "ELEMENT.": the one property name that must end the path.
  std::string ListProperty() {
    if (dynamic_cast<TEntity*>(current_) == nullptr) {
      throw KasorError(W("Poslední objekt není Entita - nelze vytvořit seznam !"));
    }
    std::string name = NextToken();
    if (!AtEnd()) {
      throw KasorError(fmt::format("{} {}", W("Chybné zakončení příkazu:"), path_[pos_]));
    }
    return name;
  }

  TElement* current_;
  const std::string& path_;
  PathResult result_;
  size_t pos_ = 0;
  std::string last_argument_;
  bool list_mode_ = false;
  bool ended_after_search_ = false;
};

}  // namespace

std::string TElement::GetValueByPath(const std::string& path) {
  PathWalker walker(this, path, PathResult::kValue);
  std::string property = walker.WalkToLastToken();
  return walker.current()->GetPropertyText(property);
}

std::vector<std::string> TElement::GetValuesByPath(const std::string& path) {
  PathWalker walker(this, path, PathResult::kValues);
  std::string property = walker.WalkToLastToken();
  if (!walker.list_mode()) return {walker.current()->GetPropertyText(property)};
  std::vector<std::string> values;
  for (TElement* element : static_cast<TEntity*>(walker.current())->Elements()) {
    if (element != nullptr) values.push_back(element->GetPropertyText(property));
  }
  return values;
}

TElement* TElement::GetElementByPath(const std::string& path) {
  PathWalker walker(this, path, PathResult::kElement);
  std::string property = walker.WalkToLastToken();
  if (walker.ended_after_search()) return walker.current();
  return GetObjectProperty(*walker.current(), property);
}

}  // namespace lhx
