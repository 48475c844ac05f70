// The stand's columns, through property reads and writes by name.
#include "hierarchy_fixture.h"

namespace lhx {
namespace {

class StandTest : public HierarchyTest {
 protected:
  // Builds compartment 12, sub-compartment A and stand "1" each time it is called.
  TPorost& Stand() { return AddPorost(AddDilec(Compartment(12), "A"), "1"); }
};

TEST_F(StandTest, DesignationOwnerAndRegion) {
  TPorost& stand = Stand();
  // A blank POR is ignored, so the stand keeps "1" and its name "POR 1".
  stand.SetPropertyText("POR", "   ");
  EXPECT_EQ(stand.GetPropertyText("POR"), "1");
  EXPECT_EQ(stand.GetName(), "POR 1");

  // VLASTNIK splits into a one-digit kind and a five-digit code. Kind 2 with code 42 reads back as
  // "200042".
  stand.SetPropertyText("VLASTNIK", "312345");
  EXPECT_EQ(stand.GetPropertyText("MAJ_DRUH"), "3");
  EXPECT_EQ(stand.GetPropertyText("MAJ_KOD"), "12345");
  stand.SetPropertyText("MAJ_DRUH", "2");
  stand.SetPropertyText("MAJ_KOD", "42");
  EXPECT_EQ(stand.GetPropertyText("VLASTNIK"), "200042");
  // Texts that are not six digits change nothing.
  for (const char* wrong : {"30007", "3000070", "3a0007"}) {
    stand.SetPropertyText("VLASTNIK", wrong);
    EXPECT_EQ(stand.GetPropertyText("VLASTNIK"), "200042") << wrong;
  }
  ASSERT_EQ(ui_.messages.size(), 3u);
  EXPECT_EQ(ui_.messages[0],
            platform::W("U porostu Porost: ODD 12A1 není vlastník \"30007\" šestimístný."));

  // One digit gets a leading blank, blanks are removed, letters are lower-cased, and other texts
  // such as "12" or "XXX" stay as they are.
  for (const auto& [written, stored] : {std::pair{"1", " 1"},
                                        {" 1 a", " 1a"},
                                        {"12", "12"},
                                        {"XXX", "XXX"},
                                        {"AbC", "abc"},
                                        {"4 B", " 4b"}}) {
    stand.SetPropertyText("LES_OBL", written);
    EXPECT_EQ(stand.GetPropertyText("LES_OBL"), stored) << written;
  }
  stand.SetPropertyText("LES_OBL_XML", "4B");
  EXPECT_EQ(stand.GetPropertyText("LES_OBL_XML"), "4b");
}

TEST_F(StandTest, StandTextJoinsLinesAndSplitsAtTheSeparator) {
  TPorost& stand = Stand();
  // Lines are separated by CR LF.
  stand.SetPropertyText("POR_TEXT_Radky", "L0 \r\n L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6");
  EXPECT_EQ(stand.GetPropertyText("POR_TEXT_Vse"), "L0 L1 L2@$&L3@$&L4 L5@$&L6");
  // POR_TEXT gives back the lines exactly. POR_TEXT_1Radek gives only the first line, trailing
  // blank kept. POR_TEXT_Vse_BezZavin joins every line with two blanks.
  EXPECT_EQ(stand.GetPropertyText("POR_TEXT"), "L0 \r\n L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6");
  EXPECT_EQ(stand.GetPropertyText("POR_TEXT_1Radek"), "L0 ");
  EXPECT_EQ(stand.GetPropertyText("POR_TEXT_Vse_BezZavin"), "L0  L1  L2  L3  L4  L5  L6");
  // "@$&" separates stored lines.
  stand.SetPropertyText("POR_TEXT_Xml", "a b@$&c");
  EXPECT_EQ(stand.POR_TEXT(), (std::vector<std::string>{"a b", "c"}));
  stand.SetPropertyText("POR_TEXT_Vse", "");
  EXPECT_EQ(stand.GetPropertyText("POR_TEXT_Vse"), "");
  // Writing an empty text leaves no lines at all.
  EXPECT_TRUE(stand.POR_TEXT().empty());  // no empty note line to store
}

// The note as the exchange file has it ("&" written " a ") is split into lines that join to
// the same text, none longer than a note line of the plan tables; lines ending sentences come
// back as they were.
TEST_F(StandTest, StandTextFromTheExchangeFileComesBackInLinesThatJoinToIt) {
  TPorost& stand = Stand();
  const auto in_file = [](std::string text) {
    // The search resumes at the replaced position; the new text has no "@$&", so the loop ends.
    for (size_t at = 0; (at = text.find("@$&", at)) != std::string::npos;) text.replace(at, 3, "@$ a ");
    return text;
  };
  const std::string words = "slovo dalsi a jeste jedno slovo ";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool same_lines;
  };
  const Case cases[] = {
      {"eight sentences", {"Nula.", "Jedna je.", "Dva.", "Tri.", "Ctyri.", "Pet.", "Sest.", "Sedm."},
       true},
      {"three sentences", {"Prvni veta.", "Druha veta.", "Treti."}, true},
      {"no sentence ends", {"a b", "c d", "e f", "g h", "i"}, false},
      {"empty lines", {"x", "", "", "y"}, true},
      {"long lines", {words + words + "konec.", words + "konec.", words + words, "posledni"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines are built through property writes, reading the text back and appending CR LF and the
    // next line each time.
    stand.SetPropertyText("POR_TEXT_Radky", "");
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const std::string text = stand.GetPropertyText("POR_TEXT_Radky");
      stand.SetPropertyText("POR_TEXT_Radky", i == 0 ? c.lines[i] : text + "\r\n" + c.lines[i]);
    }
    // The joined text, written in exchange-file form, must read back unchanged with no line over
    // 80 characters. Sentence cases must also come back as the same lines.
    const std::string joined = stand.GetPropertyText("POR_TEXT_Xml");
    stand.SetPropertyText("POR_TEXT_Xml", in_file(joined));
    EXPECT_EQ(stand.GetPropertyText("POR_TEXT_Xml"), joined);
    for (const std::string& line : stand.POR_TEXT()) EXPECT_LE(line.size(), 80u) << line;
    if (c.same_lines) EXPECT_EQ(stand.POR_TEXT(), c.lines);
  }
  // A text of another program without separators: cut into lines of the table's width.
  const std::string long_text = words + words + words + words + "konec";
  // The text is 4 × 32 + 5 = 133 characters without separators, so with lines of at most 80 it
  // needs exactly two lines.
  stand.SetPropertyText("POR_TEXT_Xml", long_text);
  EXPECT_EQ(stand.GetPropertyText("POR_TEXT_Xml"), long_text);
  EXPECT_EQ(stand.POR_TEXT().size(), 2u);
}

TEST_F(StandTest, MainCategoryNumber) {
  TPorost& stand = Stand();
  // A stand with no category reads an empty number.
  EXPECT_EQ(stand.GetPropertyText("CisHlKATEG"), "");
  for (const auto& [category, number] :
       {std::pair{"32e", "325"}, {"10", "100"}, {"21A", "211"}, {"1", ""}}) {
    stand.Kategorie1MN()->SetPropertyText("NovaKategorieVcetnePrekryvu", category);
    EXPECT_EQ(stand.GetPropertyText("CisHlKATEG"), number) << category;
    EXPECT_EQ(stand.GetPropertyText("HlavniKATEGORIE"), category);
  }
}

TEST_F(StandTest, SpecialStatusesByLevel) {
  TPorost& stand = Stand();
  // A blank status adds no member.
  stand.SetPropertyText("ZVL_STATUT", " ");
  EXPECT_EQ(stand.ZvlStMN()->PocetPrvku(), 0);
  // Setting level 3 alone fills levels 1 and 2 with 0, and the XML form joins the levels with "$".
  stand.SetPropertyText("ZVL_STATUT3", "7");
  EXPECT_EQ(stand.GetPropertyText("ZVL_STATUT_XML"), "0$0$7");
  EXPECT_EQ(stand.GetPropertyText("ZVL_STATUT3"), "7");
  EXPECT_EQ(stand.ZvlStMN()->Members()[2]->GetName(), "ZVLST 7");

  // A two-item XML list clears level 3, and its first item is the main status.
  stand.SetPropertyText("ZVL_STATUT_XML", "2$11");
  EXPECT_EQ(stand.GetPropertyText("ZVL_STATUT3"), "");
  EXPECT_EQ(stand.GetPropertyText("ZVL_STATUT2"), "11");
  EXPECT_EQ(stand.GetPropertyText("HlavniZVL_STATUT"), "2");
  stand.SetPropertyText("ZVL_STATUT2", "5");
  EXPECT_EQ(stand.GetPropertyText("ZVL_STATUT_XML"), "2$5");
  // A status already present is not added again; a new one is appended as the next level.
  stand.SetPropertyText("ZVL_ST_Pridej", "5");  // exists: nothing new
  stand.SetPropertyText("ZVL_ST_Pridej", "9");
  EXPECT_EQ(stand.GetPropertyText("ZVL_STATUT_XML"), "2$5$9");
}

TEST_F(StandTest, OrganisationLevels) {
  TPorost& stand = Stand();
  // The XML form sets each level, and an empty write clears them all.
  stand.SetPropertyText("ORG_UROVEN", "12$5$7");
  EXPECT_EQ(stand.GetPropertyText("ORG_UROVEN2"), "5");
  EXPECT_EQ(stand.GetPropertyText("ORG_UROVEN"), "12$5$7");
  stand.SetPropertyText("ORG_UROVEN", "");
  EXPECT_EQ(stand.GetPropertyText("ORG_UROVEN1"), "");

  // Levels below are filled with 0; a level made by its own column reads back its value.
  stand.SetPropertyText("ORG_UROVEN3", "8");
  EXPECT_EQ(stand.GetPropertyText("ORG_UROVEN"), "0$0$8");
  stand.SetPropertyText("ORG_UROVEN1", "4");
  // A blank write to level 2 leaves its 0 in place.
  stand.SetPropertyText("ORG_UROVEN2", " ");
  EXPECT_EQ(stand.GetPropertyText("ORG_UROVEN"), "4$0$8");
}

TEST_F(StandTest, AreasRoundTheRunningSumAndCountLandUnits) {
  TPorost& stand = Stand();
  AddGroup(stand, "1", 0.125);
  AddGroup(stand, "2", 0.125);
  AddGroup(stand, "3", 0.001);
  // 0.125 -> 0.12 before the second addition -> 0.245 -> 0.24 before the third.
  EXPECT_DOUBLE_EQ(stand.POR_P(), 0.241);
  stand.BezlesiMN()->SetNovyPrvek("1");
  stand.JinyPozemekMN()->SetNovyPrvek("1");
  stand.OstatniMN()->SetNovyPrvek("1");
  // Three groups plus one member in each of the three other sets count as 5.
  EXPECT_EQ(stand.GetPropertyText("PocetSkupinBezlaJP"), "5");
}

TEST_F(StandTest, CadastralAreasOfGroupsStopAtTheTable) {
  TPorost& stand = Stand();
  for (int i = 0; i < 42; ++i)
    AddGroup(stand, std::to_string(i)).SetPropertyText("KU_KOD", std::to_string(100 + i % 41));
  // The count stops at 40, with a single message.
  EXPECT_EQ(stand.GetPropertyText("PocetKatastruZeSkupin"), "40");
  EXPECT_EQ(ui_.messages.size(), 1u);
}

TEST_F(StandTest, CategoriesFromTheStandTableByTier) {
  using R = plan_model::StandCategoryRecord;
  // Each record is compartment, sub-compartment, stand, tier and category. A compartment of 0
  // serves as the fallback for any stand.
  const std::vector<R> records = {{0, "", "", 1, "10"},    {12, "", "", 1, "21"},
                                  {12, "A", "", 2, "32"},  {12, "A", "", 1, "31"},
                                  {12, "A", "1", 1, "21"}, {12, "A", "1", 2, "21"},
                                  {12, "A", "1", 3, ""}};
  struct Case {
    int odd;
    const char* dil;
    const char* por;
    const char* expected;
  };
  // 12A1 has its own records, where duplicates and the empty tier-3 category drop out. 12A2 falls
  // back to 12A and lists the categories by tier, not by record order. 12B1 falls back to
  // compartment 12, and 13A1 falls back to the compartment 0 record.
  for (const Case& c : {Case{12, "A", "1", "21"}, Case{12, "A", "2", "31/32"},
                        Case{12, "B", "1", "21"}, Case{13, "A", "1", "10"}}) {
    EXPECT_EQ(plan_model::CategoriesOfStand(records, c.odd, c.dil, c.por, "10"), c.expected)
        << c.odd << c.dil << c.por;
  }
  // With no records the default is returned as given, even when empty.
  EXPECT_EQ(plan_model::CategoriesOfStand({}, 12, "A", "1", "10"), "10");
  EXPECT_EQ(plan_model::CategoriesOfStand({}, 12, "A", "1", ""), "");
}

TEST_F(StandTest, NamesWithoutCodeLists) {
  TPorost& stand = Stand();
  // Both names read empty without code lists, with one message between them.
  EXPECT_EQ(stand.GetPropertyText("PAS_OHR_nazev"), "");
  EXPECT_EQ(stand.GetPropertyText("MAJ_NAZ"), "");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], "Jak muze byt tady nil???");
  // OLH_98 writes the same value OLH reads, while OLH_99 answers "*" and the code, as a lookup
  // without a match does.
  stand.SetPropertyText("OLH_98", "55");
  EXPECT_EQ(stand.GetPropertyText("OLH"), "55");
  EXPECT_EQ(stand.GetPropertyText("OLH_99"), "*55");
  EXPECT_EQ(stand.GetPropertyText("KategorieVcetnePrekryvu_zTabulkyPorostu"), "");
}

}  // namespace
}  // namespace lhx
