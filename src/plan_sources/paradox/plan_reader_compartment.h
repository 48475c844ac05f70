// The reading of one compartment of a Paradox plan database with everything below it: the
// bindings of every table's columns to the model's properties, made once per compartment, and
// the traversal of the linked views. Used by the plan reader only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "plan_sources/paradox/plan_database.h"
#include "plan_sources/paradox/plan_reader_fields.h"

namespace lhx {
class TLesniMnozina;
class TObecnyLesniPrvek;
class TOddeleni;
class TDilec;
class TPorost;
class TEtaz;
class TDrevina;
}  // namespace lhx

namespace lhx::plan_sources {

// The columns of a view of felling records.
struct FellingColumns {
  explicit FellingColumns(tables::Table& view);
  Column code, kind, volume, percent, volume_ha, zp_zad, state, area;
};

// The columns of every table below the compartment, bound once per compartment.
struct CompartmentBindings {
  explicit CompartmentBindings(PlanDatabase& database);

  RecordIdentity odd_id, dil_id, por_id, ktg_id, zvlst_id, bzl_id, jp_id, ost_id, ps_id, etaz_id,
      zal_id, drev_id, posk_id;
  Column odd, por_pozn, ps_pozn, ktg, zvlst, bzl;
  Column por_zvl_status, org1, org2, org3;
  RecordBinding por, zvlst_values, bzl_values, jp_values, ost_values, ps, etaz, thinning, tending,
      regeneration, zal, drev, posk;
  Column bzl_les_urad, bzl_ku, jp_les_urad, jp_ku, ost_les_urad, ost_ku, ps_les_urad, ps_ku;
  Column ter_typ, rok_zasoby, zal_code, zal_zpzad;
  Column drev_proc_sous, drev_stav, drev_total, drev_per_hectare, posk_druh, posk_stupen;
  FellingColumns tending_fellings, regeneration_fellings;
};

class CompartmentReader {
 public:
  CompartmentReader(PlanDatabase& database, bool colours);

  // Reads the compartment at the current record of ODDELENI.DB; the caller owns it.
  TOddeleni* Read();

 private:
  // A felling record of a species as the storey's view of its kind holds it.
  struct Felling {
    std::string code;
    std::string kind;
    int volume = 0;
    int percent = 0;
    int volume_ha = 0;
    std::string zp_zad;
    std::string state;
    double area = 0;
  };

  tables::Table& T(PlanTableId id) { return database_.Table(id); }
  void ReadDilec(TDilec& sub_compartment);
  void ReadStand(TPorost& stand);
  void ReadStandLevels(TPorost& stand);
  void ReadCategories(TPorost& stand);
  void ReadSpecialStatutes(TPorost& stand);
  void ReadLandUnits(TPorost& stand);
  void ReadNonStocked(TPorost& stand);
  void ReadLandTable(TPorost& stand, PlanTableId id);
  void ReadGroups(TPorost& stand);
  void ReadStoreys(TObecnyLesniPrvek& group);
  void ReadStorey(TEtaz& storey);
  void ReadAfforestation(TEtaz& storey);
  void ReadSpecies(TEtaz& storey);
  TDrevina* CreateSpecies(TLesniMnozina& set, TEtaz& storey);
  void ApplyProcessingState(TDrevina& species, const std::string& code);
  std::vector<Felling> Fellings(PlanTableId id, FellingColumns& columns);
  static const Felling* FindFelling(const std::vector<Felling>& fellings, const std::string& code,
                                    int occurrence, const char* kind);
  void ReadFelling(TDrevina& species, const std::string& code, int occurrence,
                   const std::vector<Felling>& fellings, bool tending);
  void ReadDamages(TDrevina& species);
  // LES_URAD of a land unit after the ORP rule.
  int OrpRule(int les_urad, int ku_kod);
  int OrpOfCadastre(int ku_kod);
  void ReportError(const char* what, TElement& element);

  PlanDatabase& database_;
  bool layout_1997_;
  bool colours_;
  CompartmentBindings b_;
  std::map<int, int> orp_of_cadastre_;
};

}  // namespace lhx::plan_sources
