// SPDX-License-Identifier: MIT
#include "src/multiplayer/NameSign.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/math/SmoothDamp.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/app/CameraActivationManager.h"

namespace Velmara3D::Multiplayer::UI {

using engine::Vector3;

// Keeps a name label over another player's mode and builds the interface objects for it.
// PlayerSignsPanel::CreatePlayerSign makes a sign and hands it its target. From then on LateUpdate
// polls that target each frame: it copies the name, rebuilds the layout, places the sign at the
// projected point and eases the alpha toward shown or hidden. Hidden is decided by
// GetIsObstructed, which feeds the camera position, the centre view ray and a physics raycast into
// SignObstructed.
bool SignObstructed(Vector3 camera, Vector3 viewDirection, Vector3 sign, float shortDist,
                    const std::function<bool(Vector3, Vector3, float)>& blocked) {
    const Vector3 toSign = sign - camera;
    if (Vector3::Dot(viewDirection, toSign) < 0) return true;
    const float distance = toSign.Magnitude();
    // Guards the division below; a camera sitting on the sign counts as unobstructed.
    if (distance <= 0.00001f) return false;
    const Vector3 d = (camera - sign) * (1.0f / distance);
    // With the camera 10 away and shortDist 0.2, the ray starts 0.2 from the sign and runs 9.8,
    // ending at the camera. The offset keeps geometry right at the sign's location from hiding it.
    const float length = distance - shortDist;
    if (length <= 0 || !blocked) return false;
    return blocked(sign + d * shortDist, d, length);
}

engine::render::Camera* PlayerSign::Camera() const {
    if (activeCamera) return activeCamera();
    auto* activation = CameraManagements::CameraActivationManager::Instance;
    return activation ? activation->currentActiveCamera.get() : nullptr;
}

bool PlayerSign::GetIsObstructed(float shortDist) const {
    engine::render::Camera* camera = Camera();
    // Without a camera or a location nothing can be judged, so the sign counts as hidden.
    if (!camera || !target.location) return true;
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    // The ray through the middle of the screen stands for the view direction; a width of 1921
    // gives pixel 960.
    const engine::render::Ray ray = camera->ScreenPointToRay({std::floor(w / 2), std::floor(h / 2)});
    const Vector3 position = camera->object().transform().position();
    engine::physics::PhysicsWorld* world = engine::physics::PhysicsWorld::Of(object());
    return SignObstructed(position, ray.direction, target.location(), shortDist,
                          [world](Vector3 origin, Vector3 direction, float length) {
                              return world && world->Raycast(origin, direction, length).has_value();
                          });
}

void PlayerSign::Start() {
    if (auto* text = label.get()) text->SetText("");
    // References already set, as BuildPlayerSign does for the group, are kept; only empty ones are
    // looked up.
    if (!_canvasGroup) _canvasGroup = object().GetComponent<engine::ui::CanvasGroup>();
    if (!_canvas) _canvas = object().GetComponentInParent<engine::ui::Canvas>();
    if (auto* g = _canvasGroup.get()) g->alpha = 0;
}

void PlayerSign::LateUpdate() {
    if (!target.targetMode) {
        // Returning at once keeps the account and location callbacks from being called after the
        // mode has gone.
        runtime().Destroy(&object());
        return;
    }
    // When no account comes back, the label keeps its last text.
    std::optional<AccountManagement::UserAccount> account = target.account ? target.account() : std::nullopt;
    auto* text = label.get();
    if (account && text && text->text() != account->userName) text->SetText(account->userName);
    // The label is rebuilt before the plate around it, because the plate's size follows from the
    // label's.
    for (auto* o : {layoutText.get(), layoutRoot.get()})
        if (o) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*o);

    engine::render::Camera* camera = Camera();
    bool visible = camera && target.location && text && !text->text().empty();
    if (visible) {
        const Vector3 screen = camera->WorldToScreenPoint(target.location());
        engine::ui::Canvas* canvas = _canvas.get();
        // Screen pixels become canvas units around the screen centre: at width 1920 and scale 2, x
        // = 1440 gives (1440 - 960) / 2 = 240.
        const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        if (auto* rect = engine::ui::GetRectTransform(&object()))
            rect->SetAnchoredPosition({(screen.x - engine::Screen::width / 2.0f) / scale,
                                       (screen.y - engine::Screen::height / 2.0f) / scale});
        visible = !GetIsObstructed(shortDistance);
    }
    if (auto* group = _canvasGroup.get()) {
        // _velocity carries the easing state from frame to frame, so it must not be reset between
        // calls.
        group->alpha = std::clamp(engine::SmoothDamp(group->alpha, visible ? 1.0f : 0.0f, _velocity, smoothTime,
                                                     engine::kNoSpeedLimit, runtime().time().deltaTime),
                                  0.0f, 1.0f);
        // A nearly transparent sign lets pointer input through to what lies under it.
        group->blocksRaycasts = group->alpha > kSignPointerAlpha;
        group->interactable = group->blocksRaycasts;
    }
}

void PlayerSignsPanel::Awake() { Instance = this; }

void PlayerSignsPanel::OnDestroy() {
    // A newer panel may have taken over Instance, and it must stay registered when the older one
    // goes.
    if (Instance == this) Instance = nullptr;
}

PlayerSign* PlayerSignsPanel::CreatePlayerSign(PlayerSignTarget target) {
    engine::Object* root = layoutRoot ? layoutRoot.get() : &object();
    PlayerSign* sign = playerSignTemplate ? playerSignTemplate(*root) : BuildPlayerSign(*root);
    // The target is set only after building, so a template cannot read it. It has to be in place
    // before the first LateUpdate, which destroys a sign without a targetMode.
    if (sign) sign->target = std::move(target);
    return sign;
}

PlayerSign* BuildPlayerSign(engine::Object& parent) {
    engine::Object* root = engine::ui::CreateUIObject("PlayerSign", &parent);
    // The anchors sit at the parent's centre, the origin LateUpdate measures positions from.
    engine::ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {10, 30});
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0;
    engine::Object* plate = engine::ui::CreateUIObject("Plate", root);
    engine::ui::Place(plate, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {10, 30});
    auto* back = plate->AddComponent<engine::ui::Image>();
    back->color = {0.08f, 0.1f, 0.14f, 0.72f};
    auto* row = plate->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->padding = {10, 10, 4, 4};
    row->childControlWidth = true;
    row->childControlHeight = true;
    auto* fit = plate->AddComponent<engine::ui::ContentSizeFitter>();
    fit->SetHorizontalFit(engine::ui::FitMode::PreferredSize);
    fit->SetVerticalFit(engine::ui::FitMode::PreferredSize);
    engine::Object* name = engine::ui::CreateUIObject("Label", plate);
    auto* text = name->AddComponent<engine::ui::Text>();
    text->fontSize = 18;
    // Player names are shown literally, with markup in them left uninterpreted.
    text->richText = false;
    text->wrap = false;
    text->raycastTarget = false;
    text->color = {1, 1, 1, 1};
    auto* sign = root->AddComponent<PlayerSign>();
    sign->label = text;
    sign->layoutText = name;
    sign->layoutRoot = plate;
    sign->_canvasGroup = group;
    return sign;
}

}  // namespace Velmara3D::Multiplayer::UI
