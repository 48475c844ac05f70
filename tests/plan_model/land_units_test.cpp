// Non-stocked and other land, parcel parts, categories, special statuses and the record
// classes of the plan's lists, through property reads and writes by name.
#include "hierarchy_fixture.h"
#include "plan_model/land_records.h"
#include "platform/number_settings.h"

namespace lhx {
namespace {

using LandTest = HierarchyTest;

TEST_F(LandTest, NumberRenamesInItsSetAndFamiliesShareFields) {
  TPorost& stand = AddPorost(AddDilec(Compartment(12), "A"), "1");
  // The member is created under "x", and writing its number then renames it with the set's prefix:
  // "4" becomes "BZL 4".
  stand.BezlesiMN()->SetNovyPrvek("x");
  TElement& bzl = *stand.BezlesiMN()->AktualniPrvek();
  bzl.SetPropertyText("BZL", "4");
  EXPECT_EQ(bzl.GetName(), "BZL 4");
  // The full designation appends the land's number to the stand's own designation.
  EXPECT_EQ(bzl.GetPropertyText("CeleOznaceni"), platform::W("Porost: ODD 12A1 Bezlesí: 4"));
  stand.JinyPozemekMN()->SetNovyPrvek("x");
  TElement& jp = *stand.JinyPozemekMN()->AktualniPrvek();
  jp.SetPropertyText("JP", "4");
  // This set's prefix is "JINE", although the number property is JP.
  EXPECT_EQ(jp.GetName(), "JINE 4");
  stand.OstatniMN()->SetNovyPrvek("x");
  TElement& ost = *stand.OstatniMN()->AktualniPrvek();
  ost.SetPropertyText("OP", "2");
  // OP and OST are two names for one field.
  EXPECT_EQ(ost.GetPropertyText("OST"), "2");

  // Each pair below writes through a family-specific name and reads back through the common name,
  // so both names share a field.
  bzl.SetPropertyText("BZL_DRUH", "L");
  EXPECT_EQ(bzl.GetPropertyText("VYUZITI"), "L");
  bzl.SetPropertyText("KAT_PAR_KOD_BZL", "3");
  EXPECT_EQ(bzl.GetPropertyText("POT_VLAST"), "3");
  jp.SetPropertyText("DRUH_POZ_JP", "7");
  EXPECT_EQ(jp.GetPropertyText("DRUH_POZ"), "7");
  ost.SetPropertyText("OP_VYUZ", "v");
  EXPECT_EQ(ost.GetPropertyText("OST_VYUZ"), "v");
  ost.SetPropertyText("MAJ_KOD_OST", "12");
  EXPECT_EQ(ost.GetPropertyText("MAJ_KOD"), "12");
}

TEST_F(LandTest, OwnerText) {
  TBezlesi unit;
  unit.SetPropertyText("MAJ_DRUH", "3");
  unit.SetPropertyText("MAJ_KOD", "7");
  // VLASTNIK joins MAJ_DRUH with MAJ_KOD zero-padded to five digits: 3 and 7 give "3" + "00007".
  EXPECT_EQ(unit.GetPropertyText("VLASTNIK"), "300007");
  unit.SetPropertyText("VLASTNIK", "300007");
  EXPECT_EQ(unit.GetPropertyText("VLASTNIK"), "300007");
  // A five-digit owner is refused. The old value stays, and exactly one message names the class
  // and the refused text.
  unit.SetPropertyText("VLASTNIK", "30007");
  EXPECT_EQ(unit.GetPropertyText("VLASTNIK"), "300007");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], platform::W("U prvku TBezlesi není vlastník \"30007\" šestimístný."));
}

