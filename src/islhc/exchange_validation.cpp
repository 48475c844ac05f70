#include "islhc/exchange_validation.h"

#include <fmt/format.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

#include "islhc/xml_reader.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace lhx::islhc {

namespace {

// The key attribute of each plan element.
constexpr std::pair<std::string_view, std::string_view> kKeys[] = {
    {"LHC", "LHC_KOD"}, {"ODD", "ODD"}, {"DIL", "DIL"}, {"POR", "POR"},  {"PSK", "PSK"},
    {"BZL", "BZL"},     {"JP", "JP"},   {"OP", "OST"},  {"ETZ", "ETAZ"}, {"DRV", "DR_ZKR"}};

// Partial areas are written with two decimals; their sum may differ from the group's area by
// the rounding of each.
constexpr double kAreaTolerance = 0.01 + 1e-9;

bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

class RuleChecker : public XmlHandler {
 public:
  bool StartElement(const XmlStartTag& tag) override {
    CheckKey(tag);
    const std::string_view name = tag.name;
    if (name == "PSK" || name == "BZL" || name == "JP" || name == "OP" || name == "LHC" ||
        name == "ODD" || name == "DIL" || name == "POR") {
      FinishGroup();
      FinishRing();
    }
    if (name == "PSK") StartGroup(tag);
    if (name == "ETZ") AddStorey(tag);
    if (name == "P") polygon_rings_ = true;
    if (name == "ML") polygon_rings_ = false;
    if (name == "L") StartRing(tag);
    if (name == "B") AddPoint(tag);
    return true;
  }
  // Malformed attributes are taken from the reading's result, with its line.
  void AttributeError(const std::string&) override {}
  void Progress(size_t, size_t) override {}

  std::vector<ValidationFinding> Finish(const XmlReadResult& result) {
    FinishGroup();
    FinishRing();
    // The reader's messages name their line themselves.
    for (const std::string& message : result.errors) findings_.push_back({0, message});
    return std::move(findings_);
  }

 private:
  void Add(int line, std::string text) { Add(line, false, std::move(text)); }
  void Add(int line, bool warning, std::string text) {
    findings_.push_back({line, std::move(text), warning});
  }

  void CheckKey(const XmlStartTag& tag) {
    for (const auto& [element, key] : kKeys) {
      if (tag.name == element && tag.Value(key).empty()) {
        Add(tag.line, fmt::format("{} without its key {}", element, key));
      }
    }
  }

  void StartGroup(const XmlStartTag& tag) {
    group_line_ = tag.line;
    group_name_ = tag.Value("PSK");
    has_group_area_ = ParseNumber(tag.Value("PSK_P"), group_area_);
    storey_sum_ = 0;
    storey_areas_ = 0;
  }

  void AddStorey(const XmlStartTag& tag) {
    double area = 0;
    if (group_line_ > 0 && ParseNumber(tag.Value("ETAZ_PP"), area)) {
      storey_sum_ += area;
      ++storey_areas_;
    }
  }

  void FinishGroup() {
    if (group_line_ > 0 && has_group_area_ && storey_areas_ > 0 &&
        std::fabs(storey_sum_ - group_area_) > kAreaTolerance) {
      Add(group_line_, /*warning=*/true,
          fmt::format("PSK {}: the storeys' areas ETAZ_PP add up to {:.2f}, PSK_P is "
                      "{:.2f}",
                      group_name_, storey_sum_, group_area_));
    }
    group_line_ = 0;
  }

  void StartRing(const XmlStartTag& tag) {
    FinishRing();
    in_ring_ = polygon_rings_;
    ring_line_ = tag.line;
    first_.clear();
    last_.clear();
    points_ = 0;
  }

  void AddPoint(const XmlStartTag& tag) {
    if (!in_ring_) return;
    last_ = tag.Value("S");
    if (points_++ == 0) first_ = last_;
  }

  void FinishRing() {
    if (in_ring_ && (points_ < 4 || first_ != last_)) {
      Add(ring_line_,
          points_ < 4 ? fmt::format("ring of {} points", points_) : std::string("ring not closed"));
    }
    in_ring_ = false;
  }

  std::vector<ValidationFinding> findings_;
  int group_line_ = 0;
  std::string group_name_;
  bool has_group_area_ = false;
  double group_area_ = 0, storey_sum_ = 0;
  int storey_areas_ = 0;
  bool polygon_rings_ = false;
  bool in_ring_ = false;
  int ring_line_ = 0;
  std::string first_, last_;
  int points_ = 0;
};

void CollectXmlError(void* findings, xmlErrorPtr error) {
  if (error == nullptr || error->level == XML_ERR_WARNING) return;
  std::string message = error->message != nullptr ? error->message : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  static_cast<std::vector<ValidationFinding>*>(findings)->push_back(
      {error->line, platform::Win1250FromUtf8(message)});
}

// The DTD validation by libxml2, against the DTD the file names (resolved beside it).
void ValidateAgainstDtd(const std::string& path, std::vector<ValidationFinding>& findings) {
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (context == nullptr) {
    findings.push_back({0, "libxml2 cannot start"});
    return;
  }
  xmlSetStructuredErrorFunc(&findings, CollectXmlError);
  const std::string file = platform::ToFsPath(path).string();
  xmlDocPtr document = xmlCtxtReadFile(context, file.c_str(), nullptr,
                                       XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID | XML_PARSE_NONET);
  if (document != nullptr && document->intSubset == nullptr) {
    findings.push_back({0, "the file names no DTD"});
  }
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (document != nullptr) xmlFreeDoc(document);
  xmlFreeParserCtxt(context);
}

}  // namespace

bool ValidationResult::Valid() const {
  return opened && std::none_of(findings.begin(), findings.end(),
                                [](const ValidationFinding& finding) { return !finding.warning; });
}

std::vector<ValidationFinding> CheckExchangeRules(std::string_view text) {
  RuleChecker checker;
  const XmlReadResult result = ReadXml(text, checker);
  return checker.Finish(result);
}

ValidationResult ValidateExchangeFile(const std::string& path) {
  ValidationResult result;
  std::ifstream in(platform::ToFsPath(path), std::ios::binary);
  if (!in) {
    result.opened = false;
    return result;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});
  ValidateAgainstDtd(path, result.findings);
  std::vector<ValidationFinding> own = CheckExchangeRules(text);
  result.findings.insert(result.findings.end(), own.begin(), own.end());
  std::stable_sort(
      result.findings.begin(), result.findings.end(),
      [](const ValidationFinding& a, const ValidationFinding& b) { return a.line < b.line; });
  return result;
}

}  // namespace lhx::islhc
