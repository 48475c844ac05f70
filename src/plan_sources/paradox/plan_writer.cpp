/*
 * Writes the plan model into the plan database tables. UlozLHC fills the single LHC.DB record.
 * UlozOddeleni98 appends a compartment, then each subcompartment, and under each subcompartment
 * its stands. WriteStand writes the stand with its notes, categories and statutes, then its land
 * units, and the stand groups and storeys that sit among them. Each record is added through the
 * holder, filled by a RecordWriter from Record and posted through the holder. The element then
 * takes the stored designation text back, and Fail shows and counts every error that is caught.
 */
#include "plan_sources/paradox/plan_writer.h"

#include <optional>
#include <exception>

#include "framework/text_utils.h"
#include "plan_model/compartment.h"
#include "plan_model/land_units.h"
#include "plan_model/plan_settings.h"
#include "plan_model/plan_unit.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/record_writer.h"
#include "platform/number_settings.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_sources {
namespace {

using platform::W;
using tables::Value;

// A date typed in the short form ("30.6.2004"); null when the text is no such date.
Value DateValue(const std::string& text) {
  const std::optional<platform::ShortDate> date = platform::ParseShortDate(text);
  return date ? Value::Date(date->year, date->month, date->day) : Value();
}

void SetOriginalDesignation(TElement& element, tables::Table& table, const char* column) {
  // Reads the column back from the table's current record, so the designation is the text the
  // table stores, not the model's property.
  element.SetPropertyText("Puvodni_oznaceni", table.AsString(column));
}

void Progress(const char* text, const std::string& suffix) {
  // The fixed label is joined directly to the suffix, e.g. "Pred uloz dilec  " + "12" + "a".
  platform::Ui().ShowProgress(std::string(text) + suffix);
}

// The non-forest land units of a stand, each in its own table.
struct LandKind {
  // The table that this kind's records are appended to.
  PlanTableId table;
  // Returns the stand's set of this kind; WriteLandUnits skips a kind whose set is null.
  TLesniMnozina* (*set)(TPorost&);
  // The designation column, filled from the property of the same name and read back as the
  // original designation.
  const char* designation;
  // area0, area and measured are filled from the properties Plocha0, Plocha and Vymera; use is
  // filled from the property of its own name.
  const char* area0;
  const char* area;
  const char* measured;
  const char* use;
  const char* kind_column;
  const char* kind_property;
  // other_land adds JP_PUPFL and DRUH_POZ; remaining adds DRUH_POZ only.
  bool other_land;
  bool remaining;
  // A prefix for the error message, which is followed by the unit's full designation.
  const char* error;
};

// The order matters: WriteLandUnits takes entries 0, 1 and 2 by position, and it writes entry 0
// before the stand groups and the other two after them.
const LandKind kLandKinds[] = {
    {PlanTableId::kBezlesi, [](TPorost& s) -> TLesniMnozina* { return s.BezlesiMN(); }, "BZL",
     "BZL_P0", "BZL_P", "BZL_V", "BZL_VYUZ", "BZL_DRUH", "BZL_DRUH", false, false,
     "Chyba při ukládání bezlesí : "},
    {PlanTableId::kJinePoz, [](TPorost& s) -> TLesniMnozina* { return s.JinyPozemekMN(); }, "JP",
     "JP_P0", "JP_P", "JP_V", "JP_VYUZ", "JP_DRUH", "JP_DRUH", true, false,
     "Chyba při ukládání jiného pozemku : "},
    {PlanTableId::kOstPoz, [](TPorost& s) -> TLesniMnozina* { return s.OstatniMN(); }, "OST",
     "OST_P0", "OST_P", "OST_V", "OST_VYUZ", "VYUZITI", "OP_DRUH", false, true,
     "Chyba při ukládání ostatní plochy : "},
};

}  // namespace

void PlanWriter::Fail(const std::string& message) {
  // The count is raised before the message is shown; errors() reports this count to the caller.
  ++errors_;
  platform::Ui().ShowMessage(message);
}

RecordWriter PlanWriter::Record(tables::Table& table, TElement& element) {
  // The callback routes the writer's errors to Fail so that they are counted; it captures this, so
  // the writer must not outlive the PlanWriter.
  return RecordWriter(table, element, [this](const std::string& message) { Fail(message); });
}

