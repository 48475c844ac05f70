/*
 * Validates an exchange text in one forward pass over a TextWindow without building anything from
 * it. Run finds each "<" and gives the item a byte limit; Item then skips comments, processing
 * instructions and declarations, or parses an end or start tag. A stack of open elements checks
 * that end tags close in order and bounds the depth. ElementStarts and ElementEnds judge the
 * plan's shape from that stack and from where the LHC element was met. Only the first failure is
 * kept, and Run's loop stops as soon as one is recorded. CheckExchangeFile runs the check over a
 * Windows-1250 source and lets an encoding fault override the result.
 */
#include "islhc/xml_check.h"

#include <fstream>
#include <vector>

#include "islhc/xml_source.h"
#include "islhc/xml_text.h"
#include "platform/file_system.h"

namespace lhx::islhc {
namespace {

// Only tab, LF, CR and space count as blanks.
bool IsSpace(char c) {
  return c == 9 || c == 10 || c == 13 || c == 32;
}

// A name runs up to a blank, an angle bracket, "/", "=" or a quote; any other byte, non-ASCII
// included, is accepted.
bool IsNameChar(char c) {
  return !IsSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\'';
}

class Checker {
 public:
  Checker(TextWindow& in, int max_depth) : in_(in), max_depth_(max_depth) {}

  XmlCheckResult Run() {
    while (result_.ok) {
      // Text between items is never examined; only the next "<" matters.
      const size_t open = in_.Find("<", pos_, TextWindow::npos, true);
      if (open == TextWindow::npos) break;
      item_ = open;
      // Every reading step inside the item stops at limit_, so an item never needs more than
      // 1048576 bytes past its "<".
      limit_ = open + kMaxXmlMarkup;
      // Item recovers the "<" as pos_ - 1.
      pos_ = open + 1;
      Item();
    }
    const size_t end = in_.end();
    // Any element still open at the end means truncation; the innermost one is named.
    if (result_.ok && !open_.empty()) {
      Fail(end, "the file ends inside element <" + open_.back().name + "> (truncated)");
    }
    if (result_.ok && result_.elements == 0) Fail(end, "the file holds no element");
    if (result_.ok && lhc_line_ == 0) Fail(end, "not a plan: the file holds no <LHC>");
    // This is checked last, and it points at the LHC tag rather than the end of the text; because
    // only the first failure is kept, the earlier checks take precedence.
    if (result_.ok && compartments_ == 0) {
      FailAt(lhc_offset_, lhc_line_, "not a plan: <LHC> holds no compartment (<ODD>)");
    }
    // Set even on failure; `end` is the length of the Windows-1250 text seen.
    result_.size = end;
    return result_;
  }

 private:
  struct Open {
    std::string name;
    size_t offset;
    int line;
    bool in_plan;  // inside the LHC element, or the LHC itself
  };

  void FailAt(size_t at, int line, const std::string& what) {
    // Later faults are ignored, so the reported error is the earliest one found.
    if (!result_.ok) return;
    result_.ok = false;
    result_.offset = at;
    result_.line = line;
    result_.error = what + ", line " + std::to_string(line);
  }

  void Fail(size_t at, const std::string& what) { FailAt(at, in_.LineAt(at), what); }

  // Whether the item goes on at pos_: false at the end of the input, or at its length limit.
  bool More() { return pos_ < limit_ && in_.Has(pos_); }

  // The item ended before its end: cut off by the end of the file, or too long.
  void Unfinished(size_t at, const std::string& truncated) {
    // Reaching limit_ means the item is too long rather than cut off, and the fault then points at
    // the item's start.
    if (pos_ >= limit_) {
      Fail(item_, "markup longer than " + std::to_string(kMaxXmlMarkup) + " bytes");
    } else {
      Fail(at, truncated);
    }
  }

  // The terminator is sought only up to limit_. When it is missing, pos_ is put at the limit if
  // the text reaches it, else at the end, so Unfinished can tell the cases apart. An unclosed
  // comment at offset 0 in a 2 MiB text gives pos_ 1048576 and "markup longer than"; in a 100-byte
  // text pos_ becomes 100 and truncation is reported.
  bool Skip(std::string_view terminator, const char* what) {
    const size_t end = in_.Find(terminator, pos_, limit_);
    if (end == TextWindow::npos) {
      pos_ = in_.Has(limit_) ? limit_ : in_.end();
      Unfinished(in_.end(), std::string("the file ends inside ") + what + " (truncated)");
      return false;
    }
    pos_ = end + terminator.size();
    return true;
  }

