// Times the exchange-file writer on a generated tree of compartments, sub-compartments and
// stands (three attributes each), against two references measured in the same run:
// writing the finished file's bytes in one buffered pass, and looking every element up by
// re-reading the DTD file instead of holding its declarations in memory.
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/class_info.h"
#include "framework/element.h"
#include "islhc/dtd_element.h"
#include "islhc/export_lhc_xml.h"
#include "platform/scripted_ui.h"

namespace {

// TRow is the one element the supplier hands out for every name, so all written elements carry the
// same three attribute values read through its getters.
class TRow : public lhx::TElement {
  LHX_ELEMENT_CLASS(TRow, lhx::TElement)

 public:
  int code = 0;
  // The text holds & and <, which XML requires escaped in attribute values, so every NAZ value
  // written goes through the writer's escaping.
  std::string text = "Porost & <louka>";
  double area = 12.345;
  int GetCode() const { return code; }
  std::string GetText() const { return text; }
  double GetArea() const { return area; }
};

}  // namespace

// Built once on first call and then shared; the names KOD, NAZ and PLOCHA match the ATTLIST
// entries of POR in kDtd, and each is bound to the TRow getter that supplies its value.
const lhx::ClassInfo& TRow::StaticClass() {
  static const lhx::ClassInfo info = lhx::ClassBuilder<TRow>("TRow")
                                         .Integer("KOD", &TRow::GetCode)
                                         .String("NAZ", &TRow::GetText)
                                         .Float("PLOCHA", &TRow::GetArea)
                                         .Build();
  return info;
}

namespace {

// Every element name answers from its own pool, `per_parent` objects per parent.
class Supplier : public lhx::islhc::ExportSupplier {
 public:
  Supplier(int compartments, int per_parent) : compartments_(compartments), per_(per_parent) {}
  // "LHC" answers the row on every call. Any other name counts down its own pool: ODD uses odd_,
  // DIL uses dil_, and every remaining name uses por_. An empty pool answers nullptr and refills
  // only DIL and POR. With per_ = 12, DIL answers the row 12 times, then nullptr, and is back at
  // 12 for the next compartment. ODD is never refilled, so after 400 rows it stays empty.
  lhx::TElement* NextObject(const std::string& name) override {
    if (name == "LHC") return &row_;
    int& left = name == "ODD" ? odd_ : name == "DIL" ? dil_ : por_;
    if (left == 0) {
      if (name == "DIL") dil_ = per_;  // ready for the next parent
      if (name == "POR") por_ = per_;
      return nullptr;
    }
    --left;
    return &row_;
  }

 private:
  // odd_, dil_ and por_ are initialized from compartments_ and per_, so these two must stay
  // declared above them; members are initialized in declaration order.
  int compartments_;
  int per_;
  int odd_ = compartments_;
  int dil_ = per_;
  int por_ = per_;
  TRow row_;
};

// Written to disk in main, so the writer and TDTDelement both read it from the file.
const char kDtd[] =
    "<!ELEMENT DATAISLH (LHC)>\n<!ELEMENT LHC (ODD*)>\n"
    "<!ATTLIST LHC KOD CDATA #IMPLIED>\n<!ATTLIST LHC NAZ CDATA #IMPLIED>\n"
    "<!ELEMENT ODD (DIL*)>\n<!ATTLIST ODD KOD CDATA #IMPLIED>\n"
    "<!ELEMENT DIL (POR*)>\n<!ATTLIST DIL KOD CDATA #IMPLIED>\n"
    "<!ELEMENT POR EMPTY>\n<!ATTLIST POR KOD CDATA #IMPLIED>\n"
    "<!ATTLIST POR NAZ CDATA #IMPLIED>\n<!ATTLIST POR PLOCHA CDATA #IMPLIED>\n";

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  const auto dir = std::filesystem::temp_directory_path() / "lhx-bench-export";
  std::filesystem::create_directories(dir);
  const std::string dtd = (dir / "b.dtd").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes b.dtd
  // before anything opens it.
  std::ofstream(dtd) << kDtd;

  // Element count: 400 × (1 + 12 + 144) = 62,800.
  const int compartments = 400;
  const int per_parent = 12;
  // The block ends the writer's and supplier's lifetimes before the clock is read, so their
  // destruction is part of the writer's time and b.xml is measured only after it.
  auto start = std::chrono::steady_clock::now();
  {
    Supplier supplier(compartments, per_parent);
    lhx::islhc::TExportLHC_XML writer;
    writer.SetXMLFileName((dir / "b.xml").string());
    writer.SetDTDFileName(dtd);
    writer.SetSupplier(&supplier);
    writer.Export();
  }
  const double writer_seconds = Seconds(start);
  const auto bytes = std::filesystem::file_size(dir / "b.xml");

  // The file is read into memory before the clock starts, so only the single fwrite of c.xml is
  // timed.
  std::ifstream in(dir / "b.xml", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  start = std::chrono::steady_clock::now();
  {
    std::FILE* out = std::fopen((dir / "c.xml").string().c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
  const double plain_seconds = Seconds(start);

  // Look-ups: one per element written, held in memory versus re-reading the file.
  const int elements = compartments * (1 + per_parent + per_parent * per_parent);
  // The DTD is parsed once, outside the timing; Load's result and error are not examined.
  lhx::islhc::DtdLines lines;
  std::string error;
  lines.Load(dtd, error);
  start = std::chrono::steady_clock::now();
  std::size_t found = 0;
  std::map<std::string, lhx::islhc::DtdDeclaration> cache;
  // Only "POR" is asked for, so Find runs on the first pass and every later pass is a map hit.
  // found adds up attribute counts and is printed as the checksum.
  for (int i = 0; i < elements; ++i) {
    auto it = cache.find("POR");
    if (it == cache.end()) it = cache.emplace("POR", lines.Find("POR")).first;
    found += it->second.attributes.size();
  }
  const double cached_seconds = Seconds(start);
  start = std::chrono::steady_clock::now();
  // Each pass builds a new TDTDelement, opens the file and searches it, so the file is read 62,800
  // times.
  for (int i = 0; i < elements; ++i) {
    lhx::islhc::TDTDelement element;
    element.Open(dtd);
    element.FindElement("POR");
    found += element.Attributes().size();
  }
  const double reread_seconds = Seconds(start);

  fmt::print("elements written: {}, file: {} bytes\n", elements, bytes);
  fmt::print("writer: {:.3f} s; one buffered write of the same bytes: {:.4f} s; ratio {:.1f}\n",
             writer_seconds, plain_seconds, writer_seconds / plain_seconds);
  fmt::print(
      "look-ups held in memory: {:.4f} s; re-reading the DTD each time: {:.3f} s; "
      "ratio {:.0f} (checksum {})\n",
      cached_seconds, reread_seconds, reread_seconds / cached_seconds, found);
  std::filesystem::remove_all(dir);
  return 0;
}
