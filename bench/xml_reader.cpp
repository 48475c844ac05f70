// Times the exchange-file reader on a generated file of compartments, stands, storeys and
// species (several attributes each), against libxml2's SAX parser reading the same file in
// the same run. Both count the start tags and attributes they see; the figure to watch is
// the ratio of the two times (best of five runs each).
#include "islhc/xml_reader.h"

#include <fmt/format.h>
#include <libxml/parser.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The file is built in memory with CRLF line ends: each compartment has sub-compartments a to c,
// each with one stand, one category and one group holding two storeys of three species.
std::string MakeFile(int compartments) {
  std::string out = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n";
  out += "<!DOCTYPE DATAISLH SYSTEM \"XmlExpNU.dtd\">\r\n<DATAISLH>\r\n";
  out +=
      "<LHC LHC_KOD=\"123456\" LHC_NAZ=\"Lesn&#237; celek\" LHC_OD=\"2020\" LHC_DO=\"2029\">\r\n";
  for (int o = 1; o <= compartments; ++o) {
    out += fmt::format("<ODD ODD=\"{}\" ODD_P=\"12.50\">\r\n", o);
    for (char d = 'a'; d <= 'c'; ++d) {
      out +=
          fmt::format("<DIL DIL=\"{}\" DIL_P=\"4.10\">\r\n<POR POR=\"1\" POR_P=\"4.10\">\r\n", d);
      out += "<KAT KATEGORIE=\"10\"/>\r\n<PSK PSK=\"1 a\" PSK_P=\"0.50\" PSK_HS=\"43\">\r\n";
      for (int e = 1; e <= 2; ++e) {
        out += fmt::format("<ETZ ETAZ=\"{}\" ETAZ_PS=\"80\" VEK=\"{}\" ZAKM=\"9\" HS=\"3\">\r\n", e,
                           40 * e);
        for (const char* dr : {"SM", "BK", "JD"}) {
          out += fmt::format(
              "<DRV DR_ZKR=\"{}\" DR_ZAST=\"30\" VYSKA=\"24\" TLOUSTKA=\"28\" BON_R=\"2\" "
              "ZAS_DR=\"120.5\"/>\r\n",
              dr);
        }
        out += "</ETZ>\r\n";
      }
      out += "</PSK>\r\n</POR>\r\n</DIL>\r\n";
    }
    out += "</ODD>\r\n";
  }
  out += "</LHC>\r\n</DATAISLH>\r\n";
  return out;
}

struct Counts {
  long tags = 0;
  long attributes = 0;
};

// Counter adds one tag and that tag's attribute count for every start tag, and returns true each
// time.
class Counter : public lhx::islhc::XmlHandler {
 public:
  Counts counts;
  bool StartElement(const lhx::islhc::XmlStartTag& tag) override {
    ++counts.tags;
    counts.attributes += static_cast<long>(tag.attributes.size());
    return true;
  }
};

// libxml2 passes the attributes as a null-terminated array of name/value pairs, so stepping by two
// counts each attribute once. A null array, for a tag without attributes, counts none.
void SaxStart(void* data, const xmlChar*, const xmlChar** attributes) {
  auto* counts = static_cast<Counts*>(data);
  ++counts->tags;
  for (const xmlChar** a = attributes; a != nullptr && *a != nullptr; a += 2) ++counts->attributes;
}

template <class F>
double BestOf(int runs, F&& run) {
  // Starting at 1e30 means the first run always sets best.
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "lhx_bench_xml_reader.xml";
  // Each compartment has 37 start tags and 164 attributes. With DATAISLH and LHC (4 attributes),
  // 3000 compartments give 111002 tags and 492004 attributes.
  const std::string text = MakeFile(3000);
  std::ofstream(path, std::ios::binary) << text;

  Counts ours;
  const double reader = BestOf(5, [&] {
    Counter counter;
    lhx::islhc::ReadXmlFile(path.string(), counter);
    // Each run makes a fresh Counter, so ours holds one run's counts rather than a sum of five.
    ours = counter.counts;
  });

  Counts theirs;
  // Only startElement is set; the other callbacks stay null from value-initialisation.
  xmlSAXHandler sax{};
  sax.startElement = SaxStart;
  const double libxml2 = BestOf(5, [&] {
    // theirs is reset before each run because SaxStart adds to it.
    theirs = Counts{};
    xmlSAXUserParseFile(&sax, &theirs, path.string().c_str());
  });
  std::filesystem::remove(path);

  fmt::print("file: {} bytes; start tags {} / {}, attributes {} / {} (reader / libxml2)\n",
             text.size(), ours.tags, theirs.tags, ours.attributes, theirs.attributes);
  fmt::print("reader: {:.4f} s; libxml2 SAX: {:.4f} s; ratio reader / libxml2 {:.2f}\n", reader,
             libxml2, reader / libxml2);
  // The exit status is 1 when the two readers' counts differ.
  return ours.tags == theirs.tags && ours.attributes == theirs.attributes ? 0 : 1;
}
