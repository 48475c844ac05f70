// Stand groups, storeys with their thinning and felling areas, afforestation, species records
// with their felling records and damages.
#include <algorithm>

#include "framework/text_utils.h"
#include "plan_model/afforestation.h"
#include "plan_model/plan_numbers.h"
#include "plan_model/plan_settings.h"
#include "plan_model/species_bark.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "plan_sources/paradox/plan_reader_compartment.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_sources {

using enum PlanTableId;
using platform::W;

TElement* NewMember(TLesniMnozina& set, const std::string& key);
std::string FullDesignation(TElement& element);

namespace {

// The year stocks were assessed, written with two digits: below 50 in this century, 50 to 99
// in the last one.
int FullYear(int year) {
  // 7 gives 2007 and 50 gives 1950; a value above 99 is taken as a full year, so 1998 stays 1998.
  if (year < 50) return year + 2000;
  if (year <= 99) return year + 1900;
  return year;
}

// A volume read without bark, with bark; the processing state other than 0 says it is
// without bark and how it was rounded.
int64_t WithBark(int volume, const std::string& code, int state, bool less_state) {
  // With less_state the result moves by 5 minus the state: state 7 takes 2 off and state 3 adds 2.
  // Without it the converted volume is returned as is. Totals pass true and per-hectare volumes
  // false.
  const int64_t with_bark = plan_model::ObjemSKurou(volume, code);
  return less_state ? with_bark - (static_cast<int64_t>(state) - 5) : with_bark;
}

}  // namespace

// Each PS row becomes one group keyed by its designation text. A duplicate is reported and skipped
// together with its storeys.
void CompartmentReader::ReadGroups(TPorost& stand) {
  static PropertyRef lles_urad("LLES_URAD"), ter_typ("TER_TYP"), psk_text("PSK_TEXT");
  TLesniMnozina* groups = stand.PorostniSkupinaMN();
  tables::Table& ps = T(kPs);
  for (ps.First(); groups != nullptr && !ps.Eof(); ps.Next()) {
    const std::string psk = b_.ps_id.designation().Text();
    TElement* group = NewMember(*groups, psk);
    if (group == nullptr) {
      platform::Ui().ShowMessage(stand.CeleOznaceni() + psk +
                                 W(" vyskytuje se duplicitní označení porostní skupiny.") +
                                 b_.ps_id.LinkText());
      continue;
    }
    b_.ps_id.Read(*static_cast<TObecnyLesniPrvek*>(group));
    b_.ps.Read(*group, colours_);
    // The forest office code passes through OrpRule with the group's cadastral code.
    StoreInteger(*group, lles_urad.For(*group),
                 OrpRule(IntegerOf(b_.ps_les_urad.Get()), IntegerOf(b_.ps_ku.Get())));
    const std::string terrain = b_.ter_typ.Text();
    // A terrain type of "0", even when padded, is stored as empty; any other text is stored
    // untrimmed.
    StoreText(*group, ter_typ.For(*group), Trim(terrain) == "0" ? std::string() : terrain);
    tables::Table& note = T(kPsPozn);
    // Only the first note record is used; with none, the note is stored empty.
    note.First();
    StoreText(*group, psk_text.For(*group), note.Eof() ? std::string() : b_.ps_pozn.Text());
    // The storeys are read right after their group's own values, before the PS table moves to its
    // next row.
    ReadStoreys(*static_cast<TObecnyLesniPrvek*>(group));
  }
}

void CompartmentReader::ReadStoreys(TObecnyLesniPrvek& group) {
  TEtazMN* storeys = static_cast<TPorostniSkupina&>(group).EtazMN();
  tables::Table& etaz = T(kEtaz);
  for (etaz.First(); storeys != nullptr && !etaz.Eof(); etaz.Next()) {
    // Called for every storey row, including a duplicate that is then skipped.
    database_.NastavRozsahyNavrhu();
    const std::string code = b_.etaz_id.designation().Text();
    auto* storey = static_cast<TEtaz*>(NewMember(*storeys, code));
    if (storey == nullptr) {
      platform::Ui().ShowMessage(FullDesignation(group) + code +
                                 W(" vyskytuje se duplicitní označení porostní skupiny.") +
                                 b_.etaz_id.LinkText());
      continue;
    }
    // The storey's own values come first, then afforestation, then species, whose felling records
    // are matched one species record at a time.
    ReadStorey(*storey);
    ReadAfforestation(*storey);
    ReadSpecies(*storey);
    TDrevinaMN* species = storey->DrevinaMN();
    // After all species are read, the first one is made current.
    if (species != nullptr && species->PocetPrvku() > 0)
      species->SetAktualniPrvek(species->Members().front());
  }
}

