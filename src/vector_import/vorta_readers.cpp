/*
 * Reads one block of record files (coordinates, lines, areas, points and texts) into layers of
 * space entities. VortaBlockReading loads each record file on first use, maps raw coordinates to
 * model coordinates through the world's coordinate system or by negation, and keeps the built
 * elements in per-block registers so that an element found again by its record index is reused.
 * Each layer method calls Prepare, sets the current layer, walks the records, drops those outside
 * the clip or rejected by the kind filter or condition, and adds the rest. Areas are built by
 * following the next-line links of the lines around them, and each area reads its parent first and
 * is attached to it as a hole. TVortaManipulator holds the settings and collected messages, and
 * each reader class owns one lazily created reading and calls one of its layer methods.
 */
#include "vector_import/vorta_readers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "framework/coordinate_system.h"
#include "framework/kasor_message.h"
#include "framework/world.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "vector_import/block_files.h"
#include "vector_import/vorta_props.h"

namespace lhx {

using platform::W;
using namespace vector_import;

namespace {

// The walk cap stops ring walks and parent searches on link chains that never close; the depth cap
// bounds the recursion of ReadArea through parent areas.
constexpr int kMaxWalkSteps = 10000;
constexpr int kMaxParentDepth = 1000;
constexpr double kPi = 3.14159265358979323846;

// A function-local static, so the evaluator exists on first use and is shared by every reading in
// the program.
VortaConditionEvaluator& ConditionEvaluator() {
  static VortaConditionEvaluator evaluator;
  return evaluator;
}

std::string Num(long long n) {
  return std::to_string(n);
}

// Only spaces are trimmed here; strtoll itself also skips other leading whitespace and takes a
// sign. The whole rest must be digits: " 12 " gives 12, "+5" gives 5, "12a" gives nothing. Empty
// or all-space text gives nothing, and a value out of range sets errno and also gives nothing.
std::optional<long long> ParseInteger(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b == e) return std::nullopt;
  const std::string t = text.substr(b, e - b);
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(t.c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || errno != 0) return std::nullopt;
  return v;
}

}  // namespace

// Replaces the shared evaluator, so every later call of Accept in any reading uses the new one.
void SetVortaConditionEvaluator(VortaConditionEvaluator evaluator) {
  ConditionEvaluator() = std::move(evaluator);
}

// ---- the reading of one block ----

class VortaBlockReading {
 public:
  // Keeps only a reference to the settings, so the manipulator must outlive this object.
  explicit VortaBlockReading(TVortaManipulator& settings) : s_(settings) {}
  // Only a register this object created itself is deleted; a register owned by the world is left
  // alone.
  ~VortaBlockReading() { delete own_register_; }

  TSpaceEntity* Points();
  TSpaceEntity* Lines();
  TSpaceEntity* LineSymbols();
  TSpaceEntity* Areas();
  TSpaceEntity* Texts();
  const BlockInfo& Info();
  int Count(const char* file);
  bool Coordinate(int index, double& x, double& y);

 private:
  // One line of a ring and its direction: forward is true when the ring's area is the line's left
  // area, as FindStartLine sets it, and the area on the other side is then the line's right area.
  struct Step {
    int line;
    bool forward;
  };

  const std::string& Block() const { return s_.block_name_; }
  // A file that cannot be read leaves the slot empty, so each later call tries to read it again
  // and returns nullptr again.
  RecordFile* File(std::optional<RecordFile>& slot, const char* name, size_t size);
  RecordFile* Crd() { return File(crd_, "TN.CRD", kCrdRecordSize); }
  RecordFile* Lin() { return File(lin_, "TN.LIN", kLinRecordSize); }
  RecordFile* Are() { return File(are_, "TN.ARE", kAreRecordSize); }
  RecordFile* Pnt() { return File(pnt_, "TN.PNT", kPntRecordSize); }
  RecordFile* Tbx() { return File(tbx_, "TN.TBX", kTbxRecordSize); }
  TVortaObjectRegister* Register(char letter);
  void Prepare();
  void ToModel(double c1, double c2, double& x, double& y) const;
  bool RectMeetsClip(const RecordRect& r) const;
  void Progress(int index);
  template <class S>
  S* NewString(const char* type);
  // Kind filter, condition and notification; true keeps the object.
  bool Accept(TSpaceEntity& object, char layer_letter);
  void ApplyOverrides(TSpaceEntity& object);
  void AddToString(TSpaceEntity* object);

  TPolyLineElement* LineElement(int index);
  TAreaElement* ReadArea(int index, int depth);
  bool FindStartLine(const AreRecord& rec, Step& start);
  bool WalkRing(Step start, int area_no, std::vector<Step>& steps);
  bool NextStep(Step& step, int area_no);
  TAreaElement* BuildRing(const std::vector<Step>& steps, int area_no);
  void AttachHole(TAreaElement& parent, TAreaElement& child, Step start, int child_no,
                  int parent_no);
  int AreaIndexOfNumber(int number);
  bool AreaUsable(int number);
  void FinishArea(int index, TAreaElement* area);

  // Settings, clip and message list of the manipulator that owns this reading.
  TVortaManipulator& s_;
  std::optional<RecordFile> crd_, lin_, are_, pnt_, tbx_;
  std::optional<BlockInfo> info_;
  TVortaRegister* own_register_ = nullptr;
  // Resolved once in Register and held weakly, so a register that goes away is looked up again.
  WeakRef<TVortaBlockRegister> block_register_;
  WeakRef<TWCS> wcs_;
  bool wcs_checked_ = false;
  TSpaceEntity* string_ = nullptr;  // the layer being read
  // Serials of the objects already added to the current layer; cleared by Prepare.
  std::unordered_set<uint64_t> in_string_;
  // Record index of an area mapped to the result of Accept, so each area is filtered and notified
  // once per layer read.
  std::unordered_map<int, bool> area_decided_;
  // Record indexes of the areas on the current chain of ReadArea calls, used to catch parents that
  // are also descendants.
  std::unordered_set<int> in_progress_;
  // Built on first need: area number mapped to the lowest-indexed non-deleted line that borders it
  // on either side.
  std::optional<std::unordered_map<int32_t, int32_t>> first_line_of_area_;
  // Built on first need: area number mapped to its record index; for duplicate numbers the first
  // index is kept, because emplace does not overwrite.
  std::optional<std::unordered_map<int32_t, int32_t>> area_index_of_number_;
};

