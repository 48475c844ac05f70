#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/text_utils.h"
#include "gis/gis_content.h"

namespace lhx::gis {
namespace {

bool SamePoints(const std::vector<Point>& a, const std::vector<Point>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].e != b[i].e || a[i].n != b[i].n) return false;
  }
  return true;
}

// Features come back as added, in any number and after the layer has moved; an attribute
// met again in other letter case is the first one; the values' kinds and the extent are
// known without reading the features again.
TEST(LayerTest, FeaturesComeBackAsAddedWithTheirAttributesKindsAndExtent) {
  const Ring shell = {{-10, -20}, {-10, 0}, {0, 0}, {0, -20}, {-10, -20}};
  const Ring hole = {{-5, -5}, {-4, -5}, {-4, -4}, {-5, -5}};  // inside the shell
  const std::vector<Feature> features = {
      {"PSK 1", {{"PSK", "1"}, {"VEK", "45"}, {"HS", "05"}}, {{shell, {hole}}, {shell, {}}}, {}, {}, 7},
      {"PSK 2", {{"psk", "2"}, {"VEK", ""}, {"POZN", "text"}}, {}, {{{-30, 5}, {1, 2}}}, {{-1, -2}}, 0},
      {"PSK 3", {{"VEK", "12.5"}, {"POZN", "3"}}, {}, {}, {}, 0}};
  Layer added("PSK", GeometryKind::kArea);
  // Enough features that some are written to the file and some are still waiting.
  constexpr size_t kRepeat = 20000;
  for (size_t i = 0; i < kRepeat; ++i) {
    for (const Feature& feature : features) added.Add(feature);
  }
  const Layer layer(std::move(added));
  ASSERT_EQ(layer.FeatureCount(), kRepeat * features.size());
  for (const size_t index : {size_t{0}, size_t{1}, size_t{2}, layer.FeatureCount() - 2}) {
    const Feature& expected = features[index % features.size()];
    const Feature read = layer.Read(index);
    EXPECT_EQ(read.label, expected.label);
    EXPECT_EQ(read.source_line, expected.source_line);
    ASSERT_EQ(read.attributes.size(), expected.attributes.size());
    for (size_t a = 0; a < read.attributes.size(); ++a) {
      EXPECT_EQ(UpperAscii(read.attributes[a].name), UpperAscii(expected.attributes[a].name));
      EXPECT_EQ(read.attributes[a].value, expected.attributes[a].value);
    }
    ASSERT_EQ(read.polygons.size(), expected.polygons.size());
    for (size_t p = 0; p < read.polygons.size(); ++p) {
      EXPECT_TRUE(SamePoints(read.polygons[p].shell, expected.polygons[p].shell));
      ASSERT_EQ(read.polygons[p].holes.size(), expected.polygons[p].holes.size());
      for (size_t h = 0; h < read.polygons[p].holes.size(); ++h) {
        EXPECT_TRUE(SamePoints(read.polygons[p].holes[h], expected.polygons[p].holes[h]));
      }
    }
    ASSERT_EQ(read.lines.size(), expected.lines.size());
    for (size_t l = 0; l < read.lines.size(); ++l) {
      EXPECT_TRUE(SamePoints(read.lines[l], expected.lines[l]));
    }
    EXPECT_TRUE(SamePoints(read.points, expected.points));
  }
  EXPECT_EQ(layer.AttributeNames(), (std::vector<std::string>{"PSK", "VEK", "HS", "POZN"}));
  // PSK is a key and HS a code: texts even where numbers; POZN has a text value.
  const std::pair<bool, bool> kinds[] = {{true, false}, {true, true}, {true, false}, {true, false}};
  for (size_t a = 0; a < std::size(kinds); ++a) {
    EXPECT_EQ(layer.ValuesOf(a).any, kinds[a].first) << layer.AttributeNames()[a];
    EXPECT_EQ(layer.ValuesOf(a).numbers, kinds[a].second) << layer.AttributeNames()[a];
  }
  const Extent& extent = layer.GetExtent();
  EXPECT_FALSE(extent.empty);
  EXPECT_EQ(std::vector<double>({extent.min_e, extent.min_n, extent.max_e, extent.max_n}),
            std::vector<double>({-30, -20, 1, 5}));
  EXPECT_THROW(layer.Read(layer.FeatureCount()), std::out_of_range);
}

}  // namespace
}  // namespace lhx::gis
