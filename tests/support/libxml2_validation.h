// libxml2's verdict on an exchange file validated against the DTD its DOCTYPE names
// (relative to the file): empty when valid, otherwise the errors. The test programs that
// use it link libxml2.
#pragma once

#include <libxml/parser.h>
#include <libxml/valid.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace lhx::testing {

inline void CollectLibxml2Error(void* context, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  *static_cast<std::string*>(context) += buffer;
}

inline std::string ValidateWithLibxml2(const std::string& xml_path) {
  std::string errors;
  xmlSetGenericErrorFunc(&errors, CollectLibxml2Error);
  xmlDocPtr doc = xmlReadFile(xml_path.c_str(), nullptr, XML_PARSE_DTDLOAD | XML_PARSE_NONET);
  if (doc == nullptr) {
    xmlSetGenericErrorFunc(nullptr, nullptr);
    return errors.empty() ? "not well-formed" : errors;
  }
  xmlValidCtxtPtr context = xmlNewValidCtxt();
  context->userData = &errors;
  context->error = CollectLibxml2Error;
  context->warning = CollectLibxml2Error;
  const int valid = xmlValidateDocument(context, doc);
  xmlFreeValidCtxt(context);
  xmlFreeDoc(doc);
  xmlSetGenericErrorFunc(nullptr, nullptr);
  if (valid == 1) return {};
  return errors.empty() ? "invalid" : errors;
}

}  // namespace lhx::testing
