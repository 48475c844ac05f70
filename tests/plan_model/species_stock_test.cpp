/*
 * Checks the per-species stock helpers against one spruce record built by Spruce(). The areas
 * covered are bark-aware volumes, the dry-wood abbreviation, stocks from the yield tables, stem
 * counts, reduced areas, dry-wood harvest, the checked stocks chosen by the entry-method text,
 * table values for an imported species, and conifer/broadleaf sums. Each test copies the spruce
 * record and changes only the fields it exercises, so every expected number traces back to the
 * values set there. Where a helper warns, a ScriptedUi is installed so its messages can be counted
 * and compared.
 */
#include "plan_model/species_stock.h"

#include <gtest/gtest.h>

#include <vector>

#include "plan_model/species_codes.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_model {
namespace {

// A spruce of 30 cm and 25 m (V2 0.795, q 522.7) in a storey of density 8 on 2.5 ha.
SpeciesValues Spruce() {
  SpeciesValues values;
  // The abbreviation is padded to three characters, the same form the thinning species list holds;
  // later assignments of "BK" or "SM" without padding are looked up just as well.
  values.dr_zkr = "SM ";
  values.dr_kod = 1;
  values.tloustka = 30;
  values.vyska = 25;
  values.zast = 50;
  // Density 8 and share 50 enter the table stocks as the factors 0.8 and 0.5 in the worked numbers
  // below.
  values.zakm = 8;
  values.plocha = 2.5;
  values.etaz_pp = 2.5;
  values.zas_tab_ha = 500;
  values.dr_zas_ha = 320;
  values.dr_zas_cel = 800;
  return values;
}

// Setting debarked leaves the stored fields untouched and changes only what the getters return, by
// a species-dependent factor: a stored 1000 reads 870 for BK and 909 for SM.
TEST(SpeciesStock, BarkAwareVolumesFollowTheSwitch) {
  SpeciesValues values = Spruce();
  values.dr_zkr = "BK";
  values.dr_zas_cel = 1000;
  EXPECT_EQ(DrZasCel(values), 1000);
  values.debarked = true;
  EXPECT_EQ(DrZasCel(values), 870);
  // BarkAwareVolumeToStore goes the other way, from an entered figure to the stored one; 870 comes
  // back as 1001, not 1000, so a round trip need not return the original exactly.
  EXPECT_EQ(BarkAwareVolumeToStore(values, 870), 1001);
  values.dr_zkr = "SM";
  EXPECT_EQ(DrZasCel(values), 909);
  values.dr_tv = 100;
  values.dr_to = 200;
  values.n_objem_ha_tv = 10;
  // Every bark-aware getter uses the same spruce factor: 100 gives 91, 200 gives 182, 10 gives 9,
  // and the per-hectare stocks 500 and 320 give 455 and 291.
  EXPECT_EQ(DrTv(values), 91);
  EXPECT_EQ(DrTo(values), 182);
  EXPECT_EQ(NObjemHaTv(values), 9);
  EXPECT_EQ(ZasTabHa(values), 455);
  EXPECT_EQ(DrZasHa(values), 291);
}

// Source kind 6 with every tree dry (proc_sous 100) replaces the abbreviation by SOJ for a conifer
// and SOL for a broadleaf; at 99 percent the real abbreviation comes back.
TEST(SpeciesStock, SourceKindSixWithAllTreesDryReadsAsDryWood) {
  SpeciesValues values = Spruce();
  values.source_kind = 6;
  values.proc_sous = 100;
  EXPECT_EQ(DrZkr(values), "SOJ");
  values.dr_zkr = "BK";
  EXPECT_EQ(DrZkr(values), "SOL");
  values.proc_sous = 99;
  EXPECT_EQ(DrZkr(values), "BK");
  EXPECT_FALSE(IsConiferRecord(values));
}

TEST(SpeciesStock, StocksFromTheYieldTables) {
  const SpeciesValues values = Spruce();
  // The table stock per hectare is Q of the volume model, 522.7 rounded to 523.
  EXPECT_EQ(VypoctenaTabulkovaZasoba(values), 523);
  EXPECT_EQ(VypoctenaDrZasHaZTabulek(values), 209);  // 0.8 x 0.5 x 522.7
  // The whole-stand value is 0.8 × 0.5 × 522.7 × 2.5 = 522.7, rounded to 523.
  EXPECT_EQ(VypoctenaDrZasCelZTabulek(values), 523);
  EXPECT_EQ(DrZasCelZeZastAZakm(values), 500);  // 500 x 0.5 x 0.8 x 2.5
  EXPECT_NEAR(VycetniZakladnaTabulOf(values), 46.473754, 1e-5);
  // HmotOf gives the mean tree volume rounded to two places, while HmotVratTab returns V2
  // unrounded.
  EXPECT_DOUBLE_EQ(HmotOf(values), 0.84);
  EXPECT_NEAR(HmotVratTab(values), 0.795024, 1e-6);
  // A 5 cm tree is below the limit of the volume model, so each table-based value falls to zero
  // instead of failing.
  SpeciesValues thin = values;
  thin.tloustka = 5;
  EXPECT_EQ(VypoctenaTabulkovaZasoba(thin), 0);
  EXPECT_EQ(VycetniZakladnaTabulOf(thin), 0);
  EXPECT_EQ(HmotOf(thin), 0);
}

TEST(SpeciesStock, NumberOfStemsWithBarkAndWithoutDivisionByZero) {
  SpeciesValues values = Spruce();
  EXPECT_EQ(PocetKmenuVypocteny(values), 1006);  // 800 / 0.795
  values.debarked = true;
  // The stem count divides stored with-bark values, so debarking does not change it.
  EXPECT_EQ(PocetKmenuVypocteny(values), 1006);
  // A species without a volume model has a mean tree volume but no V2.
  values.dr_zkr = "KR";
  // KR has a mean tree volume but no V2, so the count must guard against a zero divisor; it
  // answers 0.
  EXPECT_GT(HmotOf(values), 0.0001);
  EXPECT_EQ(PocetKmenuVypocteny(values), 0);
  values = Spruce();
  // At 6 m Hmot answers 0, and the count again answers 0 rather than dividing.
  values.vyska = 6;
  EXPECT_EQ(PocetKmenuVypocteny(values), 0);  // HMOT 0
}

TEST(SpeciesStock, ReducedAreasWorkWithBark) {
  SpeciesValues values = Spruce();
  values.debarked = true;
  values.dr_to = 250;
  EXPECT_DOUBLE_EQ(RedukovanaPlochaDrDleZasoby(values), 1.6);  // 800 / 500
  // Both ratios use the stored with-bark values despite debarked: 250 / 500 is exactly 0.5,
  // whereas the bark-aware 227 / 455 would not be.
  EXPECT_DOUBLE_EQ(RedukovanaPlochaDrevT0(values), 0.5);
  EXPECT_EQ(ZastoupeniZRedukPl(values), 80);  // 1.6 x 100 / (8 x 2.5 / 10)
  EXPECT_DOUBLE_EQ(RedukovanaPlocha(values), 1.0);
  // Without a table stock, the reduced area falls back to plocha × zast / 100, and the T0 area
  // becomes 0.
  values.zas_tab_ha = 0;
  EXPECT_DOUBLE_EQ(RedukovanaPlochaDrDleZasoby(values), 1.25);  // 2.5 x 50 / 100
  EXPECT_EQ(RedukovanaPlochaDrevT0(values), 0);
  // Zero density would put a zero in the divisor of ZastoupeniZRedukPl, which then answers 0.
  values.zakm = 0;
  EXPECT_EQ(ZastoupeniZRedukPl(values), 0);
}

TEST(SpeciesStock, DryWoodHarvestAndSlenderness) {
  SpeciesValues values = Spruce();
  values.proc_sous = 15;
  values.proc_hs = 25;
  // 800 × 15 / 100 = 120; in reverse, 200 / 800 × 100 = 25 percent; and the harvest is 800 × 25 /
  // 100 = 200.
  EXPECT_EQ(ObjSous(values), 120);
  EXPECT_EQ(ProcSousFromObjSous(values, 200), 25);
  EXPECT_EQ(SpocteneDrTo(values), 200);
  // The slenderness is height over diameter, 25 / 30.
  EXPECT_NEAR(StihlKoef(values), 25.0 / 30, 1e-12);
  values.dr_zas_cel = 0;
  // A zero total stock gives 0 instead of dividing by it, and a zero diameter gives a slenderness
  // of 1.
  EXPECT_EQ(ProcSousFromObjSous(values, 200), 0);
  values.tloustka = 0;
  EXPECT_EQ(StihlKoef(values), 1);
  values.plocha_dreviny = 1.005;
  // The export text keeps two decimals; 1.005 comes out as 1.00.
  EXPECT_EQ(PlochaDrevinyXml(values), "1.00");
}

TEST(SpeciesStock, CheckedStocksByMethodText) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  SpeciesValues values = Spruce();
  struct Case {
    const char* method;
    int per_hectare;
    int total;
  };
  // "0", the empty text and blanks all choose the table values (209, 523); methods 1 to 4 keep the
  // stored 320 and 800.
  const Case cases[] = {{"0", 209, 523}, {"", 209, 523},  {"  ", 209, 523}, {"1", 320, 800},
                        {"4", 320, 800}, {"2", 320, 800}, {"3", 320, 800}};
  for (const Case& c : cases) {
    values.zpzadzas = c.method;
    // The second argument is a prefix that each warning message starts with.
    EXPECT_EQ(KontrolniDrZasHa(values, "E1"), c.per_hectare) << c.method;
    EXPECT_EQ(KontrolniDrZasCel(values, "E1"), c.total) << c.method;
  }
  EXPECT_TRUE(ui.messages.empty());
  // An unknown method warns once: the per-hectare value keeps the stored 320, while the total
  // falls back to the table's 523.
  values.zpzadzas = "6";
  EXPECT_EQ(KontrolniDrZasHa(values, "E1"), 320);
  EXPECT_EQ(KontrolniDrZasCel(values, "E1"), 523);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "E1" + platform::W("Chybný zp.zad.zas.-Počítám DR_ZAS_CEL z tabulek."));
  // A leading blank is not trimmed, so " 1" is treated as an unknown method and gets the table
  // value 209.
  values.zpzadzas = " 1";
  EXPECT_EQ(KontrolniDrZasHa(values, "E1"), 209);
  values.zpzadzas = "2";
  // Method 2 with no area cannot use the stored value and falls back to the table, with a
  // DR_ZAS_HA warning.
  values.plocha = 0;
  EXPECT_EQ(KontrolniDrZasHa(values, "E1"), 209);  // no area: the table value
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[2], "E1" + platform::W("Chybný zp.zad.zas.-Počítám DR_ZAS_HA z tabulek."));
}

