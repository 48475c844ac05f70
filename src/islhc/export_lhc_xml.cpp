/*
 * Writes one exchange file for a plan in one of three ways: a fixed nesting of the compartment
 * hierarchy when no DTD is named, an empty skeleton of the DTD when EmptyXML is set, or otherwise
 * a tree whose element order and attribute lists are read from the DTD and whose objects come from
 * the supplier. All text goes through `buffer_`, which is written to the file in pieces of about 1
 * MiB and emptied by `Flush` at the end of `Export`. DTD declarations and the per-element forms
 * built from them are cached for the whole export. `depth_` drives indentation and the nesting
 * limit, and `current_element_` names the element in the error file.
 */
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
// The output is written to the file in pieces of about this size.
constexpr std::size_t kBufferSize = std::size_t{1} << 20;

// The file is closed when the scope ends, also by an exception.
class ScopedFile {
 public:
  // Holds a reference to the caller's pointer, so the pointer itself is reset to null on scope
  // exit and the destructor of the writer does not close the file a second time.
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

// Walks the class chain from the object's own class up to the root, comparing names, so an exact
// class match counts as well as any ancestor.
bool InheritsFromName(const TElement& object, std::string_view class_name) {
  for (const ClassInfo* cls = &object.GetClass(); cls != nullptr; cls = cls->Parent()) {
    if (cls->Name() == class_name) return true;
  }
  return false;
}

// Strips an occurrence suffix "*" or "+"; true when the child repeats.
bool StripRepeat(std::string& token) {
  // Only the last character is looked at: "X*" and "X+" become "X" and return true, while an
  // optional "X?" is left as it is.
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
// Indexed by the level of `WriteFixedLevel`: 0 is the compartment, 4 the last level. ETZ is the
// one level whose attribute name differs from its element name.
constexpr std::array<FixedLevel, 5> kFixedLevels{{
    {"ODD", "ODD"},
    {"DIL", "DIL"},
    {"POR", "POR"},
    {"PSK", "PSK"},
    {"ETZ", "ETAZ"},
}};

}  // namespace

// Buffered text is written out without a check, since a destructor cannot report the failure. The
// message is shown whether or not a file was open.
TExportLHC_XML::~TExportLHC_XML() {
  if (output_ != nullptr) {
    // What an interrupted export left in the buffer goes where it would have gone unbuffered.
    std::fwrite(buffer_.data(), 1, buffer_.size(), output_);
    std::fclose(output_);
  }
  if (error_file_ != nullptr) std::fclose(error_file_);
  platform::Ui().ShowMessage("Konec exportu do XML");
}

void TExportLHC_XML::SetXMLFileName(const std::string& name) {
  // A previous file is closed and whatever was still buffered for it is dropped, not written.
  if (output_ != nullptr) std::fclose(output_);
  output_ = nullptr;
  buffer_.clear();
  xml_file_name_ = name;
  // Opened in binary mode, so the CR LF line ends written by `WriteLine` reach the file unchanged.
  output_ = std::fopen(platform::ToFsPath(name).c_str(), "wb");
  if (output_ == nullptr) throw KasorError("Soubor " + name + platform::W(" nelze vytvořit"));
}

void TExportLHC_XML::Write(std::string_view text) {
  if (output_ == nullptr) throw KasorError("File not open");
  buffer_ += text;
  WriteBuffer(false);
}

void TExportLHC_XML::WriteLine(std::string_view text) {
  if (output_ == nullptr) throw KasorError("File not open");
  buffer_ += text;
  buffer_ += "\r\n";
  WriteBuffer(false);
}

// With `all` false, nothing is written until the buffer reaches `kBufferSize`. With `all` true,
// anything non-empty is written. Example: 1 048 575 buffered bytes stay in memory after `Write`,
// but one more byte makes the whole buffer go out.
void TExportLHC_XML::WriteBuffer(bool all) {
  if (buffer_.size() < (all ? 1 : kBufferSize)) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), output_) != buffer_.size()) {
    // The buffer is emptied before the throw, so the destructor does not try the same bytes again.
    buffer_.clear();
    throw KasorError(platform::W("Chyba zápisu do souboru ") + xml_file_name_);
  }
  buffer_.clear();
}

