// The owners register of the code-list container: the owners (Tmajetky) with their stand
// lists and the stand lists of up to three forest managers, the owner transformation rows
// of a sub-compartment, and the forest manager of a stand (plan_model::OLHzRegistru).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "plan_model/forest_set.h"

namespace lhx {

// A stand of an owner.
class TMajPoPorostech : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TMajPoPorostech, TObecnyLesniPrvek)

 public:
  struct Zaznam {
    int32_t maj_druh = 0;
    int32_t maj_kod = 0;
    int32_t odd = 0;
    std::string dil;
    std::string por;
    std::string psk;  // without blanks
    int32_t jp = 0;
    int32_t ku_kod = 0;
    std::string olh;
  };

  // ODD, DIL, POR and PSK joined, then JP when it is not 0.
  std::string OddDilPor() const;
  // The same ODD, DIL and POR, and the same PSK once blanks are removed from both.
  bool JeTentyz(int odd, const std::string& dil, const std::string& por,
                const std::string& psk) const;

  Zaznam zaznam_;
};

class TMajPoPorostechMN : public TLesniMnozina {
  LHX_FOREST_SET(TMajPoPorostechMN, TLesniMnozina, TMajPoPorostech, "MajPoPor")

 public:
  // The last member that is that stand, or null.
  TMajPoPorostech* Najdi(int odd, const std::string& dil, const std::string& por,
                         const std::string& psk);
  // " " + the ODD_DIL_POR of the members separated by blanks.
  std::string Jmena();
};

// An owner.
class Tmajetky : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(Tmajetky, TObecnyLesniPrvek)

 public:
  Tmajetky();

  // The owner's stand list, created on first use.
  TMajPoPorostechMN* Porosty();
  // The stand list of manager 1 to 3; null when it does not exist and `create` is off.
  TMajPoPorostechMN* PorostyOLH(int manager, bool create = false);

  std::string NamePorostu();
  std::string NamePorostuOLH(int manager);
  // Assigns the stands listed in `value` (blank-separated designations) to the manager;
  // stands can be added, not removed. Failures are shown and change nothing further.
  void SetNamePorostuOLH(int manager, const std::string& value);

  std::string PscText();
  void SetPscText(const std::string& text);

  // The text fields in publishing order (names in owners_register.cpp); the model reads these.
  enum Text { kMajKod = 0, kMajNaz = 2, kMajDruh = 3, kOlh = 26, kOlh1 = 49, kTextCount = 52 };
  std::array<std::string, kTextCount> texty_;
  enum Cislo { kPsc = 2, kCisloCount = 7 };
  std::array<int32_t, kCisloCount> cisla_{};
  double lesni_poz_ = 0;
  double jine_poz_ = 0;
  std::string maj_kod_c0_;
  std::string psc_txt_;
};

class TmajetkyMN : public TLesniMnozina {
  LHX_FOREST_SET(TmajetkyMN, TLesniMnozina, Tmajetky, "CiMaj")

 public:
  // The last owner whose trimmed MAJ_DRUH_C and MAJ_KOD_C equal the trimmed kind and code.
  Tmajetky* NajdiMajitele(const std::string& kind, const std::string& code);

 private:
  std::string trideno_podle_;
};

// A row of the owner transformation list of a sub-compartment.
class TTransforDleMajitele : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TTransforDleMajitele, TObecnyLesniPrvek)

 public:
  enum class Zmena { kNezmenilSe, kBylNoveZaveden, kBudeSmazan };

  std::string ZmenaNazev() const;
  void SetZmenaNazev(const std::string& text);
  void SetOdd(int odd);

  int32_t odd_ = 0;
  std::string dil_;
  std::string por_;
  std::string psk_;
  int32_t maj_druh_ = 0;
  int32_t maj_kod_ = 0;
  Zmena zmena_ = Zmena::kNezmenilSe;
};

// Kept sorted by ODD: a member added or renumbered moves behind the members with an ODD not
// above its own.
class TTransforDleMajiteleMN : public TLesniMnozina {
  LHX_FOREST_SET(TTransforDleMajiteleMN, TLesniMnozina, TTransforDleMajitele, "Transf")

 public:
  void SetNextElement(TElement* element) override;
  void Zarad(TTransforDleMajitele& member);
};

namespace plan_model {

// The forest manager of a stand: empty when the owner is not registered; otherwise the
// owner's OLH_C, replaced by OLH1_C, OLH2_C, OLH3_C when the stand is in that manager's
// list (the last applying list wins).
std::string OLHzRegistru(TmajetkyMN* owners, const std::string& maj_druh,
                         const std::string& maj_kod, const std::string& psk, const std::string& por,
                         const std::string& dil, int odd);

}  // namespace plan_model
}  // namespace lhx
