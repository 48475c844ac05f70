#include "islhc/export_lhc_xml.h"

#include <array>
#include <utility>

#include "framework/class_registry.h"
#include "framework/kasor_error.h"
#include "framework/text_utils.h"
#include "islhc/attribute_text.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::islhc {

namespace {

// Nesting deeper than this is taken for a runaway DTD or supplier.
constexpr int kMaxDepth = 256;

// The file is closed when the scope ends, also by an exception.
class ScopedFile {
 public:
  explicit ScopedFile(std::FILE*& file) : file_(file) {}
  ~ScopedFile() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }
  ScopedFile(const ScopedFile&) = delete;
  ScopedFile& operator=(const ScopedFile&) = delete;

 private:
  std::FILE*& file_;
};

bool InheritsFromName(const TElement& object, std::string_view class_name) {
  for (const ClassInfo* cls = &object.GetClass(); cls != nullptr; cls = cls->Parent()) {
    if (cls->Name() == class_name) return true;
  }
  return false;
}

// Strips an occurrence suffix "*" or "+"; true when the child repeats.
bool StripRepeat(std::string& token) {
  if (!token.empty() && (token.back() == '*' || token.back() == '+')) {
    token.pop_back();
    return true;
  }
  return false;
}

struct FixedLevel {
  const char* element;
  const char* attribute;
};
constexpr std::array<FixedLevel, 5> kFixedLevels{{
    {"ODD", "ODD"},
    {"DIL", "DIL"},
    {"POR", "POR"},
    {"PSK", "PSK"},
    {"ETZ", "ETAZ"},
}};

}  // namespace

TExportLHC_XML::~TExportLHC_XML() {
  if (output_ != nullptr) std::fclose(output_);
  if (error_file_ != nullptr) std::fclose(error_file_);
  platform::Ui().ShowMessage("Konec exportu do XML");
}

void TExportLHC_XML::SetXMLFileName(const std::string& name) {
  if (output_ != nullptr) std::fclose(output_);
  output_ = nullptr;
  xml_file_name_ = name;
  output_ = std::fopen(platform::ToFsPath(name).c_str(), "wb");
  if (output_ == nullptr) throw KasorError("Soubor " + name + platform::W(" nelze vytvořit"));
}

void TExportLHC_XML::Write(const std::string& text) {
  if (output_ == nullptr) throw KasorError("File not open");
  if (std::fwrite(text.data(), 1, text.size(), output_) != text.size()) {
    throw KasorError(platform::W("Chyba zápisu do souboru ") + xml_file_name_);
  }
}

void TExportLHC_XML::WriteLine(const std::string& text) {
  Write(text + "\r\n");
}

void TExportLHC_XML::Flush() {
  if (output_ != nullptr && std::fflush(output_) != 0) {
    throw KasorError(platform::W("Chyba zápisu do souboru ") + xml_file_name_);
  }
}

TElement* TExportLHC_XML::LhcObject() {
  if (plan_ != nullptr && plan_->Lhc() != nullptr) return plan_->Lhc();
  return lhc_.Get();
}

void TExportLHC_XML::Export() {
  ScopedFile close_errors(error_file_);
  if (!error_file_name_.empty()) {
    error_file_ = std::fopen(platform::ToFsPath(error_file_name_).c_str(), "wb");
    if (error_file_ == nullptr) {
      throw KasorError("Soubor " + error_file_name_ + platform::W(" nelze vytvořit"));
    }
  }
  depth_ = 0;
  WritePrologue();
  if (plan_ != nullptr) plan_->RestartCompartments();

  TElement* lhc = LhcObject();
  const std::string date = UpperCase(RemoveBlanks(ku_datum_));
  if (lhc != nullptr && !date.empty() && date != "DLERUXU")
    lhc->SetPropertyText("KU_DATUM", ku_datum_);

  if (dtd_file_name_.empty()) {
    WriteFixedHierarchy();
  } else if (empty_xml_) {
    WriteSkeleton("DATAISLH");
  } else {
    if (supplier_ != nullptr) supplier_->ResetCursors();
    WriteElement(nullptr, "DATAISLH");
  }
  Flush();
}

