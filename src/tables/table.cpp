/*
 * Keeps a cursor over one table file taken from the Database: view_ holds the locations of the
 * records it shows, in the chosen order and filtered by a key range and a master link, and pos_
 * marks the current one. Every read or move first calls Sync, which compares view_version_ with
 * the file's version and either patches the view from the file's list of in-place changes
 * (CatchUp) or scans again (Rebuild). Each move ends in Moved, which bumps move_stamp_ so that
 * each detail table sees at its next Sync that its master moved and gathers the new master's
 * group. Edits are collected in buffer_ and written by Post. For a detail table a link index,
 * sorted by the link fields, lets a master's group be found by binary search instead of a full
 * scan.
 */
#include "tables/table.h"

#include <algorithm>
#include <cstring>

#include "tables/table_error.h"

namespace lhx::tables {

Table::Table(Database& database, std::string table_name)
    : database_(database), name_(std::move(table_name)) {}

// Unlinks this table from its master's detail list and clears the master pointer of its own
// details, so neither side keeps a pointer to a destroyed table.
Table::~Table() {
  if (master_ != nullptr) {
    auto& list = master_->details_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  for (Table* detail : details_) detail->master_ = nullptr;
  try {
    Close();
  } catch (const std::exception&) {
    // Close writes to disk; callers who need to know call Close themselves.
  }
}

// offsets_ is the running sum of the field sizes: fields of 4, 8 and 2 bytes sit at offsets 0, 4
// and 12. The counter is static, so open_serial_ numbers the opens of all tables together.
void Table::Open() {
  if (Active()) return;
  static uint64_t opens = 0;
  file_ = database_.Acquire(name_);
  open_serial_ = ++opens;
  offsets_.clear();
  size_t offset = 0;
  for (const auto& f : file_->fields()) {
    offsets_.push_back(offset);
    offset += f.size;
  }
  state_ = State::kBrowse;
  // An empty list selects the default order, and First builds the first view.
  SetIndexFieldNames({});
  First();
}

void Table::Close() {
  if (!Active()) return;
  // A pending edit is posted, so Close can write and throw.
  if (state_ == State::kEdit || state_ == State::kInsert) Post();
  state_ = State::kInactive;
  view_.clear();
  view_valid_ = false;
  if (file_ && file_->writable()) file_->Flush();
  file_.reset();
}

void Table::RequireActive() const {
  if (!Active()) throw TableError(database_.TablePath(name_), "the table is not open");
}

// Any move through here posts a pending Edit or Insert first, so moving away commits the record.
void Table::RequireBrowse() {
  RequireActive();
  if (state_ == State::kEdit || state_ == State::kInsert) Post();
}

const std::vector<FieldDef>& Table::Fields() const {
  RequireActive();
  return file_->fields();
}

bool Table::HasField(std::string_view field) const {
  RequireActive();
  return file_->FieldIndex(field) >= 0;
}

int Table::FieldIndex(std::string_view field) const {
  RequireActive();
  return file_->FieldIndex(field);
}

void Table::CheckPosition(int field) const {
  RequireActive();
  if (field < 0 || static_cast<size_t>(field) >= file_->fields().size()) {
    throw TableError(file_->path(), "the table has no field at position " + std::to_string(field));
  }
}

int Table::FieldOrThrow(std::string_view field) const {
  RequireActive();
  int index = file_->FieldIndex(field);
  if (index < 0) {
    throw TableError(file_->path(), "the table has no field " + std::string(field));
  }
  return index;
}

// Splits on ';' and trims spaces; empty pieces are skipped, so "A; ;B" gives the positions of A
// and B and "" gives none. An unknown name throws.
std::vector<int> Table::ParseFieldList(const std::string& names) const {
  std::vector<int> out;
  size_t start = 0;
  // The <= makes the piece after the last ';' count too.
  while (start <= names.size()) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    name.erase(0, name.find_first_not_of(' '));
    // For an all-space piece the line above has already emptied the string, and npos + 1 wraps to
    // 0, so this erases nothing.
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty()) out.push_back(FieldOrThrow(name));
    start = end + 1;
  }
  return out;
}

