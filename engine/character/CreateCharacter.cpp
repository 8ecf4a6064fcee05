// SPDX-License-Identifier: MIT
#include "engine/character/CreateCharacter.h"

#include "engine/character/CameraController.h"
#include "engine/character/CharacterLocomotion.h"
#include "engine/character/CharacterLocomotionHandler.h"
#include "engine/character/Jump.h"
#include "engine/character/ModelManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine::character {

namespace {

// Assembles the character from the root down, in an order the parts depend on. The locomotion
// comes before the default model, which takes its size from the locomotion's fields, and the
// "Models" child exists before the ModelManager that searches for it by name. The optional camera
// is made last, once there is a locomotion to view.
constexpr Color kBodyColor{0.25f, 0.45f, 0.75f, 1};
constexpr Color kVisorColor{0.12f, 0.12f, 0.14f, 1};

// A plain person the size of the capsule: a body and a visor that shows the heading.
void BuildDefaultModel(Object& models, const CharacterLocomotion& c) {
    Object* model = Object::Create("Default", &models);
    Object* body = Object::Create("Body", model);
    // The model's origin is at the feet, so the body's centre goes up by half the height: 0.9 for
    // a height of 1.8.
    body->transform().SetLocalPosition({0, c.height / 2, 0});
    body->transform().SetLocalScale({2 * c.radius, c.height, 2 * c.radius});
    auto* r = body->AddComponent<render::MeshRenderer>();
    r->primitive = render::PrimitiveType::Cylinder;
    r->material.color = kBodyColor;
    Object* visor = Object::Create("Visor", model);
    // Forward is +z. At radius 0.3 the visor is centred 0.24 ahead and 0.36 wide, so its front
    // corners stand out from the round body.
    visor->transform().SetLocalPosition({0, c.eyeHeight, c.radius * 0.8f});
    visor->transform().SetLocalScale({c.radius * 1.2f, 0.12f, 0.12f});
    auto* v = visor->AddComponent<render::MeshRenderer>();
    v->primitive = render::PrimitiveType::Box;
    v->material.color = kVisorColor;
}

}  // namespace

Object* CreateCharacter(Object* parent, const CharacterOptions& options) {
    Object* o = Object::Create(options.name, parent);
    o->transform().SetPositionAndRotation(options.position, Quaternion::Euler(0, options.yawDegrees, 0));
    auto* loco = o->AddComponent<CharacterLocomotion>();
    BuildDefaultModel(*Object::Create("Models", o), *loco);
    o->AddComponent<ModelManager>();
    o->AddComponent<Jump>();
    auto* handler = o->AddComponent<CharacterLocomotionHandler>();
    // Assigned only when given, so a null option does not wipe an input the handler found itself.
    if (options.input) handler->input = Ref<input::CharacterInputBase>(options.input);
    if (options.withCamera) {
        // Not a child of the character, so the body's turning does not carry the camera along.
        Object* camObj = Object::Create(options.name + " Camera", parent);
        camObj->AddComponent<render::Camera>();
        auto* cam = camObj->AddComponent<CameraController>();
        cam->SetCharacter(loco);
        cam->UpdateCamera(0);
    }
    return o;
}

}  // namespace engine::character
