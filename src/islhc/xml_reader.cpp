/*
 * Streams an exchange text to an XmlHandler. Reader finds each "<", reads blank-separated tokens,
 * skips comments, processing instructions and declarations, and for each start tag collects
 * attribute spans into an XmlStartTag whose name and values view the window. It is lenient: end
 * tags are not matched, only counted into a depth, and attribute faults go to the handler without
 * stopping the read. Before each item the window is told that the text before it is no longer
 * needed, so the handler's views hold only during its call. Progress goes to the handler every 200
 * positions, and a false return from StartElement stops the reading.
 */
#include "islhc/xml_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "islhc/xml_text.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::islhc {

using platform::W;

// Gives the first attribute of that name. An absent attribute gives an empty view, the same as an
// empty value; Has tells the two apart.
std::string_view XmlStartTag::Value(std::string_view attribute) const {
  for (const XmlAttribute& a : attributes) {
    if (a.name == attribute) return a.value;
  }
  return {};
}

bool XmlStartTag::Has(std::string_view attribute) const {
  return std::any_of(attributes.begin(), attributes.end(),
                     [&](const XmlAttribute& a) { return a.name == attribute; });
}

void XmlHandler::AttributeError(const std::string& message) {
  platform::Ui().ShowMessage(message);
}

// Shows bytes and kB, then processes events so that the interface keeps responding during a long
// read: 204800 of 1048576 shows 200 of 1024 kB.
void XmlHandler::Progress(size_t position, size_t size) {
  platform::Ui().ShowProgress(XmlProgressText(position, size));
  platform::Ui().ShowProgressCount("kB", static_cast<long>(position / 1024),
                                   static_cast<long>(size / 1024));
  platform::Ui().ProcessEvents();
}

std::string XmlProgressText(size_t position, size_t size) {
  return std::to_string(position) + W(" bytů z celkových ") + std::to_string(size);
}

