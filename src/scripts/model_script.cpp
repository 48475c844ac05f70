/*
 * Turns layer descriptions into model scripts and reads them into map models. TModelScriptCreator
 * routes "name = value" lines into a TModelScript of TLayerScripts with property lists, then in
 * Execute expands each layer's description into PATH children by searching the data directory.
 * TModelByScriptCreator takes such a script as input and, for each existing ".BLK" directory of a
 * vector layer, creates the block reader by class name, configures it from the layer's property
 * lines and the clip rectangle, and gathers the results into TInterpretLayers under one
 * TRectEntity. TModelScriptToDynamicModel splits a script into one script per directory, which
 * TDynamicModel reads lazily, one index at a time; TStringListFromModelScript writes a script back
 * as lines.
 */
#include "scripts/model_script.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/class_registry.h"
#include "framework/list_elements.h"
#include "framework/number_text.h"
#include "framework/object_model.h"
#include "framework/properties.h"
#include "framework/text_utils.h"
#include "framework/value_elements.h"
#include "framework/world.h"
#include "platform/file_system.h"
#include "scripts/command_line.h"

namespace lhx {

namespace {

// Name of every path child that Expand adds and Paths reads; children with other names are left
// alone.
constexpr const char* kPathName = "PATH";

// Directory part (up to and including the last separator) and name part.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  // Both separators count, e.g. "A\B/c.blk" gives "A\B/" and "c.blk", while "c.blk" gives "" and
  // "c.blk".
  size_t last = path.find_last_of("\\/");
  if (last == std::string::npos) return {std::string(), path};
  return {path.substr(0, last + 1), path.substr(last + 1)};
}

// The directory with one trailing separator: "/" for a directory written with "/" only,
// otherwise a backslash.
std::string WithSeparator(const std::string& directory) {
  if (!directory.empty() && (directory.back() == '/' || directory.back() == '\\')) {
    return directory;
  }
  // E.g. "C:\data" becomes "C:\data\", "/home/x" becomes "/home/x/", and a directory mixing both
  // kinds gets a backslash.
  const bool slashes =
      directory.find('/') != std::string::npos && directory.find('\\') == std::string::npos;
  return directory + (slashes ? "/" : "\\");
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  // An empty directory adds no leading separator.
  if (directory.empty()) return name;
  return WithSeparator(directory) + name;
}

}  // namespace

bool IsVectorLayerType(const std::string& name) {
  // Exact, case-sensitive match: "lin" fails here although IsLayerName accepts it.
  return name == "LIN" || name == "PNT" || name == "ARE" || name == "TXT" || name == "LINSYM";
}

bool IsLayerName(const std::string& name) {
  const std::string upper = UpperAscii(name);
  // ELEMENT and RAS are layer names but not vector types, so no blocks are read for them.
  return IsVectorLayerType(upper) || upper == "ELEMENT" || upper == "RAS";
}

bool IsLayerPropertyName(const std::string& name) {
  // Only the first character decides; an empty name is never a property name.
  return !name.empty() && std::string_view("!+-<>@").find(name[0]) != std::string_view::npos;
}

// ---- TInterpretLayer, TModelScript, TLayerScript ----

const ClassInfo& TInterpretLayer::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TInterpretLayer>("TInterpretLayer")
          .String("Path", &TInterpretLayer::GetPath, &TInterpretLayer::SetPath)
          .String("LayerType", &TInterpretLayer::GetLayerType, &TInterpretLayer::SetLayerType)
          .Build();
  return info;
}

const ClassInfo& TModelScript::StaticClass() {
  static const ClassInfo info = ClassBuilder<TModelScript>("TModelScript").Build();
  return info;
}

const ClassInfo& TLayerScript::StaticClass() {
  // GoIntoDirs is not stored because it is derived from the leading "+" of Description, which is
  // stored.
  static const ClassInfo info =
      ClassBuilder<TLayerScript>("TLayerScript")
          .String("Description", &TLayerScript::GetDescription, &TLayerScript::SetDescription)
          .Boolean("GoIntoDirs", &TLayerScript::GetGoIntoDirs, &TLayerScript::SetGoIntoDirs)
          .NotStored()
          .Build();
  return info;
}

void TLayerScript::SetGoIntoDirs(bool on) {
  // The prefix changes only when the state changes, so repeated calls don't stack it; e.g.
  // "LIN\*.BLK" turned on becomes "+LIN\*.BLK".
  if (on && !GetGoIntoDirs()) description_ = "+" + description_;
  if (!on && GetGoIntoDirs()) description_.erase(0, 1);
}

