// SPDX-License-Identifier: MIT
#include "scenes/DroneModel.h"

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;
using engine::render::MeshRenderer;
using engine::render::PrimitiveType;

// Rotor centres from the body centre along x and z, metres (0.36 m apart).
constexpr float kArm = 0.18f;
constexpr float kArmWidth = 0.022f;
constexpr float kPropellerLength = 0.2f;
constexpr float kDiscDiameter = 0.23f;

constexpr Color kFrame{0.16f, 0.17f, 0.19f, 1};
constexpr Color kShell{0.78f, 0.8f, 0.83f, 1};
constexpr Color kAccent{0.95f, 0.45f, 0.1f, 1};
constexpr Color kMotor{0.3f, 0.31f, 0.34f, 1};
constexpr Color kBlade{0.9f, 0.9f, 0.92f, 1};
// The blur of a spinning propeller: faint, so the arms show through.
constexpr Color kBlur{0.85f, 0.88f, 0.92f, 0.28f};
constexpr Color kLens{0.05f, 0.06f, 0.08f, 1};
constexpr Color kLightOff{0.12f, 0.12f, 0.12f, 1};

// 0 front-left, 1 front-right, 2 rear-left, 3 rear-right (nose at +z).
constexpr float kSideX[4] = {-1, 1, -1, 1};
constexpr float kSideZ[4] = {1, 1, -1, -1};

MeshRenderer* Part(DroneModel& model, Object& parent, const char* name, PrimitiveType shape, Vector3 position,
                   Vector3 size, Color colour, float yaw = 0) {
    Object* o = Object::Create(name, &parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalEulerAngles({0, yaw, 0});
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->SetColor(colour);
    model.meshes.push_back(r);
    return r;
}

void Frame(DroneModel& model, Object& drone) {
    using P = PrimitiveType;
    Part(model, drone, "Body", P::Box, {0, 0, 0}, {0.13f, 0.055f, 0.2f}, kFrame);
    Part(model, drone, "Shell", P::Box, {0, 0.037f, -0.005f}, {0.11f, 0.022f, 0.16f}, kShell);
    Part(model, drone, "Nose", P::Box, {0, 0.01f, 0.1f}, {0.07f, 0.02f, 0.012f}, kAccent);
    const float armLength = 2 * kArm * std::sqrt(2.0f);
    Part(model, drone, "ArmA", P::Box, {0, 0.012f, 0}, {kArmWidth, 0.016f, armLength}, kFrame, 45);
    Part(model, drone, "ArmB", P::Box, {0, 0.012f, 0}, {kArmWidth, 0.016f, armLength}, kFrame, -45);
    // Two skids under the body; their rails end just above the flight body's lowest point.
    for (float side : {-1.0f, 1.0f}) {
        Part(model, drone, side < 0 ? "SkidLeft" : "SkidRight", P::Box, {side * 0.055f, -0.04f, 0},
             {0.012f, 0.014f, 0.19f}, kFrame);
        Part(model, drone, side < 0 ? "StrutLeft" : "StrutRight", P::Box, {side * 0.05f, -0.03f, 0},
             {0.01f, 0.02f, 0.04f}, kFrame);
    }
}

// Height of the propeller hubs above the body centre, metres.
constexpr float kHubHeight = 0.042f;

void Propeller(DroneModel& model, Object& drone, Object* parent, int i) {
    using P = PrimitiveType;
    const Vector3 arm{kSideX[i] * kArm, 0, kSideZ[i] * kArm};
    const std::string n = std::to_string(i);
    Part(model, drone, ("Motor" + n).c_str(), P::Cylinder, arm + Vector3{0, 0.022f, 0}, {0.04f, 0.03f, 0.04f}, kMotor);
    Part(model, drone, ("Cap" + n).c_str(), P::Cylinder, arm + Vector3{0, 0.047f, 0}, {0.014f, 0.008f, 0.014f},
         kMotor);
    // What spins goes under the flight part when there is one, at the same place.
    Object* hub = Object::Create("Hub" + n, parent ? parent : &drone);
    const Vector3 hubAt = arm + Vector3{0, kHubHeight, 0};
    hub->transform().SetLocalPosition(parent ? hubAt - parent->transform().localPosition() : hubAt);
    model.hub[i] = hub;
    Object* blades = Object::Create("Blades" + n, hub);
    model.blades[i] = blades;
    // The blades' tips are coloured by side, so the nose reads from any angle.
    const Color tip = kSideZ[i] > 0 ? kAccent : kBlade;
    Part(model, *blades, "Blade", P::Box, {}, {kPropellerLength, 0.004f, 0.02f}, kBlade, i % 2 ? 20.0f : -20.0f);
    Part(model, *blades, "TipA", P::Box, {0.085f, 0.001f, 0}, {0.03f, 0.005f, 0.021f}, tip, 0);
    Part(model, *blades, "TipB", P::Box, {-0.085f, 0.001f, 0}, {0.03f, 0.005f, 0.021f}, tip, 0);
    Object* disc = Object::Create("Disc" + n, hub);
    model.disc[i] = disc;
    Part(model, *disc, "Blur", P::Cylinder, {}, {kDiscDiameter, 0.002f, kDiscDiameter}, kBlur);
    Part(model, *disc, "Streak", P::Box, {0, 0.002f, 0}, {kDiscDiameter * 0.95f, 0.002f, 0.012f},
         {kBlade.r, kBlade.g, kBlade.b, 0.35f});
    disc->SetActive(false);
}

void Light(DroneModel& model, Object& drone, int i) {
    const Vector3 arm{kSideX[i] * kArm, 0, kSideZ[i] * kArm};
    // Under the motor, a little outward, so it shows from below and the side.
    const Vector3 out{kSideX[i] * 0.012f, -0.002f, kSideZ[i] * 0.012f};
    MeshRenderer* light = Part(model, drone, ("Light" + std::to_string(i)).c_str(), PrimitiveType::Box, arm + out,
                               {0.026f, 0.012f, 0.026f}, kLightOff);
    light->SetEmissiveColor(kLightOff);
    model.light[i] = light;
}

void Head(DroneModel& model, Object& drone, Object* headParent) {
    using P = PrimitiveType;
    Object* head = Object::Create("CameraHead", headParent ? headParent : &drone);
    // The gimbal's turning part faces backwards and upside down (its heading is
    // the drone's less 180 degrees, its roll -180): half a turn about x puts
    // the lens forward and upright again, and keeps the pitch's sense.
    if (headParent)
        head->transform().SetLocalEulerAngles({180, 0, 0});
    else
        head->transform().SetLocalPosition({0, -0.035f, 0.075f});
    model.head = head;
    Part(model, *head, "Housing", P::Box, {}, {0.045f, 0.04f, 0.04f}, kMotor);
    Object* lens = Part(model, *head, "Lens", P::Cylinder, {0, 0, 0.022f}, {0.026f, 0.008f, 0.026f}, kLens)->gameObject();
    lens->transform().SetLocalEulerAngles({90, 0, 0});
}

}  // namespace

DroneModel BuildDroneModel(engine::Object& drone, engine::Object* const* rotorParents, engine::Object* headParent) {
    DroneModel model;
    Frame(model, drone);
    for (int i = 0; i < 4; ++i) {
        Object* parent = rotorParents ? rotorParents[i] : nullptr;
        Propeller(model, drone, parent, i);
        Light(model, drone, i);
    }
    Head(model, drone, headParent);
    return model;
}

}  // namespace Velmara3D::Scenes
