/*
 * Implements the properties objects of Vorta map objects and the registers that hold what is read
 * from each block. A TVortaProps answers a property name first from its published class
 * properties, otherwise from a field of the dBASE attribute table of its object register. Before
 * each such lookup it points that table at the file named by block, type letter and kind.
 * TVortaDBFTable keeps one table and index per path opened and a current path that HasField,
 * Locate, FieldText and WriteField act on, so Open must come first. The registers form a tree
 * under the object model's "TRegister": block register, then one object register per type letter,
 * each with its owners and one table object.
 */
#include "vector_import/vorta_props.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "framework/object_model.h"
#include "framework/properties.h"
#include "framework/world.h"
#include "geometry/poly_elements.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "tables/database.h"
#include "tables/dbase_table.h"
#include "tables/table_error.h"
#include "vector_import/attribute_index.h"

namespace lhx {
namespace {

// Compares byte by byte after toupper on unsigned char, so only single-byte letters are folded.
// Strings of different length never match.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// ---- TVortaProps ----

const ClassInfo& TVortaProps::StaticClass() {
  using R = TVortaProps;
  // The type letters, DBFName and DBFTable are computed from the element on each read and are
  // marked NotStored; the numbered fields and flags are kept in members.
  static const ClassInfo info =
      ClassBuilder<R>("TVortaProps")
          .Char("PhysicalObjectType", [](R& r) { return r.GetPhysicalObjectType(); })
          .NotStored()
          .Char("ObjectType", [](R& r) { return r.GetObjectType(); })
          .NotStored()
          .Integer("Cislo", &R::GetCislo, &R::SetCislo)
          .Integer("Druh", &R::GetDruh, &R::SetDruh)
          .Integer("Barva", &R::GetBarva, &R::SetBarva)
          .Integer("Znacka", &R::GetZnacka, &R::SetZnacka)
          .Boolean("Vyber", &R::GetVyber, &R::SetVyber)
          .Integer("Presnost", &R::GetPresnost, &R::SetPresnost)
          .Integer("Symbol", &R::GetSymbol, &R::SetSymbol)
          .Boolean("IsDone", &R::GetIsDone, &R::SetIsDone)
          .String("DBFName", &R::GetDBFName)
          .NotStored()
          .Object<TVortaDBFTable>("DBFTable", [](R& r) -> TElement* { return r.GetDBFTable(); })
          .NotStored()
          .Build();
  return info;
}

// The tests run in this order and the first match wins, so an element of several of these classes
// gets the earliest letter.
char TVortaProps::GetPhysicalObjectType() const {
  TSpaceEntity* object = OwnerObject();
  if (object == nullptr) return ' ';
  if (object->IsA(TAreaElement::StaticClass())) return 'P';
  if (object->IsA(TPolyLineElement::StaticClass())) return 'L';
  if (object->IsA(TTextElement::StaticClass())) return 'T';
  if (object->IsA(TPointElement::StaticClass())) return 'B';
  return 'X';
}

std::string TVortaProps::GetDBFName() const {
  // The kind with at least four digits after its sign, as "%4.4d" writes it: -5 is "-0005".
  const int kind = static_cast<int>(druh_);
  // The magnitude is padded to four digits and the sign is put in front separately, because {:04d}
  // on -5 gives "-005". Kind 12 of an area on block BLK1 gives "BLK1\P0012.DBF"; kind 12345 prints
  // in full.
  const std::string digits = fmt::format("{:04d}", kind < 0 ? -static_cast<int64_t>(kind) : kind);
  // The backslash is fixed here; Open converts the path with NativePath before looking the file
  // up.
  return GetBlockName() + "\\" + std::string(1, GetObjectType()) + (kind < 0 ? "-" : "") +
         digits + ".DBF";
}

// Null when the props have no register; otherwise the register creates its table object on first
// call.
TVortaDBFTable* TVortaProps::GetDBFTable() const {
  TVortaObjectRegister* r = register_.Get();
  return r == nullptr ? nullptr : r->GetDBFTable();
}

namespace {

// The attribute table of the props, pointed at their file, and the field a name stands for.
TVortaDBFTable* TableFor(TVortaProps& props, const std::string& name, std::string& field) {
  // Without a block name no file name can be built, so no table is consulted.
  if (props.GetBlockName().empty()) return nullptr;
  TVortaDBFTable* table = props.GetDBFTable();
  if (table == nullptr) return nullptr;
  // Switches the shared table's current file to this object's kind file. Failure, meaning the file
  // is absent or will not open, hides every field.
  if (!table->Open(props.GetDBFName())) return nullptr;
  field = name;
  // A dotted name counts only when the part before the first dot matches the current short name.
  // For P0012.DBF, "P0012.AREA" looks up field AREA, while "X.AREA" gives null.
  if (const size_t dot = name.find('.'); dot != std::string::npos) {
    if (!SameIgnoringCase(name.substr(0, dot), table->GetShortTableName())) return nullptr;
    field = name.substr(dot + 1);
  }
  return table->HasField(field) ? table : nullptr;
}

}  // namespace

// Published properties win over a table field of the same name.
bool TVortaProps::HasProperty(const std::string& name) {
  if (PropertyIndex(*this, name) >= 0) return true;
  std::string field;
  return TableFor(*this, name, field) != nullptr;
}

std::string TVortaProps::GetPropertyText(const std::string& name) {
  if (PropertyIndex(*this, name) >= 0) return TSpaceEntityProps::GetPropertyText(name);
  std::string field;
  TVortaDBFTable* table = TableFor(*this, name, field);
  // The record is found by this object's number (cislo_). The text is empty when the table, record
  // or field is missing.
  return table == nullptr ? std::string() : table->FieldText(cislo_, field);
}

void TVortaProps::SetPropertyText(const std::string& name, const std::string& text) {
  if (PropertyIndex(*this, name) >= 0) {
    TSpaceEntityProps::SetPropertyText(name, text);
    return;
  }
  std::string field;
  // Does nothing when no table field matches, and the result of the write is dropped.
  if (TVortaDBFTable* table = TableFor(*this, name, field)) table->WriteField(cislo_, field, text);
}

const ClassInfo& TVortaPointProps::StaticClass() {
  static const ClassInfo info = ClassBuilder<TVortaPointProps>("TVortaPointProps").Build();
  return info;
}

// ---- TVortaTextProps ----

const ClassInfo& TVortaTextProps::StaticClass() {
  using R = TVortaTextProps;
  static const ClassInfo info =
      ClassBuilder<R>("TVortaTextProps")
          .Integer(
              "TextAtrib", [](R& r) { return r.text_atrib; },
              [](R& r, int64_t v) { r.text_atrib = static_cast<uint8_t>(v); })
          .Object<T2DCoordinate>("StartPoint", [](R& r) -> TElement* { return r.GetStartPoint(); },
              [](R& r, TElement* e) { r.SetStartPoint(e); })
          .Enumeration(
              "CodePage", {"cpIBM", "cpLatin2", "cpKamenickych", "cpWindows"},
              [](R& r) { return r.code_page; },
              [](R& r, int64_t v) {
                // Values outside 0 to 3 leave the code page unchanged instead of storing an
                // unnamed value.
                if (v >= 0 && v <= 3) r.code_page = static_cast<int>(v);
              })
          .Integer(
              "VortaFont", [](R& r) { return r.vorta_font; },
              [](R& r, int64_t v) { r.vorta_font = static_cast<uint8_t>(v); })
          .Float(
              "Height", [](R& r) { return r.height; }, [](R& r, double v) { r.height = v; })
          .Float(
              "WidthCoef", [](R& r) { return r.width_coef; },
              [](R& r, double v) { r.width_coef = v; })
          .Float(
              "Direction", [](R& r) { return r.direction; },
              [](R& r, double v) { r.direction = v; })
          .Float(
              "Slope", [](R& r) { return r.slope; }, [](R& r, double v) { r.slope = v; })
          .Float(
              "Distance", [](R& r) { return r.distance; }, [](R& r, double v) { r.distance = v; })
          .Integer(
              "TextMode", [](R& r) { return r.text_mode; },
              [](R& r, int64_t v) { r.text_mode = static_cast<uint8_t>(v); })
          .Build();
  return info;
}

// The start point is created by GetStartPoint and is deleted together with the props.
TVortaTextProps::~TVortaTextProps() {
  delete start_point_.Get();
}

T2DCoordinate* TVortaTextProps::GetStartPoint() {
  // Created lazily, so StartPoint always reads as a coordinate, never null.
  if (start_point_.Get() == nullptr) start_point_ = new T2DCoordinate();
  return start_point_.Get();
}

void TVortaTextProps::SetStartPoint(TElement* point) {
  T2DCoordinate* p = GetStartPoint();
  // Copies X and Y instead of adopting the element, so the point deleted in the destructor stays
  // the one created here. Null, the point itself or a non-coordinate leave it unchanged.
  if (point != nullptr && point != p && point->IsA(TCoordinate::StaticClass())) {
    auto* c = static_cast<TCoordinate*>(point);
    p->SetX(c->GetX());
    p->SetY(c->GetY());
  }
}

// ---- TVortaLineProps ----

const ClassInfo& TVortaLineProps::StaticClass() {
  using R = TVortaLineProps;
  static const ClassInfo info = ClassBuilder<R>("TVortaLineProps")
                                    .Integer(
                                        "LeftArea", [](R& r) { return r.left_area; },
                                        [](R& r, int64_t v) { r.left_area = static_cast<int>(v); })
                                    .Integer(
                                        "RightArea", [](R& r) { return r.right_area; },
                                        [](R& r, int64_t v) { r.right_area = static_cast<int>(v); })
                                    .String("LinkData", &R::GetLinkData, &R::SetLinkData)
                                    .Build();
  return info;
}

std::string TVortaLineProps::GetLinkData() const {
  std::string hex;
  // Two uppercase digits per byte, always 40 characters: bytes 0x0A, 0xFF begin "0AFF".
  for (uint8_t b : link_data) hex += fmt::format("{:02X}", b);
  return hex;
}

void TVortaLineProps::SetLinkData(const std::string& hex) {
  // A character that is not a hexadecimal digit counts as 0 instead of failing.
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
  };
  // Cleared first, so short text leaves the rest zero. "0AF" sets byte 0 to 0x0A, drops the odd
  // trailing "F" and leaves bytes 1 to 19 at zero; digits past 40 are ignored.
  link_data.fill(0);
  for (size_t i = 0; i < link_data.size() && 2 * i + 1 < hex.size(); ++i) {
    link_data[i] = static_cast<uint8_t>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
  }
}

// ---- TVortaAreaProps ----

const ClassInfo& TVortaAreaProps::StaticClass() {
  using R = TVortaAreaProps;
  static const ClassInfo info = ClassBuilder<R>("TVortaAreaProps")
                                    .Float("Hektars", &R::GetHektars)
                                    .NotStored()
                                    .Integer(
                                        "LineNo", [](R& r) { return r.line_no; },
                                        [](R& r, int64_t v) { r.line_no = static_cast<int>(v); })
                                    .Integer(
                                        "PaterNo", [](R& r) { return r.pater_no; },
                                        [](R& r, int64_t v) { r.pater_no = static_cast<int>(v); })
                                    .Boolean(
                                        "HasChildren", [](R& r) { return r.has_children; },
                                        [](R& r, int64_t v) { r.has_children = v != 0; })
                                    .Build();
  return info;
}

// Absolute values are used because GetWholeArea may be signed. An outer area of 25000 with a 5000
// hole gives 20000 / 10000 = 2. The result is 0 without an owner or for a non-area owner.
double TVortaAreaProps::GetHektars() {
  TSpaceEntity* object = OwnerObject();
  if (object == nullptr || !object->IsA(TAreaElement::StaticClass())) return 0;
  auto* area = static_cast<TAreaElement*>(object);
  double a = std::fabs(area->GetWholeArea());
  for (TAreaElement* hole : area->HoleAreas()) a -= std::fabs(hole->GetWholeArea());
  return a / 10000;
}

const ClassInfo& TVortaObjectOwner::StaticClass() {
  static const ClassInfo info = ClassBuilder<TVortaObjectOwner>("TVortaObjectOwner").Build();
  return info;
}

// ---- TVortaDBFTable ----

struct TVortaDBFTable::OpenFile {
  // Per table file: the read-only table (null when opening failed), its number index, and whether
  // the file was found at all.
  std::unique_ptr<tables::DbaseTable> table;
  std::unique_ptr<vector_import::AttributeIndex> index;
  bool exists = false;
};

const ClassInfo& TVortaDBFTable::StaticClass() {
  using R = TVortaDBFTable;
  // TransferScript and Cislo can only be set; setting Cislo moves to the record of that number in
  // the current file.
  static const ClassInfo info =
      ClassBuilder<R>("TVortaDBFTable")
          .String("CreateFileName", &R::GetCreateFileName, &R::SetCreateFileName)
          .String("TransferScript", nullptr, &R::SetTransferScript)
          .NotStored()
          .String("ShortTableName", &R::GetShortTableName)
          .NotStored()
          .Integer("Cislo", nullptr, &R::SetCislo)
          .NotStored()
          .Build();
  return info;
}

TVortaDBFTable::TVortaDBFTable() = default;
TVortaDBFTable::~TVortaDBFTable() = default;

bool TVortaDBFTable::Open(const std::string& dbf_path) {
  // Switched even when opening fails, so later calls act on this path and answer nothing.
  current_path_ = dbf_path;
  // The map is keyed by the exact path text, so the same file reached with a different case gets a
  // second slot.
  auto& slot = files_[dbf_path];
  // Each path is tried once: a failed open stays in the map as an empty slot and is not retried.
  if (!slot) {
    slot = std::make_unique<OpenFile>();
    const std::string native = platform::NativePath(dbf_path);
    // Only '/' is searched after NativePath; a name without one is looked for in ".".
    const size_t slash = native.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : native.substr(0, slash);
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    std::error_code ec;
    if (std::filesystem::is_directory(platform::ToFsPath(dir), ec)) {
      const std::filesystem::path found = tables::FindIgnoringCase(platform::ToFsPath(dir), name);
      if (std::filesystem::is_regular_file(found, ec)) {
        slot->exists = true;
        try {
          slot->table = tables::DbaseTable::Open(found);
          // A table that opens with damage reported still counts as open; the damage text is shown
          // to the user.
          if (!slot->table->damage().empty()) platform::Ui().ShowMessage(slot->table->damage());
        } catch (const std::exception&) {
          // A failed open leaves the table null and Open false, but the index below is still
          // created.
          slot->table.reset();
        }
        std::string ind = platform::FromFsPath(found);
        const size_t dot = ind.find_last_of('.');
        // The last extension of the found path is replaced by ".IND": blk/P0012.dbf gives
        // blk/P0012.IND.
        ind = (dot == std::string::npos ? ind : ind.substr(0, dot)) + ".IND";
        // An index already lying beside the table in another case is used as it is.
        const std::filesystem::path ind_found = tables::FindIgnoringCase(
            platform::ToFsPath(dir), platform::ToFsPath(ind).filename().string());
        if (std::filesystem::is_regular_file(ind_found, ec)) ind = platform::FromFsPath(ind_found);
        slot->index = std::make_unique<vector_import::AttributeIndex>(ind);
        if (!slot->table) {
          platform::Ui().ShowMessage("Index " + ind + platform::W(" je nepřístupný"));
        }
      }
    }
  }
  return slot->table != nullptr;
}

// Null before any Open, because the map is empty until then.
TVortaDBFTable::OpenFile* TVortaDBFTable::Current() {
  auto it = files_.find(current_path_);
  return it == files_.end() ? nullptr : it->second.get();
}

// Works on the stored path even when it failed to open, with either separator: "BLK1\P0012.DBF"
// gives "P0012".
std::string TVortaDBFTable::GetShortTableName() const {
  std::string name = current_path_;
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

tables::DbaseTable* TVortaDBFTable::Table() {
  OpenFile* f = Current();
  return f == nullptr ? nullptr : f->table.get();
}

bool TVortaDBFTable::HasField(const std::string& field) {
  tables::DbaseTable* t = Table();
  return t != nullptr && t->FieldIndex(field) >= 0;
}

bool TVortaDBFTable::Locate(int64_t number) {
  OpenFile* f = Current();
  if (f == nullptr || !f->table || !f->index) return false;
  // Needs both table and index; a negative record number from the index counts as not found.
  return f->index->Locate(*f->table, number) >= 0;
}

std::string TVortaDBFTable::FieldText(int64_t number, const std::string& field) {
  try {
    if (!Locate(number)) return {};
    // Table() is non-null here, since Locate succeeds only with an open table. Exceptions from
    // either step turn into empty text.
    return Table()->Text(field);
  } catch (const std::exception&) {
    return {};
  }
}

bool TVortaDBFTable::WriteField(int64_t number, const std::string& field, const std::string& text) {
  OpenFile* f = Current();
  if (f == nullptr || !f->table || !f->index) return false;
  try {
    // The record number comes from the read-only table before it is closed; the index object is
    // kept as it is.
    const int record = f->index->Locate(*f->table, number);
    if (record < 0) return false;
    const std::filesystem::path path = f->table->path();
    // The read-only table is released before the writable one opens, and the writable one is
    // destroyed at the end of its scope before the read-only reopen, so the two never exist
    // together.
    f->table.reset();
    {
      auto writable = tables::DbaseTable::Open(path, true);
      writable->SetText(record, field, text);
    }
    f->table = tables::DbaseTable::Open(path);
    return true;
  } catch (const std::exception&) {
    // The table may already have been released. Reopening it read-only keeps later reads working,
    // and if that fails too it stays null.
    if (!f->table) {
      try {
        f->table = tables::DbaseTable::Open(platform::ToFsPath(current_path_));
      } catch (const std::exception&) {
      }
    }
    return false;
  }
}

bool TVortaDBFTable::IndexRebuilt() {
  OpenFile* f = Current();
  return f != nullptr && f->index && f->index->Rebuilt();
}

// ---- registers ----

const ClassInfo& TVortaObjectRegister::StaticClass() {
  static const ClassInfo info = ClassBuilder<TVortaObjectRegister>("TVortaObjectRegister").Build();
  return info;
}

TElement* TVortaObjectRegister::Find(int key) {
  auto it = by_key_.find(key);
  // Null for a key never added.
  return it == by_key_.end() ? nullptr : it->second.Get();
}

// Null elements are ignored. The owner, for example "P123:12" in register "P", is chained into
// this register, while the key maps straight to the element. A repeated key points to the newest
// element, and the earlier owner stays chained.
void TVortaObjectRegister::Add(int key, TElement* element, int number, int kind) {
  if (element == nullptr) return;
  auto* owner = new TVortaObjectOwner();
  owner->SetName(GetName() + std::to_string(number) + ":" + std::to_string(kind));
  owner->SetNextElement(element);
  SetNextElement(owner);
  by_key_[key] = element;
}

TVortaDBFTable* TVortaObjectRegister::GetDBFTable() {
  // Created once and chained as a child named "DBFTable". Every props of this register shares it,
  // which is why TableFor switches its file per object.
  if (table_.Get() == nullptr) {
    auto* table = new TVortaDBFTable();
    table->SetName("DBFTable");
    SetNextElement(table);
    table_ = table;
  }
  return table_.Get();
}

std::string TVortaObjectRegister::BlockName() const {
  // The block name is the name of this register's first owner; it is empty when there is none.
  TEntity* owner = const_cast<TVortaObjectRegister*>(this)->GetOwner(0);
  return owner == nullptr ? std::string() : owner->GetName();
}

const ClassInfo& TVortaBlockRegister::StaticClass() {
  static const ClassInfo info = ClassBuilder<TVortaBlockRegister>("TVortaBlockRegister").Build();
  return info;
}

TVortaObjectRegister* TVortaBlockRegister::GetObjectRegister(char letter) {
  static const std::string kLetters = "BLPT";
  // The letters B, L, P and T map to slots 0 to 3; any other letter gives null. A new register is
  // named by its letter, which Add puts in front of each owner name.
  const size_t slot = kLetters.find(letter);
  if (slot == std::string::npos) return nullptr;
  if (registers_[slot].Get() == nullptr) {
    auto* r = new TVortaObjectRegister();
    r->SetName(std::string(1, letter));
    SetNextElement(r);
    registers_[slot] = r;
  }
  return registers_[slot].Get();
}

const ClassInfo& TVortaRegister::StaticClass() {
  static const ClassInfo info = ClassBuilder<TVortaRegister>("TVortaRegister").Build();
  return info;
}

// Block registers are matched by name without regard to case among the child elements. An unknown
// name creates and chains a new one, so the result is never null.
TVortaBlockRegister* TVortaRegister::GetBlockRegister(const std::string& block_name) {
  for (TElement* child : Elements()) {
    if (child != nullptr && child->IsA(TVortaBlockRegister::StaticClass()) &&
        SameIgnoringCase(child->GetName(), block_name)) {
      return static_cast<TVortaBlockRegister*>(child);
    }
  }
  auto* r = new TVortaBlockRegister();
  r->SetName(block_name);
  SetNextElement(r);
  return r;
}

// Null only without a world or object model. If "TRegister" exists but is not a TVortaRegister,
// another element of that name is added.
TVortaRegister* WorldVortaRegister() {
  TWorld* world = World();
  if (world == nullptr) return nullptr;
  TObjectModel* model = world->GetObjectModel();
  if (model == nullptr) return nullptr;
  TElement* found = model->FindElementByName("TRegister");
  if (found != nullptr && found->IsA(TVortaRegister::StaticClass())) {
    return static_cast<TVortaRegister*>(found);
  }
  auto* r = new TVortaRegister();
  r->SetName("TRegister");
  model->SetNextElement(r);
  return r;
}

}  // namespace lhx
