#include "islhc/plan_import.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "framework/class_info.h"
#include "framework/number_text.h"
#include "framework/properties.h"
#include "framework/text_utils.h"
#include "islhc/xml_text.h"
#include "plan_model/afforestation.h"
#include "plan_model/code_list_container.h"
#include "plan_model/compartment.h"
#include "plan_model/land_categories.h"
#include "plan_model/land_units.h"
#include "plan_model/plan_unit.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "plan_sources/paradox/plan_writer.h"
#include "plan_sources/paradox/record_writer.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::islhc {
namespace {

using platform::W;

// A property that can be written.
const PropertyDef* WritableClassProperty(const ClassInfo& cls, const std::string& name) {
  const PropertyDef* p = cls.Find(name);
  return p != nullptr && p->HasWriter() ? p : nullptr;
}

std::string Decoded(std::string_view raw) {
  std::string out;
  std::string error;
  DecodeXmlValue(raw, out, error);  // the file was checked before: references are valid
  return out;
}

// The current member of a set, made when the set is empty.
template <class T>
T* Current(TLesniMnozina* set) {
  return set == nullptr ? nullptr : dynamic_cast<T*>(set->AktualniPrvekVzdy());
}

TEtaz* CurrentStorey(TLHC& unit) {
  auto* group = Current<TPorostniSkupina>(unit.AktualniPorost()->PorostniSkupinaMN());
  return group == nullptr ? nullptr : Current<TEtaz>(group->EtazMN());
}

TDrevina* CurrentSpecies(TLHC& unit) {
  TEtaz* storey = CurrentStorey(unit);
  return storey == nullptr ? nullptr : Current<TDrevina>(storey->DrevinaMN());
}

// The afforestation record's area, when the file gives none, from the storey's area and the
// record's share; its kind is always the storey's. An area the file gives, 0 included, is
// kept: the export writes 0 for a record whose area is 0, and computing one would give the
// plan an area it never had.
void CompleteAfforestation(TZalesneni& record, TEtaz& storey, bool area_given) {
  if (!area_given && record.ZAL_P() < 0.0001) {
    const double storey_area = TextToFloat(storey.GetPropertyText("ZAL_P_TAX"));
    record.SetZAL_P(storey_area * record.GetPropertyInt("ZAL_DR_P") / 100.0);
  }
  record.SetZAL_DRUH(storey.ZAL_DRUH());
}

// The member of a code list whose key property names the code (the last such), or null.
TElement* MemberWithKey(TLesniMnozina& set, const char* key, const std::string& code) {
  TElement* found = nullptr;
  for (TElement* member : set.Members()) {
    if (plan_sources::SameKeyText(member->GetPropertyText(key), code)) found = member;
  }
  return found;
}

// Sets the writable property `p` from the text of an exchange file: an integer or a number
// must read as one (a blank text leaves the property as it was); false when it refuses.
bool SetImportedValue(TElement& element, const PropertyDef& p, const std::string& text) {
  try {
    switch (p.kind) {
      case PropKind::tkInteger: {
        if (TrimBlanks(text).empty()) return true;
        int64_t value = 0;
        if (!TryTextToInt(TrimBlanks(text), value) || value != static_cast<int32_t>(value))
          return false;
        p.set_ord(element, value);
        return true;
      }
      case PropKind::tkFloat: {
        if (TrimBlanks(text).empty()) return true;
        double value = 0;
        if (!TryTextToFloat(text, value)) return false;
        p.set_float(element, value);
        return true;
      }
      default:
        SetPropertyValueText(element, p, text);
        return true;
    }
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void TLHC_XMLImport::ShowError(const std::string& message) {
  ++errors_;
  platform::Ui().ShowMessage(message);
}

void TLHC_XMLImport::AttributeError(const std::string& message) {
  ShowError(message);
}

void TLHC_XMLImport::Refused(TElement& element, const std::string& property,
                             const std::string& value) {
  std::string message = W("Do vlastnosti \"") + property;
  if (element.HasProperty("CeleOznaceni")) {
    message += W("\" prvku označení \"") + element.GetPropertyText("CeleOznaceni");
  } else {
    message += W("\" prvku jménem \"") + element.GetName();
  }
  ShowError(message + W("\" nejde načíst hodnota \"") + value + "\".");
}

const TLHC_XMLImport::AttributeTarget& TLHC_XMLImport::Target(const ClassInfo& cls,
                                                               std::string_view attribute,
                                                               std::size_t position) {
  std::vector<AttributeTarget>& targets = targets_[&cls];
  // The attributes of an element kind come in the same order element after element.
  if (position < targets.size() && targets[position].attribute == attribute)
    return targets[position];
  for (const AttributeTarget& target : targets) {
    if (target.attribute == attribute) return target;
  }
  // The exchange form of a property, when it can be written, converts the file's value.
  AttributeTarget target{std::string(attribute), std::string(attribute) + "_XML", nullptr};
  target.property = WritableClassProperty(cls, target.name);
  if (target.property == nullptr) {
    target.name = target.attribute;
    target.property = WritableClassProperty(cls, target.name);
  }
  return targets.emplace_back(std::move(target));
}

void TLHC_XMLImport::Assign(TElement& element, const XmlStartTag& tag) {
  const ClassInfo& cls = element.GetClass();
  for (std::size_t i = 0; i < tag.attributes.size(); ++i) {
    const XmlAttribute& attribute = tag.attributes[i];
    const AttributeTarget& target = Target(cls, attribute.name, i);
    if (target.property == nullptr) continue;
    const std::string value = Decoded(attribute.value);
    if (!SetImportedValue(element, *target.property, value)) Refused(element, target.name, value);
  }
}

void TLHC_XMLImport::CodeListMember(const XmlStartTag& tag, TLesniMnozina* set,
                                    const char* key) {
  const std::string code = Decoded(tag.Value(key));
  // An element without its key (the empty skeleton of a DTD) names no member.
  if (set == nullptr || TrimBlanks(code).empty()) return;
  TElement* member = MemberWithKey(*set, key, code);
  if (member == nullptr) {
    set->SetNovyPrvekVzdy(set->MemberName(TrimBlanks(code)));
    member = set->AktualniPrvek();
  }
  if (member != nullptr) Assign(*member, tag);
}

void TLHC_XMLImport::SoilImprovingSpecies(const XmlStartTag& tag, TMZDHospSoubMN* set) {
  if (set == nullptr || TrimBlanks(Decoded(tag.Value("CISLO_HS"))).empty()) return;
  auto member = std::make_unique<TMZDHospSoub>();
  Assign(*member, tag);
  // The file's species of a management set and share replace those the plan had.
  const auto same_row = [&member](TElement* other) {
    auto* m = static_cast<TMZDHospSoub*>(other);
    return m->cislo_hs_ == member->cislo_hs_ && m->mzd_ == member->mzd_;
  };
  const std::pair<int32_t, int32_t> row{member->cislo_hs_, member->mzd_};
  if (std::find(soil_improving_rows_.begin(), soil_improving_rows_.end(), row) ==
      soil_improving_rows_.end()) {
    soil_improving_rows_.push_back(row);
    for (TElement* other : set->Members()) {
      if (same_row(other)) set->FreeElement(other);
    }
  }
  for (TElement* other : set->Members()) {
    auto* m = static_cast<TMZDHospSoub*>(other);
    if (same_row(other) && m->dr_zkr_ == member->dr_zkr_ && m->lt_slt_ == member->lt_slt_)
      return;
  }
  member->SetName(fmt::format("{} - {}_{}_{}", member->cislo_hs_, member->mzd_, member->dr_zkr_,
                              member->lt_slt_));
  set->SetNextElement(member.release());
}

void TLHC_XMLImport::Lhc(const XmlStartTag& tag) {
  Assign(unit_, tag);
  unit_.SetPropertyInt("RId", 1);
  writer_.UlozLHC(unit_);
}

void TLHC_XMLImport::Oddeleni(const XmlStartTag& tag) {
  TOddeleniMN* set = unit_.OddeleniMN();
  if (set->PocetPrvku() > 0) writer_.UlozOddeleni98(*set->Current());
  auto* compartment = new TOddeleni();
  compartment->SetName(Decoded(tag.Value("ODD")));
  set->SetNextElement(compartment);
  Assign(*compartment, tag);
  platform::Ui().ProcessEvents();
}

bool TLHC_XMLImport::StartElement(const XmlStartTag& tag) {
  const std::string_view name = tag.name;
  // Creates the element, names it by the attribute, adds it to the set, then assigns.
  auto add = [&](TElement* element, TLesniMnozina* set, std::string_view key) -> TElement* {
    element->SetName(Decoded(tag.Value(key)));
    set->SetNextElement(element);
    Assign(*element, tag);
    return element;
  };
  if (name == "LHC") {
    Lhc(tag);
  } else if (name == "ODD") {
    Oddeleni(tag);
  } else if (name == "DIL") {
    add(new TDilec(), unit_.AktualniOddeleni()->DilecMN(), "DIL");
  } else if (name == "POR") {
    add(new TPorost(), unit_.AktualniDilec()->PorostMN(), "POR");
  } else if (name == "KAT") {
    add(new TKategorie1(), unit_.AktualniPorost()->Kategorie1MN(), "KATEGORIE");
  } else if (name == "PSK") {
    add(new TPorostniSkupina(), unit_.AktualniPorost()->PorostniSkupinaMN(), "PSK");
  } else if (name == "BZL") {
    add(new TBezlesi(), unit_.AktualniPorost()->BezlesiMN(), "BZL");
  } else if (name == "JP") {
    add(new TJinyPozemek(), unit_.AktualniPorost()->JinyPozemekMN(), "JP");
  } else if (name == "OP") {
    add(new TOstatni(), unit_.AktualniPorost()->OstatniMN(), tag.Has("OST") ? "OST" : "OP");
  } else if (name == "ETZ") {
    auto* group = Current<TPorostniSkupina>(unit_.AktualniPorost()->PorostniSkupinaMN());
    if (group != nullptr) add(new TEtaz(), group->EtazMN(), "ETAZ");
  } else if (name == "DRV") {
    if (TEtaz* storey = CurrentStorey(unit_)) {
      auto* species = static_cast<TDrevina*>(add(new TDrevina(), storey->DrevinaMN(), "DR_ZKR"));
      try {
        species->DopocitejTabulkoveHodnoty();
      } catch (const std::exception&) {
        ShowError(W("U dreviny \"") + species->GetPropertyText("CeleOznaceni") +
                  W("\" nemohu dopočítat tab. zásobu, poč.kmenů a kruhovou základnu."));
      }
    }
  } else if (name == "ZAL") {
    if (TEtaz* storey = CurrentStorey(unit_)) {
      auto* record =
          static_cast<TZalesneni*>(add(new TZalesneni(), storey->ZalesneniMN(), "DR_ZAL"));
      CompleteAfforestation(*record, *storey, !TrimBlanks(Decoded(tag.Value("ZAL_P"))).empty());
    }
  } else if (name == "POS") {
    if (TDrevina* species = CurrentSpecies(unit_)) {
      add(new TPoskozeni(), species->PoskozeniMN(), "POSKOZ_D");
    }
  } else if (name == "HS" || name == "OU1" || name == "OU2" || name == "OLH" || name == "MZD") {
    CodeList(tag);
  }
  // Other elements (map objects and their geometry) leave the model unchanged.
  return true;
}

void TLHC_XMLImport::CodeList(const XmlStartTag& tag) {
  // The file's code lists join those of the plan, by their keys; the plan writer stores them
  // in the shared tables.
  auto* container = dynamic_cast<TCiselKasor*>(unit_.CiselKasorOwnEnt());
  if (container == nullptr) return;
  const std::string_view name = tag.name;
  if (name == "HS") {
    CodeListMember(tag, container->CisHsMN(), "CISLO_HS");
  } else if (name == "OU1") {
    CodeListMember(tag, container->OrgUrMN(1), "Kod");
  } else if (name == "OU2") {
    CodeListMember(tag, container->OrgUrMN(2), "Kod");
  } else if (name == "OLH") {
    CodeListMember(tag, container->OLHMN(), "KOD");
  } else {
    SoilImprovingSpecies(tag, container->MZDHospSoubMN());
  }
}

void TLHC_XMLImport::UlozPosledniOddeleni() {
  TOddeleniMN* set = unit_.OddeleniMN();
  if (set->PocetPrvku() > 0) writer_.UlozOddeleni98(*set->Current());
}

}  // namespace lhx::islhc
