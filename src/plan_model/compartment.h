// The compartment (TOddeleni) and the sub-compartment (TDilec) of a plan, with their sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan_model/plan_unit.h"

namespace lhx {

class TDilecMN;
class TPorostMN;

class TOddeleni : public TLesniSlozenyPrvek {
  LHX_ELEMENT_CLASS(TOddeleni, TLesniSlozenyPrvek)

 public:
  TOddeleni();

  int ODD() const { return odd_; }
  // Stores the number and renames the compartment to its set's prefix + " " + the number.
  void SetODD(int number);
  // The sub-compartment set; "Chyba v dílecMN" and null when it cannot be made.
  TDilecMN* DilecMN();
  TDilecMN* SmazanyDilecMN();
  TDilec* Dilec();
  bool MaSmazany() override;
  // The sub-compartment of that short name, or null; the current member stays as it was.
  TDilec* DilecJmenem(const std::string& short_name);
  // Every sub-compartment gets a stand and becomes current from the first; an empty
  // compartment gets the sub-compartment "-" with the stand "-".
  void ZajistiStrukturu();
  // Applies the owner transformations of the code-list container to this compartment.
  void PrevedDleMajitele();
  // Whether the last owner transformation failed.
  bool ChybaPrevodu() const { return chyba_prevodu_ != 0; }
  // The export preparation, in order: parcel parts, merging duplicate land units, category 10
  // for stands without one, removing empty afforestation records.
  void DoplnCastiParcel();
  void SlucDuplicitniPozemky();
  void DoplnKategorii10();
  void OdstranPrazdnaZalesneni();
  void PripravKExportu();

  std::vector<TDilec*> Dilce();

 private:
  uint8_t chyba_prevodu_ = 0;
  bool ulozeno_ = false;
  int32_t odd_ = 0;
};

class TOddeleniMN : public TLesniMnozina {
  LHX_FOREST_SET(TOddeleniMN, TLesniMnozina, TOddeleni, "ODD")
};

class TDilec : public TLesniSlozenyPrvek {
  LHX_ELEMENT_CLASS(TDilec, TLesniSlozenyPrvek)

 public:
  const std::string& DIL() const { return dil_; }
  // Stores the letter and renames the sub-compartment to its set's prefix (or "DIL") + " " +
  // the letter.
  void SetDIL(const std::string& letter);
  std::string CeleOznaceni();
  std::string CeleOznaceniKratce();
  TPorostMN* PorostMN();
  TPorostMN* SmazanyPorostMN();
  bool MaSmazany() override;
  // The stand of that short name, or null; the current member stays as it was.
  TPorost* PorostJmenem(const std::string& short_name);
  std::vector<TPorost*> Porosty();

 protected:
  std::vector<std::string> PropertiesWithColour() override { return {"DIL"}; }

 private:
  std::string dil_;
};

class TDilecMN : public TLesniMnozina {
  LHX_FOREST_SET(TDilecMN, TLesniMnozina, TDilec, "DIL")
};

// Whether any of the sets has a member.
bool AnyMembers(std::initializer_list<TLesniMnozina*> sets);

}  // namespace lhx
