// Small element classes and a supplier that stand in for the plan model in the writer tests.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/element.h"
#include "islhc/export_sources.h"
#include "support/libxml2_validation.h"

namespace lhx::islhc::testing {

// A plan row with a few published properties of each kind.
class TTestRow : public TElement {
  LHX_ELEMENT_CLASS(TTestRow, TElement)

 public:
  int code = 0;
  std::string text;
  std::string text_xml;
  double area = 0;
  double x = 0;
  double y = 0;
  std::string date;
  std::string lho;

  int GetCode() const { return code; }
  void SetCode(int value) { code = value; }
  std::string GetText() const { return text; }
  void SetText(const std::string& value) { text = value; }
  std::string GetTextXml() const { return text_xml; }
  void SetTextXml(const std::string& value) { text_xml = value; }
  double GetArea() const { return area; }
  void SetArea(double value) { area = value; }
  double GetX() const { return x; }
  void SetX(double value) { x = value; }
  double GetY() const { return y; }
  void SetY(double value) { y = value; }
  std::string GetDate() const { return date; }
  void SetDate(const std::string& value) { date = value; }
  std::string GetLho() const { return lho; }
  void SetLho(const std::string& value) { lho = value; }
};

// Hands out the objects queued under each element name.
class TestSupplier : public ExportSupplier {
 public:
  std::map<std::string, std::deque<TElement*>> queues;
  std::vector<std::string> asked;
  std::string layer;

  TElement* NextObject(const std::string& element_name) override {
    asked.push_back(element_name);
    auto& queue = queues[element_name];
    if (queue.empty()) return nullptr;
    TElement* next = queue.front();
    queue.pop_front();
    return next;
  }
  std::string LayerName() override { return layer; }
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

using lhx::testing::ValidateWithLibxml2;

}  // namespace lhx::islhc::testing