TPropertyList* TLayerScript::Properties(bool create) {
  // An existing list is reused; a new one becomes a child and is tracked through the weak
  // reference.
  if (TPropertyList* list = properties_.Get()) return list;
  if (!create) return nullptr;
  auto* list = new TPropertyList();
  SetNextElement(list);
  properties_ = list;
  return list;
}

void TLayerScript::SetPropertyList(TPropertyList* list) {
  // TModelScriptToDynamicModel uses this to give several layer copies the same list.
  properties_ = list;
  SetNextElement(list);
}

std::vector<std::string> TLayerScript::Paths() {
  std::vector<std::string> paths;
  for (TElement* e : Elements()) {
    // Only TPathElement children named PATH count, in child order.
    if (auto* path = dynamic_cast<TPathElement*>(e); path && path->GetName() == kPathName) {
      paths.push_back(path->Value());
    }
  }
  return paths;
}

void TLayerScript::AddPath(const std::string& path) {
  // Each call appends; duplicate paths are not filtered.
  SetNextElement(new TPathElement(kPathName, path));
}

namespace {

// Adds every entry of `directory` matching `mask` (directories or files), then, when
// `recursive`, searches each sub-directory depth first. `visited` holds the canonical form of
// every directory searched, so a symbolic-link loop is entered once.
void AddMatches(TLayerScript& layer, const std::string& directory, const std::string& mask,
                bool directories, bool recursive, std::set<std::filesystem::path>& visited) {
  // Case is resolved only for listing and canonicalizing; added paths are joined from the given
  // directory string.
  const std::string actual = ResolvePathCase(directory);
  std::error_code error;
  auto canonical = std::filesystem::canonical(platform::ToFsPath(actual), error);
  // A directory that can't be canonicalized, e.g. a missing one, or that was already visited is
  // skipped along with everything below it.
  if (error || !visited.insert(canonical).second) return;
  const auto what = directories ? platform::ListWhat::kDirectories : platform::ListWhat::kFiles;
  for (const std::string& name : platform::ListDirectory(actual, mask, what)) {
    layer.AddPath(JoinPath(directory, name));
  }
  if (!recursive) return;
  // Sub-directories are listed with "*", not the mask, so matches are found at any depth below a
  // non-matching directory.
  for (const std::string& name :
       platform::ListDirectory(actual, "*", platform::ListWhat::kDirectories)) {
    AddMatches(layer, JoinPath(directory, name), mask, directories, true, visited);
  }
}

}  // namespace

void TLayerScript::Expand(const std::string& data_directory) {
  const std::string name = GetName();
  // An ELEMENT description is a class name, not a path, so it gets no PATH children.
  if (name == "ELEMENT") return;
  // Iterates a copy because FreeElement changes the children; removing old paths first lets Expand
  // run again without duplicates.
  for (TElement* e : std::vector<TElement*>(Elements())) {
    if (dynamic_cast<TPathElement*>(e) && e->GetName() == kPathName) FreeElement(e);
  }
  if (description_.empty()) return;
  // Vector layers match directories (the block directories); other types match files.
  const bool directories = IsVectorLayerType(name);
  std::set<std::filesystem::path> visited;
  if (GetGoIntoDirs()) {
    // The "+" is stripped: "+LIN\*.BLK" with data directory "D:\data\" searches "D:\data\LIN\" and
    // every directory below it for "*.BLK".
    auto [dir, mask] = SplitPath(description_.substr(1));
    // A relative directory is appended to the data directory, which must already end in a
    // separator.
    std::string start = dir.empty()                  ? data_directory
                        : IsAbsoluteProgramPath(dir) ? dir
                                                     : data_directory + dir;
    AddMatches(*this, start, mask, directories, true, visited);
    return;
  }
  auto [dir, file] = SplitPath(description_);
  if (!dir.empty() && IsAbsoluteProgramPath(dir)) {
    // An absolute description without "+" is added as it stands, wildcards included.
    AddPath(description_);
    return;
  }
  // Only "*" marks a pattern; a plain name is added relative to the data directory without
  // checking it exists, e.g. "LIN\A.BLK" becomes "D:\data\LIN\A.BLK".
  if (file.find('*') == std::string::npos) {
    AddPath(data_directory + (dir.empty() ? file : description_));
    return;
  }
  std::string start = dir.empty() ? data_directory : data_directory + dir;
  // Without "+", only the named directory is searched.
  AddMatches(*this, start, file, directories, false, visited);
}

