// Model scripts: which map data to read. A layer description (a string list of
// "name = value" items: layer lines LIN, ARE, PNT, TXT, LINSYM, ELEMENT, RAS and the property
// lines "!", "+", "-", "<", ">", "@" under them) becomes a TModelScript of TLayerScripts whose
// descriptions are expanded into the block directories they name; TModelByScriptCreator
// reads those blocks with the map's block reader, created by class name.
//
// Beyond the Part: "/" begins an absolute path as well as a drive or "\"; file and directory
// names are matched without regard to case; the "+" search keeps the set of directories it
// has visited, so symbolic-link loops are entered once.
//
// The block reader contract (the class lives in vector_import/, which this layer never
// links): a TTool registered as "TVortaBlokReader" with the published properties
//   BlockName (String)  the block directory, set first;
//   KindFilter (String) the layer's first "!" or "-" line as "!Name=1,2" / "-Name=3";
//   OnNewObject (class) the new-object notification, when one is set;
//   ClipMinX, ClipMinY, ClipMaxX, ClipMaxY (Float) the clip rectangle, set only when the
//                        rectangle is in use and CutLayer is true;
//   LayerType (String)  "LIN", "PNT", "ARE", "TXT" or "LINSYM", set last;
// plus every "@" property line set by name. Execute reads that type; the output (not owned
// by the reader, which is freed afterwards) is the string of elements read, or null.
#pragma once

#include <string>

#include "framework/recursor.h"
#include "framework/tool.h"
#include "geometry/rect_entity.h"

namespace lhx {

class TPropertyList;
class TStringListElement;

namespace block_reader {
inline constexpr const char* kClassName = "TVortaBlokReader";
inline constexpr const char* kBlockName = "BlockName";
inline constexpr const char* kKindFilter = "KindFilter";
inline constexpr const char* kOnNewObject = "OnNewObject";
inline constexpr const char* kLayerType = "LayerType";
inline constexpr const char* kClipMinX = "ClipMinX";
inline constexpr const char* kClipMinY = "ClipMinY";
inline constexpr const char* kClipMaxX = "ClipMaxX";
inline constexpr const char* kClipMaxY = "ClipMaxY";
}  // namespace block_reader

// The layer types that are read from block directories.
bool IsVectorLayerType(const std::string& name);
// The layer types of a layer description (compared without regard to case).
bool IsLayerName(const std::string& name);
// A property line's name begins with "!", "+", "-", "<", ">" or "@".
bool IsLayerPropertyName(const std::string& name);

// One layer read: the strings of elements of all the layer's paths.
class TInterpretLayer : public TRectEntity {
  LHX_ELEMENT_CLASS(TInterpretLayer, TRectEntity)

 public:
  using TRectEntity::TRectEntity;
  const std::string& GetPath() const { return path_; }
  void SetPath(const std::string& path) { path_ = path; }
  const std::string& GetLayerType() const { return layer_type_; }
  void SetLayerType(const std::string& type) { layer_type_ = type; }

 private:
  std::string path_;
  std::string layer_type_;
};

class TModelScript : public TRectEntity {
  LHX_ELEMENT_CLASS(TModelScript, TRectEntity)
};

class TLayerScript : public TRectEntity {
  LHX_ELEMENT_CLASS(TLayerScript, TRectEntity)

 public:
  const std::string& GetDescription() const { return description_; }
  void SetDescription(const std::string& description) { description_ = description; }
  bool GetGoIntoDirs() const { return !description_.empty() && description_[0] == '+'; }
  void SetGoIntoDirs(bool on);
  // The property list child, created on first use; null when there is none and !create.
  TPropertyList* Properties(bool create);
  void SetPropertyList(TPropertyList* list);
  // The values of the "PATH" children, in order.
  std::vector<std::string> Paths();
  void AddPath(const std::string& path);
  // Expands the description against the data directory (ending in a separator).
  void Expand(const std::string& data_directory);

