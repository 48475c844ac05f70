/*
 * Rebuilds a table with a new structure or rewritten records and puts it in place of the old one.
 * WriteInto copies the records of an open source table into a freshly created table, mapping old
 * fields to new ones and applying an optional transform. RestructureTable runs this beside the
 * original under an "_lhxnew" stem and rebuilds the secondary indexes into ".lhxnew" temporary
 * files. Only then does it rename the old files aside, move the new ones in and delete the
 * backups, undoing the renames if one fails. CopyTable uses the same copy with an identity
 * mapping.
 */
#include "tables/restructure.h"

#include <algorithm>
#include <system_error>

#include "tables/paradox_blob.h"
#include "tables/paradox_index.h"
#include "tables/paradox_secondary_index.h"
#include "tables/table_error.h"

namespace lhx::tables {
namespace {

// Puts the suffix between stem and extension: "dir/Cust.DB" with "_lhxnew" becomes
// "dir/Cust_lhxnew.DB".
std::filesystem::path WithStem(const std::filesystem::path& path, const std::string& suffix) {
  return path.parent_path() / (path.stem().string() + suffix + path.extension().string());
}

// The order (.DB, .MB, .PX) matters: RestructureTable pairs these entries position by position
// with the companions of another table name.
std::vector<std::filesystem::path> CompanionFiles(const std::filesystem::path& db) {
  return {db, BlobPathFor(db), PrimaryIndexPathFor(db)};
}

// Uses the error_code overload, so a missing file or a failed removal is ignored instead of
// throwing; this lets cleanup paths run to the end.
void RemoveQuietly(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::remove(p, ec);
}

// Writes the records of `source` into a new table at `target` with `change` applied.
void WriteInto(const ParadoxTable& source, const std::filesystem::path& target,
               const Restructure& change) {
  // Create replaces any files already at `target`, and the new table is opened with only the new
  // schema's password.
  ParadoxTable::Create(target, change.schema);
  auto out = ParadoxTable::Open(target, {change.schema.password}, true);
  size_t old_count = source.fields().size();
  std::vector<Value> old_values(old_count);
  std::vector<Value> new_values(change.schema.fields.size());
  // One buffer sized for the new record layout is reused; it is zero-filled before each record so
  // no bytes of the previous record remain in unset fields.
  std::string record(out->header().record_size, '\0');
  if (source.RecordCount() > 0) {
    RecordLocation at = source.LocationOf(0);
    uint32_t n = 0;
    do {
      // `n` is the 1-based record number, used only in error messages.
      ++n;
      const uint8_t* data = source.Record(at);
      for (size_t i = 0; i < old_count; ++i)
        old_values[i] = source.GetValue(data, static_cast<int>(i));
      for (size_t i = 0; i < new_values.size(); ++i) {
        // New fields past the end of source_field, or mapped to -1, start as null.
        int from = i < change.source_field.size() ? change.source_field[i] : -1;
        new_values[i] = from >= 0 ? old_values[from] : Value::Null();
      }
      // The transform sees every old value and may overwrite any of the mapped new values.
      if (change.transform) change.transform(old_values, new_values);
      std::fill(record.begin(), record.end(), '\0');
      for (size_t i = 0; i < new_values.size(); ++i) {
        try {
          out->SetValue(record, static_cast<int>(i), new_values[i]);
        } catch (const TableError& e) {
          // Rethrows with the source table's path and the record number so the failing record can
          // be found.
          throw TableError(source.path(), "record " + std::to_string(n) + ": " + e.what());
        }
      }
      // A keyed target may reject a duplicate key here; the exception is left to the callers,
      // whose handlers remove the partly written target files.
      out->Insert(record);
    } while (source.Advance(at));
  }
  while (out->header().auto_increment < source.header().auto_increment) out->TakeAutoIncrement();
  out->Flush();
}

}  // namespace

// Opens the source read-only and checks up front that every secondary index can move to the new
// structure. It writes the new table and its indexes under temporary names, then exchanges files;
// any failure before the exchange removes only the new files.
void RestructureTable(const std::filesystem::path& table, const std::vector<std::string>& passwords,
                      const Restructure& change) {
  auto source = ParadoxTable::Open(table, passwords, false);
  // The secondary indexes go over to the new structure: their fields are followed to their
  // new places; one that cannot be carried over exactly stops the change.
  std::vector<SecondaryIndexFile> indexes = source->secondary_index_files();
  // Works on a copy: each index field number is replaced by its position in the new schema.
  // Example: with source_field {0, 2, 3}, an index on old field 2 becomes an index on new field 1.
  for (auto& index : indexes) {
    // The file name shown in messages, from whichever of the two index files has a path.
    const auto& file = index.x_path.empty() ? index.y_path : index.x_path;
    if (!index.problem.empty()) {
      throw TableError(table, "the secondary index " + file.filename().string() +
                                  " cannot be rebuilt by this engine, so the table is not "
                                  "changed: " +
                                  index.problem);
    }
    for (int& f : index.def.fields) {
      auto it = std::find(change.source_field.begin(), change.source_field.end(), f);
      if (it == change.source_field.end()) {
        throw TableError(table, "the change removes field " +
                                    source->fields()[static_cast<size_t>(f)].name +
                                    ", which the secondary index " + file.filename().string() +
                                    " uses; drop the index first");
      }
      f = static_cast<int>(it - change.source_field.begin());
    }
  }
  // An empty table name in the requested schema keeps the name stored in the old header.
  Restructure adjusted = change;
  if (adjusted.schema.table_name.empty()) adjusted.schema.table_name = source->header().table_name;
  std::filesystem::path fresh = WithStem(table, "_lhxnew");
  // Old files to move aside, and new files with the names they take.
  std::vector<std::filesystem::path> originals = CompanionFiles(table);
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> incoming;
  auto fresh_files = CompanionFiles(fresh);
  for (size_t i = 0; i < fresh_files.size(); ++i)
    incoming.emplace_back(fresh_files[i], originals[i]);
  for (const auto& p : source->secondary_indexes()) originals.push_back(p);
  try {
    WriteInto(*source, fresh, adjusted);
    if (!indexes.empty()) {
      // The new table is reopened read-only so its records, in their new layout, can be held in
      // memory while every index is built from them.
      auto written = ParadoxTable::Open(fresh, {adjusted.schema.password}, false);
      written->WithAllRecords([&](const std::vector<BlockRecord>& records) {
        for (auto& index : indexes) {
          std::string why = SecondaryIndexProblem(written->header(), index.def);
          // Composite indexes keep their file names. Single-field ones are named after the table
          // and the field's new position, which may differ from the old files.
          auto [final_x, final_y] = index.def.composite
                                        ? std::pair{index.x_path, index.y_path}
                                        : SingleIndexPaths(table, index.def.fields[0]);
          if (!why.empty()) {
            throw TableError(table, "the secondary index " + index.x_path.filename().string() +
                                        " cannot follow the change: " + why);
          }
          SecondaryIndexBytes bytes = BuildSecondaryIndex(
              written->header(), index.def, records, index.encryption, final_x.filename().string());
          for (const auto& [target, data] :
               {std::pair{final_x, &bytes.x}, std::pair{final_y, &bytes.y}}) {
            // Each index file is written under a ".lhxnew" name beside its final one. It is
            // recorded in `incoming` before the file is created, so the failure handler removes it
            // even if writing stops halfway.
            std::filesystem::path temp = target;
            temp += ".lhxnew";
            incoming.emplace_back(temp, target);
            auto out = OpenFileSource(temp, FileAccess::kCreate);
            out->WriteAt(0, data->data(), data->size());
            out->Sync();
          }
        }
      });
    }
  } catch (...) {
    // Failure before the exchange: the new companion files and every temporary index file are
    // removed. The original files have not been touched yet.
    for (const auto& f : CompanionFiles(fresh)) RemoveQuietly(f);
    for (const auto& [from, to] : incoming) RemoveQuietly(from);
    throw;
  }
  // Releases the source table so its files are no longer held open while they are renamed.
  source.reset();

  // Exchange: move the old files aside, move the new ones in, then drop the old ones.
  std::vector<std::filesystem::path> backups;
  // Backups take the "_lhxold" stem, for example "Cust_lhxold.DB".
  for (const auto& f : originals) backups.push_back(WithStem(f, "_lhxold"));
  std::vector<size_t> moved_aside;
  std::vector<size_t> moved_in;
  std::error_code ec;
  try {
    for (size_t i = 0; i < originals.size(); ++i) {
      // Files that do not exist are skipped, such as a .MB for a table without blob fields or a
      // .PX for an unkeyed one.
      if (!std::filesystem::exists(originals[i], ec)) continue;
      std::filesystem::rename(originals[i], backups[i]);
      moved_aside.push_back(i);
    }
    for (size_t i = 0; i < incoming.size(); ++i) {
      if (!std::filesystem::exists(incoming[i].first, ec)) continue;
      std::filesystem::rename(incoming[i].first, incoming[i].second);
      moved_in.push_back(i);
    }
  } catch (const std::exception& e) {
    // Rollback: deletes what was already moved in and renames the backups back, using error_code
    // overloads so one failed step does not stop the rest.
    for (size_t i : moved_in) RemoveQuietly(incoming[i].second);
    for (size_t i : moved_aside) std::filesystem::rename(backups[i], originals[i], ec);
    for (const auto& [from, to] : incoming) RemoveQuietly(from);
    throw TableError(table,
                     std::string("cannot replace the table by its new version: ") + e.what());
  }
  // Backups are deleted only after every rename succeeded.
  for (size_t i : moved_aside) RemoveQuietly(backups[i]);
}

// Copies with an identity field mapping and the source's schema, renamed after the target file. No
// secondary indexes are copied, and a failure removes whatever target companion files were
// written.
void CopyTable(const std::filesystem::path& source_path, const std::filesystem::path& target,
               const std::vector<std::string>& passwords) {
  auto source = ParadoxTable::Open(source_path, passwords, false);
  Restructure copy;
  copy.schema = source->Schema();
  copy.schema.table_name = target.filename().string();
  for (size_t i = 0; i < copy.schema.fields.size(); ++i)
    copy.source_field.push_back(static_cast<int>(i));
  try {
    WriteInto(*source, target, copy);
  } catch (...) {
    for (const auto& f : CompanionFiles(target)) RemoveQuietly(f);
    throw;
  }
}

}  // namespace lhx::tables
