#include "islhc/xml_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::islhc {

using platform::W;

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

void XmlHandler::Progress(size_t position, size_t size) {
  platform::Ui().ShowProgress(XmlProgressText(position, size));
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

class Reader {
 public:
  Reader(std::string_view in, XmlHandler& handler) : in_(in), handler_(handler) {
    result_.size = in.size();
  }

  XmlReadResult Run() {
    while (ParseItem()) {
    }
    result_.offset = pos_;
    result_.line = LineAt(pos_);
    result_.open_elements = depth_;
    return std::move(result_);
  }

 private:
  bool AtEnd() const { return pos_ >= in_.size(); }

  // Reports progress each time the position passes a multiple of 200.
  void Advanced() {
    if (pos_ < next_progress_) return;
    const size_t reported = pos_ - pos_ % kProgressStep;
    next_progress_ = reported + kProgressStep;
    handler_.Progress(reported, in_.size());
  }

  void MoveTo(size_t pos) {
    pos_ = std::min(pos, in_.size());
    Advanced();
  }

  // A token: blanks skipped, then characters up to a blank (which is skipped with the blanks
  // after it) or the end; a delimiter is included and ends the token.
  std::string_view Token(std::string_view delimiters) {
    size_t p = pos_;
    while (p < in_.size() && IsSpace(in_[p])) ++p;
    const size_t start = p;
    size_t end = p;
    while (p < in_.size()) {
      const char c = in_[p];
      if (IsSpace(c)) {
        end = p;
        while (p < in_.size() && IsSpace(in_[p])) ++p;
        break;
      }
      ++p;
      end = p;
      if (delimiters.find(c) != std::string_view::npos) break;
    }
    MoveTo(p);
    return in_.substr(start, end - start);
  }

  // Reads past the comment's end: "--" directly followed by ">".
  void SkipComment() {
    int dashes = 0;
    size_t p = pos_;
    while (p < in_.size()) {
      const char c = in_[p++];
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

  // Reads tokens (delimiter ">") until one holds `needle`, starting with `token`.
  void SkipUntil(std::string_view token, std::string_view needle) {
    while (!Contains(token, needle) && !AtEnd()) token = Token(">");
  }

  // One item; false at the end of the input or when the handler stops the reading.
  bool ParseItem() {
    const size_t open = in_.find('<', pos_);
    if (open == std::string_view::npos) {
      MoveTo(in_.size());
      return false;
    }
    MoveTo(open + 1);
    const std::string_view token = Token(">");
    if (token.empty()) return false;  // only blanks followed the "<"
    if (token.substr(0, 3) == "!--") {
      if (!CommentClosedIn(token)) SkipComment();
    } else if (token[0] == '!') {
      SkipUntil(token, ">");
    } else if (token[0] == '?') {
      SkipUntil(token, "?>");
    } else if (token[0] == '/') {
      if (depth_ > 0) --depth_;
    } else {
      return StartTag(token, open);
    }
    return true;
  }

  bool StartTag(std::string_view token, size_t open) {
    tag_.attributes.clear();
    tag_.offset = open;
    tag_.line = LineOfTag(open);
    tag_.has_content = false;
    if (const size_t p = token.find("/>"); p != std::string_view::npos) {
      tag_.name = token.substr(0, p);
    } else if (const size_t q = token.find('>'); q != std::string_view::npos) {
      tag_.name = token.substr(0, q);
      tag_.has_content = true;
    } else {
      tag_.name = token;
      ReadAttributes();
    }
    ++result_.elements;
    if (!handler_.StartElement(tag_)) {
      result_.stopped = true;
      return false;
    }
    if (tag_.has_content) ++depth_;
    return true;
  }

  void ReadAttributes() {
    while (!AtEnd()) {
      const std::string_view t = Token("=>");
      if (t.empty()) return;
      if (Contains(t, "!--")) {
        if (!CommentClosedIn(t)) SkipComment();
      } else if (const size_t p = t.find("/>"); p != std::string_view::npos) {
        if (p > 0) Attribute(t.substr(0, p));
        return;
      } else if (t.back() == '=') {
        Attribute(t);
      } else if (t.back() == '>') {
        if (t.size() > 1) Attribute(t.substr(0, t.size() - 1));
        tag_.has_content = true;
        return;
      } else {
        Attribute(t);
      }
    }
  }

  void Attribute(std::string_view text) {
    std::string_view name = text;
    if (const size_t eq = text.find('='); eq != std::string_view::npos) {
      name = text.substr(0, eq);
    } else {
      Token("=");  // the "=" written apart from the name
    }
    const size_t quote = in_.find_first_of("\"'<", pos_);
    if (quote == std::string_view::npos) {
      MoveTo(in_.size());
      Error(W("CHYBA při načítání atributu \"") + std::string(name) +
            W("\", nenalezen úvodní apostrof nebo uvozovka"));
      return;
    }
    const size_t close = in_.find(in_[quote], quote + 1);
    if (close == std::string_view::npos) {
      MoveTo(in_.size());
      Error(W("CHYBA při načítání atributu \"") + std::string(name) + "\"");
      return;
    }
    tag_.attributes.push_back({name, in_.substr(quote + 1, close - quote - 1)});
    MoveTo(close + 1);
  }

  void Error(const std::string& text) {
    const std::string message = text + "\r\n" + W("řádek č.") + std::to_string(LineAt(pos_));
    result_.errors.push_back(message);
    handler_.AttributeError(message);
  }

  // The line of an offset: CR, LF and CR LF each end a line.
  int LineAt(size_t offset) const {
    int line = 1;
    const size_t end = std::min(offset, in_.size());
    for (size_t i = 0; i < end; ++i) {
      const char c = in_[i];
      if (c == '\n' || (c == '\r' && (i + 1 >= in_.size() || in_[i + 1] != '\n'))) ++line;
    }
    return line;
  }

  // The line of a start tag, counted on from the previous tag (tags come in file order).
  int LineOfTag(size_t offset) {
    const size_t end = std::min(offset, in_.size());
    for (; counted_ < end; ++counted_) {
      const char c = in_[counted_];
      if (c == '\n' || (c == '\r' && (counted_ + 1 >= in_.size() || in_[counted_ + 1] != '\n'))) {
        ++counted_line_;
      }
    }
    return counted_line_;
  }

  std::string_view in_;
  XmlHandler& handler_;
  size_t counted_ = 0;
  int counted_line_ = 1;
  size_t pos_ = 0;
  size_t next_progress_ = kProgressStep;
  int depth_ = 0;
  XmlStartTag tag_;
  XmlReadResult result_;
};

}  // namespace

XmlReadResult ReadXml(std::string_view text, XmlHandler& handler) {
  return Reader(text, handler).Run();
}

XmlReadResult ReadXmlFile(const std::string& path, XmlHandler& handler) {
  std::string text;
  try {
    std::ifstream in(platform::ToFsPath(path), std::ios::binary);
    if (!in) {
      XmlReadResult failed;
      failed.opened = false;
      return failed;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      XmlReadResult failed;
      failed.opened = false;
      return failed;
    }
  } catch (const std::bad_alloc&) {
    XmlReadResult failed;
    failed.opened = false;
    return failed;
  }
  return ReadXml(text, handler);
}

}  // namespace lhx::islhc