void CompartmentReader::ReadStorey(TEtaz& storey) {
  static PropertyRef year("Rok_zjisteni_zasoby");
  b_.etaz_id.Read(storey);
  b_.etaz.Read(storey, colours_);
  // Stored as a full year, so 98 is stored as 1998.
  StoreInteger(storey, year.For(storey), FullYear(IntegerOf(b_.rok_zasoby.Get())));
  // The first record of each view of the storey's measures; an empty view gives 0 and empty.
  for (auto [id, binding] : {std::pair{kPror, &b_.thinning}, std::pair{kNavrh, &b_.tending},
                             std::pair{kTezOb, &b_.regeneration}}) {
    tables::Table& view = T(id);
    view.First();
    if (view.Eof()) {
      binding->ReadEmpty(storey);
    } else {
      binding->Read(storey);
    }
  }
}

void CompartmentReader::ReadAfforestation(TEtaz& storey) {
  static PropertyRef zp_zad("ZpZadZal");
  TZalesneniMN* set = storey.ZalesneniMN();
  tables::Table& zal = T(kZal);
  for (zal.First(); set != nullptr && !zal.Eof(); zal.Next()) {
    const std::string code = b_.zal_code.Text();
    // Keyed by the species code; a repeated code is reported and its row is skipped.
    TElement* record = NewMember(*set, code);
    if (record == nullptr) {
      platform::Ui().ShowMessage(storey.CeleOznaceni() + code +
                                 W(" vyskytuje se duplicitní drevina k zalesnění.") + " " +
                                 b_.zal_id.LinkText());
      continue;
    }
    try {
      b_.zal_id.Read(*static_cast<TObecnyLesniPrvek*>(record));
      b_.zal.Read(*record, colours_);
      // ZpZadZal holds the digit value of the zal_zpzad text, not the text itself.
      StoreInteger(*record, zp_zad.For(*record), plan_model::DigitValue(b_.zal_zpzad.Text()));
    } catch (const std::exception&) {
      ReportError("Chyba při načítání zalesnění : ", *record);
    }
  }
}

// The felling records of a kind for the current storey, in view order.
std::vector<CompartmentReader::Felling> CompartmentReader::Fellings(PlanTableId id,
                                                                    FellingColumns& columns) {
  std::vector<Felling> fellings;
  tables::Table& view = T(id);
  for (view.First(); !view.Eof(); view.Next()) {
    // Codes and kinds are trimmed so that they compare equal to the trimmed species codes; zp_zad
    // and state are kept as read.
    fellings.push_back({Trim(columns.code.Text()), Trim(columns.kind.Text()),
                        IntegerOf(columns.volume.Get()), IntegerOf(columns.percent.Get()),
                        IntegerOf(columns.volume_ha.Get()), columns.zp_zad.Text(),
                        columns.state.Text(), NumberOf(columns.area.Get())});
  }
  return fellings;
}

