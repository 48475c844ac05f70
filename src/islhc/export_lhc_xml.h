// TExportLHC_XML writes one ISLHC exchange file for the opened plan: the prologue, then the
// body either driven by a DTD (element tree, element order and attribute lists read from the
// DTD) or, without a DTD, a fixed nesting of the plan hierarchy. It also writes the empty
// skeleton of a DTD and the error file of properties the model objects lack.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/element.h"
#include "islhc/dtd_element.h"
#include "islhc/export_sources.h"

namespace lhx::islhc {

class TExportLHC_XML : public TElement {
  LHX_ELEMENT_CLASS(TExportLHC_XML, TElement)

 public:
  TExportLHC_XML() = default;
  // Closes the output file and shows "Konec exportu do XML".
  ~TExportLHC_XML() override;
  TExportLHC_XML(const TExportLHC_XML&) = delete;
  TExportLHC_XML& operator=(const TExportLHC_XML&) = delete;

  std::string GetDTDFileName() const { return dtd_file_name_; }
  void SetDTDFileName(const std::string& name) { dtd_file_name_ = name; }
  std::string GetXMLFileName() const { return xml_file_name_; }
  // Creates (or truncates) the file and keeps it open until the writer is destroyed; a file
  // that cannot be created raises KasorError.
  void SetXMLFileName(const std::string& name);
  std::string GetErrorFileName() const { return error_file_name_; }
  void SetErrorFileName(const std::string& name) { error_file_name_ = name; }
  bool GetEmptyXML() const { return empty_xml_; }
  void SetEmptyXML(bool value) { empty_xml_ = value; }
  std::string GetTypIshul() const { return typ_ishul_; }
  void SetTypIshul(const std::string& value) { typ_ishul_ = value; }
  std::string GetKU_DATUM() const { return ku_datum_; }
  void SetKU_DATUM(const std::string& value) { ku_datum_ = value; }
  // The LHC object of the plan (published as LHC) and the map panel (published as Tarvinn).
  TElement* GetLHC() const { return lhc_.Get(); }
  void SetLHC(TElement* lhc) { lhc_ = lhc; }
  TElement* GetTarvinn() const { return tarvinn_.Get(); }
  void SetTarvinn(TElement* tarvinn) { tarvinn_ = tarvinn; }

  // The plan and the supplier of model objects; neither is owned. Without a plan the LHC
  // object set above stands alone (enough for the skeleton).
  void SetPlan(ExportPlan* plan) { plan_ = plan; }
  void SetSupplier(ExportSupplier* supplier) { supplier_ = supplier; }

  // Writes the whole file.
  void Export();

  int Depth() const { return depth_; }

  // Writing primitives for the suppliers of the map geometry: a fragment without a line
  // end, and a whole line followed by CR LF. The output is buffered and flushed when the
  // export ends (the file is written beside its target and renamed, so a file cut short
  // never takes its place).
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  // Writes out what is buffered; a failure raises KasorError.
  void Flush();
  std::string Indent() const { return std::string(static_cast<std::size_t>(depth_) * 2, ' '); }

  // The DTD-driven element writer (object may be null) and the skeleton writer.
  void WriteElement(TElement* object, const std::string& element_name);
  void WriteSkeleton(const std::string& element_name);

 private:
  TElement* LhcObject();
  void WritePrologue();
  void WriteFixedHierarchy();
  void WriteFixedLevel(TElement& element, int level);
  const DtdDeclaration& Declaration(const std::string& element_name);
  // An element of the DTD as the writer walks it: its children without their occurrence
  // suffixes, and for each class of object met so far the property that answers each
  // attribute (null where the attribute is answered object by object).
  struct ElementForm {
    const DtdDeclaration* declaration = nullptr;
    std::vector<std::pair<std::string, bool>> children;  // name, repeats
    std::vector<std::pair<const ClassInfo*, std::vector<const PropertyDef*>>> classes;
  };
  ElementForm& Form(const std::string& element_name);
  const std::vector<const PropertyDef*>& AttributeProperties(ElementForm& form,
                                                             const ClassInfo& cls);
  void WriteAttributes(ElementForm& form, TElement& object, const std::string& element_name);
  void MissingProperty(const std::string& attribute);
  // Writes the buffer to the file when it has grown large (`all`: whatever it holds).
  void WriteBuffer(bool all);

  std::string dtd_file_name_;
  std::string xml_file_name_;
  std::string error_file_name_;
  bool empty_xml_ = false;
  std::string typ_ishul_ = "2005";
  std::string ku_datum_;
  WeakRef<TElement> lhc_;
  WeakRef<TElement> tarvinn_;
  ExportPlan* plan_ = nullptr;
  ExportSupplier* supplier_ = nullptr;

  std::FILE* output_ = nullptr;
  // What is written, on its way to the file.
  std::string buffer_;
  std::FILE* error_file_ = nullptr;
  int depth_ = 0;
  std::string current_element_;
  // The DTD, read once; declarations are kept as they are looked up.
  std::unique_ptr<DtdLines> dtd_;
  std::unordered_map<std::string, DtdDeclaration> declarations_;
  // By the element name as the DTD spells it.
  std::unordered_map<std::string, ElementForm> forms_;
};

void RegisterIslhcClasses();

}  // namespace lhx::islhc