// Safe to call without an open file. `fflush` pushes the C library's own buffer, so a full-disk
// error surfaces here rather than at `fclose`.
void TExportLHC_XML::Flush() {
  if (output_ == nullptr) return;
  WriteBuffer(true);
  if (std::fflush(output_) != 0) {
    throw KasorError(platform::W("Chyba zápisu do souboru ") + xml_file_name_);
  }
}

TElement* TExportLHC_XML::LhcObject() {
  // The plan's LHC object takes precedence. The published LHC property is used only when there is
  // no plan, or when the plan has none.
  if (plan_ != nullptr && plan_->Lhc() != nullptr) return plan_->Lhc();
  return lhc_.Get();
}

void TExportLHC_XML::Export() {
  // The error file is closed when `Export` returns or throws. Without an ErrorFileName it stays
  // null, and `MissingProperty` writes nothing.
  ScopedFile close_errors(error_file_);
  if (!error_file_name_.empty()) {
    error_file_ = std::fopen(platform::ToFsPath(error_file_name_).c_str(), "wb");
    if (error_file_ == nullptr) {
      throw KasorError("Soubor " + error_file_name_ + platform::W(" nelze vytvořit"));
    }
  }
  depth_ = 0;
  WritePrologue();
  // Done before the LHC object is read, so that the fixed hierarchy and the plan start from the
  // first compartment.
  if (plan_ != nullptr) plan_->RestartCompartments();

  TElement* lhc = LhcObject();
  // The date is stored on the LHC object only if, with blanks removed and upper-cased, it is
  // neither empty nor the one excluded literal. It is stored in its original form, not the
  // normalised one.
  const std::string date = UpperCase(RemoveBlanks(ku_datum_));
  if (lhc != nullptr && !date.empty() && date != "DLERUXU")
    lhc->SetPropertyText("KU_DATUM", ku_datum_);

  if (dtd_file_name_.empty()) {
    WriteFixedHierarchy();
  } else if (empty_xml_) {
    WriteSkeleton("DATAISLH");
  } else {
    // Cursors are reset only for the DTD-driven body; the skeleton reads no objects.
    if (supplier_ != nullptr) supplier_->ResetCursors();
    WriteElement(nullptr, "DATAISLH");
  }
  Flush();
}

void TExportLHC_XML::WritePrologue() {
  TElement* lhc = LhcObject();
  // The processing instruction ends in " LHO $ ?>" only when the LHO property is exactly "A".
  // Otherwise, including when there is no LHC object, it ends in " LHP $ ?>".
  const bool outline = lhc != nullptr && lhc->GetPropertyText("LHO") == "A";
  const int code = lhc != nullptr ? lhc->GetPropertyInt("LHC_KOD") : 0;
  WriteLine("<?xml version=\"1.0\" encoding=\"Windows-1250\" ?>");
  WriteLine("<?ISLH " + typ_ishul_ + (outline ? " LHO $ ?>" : " LHP $ ?>"));
  // For example, LHC_KOD 123 gives `<!DOCTYPE DATAISLH SYSTEM "123.dtd">`. Without an LHC object
  // it becomes "0.dtd".
  WriteLine("<!DOCTYPE DATAISLH SYSTEM \"" + std::to_string(code) + ".dtd\">");
}

const DtdDeclaration& TExportLHC_XML::Declaration(const std::string& element_name) {
  // The DTD is loaded on the first lookup only. A failed load shows the loader's message and
  // throws, and `dtd_` stays empty, so a later call tries to load again.
  if (!dtd_) {
    auto lines = std::make_unique<DtdLines>();
    std::string error;
    if (!lines->Load(dtd_file_name_, error)) {
      platform::Ui().ShowMessage(error);
      throw KasorError("File not open: " + dtd_file_name_);
    }
    dtd_ = std::move(lines);
  }
  // Declarations are cached under the upper-cased name, so "Lhc" and "LHC" share one entry. `Find`
  // still receives the name as it was spelt.
  const std::string key = UpperAscii(element_name);
  auto it = declarations_.find(key);
  if (it == declarations_.end()) it = declarations_.emplace(key, dtd_->Find(element_name)).first;
  // The lookup result is reported on every call, whether the declaration was cached or not.
  ReportDtdLookup(it->second.result, element_name);
  return it->second;
}

