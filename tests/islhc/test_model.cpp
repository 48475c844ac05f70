#include "test_model.h"

#include <libxml/parser.h>
#include <libxml/valid.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/class_info.h"

namespace lhx::islhc::testing {

const ClassInfo& TTestRow::StaticClass() {
  static const ClassInfo info = ClassBuilder<TTestRow>("TTestRow")
                                    .Integer("KOD", &TTestRow::GetCode, &TTestRow::SetCode)
                                    .String("NAZ", &TTestRow::GetText, &TTestRow::SetText)
                                    .String("PSK_XML", &TTestRow::GetTextXml, &TTestRow::SetTextXml)
                                    .Float("PLOCHA", &TTestRow::GetArea, &TTestRow::SetArea)
                                    .Float("X", &TTestRow::GetX, &TTestRow::SetX)
                                    .Float("Y", &TTestRow::GetY, &TTestRow::SetY)
                                    .String("KU_DATUM", &TTestRow::GetDate, &TTestRow::SetDate)
                                    .String("LHO", &TTestRow::GetLho, &TTestRow::SetLho)
                                    .Integer("LHC_KOD", &TTestRow::GetCode, &TTestRow::SetCode)
                                    .Build();
  return info;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

namespace {
void CollectError(void* context, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  *static_cast<std::string*>(context) += buffer;
}
}  // namespace

std::string ValidateWithLibxml2(const std::string& xml_path) {
  std::string errors;
  xmlSetGenericErrorFunc(&errors, CollectError);
  xmlDocPtr doc = xmlReadFile(xml_path.c_str(), nullptr, XML_PARSE_DTDLOAD | XML_PARSE_NONET);
  if (doc == nullptr) {
    xmlSetGenericErrorFunc(nullptr, nullptr);
    return errors.empty() ? "not well-formed" : errors;
  }
  xmlValidCtxtPtr context = xmlNewValidCtxt();
  context->userData = &errors;
  context->error = CollectError;
  context->warning = CollectError;
  const int valid = xmlValidateDocument(context, doc);
  xmlFreeValidCtxt(context);
  xmlFreeDoc(doc);
  xmlSetGenericErrorFunc(nullptr, nullptr);
  if (valid == 1) return {};
  return errors.empty() ? "invalid" : errors;
}

}  // namespace lhx::islhc::testing
