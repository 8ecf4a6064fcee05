// SPDX-License-Identifier: MIT
#include "engine/character/CharacterLocomotion.h"

#include <algorithm>
#include <cmath>

#include "engine/character/CameraController.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::character {

using physics::CapsuleCollider;
using physics::PhysicsWorld;
using physics::RaycastHit;
using physics::Rigidbody;

namespace {

// Slopes a hair steeper than the limit still count (rounding of normals).
constexpr float kSlopeToleranceDegrees = 0.5f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kMinMove = 1e-5f;
// A heading that differs more than this from the last one written was
// written from outside.
constexpr float kExternalTurnDegrees = 0.01f;
// How far beyond and above an edge contact the face under it is probed
// (metres): past the rounding that collision margins give box edges.
constexpr float kEdgeProbeMetres = 0.05f;

Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

// ---- the eyes

Vector3 CharacterLocomotion::EyeLook::LookPosition() const {
    return c_.transform().position() + Vector3::Up() * c_.eyeHeight;
}

Vector3 CharacterLocomotion::EyeLook::LookDirection() const { return c_.transform().forward(); }

// ---- state

float CharacterLocomotion::horizontalSpeed() const { return Horizontal(velocity_).Magnitude(); }

bool CharacterLocomotion::held() const {
    Rigidbody* b = body();
    return b && b->isKinematic();
}

CapsuleCollider* CharacterLocomotion::capsule() const { return GetComponent<CapsuleCollider>(); }
Rigidbody* CharacterLocomotion::body() const { return GetComponent<Rigidbody>(); }

float CharacterLocomotion::yaw() const { return transform().eulerAngles().y; }

float CharacterLocomotion::ReferenceYaw() const {
    if (CameraController* cam = cameraController.get()) return cam->yaw();
    return yaw();
}

const LookSource& CharacterLocomotion::lookSource() const {
    if (CameraController* cam = cameraController.get()) return *cam;
    return eyes_;
}

Vector3 CharacterLocomotion::LookPosition() const { return lookSource().LookPosition(); }
Vector3 CharacterLocomotion::LookDirection() const { return lookSource().LookDirection(); }

void CharacterLocomotion::SetPositionAndYaw(Vector3 position, float yawDegrees) {
    SetPositionAndRotation(position, Quaternion::Euler(0, yawDegrees, 0));
}

void CharacterLocomotion::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    transform().SetPositionAndRotation(position, rotation);
    writtenYaw_ = yaw();
    verticalSpeed_ = 0;
    velocity_ = {};
    grounded_ = false;
    groundNormal_ = Vector3::Up();
    if (CameraController* cam = cameraController.get()) cam->SetYawPitch(yaw(), cam->pitch());
}

// ---- life

void CharacterLocomotion::Awake() {
    physics::DefineLayer(kCharacterLayer, kCharacterLayerName);
    object().SetLayer(kCharacterLayer);
    CapsuleCollider* c = capsule();
    if (!c) c = object().AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    c->SetCenter({0, height / 2, 0});
    Rigidbody* b = body();
    if (!b) b = object().AddComponent<Rigidbody>();
    b->SetDrivenByController(true);
    b->SetUseGravity(false);
    b->SetFreezeRotation(true);
    // A capsule or body that joined before the layer was set joins again on it.
    if (PhysicsWorld* w = c->world()) w->RebuildCollider(*c);
    if (PhysicsWorld* w = b->world()) w->BodyChanged(*b);
}

void CharacterLocomotion::OnEnable() {
    writtenYaw_ = yaw();
    verticalSpeed_ = 0;
    velocity_ = {};
    grounded_ = false;
    groundNormal_ = Vector3::Up();
}

void CharacterLocomotion::Update() {
    // In first-person view the body faces where the eyes look; a heading
    // written from outside (a restored state) turns the eyes instead.
    CameraController* cam = cameraController.get();
    if (!cam || !cam->firstPerson() || held()) return;
    FaceView(*cam);
}

void CharacterLocomotion::FaceView(CameraController& cam) {
    const float current = yaw();
    if (std::fabs(Mathf::DeltaAngle(current, writtenYaw_)) > kExternalTurnDegrees)
        cam.SetYawPitch(current, cam.pitch());
    SetHeading(cam.yaw());
}