void PlanWriter::UlozLHC(TLHC& unit) {
  // Plans older than the outline flag get its column on their first write.
  if (!db_.AddColumn(PlanTableId::kLhc, "LHO", "ALTER TABLE LHC ADD LHO CHAR(1)"))
    Fail(W("Nejde přidat LHO do tabulky LHC"));
  tables::Table& table = db_.Table(PlanTableId::kLhc);
  // An empty table gets a new record; a table in browse state edits its current record; a record
  // already being inserted or edited is left in that state.
  if (table.IsEmpty()) {
    table.Insert();
  } else if (table.state() == tables::Table::State::kBrowse) {
    table.Edit();
  }
  RecordWriter w = Record(table, unit);
  // An exception from writing ID is dropped without being counted, and the rest of the record is
  // still written.
  try {
    w.Put("ID", "RId");
  } catch (const std::exception&) {
  }
  // These writes are outside any try, so an exception here leaves UlozLHC before the Post.
  w.Put("LHC_KOD");
  w.Put("LHC_NAZ");
  w.Put("LHP_OD");
  w.Put("LHP_DO");
  w.Put("Puv_Dat", "PUVOD_DAT");
  // One group: the first column that cannot be written ends it.
  try {
    for (const char* column :
         {"ETAT_TO", "ETAT_TV", "ETAT", "ETAT_TVYB", "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_TAX", "LHP_TAX",
          "TEZ_PROC", "NOR_PAS", "LHC_PN_PRO", "LHC_IND", "LHC_MAX", "LHP_LIC", "LHP_Z_LIC",
          "LHP_NEZDAR", "LHC_MAX", "MVYCH_DO40"}) {
      w.Put(column);
    }
    // KU_DATUM goes in as a date value; text that does not parse as a short date is written as
    // null.
    w.PutValue("KU_DATUM", DateValue(unit.GetPropertyText("KU_DATUM")));
    for (const char* column : {"LHC_IND_TO", "LHC_IND_TV", "LHC_IND", "LHC_KOD_ID", "LHO"}) {
      w.Put(column);
    }
  } catch (const std::exception&) {
  }
  db_.Post(PlanTableId::kLhc);
}

void PlanWriter::UlozOddeleni98(TOddeleni& compartment) {
  // Volumes are written as the model holds them, with bark.
  const plan_model::BarkSwitchOff bark_off(compartment);
  const std::string odd = std::to_string(compartment.GetPropertyInt("ODD"));
  Progress("V UlozOddeleni_DB98 ", odd);
  db_.PridejZaznam(PlanTableId::kOddeleni);
  tables::Table& oddeleni = db_.Table(PlanTableId::kOddeleni);
  RecordWriter w = Record(oddeleni, compartment);
  w.Put("ODD");
  // ID and VAZBA are read from the current record after ODD is written and before the Post, and
  // are kept on the compartment as RId and Vazba.
  compartment.SetPropertyInt("RId", static_cast<int>(oddeleni.AsInteger("ID")));
  compartment.SetPropertyInt("Vazba", static_cast<int>(oddeleni.AsInteger("VAZBA")));
  db_.Post(PlanTableId::kOddeleni);
  SetOriginalDesignation(compartment, oddeleni, "ODD");
  Progress("Pred uloz polozky ", odd);
  for (TDilec* dilec : compartment.Dilce()) {
    const std::string dil = dilec->GetPropertyText("DIL");
    Progress("Pred uloz dilec  ", odd + dil);
    db_.PridejZaznam(PlanTableId::kDilec);
    tables::Table& table = db_.Table(PlanTableId::kDilec);
    Record(table, *dilec).Put("DIL");
    db_.Post(PlanTableId::kDilec);
    SetOriginalDesignation(*dilec, table, "DIL");
    // A subcompartment's stands are written only after its own record is posted.
    for (TPorost* stand : dilec->Porosty()) WriteStand(*stand);
    Progress("Za uloz dilec  ", odd + dil);
  }
  Progress("Za uloz polozky ", odd);
  Progress("Pred afterInsert ", odd);
  Progress("Koncim UlozOddeleni_DB98 ", odd);
}