// ---- TModelScriptCreator ----

const ClassInfo& TModelScriptCreator::StaticClass() {
  using T = TModelScriptCreator;
  // NextLayer, NextLayerProperty and Layers have no getter: setting them feeds lines in, one after
  // another.
  static const ClassInfo info =
      ClassBuilder<T>("TModelScriptCreator")
          .String("DataDirectory", &T::GetDataDirectory, &T::SetDataDirectory)
          .String("NextLayer", nullptr, &T::SetNextLayer)
          .String("NextLayerProperty", nullptr, &T::SetNextLayerProperty)
          .Object<TStringListElement>("Layers", nullptr, &T::SetLayers)
          .Build();
  return info;
}

void TModelScriptCreator::SetNextLayer(const std::string& text) {
  // The left side of e.g. "LIN = blocks\*.BLK" decides whether this is a layer line, a property
  // line or ignored.
  SplitResult parts = SplitNameValue(text);
  if (parts.left.empty()) return;
  if (IsLayerName(parts.left)) {
    // The script is created by the first layer line; later layers are appended to it.
    TModelScript* script = script_.Get();
    if (script == nullptr) {
      script = new TModelScript();
      script_ = script;
    }
    auto* layer = new TLayerScript();
    layer->SetName(parts.left);
    layer->SetDescription(Trim(parts.right));
    script->SetNextElement(layer);
    // The newest layer receives the property lines that follow.
    layer_ = layer;
    return;
  }
  // A property line before any layer is dropped, since layer_ is still null.
  if (IsLayerPropertyName(parts.left)) SetNextLayerProperty(text);
}

void TModelScriptCreator::SetNextLayerProperty(const std::string& text) {
  SplitResult parts = SplitNameValue(text);
  TLayerScript* layer = layer_.Get();
  if (parts.left.empty() || layer == nullptr) return;
  // The right side is stored without the Trim applied to layer descriptions.
  layer->Properties(true)->SetNextElement(new TStringElement(parts.left, parts.right));
}

void TModelScriptCreator::SetLayers(TElement* list) {
  // Other element types are ignored; each item is rejoined as "name=value" so layer and property
  // lines take the same route as NextLayer.
  auto* strings = dynamic_cast<TStringListElement*>(list);
  if (strings == nullptr) return;
  for (int i = 0; i < strings->GetCount(); ++i) {
    auto* item = dynamic_cast<TStringElement*>(strings->GetElement(i));
    if (item == nullptr) continue;
    SetNextLayer(item->GetName() + "=" + item->GetAsString());
  }
}

void TModelScriptCreator::Execute() {
  TTool::Execute();
  // A string-list input appends its layers after any already set through properties.
  if (auto* list = dynamic_cast<TStringListElement*>(GetInput())) SetLayers(list);
  TModelScript* script = script_.Get();
  if (script == nullptr) return;
  // The separator is added once here, as Expand requires.
  const std::string data_directory = WithSeparator(data_directory_);
  for (TElement* e : std::vector<TElement*>(script->Elements())) {
    auto* layer = dynamic_cast<TLayerScript*>(e);
    if (layer == nullptr) continue;
    try {
      // An exception from one layer doesn't stop the expansion of later layers.
      layer->Expand(data_directory);
    } catch (const std::exception&) {
      // The paths found so far stay.
    }
  }
  SetOutput(script);
  // After this the destructor no longer deletes the script.
  handed_out_ = true;
}

TModelScriptCreator::~TModelScriptCreator() {
  // A script that was never handed out as output belongs to nobody else.
  TModelScript* script = script_.Get();
  if (script != nullptr && !handed_out_ && script->HasNoOwner()) delete script;
}

// ---- TModelByScriptCreator ----

const ClassInfo& TModelByScriptCreator::StaticClass() {
  using T = TModelByScriptCreator;
  // Delta, Width and Height act on the current rectangle, so order matters: MinX=10 then Width=5
  // gives MaxX=15, while Width first gives MaxX=5 and MinX then moves only the minimum.
  static const ClassInfo info =
      ClassBuilder<T>("TModelByScriptCreator")
          .Float("MinX", &T::GetMinX, &T::SetMinX)
          .Float("MinY", &T::GetMinY, &T::SetMinY)
          .Float("MaxX", &T::GetMaxX, &T::SetMaxX)
          .Float("MaxY", &T::GetMaxY, &T::SetMaxY)
          .Float("DeltaX", nullptr, &T::SetDeltaX)
          .Float("DeltaY", nullptr, &T::SetDeltaY)
          .Float("Width", nullptr, &T::SetWidth)
          .Float("Height", nullptr, &T::SetHeight)
          .Float("CenterX", &T::GetCenterX)
          .NotStored()
          .Float("CenterY", &T::GetCenterY)
          .NotStored()
          .Boolean("CutLayer", &T::GetCutLayer, &T::SetCutLayer)
          .Object<TElement>("OnNewObject", &T::GetOnNewObject, &T::SetOnNewObject)
          .NotStored()
          .Build();
  return info;
}

