// Plan element trees in stream files, the cadastre table, the land unit's code values and
// string lists from ini sections.
#include "plan_model/plan_stream_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/class_registry.h"
#include "framework/list_elements.h"
#include "persistence/stream_tools.h"
#include "plan_model/afforestation.h"
#include "plan_model/cadastre_table.h"
#include "plan_model/code_list_container.h"
#include "plan_model/code_list_tables.h"
#include "plan_model/colour_marks.h"
#include "plan_model/compartment.h"
#include "plan_model/forest_element.h"
#include "plan_model/land_units.h"
#include "plan_model/owners_register.h"
#include "plan_model/plan_string_list.h"
#include "plan_model/plan_unit.h"
#include "plan_model/register_plan_model.h"
#include "plan_model/species_record.h"
#include "plan_model/stand.h"
#include "plan_model/stand_group.h"
#include "plan_model/storey.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

namespace lhx {
namespace {

namespace fs = std::filesystem;

// Fixture for the stream-file tests. It fills the class registry once for the suite and gives each
// test its own empty temporary directory. It also routes user messages into a scripted UI, whose
// collected messages the tests inspect.
class PlanStreamFilesTest : public ::testing::Test {
 protected:
  // Each registration runs only when one of its classes is not yet found. This lets the suite run
  // after other suites in the same binary that have already registered these classes.
  static void SetUpTestSuite() {
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    if (FindClass("TSave") == nullptr) RegisterPersistenceClasses();
    if (FindClass("TFPole") == nullptr) RegisterPlanModelClasses();
  }
  void SetUp() override {
    // The directory name includes the test name, so no two tests share files. Removing it first
    // means leftovers from an earlier interrupted run can neither satisfy nor break an
    // expectation.
    dir_ = fs::temp_directory_path() /
           ("lhx_plan_stream_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Reads the whole file as raw bytes. The generation tests use it to see which content ended up
  // in which numbered file.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Creates missing parent directories before writing, because SetUp has just removed the whole
  // test directory.
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // Every stored property of both trees, element by element in the same order.
  static void ExpectSameTrees(TElement& a, TElement& b, const std::string& path = "") {
    // An ASSERT here returns only from this helper. A class mismatch therefore stops the
    // comparison of this subtree, while the caller goes on with its siblings.
    ASSERT_EQ(a.ClassName(), b.ClassName()) << path;
    // Only properties that can be both read and written and are not marked never-stored are
    // compared. Element-valued properties are skipped because their children are compared by the
    // recursion below.
    for (const PropertyDef* p : a.GetClass().Properties()) {
      if (!p->HasReader() || !p->HasWriter() || p->stored == PropertyDef::Stored::kNever ||
          p->kind == PropKind::tkClass) {
        continue;
      }
      EXPECT_EQ(a.GetPropertyText(p->name), b.GetPropertyText(p->name))
          << path << a.GetName() << "." << p->name;
    }
    // Only entities have children, so a plain element ends the comparison after its own
    // properties. The counts must match before descending, so GetElement(i) is never called past
    // the end of the shorter tree.
    auto* ea = dynamic_cast<TEntity*>(&a);
    auto* eb = dynamic_cast<TEntity*>(&b);
    if (ea == nullptr) return;
    ASSERT_EQ(ea->GetCount(), eb->GetCount()) << path << a.GetName();
    for (int i = 0; i < ea->GetCount(); ++i) {
      // The path grows by each element name, so a failure message names the chain of elements down
      // to the mismatching property.
      ExpectSameTrees(*ea->GetElement(i), *eb->GetElement(i), path + a.GetName() + "/");
    }
  }

  fs::path dir_;
  platform::ScriptedUi ui_;
  // ui_ is declared before scoped_, and members are constructed in declaration order. This order
  // makes the scripted UI exist before ScopedUi takes a reference to it.
  platform::ScopedUi scoped_{ui_};
};

// Builds a composite element holding a code list, a cadastre table row, a land unit with coloured
// properties and a set of marks. It saves the element with two generations and expects the loaded
// copy to match property for property.
TEST_F(PlanStreamFilesTest, TreeWithSetsColoursAndCodeListsLoadsBackIdentical) {
  TLesniSlozenyPrvek root;
  root.SetRId(12);
  root.SetPuvodniOznaceni("12A");
  root.SetNextElement(new tciselnik());
  root.Katastry()->Radek(3)->SetKlasifikator("K3");
  root.Katastry()->Radek(3)->SetProPlocha(1.25);
  auto* unit = new TLesniPlosnyPrvek();
  unit->SetName("U");
  root.SetNextElement(unit);
  unit->SetPropertyText("Vymera", "1.5");
  unit->SetPropertyText("Plocha", "1.25");
  unit->SetPropertyText("LLES_URAD", "1234");  // a forest district office, not an ORP code
  unit->SetPropertyText("KU_KOD", "600001");
  unit->SetPropertyText("Zona", "A");
  unit->VytvorVlastnosti();
  unit->NastavBarvuVlastnosti("Vymera", clAqua);
  unit->NastavBarvuVlastnosti("Zona", clYellow);
  auto* marks_set = new TVlastnostiMN();
  marks_set->SetName("S");
  root.SetNextElement(marks_set);
  marks_set->SetNovyPrvek("A");
  marks_set->SetNovyPrvek("B");

  // The directory "a.b" contains a dot and does not exist yet. For the save to succeed it has to
  // create the directory, and it must not treat ".b" as the file's extension.
  const std::string file = (dir_ / "a.b" / "PLAN.KSR").string();
  ASSERT_TRUE(plan_model::UlozDoSouboru(root, file, 2));
  // The second argument turns on user messages for failed loads. The returned root belongs to the
  // caller, hence the unique_ptr.
  std::unique_ptr<TOwnerEntity> loaded(plan_model::NactiZeSouboru(file, true));
  ASSERT_NE(loaded, nullptr);
  ExpectSameTrees(root, *loaded);

  auto& copy = dynamic_cast<TLesniSlozenyPrvek&>(*loaded);
  EXPECT_EQ(copy.Katastry()->GetCount(), TFPole::kRows);  // the loaded table, not a second one
  EXPECT_EQ(copy.Katastry()->Radek(3)->Klasifikator(), "K3");
  auto* loaded_unit = dynamic_cast<TLesniPlosnyPrvek*>(copy.FindElementByName("U"));
  ASSERT_NE(loaded_unit, nullptr);
  // The value was written through LLES_URAD and is read back through LES_URAD. After the round
  // trip, both names reach the same stored office code.
  EXPECT_EQ(loaded_unit->GetPropertyText("LES_URAD"), "1234");
  EXPECT_EQ(loaded_unit->BarvaVlastnosti("Vymera"), clAqua);
  EXPECT_EQ(loaded_unit->BarvaVlastnosti("Zona"), clYellow);
  // Ensuring the marks after loading must reuse the loaded marks set, so exactly one TVlastnostiMN
  // child remains.
  loaded_unit->ZajistiVlastnosti();
  EXPECT_EQ(loaded_unit->CountOfClass(TVlastnostiMN::StaticClass()), 1);
}

// A member added to the set by name, then given its values by property name.
TElement& Add(TLesniMnozina& set, const std::string& key,
              std::initializer_list<std::pair<const char*, const char*>> values) {
  // Writing the key to NovyPrvek creates the member and makes it current, so AktualniPrvek returns
  // it. The values are then set in the order listed.
  set.SetPropertyText("NovyPrvek", key);
  TElement& member = *set.AktualniPrvek();
  for (const auto& [name, value] : values) member.SetPropertyText(name, value);
  return member;
}

// Builds a whole plan from TLHC down to damage records, with the code-list sets beside it. It
// saves the plan without generations and checks the loaded tree, and no message may appear during
// save or load.
TEST_F(PlanStreamFilesTest, FullPlanTreeLoadsBackIdentical) {
  TLHC unit;
  unit.SetPropertyText("LHC_KOD", "123456");
  unit.SetPropertyText("LHP_OD", "2020");
  unit.SetPropertyText("MVYCH_DO40", "12.5");
  unit.SetPropertyText("LHO", "A");
  auto* container = new TCiselKasor();
  unit.SetNextElement(container);
  Add(*container->CisHsMN(), "1", {{"CISLO_HS", "1"}, {"OBMYTI", "100"}, {"NAZEV_HS", "HS"}});
  Add(*container->OLHMN(), "7", {{"KOD", "7"}, {"JMENO", "Novák"}});
  Add(*container->majetky(), "42", {{"MAJ_KOD_C", "42"}, {"LesniPoz_C", "1.5"}});

  // These static_casts rely on each set creating members of its own member class. The
  // published-properties test pins that member class.
  auto& compartment = static_cast<TOddeleni&>(Add(*unit.OddeleniMN(), "12", {{"ODD", "12"}}));
  auto& sub = static_cast<TDilec&>(Add(*compartment.DilecMN(), "A", {{"DIL", "A"}}));
  auto& stand = static_cast<TPorost&>(Add(*sub.PorostMN(), "1", {{"POR", "1"}}));
  stand.SetPropertyText("VLASTNIK", "312345");
  // Texts containing '@', '$' and '&' must come back unchanged through the stream.
  stand.SetPropertyText("POR_TEXT_Vse", "a@$&b");
  stand.SetPropertyText("ORG_UROVEN", "12$5");
  stand.SetPropertyText("ZVL_STATUT_XML", "2$11");
  // This property is write-only, so it cannot be compared directly. Whatever it adds to the
  // category set is compared as that set's children.
  stand.Kategorie1MN()->SetPropertyText("NovaKategorieVcetnePrekryvu", "10/32E");
  auto& group = static_cast<TPorostniSkupina&>(
      Add(*stand.PorostniSkupinaMN(), "1", {{"PSK", "1"}, {"LT", "5S1"}, {"Vymera", "1.2345"}}));
  group.SetPropertyText("PSK_P", "1.25");
  Add(CastiParcel(group), "1", {{"PAR_CIS", "100"}, {"CP_P0r", "0.5"}});
  auto& storey = static_cast<TEtaz&>(
      Add(*group.EtazMN(), "1", {{"VEK", "85"}, {"ZAKM", "9"}, {"TO_P", "0.4"}, {"MZDs", "25"}}));
  storey.ZajistiVlastnosti();
  storey.NastavBarvuVlastnosti("TO_P_TAX", clAqua);
  auto& species = Add(
      *storey.DrevinaMN(), "SM",
      {{"DR_ZKR", "SM"}, {"ZAST", "60"}, {"BON_A", "28"}, {"DR_ZAS_HA", "300"}, {"IMISE", "0/1"}});
  Add(*static_cast<TDrevina&>(species).PoskozeniMN(), "3", {{"POSKOZ_D", "3"}, {"POSKOZ_R", "20"}});
  Add(*storey.ZalesneniMN(), "BK",
      {{"ZAL_DR", "BK"}, {"ZAL_DR_P", "100"}, {"ZAL_P", "0.4"}, {"ZAL_DRUH", "1"}});
  Add(*stand.BezlesiMN(), "2", {{"BZL", "2"}, {"BZL_P", "0.3"}, {"BZL_DRUH", "1"}});
  Add(*stand.JinyPozemekMN(), "3", {{"JP", "3"}, {"JP_V", "0.2"}, {"DRUH_POZ_JP", "10"}});
  Add(*stand.OstatniMN(), "4", {{"OST", "4"}, {"OP_DRUH", "5"}, {"KU_KOD", "600001"}});

  const std::string file = (dir_ / "PLAN.KSR").string();
  ASSERT_TRUE(plan_model::UlozDoSouboru(unit, file, 0));
  std::unique_ptr<TOwnerEntity> loaded(plan_model::NactiZeSouboru(file, true));
  ASSERT_NE(loaded, nullptr);
  ExpectSameTrees(unit, *loaded);
  EXPECT_TRUE(ui_.messages.empty());
  // The loaded sets are the ones the elements work with.
  auto first = [](TLesniMnozina* set) { return set->Members().front(); };
  auto* loaded_sub = static_cast<TDilec*>(
      first(static_cast<TOddeleni*>(first(static_cast<TLHC&>(*loaded).OddeleniMN()))->DilecMN()));
  auto* loaded_stand = static_cast<TPorost*>(first(loaded_sub->PorostMN()));
  auto* loaded_group = static_cast<TPorostniSkupina*>(first(loaded_stand->PorostniSkupinaMN()));
  // Derived from the single storey: its ZAKM of 9 gives a group value of "9".
  EXPECT_EQ(loaded_group->GetPropertyText("CelZakmZEtazi"), "9");
  TEtaz* loaded_storey = loaded_group->Etaze().front();
  // Built from the one species: DR_ZKR "SM" and ZAST "60" give "SM60".
  EXPECT_EQ(loaded_storey->GetPropertyText("PopisZast"), "SM60");
  EXPECT_EQ(loaded_storey->Dreviny().front()->GetPropertyText("POSKOZ_ciselne"), "");
  // The numeric damage text is empty here, while the wrapped form joins POSKOZ_D 3 and POSKOZ_R 20
  // as "3-20%".
  EXPECT_EQ(loaded_storey->Dreviny().front()->GetPropertyText("Poskozeni_Ciselne_Prelamane"),
            "3-20%");
}

TEST_F(PlanStreamFilesTest, GenerationsGoBeforeTheExtension) {
  const fs::path base = dir_ / "a.b";
  const std::string file = (base / "KASOR.KSR").string();
  // The generation number goes before the extension: KASOR.KSR with 2 gives KASOR2.KSR. The dots
  // in "a.b" and "x.y" belong to directories, so a name without an extension just gets the number
  // appended.
  EXPECT_EQ(plan_model::GenerationName(file, 2), (base / "KASOR2.KSR").string());
  EXPECT_EQ(plan_model::GenerationName("C:\\x.y\\KASOR", 1), "C:\\x.y\\KASOR1");

  TLesniPrvek element;
  Write(base / "KASOR.KSR", "previous");
  Write(base / "KASOR1.KSR", "older");
  Write(base / "KASOR2.KSR", "oldest");
  // With two generations, each existing file moves up one number. KASOR.KSR becomes KASOR1.KSR and
  // KASOR1.KSR becomes KASOR2.KSR. The old KASOR2.KSR content is dropped, and no KASOR3.KSR is
  // created.
  ASSERT_TRUE(plan_model::UlozDoSouboru(element, file, 2));
  EXPECT_EQ(Read(base / "KASOR1.KSR"), "previous");
  EXPECT_EQ(Read(base / "KASOR2.KSR"), "older");
  EXPECT_FALSE(fs::exists(base / "KASOR3.KSR"));
  EXPECT_NE(Read(base / "KASOR.KSR"), "previous");

  const std::string saved = Read(base / "KASOR.KSR");
  ASSERT_TRUE(plan_model::UlozDoSouboru(element, file, 0));  // no generations: nothing moves
  EXPECT_EQ(Read(base / "KASOR1.KSR"), "previous");
  // Neither save showed a message.
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(PlanStreamFilesTest, FailedSaveKeepsTheFileAndItsGenerations) {
  const fs::path base = dir_ / "d";
  Write(base / "K.KSR", "previous");
  Write(base / "K1.KSR", "older");
  // Since the save goes through a ".new" path, the directory occupying that path makes it fail.
  fs::create_directories(base / "K.KSR.new");  // the new file cannot be written
  TLesniPrvek element;
  // The failure happens before the current file or its generation is touched. Both keep their old
  // content, and exactly one error message names the target file.
  EXPECT_FALSE(plan_model::UlozDoSouboru(element, (base / "K.KSR").string(), 1));
  EXPECT_EQ(Read(base / "K.KSR"), "previous");
  EXPECT_EQ(Read(base / "K1.KSR"), "older");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], platform::W("Chyba při ukládání do bloku \"") +
                                 (base / "K.KSR").string() + platform::W("\"  č.3"));
}

TEST_F(PlanStreamFilesTest, LoadingReportsMissingUnreadableAndForeignFiles) {
  const std::string missing = (dir_ / "none.KSR").string();
  // With messages off, a missing file gives nullptr silently. With messages on, the same call
  // reports that the file does not exist.
  EXPECT_EQ(plan_model::NactiZeSouboru(missing, false), nullptr);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(plan_model::NactiZeSouboru(missing, true), nullptr);
  EXPECT_EQ(ui_.messages.back(), "Soubor \"" + missing + "\" neexistuje.");

  // Content that is not a readable stream gives nullptr and a message saying the file cannot be
  // loaded.
  Write(dir_ / "bad.KSR", "KSR0 garbage");
  EXPECT_EQ(plan_model::NactiZeSouboru((dir_ / "bad.KSR").string(), true), nullptr);
  EXPECT_EQ(ui_.messages.back(), platform::W("Soubor \"") + (dir_ / "bad.KSR").string() +
                                     platform::W("\" nejde načíst jako Ksr."));

  // A string element saves without trouble. Loading, however, accepts only a TOwnerEntity root, so
  // this file is rejected with its own message.
  TStringElement value("v", "x");
  const std::string foreign = (dir_ / "v.KSR").string();
  ASSERT_TRUE(plan_model::UlozDoSouboru(value, foreign, 0));
  EXPECT_EQ(plan_model::NactiZeSouboru(foreign, true), nullptr);
  EXPECT_EQ(ui_.messages.back(), "Soubor \"" + foreign + "\" neobsahuje TOwnerEntity.");
}

TEST_F(PlanStreamFilesTest, CadastreCodesAndForestOfficeOfALandUnit) {
  TLesniPrvek owner;
  auto* lists = new tciselnik();
  // The code-list directory does not exist, so the lookups below work without any list files.
  lists->SetAdresar((dir_ / "no_lists").string());
  owner.SetNextElement(lists);
  auto* unit = new TLesniPlosnyPrvek();
  owner.SetNextElement(unit);
  EXPECT_EQ(unit->GetPropertyText("KU_KOD_xml"), "");
  // The space in "6000 01" is dropped: KU_KOD and KU_KOD_xml both read "600001". Before any code
  // was set, KU_KOD_xml read empty.
  unit->SetPropertyText("KATUZE_KOD", "6000 01");
  EXPECT_EQ(unit->GetPropertyText("KU_KOD"), "600001");
  EXPECT_EQ(unit->GetPropertyText("KU_KOD_xml"), "600001");

  unit->SetPropertyText("ORP", "1234");
  EXPECT_EQ(unit->GetPropertyText("LES_URAD_Nazev"), "*201234");  // looked up in tb_ORP
  unit->SetPropertyText("NactiORPzKU", "600001");  // not in the cadastre list: unchanged
  EXPECT_EQ(unit->GetPropertyText("LES_URAD"), "1234");
  // Exactly one message has appeared so far in this test.
  EXPECT_EQ(ui_.messages.size(), 1u);
  unit->SetPropertyText("LLES_URAD", "77");
  EXPECT_EQ(unit->GetPropertyText("KRAJ"), "*++");

  TRadekPole row;
  // Klasifikator keeps at most 30 characters. The 31 'k's are cut to 30, and a warning about the
  // cut is shown.
  row.SetPropertyText("Klasifikator", std::string(31, 'k'));
  EXPECT_EQ(row.Klasifikator(), std::string(30, 'k'));
  EXPECT_EQ(ui_.messages.back(), platform::W("Pozor uřezávám Klasifikátor"));
}

TEST_F(PlanStreamFilesTest, StringListFromAnIniSection) {
  // The ini file uses CRLF line ends, and its section and key names are mixed case.
  Write(dir_ / "std.ini", "[Export]\r\nPOROSTY=ANO\r\nMapa=ne\r\n");
  const std::string ini = (dir_ / "std.ini").string();
  TLesniStringListElement list;
  // A missing section returns false and shows a message naming both the file and the section. The
  // list element stays null.
  EXPECT_FALSE(list.NactiZIni(ini, "Jine"));
  EXPECT_EQ(ui_.messages.back(),
            platform::W("Chybí soubor \"") + ini + platform::W("\" nebo v něm sekce \"Jine\"."));
  EXPECT_EQ(list.StringListElement(), nullptr);
  // Section names match regardless of case, so "export" finds [Export].
  ASSERT_TRUE(list.NactiZIni(ini, "export"));
  // Item names also match regardless of case. Afterwards AktualniPolozka reads the key as spelled
  // in the file, "POROSTY".
  list.SetPropertyText("AktualniPolozka", "porosty");
  EXPECT_EQ(list.GetPropertyText("AktualniJeVSeznamu"), "True");
  EXPECT_EQ(list.GetPropertyText("AktualniJeVSeznamuAMaAno"), "True");
  EXPECT_EQ(list.GetPropertyText("AktualniPolozka"), "POROSTY");
  list.SetPropertyText("AktualniPolozka", "Mapa");
  EXPECT_EQ(list.GetPropertyText("AktualniJeVSeznamu"), "True");
  // Mapa is in the list, but its value "ne" makes the ANO check False, whereas POROSTY=ANO gave
  // True.
  EXPECT_EQ(list.GetPropertyText("AktualniJeVSeznamuAMaAno"), "False");
}

}  // namespace
}  // namespace lhx
