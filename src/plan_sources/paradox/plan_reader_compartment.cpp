/*
 * Builds one compartment from the linked views of the plan database. The holder's master/detail
 * links make each detail view show only the children of its parent's current record, so each level
 * walks its view from First to Eof while the parent's cursor stays put. The order is ODDELENI,
 * each DILEC row, then each POROST row with its organisation levels, notes, categories, special
 * statutes, land units and groups. Duplicate designations are reported through the UI and skipped.
 * A failed read of one category or statute is reported and reading goes on. Read advances ODDELENI
 * by one record, so repeated calls walk the compartments.
 */
#include "plan_sources/paradox/plan_reader_compartment.h"

#include "framework/properties.h"
#include "framework/text_utils.h"
#include "plan_model/compartment.h"
#include "plan_model/stand.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_sources {

using enum PlanTableId;
using platform::W;

CompartmentReader::CompartmentReader(PlanDatabase& database, bool colours)
    : database_(database),
      layout_1997_(database.layout() == PlanLayout::k1997),
      colours_(colours),
      b_(database) {}

// Answers the new member only when the set grew; a key already present gives null, which the
// callers treat as a duplicate.
TElement* NewMember(TLesniMnozina& set, const std::string& key) {
  const int before = set.PocetPrvku();
  set.SetNovyPrvek(key);
  return set.PocetPrvku() > before ? set.AktualniPrvek() : nullptr;
}

// Unlike NewMember, makes no check that the set grew and answers whatever member is current
// afterwards.
TElement* NewMemberAlways(TLesniMnozina& set, const std::string& key) {
  set.SetNovyPrvekVzdy(key);
  return set.AktualniPrvek();
}

std::string FullDesignation(TElement& element) {
  return GetPropertyTextByName(element, "CeleOznaceni");
}

void CompartmentReader::ReportError(const char* what, TElement& element) {
  platform::Ui().ShowMessage(W(what) + FullDesignation(element));
}

TOddeleni* CompartmentReader::Read() {
  // Held in a unique_ptr so an exception during reading frees the compartment; ownership passes to
  // the caller only at the end.
  auto compartment = std::make_unique<TOddeleni>();
  b_.odd_id.Read(*compartment);
  compartment->SetODD(IntegerOf(b_.odd.Get()));
  compartment->SetName(b_.odd.Text());
  TDilecMN* sub_compartments = compartment->DilecMN();
  tables::Table& dilec = T(kDilec);
  // Without a sub-compartment set no rows are read, but the views are still rewound and ODDELENI
  // still advances.
  for (dilec.First(); sub_compartments != nullptr && !dilec.Eof(); dilec.Next()) {
    auto* sub_compartment =
        static_cast<TDilec*>(NewMemberAlways(*sub_compartments, b_.dil_id.designation().Text()));
    b_.dil_id.Read(*sub_compartment);
    sub_compartment->SetDIL(b_.dil_id.designation().Text());
    ReadDilec(*sub_compartment);
  }
  dilec.First();
  T(kPorost).First();
  compartment->ZajistiStrukturu();
  // This advance is what lets the caller read the whole table one compartment per call.
  T(kOddeleni).Next();
  return compartment.release();
}

void CompartmentReader::ReadDilec(TDilec& sub_compartment) {
  TPorostMN* stands = sub_compartment.PorostMN();
  tables::Table& porost = T(kPorost);
  for (porost.First(); !porost.Eof(); porost.Next()) {
    const std::string por = b_.por_id.designation().Text();
    auto* stand = static_cast<TPorost*>(NewMember(*stands, por));
    // The message names the sub-compartment, the repeated stand designation and the row's VAZBA
    // and ID; the row is skipped.
    if (stand == nullptr) {
      platform::Ui().ShowMessage(sub_compartment.CeleOznaceni() + por +
                                 W(" vyskytuje se duplicitní označení porostu.") +
                                 b_.por_id.LinkText());
      continue;
    }
    ReadStand(*stand);
  }
}

void CompartmentReader::ReadStand(TPorost& stand) {
  // Static, so the property is looked up once and found again only when a stand of another class
  // comes.
  static PropertyRef z_porostu("Z_Porostu");
  b_.por_id.Read(stand);
  b_.por.Read(stand, colours_);
  ReadStandLevels(stand);
  stand.SetPropertyText("ZVL_STATUT", b_.por_zvl_status.Text());
  if (TLesniMnozina* statutes = stand.ZvlStMN()) {
    // With exactly one statute member at this point, that member is marked with Z_Porostu = 1;
    // with more than one, only the message is shown and none is marked.
    if (statutes->PocetPrvku() == 1) {
      TElement* only = statutes->Members().front();
      StoreInteger(*only, z_porostu.For(*only), 1);
    } else if (statutes->PocetPrvku() > 1) {
      platform::Ui().ShowMessage(W(" V porostu ") + stand.CeleOznaceni() +
                                 W(" už jsou zvláštní statuty."));
    }
  }
  tables::Table& notes = T(kPorPozn);
  std::vector<std::string> lines;
  for (notes.First(); !notes.Eof(); notes.Next()) lines.push_back(b_.por_pozn.Text());
  // One item per record, also when a note holds line breaks.
  if (!lines.empty()) {
    std::string all = lines[0];
    // Three note rows "a", "b", "c" give "a@$&b@$&c".
    for (size_t i = 1; i < lines.size(); ++i) all += "@$&" + lines[i];
    stand.SetPOR_TEXT_Vse(all);
  }
  ReadCategories(stand);
  ReadSpecialStatutes(stand);
  ReadLandUnits(stand);
  ReadGroups(stand);
}

