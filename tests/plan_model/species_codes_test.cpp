/*
 * Checks the conversions of stored species codes. These are the genetic class from a stored letter
 * or from age, the pollution zone in displayed and stored form, the selection code, and the damage
 * extent mappings. They also include the stock and thinning methods chosen from colour marks or a
 * stored digit.
 */
#include "plan_model/species_codes.h"

#include <gtest/gtest.h>

#include "plan_model/species_methods.h"

namespace lhx::plan_model {
namespace {

TEST(SpeciesCodes, GeneticClassFromStoredClassOrAge) {
  // Without a stored letter, an age above the species' limit gives "C" (30 for BR, 40 for DG, 60
  // for SM), and exactly the limit gives an empty class.
  EXPECT_EQ(GenKlas("", "BR", 31), "C");
  EXPECT_EQ(GenKlas("", "BR", 30), "");
  EXPECT_EQ(GenKlas("", "O S", 31), "C");  // blanks removed before the comparison
  EXPECT_EQ(GenKlas("", "DG", 41), "C");
  EXPECT_EQ(GenKlas("", "DG", 40), "");
  EXPECT_EQ(GenKlas("", "SM", 61), "C");
  EXPECT_EQ(GenKlas("", "SM", 60), "");
  // A stored "b" comes back as "B" and "c" at age 10 gives nothing. An unrecognised "x" falls back
  // to the age rule, so 70 over SM's 60 gives "C".
  EXPECT_EQ(GenKlas("b", "SM", 10), "B");
  EXPECT_EQ(GenKlas("c", "SM", 10), "");
  EXPECT_EQ(GenKlas("x", "SM", 70), "C");
}

TEST(SpeciesCodes, PollutionZoneLosesBlanks) {
  // The answer separates the digits by a slash while the stored form drops the blanks. The second
  // argument decides non-digit text: with 6, "hol" reads as "0" and "4a" or "4 b" keep the leading
  // digit, while with 1, "hol" stays as it is.
  ImiseReading reading = ReadImise("0 1", 1);
  EXPECT_EQ(reading.answer, "0/1");
  EXPECT_EQ(reading.stored, "01");
  EXPECT_EQ(ReadImise("", 1).answer, "0");
  EXPECT_EQ(ReadImise(" 2 ", 1).answer, "2");
  EXPECT_EQ(ReadImise("hol", 6).answer, "0");
  EXPECT_EQ(ReadImise("hol", 1).answer, "hol");
  EXPECT_EQ(ReadImise("4a", 6).answer, "4");
  EXPECT_EQ(ReadImise("4 b", 6).answer, "4");
  // Blanks and the slash go from "0 / 1", yet " 2" keeps its leading blank.
  EXPECT_EQ(ImiseToStore("0 / 1"), "01");
  EXPECT_EQ(ImiseToStore(" 2"), " 2");
}

TEST(SpeciesCodes, SelectionCodeAndDamageExtent) {
  // Only upper-case "V" maps to 99; other letters give 0 and a digit gives its value.
  EXPECT_EQ(VybStrInt("V"), 99);
  EXPECT_EQ(VybStrInt("v"), 0);
  EXPECT_EQ(VybStrInt("x"), 0);
  EXPECT_EQ(VybStrInt("3"), 3);
  // The extent is divided by ten and rounded with halves going to the even neighbour, so 25 gives
  // 2 and 35 gives 4, and results below 1 are raised to 1. The XML form of 0 is empty and 70 gives
  // "7".
  EXPECT_EQ(PoskozR10(4), 1);  // round(0.4) = 0 becomes 1
  EXPECT_EQ(PoskozR10(25), 2);
  EXPECT_EQ(PoskozR10(35), 4);
  EXPECT_EQ(PoskozR10(0), 1);
  EXPECT_EQ(PoskozRXml(0), "");
  EXPECT_EQ(PoskozRXml(70), "7");
}

TEST(SpeciesMethods, StockMethodFromColoursOrDigit) {
  // Each further mark overrides the earlier ones: zast, then dr_zas_ha, dr_zas_cel, pocet_kmenu
  // and finally vycetni_zakladna. Present colours with no mark give dleNevim whatever the digit,
  // and only absent colours let the digit decide.
  StockColours colours;
  EXPECT_EQ(ZpZadZasT(colours, "3"), TZpZadZas::dleNevim);
  colours.zast = true;
  EXPECT_EQ(ZpZadZasT(colours, "3"), TZpZadZas::dleZast);
  colours.dr_zas_ha = true;
  EXPECT_EQ(ZpZadZasT(colours, "3"), TZpZadZas::dleVsHA);
  colours.dr_zas_cel = true;
  EXPECT_EQ(ZpZadZasT(colours, "3"), TZpZadZas::dleVsCel);
  colours.pocet_kmenu = true;
  EXPECT_EQ(ZpZadZasT(colours, "3"), TZpZadZas::DleKmenu);
  colours.vycetni_zakladna = true;
  EXPECT_EQ(ZpZadZasT(colours, "3"), TZpZadZas::DleKrZak);
  EXPECT_EQ(ZpZadZasT(std::nullopt, "3"), TZpZadZas::DleKmenu);
  EXPECT_EQ(ZpZadZasT(std::nullopt, "5"), TZpZadZas::dleZastVolne);
  EXPECT_EQ(ZpZadZasT(std::nullopt, "6"), TZpZadZas::dleNevim);
  EXPECT_EQ(ZpZadZasT(std::nullopt, ""), TZpZadZas::dleZast);
  EXPECT_EQ(ZpZadZasText(TZpZadZas::DleKrZak), "4");
}

TEST(SpeciesMethods, ThinningMethodFromItsNumber) {
  // Any text other than "2" or "3", including empty text, gives TVDleProc.
  EXPECT_EQ(ZpZadTVT("2"), TZpZadTV::TVDleHA);
  EXPECT_EQ(ZpZadTVT("3"), TZpZadTV::TVDleCEL);
  EXPECT_EQ(ZpZadTVT("1"), TZpZadTV::TVDleProc);
  EXPECT_EQ(ZpZadTVT(""), TZpZadTV::TVDleProc);
  EXPECT_EQ(ZpZadTVT("x"), TZpZadTV::TVDleProc);
  EXPECT_EQ(ZpZadTVText(TZpZadTV::TVDleCEL), "3");
}

}  // namespace
}  // namespace lhx::plan_model
