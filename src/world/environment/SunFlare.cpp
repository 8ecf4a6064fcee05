// SPDX-License-Identifier: MIT
#include "src/world/environment/SunFlare.h"

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/app/CameraActivationManager.h"
#include "src/world/environment/SkyLighting.h"

namespace Velmara3D::World::Environment {
namespace {

// Below every interface canvas: the flare is part of the view, not of the windows.
constexpr int kFlareSortingOrder = -100;
constexpr const char* kDiscPicture = "icons/disc.png";
// How far outside the screen (pixels) the sun may stand and still flare.
constexpr float kOffScreenMargin = 40;

// One disc of the flare: `along` is its place on the line through the centre, and the colour's
// alpha is its strength.
struct PieceLook {
    float along, size;  // size in pixels
    engine::Color color;
};
// The first two pieces both sit on the sun, a wide faint glow with a smaller, stronger core. The
// others trail along the line, and those above 1 lie beyond the centre.
constexpr PieceLook kPieces[] = {
    {0.0f, 150, {1, 0.93f, 0.75f, 0.28f}}, {0.0f, 56, {1, 0.97f, 0.88f, 0.55f}},
    {0.45f, 26, {1, 0.85f, 0.55f, 0.16f}}, {0.8f, 60, {0.7f, 0.85f, 1, 0.09f}},
    {1.25f, 18, {0.8f, 1, 0.8f, 0.14f}},   {1.6f, 92, {1, 0.75f, 0.6f, 0.08f}},
    {2.0f, 40, {0.75f, 0.8f, 1, 0.12f}},
};

}  // namespace

// A straight interpolation that may run past its end. On a 1920 x 1080 screen with the sun at
// (1460, 840), `along` 1.6 gives 1460 - 500 * 1.6 = 660 and 840 - 300 * 1.6 = 360.
engine::Vector2 FlarePiecePosition(engine::Vector2 sun, float along, int width, int height) {
    const engine::Vector2 centre{width * 0.5f, height * 0.5f};
    return sun + (centre - sun) * along;
}

void SunFlare::LateUpdate() {
    auto* cameras = CameraManagements::CameraActivationManager::Instance;
    engine::render::Camera* camera = cameras ? cameras->CurrentCamera() : nullptr;
    // The camera is looked up every frame because the current one can change. Without a sky or a
    // camera the pieces are hidden below.
    bool show = sky && camera;
    engine::Vector3 screen;
    if (show) {
        const SkyLook look = SkyLookOf(*sky);
        // The look holds the direction in which the light travels, so it is reversed to point at
        // its source.
        const engine::Vector3 toSun = look.lightDirection * -1.0f;
        // The point is set off from the camera's own position, so walking about does not shift the
        // sun on the screen; only turning does.
        const engine::Vector3 far = camera->transform().position() + toSun * 900.0f;
        screen = camera->WorldToScreenPoint(far);
        const float w = static_cast<float>(engine::Screen::width),
                    h = static_cast<float>(engine::Screen::height);
        // The margin lets the glow slide out instead of vanishing at the edge: on a 1920 pixel
        // wide screen, x may run from -40 to 1960.
        show = toSun.y > 0 && screen.z > 0 && screen.x > -kOffScreenMargin &&
               screen.x < w + kOffScreenMargin && screen.y > -kOffScreenMargin &&
               screen.y < h + kOffScreenMargin;
    }
    for (const Piece& p : pieces) {
        if (!p.image) continue;
        // The pieces are switched, not this component's own object, so LateUpdate goes on running
        // and can show them again.
        p.image->object().SetActive(show);
        if (!show) continue;
        auto* rect = engine::ui::GetRectTransform(p.image->gameObject());
        if (rect)
            rect->SetAnchoredPosition(FlarePiecePosition({screen.x, screen.y}, p.along,
                                                         engine::Screen::width,
                                                         engine::Screen::height));
    }
}

engine::Object* CreateSunFlare(const engine::env::SkyTimeWeather& sky) {
    engine::Object* root = engine::ui::CreateUIObject("SunFlare", nullptr);
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kFlareSortingOrder);
    auto* flare = root->AddComponent<SunFlare>();
    flare->sky = &sky;
    int n = 0;
    for (const PieceLook& look : kPieces) {
        engine::Object* o = engine::ui::CreateUIObject("Piece " + std::to_string(++n), root);
        auto* rect = engine::ui::GetRectTransform(o);
        // With both anchors in one corner the anchored position is a plain offset from it, so
        // LateUpdate can use FlarePiecePosition's result as it is.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({look.size, look.size});
        auto* image = o->AddComponent<engine::ui::Image>();
        image->sprite = kDiscPicture;
        image->color = look.color;
        // The flare must not catch clicks meant for what lies behind it.
        image->raycastTarget = false;
        flare->pieces.push_back({image, look.along});
    }
    root->SetActive(false);
    return root;
}

}  // namespace Velmara3D::World::Environment
