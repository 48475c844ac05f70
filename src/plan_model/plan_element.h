// The base of every plan element: the record identity in the plan database, the edit marks,
// the source kind, the colour marks of its properties, and the upward search for what serves
// an element (the code lists, the code-list container, the forest management unit, the list
// of what goes to the standard export). Nothing is passed down the plan tree: every element
// finds these through its chain of owners (set, parent element, ..., unit, workspace).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/entity.h"

namespace lhx {

class tciselnik;
class TVlastnostiMN;
class TLesniMnozina;

// Colour values of the cells of a plan's properties (32-bit colour words).
enum : uint32_t {
  clInfoBk = 0x80000018,
  clWhite = 0x00FFFFFF,
  clYellow = 0x0000FFFF,
  clAqua = 0x00FFFF00,
  cl3DLight = 0x80000016,
};

// The designation of an element created since the plan was read.
inline constexpr std::string_view kNewElementMark = "+-=+-=";
// The source kind of an element that does not know it: ask the owners.
inline constexpr uint8_t kSourceKindNotSet = 7;

class TObecnyLesniPrvek : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TObecnyLesniPrvek, TOwnerEntity)

 public:
  TObecnyLesniPrvek() = default;
  explicit TObecnyLesniPrvek(const std::string& name) : TOwnerEntity(name) {}

  // ---- record identity and edit marks ----
  int32_t RId() const { return rid_; }
  void SetRId(int32_t rid) { rid_ = rid; }
  int32_t Vazba() const { return vazba_; }
  void SetVazba(int32_t vazba) { vazba_ = vazba; }
  const std::string& PuvodniOznaceni() const { return puvodni_oznaceni_; }
  void SetPuvodniOznaceni(const std::string& text) { puvodni_oznaceni_ = text; }
  bool BylEditovan() const { return byl_editovan_; }
  void SetBylEditovan(bool edited) { byl_editovan_ = edited; }
  // A hook for the "ed" family of properties: the value was changed by the planner.
  void MarkEdited() { byl_editovan_ = true; }
  bool BylNoveVytvoren() const { return puvodni_oznaceni_ == kNewElementMark; }
  bool BylEditovanNeboNoveVytvorenRekurz();
  virtual bool MaSmazany() { return false; }
  virtual bool MaSmazanyRekurz();

  // ---- what serves the element, found upwards ----
  virtual tciselnik* Ciselnik();
  virtual TObecnyLesniPrvek* CiselKasorOwnEnt();
  virtual TObecnyLesniPrvek* LHCOwnEnt();
  // The list that selects what goes to the standard export (a TLesniStringListElement);
  // the workspace overrides it to answer its own list.
  virtual TElement* SeznamExportStandard();
  int LHC_KODOwnEnt();
  // The source kind of the plan data: the element's own when set, else its owners'.
  virtual uint8_t DruhZdroje();
  void SetDruhZdroje(uint8_t kind) { druh_zdroje_ = kind; }

  // Description of `code` in the code list published as `table` by the code-list tables
  // ("tb_Kval_P"): the value column of the row whose key column equals the code (without
  // regard to case). "*" + code when the element reaches no code lists, the table is missing
  // or the code is not in it.
  std::string Popis(std::string_view table, const std::string& code,
                    std::string_view key_column = "Kod", std::string_view value_column = "POPIS");
  // Whether the code is in the code list (case-sensitive; an empty code answers false).
  bool JeVCiselniku(std::string_view table, const std::string& code,
                    std::string_view key_column = "Kod");

  // ---- colour marks ----
  // Creates the colour attribute set: one member for each property the class marks.
  virtual void VytvorVlastnosti();
  // VytvorVlastnosti unless the element has its set already.
  void ZajistiVlastnosti();
  // The colour attribute set: the one made by VytvorVlastnosti, or after loading a stream file
  // the child of that class; null when there is none.
  TVlastnostiMN* Vlastnosti();
  uint32_t BarvaVlastnosti(const std::string& property);
  void NastavBarvuVlastnosti(const std::string& property, uint32_t colour);

  // ---- operations on the tree ----
  virtual TObecnyLesniPrvek* KopiePrvku();
  // The first owner of the class, else the first answer of the owners that are plan elements.
  TElement* VlastnikTridy(const ClassInfo& cls);
  TLesniMnozina* VlastniciMnozina();
  // Sum of the property over the element and everything below it, to the nearest integer.
  int SoucetVPodstromu(const std::string& property);
  // Sets properties from name=value items (Name_XML preferred); failures are reported and
  // the remaining items still processed.
  void NactiVlastnostiZeSeznamu(const std::vector<std::pair<std::string, std::string>>& items);
  void UvolniPrvkyTridy(const ClassInfo& cls);
  static void VelkaJmena(TEntity& entity);

 protected:
  // The properties that get a colour mark: by default every property the plan classes
  // declare (those after the framework's). Classes with a fixed list override it.
  virtual std::vector<std::string> PropertiesWithColour();

  // A child the element owns and makes on first use (a child set, the cadastre table): the
  // one held in `slot`; else, after loading a stream file, the last child of the class; else
  // a new one of the registered class, added as a child (only when `create` is set). Null
  // when the class is unknown.
  template <class T>
  T* OwnedChild(WeakRef<T>& slot, const std::string& class_name, bool create = true) {
    if (T* held = slot.Get()) return held;
    slot = dynamic_cast<T*>(LastChildOfClass(class_name, create));
    return slot.Get();
  }
  // The last child of the registered class; when there is none and `create` is set, a new
  // one added as a child.
  TElement* LastChildOfClass(const std::string& class_name, bool create);

 private:
  WeakRef<TVlastnostiMN> vlastnosti_;
  uint8_t druh_zdroje_ = kSourceKindNotSet;
  bool byl_editovan_ = false;
  std::string puvodni_oznaceni_ = std::string(kNewElementMark);
  int32_t rid_ = -1;
  int32_t vazba_ = 0;
};

}  // namespace lhx