  // Compares without moving pos_ and without the item limit; false when the text ends before a
  // full match.
  bool Next(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (!in_.Has(pos_ + i) || in_.At(pos_ + i) != text[i]) return false;
    }
    return true;
  }

  // Empty when the character at pos_ cannot start a name.
  std::string Name() {
    const size_t start = pos_;
    while (More() && IsNameChar(in_.At(pos_))) ++pos_;
    return std::string(in_.View(start, pos_));
  }

  void SkipSpace() {
    while (More() && IsSpace(in_.At(pos_))) ++pos_;
  }

  void Item() {
    const size_t open = pos_ - 1;
    // Tested before the lone "!" so that a comment is not taken for a declaration. Skipping past
    // "!--" keeps its dashes out of the closing "-->", so "<!-->" is not a closed comment.
    if (Next("!--")) {
      pos_ += 3;
      Skip("-->", "a comment");
    } else if (Next("?")) {
      Skip("?>", "a processing instruction");
    } else if (Next("!")) {
      Skip(">", "a declaration");
    } else if (Next("/")) {
      ++pos_;
      EndTag(open);
    } else {
      StartTag(open);
    }
  }

  void EndTag(size_t open) {
    const std::string name = Name();
    SkipSpace();
    // No ">" after the name and blanks, at the end of the text or at the item limit.
    if (!More()) return Unfinished(open, "the file ends inside an end tag (truncated)");
    if (in_.At(pos_) != '>') return Fail(pos_, "malformed end tag </" + name + ">");
    ++pos_;
    // An end tag must close the innermost open element: "<A><B></A>" fails at "</A>" and names
    // <B>.
    if (open_.empty() || open_.back().name != name) {
      return Fail(open,
                  "end tag </" + name + "> does not close " +
                      (open_.empty() ? std::string("any element") : "<" + open_.back().name + ">"));
    }
    // Copied before pop_back, which destroys the element.
    const Open closed = open_.back();
    open_.pop_back();
    ElementEnds(closed);
  }

  void StartTag(size_t open) {
    const std::string name = Name();
    // Both "<>" and "< A>" land here, since neither ">" nor a blank is a name character.
    if (name.empty()) return Fail(open, "a \"<\" that opens no tag");
    // Counted as soon as the name is read, even if the tag then fails.
    ++result_.elements;
    const int line = in_.LineAt(open);
    while (true) {
      SkipSpace();
      if (!More()) {
        return Unfinished(open, "the file ends inside tag <" + name + "> (truncated)");
      }
      if (in_.At(pos_) == '>') {
        ++pos_;
        // Only elements with content go on the stack, so only they count against the depth; with
        // 64, the 65th nested open tag fails.
        if (static_cast<int>(open_.size()) >= max_depth_) {
          return Fail(open, "elements nested deeper than " + std::to_string(max_depth_));
        }
        open_.push_back(ElementStarts(name, open, line));
        return;
      }
      if (Next("/>")) {
        pos_ += 2;
        // A self-closing element starts and ends at once, so both shape rules apply to it.
        return ElementEnds(ElementStarts(name, open, line));
      }
      if (!Attribute(name)) return;
    }
  }

  // The shape of a plan: the one LHC element, and where each element stands to it.
  Open ElementStarts(const std::string& name, size_t open, int line) {
    // An element is inside the plan when its parent is; the LHC element starts that chain.
    const bool in_lhc = !open_.empty() && open_.back().in_plan;
    if (name == "LHC") {
      if (lhc_line_ != 0) {
        FailAt(open, line,
               "not a plan: a second <LHC> (line " + std::to_string(lhc_line_) + " has the first)");
      }
      lhc_offset_ = open;
      lhc_line_ = line;
      return {name, open, line, true};
    }
    // Before LHC is met, an outside element may still prove to enclose it. After LHC is met, every
    // outside start fails: "<R><LHC>...</LHC><X/></R>" fails at <X/>.
    if (in_lhc) {
      if (name == "ODD") ++compartments_;
    } else if (lhc_line_ != 0) {
      // After the plan only the elements that enclose it may end.
      FailAt(open, line, "not a plan: element <" + name + "> after <LHC> ends");
    }
    return {name, open, line, in_lhc};
  }