// The organisation units of the stand: levels 1 and 2 come when either of them is set, level
// 2 and 3 each only when set.
void CompartmentReader::ReadStandLevels(TPorost& stand) {
  TLesniMnozina* levels = stand.Org_UrovenMN();
  if (levels == nullptr) return;
  const int level1 = IntegerOf(b_.org1.Get());
  const int level2 = IntegerOf(b_.org2.Get());
  const int level3 = IntegerOf(b_.org3.Get());
  auto add = [&](Column& column, int value) {
    TElement* unit = NewMember(*levels, column.Text());
    // A level whose text is already in the set is skipped without a message.
    if (unit == nullptr) return;
    unit->SetPropertyText("ORG_UROVEN", std::to_string(value));
    static_cast<TObecnyLesniPrvek*>(unit)->SetPuvodniOznaceni(column.Text());
  };
  // For example ORG1 empty and ORG2 = 5 still add a level-1 unit under ORG1's text with ORG_UROVEN
  // "0".
  if (level1 > 0 || level2 > 0) add(b_.org1, level1);
  if (level2 > 0) add(b_.org2, level2);
  if (level3 > 0) add(b_.org3, level3);
}

void CompartmentReader::ReadCategories(TPorost& stand) {
  TLesniMnozina* categories = stand.Kategorie1MN();
  tables::Table& prekryv = T(kPrekryv);
  for (prekryv.First(); categories != nullptr && !prekryv.Eof(); prekryv.Next()) {
    const std::string ktg = b_.ktg.Text();
    TElement* category = NewMember(*categories, ktg);
    if (category == nullptr) {
      // Only the 1997 layout quotes the code with a "KTG:" prefix in the message.
      const std::string quoted = layout_1997_ ? " KTG:\"" + ktg + "\"" : ktg;
      platform::Ui().ShowMessage(stand.CeleOznaceni() + quoted +
                                 W(" vyskytuje se duplicitní označení kategorie v překryvu.") +
                                 b_.ktg_id.LinkText());
      continue;
    }
    // A failure here leaves the member in the set; only the message is shown.
    try {
      b_.ktg_id.Read(*static_cast<TObecnyLesniPrvek*>(category));
      category->SetPropertyText("KATEGORIE", ktg);
    } catch (const std::exception&) {
      ReportError("Chyba při načítání kategorie : ", *category);
    }
  }
}

void CompartmentReader::ReadSpecialStatutes(TPorost& stand) {
  // A plan without the special-statute table reads none.
  if (!database_.IsOpen(kZvlSt)) return;
  TLesniMnozina* statutes = stand.ZvlStMN();
  if (statutes == nullptr) return;
  try {
    tables::Table& zvlst = T(kZvlSt);
    for (zvlst.First(); !zvlst.Eof(); zvlst.Next()) {
      const std::string status = b_.zvlst.Text();
      TElement* element = NewMember(*statutes, status);
      if (element == nullptr) {
        // The existing member is made current and accepted only while its BylNoveVytvoren flag is
        // set; otherwise it is a real duplicate and the row is skipped.
        statutes->SetJmenoAktualnihoPrvku(status);
        element = statutes->AktualniPrvek();
        auto* existing = static_cast<TObecnyLesniPrvek*>(element);
        if (existing == nullptr || !existing->BylNoveVytvoren()) {
          platform::Ui().ShowMessage(
              stand.CeleOznaceni() +
              W(" vyskytuje se duplicitní označení násobného zvl. statutu \"") + status + "\"" +
              " vazba=" + std::to_string(IntegerOf(b_.zvlst_id.vazba().Get())) +
              "  id=" + std::to_string(IntegerOf(b_.zvlst_id.id().Get())));
          continue;
        }
      }
      try {
        b_.zvlst_id.Read(*static_cast<TObecnyLesniPrvek*>(element));
        b_.zvlst_values.Read(*element, colours_);
      } catch (const std::exception&) {
        ReportError("Chyba při načítání ZvlSt : ", *element);
      }
    }
  } catch (const std::exception&) {
    // The table of special statutes is optional: a failure ends this step only.
  }
  // The stand's own statute was not in the table: the second one takes its place.
  std::vector<TElement*> members = statutes->Members();
  // members is a copy of the pointers taken before FreeElement, so members[1] stays usable after
  // the first member is freed.
  if (members.size() > 1 && static_cast<TObecnyLesniPrvek*>(members[0])->BylNoveVytvoren()) {
    const std::string first = GetPropertyTextByName(*members[0], "ZVL_STATUT");
    statutes->FreeElement(members[0]);
    members[1]->SetPropertyText("ZVL_STATUT", first);
    static_cast<TObecnyLesniPrvek*>(members[1])->SetBylEditovan(true);
    stand.SetBylEditovan(true);
  }
}

}  // namespace lhx::plan_sources