void CharacterLocomotion::SetHeading(float yawDegrees) {
    transform().SetRotation(Quaternion::Euler(0, yawDegrees, 0));
    writtenYaw_ = yaw();
}

void CharacterLocomotion::FixedUpdate() {
    if (held() || !PhysicsWorld::Of(object())) {
        velocity_ = {};
        verticalSpeed_ = 0;
        return;
    }
    StepMovement(static_cast<float>(runtime().time().deltaTime));
}

// ---- abilities

bool CharacterLocomotion::TryStartAbility(Ability& a) {
    if (a.active_ || !a.isActiveAndEnabled() || !a.CanStartAbility()) return false;
    a.active_ = true;
    onAbilityStarted.Invoke(a);
    a.AbilityStarted();
    return true;
}

bool CharacterLocomotion::TryStopAbility(Ability& a) {
    if (!a.active_ || !a.CanStopAbility()) return false;
    a.active_ = false;
    onAbilityStopped.Invoke(a);
    a.AbilityStopped();
    return true;
}

CharacterLocomotion* Ability::locomotion() const {
    return gameObject() ? object().GetComponentInParent<CharacterLocomotion>(true) : nullptr;
}

void Ability::OnDisable() {
    if (!active_) return;
    active_ = false;
    if (CharacterLocomotion* l = locomotion()) l->onAbilityStopped.Invoke(*this);
    AbilityStopped();
}

// ---- movement

namespace {

// The capsule's casts for one step: against what the character collides
// with, never its own body, never triggers.
struct CapsuleCaster {
    PhysicsWorld& world;
    const CharacterLocomotion& c;
    physics::QueryFilter filter;

    CapsuleCaster(PhysicsWorld& w, const CharacterLocomotion& loco) : world(w), c(loco) {
        filter.layerMask = loco.collisionMask;
        filter.triggers = physics::QueryTriggerInteraction::Ignore;
        filter.ignoreBody = loco.body();
    }
    Vector3 Bottom(Vector3 feet) const { return feet + Vector3::Up() * c.radius; }
    Vector3 Top(Vector3 feet) const { return feet + Vector3::Up() * std::max(c.radius, c.height - c.radius); }
    std::optional<RaycastHit> Cast(Vector3 feet, Vector3 dir, float distance) const {
        return world.CapsuleCast(Bottom(feet), Top(feet), c.radius, dir, distance + c.skinWidth, filter);
    }
    bool Walkable(Vector3 normal) const {
        return Vector3::Angle(normal, Vector3::Up()) <= c.maxSlopeDegrees + kSlopeToleranceDegrees;
    }
    // The height of the walkable ground that a downward cast from `feet`
    // hit, or none when it is too steep: the swept contact when its normal is
    // walkable, else (the capsule touches an edge) the face just beyond the
    // contact, where a step's top is level and a steep slope stays steep.
    std::optional<float> GroundHeight(const RaycastHit& hit, Vector3 feet) const {
        if (Walkable(hit.normal)) return hit.point.y;
        const Vector3 toward = Horizontal(hit.point - feet).Normalized();
        const Vector3 probe = hit.point + toward * kEdgeProbeMetres + Vector3::Up() * kEdgeProbeMetres;
        auto face = world.Raycast(probe, Vector3::Down(), 3 * kEdgeProbeMetres, filter);
        if (!face || !Walkable(face->normal)) return std::nullopt;
        return face->point.y;
    }
    bool WalkableGround(const RaycastHit& hit, Vector3 feet) const { return GroundHeight(hit, feet).has_value(); }
};

// How a slide treats what it hits.
enum class SlideMode {
    Walk,   // climbs walkable slopes; steep surfaces are vertical walls
    Level,  // stays at its height; everything is a vertical wall
    Free,   // slides along the true surfaces (falling down steep ground)
};

// Moves along `delta`, sliding along what it hits. Sets `blocked` when
// something steep stopped part of the move.
Vector3 Slide(const CapsuleCaster& cast, Vector3 pos, Vector3 delta, SlideMode mode, bool* blocked) {
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = delta.Magnitude();
        if (len < kMinMove) break;
        const Vector3 dir = delta / len;
        auto hit = cast.Cast(pos, dir, len);
        if (!hit) {
            pos += delta;
            break;
        }
        const float travel = std::max(0.0f, hit->distance - cast.c.skinWidth);
        pos += dir * std::min(travel, len);
        const Vector3 rest = dir * std::max(0.0f, len - travel);
        Vector3 n = hit->normal;
        const bool steep = !cast.Walkable(n);
        if (steep && blocked) *blocked = true;
        if (mode == SlideMode::Level || (mode == SlideMode::Walk && steep)) {
            const Vector3 flat = Horizontal(n).Normalized();
            if (flat.SqrMagnitude() > 0) n = flat;
        }
        delta = Vector3::ProjectOnPlane(rest, n);
        if (mode == SlideMode::Level || (mode == SlideMode::Walk && steep)) delta.y = 0;
        if (mode == SlideMode::Walk) delta.y = std::max(0.0f, delta.y);
    }
    return pos;
}

}  // namespace

