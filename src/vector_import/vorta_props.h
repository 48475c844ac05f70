// The properties objects of Vorta map objects, the registers of objects read per
// block, and the attribute tables (dBASE, one per object type and kind) through which a map
// object answers property names that are fields of its table.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "geometry/coordinate.h"
#include "geometry/space_entity.h"
#include "vector_import/block_files.h"

namespace lhx::tables {
class DbaseTable;
}

namespace lhx {

class TVortaObjectRegister;
class TVortaDBFTable;

class TVortaProps : public TSpaceEntityProps {
  LHX_ELEMENT_CLASS(TVortaProps, TSpaceEntityProps)

 public:
  // "B" point, "T" text, "L" line, "P" area, "X" another spatial element, blank for none.
  char GetPhysicalObjectType() const;
  virtual char GetObjectType() const { return GetPhysicalObjectType(); }

  int GetCislo() const { return cislo_; }
  void SetCislo(int v) { cislo_ = v; }
  int GetDruh() const { return druh_; }
  void SetDruh(int v) { druh_ = static_cast<int16_t>(v); }
  int GetBarva() const { return barva_; }
  void SetBarva(int v) { barva_ = static_cast<int16_t>(v); }
  int GetZnacka() const { return znacka_; }
  void SetZnacka(int v) { znacka_ = static_cast<int16_t>(v); }
  bool GetVyber() const { return vyber_; }
  void SetVyber(bool v) { vyber_ = v; }
  int GetPresnost() const { return presnost_; }
  void SetPresnost(int v) { presnost_ = static_cast<uint8_t>(v); }
  int GetSymbol() const { return symbol_; }
  void SetSymbol(int v) { symbol_ = static_cast<int16_t>(v); }
  bool GetIsDone() const { return is_done_; }
  void SetIsDone(bool v) { is_done_ = v; }

  TVortaObjectRegister* GetRegister() const { return register_.Get(); }
  void SetRegister(TVortaObjectRegister* r) { register_ = r; }
  // Block directory + "\" + type letter + kind as "%4.4d" + ".DBF".
  std::string GetDBFName() const;
  TVortaDBFTable* GetDBFTable() const;

  // Published properties first; then the fields of the attribute table (a name may be
  // TABLE.FIELD, TABLE being the table's short name); everything without regard to case.
  bool HasProperty(const std::string& name) override;
  std::string GetPropertyText(const std::string& name) override;
  void SetPropertyText(const std::string& name, const std::string& text) override;

 private:
  int cislo_ = 0;
  int16_t druh_ = 0, barva_ = 0, znacka_ = 0, symbol_ = 0;
  uint8_t presnost_ = 0;
  bool vyber_ = false;
  bool is_done_ = false;
  WeakRef<TVortaObjectRegister> register_;
};

class TVortaPointProps : public TVortaProps {
  LHX_ELEMENT_CLASS(TVortaPointProps, TVortaProps)

 public:
  char GetObjectType() const override { return 'B'; }
};

class TVortaTextProps : public TVortaProps {
  LHX_ELEMENT_CLASS(TVortaTextProps, TVortaProps)

 public:
  ~TVortaTextProps() override;
  char GetObjectType() const override { return 'T'; }

  int text_atrib = 0;
  int code_page = vector_import::cpIBM;
  int vorta_font = 0;
  double height = 0, width_coef = 0, direction = 0, slope = 0, distance = 0;
  int text_mode = 0;

  // Owned; created on first use.
  T2DCoordinate* GetStartPoint();
  void SetStartPoint(TElement* point);

 private:
  WeakRef<T2DCoordinate> start_point_;
};

class TVortaLineProps : public TVortaProps {
  LHX_ELEMENT_CLASS(TVortaLineProps, TVortaProps)

 public:
  char GetObjectType() const override { return 'L'; }
  int left_area = 0, right_area = 0;
  std::array<uint8_t, 20> link_data{};
  // The 20 link bytes as 40 hexadecimal digits.
  std::string GetLinkData() const;
  void SetLinkData(const std::string& hex);
};

class TVortaAreaProps : public TVortaProps {
  LHX_ELEMENT_CLASS(TVortaAreaProps, TVortaProps)

 public:
  char GetObjectType() const override { return 'P'; }
  // The element's area (ring minus holes, in absolute value) / 10000 for an area element.
  double GetHektars();
  int line_no = 0, pater_no = 0;
  bool has_children = false;
};

// Holds one object read, named type letter + number + ":" + kind (P123:12).
class TVortaObjectOwner : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TVortaObjectOwner, TOwnerEntity)
};

// The attribute tables of one object register. A dBASE table opened read-only and found by
// object number through its ".IND" index. Each table file met stays open with its index
// (the original switched one open table between files, which rebuilt indexes over and over
// when kinds alternate).
class TVortaDBFTable : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TVortaDBFTable, TOwnerEntity)

 public:
  TVortaDBFTable();
  ~TVortaDBFTable() override;

  // Points the table at a file (program path); opening happens on first use. Answers
  // whether the file exists and opens.
  bool Open(const std::string& dbf_path);
  const std::string& GetCreateFileName() const { return create_file_name_; }
  void SetCreateFileName(const std::string& v) { create_file_name_ = v; }
  void SetTransferScript(const std::string& v) { transfer_script_ = v; }
  std::string GetShortTableName() const;
  // Positions on the record of that object number; false when there is none.
  bool Locate(int64_t number);
  void SetCislo(int v) { Locate(v); }
  // The current table, or null.
  tables::DbaseTable* Table();
  bool HasField(const std::string& field);
  // The field of the record of `number`; empty without record or field.
  std::string FieldText(int64_t number, const std::string& field);
  // Opens the file for writing, sets the field of the record of `number`, closes it and
  // opens it read-only again. False when there is no record or the write failed.
  bool WriteField(int64_t number, const std::string& field, const std::string& text);
  // Whether the index of the current file was rebuilt (tests).
  bool IndexRebuilt();

 private:
  struct OpenFile;
  OpenFile* Current();

  std::string create_file_name_;
  std::string transfer_script_;
  std::string current_path_;
  std::map<std::string, std::unique_ptr<OpenFile>> files_;
};

// The objects of one type letter read from one block, found by record index.
class TVortaObjectRegister : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TVortaObjectRegister, TOwnerEntity)

 public:
  TElement* Find(int key);
  // Holds `element` through a TVortaObjectOwner named letter + number + ":" + kind.
  void Add(int key, TElement* element, int number, int kind);
  // The attribute-table object, created on first use.
  TVortaDBFTable* GetDBFTable();
  std::string BlockName() const;

 private:
  std::unordered_map<int, WeakRef<TElement>> by_key_;
  WeakRef<TVortaDBFTable> table_;
};

// The objects read from one block (named by the block), one register per type letter.
class TVortaBlockRegister : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TVortaBlockRegister, TOwnerEntity)

 public:
  TVortaObjectRegister* GetObjectRegister(char letter);

 private:
  std::array<WeakRef<TVortaObjectRegister>, 4> registers_;
};

// The element "TRegister" of the object model: one TVortaBlockRegister per block.
class TVortaRegister : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TVortaRegister, TOwnerEntity)

 public:
  TVortaBlockRegister* GetBlockRegister(const std::string& block_name);
};

// The object model's "TRegister" (created when missing), or null without a world.
TVortaRegister* WorldVortaRegister();

}  // namespace lhx
