// The tables of a Paradox plan directory as the holders open them: one entry per table view
// (NAVRH.DB has five), with the view's name in the holder, its file, the view it follows,
// the order of its records, the identifier counter of its new records and, for the views
// of one kind of proposed measure, the kinds they show.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lhx::plan_sources {

// The two layouts of plan directories: the 1998 one (LHC.DB has LHC_PN_PRO) and the older
// 1997 one, which keeps its counters in KLIC.DB and lacks the columns added since.
enum class PlanLayout { k1997, k1998 };

// In the order the holder opens them.
enum class PlanTableId {
  kPs,
  kEtaz,
  kDrevina,
  kZal,     // NAVRH.DB, afforestation (kinds 0 to 7)
  kTezOb,   // NAVRH.DB, regeneration felling (kind 10)
  kNavrh,   // NAVRH.DB, tending felling (kind 11)
  kPror,    // NAVRH.DB, thinning (kind 12)
  kNavrh1,  // NAVRH.DB, every measure of the storey
  kPoskoz,
  kLhc,
  kOddeleni,
  kDilec,
  kPorost,
  kPorPozn,
  kPsPozn,
  kPrekryv,
  kZvlSt,
  kBezlesi,
  kJinePoz,
  kOstPoz,
  kId,
  kKlic,  // 1997 layout only
  kNone,  // no table: the parent of the tables without one
};
inline constexpr int kPlanTableCount = static_cast<int>(PlanTableId::kNone);

struct PlanTableSpec {
  PlanTableId id;
  const char* holder_name;  // the name messages give the view: "TB_PS", "Tb_navrh1"
  const char* file;         // "PS.DB"
  // The table whose current record is the parent of new records; kNone for none.
  PlanTableId parent;
  // Whether the view follows the parent's current record (VAZBA = the parent's ID).
  bool follows_parent;
  // The order of the view's records: the detail index, or empty for the key order. The
  // views of one kind order by kind and ID within the storey the link selects.
  const char* order;
  // The counter in ID.DB of the table's identifiers; empty: records get no identifier.
  const char* counter;
  // Views of NAVRH.DB restricted to kinds of measure: the range of N_Druh_vykonu (-1: none)
  // and the kind a record appended through the view gets (-1: none).
  int kind_from;
  int kind_to;
  int append_kind;
};

const PlanTableSpec& Spec(PlanTableId id);
const std::array<PlanTableSpec, kPlanTableCount>& PlanTableSpecs();

// The largest identifier the views of NAVRH.DB show: identifiers are 32-bit numbers, and a
// lower bound would hide the records of a plan that has issued more identifiers.
inline constexpr int64_t kLargestIdentifier = 2147483647;

}  // namespace lhx::plan_sources