namespace {

// Out of anything that moved into the capsule (a door, a teleport).
Vector3 Depenetrate(const CapsuleCaster& cast, Vector3 pos) {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        auto pens = cast.world.CapsulePenetrations(cast.Bottom(pos), cast.Top(pos), cast.c.radius, cast.filter);
        if (pens.empty()) break;
        auto deepest = std::max_element(pens.begin(), pens.end(),
                                        [](const auto& a, const auto& b) { return a.depth < b.depth; });
        pos += deepest->direction * (deepest->depth + cast.c.skinWidth * 0.5f);
    }
    return pos;
}

// Walking: slide at the current height; where something steep blocks the
// way while on the ground, try stepping up onto it.
Vector3 Walk(const CapsuleCaster& cast, Vector3 pos, Vector3 delta, bool grounded) {
    const CharacterLocomotion& c = cast.c;
    bool blocked = false;
    const Vector3 plain = Slide(cast, pos, delta, SlideMode::Walk, &blocked);
    if (!grounded || !blocked) return plain;
    const auto up = cast.Cast(pos, Vector3::Up(), c.maxStepHeight + 2 * c.skinWidth);
    const float raise = up ? std::max(0.0f, up->distance - c.skinWidth) : c.maxStepHeight + 2 * c.skinWidth;
    Vector3 stepped = Slide(cast, pos + Vector3::Up() * raise, delta, SlideMode::Level, nullptr);
    const auto down = cast.Cast(stepped, Vector3::Down(), raise + c.skinWidth);
    const auto top = down ? cast.GroundHeight(*down, stepped) : std::nullopt;
    if (!top) return plain;
    stepped.y -= std::max(0.0f, down->distance - c.skinWidth);
    // What was stepped onto is no higher than a step, and the step got further.
    const bool lowEnough = *top - pos.y <= c.maxStepHeight + c.skinWidth &&
                           stepped.y - pos.y <= c.maxStepHeight + c.skinWidth;
    const bool further = Horizontal(stepped - pos).Magnitude() > Horizontal(plain - pos).Magnitude() + kMinMove;
    return lowEnough && further ? stepped : plain;
}

// Falling or rising by `verticalSpeed` for `dt`; a landing or a ceiling
// ends the vertical speed, steep ground is slid down.
Vector3 FallOrRise(const CapsuleCaster& cast, Vector3 pos, float& verticalSpeed, float dt) {
    const float dy = verticalSpeed * dt;
    if (std::fabs(dy) <= kMinMove) return pos;
    const Vector3 dir = dy > 0 ? Vector3::Up() : Vector3::Down();
    const auto hit = cast.Cast(pos, dir, std::fabs(dy));
    if (!hit) return pos + Vector3{0, dy, 0};
    const float travel = std::min(std::max(0.0f, hit->distance - cast.c.skinWidth), std::fabs(dy));
    const Vector3 from = pos;
    pos += dir * travel;
    if (dy > 0 || cast.WalkableGround(*hit, from)) {
        verticalSpeed = 0;
        return pos;
    }
    const Vector3 rest = dir * (std::fabs(dy) - travel);
    return Slide(cast, pos, Vector3::ProjectOnPlane(rest, hit->normal), SlideMode::Free, nullptr);
}

