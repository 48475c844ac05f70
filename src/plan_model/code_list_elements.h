// The element classes of the code-list container: codes with descriptions, organisation
// levels, document types, forest managers, management sets, soil-improving species, the rule
// tables of the regional plan and selection texts; each with its set class.
#pragma once

#include <array>
#include <string>

#include "plan_model/forest_set.h"

namespace lhx {

class TKodPopis : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TKodPopis, TObecnyLesniPrvek)

 public:
  std::string kod_;
  std::string popis_;
};

// An organisation level: a code and description of the forest management unit's own.
class TOrgUr : public TKodPopis {
  LHX_ELEMENT_CLASS(TOrgUr, TKodPopis)
};

class TTypRozhodnuti : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TTypRozhodnuti, TObecnyLesniPrvek)

 public:
  // The document type followed by the code, without blanks.
  std::string JedinecnyTyp() const;

  std::string typ_dokum_;
  std::string kod_;
  std::string popis_;
};

// A forest manager.
class TOLH : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TOLH, TObecnyLesniPrvek)

 public:
  std::string kod_;
  std::string jmeno_;
  std::string okr_urad_;
  std::string cis_lic_;
};

// A management set of the forest management unit.
class TCisHs : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TCisHs, TObecnyLesniPrvek)

 public:
  // The first age of regeneration: ((OBMYTI - OBN_DOBA div 2) div 10) x 10 + 1.
  int PocObnovy() const { return ((obmyti_ - obn_doba_ / 2) / 10) * 10 + 1; }

  int32_t cislo_hs_ = 0;
  std::string nazev_hs_;
  int32_t hosp_zp_ = 0;
  int32_t obmyti_ = 0;
  int32_t obn_doba_ = 0;
  int32_t mzd_ = 0;
  int32_t poc_pror_ = 0;
  int32_t poc_prob_ = 0;
  int32_t poc_mytklid_ = 0;
  std::string odvoz_tez_;
};

// Soil-improving species of a management set: the lists of species and forest types are
// "$"-separated until the set is expanded (plan_model::RozlozMZDHospSoub).
class TMZDHospSoub : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TMZDHospSoub, TObecnyLesniPrvek)

 public:
  int32_t cislo_hs_ = 0;
  int32_t mzd_ = 0;
  std::string dr_zkr_;
  std::string lt_slt_;
};

// The regional plan's rule tables have 21 forest-type columns.
inline constexpr int kPhsColumns = 21;

// A row of the regional plan's management-set table: the set of each forest-type column.
class THospSoubPhs : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(THospSoubPhs, TObecnyLesniPrvek)

 public:
  int32_t cis_rad1_ = 0;
  std::array<std::string, kPhsColumns> sl_hosp_soub_;
};

// A row of the regional plan's forest types: a forest type in each column.
class TLesTypPhs : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TLesTypPhs, TObecnyLesniPrvek)

 public:
  std::array<std::string, kPhsColumns> sl_les_typ_;
};

// A row of the regional plan's species and categories: which row of the management-set
// table applies to the listed categories and species.
class TDrKtgPhs : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TDrKtgPhs, TObecnyLesniPrvek)

 public:
  int32_t cis_radku_ = 0;
  std::string ktg_zvl_st_;
  std::string zkr_drev_;
  std::string drev_podpur_;
};

class TSpecPodHSPhs : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TSpecPodHSPhs, TObecnyLesniPrvek)

 public:
  int32_t zastoup_hs_ = 0;
  std::string min_zastoup_hs_;
  std::string urci_hs_;
  std::string podmin_hs_;
};

inline constexpr int kThinningColumns = 19;

class TProbirkaPhs : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TProbirkaPhs, TObecnyLesniPrvek)

 public:
  std::string drevina_;
  std::string podminka_;
  std::array<int32_t, kThinningColumns> proc_tv_{};
};

class TVybText : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TVybText, TObecnyLesniPrvek)

 public:
  std::string vyb_txt_;
};

class TKodPopisMN : public TLesniMnozina {
  LHX_FOREST_SET(TKodPopisMN, TLesniMnozina, TKodPopis, "KodPop")
};
class TOrgUrMN : public TLesniMnozina {
  LHX_FOREST_SET(TOrgUrMN, TLesniMnozina, TOrgUr, "OrgUr")
};
class TTypRozhodnutiMN : public TLesniMnozina {
  LHX_FOREST_SET(TTypRozhodnutiMN, TLesniMnozina, TTypRozhodnuti, "TypRozh")
};
class TOLHMN : public TLesniMnozina {
  LHX_FOREST_SET(TOLHMN, TLesniMnozina, TOLH, "CiOLH")
};
class TCisHsMN : public TLesniMnozina {
  LHX_FOREST_SET(TCisHsMN, TLesniMnozina, TCisHs, "CiHS")
};
class TMZDHospSoubMN : public TLesniMnozina {
  LHX_FOREST_SET(TMZDHospSoubMN, TLesniMnozina, TMZDHospSoub, "MzdHS")
};
class THospSoubPhsMN : public TLesniMnozina {
  LHX_FOREST_SET(THospSoubPhsMN, TLesniMnozina, THospSoubPhs, "HospSoubPhs")
};
class TLesTypPhsMN : public TLesniMnozina {
  LHX_FOREST_SET(TLesTypPhsMN, TLesniMnozina, TLesTypPhs, "LesTypPhs")
};
class TDrKtgPhsMN : public TLesniMnozina {
  LHX_FOREST_SET(TDrKtgPhsMN, TLesniMnozina, TDrKtgPhs, "DrKtgPhs")
};
class TSpecPodHSPhsMN : public TLesniMnozina {
  LHX_FOREST_SET(TSpecPodHSPhsMN, TLesniMnozina, TSpecPodHSPhs, "SpecPodHSPhs")
};
class TProbirkaPhsMN : public TLesniMnozina {
  LHX_FOREST_SET(TProbirkaPhsMN, TLesniMnozina, TProbirkaPhs, "ProbirkaPhs")
};
class TVybTextMN : public TLesniMnozina {
  LHX_FOREST_SET(TVybTextMN, TLesniMnozina, TVybText, "VybTxt")
};

// Three sets of selection texts, created with it.
class TPoznNmdDto : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TPoznNmdDto, TObecnyLesniPrvek)

 public:
  TPoznNmdDto();
  // Set 0, 1 or 2; null when it was freed.
  TVybTextMN* Texty(int index);

 private:
  std::array<WeakRef<TVybTextMN>, 3> texty_;
};

}  // namespace lhx