bool ReadBlockRectangle(const std::string& block_directory, double& min_x, double& min_y,
                        double& max_x, double& max_y) {
  const std::string info = ResolvePathCase(JoinPath(block_directory, "INFO.TXT"));
  std::ifstream in(platform::ToFsPath(info), std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    SplitResult parts = SplitNameValue(line);
    // Only the first such line is used; the function returns on it whatever its numbers.
    if (UpperAscii(parts.left) != "OPSANYOBDELNIKBLOKU") continue;
    double v[4] = {0, 0, 0, 0};
    std::istringstream numbers(parts.right);
    std::string word;
    // Up to four words are read; a word that neither parser accepts leaves 0 in its slot.
    for (int i = 0; i < 4 && numbers >> word; ++i) {
      double value = 0;
      if (TryTextToFloat(CommaToDot(word), value) || ParseFixedFloat(word, value)) v[i] = value;
    }
    // An all-zero rectangle counts as none.
    if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) return false;
    // Maximum and minimum of each coordinate, negated: the negated maximum is the minimum.
    min_x = std::min(-v[0], -v[2]);
    max_x = std::max(-v[0], -v[2]);
    min_y = std::min(-v[1], -v[3]);
    max_y = std::max(-v[1], -v[3]);
    return true;
  }
  return false;
}

TElement* TModelByScriptCreator::ReadBlock(const std::string& path, TLayerScript& layer) {
  // A block is skipped only when its rectangle is known and lies wholly outside the clip; a block
  // without a readable rectangle is always read.
  if (ClipInUse()) {
    double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    if (ReadBlockRectangle(path, bx0, by0, bx1, by1)) {
      // Touching edges count as meeting: clip x 10 to 20 and block x 20 to 30 give 20 <= 20, so
      // the block is read.
      const bool meets = bx0 <= max_x_ && bx1 >= min_x_ && by0 <= max_y_ && by1 >= min_y_;
      if (!meets) return nullptr;
    }
  }
  // The unique_ptr frees the reader on every return, after its output has been taken.
  std::unique_ptr<TElement> created(CreateByClassName(block_reader::kClassName));
  auto* reader = dynamic_cast<TTool*>(created.get());
  // A class name that yields nothing, or a class that is not a TTool, means nothing is read.
  if (reader == nullptr) return nullptr;
  reader->SetPropertyText(block_reader::kBlockName, path);
  TPropertyList* properties = layer.Properties(false);
  if (properties != nullptr) {
    for (int i = 0; i < properties->GetCount(); ++i) {
      auto* item = dynamic_cast<TStringElement*>(properties->GetElement(i));
      if (item == nullptr) continue;
      const std::string name = item->GetName();
      // Only the first "!" or "-" line sets KindFilter, and its whole name=value text is passed.
      if (name[0] == '!' || name[0] == '-') {
        reader->SetPropertyText(block_reader::kKindFilter, item->GetNameIsValue());
        break;
      }
    }
    for (int i = 0; i < properties->GetCount(); ++i) {
      auto* item = dynamic_cast<TStringElement*>(properties->GetElement(i));
      if (item != nullptr && item->GetName()[0] == '@') {
        reader->SetPropertyText(item->GetName().substr(1), item->GetAsString());
      }
    }
  }
  if (TElement* notify = GetOnNewObject()) {
    SetObjectProperty(*reader, block_reader::kOnNewObject, notify);
  }
  if (ClipInUse() && cut_layer_) {
    reader->SetPropertyText(block_reader::kClipMinX, FloatToText(min_x_));
    reader->SetPropertyText(block_reader::kClipMinY, FloatToText(min_y_));
    reader->SetPropertyText(block_reader::kClipMaxX, FloatToText(max_x_));
    reader->SetPropertyText(block_reader::kClipMaxY, FloatToText(max_y_));
  }
  reader->SetPropertyText(block_reader::kLayerType, layer.GetName());
  reader->Execute();
  TElement* string = reader->GetOutput();
  if (string == nullptr) return nullptr;
  // The string must outlive the reader: a reader that holds it as a child lets it go.
  if (auto* entity = dynamic_cast<TEntity*>(reader); entity && entity->IndexOf(string) >= 0) {
    entity->SetElementToRemove(string);
  }
  // Every property line, not only "@" ones, is copied onto the result with a leading "@" dropped:
  // "@Color=3" sets Color and "!Kind=1,2" sets "!Kind".
  if (properties != nullptr) {
    for (int i = 0; i < properties->GetCount(); ++i) {
      auto* item = dynamic_cast<TStringElement*>(properties->GetElement(i));
      if (item == nullptr) continue;
      std::string name = item->GetName();
      if (name[0] == '@') name.erase(0, 1);
      string->SetPropertyText(name, item->GetAsString());
    }
  }
  return string;
}