void Table::SetIndexFieldNames(const std::string& names) {
  RequireBrowse();
  order_fields_ = ParseFieldList(names);
  physical_order_ = order_fields_.empty();
  // With no names, a keyed table is shown in key order (its first KeyFieldCount fields); only an
  // unkeyed table keeps physical order.
  if (physical_order_ && file_->IsKeyed()) {
    for (int i = 0; i < file_->KeyFieldCount(); ++i) order_fields_.push_back(i);
    physical_order_ = false;
  }
  has_range_ = false;
  view_valid_ = false;
}

// Encodes each value into the field's on-disk bytes and packs them without gaps, so they can be
// compared with record bytes by CompareFieldBytes. Fewer values than order fields form a leading
// prefix of the key.
std::string Table::EncodePrefix(const std::vector<Value>& values) const {
  if (values.size() > order_fields_.size()) {
    throw TableError(file_->path(), "more key values than index fields");
  }
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    const FieldDef& f = file_->fields()[order_fields_[i]];
    if (IsBlobType(f.type))
      throw TableError(file_->path(), "field " + f.name + " cannot be indexed");
    std::string bytes(f.size, '\0');
    try {
      EncodeField(f, values[i], reinterpret_cast<uint8_t*>(bytes.data()));
    } catch (const std::invalid_argument& e) {
      throw TableError(file_->path(), e.what());
    }
    out += bytes;
  }
  return out;
}

// Each bound keeps its own count, so the two may have different lengths. An empty bound has count
// 0, ComparePrefix then answers 0, and that side is unbounded.
void Table::SetRange(const std::vector<Value>& from, const std::vector<Value>& to) {
  RequireBrowse();
  if (order_fields_.empty()) throw TableError(file_->path(), "a range needs an index order");
  range_from_ = EncodePrefix(from);
  range_to_ = EncodePrefix(to);
  range_from_count_ = from.size();
  range_to_count_ = to.size();
  has_range_ = true;
  view_valid_ = false;
  // Cleared so First starts on the range's first record instead of looking for the old one.
  current_bytes_.clear();
  First();
}

void Table::CancelRange() {
  RequireBrowse();
  has_range_ = false;
  view_valid_ = false;
  First();
}

void Table::SetMaster(Table* master, const std::string& master_fields,
                      const std::string& detail_fields) {
  RequireActive();
  if (master_ != nullptr) {
    auto& list = master_->details_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  master_ = master;
  master_fields_.clear();
  detail_fields_.clear();
  if (master != nullptr) {
    master->RequireActive();
    // The master's names are looked up in the master, the detail's in this table.
    master_fields_ = master->ParseFieldList(master_fields);
    detail_fields_ = ParseFieldList(detail_fields);
    if (master_fields_.size() != detail_fields_.size()) {
      throw TableError(file_->path(), "master and detail link different numbers of fields");
    }
    master->details_.push_back(this);
    master_stamp_seen_ = 0;
  }
  view_valid_ = false;
  First();
}

// Compares the first count order fields of a record with packed bytes: the record is read at
// offsets_, the packed side advances by each field size.
int Table::ComparePrefix(const uint8_t* record, const std::string& encoded, size_t count) const {
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    const FieldDef& f = file_->fields()[order_fields_[i]];
    int c = CompareFieldBytes(f, record + offsets_[order_fields_[i]],
                              reinterpret_cast<const uint8_t*>(encoded.data()) + at);
    if (c != 0) return c;
    at += f.size;
  }
  return 0;
}

// Compares all order fields; used to sort the view and to place a new record in it.
int Table::CompareOrder(const uint8_t* a, const uint8_t* b) const {
  for (int field : order_fields_) {
    int c = CompareFieldBytes(file_->fields()[field], a + offsets_[field], b + offsets_[field]);
    if (c != 0) return c;
  }
  return 0;
}

// The master check compares the detail fields with link_values_, packed in detail_fields_ order.
bool Table::Matches(const uint8_t* record) const {
  if (has_range_) {
    if (ComparePrefix(record, range_from_, range_from_count_) < 0) return false;
    if (ComparePrefix(record, range_to_, range_to_count_) > 0) return false;
  }
  if (master_ != nullptr) {
    size_t at = 0;
    for (int field : detail_fields_) {
      const FieldDef& f = file_->fields()[field];
      if (CompareFieldBytes(f, record + offsets_[field],
                            reinterpret_cast<const uint8_t*>(link_values_.data()) + at) != 0) {
        return false;
      }
      at += f.size;
    }
  }
  return true;
}