RecordFile* VortaBlockReading::File(std::optional<RecordFile>& slot, const char* name,
                                    size_t size) {
  if (!slot) {
    std::optional<std::string> bytes = ReadBlockFile(Block(), name);
    if (!bytes) return nullptr;
    slot = RecordFile(std::move(*bytes), size);
  }
  return &*slot;
}

int VortaBlockReading::Count(const char* file) {
  const std::string f = file;
  // Any other name gives nullptr and so a count of 0, the same as a file that is missing.
  RecordFile* r = f == "TN.CRD"   ? Crd()
                  : f == "TN.LIN" ? Lin()
                  : f == "TN.ARE" ? Are()
                  : f == "TN.PNT" ? Pnt()
                  : f == "TN.TBX" ? Tbx()
                                  : nullptr;
  return r == nullptr ? 0 : r->Count();
}

const BlockInfo& VortaBlockReading::Info() {
  // A missing INFO.TXT yields a default BlockInfo, which is cached too, so the file is not tried
  // again.
  if (!info_) {
    std::optional<std::string> text = ReadBlockFile(Block(), "INFO.TXT");
    info_ = text ? ParseBlockInfo(*text) : BlockInfo{};
  }
  return *info_;
}

TVortaObjectRegister* VortaBlockReading::Register(char letter) {
  // The world's register is preferred; only without one is a private register created, and it is
  // reused for the rest of this reading.
  TVortaBlockRegister* block = block_register_.Get();
  if (block == nullptr) {
    TVortaRegister* registers = WorldVortaRegister();
    if (registers == nullptr) {
      if (own_register_ == nullptr) own_register_ = new TVortaRegister();
      registers = own_register_;
    }
    block = registers->GetBlockRegister(Block());
    block_register_ = block;
  }
  return block->GetObjectRegister(letter);
}

// Per-layer state is cleared so that each layer read starts with an empty layer, no area decisions
// and no chain of areas in progress.
void VortaBlockReading::Prepare() {
  in_string_.clear();
  area_decided_.clear();
  in_progress_.clear();
  if (!wcs_checked_) {
    // Set before the lookup, so a world without a coordinate system is asked only once and later
    // reads keep negating.
    wcs_checked_ = true;
    if (TWorld* world = World(); world != nullptr && world->IsA(TWCSWorld::StaticClass())) {
      wcs_ = static_cast<TWCSWorld*>(world)->GetWCS(TJTSK::kKind);
    }
  }
}

// With a coordinate system the point (c1, c2, 0) is transformed and z is dropped; without one both
// values are negated, so (1000, 2000) becomes (-1000, -2000).
void VortaBlockReading::ToModel(double c1, double c2, double& x, double& y) const {
  if (TWCS* wcs = wcs_.Get()) {
    std::array<double, 3> p{c1, c2, 0};
    wcs->Transform(p);
    x = p[0];
    y = p[1];
  } else {
    x = -c1;
    y = -c2;
  }
}