TEST(SpeciesStock, TableValuesOfAnImportedSpecies) {
  SpeciesValues values = Spruce();
  values.debarked = true;
  // DopocitejTabulkoveHodnoty computes the table values together; with debarked set, the table
  // stock is stored in its with-bark form.
  const TableValues table = DopocitejTabulkoveHodnoty(values);
  EXPECT_EQ(table.pocet_kmenu, 1006);
  EXPECT_EQ(table.vycetni_zakladna, 19);    // 46.47 x 0.8 x 0.5 = 18.59
  EXPECT_EQ(table.zas_tab_ha_stored, 575);  // 523 without bark is 575 with bark
}

TEST(SpeciesStock, SetSumsOverConifersAndBroadleaves) {
  // SM and DG count as conifers and BK as a broadleaf; Spruce() sets no dr_to, so DG adds only its
  // dr_tv to the conifer sums.
  std::vector<SpeciesValues> species(3, Spruce());
  species[0].dr_tv = 10;
  species[0].dr_to = 20;
  species[1].dr_zkr = "DG";
  species[1].dr_tv = 1;
  species[2].dr_zkr = "BK";
  species[2].dr_tv = 100;
  species[2].dr_to = 1000;
  ConiferBroadleafSums sums = SumByConiferAndBroadleaf(species);
  EXPECT_EQ(sums.tv_jehlicnata, 11);
  EXPECT_EQ(sums.to_jehlicnata, 20);
  EXPECT_EQ(sums.tv_listnata, 100);
  EXPECT_EQ(sums.to_listnata, 1000);
  for (SpeciesValues& values : species) values.debarked = true;
  // Debarking applies the per-species factor to the sums as well: BK's 1000 becomes 870.
  sums = SumByConiferAndBroadleaf(species);
  EXPECT_EQ(sums.to_listnata, 870);
}

}  // namespace
}  // namespace lhx::plan_model