namespace {

// A record's place packed into 32 bits: a chain has at most 65535 blocks, and a block of at
// most 32 KB holds fewer than 65536 records.
uint32_t PackLocation(RecordLocation at) {
  // For example block 2, slot 7 packs to 2 * 65536 + 7 = 131079, which unpacks to block 2, slot 7.
  return at.block << 16 | at.slot;
}

RecordLocation UnpackLocation(uint32_t packed) {
  return {packed >> 16, packed & 0xFFFF};
}

}  // namespace

// link points at packed detail-field values, as kept in link_values_ or in the link index's source
// bytes.
int Table::CompareLink(const uint8_t* record, const uint8_t* link) const {
  for (int field : detail_fields_) {
    const FieldDef& f = file_->fields()[field];
    const int c = CompareFieldBytes(f, record + offsets_[field], link);
    if (c != 0) return c;
    link += f.size;
  }
  return 0;
}

void Table::AppendLinkValues(const uint8_t* record, std::string& out) const {
  for (int field : detail_fields_) {
    out.append(reinterpret_cast<const char*>(record) + offsets_[field],
               file_->fields()[field].size);
  }
}

// UINT64_MAX marks an index never built. The index is stale when the file cannot list its changes
// since the index's version as in-place changes or when one of them altered a link field;
// otherwise appended records (empty before) are inserted, and records changed elsewhere keep their
// place.
bool Table::LinkIndexCurrent() {
  if (link_index_version_ == file_->version()) return true;
  if (link_index_version_ == UINT64_MAX) return false;
  const auto changes = file_->ChangesSince(link_index_version_);
  if (!changes || !KeepsFields(*changes, {&detail_fields_})) return false;
  for (const InPlaceChange& change : *changes) {
    if (change.before.empty()) IndexLink(change.at);
  }
  link_index_version_ = file_->version();
  return true;
}

void Table::IndexLink(RecordLocation at) {
  // The appended record is last in the chain, so among equal link values it comes last; it
  // mostly belongs at the end, as records are appended under their master one after another.
  std::string values;
  AppendLinkValues(file_->Record(at), values);
  const auto* link = reinterpret_cast<const uint8_t*>(values.data());
  // True when the indexed record's link is greater than values_of.
  auto after = [&](const uint8_t* values_of, uint32_t other) {
    return CompareLink(file_->Record(UnpackLocation(other)), values_of) > 0;
  };
  auto place = link_index_.end();
  // Appending is the common case and skips the search; otherwise upper_bound finds the first
  // greater link, so the new record follows its equals.
  if (!link_index_.empty() && after(link, link_index_.back())) {
    place = std::upper_bound(link_index_.begin(), link_index_.end(), link, after);
  }
  link_index_.insert(place, PackLocation(at));
}

// width is the packed size of the detail fields, since Rebuild appends one encoded field per
// detail field to link_values_. The do-while reads a first record without checking; Rebuild calls
// this only when the table has records.
void Table::BuildLinkIndex() {
  // The link values of every record are read in one pass over the chain and ordered there,
  // so the records' blocks are read once each.
  const size_t width = link_values_.size();
  std::string values;
  std::vector<uint32_t> locations;
  values.reserve(width * file_->RecordCount());
  locations.reserve(file_->RecordCount());
  RecordLocation at = file_->LocationOf(0);
  do {
    AppendLinkValues(file_->Record(at), values);
    locations.push_back(PackLocation(at));
  } while (file_->Advance(at));
  std::vector<uint32_t> order(locations.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto* base = reinterpret_cast<const uint8_t*>(values.data());
  // Sorting indexes into the packed values avoids rereading records; the sort is stable, so equal
  // links keep chain order, as IndexLink keeps it for appended records.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const uint8_t* left = base + a * width;
    const uint8_t* right = base + b * width;
    for (int field : detail_fields_) {
      const FieldDef& f = file_->fields()[field];
      const int c = CompareFieldBytes(f, left, right);
      if (c != 0) return c < 0;
      left += f.size;
      right += f.size;
    }
    return false;
  });
  link_index_.clear();
  link_index_.reserve(order.size());
  for (uint32_t i : order) link_index_.push_back(locations[i]);
  link_index_version_ = file_->version();
}