TEST_F(LandTest, AreaTexts) {
  const char saved = platform::DecimalSeparator();
  platform::SetDecimalSeparator(',');
  TBezlesi unit;
  // The written text is trimmed and read with either separator. The XML form uses a point and two
  // decimals, and 1.125 gives "1.12".
  unit.SetPropertyText("BZL_P_XML", " 1,125 ");
  EXPECT_EQ(unit.GetPropertyText("BZL_P_XML"), "1.12");
  unit.SetPropertyText("BZL_P", "1.375");
  EXPECT_EQ(unit.GetPropertyText("BZL_P_XML"), "1.38");
  unit.SetPropertyText("BZL_P_st", "1.5");
  // The _st form uses the current separator and is padded to six characters.
  EXPECT_EQ(unit.GetPropertyText("BZL_P_st"), "  1,50");
  unit.SetPropertyText("BZL_V_XML", "1.2345");
  // The volume is kept only to two decimals, so the four-decimal XML form shows 1.2300 and the _st
  // form shows 1.23.
  EXPECT_EQ(unit.GetPropertyText("BZL_V_XML"), "1.2300");
  EXPECT_EQ(unit.GetPropertyText("BZL_V_st"), "  1,23");
  unit.SetPropertyText("BZL_P0_XML", "0.504");
  EXPECT_EQ(unit.GetPropertyText("BZL_P0_XML"), "0.5000");
  platform::SetDecimalSeparator(saved);

  // With "2" the area comes from BZL_P0 (0.5). With "1" it comes from BZL_V (1.23), and KVAL_P_BZL
  // mirrors the switch.
  unit.SetPropertyText("BZL_KVAL_Vypocet", "2");
  EXPECT_DOUBLE_EQ(unit.Plocha(), 0.5);
  unit.SetPropertyText("BZL_KVAL_Vypocet", "1");
  EXPECT_DOUBLE_EQ(unit.Plocha(), 1.23);
  EXPECT_DOUBLE_EQ(unit.GetPropertyInt("KVAL_P_BZL"), 1);

  TCastParcely part;
  // Each raw value is multiplied by 10000 and rounded to a whole number, so 0.00125 becomes 12.5
  // before rounding.
  part.SetPropertyText("CP_P0r", "0.00125");
  part.SetPropertyText("PAR_Vr", "0.00135");
  EXPECT_EQ(part.GetPropertyText("CP_P0"), "12");  // 12.5 to even
  EXPECT_EQ(part.GetPropertyText("PAR_V"), "14");  // 13.5 to even
}

TEST_F(LandTest, CategoriesAndSpecialStatuses) {
  TKategorie1MN categories;
  // The text is split at "/", and each piece becomes a member named with the "KTG" prefix, kept in
  // the written order.
  categories.SetPropertyText("NovaKategorieVcetnePrekryvu", "10/32E");
  ASSERT_EQ(categories.PocetPrvku(), 2);
  EXPECT_EQ(categories.Members()[0]->GetName(), "KTG 10");
  EXPECT_EQ(categories.Members()[1]->GetName(), "KTG 32E");
  EXPECT_EQ(categories.GetPropertyText("KategorieVcetnePrekryvu"), "10/32E");
  EXPECT_EQ(categories.GetPropertyText("KATEGORIEint"), "100");
  // Writing an empty text removes all members, and KATEGORIEint then reads "0".
  categories.SetPropertyText("NovaKategorieVcetnePrekryvu", "");
  EXPECT_EQ(categories.PocetPrvku(), 0);
  EXPECT_EQ(categories.GetPropertyText("KATEGORIEint"), "0");

  TZvlStMN statuses;
  statuses.SetPropertyText("NovaZvlStVcetnePrekryvu", "2/11");
  // This write adds "6" without deleting "2" and "11". The new member comes first in both the
  // joined text and the member order.
  statuses.SetPropertyText("ZvlStVcetnePrekryvuBezMazani", "6");
  EXPECT_EQ(statuses.GetPropertyText("ZvlStVcetnePrekryvu"), "6/2/11");
  EXPECT_EQ(statuses.Members()[0]->GetName(), "ZVLST 6");
  EXPECT_EQ(statuses.Members()[0]->GetPropertyText("CeleOznaceni"), " Ktg: 6");

  TOrg_UrovenMN levels;
  levels.SetPropertyText("NovyPrvek", "5");
  // This set accepts a name that already exists, so the same write gives two members.
  levels.SetPropertyText("NovyPrvek", "5");
  EXPECT_EQ(levels.PocetPrvku(), 2);
  EXPECT_EQ(levels.Members()[1]->GetName(), "ORGU 5");
}

