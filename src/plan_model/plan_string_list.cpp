/*
 * Registers the list element's properties and implements its lookups and its loading from an ini
 * file. The held list is kept both in a weak reference and as a child, so it is saved and loaded
 * with the element. NactiZIni frees the old child before it attaches the new one.
 */
#include "plan_model/plan_string_list.h"

#include <fmt/format.h>

#include "framework/list_elements.h"
#include "framework/text_utils.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

LHX_CLASS_TABLE(TLesniStringListElement) {
  b.Object<TStringListElement>("StringListElement", &T::StringListElement, &T::SetStringListElement)
      .Field("AktualniPolozka", &T::aktualni_polozka_)
      .Boolean("AktualniJeVSeznamu", &T::AktualniJeVSeznamu)
      .Boolean("AktualniJeVSeznamuAMaAno", &T::AktualniJeVSeznamuAMaAno);
}

void TLesniStringListElement::SetStringListElement(TStringListElement* list) {
  list_ = list;
  // Adding it only when it is not yet a child keeps a repeated set from adding the same list
  // twice.
  if (list != nullptr && IndexOf(list) < 0) SetNextElement(list);
}

bool TLesniStringListElement::AktualniJeVSeznamu() {
  TStringListElement* list = StringListElement();
  return list != nullptr && list->FindItem(aktualni_polozka_) != nullptr;
}

bool TLesniStringListElement::AktualniJeVSeznamuAMaAno() {
  // Upper-cases the stored current item itself, so later reads see the changed name; the
  // comparison with the name and with "ANO" is exact.
  aktualni_polozka_ = UpperCase(aktualni_polozka_);
  TStringListElement* list = StringListElement();
  if (list == nullptr) return false;
  for (int i = 0; i < list->GetCount(); ++i) {
    if (list->NameAt(i) == aktualni_polozka_ && list->ValueAt(i) == "ANO") return true;
  }
  return false;
}

bool TLesniStringListElement::NactiZIni(const std::string& file, const std::string& section) {
  const platform::IniFile ini(file);
  bool has_section = false;
  if (platform::FileExists(file)) {
    for (const std::string& name : ini.ReadSections()) {
      // Section names compare without regard to ASCII case; a missing file counts as a missing
      // section.
      has_section = has_section || SameTextAscii(name, section);
    }
  }
  if (!has_section) {
    platform::Ui().ShowMessage(fmt::format(
        fmt::runtime(platform::W("Chybí soubor \"{}\" nebo v něm sekce \"{}\".")), file, section));
    return false;
  }
  if (TStringListElement* old = StringListElement()) FreeElement(old);
  auto* list = new TStringListElement();
  for (const auto& [name, value] : ini.ReadSectionValues(section)) list->AddItem(name, value);
  SetStringListElement(list);
  return true;
}

}  // namespace lhx
