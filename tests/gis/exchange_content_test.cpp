/*
 * Reads exchange-file XML into GIS content and checks its layers: stand groups, land units and
 * texts with geometry, plus storeys and species keyed back to their groups. Points are written as
 * two numbers joined by $ and come out as negated north and east. Each feature carries the keys of
 * the units above it, and a group takes its age, stocking and main species from its main storey.
 * Problems such as unclosed rings become reports naming the feature and its line, and reading goes
 * on.
 */
#include <gtest/gtest.h>

#include <string>

#include "gis/exchange_file_content.h"

namespace lhx::gis {
namespace {

// A stand group with a hole and two storeys, a non-stocked land unit whose ring does not
// close, and a text; the points are those of the map model (-470000, -1120000) and so on.
constexpr const char* kExchangeText = R"(<?xml version="1.0" encoding="windows-1250"?>
<DATAISLH>
<LHC LHC_KOD="602">
<ODD ODD="1">
<DIL DIL="a">
<POR POR="1">
<KAT KATEGORIE="10"/>
<PSK PSK="2a" PSK_P="1.00">
<PSK_OBRAZ>
<MP>
<P>
<L>
<B S="1120000.000000$470000.000000"/>
<B S="1120100.000000$470000.000000"/>
<B S="1120100.000000$470100.000000"/>
<B S="1120000.000000$470100.000000"/>
<B S="1120000.000000$470000.000000"/>
</L>
<L>
<B S="1120040.000000$470040.000000"/>
<B S="1120060.000000$470040.000000"/>
<B S="1120060.000000$470060.000000"/>
<B S="1120040.000000$470040.000000"/>
</L>
</P>
</MP>
</PSK_OBRAZ>
<ETZ ETAZ="1" VEK="45" ZAKM="9" ETAZ_PP="0.60" TO_P="0.30" TV_P="0.00">
<DRV DR_ZKR="SM" ZAST="30" DR_ZAS_CEL="100" DR_TO="40"/>
<DRV DR_ZKR="BK" ZAST="70" DR_ZAS_CEL="50.5" DR_TO="12"/>
</ETZ>
<ETZ ETAZ="2" VEK="10" ETAZ_PP="0.40" TV_P="0.40">
<DRV DR_ZKR="JD" ZAST="100" DR_ZAS_CEL="1"/>
</ETZ>
</PSK>
<BZL BZL="1" BZL_P="0.10">
<BZL_OBRAZ>
<MP>
<P>
<L>
<B S="1120200.000000$470000.000000"/>
<B S="1120300.000000$470000.000000"/>
<B S="1120300.000000$470100.000000"/>
</L>
</P>
</MP>
</BZL_OBRAZ>
</BZL>
</POR>
</DIL>
</ODD>
<KTO TXT_STYL="2" TXT_UHEL="1.57" TEXT="Becva">
<TXT_OBRAZ> <B S="1043021.250000$743912.500000"/>
</TXT_OBRAZ>
</KTO>
</LHC>
</DATAISLH>
)";

TEST(ExchangeContentTest, GroupsLandUnitsTextsAndPlanLevelsWithTheirKeys) {
  const GisContent content = ContentFromExchangeText(kExchangeText);

  const Layer* groups = content.FindLayer("PSK");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->FeatureCount(), 1u);
  const Feature group = groups->Read(0);
  // The keys come from LHC, ODD, DIL and POR above the group, and VEK, ZAKM, DR_ZKR and ZAST from
  // storey 1, where BK's 70 beats SM's 30. DR_ZAS_CEL sums every species, 100 + 50.5 + 1 = 151.50,
  // and DR_TO gives 40 + 12 = 52.00. DR_TV, written nowhere, is empty, and TV_P reads 0.40
  // although storey 1 gives 0.00.
  for (const auto& [name, value] : {std::pair{"LHC_KOD", "602"},
                                    {"ODD", "1"},
                                    {"DIL", "a"},
                                    {"POR", "1"},
                                    {"PSK", "2a"},
                                    {"PSK_P", "1.00"},
                                    {"VEK", "45"},
                                    {"ZAKM", "9"},
                                    {"DR_ZKR", "BK"},
                                    {"ZAST", "70"},
                                    {"DR_ZAS_CEL", "151.50"},
                                    {"DR_TO", "52.00"},
                                    {"DR_TV", ""},
                                    {"TO_P", "0.30"},
                                    {"TV_P", "0.40"}}) {
    EXPECT_EQ(AttributeValue(group, name), value) << name;
  }
  ASSERT_EQ(group.polygons.size(), 1u);
  ASSERT_EQ(group.polygons[0].shell.size(), 5u);
  // The second vertex, written 1120100$470000, becomes east -470000 and north -1120100.
  EXPECT_EQ(group.polygons[0].shell[1].e, -470000);
  EXPECT_EQ(group.polygons[0].shell[1].n, -1120100);
  EXPECT_EQ(group.polygons[0].holes.size(), 1u);

  ASSERT_EQ(content.FindLayer("BZL")->FeatureCount(), 1u);
  const Feature land = content.FindLayer("BZL")->Read(0);
  EXPECT_EQ(AttributeValue(land, "BZL"), "1");

