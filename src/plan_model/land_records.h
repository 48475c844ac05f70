// Small record classes of the plan's lists, kept so that the plan's stream files and lists load:
// rows of the forest-management record and of the decisions register, the map block of a stand
// group, the columns of a query, and the entries of the list of forest management units with
// their map rectangles and raster directories.
#pragma once

#include <cstdint>
#include <string>

#include "plan_model/forest_set.h"

namespace lhx {

namespace tables {
class Table;
}

// A row of the forest-management record (what was done where and when).
class TRadekLHEvidence : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TRadekLHEvidence, TObecnyLesniPrvek)

 public:
  // The stored storey, or the part of PSK before the first "/".
  std::string ETAZ() const;
  int Kod() const { return vykon_ * 1000 + pod_vykon_; }
  // ODD padded to four characters with `pad`, then DIL, POR, PSK and ETAZ.
  std::string OddDilPorPskEt(char pad) const;
  std::string VykPodvykDat() const;
  std::string RokMesicVykon() const;
  std::string NazevCinnosti();
  std::string Srafa();

 private:
  int32_t odd_ = 0;
  std::string dil_, por_, psk_, etaz_;
  int32_t maj_kod_ = 0, maj_druh_ = 0;
  std::string druh_ukonu_, poznamka_;
  double plocha_ = 0;
  std::string drevina_;
  double mnozstvi_ = 0;
  int32_t vykon_ = 0, pod_vykon_ = 0, rok_ = 0, mesic_ = 0, den_ = 0;
  std::string je_mzd_;
  int32_t druh_pohybu_ = 0, cislo_dokladu_ = 0, prirustek_holiny_ = 0;
};

class TRadekLHEvidenceMN : public TLesniMnozina {
  LHX_FOREST_SET(TRadekLHEvidenceMN, TLesniMnozina, TRadekLHEvidence, "R_LHEVID")

 public:
  enum TtrideniEvidence : uint8_t { EvDlePSK, EvDleDatumu };
  // The code list of activities (Kod -> POPIS, SRAFA), set from outside; not owned.
  tables::Table* CiselVykonPodVykon() const { return cisel_vykon_pod_vykon_; }
  void SetCiselVykonPodVykon(tables::Table* table) { cisel_vykon_pod_vykon_ = table; }

 private:
  uint8_t druh_trideni_ = EvDlePSK;
  tables::Table* cisel_vykon_pod_vykon_ = nullptr;
};

// A row of the decisions register.
class TRadekRozhodnuti : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TRadekRozhodnuti, TObecnyLesniPrvek)

 public:
  // The stored kind, or "S" when it is empty.
  std::string DruhRozh() const { return druh_rozh_.empty() ? "S" : druh_rozh_; }
  std::string JedinecnyTyp() const;
  std::string TypRozh_nazev();
  std::string OddDilPorPsk(char pad) const;

 private:
  int32_t odd_ = 0;
  std::string dil_, por_, psk_;
  int32_t maj_kod_ = 0, maj_druh_ = 0;
  std::string cis_jedn_;
  int32_t typ_rozh_ = 0;
  std::string druh_rozh_, vec_, zadatel_, datum_podani_, datum_vydani_, datum_doruceni_,
      datum_odvolani_, datum_vyrizeni_odvolani_, datum_pravni_moc_, platnost_od_, platnost_do_,
      poznamka_;
};

class TRadekRozhodnutiMN : public TLesniMnozina {
  LHX_FOREST_SET(TRadekRozhodnutiMN, TLesniMnozina, TRadekRozhodnuti, "R_ROZHOD")
};

// The map block directories of a stand group.
class TOddDilPorSkABlokMapy : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TOddDilPorSkABlokMapy, TObecnyLesniPrvek)

 private:
  int32_t s_odd_ = 0;
  std::string s_dil_, s_por_, s_psk_, s_dir_vorty_, s_dir_ksru_;
};