void TModelByScriptCreator::Execute() {
  TTool::Execute();
  auto* script = dynamic_cast<TModelScript*>(GetInput());
  // An existing output is reused and not cleared, so a repeated Execute adds to it.
  auto* output = dynamic_cast<TRectEntity*>(GetOutput());
  if (output == nullptr) {
    output = new TRectEntity();
    SetOutput(output);
  }
  // Without a script input the output is empty, or stays as it was.
  if (script == nullptr) return;
  for (TElement* e : std::vector<TElement*>(script->Elements())) {
    auto* layer = dynamic_cast<TLayerScript*>(e);
    if (layer == nullptr) continue;
    const std::string type = layer->GetName();
    if (type == "ELEMENT") {
      // The description is a class name; a name that yields no element skips the layer.
      TElement* element = CreateByClassName(layer->GetDescription());
      if (element == nullptr) continue;
      if (TPropertyList* properties = layer->Properties(false)) {
        for (int i = 0; i < properties->GetCount(); ++i) {
          auto* item = dynamic_cast<TStringElement*>(properties->GetElement(i));
          if (item == nullptr) continue;
          std::string name = item->GetName();
          if (name[0] == '@') name.erase(0, 1);
          element->SetPropertyText(name, item->GetAsString());
        }
      }
      AddWithExtent(*output, element);
      continue;
    }
    // An interpret layer is created only once a block yields a result, so layers that read nothing
    // add nothing.
    TInterpretLayer* interpret = nullptr;
    for (const std::string& path : layer->Paths()) {
      if (!IsVectorLayerType(type)) continue;
      const std::string actual = ResolvePathCase(path);
      if (!platform::DirectoryExists(actual)) continue;
      // A trailing backslash is removed first, so "X\A.blk\" gives "A.blk"; the extension is
      // compared in upper case.
      const std::string base = SplitPath(WithoutBackslash(actual)).second;
      const size_t dot = base.rfind('.');
      if (dot == std::string::npos || UpperAscii(base.substr(dot)) != ".BLK") continue;
      TElement* result = ReadBlock(actual, *layer);
      if (result == nullptr) continue;
      if (interpret == nullptr) interpret = new TInterpretLayer();
      AddWithExtent(*interpret, result);
    }
    if (interpret == nullptr) continue;
    // E.g. the description "+LIN\*.BLK" names the interpret layer "*.BLK".
    std::string file_name = layer->GetDescription();
    if (size_t last = file_name.find_last_of("\\/"); last != std::string::npos) {
      file_name = file_name.substr(last + 1);
    }
    interpret->SetName(file_name);
    interpret->SetPath(layer->GetDescription());
    interpret->SetLayerType(type);
    AddWithExtent(*output, interpret);
  }
}

// ---- TDynamicModel ----

const ClassInfo& TDynamicModel::StaticClass() {
  using T = TDynamicModel;
  // ActualModel is not stored because GetElement rebuilds it on demand.
  static const ClassInfo info =
      ClassBuilder<T>("TDynamicModel")
          .Object<TElement>("ActualModel", &T::GetActualModel, &T::SetActualModel)
          .NotStored()
          .Integer("ActualIndex", &T::GetActualIndex, &T::SetActualIndex)
          .Boolean("Active", &T::GetActive, &T::SetActive)
          .Build();
  return info;
}

TDynamicModel::~TDynamicModel() {
  FreeActualModel();
}