void TExportLHC_XML::MissingProperty(const std::string& attribute) {
  if (error_file_ == nullptr) return;
  // One line per missing attribute, in the form "ELEMENT->ATTRIBUTE ... missing property" with CR
  // LF.
  const std::string line = current_element_ + "->" + attribute + " ... missing property\r\n";
  if (std::fwrite(line.data(), 1, line.size(), error_file_) != line.size()) {
    throw KasorError(platform::W("Chyba zápisu do souboru ") + error_file_name_);
  }
}

TExportLHC_XML::ElementForm& TExportLHC_XML::Form(const std::string& element_name) {
  // Forms are keyed by the exact spelling, unlike declarations, so two spellings of a name get two
  // forms over one shared declaration.
  auto it = forms_.find(element_name);
  if (it == forms_.end()) {
    ElementForm form;
    // The declarations stay where they are while others are added.
    form.declaration = &Declaration(element_name);
    for (std::string child : form.declaration->children) {
      if (child.empty()) continue;
      // Only the "*" or "+" suffix makes a child repeat, and MP never repeats even when the DTD
      // marks it so.
      const bool repeat = StripRepeat(child) && child != "MP";
      form.children.emplace_back(std::move(child), repeat);
    }
    return forms_.emplace(element_name, std::move(form)).first->second;
  }
  // On a cache hit the result is reported here; on a miss `Declaration` has already reported it.
  ReportDtdLookup(it->second.declaration->result, element_name);
  return it->second;
}

const std::vector<const PropertyDef*>& TExportLHC_XML::AttributeProperties(ElementForm& form,
                                                                           const ClassInfo& cls) {
  // A linear search by class pointer: each class gets its property list built once per element
  // form. The list is parallel to the DTD's attribute list, with one entry per attribute, null
  // where no declared property answers it.
  for (const auto& [known, properties] : form.classes) {
    if (known == &cls) return properties;
  }
  std::vector<const PropertyDef*> properties;
  for (const std::string& attribute : form.declaration->attributes) {
    properties.push_back(DeclaredAttributeProperty(cls, attribute));
  }
  return form.classes.emplace_back(&cls, std::move(properties)).second;
}

void TExportLHC_XML::WriteAttributes(ElementForm& form, TElement& object,
                                     const std::string& element_name) {
  const auto missing = [this](const std::string& name) { MissingProperty(name); };
  const std::vector<std::string>& attributes = form.declaration->attributes;
  // A map object may answer an attribute with a value of its own: it is asked each time.
  const bool map_object = supplier_ != nullptr && supplier_->IsMapObject(object);
  const std::vector<const PropertyDef*>* properties =
      map_object ? nullptr : &AttributeProperties(form, object.GetClass());
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    // Each attribute text is preceded by a space, so the tag reads `<NAME A="..." B="...">`.
    buffer_ += ' ';
    const PropertyDef* def = properties != nullptr ? (*properties)[i] : nullptr;
    if (def != nullptr) {
      AppendDeclaredAttribute(buffer_, attributes[i], object, *def);
    } else {
      // The error file names the element whose attribute is missing.
      current_element_ = element_name;
      buffer_ += AttributeText(attributes[i], object, supplier_, missing);
    }
  }
}

