// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/render/Matrix4.h"

using namespace engine;
using namespace engine::render;

namespace {

// Where a world point lands in GL's normalized device coordinates for a
// camera at `eye` turned by `rotation`.
Vector3 ToNdc(Vector3 eye, Quaternion rotation, Vector3 world) {
    Matrix4 vp = Matrix4::Perspective(60, 16.0f / 9.0f, 0.3f, 100) * Matrix4::View(eye, rotation);
    return vp.MultiplyPoint(world);
}

}  // namespace

TEST(RenderMatrix4, LeftHandedWorldLandsUprightInClipSpace) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 world;
        float ndcX, ndcY;  // expected sign (or 0 for the centre)
    };
    const Case cases[] = {
        {"ahead is the centre", Quaternion::Identity(), {0, 0, 10}, 0, 0},
        {"+x is to the right", Quaternion::Identity(), {2, 0, 10}, 1, 0},
        {"+y is up", Quaternion::Identity(), {0, 2, 10}, 0, 1},
        {"turned right 90: +x ahead", Quaternion::Euler(0, 90, 0), {10, 0, 0}, 0, 0},
        {"turned right 90: -z to the right", Quaternion::Euler(0, 90, 0), {10, 0, -2}, 1, 0},
        {"pitched down 90: -y ahead", Quaternion::Euler(90, 0, 0), {0, -10, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 ndc = ToNdc({0, 0, 0}, c.rotation, c.world);
        auto sign = [](float v) { return std::fabs(v) < 1e-4f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        EXPECT_EQ(sign(ndc.x), c.ndcX);
        EXPECT_EQ(sign(ndc.y), c.ndcY);
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
}

TEST(RenderMatrix4, NearAndFarPlanesMapToTheDepthRangeEnds) {
    Matrix4 p = Matrix4::Perspective(60, 1, 0.5f, 200);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-4);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 200}).z, 1, 1e-3);
    // The top edge of the field of view is the top of the screen.
    float tanHalf = std::tan(30.0f * 3.14159265f / 180);
    EXPECT_NEAR(p.MultiplyPoint({0, 10 * tanHalf, 10}).y, 1, 1e-4);
}

TEST(RenderMatrix4, ViewUndoesTheCameraPlacementAndTrsComposes) {
    Quaternion q = Quaternion::Euler(20, 35, 10);
    Vector3 pos{3, -2, 7};
    Matrix4 placement = Matrix4::TRS(pos, q, {1, 1, 1});
    Matrix4 round = Matrix4::View(pos, q) * placement;
    Vector3 p{1.5f, -4, 2};
    Vector3 back = round.MultiplyPoint(p);
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_NEAR(back.z, p.z, 1e-4);
    // TRS scales first, then rotates like the quaternion, then moves.
    Matrix4 trs = Matrix4::TRS(pos, q, {2, 3, 4});
    Vector3 expect = pos + q * Vector3{2 * p.x, 3 * p.y, 4 * p.z};
    Vector3 got = trs.MultiplyPoint(p);
    EXPECT_NEAR(got.x, expect.x, 1e-4);
    EXPECT_NEAR(got.y, expect.y, 1e-4);
    EXPECT_NEAR(got.z, expect.z, 1e-4);
}