// The two corners are converted separately and then sorted, because negation or the transform can
// swap minimum and maximum: without a coordinate system max1 10 and min1 5 give -10 and -5, so the
// range is -10 to -5.
bool VortaBlockReading::RectMeetsClip(const RecordRect& r) const {
  if (!s_.clip_) return true;
  double x1, y1, x2, y2;
  ToModel(r.max1, r.max2, x1, y1);
  ToModel(r.min1, r.min2, x2, y2);
  return s_.ClipMeets(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void VortaBlockReading::Progress(int index) {
  // Progress and event processing run only on every 50th index, index 0 included, which Texts
  // reaches because it starts at 0.
  if (index % 50 != 0) return;
  s_.SetProgress(index);
  platform::Ui().ProcessEvents();
}

template <class S>
S* VortaBlockReading::NewString(const char* type) {
  // The layer is named "<block> <type>" and carries the block name and type as properties.
  auto* s = new S();
  s->SetName(Block() + " " + type);
  s->SetPropertyText("BlockName", Block());
  s->SetPropertyText("TYPE", type);
  return s;
}

bool VortaBlockReading::Accept(TSpaceEntity& object, char layer_letter) {
  // Line symbols come with the letter X and skip this filter. A value that is missing or not an
  // integer is never listed, so in include mode it fails and in exclude mode it passes.
  if (s_.kind_filter_ && layer_letter != 'X') {
    const std::optional<long long> value =
        ParseInteger(object.GetPropertyText(s_.kind_filter_property_));
    bool listed = value && s_.kind_filter_values_.count(*value) > 0;
    const bool passes = s_.kind_filter_exclude_ ? !listed : (value && listed);
    if (!passes) return false;
  }
  if (!s_.condition_.empty()) {
    bool keep = true;
    try {
      const VortaConditionEvaluator& evaluate = ConditionEvaluator();
      // With no evaluator set the throw goes to the handler below, so a missing evaluator is
      // reported like a failing condition.
      if (!evaluate) throw std::runtime_error("no condition evaluator");
      keep = evaluate(s_.condition_, object);
    } catch (const std::exception&) {
      platform::Ui().ShowMessage("Condition processing Error\r\n" + s_.condition_);
      // A condition that fails to run keeps the object rather than dropping it.
      keep = true;
    }
    if (!keep) return false;
  }
  // Only objects that passed both tests reach the callback and the receiver.
  if (s_.on_new_object) s_.on_new_object(object);
  if (TElement* receiver = s_.on_new_object_receiver_.Get()) {
    s_.Send(kAddChildMessage, receiver, &object);
  }
  return true;
}

void VortaBlockReading::ApplyOverrides(TSpaceEntity& object) {
  // A negative barva_ or znacka_ means no override; it runs before Accept, so the condition sees
  // the overridden values.
  if (s_.barva_ < 0 && s_.znacka_ < 0) return;
  TElement* props = object.GetProperties();
  // Only property objects derived from TVortaProps are changed; other objects are left as they
  // are.
  if (props == nullptr || !props->IsA(TVortaProps::StaticClass())) return;
  auto* p = static_cast<TVortaProps*>(props);
  if (s_.barva_ >= 0) p->SetBarva(s_.barva_);
  if (s_.znacka_ >= 0) p->SetZnacka(s_.znacka_);
}

void VortaBlockReading::AddToString(TSpaceEntity* object) {
  if (string_ == nullptr || object == nullptr) return;
  // Serials already present are skipped, so an object reached twice while reading one layer is
  // added only once.
  if (!in_string_.insert(object->Serial()).second) return;
  AddWithExtent(*string_, object);
}

// ---- lines ----

TPolyLineElement* VortaBlockReading::LineElement(int index) {
  // Index 0 is never a line here, which matches the layer loops starting at 1.
  RecordFile* lin = Lin();
  if (lin == nullptr || index <= 0 || !lin->Has(index)) return nullptr;
  TVortaObjectRegister* reg = Register('L');
  // An already registered line is returned as it is, so a line layer and the rings of areas share
  // one element; a registered object of another class yields nullptr.
  if (TElement* known = reg->Find(index)) {
    return known->IsA(TPolyLineElement::StaticClass()) ? static_cast<TPolyLineElement*>(known)
                                                       : nullptr;
  }
  const LinRecord rec = DecodeLin(lin->At(index));
  // A line outside the clip is neither built nor registered, so BuildRing reports it as not found.
  if (!RectMeetsClip(rec.rect)) return nullptr;
  RecordFile* crd = Crd();
  const int crd_count = crd == nullptr ? 0 : crd->Count();
  // A reversed range is dropped silently, while a range reaching outside TN.CRD is reported. With
  // no TN.CRD, crd_count is 0 and every range fails below, so crd is never used when null.
  if (rec.first_coord > rec.last_coord) return nullptr;
  if (rec.first_coord < 0 || rec.last_coord >= crd_count) {
    s_.Report(Block() + W(": Linie č.") + Num(rec.cislo) + W(" odkazuje na souřadnice ") +
              Num(rec.first_coord) + W(" až ") + Num(rec.last_coord) + W(" mimo soubor TN.CRD (") +
              Num(crd_count) + W(" souřadnic), vynechána"));
    return nullptr;
  }
  // A line with a single coordinate is dropped.
  if (rec.last_coord - rec.first_coord + 1 < 2) return nullptr;
  // The larger side of the raw bounding rectangle; under min_size_ only the two end points are
  // kept, so a 3 by 1 rectangle with min_size_ 5 gives a line of 2 vertices.
  const double size =
      std::max(std::fabs(rec.rect.max1 - rec.rect.min1), std::fabs(rec.rect.max2 - rec.rect.min2));
  auto* line = new TPolyLineElement();
  auto add = [&](int i) {
    const CrdRecord c = DecodeCrd(crd->At(i));
    double x, y;
    ToModel(c.c1, c.c2, x, y);
    line->AddVertex(x, y);
  };
  if (size >= s_.min_size_) {
    for (int i = rec.first_coord; i <= rec.last_coord; ++i) add(i);
  } else {
    add(rec.first_coord);
    add(rec.last_coord);
  }
  auto* props = new TVortaLineProps();
  props->SetCislo(rec.cislo);
  props->SetDruh(rec.druh);
  props->SetBarva(rec.barva);
  props->SetZnacka(rec.znacka);
  props->SetPresnost(rec.presnost);
  props->SetSymbol(rec.symbol);
  props->left_area = rec.left_area;
  props->right_area = rec.right_area;
  props->link_data = rec.link_data;
  props->SetOrigNo(rec.cislo);
  props->SetBlockName(Block());
  props->SetRegister(reg);
  line->SetProperties(props);
  double rx, ry;
  ToModel(rec.ref1, rec.ref2, rx, ry);
  line->SetAbsRefX(rx);
  line->SetAbsRefY(ry);
  line->SetAngle(rec.angle);
  // Registered under its record index, which is the key that later Find calls use.
  reg->Add(index, line, rec.cislo, rec.druh);
  return line;
}

TSpaceEntity* VortaBlockReading::Lines() {
  Prepare();
  RecordFile* lin = Lin();
  if (lin == nullptr) {
    s_.Report(W("Chybný soubor Linií -") + Block());
    return nullptr;
  }
  auto* result = NewString<TPolyLineString>("LIN");
  string_ = result;
  try {
    // Record 0 is skipped, as in the other loops that start at 1.
    for (int i = 1; i < lin->Count(); ++i) {
      Progress(i);
      const LinRecord rec = DecodeLin(lin->At(i));
      // These flags are tested only here, so areas built through LineElement can still use lines
      // that are not imported.
      if (rec.Deleted() || rec.NotImported()) continue;
      TPolyLineElement* line = LineElement(i);
      if (line == nullptr) continue;
      ApplyOverrides(*line);
      // A line rejected by Accept is not deleted; it stays in the register for later use.
      if (Accept(*line, 'L')) AddToString(line);
    }
  } catch (const std::exception&) {
    s_.Report(W("Chyba čtení Linií -") + Block());
  }
  // Cleared so that AddToString outside a layer read does nothing.
  string_ = nullptr;
  return result;
}

TSpaceEntity* VortaBlockReading::LineSymbols() {
  Prepare();
  RecordFile* lin = Lin();
  if (lin == nullptr) {
    s_.Report(W("Chybný soubor Linií -") + Block());
    return nullptr;
  }
  auto* result = NewString<TPointString>("LINSYM");
  string_ = result;
  try {
    for (int i = 1; i < lin->Count(); ++i) {
      Progress(i);
      const LinRecord rec = DecodeLin(lin->At(i));
      // Only symbol codes of 1000 and above produce a point.
      if (rec.Deleted() || rec.symbol < 1000 || !RectMeetsClip(rec.rect)) continue;
      auto* point = new TPointElement();
      point->SetX(-rec.ref1);
      point->SetY(-rec.ref2);
      // The line's angle is turned by a quarter turn for the symbol.
      point->SetAngle(rec.angle + kPi / 2);
      auto* props = new TVortaPointProps();
      props->SetCislo(rec.cislo);
      props->SetDruh(rec.druh);
      props->SetBarva(rec.barva);
      props->SetZnacka(rec.symbol);
      props->SetPresnost(rec.presnost);
      props->SetOrigNo(rec.cislo);
      props->SetBlockName(Block());
      point->SetProperties(props);
      ApplyOverrides(*point);
      // Symbol points are not registered, so one that is rejected is deleted here.
      if (Accept(*point, 'X')) {
        AddToString(point);
      } else {
        delete point;
      }
    }
  } catch (const std::exception&) {
    s_.Report(W("Chyba čtení liniových symbolů -") + Block());
  }
  string_ = nullptr;
  return result;
}

// ---- points ----

TSpaceEntity* VortaBlockReading::Points() {
  Prepare();
  RecordFile* pnt = Pnt();
  if (pnt == nullptr) {
    s_.Report(W("Chybný soubor Bodů -") + Block());
    return nullptr;
  }
  auto* result = NewString<TPointString>("PNT");
  string_ = result;
  try {
    TVortaObjectRegister* reg = Register('B');
    for (int i = 1; i < pnt->Count(); ++i) {
      Progress(i);
      const PntRecord rec = DecodePnt(pnt->At(i));
      if (rec.Deleted()) continue;
      // Both raw coordinates must lie between 0 and 2000000; points outside are reported and
      // skipped.
      if (!(rec.c1 >= 0 && rec.c1 <= 2000000 && rec.c2 >= 0 && rec.c2 <= 2000000)) {
        s_.Report("Bod.c." + Num(rec.cislo) + " je mimo rozsah");
        continue;
      }
      // A point is clipped as a rectangle with no extent.
      if (!RectMeetsClip({rec.c1, rec.c2, rec.c1, rec.c2})) continue;
      TSpaceEntity* point = nullptr;
      // A point read before under this index is reused without rebuilding, and the overrides are
      // applied to it again.
      if (TElement* known = reg->Find(i);
          known != nullptr && known->IsA(TSpaceEntity::StaticClass())) {
        point = static_cast<TSpaceEntity*>(known);
      } else {
        auto* p = new TPointElement();
        p->SetX(-rec.c1);
        p->SetY(-rec.c2);
        p->SetAngle(rec.angle);
        auto* props = new TVortaPointProps();
        props->SetCislo(rec.cislo);
        props->SetDruh(rec.druh);
        props->SetBarva(rec.barva);
        props->SetZnacka(rec.znacka);
        props->SetPresnost(rec.presnost);
        props->SetOrigNo(rec.cislo);
        props->SetBlockName(Block());
        props->SetRegister(reg);
        p->SetProperties(props);
        reg->Add(i, p, rec.cislo, rec.druh);
        point = p;
      }
      ApplyOverrides(*point);
      if (Accept(*point, 'B')) AddToString(point);
    }
  } catch (const std::exception&) {
    s_.Report(W("Chyba čtení Bodů -") + Block());
  }
  string_ = nullptr;
  return result;
}

// ---- texts ----

TSpaceEntity* VortaBlockReading::Texts() {
  Prepare();
  RecordFile* tbx = Tbx();
  // The strings of the texts are a file of their own: without it texts cannot be read.
  std::optional<std::string> ttx = tbx != nullptr ? ReadBlockFile(Block(), "TN.TTX") : std::nullopt;
  // A missing TN.TBX is always an error; a missing TN.TTX is one only when there are text records
  // to name.
  if (tbx == nullptr || (!ttx && tbx->Count() > 0)) {
    s_.Report(W("Chybný soubor Textů -") + Block());
    return nullptr;
  }
  auto* result = NewString<TTextString>("TXT");
  string_ = result;
  try {
    // Line i of TN.TTX is the text of record i; records beyond the last line get an empty text.
    const std::vector<std::string> lines = ttx ? SplitTextLines(*ttx) : std::vector<std::string>{};
    const CodePage code_page = Info().code_page;
    TVortaObjectRegister* reg = Register('T');
    // Text records are read from index 0, unlike the other layers.
    for (int i = 0; i < tbx->Count(); ++i) {
      Progress(i);
      const std::string text = i < static_cast<int>(lines.size()) ? lines[i] : std::string();
      const TbxRecord rec = DecodeTbx(tbx->At(i));
      if (rec.Deleted()) continue;
      const int number = rec.cislo != i ? i : rec.cislo;
      double x, y;
      ToModel(rec.start1, rec.start2, x, y);
      // Only the start point in model coordinates is tested against the clip.
      if (s_.clip_ && !s_.ClipMeets(x, y, x, y)) continue;
      TSpaceEntity* element = nullptr;
      if (TElement* known = reg->Find(i);
          known != nullptr && known->IsA(TSpaceEntity::StaticClass())) {
        element = static_cast<TSpaceEntity*>(known);
      } else {
        auto* t = new TTextElement();
        t->SetText(text);
        t->SetX(x);
        t->SetY(y);
        auto* props = new TVortaTextProps();
        props->SetCislo(number);
        props->SetDruh(rec.druh);
        props->SetBarva(rec.barva);
        props->SetZnacka(rec.znacka);
        props->text_atrib = rec.text_atrib;
        props->text_mode = rec.text_mode;
        props->vorta_font = rec.vorta_font;
        props->GetStartPoint()->SetX(x);
        props->GetStartPoint()->SetY(y);
        props->height = rec.height;
        props->width_coef = rec.width_coef;
        props->direction = rec.direction;
        // The slope is turned from degrees into radians only above one degree either way: 0.5
        // gives 0 and 90 gives half of pi.
        props->slope = std::fabs(rec.slope_degrees) > 1 ? rec.slope_degrees * kPi / 180 : 0;
        props->distance = rec.distance;
        props->code_page = code_page;
        props->SetOrigNo(number);
        props->SetBlockName(Block());
        props->SetRegister(reg);
        t->SetProperties(props);
        reg->Add(i, t, number, rec.druh);
        element = t;
      }
      ApplyOverrides(*element);
      if (Accept(*element, 'T')) AddToString(element);
    }
  } catch (const std::exception&) {
    s_.Report(W("Chyba čtení Textů - ") + Block());
  }
  string_ = nullptr;
  return result;
}

// ---- areas ----

int VortaBlockReading::AreaIndexOfNumber(int number) {
  // Built once per reading; with no TN.ARE the map stays empty and every number gives -1.
  if (!area_index_of_number_) {
    area_index_of_number_.emplace();
    if (RecordFile* are = Are()) {
      for (int i = 1; i < are->Count(); ++i) {
        area_index_of_number_->emplace(DecodeAre(are->At(i)).cislo, i);
      }
    }
  }
  auto it = area_index_of_number_->find(number);
  return it == area_index_of_number_->end() ? -1 : it->second;
}

bool VortaBlockReading::AreaUsable(int number) {
  const int index = AreaIndexOfNumber(number);
  // An unknown number gives -1, and index 0 is never an area, so both count as unusable.
  return index > 0 && !DecodeAre(Are()->At(index)).Invalid();
}

// The line named in the area record is used first when it borders the area; otherwise a beep is
// given and the lookup table is used instead. A line with this area on both sides is taken as
// forward.
bool VortaBlockReading::FindStartLine(const AreRecord& rec, Step& start) {
  RecordFile* lin = Lin();
  if (lin->Has(rec.line_no) && rec.line_no > 0) {
    const LinRecord l = DecodeLin(lin->At(rec.line_no));
    if (!l.Deleted() && (l.left_area == rec.cislo || l.right_area == rec.cislo)) {
      start = {rec.line_no, l.left_area == rec.cislo};
      return true;
    }
  }
  platform::Ui().Beep();
  if (!first_line_of_area_) {
    // Lines indexed by the areas they border, once per block: the search is then one look-up.
    first_line_of_area_.emplace();
    for (int j = 1; j < lin->Count(); ++j) {
      const LinRecord l = DecodeLin(lin->At(j));
      if (l.Deleted()) continue;
      // emplace keeps the first entry, so each area number maps to the lowest-indexed line that
      // borders it.
      first_line_of_area_->emplace(l.left_area, j);
      first_line_of_area_->emplace(l.right_area, j);
    }
  }
  auto it = first_line_of_area_->find(rec.cislo);
  if (it == first_line_of_area_->end()) {
    s_.Report(Block() + W(": Nelze načíst pro plochu č.") + Num(rec.cislo) + W(" linii č.") +
              Num(rec.line_no));
    return false;
  }
  const LinRecord l = DecodeLin(lin->At(it->second));
  start = {it->second, l.left_area == rec.cislo};
  return true;
}

// Follows the link stored on the current line for its direction and takes the new direction from
// the matching flag. A link of 0 or less, past the end of the file, or to a deleted line ends the
// walk with a report.
bool VortaBlockReading::NextStep(Step& step, int area_no) {
  RecordFile* lin = Lin();
  const LinRecord l = DecodeLin(lin->At(step.line));
  const int next = step.forward ? l.next_forward : l.next_backward;
  const bool dir = step.forward ? l.next_forward_dir : l.next_backward_dir;
  if (next <= 0 || next >= lin->Count() || DecodeLin(lin->At(next)).Deleted()) {
    s_.Report(Block() + W(":Pro plochu č.") + Num(area_no) + W(" a linii č.") + Num(step.line) +
              W(" nelze načíst další linii vlevo"));
    return false;
  }
  step = {next, dir};
  return true;
}

bool VortaBlockReading::WalkRing(Step start, int area_no, std::vector<Step>& steps) {
  Step step = start;
  for (int n = 0;; ++n) {
    if (n >= kMaxWalkSteps) {
      s_.Report(Block() + W(":Pro plochu č.") + Num(area_no) + W(" a linii č.") + Num(step.line) +
                W(" nelze načíst další linii vlevo (kruh linií se neuzavřel po ") +
                Num(kMaxWalkSteps) + W(" krocích)"));
      return false;
    }
    steps.push_back(step);
    if (!NextStep(step, area_no)) return false;
    if (step.line == start.line && step.forward == start.forward) return true;
  }
}

TAreaElement* VortaBlockReading::BuildRing(const std::vector<Step>& steps, int area_no) {
  // Without boundaries only the area refers to the shared line elements; if any line cannot be
  // built, often because it is outside the clip, the whole area fails. The lines already built
  // stay in the register.
  if (!s_.boundaries_only_) {
    auto* area = new TPolyLineAreaElement();
    for (const Step& step : steps) {
      TPolyLineElement* line = LineElement(step.line);
      if (line == nullptr) {
        s_.Report(W("Pro plochu č.") + Num(area_no) + W(" se nepodařilo nalézt linii č.") +
                  Num(step.line));
        delete area;
        return nullptr;
      }
      area->AddLine(line, step.forward);
    }
    return area;
  }
  // In boundaries mode the vertices are copied. The first vertex of each line in walk direction is
  // skipped because it equals the last vertex of the previous line: a forward line on coordinates
  // 10 to 13 adds 11, 12 and 13, and a backward one adds 12, 11 and 10.
  auto* area = new TAreaElement();
  RecordFile* lin = Lin();
  RecordFile* crd = Crd();
  const int crd_count = crd == nullptr ? 0 : crd->Count();
  for (const Step& step : steps) {
    const LinRecord l = DecodeLin(lin->At(step.line));
    if (l.first_coord < 0 || l.last_coord >= crd_count || l.first_coord > l.last_coord) {
      s_.Report(W("Pro plochu č.") + Num(area_no) + W(" se nepodařilo nalézt linii č.") +
                Num(step.line));
      delete area;
      return nullptr;
    }
    auto add = [&](int i) {
      const CrdRecord c = DecodeCrd(crd->At(i));
      double x, y;
      ToModel(c.c1, c.c2, x, y);
      area->AddVertex(x, y);
    };
    if (step.forward) {
      for (int i = l.first_coord + 1; i <= l.last_coord; ++i) add(i);
    } else {
      for (int i = l.last_coord - 1; i >= l.first_coord; --i) add(i);
    }
  }
  // A ring of fewer than 2 vertices is not an area.
  if (area->GetCount() < 2) {
    delete area;
    return nullptr;
  }
  return area;
}

void VortaBlockReading::AttachHole(TAreaElement& parent, TAreaElement& child, Step start,
                                   int child_no, int parent_no) {
  // A parent that already has a hole at the child's reference point is left as it is, so reading
  // the child again does not add a second hole.
  if (HoleAt(parent, child.GetAbsRefX(), child.GetAbsRefY()) != nullptr) return;
  RecordFile* lin = Lin();
  Step step = start;
  bool found = false;
  // Walks the child's ring from its start until it meets a line whose other side is the parent or
  // an area that is not usable.
  for (int n = 0; n < kMaxWalkSteps; ++n) {
    const LinRecord l = DecodeLin(lin->At(step.line));
    const int other = step.forward ? l.right_area : l.left_area;
    if (other == parent_no || !AreaUsable(other)) {
      found = true;
      break;
    }
    // A broken link ends the search here; NextStep has already reported it.
    if (!NextStep(step, child_no)) return;
  }
  if (!found) {
    s_.Report(Block() + W(":Pro plochu č.") + Num(child_no) + W(" a linii č.") + Num(step.line) +
              W(" nelze načíst další linii vlevo (otec č.") + Num(parent_no) + W(" nenalezen po ") +
              Num(kMaxWalkSteps) + W(" krocích)"));
    return;
  }
  std::vector<Step> steps;
  // The ring that starts on the other side of that line is walked and added to the parent as a
  // hole.
  if (!WalkRing({step.line, !step.forward}, parent_no, steps)) return;
  TAreaElement* hole = BuildRing(steps, parent_no);
  if (hole != nullptr) AddHole(parent, hole);
}

void VortaBlockReading::FinishArea(int index, TAreaElement* area) {
  // Only the first call for an index per layer read applies overrides, filters and notifies; later
  // calls, for an area read first as a parent and again in the loop, do nothing.
  if (area_decided_.count(index) > 0) return;
  ApplyOverrides(*area);
  const bool keep = Accept(*area, 'P');
  area_decided_[index] = keep;
  if (keep) AddToString(area);
}

TAreaElement* VortaBlockReading::ReadArea(int index, int depth) {
  RecordFile* are = Are();
  if (are == nullptr || index <= 0 || !are->Has(index)) return nullptr;
  const AreRecord rec = DecodeAre(are->At(index));
  // Invalid areas and areas outside the clip are not built, and they also fail as parents.
  if (rec.Invalid() || !RectMeetsClip(rec.rect)) return nullptr;
  TVortaObjectRegister* reg = Register('P');
  // An area registered before is reused, and only its layer decision is made here; it is not
  // linked to its parent again.
  if (TElement* known = reg->Find(index)) {
    if (!known->IsA(TAreaElement::StaticClass())) return nullptr;
    auto* area = static_cast<TAreaElement*>(known);
    FinishArea(index, area);
    return area;
  }
  // Checked before building, so an area this deep in the chain of parents is not built at all.
  if (depth > kMaxParentDepth) {
    s_.Report(Block() + W(": Plocha č.") + Num(rec.cislo) + W(" leží v řetězu otců delším než ") +
              Num(kMaxParentDepth) + W(" ploch, otec nenačten"));
    return nullptr;
  }
  // The start step is kept, because AttachHole walks the child's ring again from it.
  Step start{0, true};
  if (!FindStartLine(rec, start)) return nullptr;
  std::vector<Step> steps;
  const bool walked = WalkRing(start, rec.cislo, steps);
  TAreaElement* area = walked && !steps.empty() ? BuildRing(steps, rec.cislo) : nullptr;
  if (area == nullptr) {
    s_.Report(Block() + W(":Nelze načíst linie pro plochu č.") + Num(rec.cislo) + " linii");
    return nullptr;
  }
  auto* props = new TVortaAreaProps();
  props->SetCislo(rec.cislo);
  props->SetDruh(rec.druh);
  props->SetBarva(rec.barva);
  props->SetZnacka(rec.znacka);
  props->pater_no = rec.pater_no;
  props->line_no = rec.line_no;
  props->has_children = rec.has_children;
  props->SetOrigNo(rec.cislo);
  props->SetBlockName(Block());
  props->SetRegister(reg);
  area->SetProperties(props);
  double rx, ry;
  ToModel(rec.ref1, rec.ref2, rx, ry);
  area->SetAbsRefX(rx);
  area->SetAbsRefY(ry);
  reg->Add(index, area, rec.cislo, rec.druh);

  // Marks this area as on the current chain, so a parent found on it is reported as a cycle
  // instead of being read again.
  in_progress_.insert(index);
  // A parent number of 0 means no parent; an area naming itself is only reported.
  if (rec.pater_no == rec.cislo && rec.pater_no != 0) {
    s_.Report(W("Jako otce má plocha č.") + Num(rec.cislo) + W(" sama sebe !"));
  } else if (rec.pater_no > 0) {
    const int parent_index = AreaIndexOfNumber(rec.pater_no);
    if (parent_index > 0 && in_progress_.count(parent_index) > 0) {
      s_.Report(Block() + W(": Plocha č.") + Num(rec.cislo) + W(" má za otce plochu č.") +
                Num(rec.pater_no) + W(", která je jejím potomkem (cyklus otců), otec vynechán"));
    } else if (TAreaElement* parent = ReadArea(parent_index, depth + 1)) {
      AttachHole(*parent, *area, start, rec.cislo, rec.pater_no);
    }
  }
  in_progress_.erase(index);
  // The child is decided after its parent, so the parent is added to the layer first.
  FinishArea(index, area);
  return area;
}

TSpaceEntity* VortaBlockReading::Areas() {
  Prepare();
  RecordFile* are = Are();
  if (are == nullptr) {
    s_.Report(W("Chybný soubor Ploch -") + Block());
    return nullptr;
  }
  // Areas need TN.LIN as well, because their rings are made of lines.
  if (Lin() == nullptr) {
    s_.Report(W("Chybný soubor Linií -") + Block());
    return nullptr;
  }
  auto* result = NewString<TAreaString>("ARE");
  string_ = result;
  try {
    for (int i = 1; i < are->Count(); ++i) {
      Progress(i);
      // The returned area is not used here; areas reach the layer through FinishArea.
      ReadArea(i, 0);
    }
  } catch (const std::exception&) {
    s_.Report(W("Chyba čtení Ploch - ") + Block());
  }
  string_ = nullptr;
  return result;
}

bool VortaBlockReading::Coordinate(int index, double& x, double& y) {
  RecordFile* crd = Crd();
  if (crd == nullptr || !crd->Has(index)) return false;
  const CrdRecord c = DecodeCrd(crd->At(index));
  // Prepare is needed so the coordinate system is looked up before the conversion; it also clears
  // the per-layer state.
  Prepare();
  ToModel(c.c1, c.c2, x, y);
  return true;
}

// ---- TVortaManipulator ----

const ClassInfo& TVortaManipulator::StaticClass() {
  using R = TVortaManipulator;
  static const ClassInfo info =
      ClassBuilder<R>("TVortaManipulator")
          .Float("MinSize", &R::GetMinSize, &R::SetMinSize)
          .String("Condition", &R::GetCondition, &R::SetCondition)
          .String("BlockName", &R::GetBlockName,
                  [](R& r, const std::string& v) { r.SetBlockName(v); })
          .String("KindFilter", &R::GetKindFilter, &R::SetKindFilter)
          .Float(
              "MinX", [](R& r) { return r.clip_values_[0]; },
              [](R& r, double v) {
                // Each edge setter stores its value and rebuilds the clip from it and the three
                // current values, so the edges can be set in any order.
                r.clip_values_[0] = v;
                r.SetClipRect(v, r.clip_values_[1], r.clip_values_[2], r.clip_values_[3]);
              })
          .Float(
              "MinY", [](R& r) { return r.clip_values_[1]; },
              [](R& r, double v) {
                r.clip_values_[1] = v;
                r.SetClipRect(r.clip_values_[0], v, r.clip_values_[2], r.clip_values_[3]);
              })
          .Float(
              "MaxX", [](R& r) { return r.clip_values_[2]; },
              [](R& r, double v) {
                r.clip_values_[2] = v;
                r.SetClipRect(r.clip_values_[0], r.clip_values_[1], v, r.clip_values_[3]);
              })
          .Float(
              "MaxY", [](R& r) { return r.clip_values_[3]; },
              [](R& r, double v) {
                r.clip_values_[3] = v;
                r.SetClipRect(r.clip_values_[0], r.clip_values_[1], r.clip_values_[2], v);
              })
          .Integer("Barva", &R::GetBarva, &R::SetBarva)
          .Integer("Znacka", &R::GetZnacka, &R::SetZnacka)
          .Boolean("AreaBoundaries", &R::GetAreaBoundaries, &R::SetAreaBoundaries)
          .Object<TElement>("OnNewObject", &R::GetOnNewObject, &R::SetOnNewObject)
          .NotStored()
          .Build();
  return info;
}

TVortaManipulator::TVortaManipulator() = default;
TVortaManipulator::~TVortaManipulator() = default;

void TVortaManipulator::SetBlockName(const std::string& v) {
  block_name_ = v;
}

// The text must start with ! to keep only listed values or - to drop them, then the property name
// up to =, then integers split by commas, semicolons, spaces or tabs; items that are not integers
// are ignored. "-DRUH=1, 2;x" drops objects whose DRUH is 1 or 2. Any other first character turns
// the filter off.
void TVortaManipulator::SetKindFilter(const std::string& line) {
  kind_filter_text_ = line;
  kind_filter_ = false;
  kind_filter_values_.clear();
  kind_filter_property_.clear();
  if (line.empty() || (line[0] != '!' && line[0] != '-')) return;
  const size_t eq = line.find('=');
  std::string name = line.substr(1, eq == std::string::npos ? std::string::npos : eq - 1);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.empty()) return;
  kind_filter_ = true;
  kind_filter_exclude_ = line[0] == '-';
  kind_filter_property_ = name;
  // With no = the list stays empty, so the ! form rejects every object and the - form keeps every
  // object.
  if (eq == std::string::npos) return;
  std::string item;
  auto flush = [&] {
    if (auto v = ParseInteger(item)) kind_filter_values_.insert(*v);
    item.clear();
  };
  for (char c : line.substr(eq + 1)) {
    if (c == ',' || c == ';' || c == ' ' || c == '\t') {
      flush();
    } else {
      item += c;
    }
  }
  flush();
}

// The raw values keep the caller's order, while the clip rectangle is sorted.
void TVortaManipulator::SetClipRect(double min_x, double min_y, double max_x, double max_y) {
  clip_values_[0] = min_x;
  clip_values_[1] = min_y;
  clip_values_[2] = max_x;
  clip_values_[3] = max_y;
  clip_rect_ = {std::min(min_x, max_x), std::min(min_y, max_y), std::max(min_x, max_x),
                std::max(min_y, max_y)};
  // Clipping is on only when all four values are nonzero, so (0, 5, 10, 20) turns it off.
  clip_ = min_x != 0 && min_y != 0 && max_x != 0 && max_y != 0;
}

// Bounds are closed, so rectangles that only touch at an edge still meet.
bool TVortaManipulator::ClipMeets(double min_x, double min_y, double max_x, double max_y) const {
  if (!clip_) return true;
  return !(max_x < clip_rect_.min_x || min_x > clip_rect_.max_x || max_y < clip_rect_.min_y ||
           min_y > clip_rect_.max_y);
}

// Each message is kept in the list, posted to the protocol, and followed by event processing.
void TVortaManipulator::Report(const std::string& text) {
  messages_.push_back(text);
  PostProtocol(text);
  platform::Ui().ProcessEvents();
}

// ---- TVortaReader and the readers of one file ----

const ClassInfo& TVortaReader::StaticClass() {
  using R = TVortaReader;
  static const ClassInfo info = ClassBuilder<R>("TVortaReader")
                                    .Integer("RecordSize", &R::GetRecordSize)
                                    .NotStored()
                                    .Integer("RecordCount", &R::GetRecordCount)
                                    .NotStored()
                                    .Build();
  return info;
}

TVortaReader::TVortaReader() = default;
TVortaReader::~TVortaReader() = default;

VortaBlockReading& TVortaReader::Reading() {
  // Created on first use and kept for the reader's life, so loaded files, block info and the
  // coordinate system stay cached across later calls.
  if (!reading_) reading_ = std::make_unique<VortaBlockReading>(*this);
  return *reading_;
}

int TVortaReader::GetRecordCount() {
  // A reader with no file name has no records.
  return file_name_.empty() ? 0 : Reading().Count(file_name_.c_str());
}

const ClassInfo& TVortaObjectReader::StaticClass() {
  static const ClassInfo info = ClassBuilder<TVortaObjectReader>("TVortaObjectReader").Build();
  return info;
}

void TVortaObjectReader::SetBlockName(const std::string& v) {
  TVortaReader::SetBlockName(v);
  // Loads this reader's file at once through Count; the count itself is discarded.
  if (!file_name_.empty()) Reading().Count(file_name_.c_str());
}

void TVortaObjectReader::Execute() {
  TVortaReader::Execute();
  // Runs the base step first, then sets the read layer, which may be nullptr, as output.
  SetOutput(ReadLayer());
}

// Gives each reader of one file its class info and a constructor that sets the file name and
// record size.
#define LHX_VORTA_FILE_READER(Cls, File, Size)                     \
  const ClassInfo& Cls::StaticClass() {                            \
    static const ClassInfo info = ClassBuilder<Cls>(#Cls).Build(); \
    return info;                                                   \
  }                                                                \
  Cls::Cls() {                                                     \
    file_name_ = File;                                             \
    record_size_ = Size;                                           \
  }

LHX_VORTA_FILE_READER(TVortaCoordReader, "TN.CRD", kCrdRecordSize)
LHX_VORTA_FILE_READER(TVortaLinReader, "TN.LIN", kLinRecordSize)
LHX_VORTA_FILE_READER(TVortaAreaBoundaryReader, "TN.ARE", kAreRecordSize)
LHX_VORTA_FILE_READER(TVortaAreaReader, "TN.ARE", kAreRecordSize)
LHX_VORTA_FILE_READER(TVortaPointReader, "TN.PNT", kPntRecordSize)
LHX_VORTA_FILE_READER(TVortaTextReader, "TN.TBX", kTbxRecordSize)

bool TVortaCoordReader::Coordinate(int index, double& x, double& y) {
  // Converts one coordinate record to model coordinates; false when TN.CRD is missing or lacks the
  // index.
  return Reading().Coordinate(index, x, y);
}

TSpaceEntity* TVortaLinReader::ReadLayer() {
  return Reading().Lines();
}
TSpaceEntity* TVortaAreaBoundaryReader::ReadLayer() {
  // Sets AreaBoundaries before every read, then reads areas like TVortaAreaReader.
  SetAreaBoundaries(true);
  return Reading().Areas();
}
TSpaceEntity* TVortaAreaReader::ReadLayer() {
  return Reading().Areas();
}
TSpaceEntity* TVortaPointReader::ReadLayer() {
  return Reading().Points();
}
TSpaceEntity* TVortaTextReader::ReadLayer() {
  return Reading().Texts();
}

// ---- TVortaBlokInfoReader ----

const ClassInfo& TVortaBlokInfoReader::StaticClass() {
  using R = TVortaBlokInfoReader;
  static const ClassInfo info =
      ClassBuilder<R>("TVortaBlokInfoReader")
          .Boolean("HasRect", &R::GetHasRect)
          .NotStored()
          .Float("BlockMinX", [](R& r) { return r.BlockRect().min_x; })
          .NotStored()
          .Float("BlockMinY", [](R& r) { return r.BlockRect().min_y; })
          .NotStored()
          .Float("BlockMaxX", [](R& r) { return r.BlockRect().max_x; })
          .NotStored()
          .Float("BlockMaxY", [](R& r) { return r.BlockRect().max_y; })
          .NotStored()
          .Enumeration("CodePage", {"cpIBM", "cpLatin2", "cpKamenickych", "cpWindows"},
                       &R::GetCodePage)
          .NotStored()
          .Build();
  return info;
}

// The block rectangle is read straight from INFO.TXT on each call and kept apart from any
// reading's cache.
void TVortaBlokInfoReader::Execute() {
  TVortaManipulator::Execute();
  std::optional<std::string> text = ReadBlockFile(GetBlockName(), "INFO.TXT");
  const BlockInfo info = text ? ParseBlockInfo(*text) : BlockInfo{};
  code_page_ = info.code_page;
  rect_ = VortaRect();
  const RecordRect& r = info.rect;
  // A rectangle with all four values zero counts as no rectangle.
  has_rect_ = info.has_rect && (r.max1 != 0 || r.max2 != 0 || r.min1 != 0 || r.min2 != 0);
  if (has_rect_) {
    // The corners are negated and sorted, the same as the conversion used without a coordinate
    // system.
    rect_ = {std::min(-r.max1, -r.min1), std::min(-r.max2, -r.min2), std::max(-r.max1, -r.min1),
             std::max(-r.max2, -r.min2)};
  }
}

// ---- TVortaBlokReader ----

const ClassInfo& TVortaBlokReader::StaticClass() {
  using R = TVortaBlokReader;
  static const ClassInfo info = ClassBuilder<R>("TVortaBlokReader")
                                    .String("LayerType", &R::GetLayerType, &R::SetLayerType)
                                    .Build();
  return info;
}

TSpaceEntity* TVortaBlokReader::ReadLayer(const std::string& type) {
  // With a clip set, a block whose rectangle lies outside it is skipped and yields nullptr; a
  // block without a rectangle is read anyway.
  if (HasClipRect()) {
    TVortaBlokInfoReader info;
    info.SetBlockName(GetBlockName());
    info.Execute();
    const VortaRect& r = info.BlockRect();
    if (info.GetHasRect() && !ClipMeets(r.min_x, r.min_y, r.max_x, r.max_y)) {
      return nullptr;
    }
  }
  if (type == "PNT") return ReadPoints();
  if (type == "LIN") return ReadLines();
  if (type == "LINSYM") return ReadLineSymbols();
  if (type == "ARE") return ReadAreas();
  if (type == "TXT") return ReadTexts();
  // An unknown layer type yields nullptr.
  return nullptr;
}

TSpaceEntity* TVortaBlokReader::ReadPoints() {
  return Reading().Points();
}
TSpaceEntity* TVortaBlokReader::ReadLines() {
  return Reading().Lines();
}
TSpaceEntity* TVortaBlokReader::ReadLineSymbols() {
  return Reading().LineSymbols();
}
TSpaceEntity* TVortaBlokReader::ReadAreas() {
  return Reading().Areas();
}
TSpaceEntity* TVortaBlokReader::ReadTexts() {
  return Reading().Texts();
}

void TVortaBlokReader::Execute() {
  TVortaReader::Execute();
  // The layer type in the settings decides which layer becomes the output.
  SetOutput(ReadLayer(layer_type_));
}

}  // namespace lhx