void CompartmentReader::ReadSpecies(TEtaz& storey) {
  TDrevinaMN* set = storey.DrevinaMN();
  if (set == nullptr) return;
  tables::Table& drevina = T(kDrevina);
  // The codes of the storey's species records: a code met again is matched with the felling
  // record of the same occurrence.
  std::vector<std::string> codes;
  // This first pass only collects codes, so each record's occurrence can be counted in the second
  // pass.
  for (drevina.First(); !drevina.Eof(); drevina.Next())
    codes.push_back(Trim(b_.drev_id.designation().Text()));
  // Both felling views are read once per storey and searched for every species record.
  const std::vector<Felling> tending = Fellings(kNavrh, b_.tending_fellings);
  const std::vector<Felling> regeneration = Fellings(kTezOb, b_.regeneration_fellings);
  size_t index = 0;
  for (drevina.First(); !drevina.Eof(); drevina.Next(), ++index) {
    TDrevina* species = CreateSpecies(*set, storey);
    if (species == nullptr) continue;
    const std::string code = index < codes.size() ? codes[index] : std::string();
    // Counts this code among the codes up to and including this record: for BK, SM, BK the third
    // record has occurrence 2 and takes the second BK felling of each kind.
    const int occurrence = static_cast<int>(
        std::count(codes.begin(), codes.begin() + std::min(index + 1, codes.size()), code));
    // The record is read into an element named by the set ("SMs"); the code read renames it.
    const std::string name = species->GetName();
    {
      // Lasts only for this block, which covers the species values and both fellings.
      plan_model::BarkSwitchOff bark_as_read(*species);
      try {
        b_.drev_id.Read(*species);
        b_.drev.Read(*species, colours_);
        // Uses the trimmed code, the same one the fellings are matched by.
        ApplyProcessingState(*species, code);
      } catch (const std::exception&) {
        ReportError("Chyba při načítání dřeviny : ", *species);
      }
      ReadFelling(*species, code, occurrence, tending, true);
      ReadFelling(*species, code, occurrence, regeneration, false);
    }
    // Restored after the block, so the element keeps the name the set gave it rather than the code
    // read.
    species->SetName(name);
    // Reported only when the storey has regeneration fellings but none of kind "10" for this
    // record's code and occurrence.
    if (!regeneration.empty() && FindFelling(regeneration, code, occurrence, "10") == nullptr) {
      platform::Ui().ShowMessage(species->CeleOznaceni() +
                                 (layout_1997_
                                      ? W(" chybí v TO dřevina . Zruš TO a navrhni jej znovu.")
                                      : W(" chybí v TO dřevina. Zruš TO a navrhni jej znovu.")));
    }
    ReadDamages(*species);
  }
}

// NovyPrvek(DR_ZKR); a species met again replaces the first unless one of them is a
// species with share 100, which gets an element of its own.
TDrevina* CompartmentReader::CreateSpecies(TLesniMnozina& set, TEtaz& storey) {
  const std::string code = b_.drev_id.designation().Text();
  if (TElement* created = NewMember(set, code)) return static_cast<TDrevina*>(created);
  // The code is taken, so the element holding it is made current and its share can be checked.
  set.SetJmenoAktualnihoPrvku(code);
  auto* existing = static_cast<TDrevina*>(set.AktualniPrvek());
  if (existing != nullptr && existing->GetPropertyText("PROC_SOUS") == "100") {
    // An element with share 100 already under the code is moved aside to "<code>s DREV", which
    // frees the code for this record.
    existing->SetName(code + "s DREV");
    if (TElement* created = NewMember(set, code)) return static_cast<TDrevina*>(created);
  }
  // A species with share 100 that cannot have an element of its own is not read: it would
  // overwrite the values of the species read before.
  const bool own_element = IntegerOf(b_.drev_proc_sous.Get()) == 100;
  TDrevina* target = existing;
  // For example, SM read with share 60 and then SM with share 100: the second becomes "SMs", and
  // if "SMs" is taken too, nothing is read for it.
  if (own_element) {
    if (TElement* created = NewMember(set, code + "s")) return static_cast<TDrevina*>(created);
    target = nullptr;
  }
  // Either no species takes the record, or the record overwrites the values of the one read
  // before: both are reported.
  platform::Ui().ShowMessage(storey.CeleOznaceni() + code + W(" vyskytuje se duplicitní drevina.") +
                             " " + b_.drev_id.LinkText());
  // This is the earlier element, whose values the record overwrites, or null when the record has
  // share 100.
  return target;
}

void CompartmentReader::ApplyProcessingState(TDrevina& species, const std::string& code) {
  static PropertyRef total("DR_ZAS_CEL"), per_hectare("DR_ZAS_HA");
  // State 0 leaves both volumes as read; any other state recomputes them with bark from the values
  // read.
  const int state = plan_model::DigitValue(b_.drev_stav.Text());
  if (state == 0) return;
  StoreInteger(species, total.For(species),
               WithBark(IntegerOf(b_.drev_total.Get()), code, state, true));
  StoreInteger(species, per_hectare.For(species),
               WithBark(IntegerOf(b_.drev_per_hectare.Get()), code, state, false));
}