namespace {

constexpr size_t kProgressStep = 200;

bool IsSpace(char c) {
  return c == 9 || c == 10 || c == 13 || c == 32;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Whether a token that opens a comment with "!--" also closes it ("!--x-->").
bool CommentClosedIn(std::string_view token) {
  const size_t open = token.find("!--");
  return open != std::string_view::npos && token.size() - open >= 6 &&
         token.substr(token.size() - 3) == "-->";
}

// A stretch of the text, by its positions.
struct Span {
  size_t begin = 0;
  size_t end = 0;
};

class Reader {
 public:
  Reader(TextWindow& in, size_t size, XmlHandler& handler)
      : in_(in), size_(size), handler_(handler) {
    result_.size = size;
  }

  XmlReadResult Run() {
    while (ParseItem()) {
    }
    result_.offset = pos_;
    result_.line = in_.LineAt(pos_);
    result_.open_elements = depth_;
    return std::move(result_);
  }

 private:
  bool AtEnd() { return !in_.Has(pos_); }

  std::string_view View(Span span) const { return in_.View(span.begin, span.end); }

  // Reports progress each time the position passes a multiple of 200.
  void Advanced() {
    if (pos_ < next_progress_) return;
    const size_t reported = pos_ - pos_ % kProgressStep;
    next_progress_ = reported + kProgressStep;
    handler_.Progress(reported, size_);
  }

  void MoveTo(size_t pos) {
    pos_ = pos;
    Advanced();
  }

  // A token: blanks skipped, then characters up to a blank (which is skipped with the blanks
  // after it) or the end; a delimiter is included and ends the token.
  Span Token(std::string_view delimiters) {
    // With delimiters "=>", the text `  b="1"` yields "b=" and stops there; "a b" yields "a" and
    // leaves pos_ at "b".
    size_t p = pos_;
    while (in_.Has(p) && IsSpace(in_.At(p))) ++p;
    const size_t start = p;
    size_t end = p;
    while (in_.Has(p)) {
      const char c = in_.At(p);
      if (IsSpace(c)) {
        end = p;
        while (in_.Has(p) && IsSpace(in_.At(p))) ++p;
        break;
      }
      ++p;
      end = p;
      if (delimiters.find(c) != std::string_view::npos) break;
    }
    MoveTo(p);
    return {start, end};
  }

  // Reads past the comment's end: "--" directly followed by ">".
  void SkipComment() {
    int dashes = 0;
    size_t p = pos_;
    while (in_.Has(p)) {
      const char c = in_.At(p++);
      if (c == '-') {
        ++dashes;
      } else if (c == '>' && dashes >= 2) {
        break;
      } else {
        dashes = 0;
      }
    }
    MoveTo(p);
  }

  // Reads tokens (delimiter ">") until one holds `needle`, unless the first one did.
  void SkipUntil(bool found, std::string_view needle) {
    while (!found && !AtEnd()) {
      in_.Release(pos_);
      found = Contains(View(Token(">")), needle);
    }
  }

  // One item; false at the end of the input or when the handler stops the reading.
  bool ParseItem() {
    // Text between items is ignored.
    const size_t open = in_.Find("<", pos_, TextWindow::npos, true);
    if (open == TextWindow::npos) {
      MoveTo(in_.end());
      return false;
    }
    // Only the item from its "<" on is needed from here.
    in_.Release(open);
    MoveTo(open + 1);
    const Span span = Token(">");
    const std::string_view token = View(span);
    if (token.empty()) return false;  // only blanks followed the "<"
    if (token.substr(0, 3) == "!--") {
      if (!CommentClosedIn(token)) {
        in_.Release(pos_);
        SkipComment();
      }
    } else if (token[0] == '!') {
      SkipUntil(Contains(token, ">"), ">");
    } else if (token[0] == '?') {
      SkipUntil(Contains(token, "?>"), "?>");
    } else if (token[0] == '/') {
      // Names are not compared; the depth only drops, and never below zero.
      if (depth_ > 0) --depth_;
    } else {
      return StartTag(span, open);
    }
    return true;
  }

  // The first token takes one of three shapes. "A/>" is a self-closing name, "A>" is a name with
  // content, and a bare "A" means attributes follow.
  bool StartTag(Span span, size_t open) {
    attributes_.clear();
    tag_.offset = open;
    tag_.line = in_.LineAt(open);
    tag_.has_content = false;
    const std::string_view token = View(span);
    Span name = span;
    if (const size_t p = token.find("/>"); p != std::string_view::npos) {
      name.end = span.begin + p;
    } else if (const size_t q = token.find('>'); q != std::string_view::npos) {
      name.end = span.begin + q;
      tag_.has_content = true;
    } else {
      ReadAttributes();
    }
    ++result_.elements;
    // The texts handed over point into the window, which reads no more until the handler
    // returns.
    tag_.name = View(name);
    tag_.attributes.clear();
    for (const auto& [attribute, value] : attributes_) {
      tag_.attributes.push_back({View(attribute), View(value)});
    }
    // The handler's refusal ends Run, with `stopped` set.
    if (!handler_.StartElement(tag_)) {
      result_.stopped = true;
      return false;
    }
    // Only tags with content raise the depth that end tags lower.
    if (tag_.has_content) ++depth_;
    return true;
  }

  // Tokens split at "=" or ">". Each token either names an attribute, as "b=" or as "b" with its
  // "=" apart, ends the tag, or holds a comment that is skipped.
  void ReadAttributes() {
    while (!AtEnd()) {
      const Span span = Token("=>");
      const std::string_view t = View(span);
      if (t.empty()) return;
      if (Contains(t, "!--")) {
        if (!CommentClosedIn(t)) SkipComment();
      } else if (const size_t p = t.find("/>"); p != std::string_view::npos) {
        if (p > 0) Attribute({span.begin, span.begin + p});
        return;
      } else if (t.back() == '=') {
        Attribute(span);
      } else if (t.back() == '>') {
        // A token ending in ">" ends the tag with content after any name before it.
        if (t.size() > 1) Attribute({span.begin, span.end - 1});
        tag_.has_content = true;
        return;
      } else {
        Attribute(span);
      }
    }
  }

  void Attribute(Span text) {
    Span name = text;
    if (const size_t eq = View(text).find('='); eq != std::string_view::npos) {
      name.end = text.begin + eq;
    } else {
      Token("=");  // the "=" written apart from the name
    }
    // The value is whatever lies between the next quote and the next quote of the same kind; it is
    // kept raw, not decoded.
    const size_t quote = in_.FindAny("\"'<", pos_);
    if (quote == TextWindow::npos) {
      // With no value found, reading jumps to the end, so Run ends at the next item.
      MoveTo(in_.end());
      Error(W("CHYBA při načítání atributu \"") + std::string(View(name)) +
            W("\", nenalezen úvodní apostrof nebo uvozovka"));
      return;
    }
    const char opening = in_.At(quote);
    const size_t close = in_.Find(std::string_view(&opening, 1), quote + 1);
    if (close == TextWindow::npos) {
      MoveTo(in_.end());
      Error(W("CHYBA při načítání atributu \"") + std::string(View(name)) + "\"");
      return;
    }
    attributes_.push_back({name, {quote + 1, close}});
    MoveTo(close + 1);
  }

  void Error(const std::string& text) {
    // pos_ is at the end of the text by then, so the line given is the last one; the message is
    // both kept in the result and handed to the handler.
    const std::string message = text + "\r\n" + W("řádek č.") + std::to_string(in_.LineAt(pos_));
    result_.errors.push_back(message);
    handler_.AttributeError(message);
  }

  TextWindow& in_;
  size_t size_;
  XmlHandler& handler_;
  size_t pos_ = 0;
  // Starts at 200, so there is no report at position 0.
  size_t next_progress_ = kProgressStep;
  int depth_ = 0;
  std::vector<std::pair<Span, Span>> attributes_;  // of the tag being read
  XmlStartTag tag_;
  XmlReadResult result_;
};

}  // namespace

XmlReadResult ReadXml(std::string_view text, XmlHandler& handler) {
  TextWindow window(text);
  return Reader(window, text.size(), handler).Run();
}

// `size` only feeds the progress reports.
XmlReadResult ReadXml(XmlSource& source, size_t size, XmlHandler& handler) {
  TextWindow window(source);
  return Reader(window, size, handler).Run();
}

XmlReadResult ReadXmlFile(const std::string& path, XmlHandler& handler, size_t size) {
  const std::filesystem::path file = platform::ToFsPath(path);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    XmlReadResult failed;
    failed.opened = false;
    return failed;
  }
  // Zero means unknown: the file's byte size is used, or zero if that cannot be read.
  if (size == 0) {
    std::error_code ec;
    const uintmax_t file_size = std::filesystem::file_size(file, ec);
    size = ec ? 0 : static_cast<size_t>(file_size);
  }
  Windows1250Source source(in);
  XmlReadResult result = ReadXml(source, size, handler);
  // An encoding fault ends the text the source gives, so it is returned here rather than found by
  // the reader.
  result.failure = source.error();
  return result;
}

}  // namespace lhx::islhc