void PlanWriter::WriteStand(TPorost& stand) {
  db_.PridejZaznam(PlanTableId::kPorost);
  tables::Table& table = db_.Table(PlanTableId::kPorost);
  RecordWriter w = Record(table, stand);
  w.Put("Maj_Kod", "MAJ_KOD");
  w.Put("Maj_Druh", "MAJ_DRUH");
  w.Put("POR");
  w.PutValue("KATEGORIE", PropertyValue(*stand.Kategorie1MN(), "KATEGORIEint"));
  w.Put("PAS_OHR");
  w.Put("LES_OBL");
  w.Put("KAT_SPEC");
  w.PutIfPresent("CIL_HS", "Cil_HS");
  w.PutValue("ZVL_STATUS", Value::Text(TrimBlanks(stand.GetPropertyText("ZVL_STATUT"))));
  const std::vector<TElement*> units = stand.Org_UrovenMN()->Members();
  // At most the first three organisational-level members go into ORG_UROVEN1 to ORG_UROVEN3;
  // columns for missing levels are not written, and extra members are ignored.
  for (size_t level = 0; level < 3 && level < units.size(); ++level) {
    w.PutValue("ORG_UROVEN" + std::to_string(level + 1),
               PropertyValue(*units[level], "ORG_UROVEN"));
  }
  w.Put("SDR_POR");
  w.Put("DRUH_POZ");
  // Only the first 18 digits are parsed, which always fits in a long long. The parse drops leading
  // zeros, so "0042" is written as "42"; text with no digits is written as null.
  const std::string olh = DigitsOf(stand.GetPropertyText("OLH"));
  w.PutValue("OLH", olh.empty() ? Value::Null()
                                : Value::Text(std::to_string(std::stoll(olh.substr(0, 18)))));
  db_.Post(PlanTableId::kPorost);
  SetOriginalDesignation(stand, table, "POR");
  WriteStandNotes(stand);
  // A failed category is counted with its designation, and the remaining categories are still
  // written.
  for (TElement* category : stand.Kategorie1MN()->Members()) {
    try {
      db_.PridejZaznam(PlanTableId::kPrekryv);
      Record(db_.Table(PlanTableId::kPrekryv), *category).Put("KTG_STR", "KATEGORIE");
      db_.Post(PlanTableId::kPrekryv);
    } catch (const std::exception&) {
      Fail(W("Chyba při ukládání kategorie : ") + category->GetPropertyText("CeleOznaceni"));
    }
  }
  for (TElement* statute : stand.ZvlStMN()->Members()) {
    db_.PridejZaznam(PlanTableId::kZvlSt);
    // Adding the record and creating the writer sit outside the try, so an exception from them
    // leaves WriteStand; the message reports how many writes the writer had made.
    RecordWriter zw = Record(db_.Table(PlanTableId::kZvlSt), *statute);
    try {
      zw.Put("ZVL_STATUT");
      db_.Post(PlanTableId::kZvlSt);
    } catch (const std::exception&) {
      Fail(W("Chyba \"") + std::to_string(zw.writes()) + W("\" při ukládání ZvlSt : ") +
           statute->GetPropertyText("CeleOznaceni"));
    }
  }
  WriteLandUnits(stand);
}

void PlanWriter::WriteStandNotes(TPorost& stand) {
  // Rows of the notes table are reused in order: line i overwrites the next row, or inserts one
  // when none are left, and it takes ID i. For example, with 5 rows and 3 lines, rows 0 to 2 are
  // overwritten and the rows with ID 3 and 4 are deleted.
  tables::Table& notes = db_.Table(PlanTableId::kPorPozn);
  const std::vector<std::string>& lines = stand.POR_TEXT();
  notes.First();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (notes.Eof()) {
      notes.Insert();
    } else {
      notes.Edit();
    }
    RecordWriter w = Record(notes, stand);
    w.PutValue("Poznamka", Value::Text(lines[i]));
    w.PutValue("ID", Value::Integer(static_cast<int64_t>(i)));
    db_.Post(PlanTableId::kPorPozn);
    notes.Next();
  }
  notes.First();
  while (!notes.Eof()) {
    // After a Delete there is no Next; the loop relies on Delete leaving the cursor on the
    // following row.
    if (notes.AsInteger("ID") >= static_cast<int64_t>(lines.size())) {
      notes.Delete();
      db_.Flush(notes);
    } else {
      notes.Next();
    }
  }
}

