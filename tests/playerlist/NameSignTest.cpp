// SPDX-License-Identifier: MIT
// When a name sign counts as hidden: behind the camera, or something on the
// segment between the sign and the camera (and nothing beyond the camera).

#include <gtest/gtest.h>

#include <optional>

#include "src/multiplayer/NameSign.h"

using engine::Vector3;
using Velmara3D::Multiplayer::UI::SignObstructed;

namespace {

// A wall across the z axis at `z`: the segment meets it when it crosses z.
auto WallAt(float z) {
    return [z](Vector3 origin, Vector3 direction, float length) {
        const float end = origin.z + direction.z * length;
        return (origin.z - z) * (end - z) <= 0;
    };
}

}  // namespace

TEST(NameSignObstruction, TableOfCameraSignAndWall) {
    struct Case {
        const char* name;
        Vector3 camera, view, sign;
        std::optional<float> wallZ;
        bool hidden;
    };
    const Vector3 ahead{0, 0, 1};
    const Case cases[] = {
        {"in front, open", {0, 0, 0}, ahead, {0, 0, 10}, std::nullopt, false},
        {"behind the camera", {0, 0, 0}, ahead, {0, 0, -10}, std::nullopt, true},
        {"wall between", {0, 0, 0}, ahead, {0, 0, 10}, 5.0f, true},
        {"wall behind the sign", {0, 0, 0}, ahead, {0, 0, 10}, 12.0f, false},
        {"wall just behind the camera", {0, 0, 0}, ahead, {0, 0, 10}, -0.1f, false},
        {"wall at the sign's own surface", {0, 0, 0}, ahead, {0, 0, 10}, 9.9f, false},
        {"sign at the camera", {0, 0, 0}, ahead, {0, 0, 0}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<bool(Vector3, Vector3, float)> blocked;
        if (c.wallZ) blocked = WallAt(*c.wallZ);
        EXPECT_EQ(SignObstructed(c.camera, c.view, c.sign, 0.2f, blocked), c.hidden);
    }
}
