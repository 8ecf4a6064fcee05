// SPDX-License-Identifier: MIT
#include "src/drone/DroneFlight.h"

#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/replication/BodySync.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/DroneLights.h"
#include "src/drone/DroneSensor.h"
#include "src/drone/Gimbal.h"
#include "src/drone/MotorCrash.h"
#include "src/drone/RandomForce.h"
#include "src/drone/RigidbodyDroneBody.h"
#include "src/drone/Rotor.h"

namespace Tolvik::VavodIdudazore {

namespace {

// The guard around each propeller, about the blades' reach. The rotors sit
// above the body so that the guards clear flat ground by 4 cm when the drone
// rests on it (more than the physics world's contact margin); a wall, a roof
// edge or a tilted landing touches them.
constexpr float kRotorGuardRadius = 0.09f;
// The guard sphere is centred on the rotor, so its lowest point sits at 0.08 - 0.09 = -0.01, 1 cm
// below the drone's origin. The clearance over flat ground is therefore half of bodySize.y less 1
// cm, and changing either constant or the body height moves it.
constexpr float kRotorHeight = 0.08f;

// A looping on/off curve: each key's value holds until the next key.
engine::AnimationCurve StepCurve(std::initializer_list<std::pair<float, float>> keys) {
    // Infinite tangents are what hold a key's value flat; with finite ones the curve would ramp
    // between keys, and the 0.5 threshold in DroneLights::Colors would switch part-way up the ramp
    // instead of at the key.
    constexpr float kStep = std::numeric_limits<float>::infinity();
    std::vector<engine::Keyframe> frames;
    for (auto [t, v] : keys) frames.push_back({t, v, kStep, kStep});
    engine::AnimationCurve c(std::move(frames));
    // The time fed to these curves grows without bound, so the wrap is what repeats the pattern;
    // its period is the span from the first key to the last.
    c.preWrapMode = engine::WrapMode::Loop;
    c.postWrapMode = engine::WrapMode::Loop;
    return c;
}

// Looks at direct children only and returns the first match in child order, or null.
engine::Object* Child(engine::Object& parent, const std::string& name) {
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->name() == name) return parent.GetChild(i);
    return nullptr;
}

}  // namespace

// The four offsets cancel out in x and z, so equal thrust on all rotors gives no turning moment
// about the origin. With an armOffset of 0.2, rotor 0 sits at (-0.2, 0.08, 0.2). Any index other
// than 0, 1 or 2 gives the rear-right position.
engine::Vector3 RotorOffset(const DroneTuning& t, int index) {
    const float a = t.armOffset;
    switch (index) {
        case 0: return {-a, kRotorHeight, a};
        case 1: return {a, kRotorHeight, a};
        case 2: return {-a, kRotorHeight, -a};
        default: return {a, kRotorHeight, -a};
    }
}

