// The readers of Vorta block directories. A TVortaBlokReader is created for a
// block directory (BlockName) and reads one layer at a time: points ("PNT"), lines ("LIN"),
// line symbols ("LINSYM"), areas with their holes ("ARE") and texts ("TXT"). Each answers a
// string of elements named block + " " + type with the properties BlockName and TYPE; the
// caller owns it. Objects read are remembered per block in the block register (the object
// model's "TRegister", or the reader's own register without a world), so lines shared by
// areas and parent areas are made once.
//
// Scripts create readers by class name and drive them by published properties: set
// BlockName, LayerType and any reader property ("@" lines), call Execute, take GetOutput.
//
// Mended faults of the original: a parent cycle (A → B → A) is reported instead of
// recursing for ever; link walks and hole walks stop after 10000 steps with a report;
// coordinate indexes outside TN.CRD skip the line with a report; the start-line search uses
// an index of lines by area built once per block, so reading is linear in the map's size;
// lines with flag bit 2 or 3 are left out of the line layer but still bound their areas.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/tool.h"
#include "geometry/poly_elements.h"

namespace lhx {

// An axis-parallel rectangle in model coordinates.
struct VortaRect {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

class TVortaBlockRegister;
class TVortaRegister;

// How layer conditions are evaluated: true keeps the object. It throws when the
// condition cannot be processed. The scripts library installs it at start-up.
using VortaConditionEvaluator = std::function<bool(const std::string& condition, TElement& object)>;
void SetVortaConditionEvaluator(VortaConditionEvaluator evaluator);

// Shared settings of every reader.
class TVortaManipulator : public TTool {
  LHX_ELEMENT_CLASS(TVortaManipulator, TTool)

 public:
  TVortaManipulator();
  ~TVortaManipulator() override;

  double GetMinSize() const { return min_size_; }
  void SetMinSize(double v) { min_size_ = v; }
  const std::string& GetCondition() const { return condition_; }
  void SetCondition(const std::string& v) { condition_ = v; }
  const std::string& GetBlockName() const { return block_name_; }
  virtual void SetBlockName(const std::string& v);

  // The kind filter as a script line: "!Druh=12,13" passes the listed values, "-Druh=1"
  // all others. Empty: no filter.
  const std::string& GetKindFilter() const { return kind_filter_text_; }
  void SetKindFilter(const std::string& line);
  // Clip rectangle in model coordinates; in use once set with a valid rectangle.
  void SetClipRect(double min_x, double min_y, double max_x, double max_y);
  void ClearClipRect() { clip_ = false; }
  bool HasClipRect() const { return clip_; }
  const VortaRect& ClipRect() const { return clip_rect_; }
  // -1: no override.
  int GetBarva() const { return barva_; }
  void SetBarva(int v) { barva_ = v; }
  int GetZnacka() const { return znacka_; }
  void SetZnacka(int v) { znacka_ = v; }
  bool GetAreaBoundaries() const { return boundaries_only_; }
  void SetAreaBoundaries(bool v) { boundaries_only_ = v; }
  // Called for every object made; the OnNewObject element also receives message 57 with
  // the object as data.
  std::function<void(TElement&)> on_new_object;
  TElement* GetOnNewObject() const { return on_new_object_receiver_.Get(); }
  void SetOnNewObject(TElement* e) { on_new_object_receiver_ = e; }

  // Every report made, in order (also posted as protocol texts).
  const std::vector<std::string>& Messages() const { return messages_; }

 protected:
  friend class VortaBlockReading;
  void Report(const std::string& text);
  bool ClipMeets(double min_x, double min_y, double max_x, double max_y) const;

  double min_size_ = 0;
  std::string condition_;
  std::string block_name_;
  std::string kind_filter_text_;
  bool kind_filter_ = false;
  bool kind_filter_exclude_ = false;
  std::string kind_filter_property_;
  std::set<long long> kind_filter_values_;
  bool clip_ = false;
  VortaRect clip_rect_;
  double clip_values_[4] = {0, 0, 0, 0};
  int barva_ = -1;
  int znacka_ = -1;
  bool boundaries_only_ = false;
  WeakRef<TElement> on_new_object_receiver_;
  std::vector<std::string> messages_;
};

class VortaBlockReading;

// Adds the record file and its record size.
class TVortaReader : public TVortaManipulator {
  LHX_ELEMENT_CLASS(TVortaReader, TVortaManipulator)

