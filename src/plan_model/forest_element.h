// The three intermediate classes of the plan hierarchy:
// - TLesniPrvek: every element of the plan below the sets; its categories, special statuses
//   and organisation levels, and totals of the storeys below it;
// - TLesniSlozenyPrvek: the composite levels (unit, compartment, sub-compartment, stand) with
//   their cadastre table and the area totals of the land units below them;
// - TLesniPlosnyPrvek: the land units with an area (stand group, non-stocked and other land,
//   part of a parcel): areas, quality of the area, cadastral and forest-office codes.
#pragma once

#include <cstdint>
#include <string>

#include "plan_model/forest_set.h"

namespace lhx {

class TLesniPrvek : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TLesniPrvek, TObecnyLesniPrvek)

 public:
  TLesniPrvek() = default;

  bool MaSmazany() override;

  // The element's categories, special statuses and organisation levels, created on first use.
  TLesniMnozina* Kategorie1MN();
  TLesniMnozina* ZvlStMN();
  TLesniMnozina* Org_UrovenMN();

  int ZasobaCelkem() { return SoucetVPodstromu("Etaz_ZAS_CELK"); }
  int HektarovaZasobaCelkem() { return SoucetVPodstromu("Etaz_ZAS_HA"); }
  int SouseCelkem() { return SoucetVPodstromu("Etaz_OBJ_SOUS"); }
  int TezbyCelkem() { return SoucetVPodstromu("Etaz_TO") + SoucetVPodstromu("Etaz_TV"); }
  int TezbyVychovne() { return SoucetVPodstromu("Etaz_TV"); }

 protected:
  int32_t kontrola_p0110_ = 0;
  bool je_nacten_cely_ = true;

 private:
  WeakRef<TLesniMnozina> kategorie_;
  WeakRef<TLesniMnozina> zvl_st_;
  WeakRef<TLesniMnozina> org_uroven_;
};

class TFPole;

class TLesniSlozenyPrvek : public TLesniPrvek {
  LHX_ELEMENT_CLASS(TLesniSlozenyPrvek, TLesniPrvek)

 public:
  // Sum of Plocha (resp. Vymera) over the stand groups, non-stocked and other land units below.
  double PlochaPUPFL();
  double VymeraPUPFL();
  // The cadastre table, made on first use.
  TFPole* Katastry();
  int PocetRadkuKatastru() const { return pocet_radku_katastru_; }
  void SetPocetRadkuKatastru(int rows) { pocet_radku_katastru_ = rows; }
  int PoradiAktualnihoKatastruZeSkupin() const { return poradi_aktualniho_katastru_ze_skupin_; }
  void SetPoradiAktualnihoKatastruZeSkupin(int row) { poradi_aktualniho_katastru_ze_skupin_ = row; }

 protected:
  int32_t pocet_radku_katastru_ = 0;
  int32_t poradi_aktualniho_katastru_ze_skupin_ = 0;

 private:
  WeakRef<TFPole> katastry_;
};

// A code of a municipality with extended powers (ORP) is stored in the forest-office field
// as the code + this offset; smaller values are codes of forest district offices.
inline constexpr int kOrpOffset = 200000;

class TLesniPlosnyPrvek : public TLesniPrvek {
  LHX_ELEMENT_CLASS(TLesniPlosnyPrvek, TLesniPrvek)

 public:
  double Plocha() const { return pouzivat_plochu_jako_vymeru_ ? vymera_ : plocha_; }
  void SetPlocha(double area) { plocha_ = area; }
  double StoredPlocha() const { return plocha_; }
  double Plocha0() const { return plocha0_; }
  void SetPlocha0(double area) { plocha0_ = area; }
  double Vymera() const { return vymera_; }
  void SetVymera(double area) { vymera_ = area; }
  int KVAL_P() const { return kval_p_; }
  void SetKVAL_P(int code) { kval_p_ = code; }
  int KU_KOD() const { return ku_kod_; }
  void SetKU_KOD(int code) { ku_kod_ = code; }
  int LLES_URAD() const { return lles_urad_; }
  void SetLLES_URAD(int code) { lles_urad_ = code; }

  // StaraPlocha := Plocha; the area := Plocha0 when KVAL_P is neither 0 nor 1, else Vymera,
  // rounded to hundredths.
  void PrepocitejPlochu();
  // The decoded forest-office code (ORP codes are stored + 200000).
  int LES_URAD() const;
  void SetLES_URAD(int code);
  void SetORP(int code);
  // The name of the cadastral area: from the code-list container's cadastre list, else the
  // code lists of 9-digit or 6-digit cadastral codes.
  std::string NazevKatastru();
  // LES_URAD := the ORP of the cadastral area in the cadastre code list. A code the list
  // does not hold leaves LES_URAD as it is and is reported.
  void NactiORPzKU(int ku_kod);
  // LES_URAD := the ORP code of a 6-digit cadastral code (0 when the code is not listed).
  void NactiORPzKU6(int ku6);
  // KU_KOD as text, empty for 0; writing adds the code to the container's cadastre list.
  std::string KU_KOD_xml() const;
  void SetKU_KOD_xml(const std::string& text);
  std::string KRAJ();
  std::string LES_URAD_Nazev();
  std::string LES_URAD_NazevBezCisla();
  std::string KVAL_P_nazev();

 protected:
  double stara_plocha_ = 0;
  double plocha0_ = 0;
  double vymera_ = 0;
  double plocha_ = 0;
  double plocha_dle_p0110_ = 0;
  double vymera_dle_p0110_ = 0;
  int32_t kval_p_ = 0;
  int32_t pot_vlast_ = 0;
  std::string skupparc_;
  int32_t lles_urad_ = 0;
  int32_t ku_kod_ = 0;
  bool pouzivat_plochu_jako_vymeru_ = false;
  std::string zona_;
};

}  // namespace lhx