void TExportLHC_XML::WritePrologue() {
  TElement* lhc = LhcObject();
  const bool outline = lhc != nullptr && lhc->GetPropertyText("LHO") == "A";
  const int code = lhc != nullptr ? lhc->GetPropertyInt("LHC_KOD") : 0;
  WriteLine("<?xml version=\"1.0\" encoding=\"Windows-1250\" ?>");
  WriteLine("<?ISLH " + typ_ishul_ + (outline ? " LHO $ ?>" : " LHP $ ?>"));
  WriteLine("<!DOCTYPE DATAISLH SYSTEM \"" + std::to_string(code) + ".dtd\">");
}

const DtdDeclaration& TExportLHC_XML::Declaration(const std::string& element_name) {
  if (!dtd_) {
    auto lines = std::make_unique<DtdLines>();
    std::string error;
    if (!lines->Load(dtd_file_name_, error)) {
      platform::Ui().ShowMessage(error);
      throw KasorError("File not open: " + dtd_file_name_);
    }
    dtd_ = std::move(lines);
  }
  const std::string key = UpperAscii(element_name);
  auto it = declarations_.find(key);
  if (it == declarations_.end()) it = declarations_.emplace(key, dtd_->Find(element_name)).first;
  ReportDtdLookup(it->second.result, element_name);
  return it->second;
}

void TExportLHC_XML::MissingProperty(const std::string& attribute) {
  if (error_file_ == nullptr) return;
  const std::string line = current_element_ + "->" + attribute + " ... missing property\r\n";
  if (std::fwrite(line.data(), 1, line.size(), error_file_) != line.size()) {
    throw KasorError(platform::W("Chyba zápisu do souboru ") + error_file_name_);
  }
}

void TExportLHC_XML::WriteElement(TElement* object, const std::string& element_name) {
  if (element_name == "BOD_OBRAZ" || element_name == "TXT_OBRAZ" || element_name == "LIN_OBRAZ") {
    WriteLine(Indent() + "</" + element_name + ">");
    return;
  }
  if (element_name == "PLO_OBRAZ" ||
      (element_name == "KLO" &&
       (object == nullptr || !InheritsFromName(*object, "TPolyLineElement")))) {
    return;
  }
  if (depth_ > kMaxDepth)
    throw KasorError(platform::W("Příliš hluboké vnoření elementu ") + element_name);

  current_element_ = element_name;
  // Copied: writing the children looks up other declarations.
  const DtdDeclaration declaration = Declaration(element_name);
  Write(Indent() + "<" + element_name + (element_name == "MP" ? ">" : ""));
  if (object != nullptr) {
    for (const std::string& attribute : declaration.attributes) {
      current_element_ = element_name;
      Write(" " + AttributeText(attribute, *object, supplier_,
                                [this](const std::string& name) { MissingProperty(name); }));
    }
  }
  if (declaration.children.empty()) {
    WriteLine("/>");
    return;
  }
  bool start_open = true;
  for (std::string child : declaration.children) {
    if (child.empty()) continue;
    const bool repeat = StripRepeat(child) && child != "MP";
    ++depth_;
    while (supplier_ != nullptr) {
      TElement* next = supplier_->NextObject(child);
      if (next == nullptr) break;
      if (start_open) {
        // "<MP>" is written closed already: a second ">" would break the file.
        WriteLine(element_name == "MP" ? "" : ">");
        start_open = false;
      }
      WriteElement(next, child);
      if (!repeat) break;
    }
    --depth_;
  }
  if (!start_open) {
    WriteLine(Indent() + "</" + element_name + ">");
  } else if (element_name == "MP") {
    WriteLine(Indent() + "</MP>");
  } else {
    WriteLine("/>");
  }
}