// Returns the run of index entries whose link equals link_values_, and leaves link_hint_ just past
// it.
std::span<const uint32_t> Table::LinkGroup() {
  if (!LinkIndexCurrent()) BuildLinkIndex();
  const auto* link = reinterpret_cast<const uint8_t*>(link_values_.data());
  auto compare = [&](size_t i) {
    return CompareLink(file_->Record(UnpackLocation(link_index_[i])), link);
  };
  // A master walked in order asks for the group after the one it asked for last: that place is
  // tried before a binary search.
  const size_t size = link_index_.size();
  size_t from = link_hint_;
  // The hint is kept when the entry before it is less than the link and the entry at it is not
  // less. Example: links 1,1,2,2,2,3 after asking for 1 give hint 2; asking for 2 then passes both
  // tests, the group is entries 2 to 4 and the hint becomes 5.
  if (from > size || (from > 0 && compare(from - 1) >= 0) || (from < size && compare(from) < 0)) {
    from = static_cast<size_t>(
        std::lower_bound(link_index_.begin(), link_index_.end(), link,
                         [&](uint32_t at, const uint8_t* values) {
                           return CompareLink(file_->Record(UnpackLocation(at)), values) < 0;
                         }) -
        link_index_.begin());
  }
  size_t to = from;
  while (to < size && compare(to) == 0) ++to;
  link_hint_ = to;
  return {link_index_.data() + from, to - from};
}

// Gathers the view from scratch. For a detail table the link values come from the master's current
// record, or from its buffer while it is edited, so unposted master changes already select the
// group.
void Table::Rebuild() {
  view_.clear();
  bool master_empty = false;
  if (master_ != nullptr) {
    link_values_.clear();
    const uint8_t* master_record = master_->Active() ? master_->CurrentRecord() : nullptr;
    if (master_->state_ == State::kEdit || master_->state_ == State::kInsert) {
      master_record = reinterpret_cast<const uint8_t*>(master_->buffer_.data());
    }
    // An inactive master, a master without records, or a master value that cannot be encoded into
    // the detail field leaves the view empty.
    if (master_record == nullptr) {
      master_empty = true;
    } else {
      for (size_t i = 0; i < detail_fields_.size(); ++i) {
        Value v = master_->file_->GetValue(master_record, master_fields_[i]);
        const FieldDef& f = file_->fields()[detail_fields_[i]];
        std::string bytes(f.size, '\0');
        try {
          EncodeField(f, v, reinterpret_cast<uint8_t*>(bytes.data()));
        } catch (const std::invalid_argument&) {
          master_empty = true;
        }
        link_values_ += bytes;
      }
    }
    // Records which master move this view reflects; Sync compares it with the master's stamp.
    master_stamp_seen_ = master_->move_stamp_;
  }
  master_empty_ = master_empty;
  if (!master_empty && file_->RecordCount() > 0) {
    // In key order a range on the key ends the scan.
    const bool key_order = !physical_order_ && ChainOrdered();
    auto take = [&](RecordLocation at) {
      const uint8_t* record = file_->Record(at);
      // Ending here is correct only in chain key order, where every later record is past the upper
      // bound too.
      if (key_order && has_range_ && ComparePrefix(record, range_to_, range_to_count_) > 0) {
        return false;
      }
      if (Matches(record)) view_.push_back(at);
      return true;
    };
    // A table whose records move with every post (inserted in the middle, deleted) would have
    // to be indexed again and again, which costs more than the scan. The index is built once
    // the table has changed only in place over several rebuilds (it stayed the same, as while a
    // plan is read, or grew at its end, as while a plan is written), and then follows such
    // changes.
    constexpr int kRebuildsBeforeIndexing = 3;
    // The first rebuild has no previous version and counts 0; each rebuild after in-place changes
    // only adds one, so with three in a row the fourth rebuild builds the index. Any other change
    // resets the count.
    const bool only_in_place = previous_rebuild_version_ != UINT64_MAX &&
                               file_->ChangesSince(previous_rebuild_version_).has_value();
    stable_rebuilds_ = only_in_place ? stable_rebuilds_ + 1 : 0;
    previous_rebuild_version_ = file_->version();
    // Once the index is current it keeps being used whatever the count, as long as
    // LinkIndexCurrent can follow the changes.
    if (master_ != nullptr && (LinkIndexCurrent() || stable_rebuilds_ >= kRebuildsBeforeIndexing)) {
      for (uint32_t at : LinkGroup()) {
        if (!take(UnpackLocation(at))) break;
      }
    } else {
      RecordLocation at = file_->LocationOf(0);
      while (take(at) && file_->Advance(at)) {
      }
    }
    if (!ChainOrdered()) {
      // Stable, so records with equal order fields keep chain order.
      std::stable_sort(view_.begin(), view_.end(), [&](RecordLocation a, RecordLocation b) {
        return CompareOrder(file_->Record(a), file_->Record(b)) < 0;
      });
    }
  }
  // A view that showed the whole table (as every view does when it is opened, before it
  // follows a master) gives its memory back when it shows a small part of it afterwards.
  if (view_.capacity() > 4 * view_.size() + 1024) view_.shrink_to_fit();
  view_version_ = file_->version();
  view_valid_ = true;
}

