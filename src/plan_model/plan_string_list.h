// A name=value list with a current item, filled from one section of an ini file: the list of
// what goes to the standard export, the lists of formats and disks.
#pragma once

#include <string>

#include "plan_model/plan_element.h"

namespace lhx {

class TStringListElement;

class TLesniStringListElement : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TLesniStringListElement, TObecnyLesniPrvek)

 public:
  TStringListElement* StringListElement() const { return list_.Get(); }
  // Holds the list and adds it as a child.
  void SetStringListElement(TStringListElement* list);
  const std::string& AktualniPolozka() const { return aktualni_polozka_; }
  void SetAktualniPolozka(const std::string& name) { aktualni_polozka_ = name; }
  // The list has an item named AktualniPolozka (without regard to case).
  bool AktualniJeVSeznamu();
  // AktualniPolozka is upper-cased; true when the item of exactly that name has "ANO".
  bool AktualniJeVSeznamuAMaAno();

  // The list := the section's name=value lines in file order. A missing file or section
  // leaves the element without a list and shows "Chybí soubor "{file}" nebo v něm sekce
  // "{section}".".
  bool NactiZIni(const std::string& file, const std::string& section);

 private:
  WeakRef<TStringListElement> list_;
  std::string aktualni_polozka_;
};

}  // namespace lhx