// Adds every part unconditionally, so call it once per drone; a second call would add a second
// set. The child names and the rotor indices chosen here are what FindDroneFlight later searches
// for, so the two functions must change together.
DroneFlightParts AddDroneFlight(engine::Object& drone, const DroneTuning& tuning, std::shared_ptr<DroneBody> body) {
    DroneFlightParts p;
    if (!body) {
        auto* rb = drone.AddComponent<engine::physics::Rigidbody>();
        rb->SetMass(tuning.mass);
        rb->SetDrag(tuning.drag);
        rb->SetAngularDrag(tuning.angularDrag);
        // Pins the centre of mass to the origin, the point the rotor offsets are symmetric about.
        // Off that point, equal rotor forces would tip the drone.
        rb->SetCenterOfMass({});
        drone.AddComponent<engine::physics::BoxCollider>()->SetSize(tuning.bodySize);
        p.rigidbody = rb;
        body = std::make_shared<RigidbodyDroneBody>(rb);
    }
    // From here on the parts see only the DroneBody interface, so the wiring is the same for a
    // given body and for the Rigidbody made above. Sensor, controller, gusts and rotors share this
    // one instance.
    p.body = body;

    p.sensor = drone.AddComponent<DroneSensor>();
    p.sensor->body = body;
    p.sensor->barometerAltitudePrecision = tuning.barometerAltitudePrecision;
    // r is -1 or 0: the reading is the height or the height less the precision.
    p.sensor->barometerAltitudePrecisionScattering = engine::AnimationCurve::Linear(-1, -1, 0, 0);

    // The two controllers refer to each other, so both are added before either reference is filled
    // in.
    p.advanced = drone.AddComponent<DroneAdvancedController>();
    p.controller = drone.AddComponent<DroneController>();
    p.advanced->basicController = engine::Ref<DroneController>(p.controller);
    // Copies the values, so later changes to `tuning` do not reach this drone. For the advanced
    // controller this also fills the battery.
    tuning.ApplyTo(*p.advanced);
    tuning.ApplyTo(*p.controller);
    p.controller->_rigidbody = body;
    p.controller->sensors = engine::Ref<DroneSensor>(p.sensor);
    p.controller->advancedDroneController = engine::Ref<DroneAdvancedController>(p.advanced);

    p.randomForce = drone.AddComponent<RandomForce>();
    p.randomForce->_rigidbody = body;
    p.randomForce->tempMax = tuning.gustMax;
    p.randomForce->wind = tuning.wind;

    p.gimbal = drone.AddComponent<Gimbal>();
    p.gimbal->controller = engine::Ref<DroneController>(p.controller);
    p.advanced->gimbal = engine::Ref<Gimbal>(p.gimbal);
    engine::Object* head = engine::Object::Create("GimbalHead", &drone);
    // Hangs the head 4 cm under the body's lower face and towards the nose. A body 0.1 high and
    // 0.4 long puts it at y = -0.05 - 0.04 = -0.09 and z = 0.12.
    head->transform().SetLocalPosition({0, -tuning.bodySize.y * 0.5f - 0.04f, tuning.bodySize.z * 0.3f});
    engine::Object* partZ = engine::Object::Create("PartZ", head);
    // PartY hangs under PartZ and so turns with it, while MainPart is attached straight to the
    // head and follows neither.
    engine::Object* partY = engine::Object::Create("PartY", partZ);
    engine::Object* main = engine::Object::Create("MainPart", head);
    p.gimbal->partZ = engine::Ref<engine::Object>(partZ);
    p.gimbal->partY = engine::Ref<engine::Object>(partY);
    p.gimbal->mainPart = engine::Ref<engine::Object>(main);

    p.lights = drone.AddComponent<DroneLights>();
    p.lights->controller = engine::Ref<DroneController>(p.controller);
    p.lights->advancedController = engine::Ref<DroneAdvancedController>(p.advanced);
    p.lights->emission = tuning.lightEmission;
    // Slow blink: 0.5 s on, 0.5 s off; double blink: two short flashes a second.
    p.lights->slowFlicking = StepCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    // The last key sets the loop length: without it the pattern would repeat every 0.3 s. At 1.25
    // s the time wraps to 0.25, inside the second flash.
    p.lights->doubleFlicking = StepCurve({{0, 1}, {0.1f, 0}, {0.2f, 1}, {0.3f, 0}, {1, 0}});

    // The same index picks the position, the child's name and the slot in both the parts and the
    // controller, so slot i is the same arm everywhere.
    for (int i = 0; i < 4; ++i) {
        engine::Object* ro = engine::Object::Create("Rotor" + std::to_string(i), &drone);
        ro->transform().SetLocalPosition(RotorOffset(tuning, i));
        auto* r = ro->AddComponent<Rotor>();
        r->target = body;
        r->maxForce = tuning.rotorMaxForce;
        r->followSpeed = tuning.rotorFollowSpeed;
        r->rotateDir = {0, 1, 0};
        r->rotorDir = {0, 1, 0};
        r->shadowDir = {0, 1, 0};
        p.rotors[static_cast<size_t>(i)] = r;
        p.controller->rotors[static_cast<size_t>(i)] = engine::Ref<Rotor>(r);

        engine::Object* guard = engine::Object::Create("Guard", ro);
        auto* trigger = guard->AddComponent<engine::physics::SphereCollider>();
        trigger->SetRadius(kRotorGuardRadius);
        // A trigger reports overlaps without contact forces, so a guard touching a wall does not
        // push the drone away.
        trigger->SetTrigger(true);
        auto* crash = guard->AddComponent<MotorCrash>();
        crash->targetRotor = engine::Ref<Rotor>(r);
        crash->droneRoot = engine::Ref<engine::Object>(&drone);
        p.crashes[static_cast<size_t>(i)] = crash;
    }
    // Other peers see the drone through the owner's samples, tilt included.
    p.bodySync = drone.AddComponent<engine::net::BodySync>();
    p.bodySync->fullRotation = true;
    return p;
}

// Rebuilds the struct from component types and child names.
DroneFlightParts FindDroneFlight(engine::Object& drone) {
    DroneFlightParts p;
    p.controller = drone.GetComponent<DroneController>();
    p.advanced = drone.GetComponent<DroneAdvancedController>();
    p.sensor = drone.GetComponent<DroneSensor>();
    p.gimbal = drone.GetComponent<Gimbal>();
    p.randomForce = drone.GetComponent<RandomForce>();
    p.lights = drone.GetComponent<DroneLights>();
    p.rigidbody = drone.GetComponent<engine::physics::Rigidbody>();
    p.bodySync = drone.GetComponent<engine::net::BodySync>();
    // The body is not a component, so it can only be reached through the controller. This also
    // works for a drone built with a given body, where `rigidbody` stays null.
    if (p.controller) p.body = p.controller->_rigidbody;
    for (int i = 0; i < 4; ++i) {
        engine::Object* ro = Child(drone, "Rotor" + std::to_string(i));
        // A missing rotor leaves its own slots null and the others keep their index.
        if (!ro) continue;
        p.rotors[static_cast<size_t>(i)] = ro->GetComponent<Rotor>();
        if (engine::Object* guard = Child(*ro, "Guard")) p.crashes[static_cast<size_t>(i)] = guard->GetComponent<MotorCrash>();
    }
    return p;
}

void MakeDroneReplica(engine::Object& drone) {
    DroneFlightParts p = FindDroneFlight(drone);
    if (p.rigidbody) {
        // The speeds are cleared before the switch, so no leftover motion is carried into the
        // kinematic state.
        p.rigidbody->SetVelocity({});
        p.rigidbody->SetAngularVelocity({});
        p.rigidbody->SetKinematic(true);
    }
    if (p.controller) {
        // Point control is ended while the controller is still enabled.
        p.controller->StopPointControl();
        p.controller->SetEnabled(false);
    }
    if (p.advanced) p.advanced->SetEnabled(false);
    if (p.randomForce) p.randomForce->SetEnabled(false);
    if (p.sensor) p.sensor->SetEnabled(false);
}

}  // namespace Tolvik::VavodIdudazore