// True when chain order already is the view order: physical order, or order fields that are a
// leading run of the key fields, such as [0, 1] on a three-field key; [1] or [1, 0] are not.
bool Table::ChainOrdered() const {
  if (physical_order_) return true;
  // The key order of a keyed table is its chain order.
  if (!file_->IsKeyed() || order_fields_.size() > file_->KeyFieldCount()) return false;
  for (size_t i = 0; i < order_fields_.size(); ++i) {
    if (order_fields_[i] != static_cast<int>(i)) return false;
  }
  return true;
}

// Appended records (empty before) are skipped; for each updated record the listed fields' bytes
// before and now are compared, and any difference answers false.
bool Table::KeepsFields(std::span<const InPlaceChange> changes,
                        std::initializer_list<const std::vector<int>*> field_lists) const {
  for (const InPlaceChange& change : changes) {
    if (change.before.empty()) continue;
    const auto* before = reinterpret_cast<const uint8_t*>(change.before.data());
    const uint8_t* now = file_->Record(change.at);
    for (const std::vector<int>* fields : field_lists) {
      for (int field : *fields) {
        const size_t at = offsets_[field];
        if (std::memcmp(before + at, now + at, file_->fields()[field].size) != 0) return false;
      }
    }
  }
  return true;
}

// Patches the view without scanning. It gives up, leaving Rebuild to the caller, when the view is
// invalid, the master moved, the changes are not all in place, or an order or link field changed,
// since then records may have left, entered or moved in the view.
bool Table::CatchUp() {
  if (!view_valid_) return false;
  if (master_ != nullptr && master_->move_stamp_ != master_stamp_seen_) return false;
  const auto changes = file_->ChangesSince(view_version_);
  if (!changes || !KeepsFields(*changes, {&order_fields_, &detail_fields_})) return false;
  for (const InPlaceChange& change : *changes) {
    // Only appended records can enter; updated ones are already placed. An empty master group
    // stays empty.
    if (!change.before.empty() || master_empty_) continue;
    const RecordLocation at = change.at;
    if (!Matches(file_->Record(at))) continue;
    if (ChainOrdered()) {
      view_.push_back(at);
      continue;
    }
    // The new record is last in the chain, so among equal records it comes last. It is copied:
    // the search reads other blocks, which may take its block out of memory.
    const std::string copy(reinterpret_cast<const char*>(file_->Record(at)),
                           file_->header().record_size);
    const auto* record = reinterpret_cast<const uint8_t*>(copy.data());
    auto place = std::upper_bound(view_.begin(), view_.end(), record,
                                  [&](const uint8_t* r, RecordLocation other) {
                                    return CompareOrder(r, file_->Record(other)) < 0;
                                  });
    const auto index = static_cast<size_t>(place - view_.begin());
    // Inserting at or before the current position pushes the current record one on, so pos_
    // follows it.
    if (index <= pos_ && pos_ < view_.size()) ++pos_;
    view_.insert(place, at);
  }
  view_version_ = file_->version();
  return true;
}