const CompartmentReader::Felling* CompartmentReader::FindFelling(
    const std::vector<Felling>& fellings, const std::string& code, int occurrence,
    const char* kind) {
  // Occurrence counts from 1: the n-th felling whose code and kind both match is returned.
  int seen = 0;
  for (const Felling& felling : fellings) {
    if (felling.code != code || felling.kind != kind) continue;
    if (++seen == occurrence) return &felling;
  }
  return nullptr;
}

void CompartmentReader::ReadFelling(TDrevina& species, const std::string& code, int occurrence,
                                    const std::vector<Felling>& fellings, bool tending) {
  static PropertyRef tv("DR_TV"), tv_percent("N_ProcentoTV"), tv_ha("N_ObjemHaTV"),
      tv_zp("ZpZadTV"), tv_state("TV_STAV_ZPRAC"), tv_single("JedinaProTV_P"), to("DR_TO"),
      to_zp("ZpZadTO"), to_state("TO_STAV_ZPRAC"), to_single("JedinaProTO_P");
  // Kind "11" holds the tending fellings and "10" the regeneration ones.
  const Felling* found = FindFelling(fellings, code, occurrence, tending ? "11" : "10");
  const Felling none{};
  // Without a match a value-initialized Felling is used, so every property below is still written.
  const Felling& f = found != nullptr ? *found : none;
  const int state = plan_model::DigitValue(f.state);
  try {
    if (tending) {
      // Volumes get bark only when the felling's state is non-zero; the percentage is stored as
      // read.
      StoreInteger(species, tv.For(species),
                   state != 0 ? WithBark(f.volume, code, state, true) : f.volume);
      StoreInteger(species, tv_percent.For(species), f.percent);
      StoreInteger(species, tv_ha.For(species),
                   state != 0 ? WithBark(f.volume_ha, code, state, false) : f.volume_ha);
      StoreText(species, tv_zp.For(species), f.zp_zad);
      StoreText(species, tv_state.For(species), f.state);
      // Stores 1 for any area above 0.001, so an area of 0.0005 stores 0.
      StoreInteger(species, tv_single.For(species), f.area > 0.001 ? 1 : 0);
    } else {
      StoreInteger(species, to.For(species),
                   state != 0 ? WithBark(f.volume, code, state, true) : f.volume);
      StoreText(species, to_zp.For(species), f.zp_zad);
      StoreText(species, to_state.For(species), f.state);
      StoreInteger(species, to_single.For(species), f.area > 0.001 ? 1 : 0);
    }
  } catch (const std::exception&) {
    ReportError(
        tending ? "Chyba při načítání těžby výchovné : " : "Chyba při načítání těžby obnovní : ",
        species);
  }
}

void CompartmentReader::ReadDamages(TDrevina& species) {
  TPoskozeniMN* set = species.PoskozeniMN();
  tables::Table& poskoz = T(kPoskoz);
  for (poskoz.First(); set != nullptr && !poskoz.Eof(); poskoz.Next()) {
    // Rows whose kind and degree are both 0 are skipped without a message.
    if (IntegerOf(b_.posk_druh.Get()) == 0 && IntegerOf(b_.posk_stupen.Get()) == 0) continue;
    const std::string kind = b_.posk_druh.Text();
    // Keyed by the kind text; a repeated kind is reported and its row is skipped.
    TElement* damage = NewMember(*set, kind);
    if (damage == nullptr) {
      platform::Ui().ShowMessage(species.CeleOznaceni() + kind +
                                 W(" vyskytuje se duplicitní označení poškození.") + " " +
                                 b_.posk_id.LinkText());
      continue;
    }
    try {
      b_.posk_id.Read(*static_cast<TObecnyLesniPrvek*>(damage));
      b_.posk.Read(*damage, colours_);
    } catch (const std::exception&) {
      ReportError("Chyba při načítání poškození : ", *damage);
    }
  }
}

}  // namespace lhx::plan_sources