struct GroundContact {
    bool grounded = false;
    Vector3 normal{0, 1, 0};
};

// Snaps down onto walkable ground: a step's height while walking on the
// ground (down stairs and slopes), a skin's width otherwise.
Vector3 SnapToGround(const CapsuleCaster& cast, Vector3 pos, bool wasGrounded, float& verticalSpeed,
                     GroundContact& out) {
    out = {};
    if (verticalSpeed > 0) return pos;
    const CharacterLocomotion& c = cast.c;
    const float reach = wasGrounded ? c.maxStepHeight : 2 * c.skinWidth;
    const auto ground = cast.Cast(pos, Vector3::Down(), reach + c.skinWidth);
    if (!ground || !cast.WalkableGround(*ground, pos)) return pos;
    out.grounded = true;
    out.normal = cast.Walkable(ground->normal) ? ground->normal : Vector3::Up();
    verticalSpeed = 0;
    return pos - Vector3{0, std::max(0.0f, ground->distance - c.skinWidth), 0};
}

}  // namespace

void CharacterLocomotion::StepMovement(float dt) {
    PhysicsWorld* world = PhysicsWorld::Of(object());
    if (!world || dt <= 0) return;
    const CapsuleCaster cast(*world, *this);
    const Vector3 start = transform().position();
    Vector3 pos = Depenetrate(cast, start);

    Vector2 in = rawInputVector;
    if (in.Magnitude() > 1) in = in.Normalized();
    const Vector3 wish =
        Quaternion::Euler(0, ReferenceYaw(), 0) * Vector3{in.x, 0, in.y} * (walkSpeed * speedMultiplier);
    if (grounded_ && verticalSpeed_ <= 0)
        verticalSpeed_ = 0;
    else
        verticalSpeed_ = std::max(verticalSpeed_ + world->gravity().y * dt, -kMaxFallSpeedMetresPerSecond);

    const Vector3 delta = wish * dt;
    if (delta.Magnitude() > kMinMove) pos = Walk(cast, pos, delta, grounded_);
    pos = FallOrRise(cast, pos, verticalSpeed_, dt);
    const bool wasGrounded = grounded_;
    GroundContact ground;
    pos = SnapToGround(cast, pos, wasGrounded, verticalSpeed_, ground);
    grounded_ = ground.grounded;
    groundNormal_ = ground.normal;

    velocity_ = (pos - start) / dt;
    transform().SetPosition(pos);
    FaceMovement(Horizontal(wish), dt);
    if (grounded_ != wasGrounded) onGrounded.Invoke(grounded_);
}

void CharacterLocomotion::FaceMovement(Vector3 direction, float dt) {
    CameraController* cam = cameraController.get();
    // Without a view the heading is the input's frame: it does not turn.
    if (!cam) return;
    if (cam->firstPerson()) {
        FaceView(*cam);
        return;
    }
    if (direction.SqrMagnitude() < 1e-8f) return;
    const float target = std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
    const float current = yaw();
    float diff = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    const float stepDeg = turnSpeed * dt;
    diff = std::clamp(diff, -stepDeg, stepDeg);
    SetHeading(current + diff);
}

void CharacterLocomotion::Launch(float speed) {
    if (held() || speed <= 0) return;
    verticalSpeed_ = std::max(verticalSpeed_, speed);
    if (!grounded_) return;
    grounded_ = false;
    onGrounded.Invoke(false);
}

Vector3 CharacterLocomotion::Move(Vector3 displacement) {
    PhysicsWorld* world = PhysicsWorld::Of(object());
    if (!world) return {};
    const CapsuleCaster cast(*world, *this);
    const Vector3 start = transform().position();
    const Vector3 end = Slide(cast, start, displacement, SlideMode::Free, nullptr);
    transform().SetPosition(end);
    return end - start;
}

}  // namespace engine::character
