#include "islhc/exchange_validation.h"

#include <fmt/format.h>
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::islhc {

namespace {

// The key attribute of each plan element. A sub-compartment or stand without designation (in
// a compartment that holds only other land) is written with an empty DIL or POR: those keys
// must be there but may be empty.
struct Key {
  std::string_view element;
  std::string_view attribute;
  bool may_be_empty;
};
constexpr Key kKeys[] = {{"LHC", "LHC_KOD", false}, {"ODD", "ODD", false}, {"DIL", "DIL", true},
                         {"POR", "POR", true},      {"PSK", "PSK", false}, {"BZL", "BZL", false},
                         {"JP", "JP", false},       {"OP", "OST", false},  {"ETZ", "ETAZ", false},
                         {"DRV", "DR_ZKR", false}};

constexpr std::string_view kRootElement = "DATAISLH";

// The file as an absolute file: URI, every byte that a URI cannot hold as it is escaped.
// libxml2 takes a plain file name as the base of the DTD's relative name, escapes that base and
// then cannot open the escaped name: a file in a directory named with Czech letters would find
// no DTD. From a file: URI it unescapes the DTD's path itself.
std::string FileUri(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  const std::string native = (error ? file : absolute).lexically_normal().native();
  xmlChar* escaped = xmlURIEscapeStr(reinterpret_cast<const xmlChar*>(native.c_str()),
                                     reinterpret_cast<const xmlChar*>("/"));
  if (escaped == nullptr) return native;
  std::string uri = "file://" + std::string(reinterpret_cast<const char*>(escaped));
  xmlFree(escaped);
  return uri;
}

// Partial areas are written with two decimals; their sum may differ from the group's area by
// the rounding of each.
constexpr double kAreaTolerance = 0.01 + 1e-9;

bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string_view View(const xmlChar* text) {
  return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

// Exchange files are Windows-1250. libxml2 converts that code page through iconv, which takes
// each character through UCS-4 and costs about a sixth of a file's check; the table below
// converts each byte directly to its UTF-8 form. Like iconv, it stops at the five bytes the
// code page leaves undefined and tells libxml2 so (-2), which reports them as before.
struct Utf8Form {
  unsigned char size = 0;  // 0: the byte is undefined
  unsigned char bytes[3] = {};
};

const std::array<Utf8Form, 256>& Utf8FormsOfWin1250() {
  static const std::array<Utf8Form, 256> forms = [] {
    std::array<Utf8Form, 256> table;
    for (int byte = 0; byte < 256; ++byte) {
      if (!platform::Win1250Defines(static_cast<unsigned char>(byte))) continue;
      const std::string utf8 = platform::Utf8FromWin1250(std::string(1, static_cast<char>(byte)));
      table[byte].size = static_cast<unsigned char>(utf8.size());
      std::memcpy(table[byte].bytes, utf8.data(), utf8.size());
    }
    return table;
  }();
  return forms;
}

// libxml2's input conversion: as many bytes of `in` as `out` has room for; answers the bytes
// written, with the bytes read and written in `in_size` and `out_size`.
int Win1250ToUtf8(unsigned char* out, int* out_size, const unsigned char* in, int* in_size) {
  const std::array<Utf8Form, 256>& forms = Utf8FormsOfWin1250();
  int read = 0;
  int written = 0;
  int result = 0;
  while (read < *in_size) {
    // Most of a file is ASCII: eight such bytes at a time.
    if (read + 8 <= *in_size && written + 8 <= *out_size) {
      uint64_t eight = 0;
      std::memcpy(&eight, in + read, 8);
      if ((eight & 0x8080808080808080u) == 0) {
        std::memcpy(out + written, &eight, 8);
        read += 8;
        written += 8;
        continue;
      }
    }
    const unsigned char byte = in[read];
    if (byte < 0x80) {
      if (written == *out_size) break;
      out[written++] = byte;
    } else {
      const Utf8Form& form = forms[byte];
      if (form.size == 0) {
        result = -2;
        break;
      }
      if (written + form.size > *out_size) break;
      std::memcpy(out + written, form.bytes, form.size);
      written += form.size;
    }
    ++read;
  }
  *in_size = read;
  *out_size = written;
  return result < 0 ? result : written;
}

// Registered once for the process; libxml2 looks its registered converters up before iconv.
// Only reading is needed: lhx writes no XML through libxml2.
void UseDirectWin1250Conversion() {
  static const bool registered = [] {
    Utf8FormsOfWin1250();
    return xmlNewCharEncodingHandler("Windows-1250", Win1250ToUtf8, nullptr) != nullptr;
  }();
  (void)registered;
}

// libxml2 keeps an element's line in 16 bits. The line of every element the reader creates is
// kept in the node's application pointer instead, taken from the parser when the node is made
// (at the end of its start tag): so findings past line 65535 still name their own line.
thread_local xmlTextReaderPtr tagging_reader = nullptr;

void TagElementLine(xmlNodePtr node) {
  if (node->type == XML_ELEMENT_NODE && tagging_reader != nullptr) {
    node->_private = reinterpret_cast<void*>(
        static_cast<intptr_t>(xmlTextReaderGetParserLineNumber(tagging_reader)));
  }
}

int ElementLine(const xmlNode* node) {
  return static_cast<int>(reinterpret_cast<intptr_t>(node->_private));
}

class LineTagging {
 public:
  explicit LineTagging(xmlTextReaderPtr reader)
      : previous_reader_(tagging_reader), previous_(xmlRegisterNodeDefault(TagElementLine)) {
    tagging_reader = reader;
  }
  ~LineTagging() {
    xmlRegisterNodeDefault(previous_);
    tagging_reader = previous_reader_;
  }
  LineTagging(const LineTagging&) = delete;
  LineTagging& operator=(const LineTagging&) = delete;

 private:
  xmlTextReaderPtr previous_reader_;
  xmlRegisterNodeFunc previous_;
};

// Counts the findings and keeps them or hands them on.
class Findings {
 public:
  Findings(ValidationResult& result, FindingSink sink) : result_(result), sink_(std::move(sink)) {}

  // libxml2's reader gives some validity errors twice (on an element's start and on its end,
  // with elements between): a message given for the same line a moment ago is not repeated.
  void AddOnce(int line, std::string text) {
    for (const auto& [seen_line, seen_text] : recent_) {
      if (seen_line == line && seen_text == text) return;
    }
    recent_[next_recent_] = {line, text};
    next_recent_ = (next_recent_ + 1) % recent_.size();
    Add(line, false, std::move(text));
  }

  void Add(int line, bool warning, std::string text) {
    ++(warning ? result_.warnings : result_.errors);
    ValidationFinding finding{line, std::move(text), warning};
    if (sink_) {
      sink_(finding);
    } else {
      result_.findings.push_back(std::move(finding));
    }
  }

 private:
  ValidationResult& result_;
  FindingSink sink_;
  std::array<std::pair<int, std::string>, 8> recent_;
  size_t next_recent_ = 0;
};

void CollectXmlError(void* findings, xmlErrorPtr error) {
  if (error == nullptr || error->level == XML_ERR_WARNING) return;
  std::string message = error->message != nullptr ? error->message : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  int line = error->line;
  const auto* node = static_cast<const xmlNode*>(error->node);
  if (node != nullptr && node->type == XML_ELEMENT_NODE && ElementLine(node) > 0) {
    line = ElementLine(node);
  }
  static_cast<Findings*>(findings)->AddOnce(line, platform::Win1250FromUtf8(message));
}

const xmlAttr* FindAttribute(const xmlNode* node, std::string_view name) {
  for (const xmlAttr* attribute = node->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (View(attribute->name) == name) return attribute;
  }
  return nullptr;
}

// The value of an attribute as written (after the parser's normalisation), empty when it is
// missing; `scratch` holds it when the parser kept it in pieces (entity references).
std::string_view AttributeValue(const xmlAttr* attribute, std::string& scratch) {
  if (attribute == nullptr || attribute->children == nullptr) return {};
  const xmlNode* value = attribute->children;
  if (value->next == nullptr && value->type == XML_TEXT_NODE) return View(value->content);
  xmlChar* joined = xmlNodeListGetString(attribute->doc, value, 1);
  scratch = View(joined);
  xmlFree(joined);
  return scratch;
}

std::string_view Attribute(const xmlNode* node, std::string_view name, std::string& scratch) {
  return AttributeValue(FindAttribute(node, name), scratch);
}

// lhx's own rules, checked on each element as the reader passes its start and its end.
class RuleChecker {
 public:
  RuleChecker(Findings& findings, bool require_dtd)
      : findings_(findings), require_dtd_(require_dtd) {}

  void Start(const xmlNode* node) {
    const std::string_view name = View(node->name);
    const int line = ElementLine(node);
    if (!seen_element_) CheckRoot(node, line, name);
    // The points are most of a file with map: they carry no key.
    if (name == "B") {
      AddPoint(node);
      return;
    }
    CheckKey(node, line, name);
    if (name == "PSK") {
      StartGroup(node, line);
    } else if (name == "ETZ") {
      AddStorey(node);
    } else if (name == "P") {
      in_polygon_ = true;
    } else if (name == "L") {
      StartRing(line);
    }
  }

  void End(const xmlNode* node) {
    const std::string_view name = View(node->name);
    if (name == "PSK") {
      FinishGroup();
    } else if (name == "L") {
      FinishRing();
    } else if (name == "P") {
      in_polygon_ = false;
    }
  }

  void Finish() {
    if (!seen_element_) findings_.Add(0, false, "not an exchange file: it holds no XML element");
  }

 private:
  void CheckRoot(const xmlNode* node, int line, std::string_view name) {
    seen_element_ = true;
    if (name != kRootElement) {
      findings_.Add(line, false,
                    fmt::format("not an exchange file: its root element is {}, not {}",
                                platform::Win1250FromUtf8(std::string(name)), kRootElement));
    }
    if (require_dtd_ && (node->doc == nullptr || node->doc->intSubset == nullptr)) {
      findings_.Add(0, false, "the file names no DTD");
    }
  }

  void CheckKey(const xmlNode* node, int line, std::string_view name) {
    for (const Key& key : kKeys) {
      if (name != key.element) continue;
      const xmlAttr* attribute = FindAttribute(node, key.attribute);
      if (attribute == nullptr || (!key.may_be_empty && AttributeValue(attribute, scratch_).empty())) {
        findings_.Add(line, false, fmt::format("{} without its key {}", key.element, key.attribute));
      }
    }
  }

  void StartGroup(const xmlNode* node, int line) {
    group_line_ = line;
    group_name_ = platform::Win1250FromUtf8(std::string(Attribute(node, "PSK", scratch_)));
    has_group_area_ = ParseNumber(Attribute(node, "PSK_P", scratch_), group_area_);
    storey_sum_ = 0;
    storey_areas_ = 0;
  }

  void AddStorey(const xmlNode* node) {
    double area = 0;
    if (group_line_ > 0 && ParseNumber(Attribute(node, "ETAZ_PP", scratch_), area)) {
      storey_sum_ += area;
      ++storey_areas_;
    }
  }

  void FinishGroup() {
    if (group_line_ > 0 && has_group_area_ && storey_areas_ > 0 &&
        std::fabs(storey_sum_ - group_area_) > kAreaTolerance) {
      findings_.Add(group_line_, /*warning=*/true,
                    fmt::format("PSK {}: the storeys' areas ETAZ_PP add up to {:.2f}, PSK_P is "
                                "{:.2f}",
                                group_name_, storey_sum_, group_area_));
    }
    group_line_ = 0;
  }

  // Only the rings of polygons close; the L of a line (ML) is an open path.
  void StartRing(int line) {
    in_ring_ = in_polygon_;
    ring_line_ = line;
    first_.clear();
    last_.clear();
    points_ = 0;
  }

  void AddPoint(const xmlNode* node) {
    if (!in_ring_) return;
    last_ = Attribute(node, "S", scratch_);
    if (points_++ == 0) first_ = last_;
  }

  void FinishRing() {
    if (in_ring_ && (points_ < 4 || first_ != last_)) {
      findings_.Add(ring_line_, false,
                    points_ < 4 ? fmt::format("ring of {} points", points_)
                                : std::string("ring not closed"));
    }
    in_ring_ = false;
  }

  Findings& findings_;
  const bool require_dtd_;
  bool seen_element_ = false;
  std::string scratch_;
  int group_line_ = 0;
  std::string group_name_;
  bool has_group_area_ = false;
  double group_area_ = 0, storey_sum_ = 0;
  int storey_areas_ = 0;
  bool in_polygon_ = false;
  bool in_ring_ = false;
  int ring_line_ = 0;
  std::string first_, last_;
  int points_ = 0;
};

// Reads the whole document through `reader` (which it frees), checking each element as it
// passes; libxml2's own findings (well-formedness, and the DTD when the reader validates) are
// collected with theirs. With the document's size known, the bytes read are shown as progress
// every few thousand elements.
void Check(xmlTextReaderPtr reader, Findings& findings, bool require_dtd, std::uintmax_t size = 0) {
  xmlTextReaderSetStructuredErrorHandler(reader, CollectXmlError, &findings);
  RuleChecker checker(findings, require_dtd);
  {
    const LineTagging tagging(reader);
    long nodes = 0;
    while (xmlTextReaderRead(reader) == 1) {
      if (size > 0 && ++nodes % 4096 == 0) {
        platform::Ui().ShowProgressCount(
            "kB", static_cast<long>(xmlTextReaderByteConsumed(reader) / 1024),
            static_cast<long>(size / 1024));
      }
      // Only elements are checked: their node is looked at before the reader is asked what
      // it is doing there (asking costs more for text).
      const xmlNode* node = xmlTextReaderCurrentNode(reader);
      if (node == nullptr || node->type != XML_ELEMENT_NODE) continue;
      const int type = xmlTextReaderNodeType(reader);
      if (type == XML_READER_TYPE_ELEMENT) {
        checker.Start(node);
        if (xmlTextReaderIsEmptyElement(reader) == 1) checker.End(node);
      } else if (type == XML_READER_TYPE_END_ELEMENT) {
        checker.End(node);
      }
    }
  }
  checker.Finish();
  xmlFreeTextReader(reader);
}

}  // namespace

std::vector<ValidationFinding> CheckExchangeRules(std::string_view text) {
  ValidationResult result;
  Findings findings(result, {});
  if (text.size() > static_cast<size_t>(INT32_MAX)) {
    findings.Add(0, false, "the text is too large to be checked in memory");
    return std::move(result.findings);
  }
  UseDirectWin1250Conversion();
  xmlTextReaderPtr reader = xmlReaderForMemory(text.data(), static_cast<int>(text.size()),
                                               nullptr, nullptr, XML_PARSE_NONET);
  if (reader == nullptr) return {};
  Check(reader, findings, /*require_dtd=*/false);
  return std::move(result.findings);
}

ValidationResult ValidateExchangeFile(const std::filesystem::path& file, const FindingSink& sink) {
  ValidationResult result;
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    result.opened = false;
    result.problem = "is a directory, not an exchange file";
    return result;
  }
  UseDirectWin1250Conversion();
  // The parser drops the blanks between elements that the DTD declares with element content
  // (about half of the nodes of an indented file): blanks there are never a finding, and an
  // EMPTY element's blanks are still kept and reported.
  xmlTextReaderPtr reader =
      std::filesystem::is_regular_file(file, error)
          ? xmlReaderForFile(FileUri(file).c_str(), nullptr,
                             XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID | XML_PARSE_NONET |
                                 XML_PARSE_COMPACT | XML_PARSE_NOBLANKS)
          : nullptr;
  if (reader == nullptr) {
    result.opened = false;
    result.problem = "cannot be read";
    return result;
  }
  Findings findings(result, sink);
  Check(reader, findings, /*require_dtd=*/true, std::filesystem::file_size(file, error));
  // libxml2 reports an element's validity when the reader has gone a little further: kept
  // findings are put in line order.
  std::stable_sort(
      result.findings.begin(), result.findings.end(),
      [](const ValidationFinding& a, const ValidationFinding& b) { return a.line < b.line; });
  return result;
}

}  // namespace lhx::islhc