class TOddDilPorSkABlokMapyMN : public TLesniMnozina {
  LHX_FOREST_SET(TOddDilPorSkABlokMapyMN, TLesniMnozina, TOddDilPorSkABlokMapy, "OddSkBlMap")
};

// A column of a query.
class TKolonkaDotazu : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TKolonkaDotazu, TObecnyLesniPrvek)

 public:
  // "ANO" when the trimmed, upper-cased value starts with "A", otherwise "NE".
  void SetExportovat(const std::string& value);
  std::string TypeKind_nazev() const;
  // One of the kind names (exact) stores its kind; any other text changes nothing.
  void SetTypeKind_nazev(const std::string& name);

 private:
  std::string kolonka_, objekt_, podminka_, exportovat_;
  PropKind type_kind_ = PropKind::tkUnknown;
  int32_t delka_ft_string_ = 0;
};

class TKolonkaDotazuMN : public TLesniMnozina {
  LHX_FOREST_SET(TKolonkaDotazuMN, TLesniMnozina, TKolonkaDotazu, "KOL_DOT")

 private:
  std::string nazev_, odkud_pochazi_;
};

// Print or not, or let the program decide.
enum TAnoNeRozhodniSeSam : uint8_t { Ano, Ne, RozhodniSeSam };

// An entry of the list of forest management units.
class TpolozkaSeznamuCelku : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TpolozkaSeznamuCelku, TObecnyLesniPrvek)

 public:
  std::string ColorStr_SC() const;
  void SetColorStr_SC(const std::string& name);

 private:
  int32_t lhc_kod_ = 0;
  std::string lhc_naz_, lhp_od_, lhp_do_, adresar_obecnych_dat_, adresar_mapy_, adresar_rastru_,
      adresar_vrstevnic_, typ_dat_lhp_, typ_mapy_lhp_;
  int32_t lhc_kod_id_ = 0;
  std::string adresar_pom_dat_, adresar_spolecnych_pom_dat_;
  bool nasobne_rastry_ = false, zobrazovat_rastry_ = false, zobrazovat_rastry_nahore_ = false,
       zobrazovat_vrstevnice_ = false, nacitat_mapu_cel_lhc_ = false, nacitat_vrstevnice_ = false,
       souvisle_zobrazeni_ = false;
  int32_t virtual_scale_ = 0;
  bool osnovy_ = false, lh_evidence_ = false;
  std::string odkornene_;
  bool viditelny_ = false;
  uint8_t vych_do40_ = Ano, ramc_smern_ = Ano, adresa_neni_soucasti_jmena_ = Ano;
  uint32_t color_ = 0xFFFFFF;
  int32_t lhc_kod_p0110_ = 0;
};

class TpolozkaSeznamuCelkuMN : public TLesniMnozina {
  LHX_FOREST_SET(TpolozkaSeznamuCelkuMN, TLesniMnozina, TpolozkaSeznamuCelku, "POL_LHC")

 private:
  std::string adresar_pom_datu_, tridit_lhc_, adresa_moje_map_sql_;
  bool misto_rozhodnuti_dokumenty_ = false;
};

// A map rectangle of a unit.
class TObdelniky : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TObdelniky, TObecnyLesniPrvek)

 public:
  // The rectangle entity: the first child of that class, made and added on first use.
  TElement* RecEnti();

 private:
  std::string adresar_mapy1_;
};

class TObdelnikyMN : public TLesniMnozina {
  LHX_FOREST_SET(TObdelnikyMN, TLesniMnozina, TObdelniky, "OBDEL")
};

// A raster directory.
class TAdresarRastru : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TAdresarRastru, TObecnyLesniPrvek)

 public:
  // The stored colour with "$" put in front (and kept) when it has none.
  std::string BarvaRastru();

 private:
  std::string adresar_rastru_, barva_rastru_, vrstva_rastru_;
};

class TAdresarRastruMN : public TLesniMnozina {
  LHX_FOREST_SET(TAdresarRastruMN, TLesniMnozina, TAdresarRastru, "AdrRastr")
};

}  // namespace lhx