void TDynamicModel::FreeActualModel() {
  TElement* model = actual_model_.Get();
  // The reference is cleared before deleting; a model with an owner is only dropped, not deleted.
  actual_model_ = nullptr;
  if (model != nullptr && model->HasNoOwner()) delete model;
  if (TWorld* world = World()) {
    TObjectModel* object_model = world->GetObjectModel();
    // The object model's "TRegister" element is freed whenever the actual model is released.
    if (TElement* block_register = object_model->FindElementByName("TRegister")) {
      object_model->FreeElement(block_register);
    }
  }
}

TElement* TDynamicModel::GetElement(int index) {
  if (!active_) return TOwnerEntity::GetElement(index);
  // One model is cached: a new index frees the old one and rebuilds; actual_index_ starts at -1,
  // so the first access always builds.
  if (index != actual_index_) {
    FreeActualModel();
    // A child that is not a script gives a null input, and the creator then outputs an empty
    // TRectEntity.
    auto* script = dynamic_cast<TModelScript*>(TOwnerEntity::GetElement(index));
    TModelByScriptCreator creator;
    creator.SetInput(script);
    creator.Execute();
    actual_model_ = creator.GetOutput();
    actual_index_ = index;
  }
  return actual_model_.Get();
}

// ---- TStringListFromModelScript ----

const ClassInfo& TStringListFromModelScript::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TStringListFromModelScript>("TStringListFromModelScript").Build();
  return info;
}

void TStringListFromModelScript::Execute() {
  // Each call makes a new list; an input that is not a model script yields an empty one.
  auto* lines = new TStringListElement();
  lines_ = lines;
  SetOutput(lines);
  if (dynamic_cast<TModelScript*>(GetInput()) == nullptr) return;
  TRecursor::Execute();
  // Output is set again after the recursion, so the list ends up as the output.
  SetOutput(lines);
}

bool TStringListFromModelScript::QProcessBefore(TElement* element) {
  if (dynamic_cast<TLayerScript*>(element) != nullptr) return true;
  // PATH children are excluded, tested before the string case.
  if (dynamic_cast<TPathElement*>(element) != nullptr) return false;
  return dynamic_cast<TStringElement*>(element) != nullptr;
}

void TStringListFromModelScript::Process(TElement* element) {
  TStringListElement* lines = lines_.Get();
  if (lines == nullptr) return;
  if (auto* layer = dynamic_cast<TLayerScript*>(element)) {
    // A layer is written as "NAME=description", a property item as its name=value text.
    lines->SetNextNameIsValue(layer->GetName() + "=" + layer->GetDescription());
  } else if (auto* item = dynamic_cast<TStringElement*>(element)) {
    lines->SetNextNameIsValue(item->GetNameIsValue());
  }
}

// ---- TModelScriptToDynamicModel ----

const ClassInfo& TModelScriptToDynamicModel::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TModelScriptToDynamicModel>("TModelScriptToDynamicModel").Build();
  return info;
}

void TModelScriptToDynamicModel::Execute() {
  TTool::Execute();
  auto* script = dynamic_cast<TModelScript*>(GetInput());
  auto* model = dynamic_cast<TDynamicModel*>(GetOutput());
  if (model == nullptr) {
    model = new TDynamicModel();
    SetOutput(model);
  }
  // Inactive, GetElement returns the per-directory scripts themselves instead of building models.
  model->SetActive(false);
  if (script == nullptr) return;
  for (TElement* e : std::vector<TElement*>(script->Elements())) {
    auto* layer = dynamic_cast<TLayerScript*>(e);
    if (layer == nullptr) continue;
    for (const std::string& path : layer->Paths()) {
      auto [dir, file] = SplitPath(path);
      // E.g. "D:\data\LIN\A.BLK" goes under "D:\data\LIN\"; a path without a separator names its
      // own script.
      const std::string directory = WithBackslash(dir.empty() ? path : dir);
      // Scripts are found by directory name, so paths from several layers in one directory collect
      // in one script.
      auto* target = dynamic_cast<TModelScript*>(model->FindElementByName(directory));
      if (target == nullptr) {
        target = new TModelScript();
        target->SetName(directory);
        model->SetNextElement(target);
      }
      auto* copy = new TLayerScript();
      copy->SetName(layer->GetName());
      copy->SetDescription(layer->GetDescription());
      // Each path becomes its own layer copy with the original's name and description.
      copy->AddPath(path);
      // Copies share the original's property list instead of copying it.
      if (TPropertyList* properties = layer->Properties(false)) copy->SetPropertyList(properties);
      target->SetNextElement(copy);
    }
  }
}

}  // namespace lhx