// Brings the view up to date with the file and the master, keeping the current record where
// possible.
void Table::Sync() {
  RequireActive();
  bool master_moved = master_ != nullptr && master_->move_stamp_ != master_stamp_seen_;
  // Nothing changed since the last view: no work.
  if (view_valid_ && !master_moved && view_version_ == file_->version()) return;
  if (!master_moved && CatchUp()) {
    // The current record stays where it was, with its present contents.
    if (!current_bytes_.empty() && pos_ < view_.size()) {
      eof_ = bof_ = false;
      current_bytes_.assign(reinterpret_cast<const char*>(file_->Record(view_[pos_])),
                            file_->header().record_size);
    }
    return;
  }
  // After a master move the cursor goes to the first record of the new group; otherwise the
  // previous current record is found again by its bytes.
  Rebuild();
  if (master_moved) {
    pos_ = 0;
    eof_ = bof_ = view_.empty();
    current_bytes_.clear();
    Moved();
    return;
  }
  if (!current_bytes_.empty()) {
    // UINT32_MAX names no location, so only the content search can match.
    PositionOn(current_bytes_, {UINT32_MAX, 0});
  } else if (pos_ >= view_.size()) {
    pos_ = view_.empty() ? 0 : view_.size() - 1;
  }
  if (view_.empty()) eof_ = bof_ = true;
}

// Tries the hinted location at the likely places, then anywhere in the view, then a record with
// equal bytes. When all fail, current_bytes_ is left empty, which callers use to see that the
// record is gone, and pos_ is kept inside the view.
void Table::PositionOn(const std::string& bytes, RecordLocation hint) {
  auto found = [&](size_t i) {
    pos_ = i;
    eof_ = bof_ = false;
    current_bytes_ = bytes;
  };
  // The record posted last is most often the current one or the last one.
  for (size_t i : {pos_, view_.empty() ? size_t{0} : view_.size() - 1}) {
    if (i < view_.size() && view_[i] == hint) return found(i);
  }
  for (size_t i = 0; i < view_.size(); ++i) {
    if (view_[i] == hint) return found(i);
  }
  for (size_t i = 0; i < view_.size(); ++i) {
    if (std::memcmp(file_->Record(view_[i]), bytes.data(), bytes.size()) == 0) return found(i);
  }
  if (pos_ >= view_.size()) pos_ = view_.empty() ? 0 : view_.size() - 1;
  current_bytes_.clear();
}

// The stamp makes each detail rebuild at its next Sync; the copied bytes let Sync find this record
// again after the view is rebuilt.
void Table::Moved() {
  ++move_stamp_;
  if (pos_ < view_.size()) {
    current_bytes_.assign(reinterpret_cast<const char*>(file_->Record(view_[pos_])),
                          file_->header().record_size);
  } else {
    current_bytes_.clear();
  }
}

// Answers null for an empty view or a position past its end.
const uint8_t* Table::CurrentRecord() {
  Sync();
  if (view_.empty() || pos_ >= view_.size()) return nullptr;
  return file_->Record(view_[pos_]);
}

void Table::First() {
  RequireBrowse();
  // A stale view is scanned again rather than patched by CatchUp.
  view_valid_ = view_valid_ && view_version_ == file_->version();
  Sync();
  pos_ = 0;
  bof_ = true;
  eof_ = view_.empty();
  Moved();
}

void Table::Last() {
  RequireBrowse();
  Sync();
  pos_ = view_.empty() ? 0 : view_.size() - 1;
  // Last sets eof even when there are records, while bof is set only for an empty view.
  eof_ = true;
  bof_ = view_.empty();
  Moved();
}

void Table::Next() {
  RequireBrowse();
  Sync();
  // On the last record Next stays there and only sets eof; Prior does the same with bof at the
  // first.
  if (pos_ + 1 < view_.size()) {
    ++pos_;
    bof_ = false;
  } else {
    eof_ = true;
  }
  Moved();
}

void Table::Prior() {
  RequireBrowse();
  Sync();
  if (pos_ > 0 && !view_.empty()) {
    --pos_;
    eof_ = false;
  } else {
    bof_ = true;
  }
  Moved();
}

bool Table::Eof() {
  RequireActive();
  Sync();
  // An empty view answers true whatever the flags say.
  return eof_ || view_.empty();
}

bool Table::Bof() {
  RequireActive();
  Sync();
  return bof_ || view_.empty();
}

int Table::RecordCount() {
  RequireActive();
  Sync();
  return static_cast<int>(view_.size());
}

Value Table::Get(std::string_view field) {
  return Get(FieldOrThrow(field));
}