 private:
  std::string description_;
  WeakRef<TPropertyList> properties_;
};

class TModelScriptCreator : public TTool {
  LHX_ELEMENT_CLASS(TModelScriptCreator, TTool)

 public:
  ~TModelScriptCreator() override;
  const std::string& GetDataDirectory() const { return data_directory_; }
  void SetDataDirectory(const std::string& directory) { data_directory_ = directory; }
  void SetNextLayer(const std::string& text);
  void SetNextLayerProperty(const std::string& text);
  void SetLayers(TElement* list);
  TModelScript* Script() const { return script_.Get(); }
  void Execute() override;

 private:
  std::string data_directory_;
  WeakRef<TModelScript> script_;
  WeakRef<TLayerScript> layer_;
  bool handed_out_ = false;
};

class TModelByScriptCreator : public TTool {
  LHX_ELEMENT_CLASS(TModelByScriptCreator, TTool)

 public:
  double GetMinX() const { return min_x_; }
  double GetMinY() const { return min_y_; }
  double GetMaxX() const { return max_x_; }
  double GetMaxY() const { return max_y_; }
  void SetMinX(double v) { min_x_ = v; }
  void SetMinY(double v) { min_y_ = v; }
  void SetMaxX(double v) { max_x_ = v; }
  void SetMaxY(double v) { max_y_ = v; }
  void SetDeltaX(double d) { min_x_ += d, max_x_ += d; }
  void SetDeltaY(double d) { min_y_ += d, max_y_ += d; }
  void SetWidth(double w) { max_x_ = min_x_ + w; }
  void SetHeight(double h) { max_y_ = min_y_ + h; }
  double GetCenterX() const { return (min_x_ + max_x_) / 2; }
  double GetCenterY() const { return (min_y_ + max_y_) / 2; }
  bool GetCutLayer() const { return cut_layer_; }
  void SetCutLayer(bool on) { cut_layer_ = on; }
  TElement* GetOnNewObject() const { return on_new_object_.Get(); }
  void SetOnNewObject(TElement* e) { on_new_object_ = e; }
  bool ClipInUse() const { return min_x_ != 0 && min_y_ != 0 && max_x_ != 0 && max_y_ != 0; }

  void Execute() override;
  // Reads one block directory as the layer type; null when nothing was read.
  TElement* ReadBlock(const std::string& path, TLayerScript& layer);

 private:
  double min_x_ = 0, min_y_ = 0, max_x_ = 0, max_y_ = 0;
  bool cut_layer_ = false;
  WeakRef<TElement> on_new_object_;
};

// The enclosing rectangle of a block from its INFO.TXT (OPSANYOBDELNIKBLOKU, the four numbers
// negated); false when it is missing, unreadable or all zero.
bool ReadBlockRectangle(const std::string& block_directory, double& min_x, double& min_y,
                        double& max_x, double& max_y);

class TDynamicModel : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TDynamicModel, TOwnerEntity)

 public:
  ~TDynamicModel() override;
  TElement* GetActualModel() const { return actual_model_.Get(); }
  void SetActualModel(TElement* model) { actual_model_ = model; }
  int GetActualIndex() const { return actual_index_; }
  void SetActualIndex(int index) { actual_index_ = index; }
  bool GetActive() const { return active_; }
  void SetActive(bool on) { active_ = on; }
  // While active: the model read for layer `index`.
  TElement* GetElement(int index) override;

 private:
  void FreeActualModel();
  WeakRef<TElement> actual_model_;
  int actual_index_ = -1;
  bool active_ = false;
};

class TStringListFromModelScript : public TRecursor {
  LHX_ELEMENT_CLASS(TStringListFromModelScript, TRecursor)

 public:
  void Execute() override;
  bool QProcessBefore(TElement* element) override;
  void Process(TElement* element) override;

 private:
  WeakRef<TStringListElement> lines_;
};

class TModelScriptToDynamicModel : public TTool {
  LHX_ELEMENT_CLASS(TModelScriptToDynamicModel, TTool)

 public:
  void Execute() override;
};

}  // namespace lhx
