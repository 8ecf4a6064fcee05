// SPDX-License-Identifier: MIT
#include "src/world/minimap/site/SiteMapPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "src/world/site/LoadSiteData.h"

namespace Velmara3D::World {
namespace {

bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// A 100 m site: an east-west road through the middle, a building in the
// east (+x) half and south (-z), a fountain in the west half.
SiteData SmallSite() {
    SiteData s;
    s.ground.min = {-40, -40};
    s.ground.max = {40, 40};
    for (auto [key, x] : {std::pair{"w", -40.0f}, std::pair{"e", 40.0f}}) {
        SiteData::RoadNode n;
        n.key = key;
        n.position = {x, 0, 0};
        s.nodes.push_back(n);
    }
    SiteData::RoadEdge e;
    e.point1 = "w";
    e.point2 = "e";
    e.areaWidth = 3;
    s.edges.push_back(e);
    SiteData::Building b;
    b.buildingId = "hall";
    b.footprint = {{10, -30}, {30, -30}, {30, -10}, {10, -10}};
    b.color = {0.9f, 0.2f, 0.2f, 1};
    s.buildings.push_back(b);
    SiteData::Fountain f;
    f.position = {-20, 0, 20};
    f.radius = 4;
    s.fountains.push_back(f);
    return s;
}

class SiteMapPictureTest : public ::testing::Test {
  protected:
    // The colour drawn at a world point (x, z).
    engine::Color At(float x, float z) const {
        const float u = (lb.x - x) / (lb.x - rt.x) * static_cast<float>(picture.width);
        const float v = (z - rt.z) / (lb.z - rt.z) * static_cast<float>(picture.height);
        return picture.At(static_cast<int>(u), static_cast<int>(v));
    }

    engine::Vector3 lb{50, 0, 50}, rt{-50, 0, -50};
    engine::image::Picture picture = DrawSiteMapPicture(SmallSite(), lb, rt);
};

TEST_F(SiteMapPictureTest, DrawsTheGroundRoadsWaterAndBuildingsWhereTheMapShowsThem) {
    ASSERT_EQ(picture.width, 400);
    ASSERT_EQ(picture.height, 400);
    EXPECT_TRUE(Near(At(20, -20), {0.9f, 0.2f, 0.2f, 1})) << "the building's own colour";
    EXPECT_TRUE(Near(At(0, 0), kSiteMapRoad)) << "the road";
    EXPECT_TRUE(Near(At(-20, 20), kSiteMapWater)) << "the fountain";
    EXPECT_TRUE(Near(At(45, 45), kSiteMapBackground)) << "outside the ground";
    const engine::Color ground = At(-20, -20);
    EXPECT_FALSE(Near(ground, kSiteMapBackground) || Near(ground, kSiteMapRoad)) << "the ground is its own colour";
    EXPECT_TRUE(Near(At(10, -20), kSiteMapOutline)) << "the building's outline";

    // Both world axes run reversed on the map: the building (east, south) is
    // in the picture's left half and its upper half.
    const engine::Color building{0.9f, 0.2f, 0.2f, 1};
    EXPECT_TRUE(Near(picture.At(100, 100), building));
    EXPECT_FALSE(Near(picture.At(300, 300), building));
}

TEST(SiteMapPictureSizeTest, IsFourPixelsPerMetreUpToTheLimit) {
    EXPECT_EQ(SiteMapPictureSize({150, 0, 150}, {-150, 0, -150}), (engine::Vector2{1200, 1200}));
    EXPECT_EQ(SiteMapPictureSize({2000, 0, 500}, {-2000, 0, -500}), (engine::Vector2{2048, 512}));
    EXPECT_EQ(SiteMapPictureSize({0, 0, 0}, {0, 0, 0}), (engine::Vector2{1, 1}));
}

TEST(SiteMapPictureShippedTest, TheShippedSiteDrawsEveryBuilding) {
    SiteLoadResult loaded = LoadSiteData(std::string(VELMARA_SOURCE_DIR) + "/" + kSiteAssetPath);
    ASSERT_TRUE(loaded.site) << loaded.error;
    const SiteData& site = *loaded.site;
    const auto& m = site.minimap;
    engine::image::Picture p = DrawSiteMapPicture(site, m.locatorLeftBottom, m.locatorRightTop);
    for (const auto& b : site.buildings) {
        SCOPED_TRACE(b.buildingId);
        // The middle of the first three corners lies well inside every shipped footprint.
        const engine::Vector2 c = (b.footprint[0] + b.footprint[1] + b.footprint[2]) / 3.0f;
        const float u = (m.locatorLeftBottom.x - c.x) / (m.locatorLeftBottom.x - m.locatorRightTop.x) * p.width;
        const float v = (c.y - m.locatorRightTop.z) / (m.locatorLeftBottom.z - m.locatorRightTop.z) * p.height;
        EXPECT_TRUE(Near(p.At(static_cast<int>(u), static_cast<int>(v)), b.color));
    }
}

}  // namespace
}  // namespace Velmara3D::World