Value Table::Get(int index) {
  CheckPosition(index);
  // During Edit or Insert reads come from buffer_, so unposted changes are visible.
  if (state_ == State::kEdit || state_ == State::kInsert) {
    return file_->GetValue(reinterpret_cast<const uint8_t*>(buffer_.data()), index);
  }
  const uint8_t* record = CurrentRecord();
  // No current record answers a null Value rather than throwing.
  if (record == nullptr) return Value::Null();
  return file_->GetValue(record, index);
}

void Table::Set(std::string_view field, const Value& value) {
  Set(FieldOrThrow(field), value);
}

// Writes into buffer_ only; the file changes at Post.
void Table::Set(int index, const Value& value) {
  CheckPosition(index);
  if (state_ != State::kEdit && state_ != State::kInsert) {
    throw TableError(file_->path(), "field " + file_->fields()[index].name +
                                        " set while the table is not being edited");
  }
  if (database_.read_only() || !file_->writable())
    throw TableError(file_->path(), "the table is open read-only");
  file_->SetValue(buffer_, index, value);
  // Resetting the stamps makes each detail rebuild at its next Sync from this buffer_, which
  // Rebuild reads while this table is being edited.
  for (Table* detail : details_) detail->master_stamp_seen_ = 0;
}

void Table::Edit() {
  RequireBrowse();
  if (database_.read_only() || !file_->writable())
    throw TableError(file_->path(), "the table is open read-only");
  const uint8_t* record = CurrentRecord();
  if (record == nullptr) throw TableError(file_->path(), "there is no record to edit");
  buffer_.assign(reinterpret_cast<const char*>(record), file_->header().record_size);
  // The location is kept for Post, which updates the record there.
  editing_ = view_[pos_];
  state_ = State::kEdit;
}

void Table::Insert() {
  RequireBrowse();
  if (database_.read_only() || !file_->writable())
    throw TableError(file_->path(), "the table is open read-only");
  // Synced first so link_values_ match the master's present record.
  Sync();
  buffer_.assign(file_->header().record_size, '\0');
  // The new record starts zeroed, with its link fields copied from the master so it belongs to the
  // current group.
  if (master_ != nullptr && !link_values_.empty()) {
    size_t at = 0;
    for (int field : detail_fields_) {
      std::memcpy(buffer_.data() + offsets_[field], link_values_.data() + at,
                  file_->fields()[field].size);
      at += file_->fields()[field].size;
    }
  }
  state_ = State::kInsert;
}

// Writes buffer_, then patches or rebuilds the view and makes the posted record current when it is
// in the view. If it falls outside the range or the master's group, PositionOn leaves the position
// clamped and no record is remembered.
void Table::Post() {
  RequireActive();
  if (state_ != State::kEdit && state_ != State::kInsert) return;
  RecordLocation at;
  if (state_ == State::kInsert) {
    for (size_t i = 0; i < file_->fields().size(); ++i) {
      const FieldDef& f = file_->fields()[i];
      auto* data = reinterpret_cast<uint8_t*>(buffer_.data()) + offsets_[i];
      // An AutoInc field left null takes the file's next number; one set explicitly is kept.
      if (f.type == FieldType::kAutoInc && FieldIsNull(f, data)) {
        EncodeField(f, Value::Integer(file_->TakeAutoIncrement()), data);
      }
    }
    at = file_->Insert(buffer_);
  } else {
    at = file_->Update(editing_, buffer_);
  }
  state_ = State::kBrowse;
  // Copied because current_bytes_ keeps these bytes after buffer_ is reused.
  std::string posted = buffer_;
  if (!CatchUp()) Rebuild();
  PositionOn(posted, at);
  eof_ = bof_ = view_.empty();
  Moved();
}

void Table::Cancel() {
  RequireActive();
  // Only the state changes; buffer_ is left as it was and ignored in browse state.
  if (state_ == State::kEdit || state_ == State::kInsert) state_ = State::kBrowse;
  Moved();
}

