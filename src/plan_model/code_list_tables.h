// The code-list tables (tciselnik): the national code lists kept as Paradox tables in the
// program's "ciselnik" directory, each opened the first time it is asked for. The reader of a
// plan database may set tables from outside; a table set so is used instead of the file.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "plan_model/plan_element.h"
#include "tables/database.h"
#include "tables/table.h"

namespace lhx {

class tciselnik : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(tciselnik, TObecnyLesniPrvek)

 public:
  tciselnik();
  ~tciselnik() override;

  // The table published under `property` ("tb_Kval_P", any case): the table set from
  // outside, or the file of that list opened on first use; null when there is none or it
  // cannot be opened (a list that failed to open is not tried again).
  tables::Table* Tabulka(std::string_view property);
  // Uses `table` for the list instead of its file (null clears the list).
  void NastavTabulku(std::string_view property, std::shared_ptr<tables::Table> table);
  // The directory the lists are opened from; by default "ciselnik" in the program's data
  // directory.
  void SetAdresar(const std::string& directory);
  const std::string& Adresar() const { return directory_; }

  // The text of `value_column` of the first record whose `key_column` equals `code` (both
  // upper-cased unless case_sensitive); "*" + code when there is no table, no such record,
  // no such column, or anything fails.
  static std::string HodnotaZCiselniku(tables::Table* table, std::string_view key_column,
                                       const std::string& code, bool case_sensitive,
                                       std::string_view value_column);
  // HodnotaZCiselniku, case-insensitive, on the list published as `property`. The answers
  // from a list opened from its file are remembered while that open table stays unchanged,
  // so the values read for every species record do not scan the list each time.
  std::string Hodnota(std::string_view property, std::string_view key_column,
                      const std::string& code, std::string_view value_column);
  // Whether such a record exists; an empty code answers `empty_answer`.
  static bool JeVCiselniku(tables::Table* table, std::string_view key_column,
                           const std::string& code, bool empty_answer, bool case_sensitive);

  // The lists opened from the directory: property name and file name, in publishing order.
  struct SouborCiselniku {
    std::string_view property;
    std::string_view file;
  };
  static std::span<const SouborCiselniku> SouboryCiselniku();
  // The lists only the reader of a plan database sets; empty otherwise.
  static std::span<const std::string_view> TabulkyZvenku();

 private:
  struct Slot {
    std::shared_ptr<tables::Table> table;
    bool tried = false;
    bool set_from_outside = false;
    // Answers of Hodnota by key column, value column and code, valid for the table's open
    // and version they were read at.
    std::map<std::string, std::string, std::less<>> answers;
    uint64_t answers_open = 0;
    uint64_t answers_version = 0;
  };
  Slot& SlotOf(std::string_view property);

  std::string directory_;
  tables::Session session_;
  std::unique_ptr<tables::Database> database_;
  // By the property name in upper case: property names ignore case.
  std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace lhx