TEST_F(LandTest, RecordRows) {
  TRadekLHEvidence row;
  // Writing a PSK text that contains "/" also sets ETAZ, here to "1".
  row.SetPropertyText("PSK", "1/2");
  EXPECT_EQ(row.GetPropertyText("ETAZ"), "1");
  row.SetPropertyText("ODD", "12");
  row.SetPropertyText("DIL", "A");
  row.SetPropertyText("POR", "1");
  row.SetPropertyText("PSK", "2");
  row.SetPropertyText("ETAZ", "3");
  // ODD is padded to four characters, with spaces in the first form and with "-" in the second.
  // DIL, POR, PSK and ETAZ follow unpadded.
  EXPECT_EQ(row.GetPropertyText("OddDilPorPskEt"), "  12A123");
  EXPECT_EQ(row.GetPropertyText("OddDilPorPskEtMinus"), "--12A123");
  row.SetPropertyText("Vykon", "12");
  row.SetPropertyText("PodVykon", "3");
  row.SetPropertyText("Rok", "2004");
  row.SetPropertyText("Mesic", "5");
  row.SetPropertyText("Den", "6");
  // Kod is Vykon × 1000 + PodVykon: 12 × 1000 + 3 = 12003.
  EXPECT_EQ(row.GetPropertyText("Kod"), "12003");
  // The fields are zero-padded to fixed widths: Vykon 4, PodVykon 3, Rok 5, Mesic 3 and Den 3,
  // giving 0012|003|02004|005|006.
  EXPECT_EQ(row.GetPropertyText("VykPodvykDat"), "001200302004005006");
  EXPECT_EQ(row.GetPropertyText("RokMesicVykon"), "020040050012");
  EXPECT_EQ(row.GetPropertyText("Srafa"), "");

  TRadekRozhodnuti decision;
  decision.SetPropertyText("TypRozh", "3");
  EXPECT_EQ(decision.GetPropertyText("JedinecnyTyp"), "S3");
  EXPECT_EQ(decision.GetPropertyText("TypRozh_nazev"), "nil");

  TKolonkaDotazu column;
  // The text is trimmed and upper-cased. Only "ANO" is kept, and anything else, including the
  // empty text, is stored as "NE".
  for (const auto& [written, stored] : {std::pair{" ano", "ANO"}, {"x", "NE"}, {"", "NE"}}) {
    column.SetPropertyText("Exportovat", written);
    EXPECT_EQ(column.GetPropertyText("Exportovat"), stored);
  }
  column.SetPropertyText("TypeKind_nazev", "Float");
  // A later lower-case write leaves the value as "Float".
  column.SetPropertyText("TypeKind_nazev", "float");
  EXPECT_EQ(column.GetPropertyText("TypeKind_nazev"), "Float");

  TpolozkaSeznamuCelku entry;
  entry.SetPropertyText("ColorStr_SC", platform::W("modrá"));
  // The colour written first is not kept, and "bílá" is read back. The second colour is kept as
  // written.
  EXPECT_EQ(entry.GetPropertyText("ColorStr_SC"), platform::W("bílá"));
  entry.SetPropertyText("ColorStr_SC", platform::W("zelená"));
  EXPECT_EQ(entry.GetPropertyText("ColorStr_SC"), platform::W("zelená"));
  entry.SetPropertyText("VychDo40Str_SC", "NETISKNOUT");
  // The print switch is stored in lower case and also sets VychDo40_SC to "Ne".
  EXPECT_EQ(entry.GetPropertyText("VychDo40_SC"), "Ne");
  EXPECT_EQ(entry.GetPropertyText("VychDo40Str_SC"), "netisknout");
  entry.SetPropertyText("LHC_KOD_Sc", "5");
  EXPECT_EQ(entry.GetPropertyText("LHC_KOD_nebo_P0110_KOD_SC"), "5");

  TAdresarRastru raster;
  raster.SetPropertyText("BarvaRastru", "red");
  EXPECT_EQ(raster.GetPropertyText("BarvaRastru"), "$red");
  // A second read returns the same text, so reading does not add another "$".
  EXPECT_EQ(raster.GetPropertyText("BarvaRastru"), "$red");
}

}  // namespace
}  // namespace lhx
