// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;
using namespace engine::render;

namespace {

// Checks the camera's conversions between screen and world, its box culling, and which cameras of
// a runtime draw and in what order. SetUp fixes the screen at 1280 x 720 and then adds a camera
// that is both moved and turned, so a lost offset or rotation shows up in the results. Two tests
// work on that camera; the last makes its own runtime and cameras.
struct RenderCamera : ::testing::Test {
    Runtime rt;
    Camera* cam = nullptr;
    void SetUp() override {
        Screen::width = 1280;
        Screen::height = 720;
        Object* o = Object::Create("Camera");
        o->transform().SetPosition({5, 2, -10});
        o->transform().SetEulerAngles({10, 30, 0});
        cam = o->AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(RenderCamera, ScreenPointsAndRaysAreInverses) {
    const Vector2 pixels[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 650}, {1200, 30}};
    for (Vector2 px : pixels) {
        SCOPED_TRACE(testing::Message() << px.x << "," << px.y);
        Ray r = cam->ScreenPointToRay(px);
        EXPECT_NEAR(r.direction.Magnitude(), 1, 1e-5);
        // A point on the ray must land back on the pixel the ray came from. Its positive z says
        // that it lies ahead of the camera.
        Vector3 s = cam->WorldToScreenPoint(r.GetPoint(25));
        EXPECT_NEAR(s.x, px.x, 0.05);
        EXPECT_NEAR(s.y, px.y, 0.05);
        EXPECT_GT(s.z, 0);
    }
    Ray centre = cam->ScreenPointToRay({640, 360});
    Vector3 fwd = cam->transform().forward();
    EXPECT_NEAR(Vector3::Dot(centre.direction, fwd), 1, 1e-5);
    // The centre ray starts on the near plane, straight ahead, so its origin is exactly
    // nearClipPlane away. Rays towards the corners would start farther from the camera.
    EXPECT_NEAR(Vector3::Distance(centre.origin, cam->transform().position()), cam->nearClipPlane,
                1e-4);
}

TEST_F(RenderCamera, PointsBehindHaveNegativeDepthAndBoxesOutsideTheViewAreCulled) {
    Vector3 pos = cam->transform().position(), fwd = cam->transform().forward(),
            right = cam->transform().right();
    EXPECT_LT(cam->WorldToScreenPoint(pos - fwd * 5).z, 0);
    struct Case {
        const char* name;
        Vector3 center;
        float size;
        bool visible;
    };
    // The centres are laid out along the camera's own axes, so the cases hold whatever its pose.
    // The large box has its centre at the camera, short of the near plane, yet counts as visible
    // because it reaches past that plane.
    const Case cases[] = {
        {"ahead", pos + fwd * 20, 0.1f, true},
        {"behind", pos - fwd * 20, 0.1f, false},
        {"far to the right", pos + fwd * 20 + right * 200, 0.1f, false},
        {"beyond the far plane", pos + fwd * 2000, 0.1f, false},
        {"large box around the camera", pos, 50, true},
        {"closer than the near plane", pos + fwd * 0.1f, 0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cam->BoxInView(c.center, {c.size, c.size, c.size}), c.visible);
    }
}

// The cameras drawn, in order: active and enabled ones of this runtime only,
// by depth and then creation; a destroyed camera is gone at once.
TEST(RenderCameras, ActiveOnesOfTheirOwnRuntimeInDepthThenCreationOrder) {
    Runtime rt;
    auto make = [](const char* name, int depth) {
        auto* c = Object::Create(name)->AddComponent<Camera>();
        c->depth = depth;
        return c;
    };
    // Made first but drawn last: depth outranks creation order, which decides between the two
    // cameras at depth 0.
    Camera* late = make("late", 2);
    Camera* first = make("first", 0);
    Camera* second = make("second", 0);
    Camera* off = make("off", 1);
    off->SetEnabled(false);
    Camera* hidden = make("hidden", 1);
    hidden->object().SetActive(false);
    EXPECT_EQ(ActiveCamerasInDrawOrder(rt), (std::vector<Camera*>{first, second, late}));
    EXPECT_EQ(MainCamera(rt), late);
    {
        Runtime other;  // the current runtime while it lives
        Object::Create("elsewhere")->AddComponent<Camera>()->depth = 5;
        // Depth 5 would beat late's 2 if the cameras of both runtimes were pooled.
        EXPECT_EQ(MainCamera(rt), late);
        EXPECT_EQ(ActiveCamerasInDrawOrder(other).size(), 1u);
    }
    // The pointer late must not be used after this. Of the two cameras left, both at depth 0, the
    // one made later is last in the order and so the main one.
    rt.DestroyImmediate(&late->object());
    EXPECT_EQ(MainCamera(rt), second);
}
