/*
 * Finds a management set number from three rule tables of the code-list container. The forest type
 * picks a column in LesTypPhsMN, the category and species pick a row number in DrKtgPhsMN, and
 * that row of HospSoubPhsMN gives the number in that column. A missing table shows a message and
 * returns an empty result; an unmatched type, row or number returns 0 with an error text.
 * RozlozMZDHospSoub is separate: it replaces each set member whose species and type fields list
 * values separated by '$' with one member per pair.
 */
#include "plan_model/phs_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/text_utils.h"
#include "plan_model/code_list_container.h"
#include "plan_model/plan_numbers.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_model {

using platform::W;

namespace {
// Management set numbers from here on are taken for errors of the rule tables.
constexpr int kTooHigh = 10000;

// The column of the last field equal to the forest type, or -1.
int ColumnOf(TLesTypPhsMN& types, const std::string& forest_type) {
  // Every field of every type row is scanned, so a match in a later row or column replaces an
  // earlier one.
  int column = -1;
  for (TElement* member : types.Members()) {
    const auto& fields = static_cast<TLesTypPhs*>(member)->sl_les_typ_;
    for (int i = 0; i < kPhsColumns; ++i) {
      if (fields[i] == forest_type) column = i;
    }
  }
  return column;
}

// Whether the ","-separated list (blanks ignored) has the item as one of its parts.
bool ListContains(const std::string& list, const std::string& item) {
  // For example, "1a, 2b" becomes "1a,2b" and then the parts "1a" and "2b". The item itself is
  // compared exactly as given, with its blanks kept.
  const auto parts = SplitAtEvery(RemoveBlanks(list), ",");
  return std::find(parts.begin(), parts.end(), item) != parts.end();
}
}  // namespace

HospSoubor HospSoubDlePHS(TCiselKasor& container, const std::string& forest_type,
                          const std::string& category, bool supporting,
                          const std::string& species_given) {
  // Species has its blanks removed. The forest type below also has its blanks removed and is
  // upper-cased, while the error text quotes the type as given.
  const std::string species = RemoveBlanks(species_given);
  TLesTypPhsMN* types = container.LesTypPhsMN();
  if (types == nullptr) {
    platform::Ui().ShowMessage(W("Chybí údaje v MERVIK(LesTypPhsMN)."));
    return {};
  }
  const std::string type = UpperCase(RemoveBlanks(forest_type));
  int column = ColumnOf(*types, type);
  // A detailed forest type (5S1) falls back to its group (5S).
  if (column < 0) column = ColumnOf(*types, type.substr(0, 2));
  if (column < 0) return {0, fmt::format("Lesni typ \"{}\" neni v Mervik.", forest_type)};

  TDrKtgPhsMN* rows = container.DrKtgPhsMN();
  if (rows == nullptr) {
    platform::Ui().ShowMessage(W("Chybí údaje v MERVIK(DrKtgPhsMN)."));
    return {};
  }
  // There is no break, so the last matching rule wins. The result is the rule's cis_radku_, not
  // its position in the set.
  int row = -1;
  for (TElement* member : rows->Members()) {
    const auto& rule = *static_cast<TDrKtgPhs*>(member);
    if (ListContains(rule.ktg_zvl_st_, category) &&
        ListContains(supporting ? rule.drev_podpur_ : rule.zkr_drev_, species)) {
      row = rule.cis_radku_;
    }
  }
  if (row < 0) {
    return {0, fmt::format(fmt::runtime(W("Pro drevinu \"{}\" a kategorii \"{}\" jsem v Mervik "
                                          "nenašel odpovídající řádek.")),
                           species, category)};
  }

  THospSoubPhsMN* sets = container.HospSoubPhsMN();
  if (sets == nullptr) {
    platform::Ui().ShowMessage(W("Chybí údaje v MERVIK(HospSoubPhsMN)."));
    return {};
  }
  const THospSoubPhs* table_row = nullptr;
  for (TElement* member : sets->Members()) {
    const auto* candidate = static_cast<THospSoubPhs*>(member);
    // The table row is the last one whose cis_rad1_ equals the row number found above.
    if (candidate->cis_rad1_ == row) table_row = candidate;
  }
  if (table_row == nullptr)
    return {0, fmt::format(fmt::runtime(W("V Mervik neexistuje řádek číslo {}")), row)};

  // An empty column takes the nearest filled one to its left.
  int filled = column;
  while (filled > 0 && Trim(table_row->sl_hosp_soub_[filled]).empty()) --filled;
  // For example, if column 3 is blank and column 2 holds "12", the result is 12. The search stops
  // at column 0 even when that column is blank.
  const int number = DigitValue(table_row->sl_hosp_soub_[filled]);
  // Numbers of 10000 or more are returned as 9999 together with a message text.
  if (number >= kTooHigh) {
    return {kTooHigh - 1,
            fmt::format(fmt::runtime(W("  Hosp.soub={}. Příliš vysoké číslo.")), number)};
  }
  return {number, {}};
}

void RozlozMZDHospSoub(TMZDHospSoubMN& set) {
  // Weak references let a member freed while events are processed read as null, so it is skipped.
  std::vector<WeakRef<TElement>> originals;
  for (TElement* member : set.Members()) originals.emplace_back(member);
  // Only the originals are walked, last first. The expanded members appended to the set are not in
  // this list, so they are never expanded again.
  for (auto it = originals.rbegin(); it != originals.rend(); ++it) {
    auto* member = static_cast<TMZDHospSoub*>(it->Get());
    if (member == nullptr) continue;
    const std::string name = member->GetName();
    const int32_t cislo_hs = member->cislo_hs_;
    const int32_t mzd = member->mzd_;
    const auto species_list = SplitAtEvery(member->dr_zkr_, "$");
    const auto type_list = SplitAtEvery(member->lt_slt_, "$");
    for (const std::string& species : species_list) {
      for (const std::string& type : type_list) {
        // Each pair of a species and a type gets its own member named original_species_type. For
        // example, "A$B" and "x$y" give four members, and then the original member is freed.
        auto* expanded = new TMZDHospSoub();
        expanded->cislo_hs_ = cislo_hs;
        expanded->mzd_ = mzd;
        expanded->dr_zkr_ = species;
        expanded->lt_slt_ = type;
        expanded->SetName(name + "_" + species + "_" + type);
        set.SetNextElement(expanded);
        platform::Ui().ProcessEvents();
      }
    }
    // Events processed meanwhile may have freed it.
    if (TElement* still = it->Get()) set.FreeElement(still);
    platform::Ui().ProcessEvents();
  }
}

}  // namespace lhx::plan_model
