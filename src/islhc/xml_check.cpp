#include "islhc/xml_check.h"

#include <algorithm>
#include <vector>

#include "islhc/xml_text.h"

namespace lhx::islhc {
namespace {

bool IsSpace(char c) {
  return c == 9 || c == 10 || c == 13 || c == 32;
}

bool IsNameChar(char c) {
  return !IsSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\'';
}

class Checker {
 public:
  Checker(std::string_view in, int max_depth) : in_(in), max_depth_(max_depth) {}

  XmlCheckResult Run() {
    while (result_.ok) {
      const size_t open = in_.find('<', pos_);
      if (open == std::string_view::npos) break;
      pos_ = open + 1;
      Item();
    }
    if (result_.ok && !open_.empty()) {
      Fail(in_.size(), "the file ends inside element <" + open_.back() + "> (truncated)");
    }
    if (result_.ok && result_.elements == 0) Fail(in_.size(), "the file holds no element");
    return result_;
  }

 private:
  void Fail(size_t at, const std::string& what) {
    if (!result_.ok) return;
    result_.ok = false;
    result_.offset = at;
    result_.line =
        1 + static_cast<int>(std::count(in_.begin(), in_.begin() + std::min(at, in_.size()), '\n'));
    result_.error = what + ", line " + std::to_string(result_.line);
  }

  bool Skip(std::string_view terminator, const char* what) {
    const size_t end = in_.find(terminator, pos_);
    if (end == std::string_view::npos) {
      Fail(in_.size(), std::string("the file ends inside ") + what + " (truncated)");
      return false;
    }
    pos_ = end + terminator.size();
    return true;
  }

  std::string_view Name() {
    const size_t start = pos_;
    while (pos_ < in_.size() && IsNameChar(in_[pos_])) ++pos_;
    return in_.substr(start, pos_ - start);
  }

  void SkipSpace() {
    while (pos_ < in_.size() && IsSpace(in_[pos_])) ++pos_;
  }

  void Item() {
    const size_t open = pos_ - 1;
    if (in_.substr(pos_, 3) == "!--") {
      pos_ += 3;
      Skip("-->", "a comment");
    } else if (in_.substr(pos_, 1) == "?") {
      Skip("?>", "a processing instruction");
    } else if (in_.substr(pos_, 1) == "!") {
      Skip(">", "a declaration");
    } else if (in_.substr(pos_, 1) == "/") {
      ++pos_;
      const std::string_view name = Name();
      SkipSpace();
      if (pos_ >= in_.size()) return Fail(open, "the file ends inside an end tag (truncated)");
      if (in_[pos_] != '>') return Fail(pos_, "malformed end tag </" + std::string(name) + ">");
      ++pos_;
      if (open_.empty() || open_.back() != name) {
        return Fail(open,
                    "end tag </" + std::string(name) + "> does not close " +
                        (open_.empty() ? std::string("any element") : "<" + open_.back() + ">"));
      }
      open_.pop_back();
    } else {
      StartTag(open);
    }
  }

  void StartTag(size_t open) {
    const std::string name(Name());
    if (name.empty()) return Fail(open, "a \"<\" that opens no tag");
    ++result_.elements;
    while (true) {
      SkipSpace();
      if (pos_ >= in_.size())
        return Fail(open, "the file ends inside tag <" + name + "> (truncated)");
      if (in_[pos_] == '>') {
        ++pos_;
        if (static_cast<int>(open_.size()) >= max_depth_) {
          return Fail(open, "elements nested deeper than " + std::to_string(max_depth_));
        }
        open_.push_back(name);
        return;
      }
      if (in_.substr(pos_, 2) == "/>") {
        pos_ += 2;
        return;
      }
      if (!Attribute(name)) return;
    }
  }

  bool Attribute(const std::string& element) {
    const size_t at = pos_;
    const std::string attribute(Name());
    SkipSpace();
    if (attribute.empty() || pos_ >= in_.size() || in_[pos_] != '=') {
      Fail(at, "malformed attribute in <" + element + ">");
      return false;
    }
    ++pos_;
    SkipSpace();
    if (pos_ >= in_.size()) {
      Fail(at, "the file ends inside attribute " + attribute + " (truncated)");
      return false;
    }
    const char quote = in_[pos_];
    if (quote != '"' && quote != '\'') {
      Fail(pos_, "attribute " + attribute + " of <" + element + "> is not quoted");
      return false;
    }
    const size_t close = in_.find(quote, pos_ + 1);
    if (close == std::string_view::npos) {
      Fail(at, "the file ends inside attribute " + attribute + " (truncated)");
      return false;
    }
    const std::string_view value = in_.substr(pos_ + 1, close - pos_ - 1);
    if (value.find('<') != std::string_view::npos) {
      Fail(at, "attribute " + attribute + " of <" + element + "> holds \"<\"");
      return false;
    }
    std::string decoded;
    std::string error;
    if (!DecodeXmlValue(value, decoded, error)) {
      Fail(at, error + " in attribute " + attribute + " of <" + element + ">");
      return false;
    }
    pos_ = close + 1;
    return true;
  }

  std::string_view in_;
  int max_depth_;
  size_t pos_ = 0;
  std::vector<std::string> open_;
  XmlCheckResult result_;
};

}  // namespace

XmlCheckResult CheckXmlStructure(std::string_view text, int max_depth) {
  return Checker(text, max_depth).Run();
}

}  // namespace lhx::islhc
