// Non-stocked land, other land and remaining areas of a stand, and the ORP rule for the forest
// office of every land unit.
#include "framework/properties.h"
#include "plan_model/land_units.h"
#include "plan_model/stand.h"
#include "plan_sources/paradox/plan_reader_compartment.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_sources {

using enum PlanTableId;
using platform::W;

TElement* NewMember(TLesniMnozina& set, const std::string& key);
TElement* NewMemberAlways(TLesniMnozina& set, const std::string& key);

namespace {

// The suffixes tried after a repeated non-stocked land number: "5", "5a", "5b", ... "5z".
constexpr char kLastSuffix = 'z';

}  // namespace

void CompartmentReader::ReadLandUnits(TPorost& stand) {
  ReadNonStocked(stand);
  ReadLandTable(stand, kJinePoz);
  ReadLandTable(stand, kOstPoz);
}

void CompartmentReader::ReadNonStocked(TPorost& stand) {
  static PropertyRef lles_urad("LLES_URAD");
  TBezlesiMN* set = stand.BezlesiMN();
  tables::Table& bezlesi = T(kBezlesi);
  for (bezlesi.First(); set != nullptr && !bezlesi.Eof(); bezlesi.Next()) {
    const int number = IntegerOf(b_.bzl.Get());
    if (number == 0) {
      platform::Ui().ShowMessage(stand.CeleOznaceni() +
                                 W(" vyskytuje se chybné označení bezlesi."));
      continue;
    }
    const std::string key = std::to_string(number);
    TElement* unit = NewMember(*set, key);
    for (char suffix = 'a'; unit == nullptr && suffix <= kLastSuffix; ++suffix)
      unit = NewMember(*set, key + suffix);
    if (unit == nullptr) {
      platform::Ui().ShowMessage(stand.CeleOznaceni() + key +
                                 W(" vyskytuje se duplicitní označení bezlesí.") +
                                 b_.bzl_id.LinkText());
      continue;
    }
    // The number read renames the unit; it keeps the name it was made with ("5a").
    const std::string name = unit->GetName();
    try {
      b_.bzl_id.Read(*static_cast<TObecnyLesniPrvek*>(unit));
      b_.bzl_values.Read(*unit, colours_);
      StoreInteger(*unit, lles_urad.For(*unit),
                   OrpRule(IntegerOf(b_.bzl_les_urad.Get()), IntegerOf(b_.bzl_ku.Get())));
    } catch (const std::exception&) {
      ReportError("Chyba při načítání bezlesí : ", *unit);
    }
    unit->SetName(name);
  }
}

void CompartmentReader::ReadLandTable(TPorost& stand, PlanTableId id) {
  static PropertyRef lles_urad("LLES_URAD");
  const bool other = id == kJinePoz;
  TLesniMnozina* set = other ? static_cast<TLesniMnozina*>(stand.JinyPozemekMN())
                             : static_cast<TLesniMnozina*>(stand.OstatniMN());
  RecordIdentity& identity = other ? b_.jp_id : b_.ost_id;
  RecordBinding& values = other ? b_.jp_values : b_.ost_values;
  Column& les_urad = other ? b_.jp_les_urad : b_.ost_les_urad;
  Column& ku = other ? b_.jp_ku : b_.ost_ku;
  tables::Table& table = T(id);
  for (table.First(); set != nullptr && !table.Eof(); table.Next()) {
    TElement* unit = NewMemberAlways(*set, identity.designation().Text());
    if (unit == nullptr) continue;
    try {
      identity.Read(*static_cast<TObecnyLesniPrvek*>(unit));
      values.Read(*unit, colours_);
      StoreInteger(*unit, lles_urad.For(*unit),
                   OrpRule(IntegerOf(les_urad.Get()), IntegerOf(ku.Get())));
    } catch (const std::exception&) {
      ReportError(
          other ? "Chyba při načítání jiného pozemku : " : "Chyba při načítání ostatní plochy : ",
          *unit);
    }
  }
}

// An old forest office code (100000 to 199999) of a land unit with a six-digit cadastral
// code becomes 200000 + the ORP number of the cadastral area.
int CompartmentReader::OrpRule(int les_urad, int ku_kod) {
  if (les_urad < 100000 || les_urad > 199999 || ku_kod < 100000 || ku_kod > 999999) return les_urad;
  return OrpOfCadastre(ku_kod);
}

// KU.db (nearest KODKU6) gives the municipality KODOB, Obce.db (nearest KODOB) its CISORP;
// 0 when the municipality found is another one.
int CompartmentReader::OrpOfCadastre(int ku_kod) {
  if (auto found = orp_of_cadastre_.find(ku_kod); found != orp_of_cadastre_.end())
    return found->second;
  int orp = 0;
  tables::Table& ku = database_.CodeListTable("KU.db");
  ku.SetIndexFieldNames("KODKU6");
  ku.FindNearest({tables::Value::Integer(ku_kod)});
  if (!ku.Eof()) {
    const int kodob = IntegerOf(ku.Get("KODOB"));
    tables::Table& obce = database_.CodeListTable("Obce.db");
    obce.SetIndexFieldNames("KODOB");
    obce.FindNearest({tables::Value::Integer(kodob)});
    if (!obce.Eof() && IntegerOf(obce.Get("KODOB")) == kodob)
      orp = IntegerOf(obce.Get("CISORP")) + 200000;
  }
  orp_of_cadastre_[ku_kod] = orp;
  return orp;
}

}  // namespace lhx::plan_sources