void PlanWriter::WriteLandUnits(TPorost& stand) {
  // Non-stocked land comes before the stand groups, other land and remaining areas after.
  auto write_kind = [&](const LandKind& kind) {
    TLesniMnozina* set = kind.set(stand);
    if (set == nullptr) return;
    for (TElement* unit : set->Members()) {
      // Each unit has its own try, so a failure is counted with the unit's designation and the
      // next unit is still written.
      try {
        db_.PridejZaznam(kind.table);
        tables::Table& table = db_.Table(kind.table);
        RecordWriter w = Record(table, *unit);
        w.Put(kind.designation);
        w.Put("MAJ_KOD");
        w.Put("MAJ_DRUH");
        w.Put("KU_KOD");
        w.Put("LES_URAD", "LLES_URAD");
        w.Put(kind.area0, "Plocha0");
        w.Put(kind.area, "Plocha");
        w.Put(kind.measured, "Vymera");
        w.Put("KVAL_P");
        w.Put(kind.use);
        w.Put("POT_VLAST");
        w.Put("SKUPPARC");
        w.Put(kind.kind_column, kind.kind_property);
        w.PutIfPresent("INV_CIS", "INV_CIS");
        if (kind.other_land) w.Put("JP_PUPFL");
        if (kind.other_land || kind.remaining) w.Put("DRUH_POZ");
        db_.Post(kind.table);
        SetOriginalDesignation(*unit, table, kind.designation);
      } catch (const std::exception&) {
        Fail(W(kind.error) + unit->GetPropertyText("CeleOznaceni"));
      }
    }
  };
  write_kind(kLandKinds[0]);
  for (TElement* group : stand.PorostniSkupinaMN()->Members()) {
    // The static_cast assumes that every member of this set is a stand group; WriteStandGroup has
    // no try, so its exceptions leave WriteLandUnits.
    WriteStandGroup(*static_cast<TPorostniSkupina*>(group));
  }
  write_kind(kLandKinds[1]);
  write_kind(kLandKinds[2]);
}

void PlanWriter::WriteStandGroup(TPorostniSkupina& group) {
  db_.PridejZaznam(PlanTableId::kPs);
  tables::Table& table = db_.Table(PlanTableId::kPs);
  RecordWriter w = Record(table, group);
  w.PutCode("PSK", "PSK");
  w.Put("LES_URAD", "LLES_URAD");
  for (const char* column : {"KU_KOD", "LT", "SLT", "PRIB_VZD", "HOSP_TVAR"}) w.Put(column);
  const std::string terrain = DigitsOf(group.GetPropertyText("TER_TYP"));
  // Only the digits of the terrain type, as DigitsOf gives them, are written, or "0" when there
  // are none.
  w.PutValue("TER_TYP", Value::Text(terrain.empty() ? "0" : terrain));
  for (const char* column : {"Terenni_skupina", "Uzivatel", "HOSP_ZP"}) w.Put(column);
  w.Put("PSK_P", "Plocha");
  w.Put("PSK_P0", "Plocha0");
  w.Put("PSK_V", "Vymera");
  for (const char* column : {"KVAL_P", "POT_VLAST", "SKUPPARC", "DAN"}) w.Put(column);
  // These optional columns are filled from properties of the same name, and only when present.
  for (const char* column : {"StareOzn", "Face", "BotanLok", "SegmVyv"})
    w.PutIfPresent(column, column);
  w.PutIfPresent("ZONA", "Zona");
  db_.Post(PlanTableId::kPs);
  SetOriginalDesignation(group, table, "PSK");
  // Each group gets one note record, filled from PSK_TEXT, before its storeys are written.
  db_.PridejZaznam(PlanTableId::kPsPozn);
  Record(db_.Table(PlanTableId::kPsPozn), group).Put("Poznamka", "PSK_TEXT");
  db_.Post(PlanTableId::kPsPozn);
  for (TEtaz* storey : group.Etaze()) WriteStorey(*storey);
}

}  // namespace lhx::plan_sources