  // An element outside the plan must enclose it: it ended with the LHC element inside it.
  void ElementEnds(const Open& element) {
    // An outside element that ends before any LHC was met cannot enclose it: "<H/><LHC>..." fails
    // at <H/>, while "<R><LHC>...</LHC></R>" passes.
    if (!element.in_plan && lhc_line_ == 0) {
      FailAt(element.offset, element.line,
             "not a plan: element <" + element.name + "> is not inside <LHC>");
    }
  }

  // Reads one name = quoted value; false after a failure so that StartTag stops at once.
  bool Attribute(const std::string& element) {
    const size_t at = pos_;
    const std::string attribute = Name();
    SkipSpace();
    if (!More()) {
      Unfinished(at, "the file ends inside attribute " + attribute + " (truncated)");
      return false;
    }
    // Covers both a missing name, as in `<A ="x">`, and a name with no "=", as in `<A b>`.
    if (attribute.empty() || in_.At(pos_) != '=') {
      Fail(at, "malformed attribute in <" + element + ">");
      return false;
    }
    ++pos_;
    SkipSpace();
    if (!More()) {
      Unfinished(at, "the file ends inside attribute " + attribute + " (truncated)");
      return false;
    }
    const char quote = in_.At(pos_);
    if (quote != '"' && quote != '\'') {
      Fail(pos_, "attribute " + attribute + " of <" + element + "> is not quoted");
      return false;
    }
    // The closing quote must match the opening one and lie within the limit, so the other quote
    // character may appear inside the value.
    const size_t close = in_.Find(std::string_view(&quote, 1), pos_ + 1, limit_);
    if (close == TextWindow::npos) {
      pos_ = in_.Has(limit_) ? limit_ : in_.end();
      Unfinished(at, "the file ends inside attribute " + attribute + " (truncated)");
      return false;
    }
    const std::string_view value = in_.View(pos_ + 1, close);
    if (value.find('<') != std::string_view::npos) {
      Fail(at, "attribute " + attribute + " of <" + element + "> holds \"<\"");
      return false;
    }
    std::string decoded;
    std::string error;
    // Only whether the references decode matters here; the decoded text is dropped.
    if (!DecodeXmlValue(value, decoded, error)) {
      Fail(at, error + " in attribute " + attribute + " of <" + element + ">");
      return false;
    }
    pos_ = close + 1;
    return true;
  }

  TextWindow& in_;
  int max_depth_;
  size_t pos_ = 0;
  size_t item_ = 0;   // where the current markup item starts
  size_t limit_ = 0;  // how far it may reach
  std::vector<Open> open_;
  size_t lhc_offset_ = 0;
  int lhc_line_ = 0;  // 0 until the LHC element is met
  size_t compartments_ = 0;
  XmlCheckResult result_;
};

}  // namespace

XmlCheckResult CheckExchangeText(std::string_view text, int max_depth) {
  TextWindow window(text);
  return Checker(window, max_depth).Run();
}

XmlCheckResult CheckExchangeFile(const std::string& path, int max_depth) {
  // Binary mode hands the bytes to the source unchanged.
  std::ifstream in(platform::ToFsPath(path), std::ios::binary);
  XmlCheckResult result;
  if (!in) {
    result.ok = false;
    result.error = "the file cannot be read";
    return result;
  }
  Windows1250Source source(in);
  TextWindow window(source);
  result = Checker(window, max_depth).Run();
  // A fault of the encoding ends the text where it is met: it comes first.
  if (!source.error().empty()) {
    result.ok = false;
    result.offset = source.error_offset();
    // The line is taken where the window ends, which is where the source stopped at the fault.
    result.line = window.LineAt(window.end());
    result.error = source.error() + ", line " + std::to_string(result.line);
  }
  return result;
}

}  // namespace lhx::islhc