void TExportLHC_XML::WriteSkeleton(const std::string& element_name) {
  if (depth_ > kMaxDepth)
    throw KasorError(platform::W("Příliš hluboké vnoření elementu ") + element_name);
  const DtdDeclaration declaration = Declaration(element_name);
  std::string line = Indent() + "<" + element_name;
  for (const std::string& attribute : declaration.attributes) line += " " + attribute + "=\"\"";
  if (declaration.children.empty()) {
    WriteLine(line + "/>");
    return;
  }
  WriteLine(line + ">");
  for (std::string child : declaration.children) {
    // Any occurrence suffix goes: a "?" kept in the name would make the file malformed.
    if (!child.empty() && child.back() == '?') child.pop_back();
    StripRepeat(child);
    if (child.empty()) continue;
    ++depth_;
    WriteSkeleton(child);
    --depth_;
  }
  WriteLine(Indent() + "</" + element_name + ">");
}

void TExportLHC_XML::WriteFixedHierarchy() {
  auto missing = [this](const std::string& name) { MissingProperty(name); };
  WriteLine("<DATAISLH>");
  TElement* lhc = LhcObject();
  if (lhc != nullptr) {
    current_element_ = "LHC";
    WriteLine("<LHC " + AttributeText("LHC_KOD", *lhc, nullptr, missing) + " " +
              AttributeText("LHC_NAZ", *lhc, nullptr, missing));
    WriteLine("     " + AttributeText("LHP_OD", *lhc, nullptr, missing) + " " +
              AttributeText("LHP_DO", *lhc, nullptr, missing));
    WriteLine("     " + AttributeText("ETAT", *lhc, nullptr, missing) + ">");
  }
  if (plan_ != nullptr) {
    plan_->RestartCompartments();
    for (;;) {
      TElement* compartment = plan_->CurrentCompartment();
      if (compartment == nullptr) break;
      platform::Ui().ShowProgress(platform::W("exportuji oddělění ") +
                                  compartment->GetPropertyText("ODD"));
      WriteFixedLevel(*compartment, 0);
      if (plan_->CompartmentsAtEnd()) break;
      plan_->AdvanceCompartment();
    }
  }
  WriteLine("</LHC>");
  WriteLine("</DATAISLH>");
}

void TExportLHC_XML::WriteFixedLevel(TElement& element, int level) {
  const FixedLevel& kind = kFixedLevels[static_cast<std::size_t>(level)];
  ++depth_;
  current_element_ = kind.element;
  WriteLine(Indent() + "<" + kind.element + " " +
            AttributeText(kind.attribute, element, nullptr,
                          [this](const std::string& name) { MissingProperty(name); }) +
            ">");
  if (level + 1 < static_cast<int>(kFixedLevels.size())) {
    for (TElement* member : plan_->Members(element)) {
      if (member != nullptr) WriteFixedLevel(*member, level + 1);
    }
  }
  WriteLine(Indent() + "</" + kind.element + ">");
  --depth_;
}

const ClassInfo& TExportLHC_XML::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TExportLHC_XML>("TExportLHC_XML")
          .String("DTDFileName", &TExportLHC_XML::GetDTDFileName, &TExportLHC_XML::SetDTDFileName)
          .String("XMLFileName", &TExportLHC_XML::GetXMLFileName, &TExportLHC_XML::SetXMLFileName)
          .Object<TElement>("LHC", &TExportLHC_XML::GetLHC, &TExportLHC_XML::SetLHC)
          .Object<TElement>("Tarvinn", &TExportLHC_XML::GetTarvinn, &TExportLHC_XML::SetTarvinn)
          .Boolean("EmptyXML", &TExportLHC_XML::GetEmptyXML, &TExportLHC_XML::SetEmptyXML)
          .String("ErrorFileName", &TExportLHC_XML::GetErrorFileName,
                  &TExportLHC_XML::SetErrorFileName)
          .String("TypIshul", &TExportLHC_XML::GetTypIshul, &TExportLHC_XML::SetTypIshul)
          .String("KU_DATUM", &TExportLHC_XML::GetKU_DATUM, &TExportLHC_XML::SetKU_DATUM)
          .Build();
  return info;
}

void RegisterIslhcClasses() {
  RegisterClass(TExportLHC_XML::StaticClass());
}

}  // namespace lhx::islhc