 public:
  TVortaReader();
  ~TVortaReader() override;
  int GetRecordSize() const { return record_size_; }
  int GetRecordCount();

 protected:
  // The block's files and register, made on first use.
  VortaBlockReading& Reading();
  int record_size_ = 0;
  std::string file_name_;

 private:
  std::unique_ptr<VortaBlockReading> reading_;
};

// Opens the file of its object type in the block directory.
class TVortaObjectReader : public TVortaReader {
  LHX_ELEMENT_CLASS(TVortaObjectReader, TVortaReader)

 public:
  void SetBlockName(const std::string& v) override;
  // Reads the layer of this reader's type into the output (owned by the caller).
  void Execute() override;

 protected:
  virtual TSpaceEntity* ReadLayer() { return nullptr; }
};

class TVortaCoordReader : public TVortaObjectReader {
  LHX_ELEMENT_CLASS(TVortaCoordReader, TVortaObjectReader)

 public:
  TVortaCoordReader();
  // Coordinate i, transformed into the model; false beyond the file.
  bool Coordinate(int index, double& x, double& y);
};

class TVortaLinReader : public TVortaObjectReader {
  LHX_ELEMENT_CLASS(TVortaLinReader, TVortaObjectReader)

 public:
  TVortaLinReader();

 protected:
  TSpaceEntity* ReadLayer() override;
};

class TVortaAreaBoundaryReader : public TVortaObjectReader {
  LHX_ELEMENT_CLASS(TVortaAreaBoundaryReader, TVortaObjectReader)

 public:
  TVortaAreaBoundaryReader();

 protected:
  TSpaceEntity* ReadLayer() override;
};

class TVortaAreaReader : public TVortaObjectReader {
  LHX_ELEMENT_CLASS(TVortaAreaReader, TVortaObjectReader)

 public:
  TVortaAreaReader();

 protected:
  TSpaceEntity* ReadLayer() override;
};

class TVortaPointReader : public TVortaObjectReader {
  LHX_ELEMENT_CLASS(TVortaPointReader, TVortaObjectReader)

 public:
  TVortaPointReader();

 protected:
  TSpaceEntity* ReadLayer() override;
};

class TVortaTextReader : public TVortaObjectReader {
  LHX_ELEMENT_CLASS(TVortaTextReader, TVortaObjectReader)

 public:
  TVortaTextReader();

 protected:
  TSpaceEntity* ReadLayer() override;
};

// INFO.TXT of the block: its rectangle (in model coordinates) and the texts' code page.
class TVortaBlokInfoReader : public TVortaManipulator {
  LHX_ELEMENT_CLASS(TVortaBlokInfoReader, TVortaManipulator)

 public:
  void Execute() override;
  bool GetHasRect() const { return has_rect_; }
  const VortaRect& BlockRect() const { return rect_; }
  int GetCodePage() const { return code_page_; }

 private:
  bool has_rect_ = false;
  VortaRect rect_;
  int code_page_ = 0;
};

// Reads a whole block, one layer at a time.
class TVortaBlokReader : public TVortaReader {
  LHX_ELEMENT_CLASS(TVortaBlokReader, TVortaReader)

 public:
  TSpaceEntity* ReadPoints();
  TSpaceEntity* ReadLines();
  TSpaceEntity* ReadLineSymbols();
  TSpaceEntity* ReadAreas();
  TSpaceEntity* ReadTexts();
  // "PNT", "LIN", "LINSYM", "ARE" or "TXT"; anything else reads nothing.
  TSpaceEntity* ReadLayer(const std::string& type);

  const std::string& GetLayerType() const { return layer_type_; }
  void SetLayerType(const std::string& v) { layer_type_ = v; }
  // Reads LayerType into the output (owned by the caller).
  void Execute() override;

 private:
  std::string layer_type_;
};

}  // namespace lhx
