// A cursor over one table of a database, with the operations the plan database uses:
// navigation (First, Next, Prior, Last, Eof, Bof), fields by name without regard to case,
// the edit cycle (Edit / Insert / Append, Set, Post or Cancel), Delete, EmptyTable, flush to
// disk, bookmarks, an index order given by field names ("VAZBA;ID"), key ranges and key
// searches on that order, and master/detail links: a detail shows only the records whose
// link fields equal the master's current values and follows the master as it moves.
//
// The cursor works on a view: the locations of the records it shows, in its order. The
// view is rebuilt when the table changes (through any cursor) or the range, link or
// master's position changes; the cursor then finds its record again.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/database.h"
#include "tables/paradox_table.h"
#include "tables/value.h"

namespace lhx::tables {

class Table {
 public:
  enum class State { kInactive, kBrowse, kEdit, kInsert };

  Table(Database& database, std::string table_name);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  void Open();
  // Posts a pending edit, writes the table's changes to disk and closes the cursor.
  void Close();
  bool Active() const { return state_ != State::kInactive; }
  State state() const { return state_; }
  const std::string& name() const { return name_; }
  ParadoxTable& file() { return *file_; }

  const std::vector<FieldDef>& Fields() const;
  bool HasField(std::string_view field) const;
  // The position of a field (without regard to case), -1 when the table has none. Readers
  // that visit many records find their fields once and then read them by position.
  int FieldIndex(std::string_view field) const;
  // Grows by one on every Open of any cursor: positions found before a reopen (after the
  // table was restructured) must be found again when it differs.
  uint64_t open_serial() const { return open_serial_; }

  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof();
  bool Bof();
  // Records in the view (the range and the master link applied).
  int RecordCount();
  bool IsEmpty() { return RecordCount() == 0; }

  Value Get(std::string_view field);
  std::string AsString(std::string_view field) { return Get(field).AsString(); }
  int64_t AsInteger(std::string_view field) { return Get(field).AsInteger(); }
  double AsFloat(std::string_view field) { return Get(field).AsFloat(); }
  bool IsNull(std::string_view field) { return Get(field).IsNull(); }
  // Only in the edit or insert state.
  void Set(std::string_view field, const Value& value);
  // The same by position (FieldIndex); a position outside the record throws.
  Value Get(int field);
  void Set(int field, const Value& value);

  void Edit();
  void Insert();
  void Append() { Insert(); }
  // Stores the edited record. A keyed table refuses a key it already holds with
  // KeyViolation; the record then stays in its edit state.
  void Post();
  void Cancel();
  void Delete();
  void EmptyTable();
  void FlushBuffers();

  // "FIELD1;FIELD2": the view is ordered by these fields; empty: key order (keyed tables)
  // or physical order.
  void SetIndexFieldNames(const std::string& names);
  // Shows only records whose index fields lie between `from` and `to` (both included,
  // compared field by field as the index orders them); fewer values than index fields
  // restrict the leading fields only.
  void SetRange(const std::vector<Value>& from, const std::vector<Value>& to);
  void CancelRange();
  // Goes to the record whose leading index fields equal `key`; false (position unchanged)
  // when there is none.
  bool FindKey(const std::vector<Value>& key);
  // Goes to the first record whose index fields are not below `key` (or to the last).
  void FindNearest(const std::vector<Value>& key);

  // Makes this cursor a detail of `master`: it shows the records whose `detail_fields`
  // equal the master's `master_fields` ("ID" and "VAZBA" by default); new records get the
  // link values. nullptr removes the link.
  void SetMaster(Table* master, const std::string& master_fields = "ID",
                 const std::string& detail_fields = "VAZBA");

  using Bookmark = std::string;
  Bookmark GetBookmark();
  void GotoBookmark(const Bookmark& bookmark);

 private:
  void RequireActive() const;
  void RequireBrowse();
  int FieldOrThrow(std::string_view field) const;
  void CheckPosition(int field) const;
  std::vector<int> ParseFieldList(const std::string& names) const;
  void Sync();
  void Rebuild();
  // Brings a valid view up to the table's present version from the table's in-place changes:
  // an appended record the view shows is put at its place, and a rewrite that keeps the fields
  // the view depends on changes nothing. False (view untouched) when it must be rebuilt.
  bool CatchUp();
  // Whether the view's order is the chain's order (physical order, or key order of a keyed
  // table).
  bool ChainOrdered() const;
  // Whether the rewrites among `changes` left the fields of `field_lists` as they were.
  bool KeepsFields(std::span<const InPlaceChange> changes,
                   std::initializer_list<const std::vector<int>*> field_lists) const;
  bool Matches(const uint8_t* record) const;
  // Compares the link fields of `record` with link values laid out as the link fields' bytes
  // one after another (link_values_); the order is the fields' sort order.
  int CompareLink(const uint8_t* record, const uint8_t* link) const;
  // Appends the bytes of the link fields of `record` to `out`, laid out as link_values_.
  void AppendLinkValues(const uint8_t* record, std::string& out) const;
  void BuildLinkIndex();
  // The index positions of the records whose link fields equal link_values_, in chain order.
  std::span<const uint32_t> LinkGroup();
  // Whether the link index is at the table's version, after catching up with in-place changes.
  bool LinkIndexCurrent();
  void IndexLink(RecordLocation at);
  int CompareOrder(const uint8_t* a, const uint8_t* b) const;
  int ComparePrefix(const uint8_t* record, const std::string& encoded, size_t count) const;
  std::string EncodePrefix(const std::vector<Value>& values) const;
  const uint8_t* CurrentRecord();
  void Moved();
  void PositionOn(const std::string& bytes, RecordLocation hint);

  Database& database_;
  std::string name_;
  std::shared_ptr<ParadoxTable> file_;
  State state_ = State::kInactive;
  uint64_t open_serial_ = 0;
  std::vector<size_t> offsets_;

  std::vector<int> order_fields_;
  bool physical_order_ = true;
  bool has_range_ = false;
  std::string range_from_;
  std::string range_to_;
  size_t range_from_count_ = 0;
  size_t range_to_count_ = 0;

  Table* master_ = nullptr;
  std::vector<int> master_fields_;
  std::vector<int> detail_fields_;
  std::vector<Table*> details_;
  uint64_t master_stamp_seen_ = 0;
  uint64_t move_stamp_ = 1;

  std::vector<RecordLocation> view_;
  uint64_t view_version_ = UINT64_MAX;
  bool view_valid_ = false;
  std::string link_values_;
  // The master had no record at the last rebuild: the view is empty whatever the table holds.
  bool master_empty_ = false;
  // A detail's records ordered by their link values (records with equal values in chain order),
  // as packed record locations only, built once per version of the table: following the master
  // then costs a binary search and the size of the detail's group, not a scan of the whole
  // table, and the index takes four bytes a record.
  std::vector<uint32_t> link_index_;
  uint64_t link_index_version_ = UINT64_MAX;
  // Where the group after the one found last begins in the link index.
  size_t link_hint_ = 0;
  uint64_t previous_rebuild_version_ = UINT64_MAX;
  int stable_rebuilds_ = 0;
  size_t pos_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  std::string current_bytes_;

  std::string buffer_;
  RecordLocation editing_;
};

}  // namespace lhx::tables