// Always rebuilds, then keeps the same position so the following record becomes current. With 5
// records, deleting position 2 leaves position 2; deleting position 4 leaves position 3 with eof
// set.
void Table::Delete() {
  RequireBrowse();
  if (database_.read_only() || !file_->writable())
    throw TableError(file_->path(), "the table is open read-only");
  const uint8_t* record = CurrentRecord();
  if (record == nullptr) throw TableError(file_->path(), "there is no record to delete");
  size_t keep = pos_;
  file_->Delete(view_[pos_]);
  current_bytes_.clear();
  Rebuild();
  pos_ = view_.empty() ? 0 : std::min(keep, view_.size() - 1);
  eof_ = view_.empty() || keep >= view_.size();
  bof_ = view_.empty();
  Moved();
}

void Table::EmptyTable() {
  RequireBrowse();
  if (database_.read_only() || !file_->writable())
    throw TableError(file_->path(), "the table is open read-only");
  // Flushed at once, then First shows the empty view.
  file_->DeleteAll();
  file_->Flush();
  First();
}

void Table::FlushBuffers() {
  RequireActive();
  if (file_->writable()) file_->Flush();
}

// A bookmark is 8 bytes of location (block then slot, copied raw) followed by the record's bytes;
// no current record gives an empty bookmark.
Table::Bookmark Table::GetBookmark() {
  const uint8_t* record = CurrentRecord();
  if (record == nullptr) return {};
  RecordLocation at = view_[pos_];
  std::string b(8, '\0');
  std::memcpy(b.data(), &at.block, 4);
  std::memcpy(b.data() + 4, &at.slot, 4);
  b.append(reinterpret_cast<const char*>(record), file_->header().record_size);
  return b;
}

// The size check rejects bookmarks whose record size differs from this table's. When the stored
// location now holds other bytes, the location is dropped and the record is sought by content
// alone; when nothing matches it throws, the position already clamped by PositionOn.
void Table::GotoBookmark(const Bookmark& bookmark) {
  RequireBrowse();
  if (bookmark.size() != 8u + file_->header().record_size) {
    throw TableError(file_->path(), "the bookmark does not belong to this table");
  }
  Sync();
  RecordLocation hint;
  std::memcpy(&hint.block, bookmark.data(), 4);
  std::memcpy(&hint.slot, bookmark.data() + 4, 4);
  std::string bytes = bookmark.substr(8);
  if (hint.block < file_->BlockCount() && hint.slot < file_->RecordsInBlock(hint.block) &&
      std::memcmp(file_->Record(hint), bytes.data(), bytes.size()) != 0) {
    hint = {UINT32_MAX, 0};
  }
  PositionOn(bytes, hint);
  if (current_bytes_.empty())
    throw TableError(file_->path(), "the bookmarked record is no longer in the view");
  eof_ = bof_ = false;
  Moved();
}

// The binary search relies on the view being sorted by the order fields, which Rebuild and CatchUp
// keep. A shorter key matches the first record with that prefix; when nothing matches the position
// is unchanged and false is returned.
bool Table::FindKey(const std::vector<Value>& key) {
  RequireBrowse();
  if (order_fields_.empty()) throw TableError(file_->path(), "a key search needs an index order");
  Sync();
  std::string encoded = EncodePrefix(key);
  auto it = std::lower_bound(view_.begin(), view_.end(), encoded,
                             [&](RecordLocation at, const std::string& k) {
                               return ComparePrefix(file_->Record(at), k, key.size()) < 0;
                             });
  if (it == view_.end() || ComparePrefix(file_->Record(*it), encoded, key.size()) != 0)
    return false;
  pos_ = static_cast<size_t>(it - view_.begin());
  eof_ = bof_ = false;
  Moved();
  return true;
}

// Goes to the first record not less than the key, or to the last record when every record is less.
void Table::FindNearest(const std::vector<Value>& key) {
  RequireBrowse();
  if (order_fields_.empty()) throw TableError(file_->path(), "a key search needs an index order");
  Sync();
  std::string encoded = EncodePrefix(key);
  auto it = std::lower_bound(view_.begin(), view_.end(), encoded,
                             [&](RecordLocation at, const std::string& k) {
                               return ComparePrefix(file_->Record(at), k, key.size()) < 0;
                             });
  if (it == view_.end()) {
    pos_ = view_.empty() ? 0 : view_.size() - 1;
  } else {
    pos_ = static_cast<size_t>(it - view_.begin());
  }
  eof_ = bof_ = view_.empty();
  Moved();
}

}  // namespace lhx::tables