  const Feature text = content.FindLayer("KTO")->Read(0);
  ASSERT_EQ(text.points.size(), 1u);
  // A text's single point is read the same way, and its angle stays the text as written.
  EXPECT_EQ(text.points[0].e, -743912.5);
  EXPECT_EQ(text.points[0].n, -1043021.25);
  EXPECT_EQ(AttributeValue(text, "TXT_UHEL"), "1.57");

  const Layer* storeys = content.FindLayer("ETZ");
  ASSERT_EQ(storeys->FeatureCount(), 2u);
  // Storeys keep document order and carry their group's key. The three species across both storeys
  // carry their storey and the higher keys.
  EXPECT_EQ(AttributeValue(storeys->Read(1), "PSK"), "2a");
  EXPECT_EQ(AttributeValue(storeys->Read(1), "ETAZ"), "2");
  const Layer* species = content.FindLayer("DRV");
  ASSERT_EQ(species->FeatureCount(), 3u);
  const Feature third_species = species->Read(2);
  EXPECT_EQ(AttributeValue(third_species, "ETAZ"), "2");
  EXPECT_EQ(AttributeValue(third_species, "DR_ZKR"), "JD");
  EXPECT_EQ(AttributeValue(third_species, "POR"), "1");

  // The hole closes; the land unit's ring (from line 40) does not and is kept as written.
  EXPECT_EQ(content.reports, std::vector<std::string>{"BZL 602/1/a/1/1, line 40: ring not closed"});
  EXPECT_EQ(land.polygons[0].shell.size(), 3u);
}

// The group's age, stocking and main species come from its main storey, the one with the
// greatest area share (the first of equals), as the window's map panel colours the group;
// the unit's own values come along.
TEST(ExchangeContentTest, MainStoreyIsTheOneWithTheGreatestAreaShare) {
  // Group 1's shares are 0.2, 0.8 and 0.8, so storey 2 wins as the first of the equals, and its
  // larger species BK gives ZAST 60. Group 2's equal shares of 0.5 pick storey 1.
  const GisContent content = ContentFromExchangeText(R"(<?xml version="1.0"?>
<DATAISLH><LHC LHC_KOD="602" LHC_NAZ="Les" LHP_OD="2020" LHP_DO="2029"><ODD ODD="1"><DIL DIL="a"><POR POR="1">
<PSK PSK="1"><ETZ ETAZ="1" VEK="5" ZAKM="3" ETAZ_PS="0.2"><DRV DR_ZKR="SM" ZAST="100"/></ETZ>
<ETZ ETAZ="2" VEK="90" ZAKM="8" ETAZ_PS="0.8"><DRV DR_ZKR="BK" ZAST="60"/><DRV DR_ZKR="DB" ZAST="40"/></ETZ>
<ETZ ETAZ="3" VEK="120" ZAKM="2" ETAZ_PS="0.8"><DRV DR_ZKR="JD" ZAST="100"/></ETZ></PSK>
<PSK PSK="2"><ETZ ETAZ="1" VEK="30" ZAKM="7" ETAZ_PS="0.5"><DRV DR_ZKR="MD" ZAST="100"/></ETZ>
<ETZ ETAZ="2" VEK="10" ZAKM="1" ETAZ_PS="0.5"><DRV DR_ZKR="LP" ZAST="100"/></ETZ></PSK>
</POR></DIL></ODD></LHC></DATAISLH>)");
  const Layer* groups = content.FindLayer("PSK");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->FeatureCount(), 2u);
  const std::pair<const char*, std::vector<std::string>> expected[] = {
      {"VEK", {"90", "30"}}, {"ZAKM", {"8", "7"}}, {"DR_ZKR", {"BK", "MD"}}, {"ZAST", {"60", "100"}}};
  for (const auto& [name, values] : expected) {
    for (size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(AttributeValue(groups->Read(i), name), values[i]) << name << " of group " << i + 1;
    }
  }
  // Wrapping the unit's attributes in an unnamed feature lets AttributeValue read them.
  Feature unit{"", content.unit};
  for (const auto& [name, value] :
       {std::pair{"LHC_KOD", "602"}, {"LHC_NAZ", "Les"}, {"LHP_OD", "2020"}, {"LHP_DO", "2029"}}) {
    EXPECT_EQ(AttributeValue(unit, name), value) << name;
  }
}

TEST(ExchangeContentTest, PointTexts) {
  Point point;
  // The first number becomes the negated north and the second the negated east.
  EXPECT_TRUE(ParseExchangePoint("1043021.250000$743912.500000", point));
  EXPECT_EQ(point.e, -743912.5);
  EXPECT_EQ(point.n, -1043021.25);
  // Rejected inputs: empty text, no $, nothing after the $, a non-number, and three parts.
  for (const char* bad : {"", "1043021.25", "1043021.25$", "x$1", "1$2$3"}) {
    EXPECT_FALSE(ParseExchangePoint(bad, point)) << bad;
  }
}

}  // namespace
}  // namespace lhx::gis