void TExportLHC_XML::WriteElement(TElement* object, const std::string& element_name) {
  // For these three map images the supplier has already written the content while handing out the
  // object, so only the closing tag is added here, at the current indent.
  if (element_name == "BOD_OBRAZ" || element_name == "TXT_OBRAZ" || element_name == "LIN_OBRAZ") {
    buffer_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    buffer_ += "</";
    buffer_ += element_name;
    WriteLine(">");
    return;
  }
  // PLO_OBRAZ is never written by this writer, and KLO only for objects whose class chain contains
  // TPolyLineElement.
  if (element_name == "PLO_OBRAZ" ||
      (element_name == "KLO" &&
       (object == nullptr || !InheritsFromName(*object, "TPolyLineElement")))) {
    return;
  }
  // `depth_` is 0 at DATAISLH and grows by one per child level, so the element at depth 257 is the
  // first one refused.
  if (depth_ > kMaxDepth)
    throw KasorError(platform::W("Příliš hluboké vnoření elementu ") + element_name);

  current_element_ = element_name;
  ElementForm& form = Form(element_name);
  if (output_ == nullptr) throw KasorError("File not open");
  buffer_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  buffer_ += '<';
  buffer_ += element_name;
  // MP's start tag is closed at once. Its content is written by the supplier, and `WriteLine("")`
  // later only ends the line.
  if (element_name == "MP") buffer_ += '>';
  if (object != nullptr) WriteAttributes(form, *object, element_name);
  if (form.children.empty()) {
    WriteLine("/>");
    return;
  }
  bool start_open = true;
  // `depth_` is raised around each child so that the child's indent is two spaces deeper. A
  // non-repeating child is asked for once; a repeating one is asked for until the supplier returns
  // null. Without a supplier no child is written at all.
  for (const auto& [child, repeat] : form.children) {
    ++depth_;
    while (supplier_ != nullptr) {
      TElement* next = supplier_->NextObject(child);
      if (next == nullptr) break;
      // The start tag is closed lazily, on the first child object actually supplied, so that an
      // element whose children all come back empty can still end as `/>`.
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
    buffer_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    buffer_ += "</";
    buffer_ += element_name;
    WriteLine(">");
  } else if (element_name == "MP") {
    buffer_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    WriteLine("</MP>");
  } else {
    WriteLine("/>");
  }
}

void TExportLHC_XML::WriteSkeleton(const std::string& element_name) {
  // Uses the same limit as `WriteElement`, which guards against a DTD whose elements contain
  // themselves.
  if (depth_ > kMaxDepth)
    throw KasorError(platform::W("Příliš hluboké vnoření elementu ") + element_name);
  const DtdDeclaration declaration = Declaration(element_name);
  std::string line = Indent() + "<" + element_name;
  // Every declared attribute is written with an empty value, for example `<LHC LHC_KOD=""
  // LHC_NAZ="">`. An element without children is written self-closed.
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
  // Each attribute text is built by `AttributeText` without a supplier, so only the LHC object's
  // own properties answer it.
  auto missing = [this](const std::string& name) { MissingProperty(name); };
  WriteLine("<DATAISLH>");
  TElement* lhc = LhcObject();
  if (lhc != nullptr) {
    current_element_ = "LHC";
    // The LHC start tag is spread over three lines, and the last one carries the closing ">".
    WriteLine("<LHC " + AttributeText("LHC_KOD", *lhc, nullptr, missing) + " " +
              AttributeText("LHC_NAZ", *lhc, nullptr, missing));
    WriteLine("     " + AttributeText("LHP_OD", *lhc, nullptr, missing) + " " +
              AttributeText("LHP_DO", *lhc, nullptr, missing));
    WriteLine("     " + AttributeText("ETAT", *lhc, nullptr, missing) + ">");
  }
  if (plan_ != nullptr) {
    plan_->RestartCompartments();
    // The current compartment is written before the end check, so the last compartment is written
    // and then the loop stops without advancing. A null current compartment stops the loop at
    // once.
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
  // `level` stays within 0–4, because the recursion below stops before it would reach 5.
  const FixedLevel& kind = kFixedLevels[static_cast<std::size_t>(level)];
  // The depth is raised before the start tag, so a compartment is indented two spaces and each
  // deeper level two more.
  ++depth_;
  current_element_ = kind.element;
  WriteLine(Indent() + "<" + kind.element + " " +
            AttributeText(kind.attribute, element, nullptr,
                          [this](const std::string& name) { MissingProperty(name); }) +
            ">");
  // Members are requested from the plan for levels 0–3 only; the last level is written without
  // children. `plan_` is non-null here, since `WriteFixedHierarchy` calls this only inside its
  // plan branch.
  if (level + 1 < static_cast<int>(kFixedLevels.size())) {
    for (TElement* member : plan_->Members(element)) {
      if (member != nullptr) WriteFixedLevel(*member, level + 1);
    }
  }
  WriteLine(Indent() + "</" + kind.element + ">");
  --depth_;
}

const ClassInfo& TExportLHC_XML::StaticClass() {
  // Built once, on first use. Each entry publishes one property under the given name with its
  // getter and setter, and the names are what scripts and the registry see.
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
  // Makes TExportLHC_XML known to the class registry under the name given in `StaticClass`.
  RegisterClass(TExportLHC_XML::StaticClass());
}

}  // namespace lhx::islhc
