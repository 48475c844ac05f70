// Writing a storey with its species, their damage and felling records, its thinning and its
// afforestation into ETAZ.DB, DREVINA.DB, POSKOZ.DB and the views of NAVRH.DB.
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "framework/text_utils.h"
#include "plan_model/afforestation.h"
#include "plan_model/species_record.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "plan_sources/paradox/column.h"
#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_writer.h"
#include "plan_sources/paradox/record_writer.h"
#include "platform/text_encoding.h"

namespace lhx::plan_sources {
namespace {

using platform::W;
using tables::Value;

// Whether an area is 0 at three decimals.
bool IsZeroArea(TElement& element, const char* property) {
  // The limit is half a unit in the third decimal: 0.0004 counts as zero, 0.0005 does not.
  return std::fabs(PropertyValue(element, property).AsFloat()) < 0.0005;
}

bool IsEmpty(TElement& element, const char* property) {
  // Only text with no characters at all counts as empty; a text of blanks counts as given.
  return element.GetPropertyText(property).empty();
}

// The reasons and ways of a renewal count as given only when they hold more than blanks;
// an urgency of blanks is a given urgency.
bool IsBlank(TElement& element, const char* property) {
  return TrimBlanks(element.GetPropertyText(property)).empty();
}

// Years are stored in the storey table in two digits where they fit.
Value StoredYear(int year) {
  // Examples: 2004 gives 4, 2000 gives 0 (not null), 1998 gives 98, 999 is kept, and 0 or a
  // negative year gives null, which WriteStorey does not write.
  if (year <= 0) return Value::Null();
  if (year > 1999) return Value::Integer(year - 2000);
  if (year > 1000) return Value::Integer(year - 1900);
  return Value::Integer(year);
}

// Positions the view on the record of the species' code, or at its end; a species the storey
// holds more than once has the record of its occurrence (0 the first), as the plan reader
// matches them, so that one species' record does not take another's.
bool FindSpeciesRecord(tables::Table& view, const std::string& species, int kind,
                       int occurrence = 0) {
  const std::string wanted = TrimBlanks(species);
  for (view.First(); !view.Eof(); view.Next()) {
    // The postfix decrement checks the count before lowering it, and only on records that match
    // both code and kind. So occurrence 1 skips the first match and returns on the second; on
    // false the view is left at Eof.
    if (TrimBlanks(view.AsString("N_ZKRATKA_DREVINY")) == wanted &&
        view.AsInteger("N_DRUH_VYKONU") == kind && occurrence-- == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

void PlanWriter::WriteStorey(TEtaz& storey) {
  db_.PridejZaznam(PlanTableId::kEtaz);
  tables::Table& table = db_.Table(PlanTableId::kEtaz);
  RecordWriter w = Record(table, storey);
  int writes = 0;  // through the measures, which go on counting
  try {
    for (const char* column :
         {"ETAZ", "HS", "ETAZ_PP", "ETAZ_PS", "OBMYTI", "OBN_DOBA", "POC_OBNOVY"}) {
      w.Put(column);
    }
    w.PutIfPresent("PROC_HS", "PROC_HS");
    w.Put("VEK");
    w.Put("ZAKM");
    w.Put("Metoda_zjisteni_zasoby", "M_Z_ZASOBY");
    const Value year = StoredYear(storey.GetPropertyInt("Rok_zjisteni_zasoby"));
    // A null year is not written, so the column keeps whatever the record already holds.
    if (!year.IsNull()) w.PutValue("Rok_zjisteni_zasoby", year);
    w.Put("MZD", "MZDs");
    for (const char* column : {"HOSP_TV", "TO_ZPUSOB", "EKOL_HOD"}) w.Put(column);
    db_.Post(PlanTableId::kEtaz);
    storey.SetPropertyText("Puvodni_oznaceni", table.AsString("ETAZ"));
    // This is called after the storey is posted and before the measures and species, whose writes
    // search the NAVRH.DB views.
    db_.NastavRozsahyNavrhu();
    // The storey's writes are carried into the measures, which add their own, so the error message
    // gives the total.
    writes = w.writes();
    WriteStoreyMeasures(storey, writes);
  } catch (const std::exception&) {
    Fail(W("Nemohu uložit etáž \"") + storey.CeleOznaceni() +
         "\" do tabulky DB ic=" + std::to_string(std::max(writes, w.writes())));
  }
  // The count is keyed by trimmed code, and postfix ++ passes 0 for the first occurrence. Two
  // species "SM" get 0 and 1, as the plan reader matches them. Species are written even when the
  // storey failed.
  std::map<std::string, int> occurrences;
  for (TDrevina* species : storey.Dreviny()) {
    WriteSpecies(storey, *species, occurrences[TrimBlanks(species->GetPropertyText("DR_ZKR"))]++);
  }
  for (TZalesneni* record : storey.Zalesneni()) WriteAfforestation(*record);
}

void PlanWriter::WriteStoreyMeasures(TEtaz& storey, int& writes) {
  // Any nonzero area, non-empty urgency or nonzero count makes a thinning; its record is keyed by
  // the species code "000" and kind 12.
  const bool thinning = !IsZeroArea(storey, "PRO_P") || !IsEmpty(storey, "PRO_NAL") ||
                        storey.GetPropertyInt("PRO_POC") != 0;
  if (thinning) {
    tables::Table& view = db_.Table(PlanTableId::kPror);
    if (FindSpeciesRecord(view, "000", 12)) {
      view.Edit();
    } else {
      db_.PridejZaznam(PlanTableId::kPror);
    }
    RecordWriter w = Record(view, storey);
    w.PutValue("N_Zkratka_Dreviny", Value::Text("000"));
    w.PutValue("N_Druh_Vykonu", Value::Integer(12));
    w.Put("N_Plocha", "PRO_P");
    w.PutValue("N_Nalehavost", Value::Text(TrimBlanks(storey.GetPropertyText("PRO_NAL"))));
    w.Put("Pocet_Zasahu", "PRO_POC");
    writes += w.writes();
    db_.Post(PlanTableId::kPror);
  } else {
    // With no thinning, the storey's proposals of kind 12 are deleted.
    db_.SmazNavrhyEtaze(12);
  }
  // Kind 11 proposals are deleted when the area, urgency and count of that measure are all empty.
  if (IsZeroArea(storey, "TV_P") && IsEmpty(storey, "TV_NAL") &&
      storey.GetPropertyInt("TV_POC") == 0)
    db_.SmazNavrhyEtaze(11);
  // The reason and the way are tested with IsBlank, so a text of blanks counts as not given; the
  // urgency is tested with IsEmpty.
  if (IsZeroArea(storey, "TO_P") && IsEmpty(storey, "TO_NAL") && IsBlank(storey, "TO_DUVOD") &&
      IsBlank(storey, "TO_ZPUSOB"))
    db_.SmazNavrhyEtaze(10);
}

void PlanWriter::WriteSpecies(TEtaz& storey, TElement& species, int occurrence) {
  db_.PridejZaznam(PlanTableId::kDrevina);
  tables::Table& table = db_.Table(PlanTableId::kDrevina);
  RecordWriter w = Record(table, species);
  try {
    for (const char* column : {"DR_ZKR", "ZAST", "TLOUSTKA", "VYSKA", "BON_A", "ZAS_TAB_HA",
                               "POCET_KMENU", "VYCETNI_ZAKLADNA", "GEN_KLAS", "VYB_STR"}) {
      w.Put(column);
    }
    w.Put("PUVOD_DR", "DR_PUVOD");
    const std::string imise = species.GetPropertyText("IMISE");
    // "0/1" is stored as "01"; any other text is stored as it is.
    w.PutValue("IMISE", Value::Text(imise == "0/1" ? "01" : imise));
    for (const char* column : {"PROC_SOUS", "DR_KVAL", "BON_R", "Vi", "METODA_ZJISTENI_PRIRUSTU",
                               "DR_CBP", "PLOCHA_DREVINY", "ZPZADZAS"}) {
      w.Put(column);
    }
    w.PutValue("STAV_ZPRAC", Value::Text(""));
    w.Put("DR_ZAS_HA");
    w.Put("DR_ZAS_CELK", "DR_ZAS_CEL");
    w.Put("POC_JEHL");
    db_.Post(PlanTableId::kDrevina);
    species.SetPropertyText("Puvodni_oznaceni", table.AsString("DR_ZKR"));
    // The kind 11 record is written first, then the regeneration record of kind 10. They are
    // inside the try, so an exception here also aborts the species, and the message gives only the
    // write count.
    WriteFelling(storey, species, occurrence, false);
    WriteFelling(storey, species, occurrence, true);
  } catch (const std::exception&) {
    Fail(std::to_string(w.writes()));
    // After a failure, the species' damage records are not written.
    return;
  }
  auto& record = static_cast<TDrevina&>(species);
  for (TElement* damage : record.PoskozeniMN()->Members()) {
    db_.PridejZaznam(PlanTableId::kPoskoz);
    tables::Table& poskoz = db_.Table(PlanTableId::kPoskoz);
    RecordWriter dw = Record(poskoz, *damage);
    dw.Put("Druh_poskozeni", "POSKOZ_D");
    dw.Put("Stupen_poskozeni", "POSKOZ_R");
    // A failed Post is counted without calling Fail, so no message is shown for it.
    if (db_.Post(PlanTableId::kPoskoz)) {
      damage->SetPropertyText("Puvodni_oznaceni", damage->GetPropertyText("POSKOZ_D"));
    } else {
      ++errors_;
    }
  }
}

void PlanWriter::WriteFelling(TEtaz& storey, TElement& species, int occurrence,
                              bool regeneration) {
  const int kind = regeneration ? 10 : 11;
  const PlanTableId id = regeneration ? PlanTableId::kTezOb : PlanTableId::kNavrh;
  const char* area = regeneration ? "TO_P" : "TV_P";
  const char* carrier = regeneration ? "JedinaProTO_P" : "JedinaProTV_P";
  const char* storey_has_carrier = regeneration ? "ExistujeJedinaProTO_P" : "ExistujeJedinaProTV_P";
  tables::Table& view = db_.Table(id);
  const std::string code = species.GetPropertyText("DR_ZKR");
  const bool found = FindSpeciesRecord(view, code, kind, occurrence);
  // The regeneration record is dropped when its area is zero and its urgency empty. The other
  // record also needs a zero count and Etaz_TV below 1.
  const bool none = regeneration ? IsZeroArea(storey, "TO_P") && IsEmpty(storey, "TO_NAL")
                                 : IsZeroArea(storey, "TV_P") && IsEmpty(storey, "TV_NAL") &&
                                       storey.GetPropertyInt("TV_POC") == 0 &&
                                       storey.GetPropertyInt("Etaz_TV") < 1;
  if (none) {
    // The matched record of this occurrence is deleted and flushed; with no match there is nothing
    // to do.
    if (found) {
      view.Delete();
      db_.Flush(view);
    }
    return;
  }
  if (found) {
    view.Edit();
  } else {
    db_.PridejZaznam(id);
  }
  double plocha = 0;
  const double storey_area = PropertyValue(storey, area).AsFloat();
  // When the storey flags a carrier, only the species marked as carrier gets the storey's area,
  // and every other species gets 0. Without the flag, a species gets the whole area when it is
  // over 0.001 and is marked as carrier. For example, a storey with the flag, TO_P 2.5 and a
  // species that is not the carrier writes 0.
  if (storey.GetPropertyBool(storey_has_carrier)) {
    if (species.GetPropertyBool(carrier)) plocha = storey_area;
  } else if (storey_area > 0.001) {
    plocha = storey_area;
    species.SetPropertyBool(carrier, true);
  }
  RecordWriter w = Record(view, species);
  w.PutValue("N_Zkratka_Dreviny", Value::Text(code));
  w.PutValue("N_Druh_Vykonu", Value::Integer(kind));
  w.PutValue("N_Plocha", Value::Float(plocha));
  if (regeneration) {
    // The regeneration urgency keeps only its digits, while the other urgency is only trimmed.
    w.PutValue("N_Nalehavost", Value::Text(DigitsOf(storey.GetPropertyText("TO_NAL"))));
    w.Put("ZpZadTV", "ZpZadTO");
    w.PutValue("Duvod", Value::Text(storey.GetPropertyText("TO_DUVOD")));
    w.Put("N_Objem", "DR_TO");
  } else {
    w.PutValue("N_Nalehavost", Value::Text(TrimBlanks(storey.GetPropertyText("TV_NAL"))));
    w.PutValue("Pocet_Zasahu", PropertyValue(storey, "TV_POC"));
    w.Put("N_Procento", "N_ProcentoTV");
    w.Put("N_ObjemHa", "N_ObjemHaTV");
    w.Put("ZpZadTV");
    w.Put("N_Objem", "DR_TV");
  }
  w.PutValue("STAV_ZPRAC", Value::Text(""));
  db_.Post(id);
}

void PlanWriter::WriteAfforestation(TElement& record) {
  try {
    db_.PridejZaznam(PlanTableId::kNavrh1);
    RecordWriter w = Record(db_.Table(PlanTableId::kNavrh1), record);
    // The kind is written as the digit text of ZAL_DRUH.
    w.PutValue("N_Druh_Vykonu", Value::Text(DigitsOf(record.GetPropertyText("ZAL_DRUH"))));
    w.Put("N_Plocha", "ZAL_P");
    w.Put("N_Zkratka_dreviny", "ZAL_DR");
    w.Put("N_Procento", "ZAL_DR_P");
    w.Put("ZpZadTV", "ZpZadZal");
    db_.Post(PlanTableId::kNavrh1);
    // The designation is taken from the model's ZAL_DR, not read back from the table.
    record.SetPropertyText("Puvodni_oznaceni", record.GetPropertyText("ZAL_DR"));
  } catch (const std::exception&) {
    // A failed record is counted with its designation, and the storey's other afforestation
    // records are still written.
    Fail(W("Chyba při ukládání zalesnění :") + record.GetPropertyText("CeleOznaceni"));
  }
}

}  // namespace lhx::plan_sources
