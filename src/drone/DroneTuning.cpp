// SPDX-License-Identifier: MIT
#include "src/drone/DroneTuning.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"

namespace Tolvik::VavodIdudazore {

namespace {

// Sets the gains only; whatever else the Pid holds is left alone.
void Apply(const PidGains& g, Pid& p) {
    p.kp = g.kp;
    p.ki = g.ki;
    p.kd = g.kd;
    p.kdd = g.kdd;
    p.maxI = g.maxI;
    p.angle = g.angle;
}

// The same copy for the two-dimensional controller; a new gain has to be added to both overloads.
void Apply(const PidGains& g, Pid2D& p) {
    p.kp = g.kp;
    p.ki = g.ki;
    p.kd = g.kd;
    p.kdd = g.kdd;
    p.maxI = g.maxI;
    p.angle = g.angle;
}

// A scalar value with the rule it must meet; `rule` is the text of the
// error when it does not.
struct ScalarField {
    const char* name;
    // A pointer to member lets one table row both read the value when checking and write it when
    // loading.
    float DroneTuning::*member;
    std::function<bool(float)> ok;
    const char* rule;
};

// The isfinite test is needed beside the comparisons below, because infinity would pass `v > 0`.
bool Finite(float v) { return std::isfinite(v); }
bool Positive(float v) { return std::isfinite(v) && v > 0; }
bool NotNegative(float v) { return std::isfinite(v) && v >= 0; }

// The one list of plain float values, used by ValidateDroneTuning to check and by LoadDroneTuning
// to match JSON keys, so `name` is also the key in the file. A new float needs a row here, or the
// loader reports its key as unknown; flowBuffer and the vectors are handled separately. The table
// is built on the first call and shared after that.
const std::vector<ScalarField>& ScalarFields() {
    static const std::vector<ScalarField> fields = {
        {"mass", &DroneTuning::mass, Positive, "must be above 0"},
        {"drag", &DroneTuning::drag, NotNegative, "must be 0 or more"},
        {"angularDrag", &DroneTuning::angularDrag, NotNegative, "must be 0 or more"},
        {"armOffset", &DroneTuning::armOffset, Positive, "must be above 0"},
        {"rotorMaxForce", &DroneTuning::rotorMaxForce, NotNegative, "must be 0 or more"},
        {"rotorFollowSpeed", &DroneTuning::rotorFollowSpeed, [](float v) { return std::isfinite(v) && v > 0 && v <= 1; },
         "must be above 0 and at most 1"},
        {"maxHorizontalAngle", &DroneTuning::maxHorizontalAngle, [](float v) { return std::isfinite(v) && v > 0 && v < 90; },
         "must be above 0 and below 90"},
        {"verticalStopThrottle", &DroneTuning::verticalStopThrottle, Finite, "must be a number"},
        {"deadArea", &DroneTuning::deadArea, Finite, "must be a number"},
        {"minAltitudeInput", &DroneTuning::minAltitudeInput, Finite, "must be a number"},
        {"maxAltitudeInput", &DroneTuning::maxAltitudeInput, Finite, "must be a number"},
        {"targetHeightAcc", &DroneTuning::targetHeightAcc, Finite, "must be a number"},
        {"assistantHoveringVelocityThreshold", &DroneTuning::assistantHoveringVelocityThreshold, NotNegative,
         "must be 0 or more"},
        {"hoveringPositionAcceleration", &DroneTuning::hoveringPositionAcceleration, NotNegative, "must be 0 or more"},
        {"horizontalSmoothTime", &DroneTuning::horizontalSmoothTime, NotNegative, "must be 0 or more"},
        {"heightLimit", &DroneTuning::heightLimit, Finite, "must be a number"},
        {"barometerAltitudePrecision", &DroneTuning::barometerAltitudePrecision, Finite, "must be a number"},
        {"gustMax", &DroneTuning::gustMax, NotNegative, "must be 0 or more"},
        {"batteryFullPower", &DroneTuning::batteryFullPower, Positive, "must be above 0 (the charge is divided by it)"},
        {"rotorBatteryConsumption", &DroneTuning::rotorBatteryConsumption, NotNegative, "must be 0 or more"},
        {"minFlow", &DroneTuning::minFlow, NotNegative, "must be 0 or more"},
        {"lightEmission", &DroneTuning::lightEmission, NotNegative, "must be 0 or more"},
    };
    return fields;
}

struct GainsField {
    const char* name;
    PidGains DroneTuning::*member;
};

// The same idea for the gain sets: one row makes a set both checked and loadable. Copying it into
// the controller still needs its own line in ApplyTo.
const std::vector<GainsField>& GainsFields() {
    static const std::vector<GainsField> fields = {
        {"pidAngleToAngularVelocity", &DroneTuning::pidAngleToAngularVelocity},
        {"pidAngularVelocityToAcceleration", &DroneTuning::pidAngularVelocityToAcceleration},
        {"pidHeight1", &DroneTuning::pidHeight1},
        {"pidHeight2", &DroneTuning::pidHeight2},
        {"pidRudder", &DroneTuning::pidRudder},
        {"pidGV", &DroneTuning::pidGV},
        {"hoveringPid2D1", &DroneTuning::hoveringPid2D1},
        {"hoveringPid2D2", &DroneTuning::hoveringPid2D2},
        {"pidGpsP", &DroneTuning::pidGpsP},
        {"heightSetPid", &DroneTuning::heightSetPid},
        {"horizontalVelocityPid", &DroneTuning::horizontalVelocityPid},
        {"directionSetPid", &DroneTuning::directionSetPid},
    };
    return fields;
}

// `angle` is a flag and has no range to check. The gains may be negative; only maxI may not.
bool GainsUsable(const PidGains& g) {
    return Finite(g.kp) && Finite(g.ki) && Finite(g.kd) && Finite(g.kdd) && NotNegative(g.maxI);
}

// Holds the rules that span several numbers and so do not fit a row of ScalarFields. It only
// reports; LoadDroneTuning does the resetting.
void CheckVectors(const DroneTuning& t, std::vector<std::string>& errors) {
    auto finite3 = [](engine::Vector3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); };
    // The finite test comes first because a NaN side would slip through `<= 0`, which is false for
    // NaN.
    if (!finite3(t.bodySize) || t.bodySize.x <= 0 || t.bodySize.y <= 0 || t.bodySize.z <= 0)
        errors.push_back("bodySize: every side must be above 0");
    if (!finite3(t.wind)) errors.push_back("wind: must be numbers");
    // Equal limits are accepted, and y is checked for being finite but not for order.
    if (!finite3(t.positionLimitMin) || !finite3(t.positionLimitMax) || t.positionLimitMin.x > t.positionLimitMax.x ||
        t.positionLimitMin.z > t.positionLimitMax.z)
        errors.push_back("positionLimitMin, positionLimitMax: must be numbers with min at most max in x and z");
    if (t.flowBuffer < 1) errors.push_back("flowBuffer: must be 1 or more (the drain is averaged over it)");
    // Equal values pass. A NaN compares false here and is reported through ScalarFields instead.
    if (t.minAltitudeInput > t.maxAltitudeInput)
        errors.push_back("minAltitudeInput, maxAltitudeInput: min must be at most max");
}

}  // namespace

// Covers the flight controller's share of the tuning. Mass, drag, rotor, gust, sensor and light
// values are handed out by AddDroneFlight.
void DroneTuning::ApplyTo(DroneController& c) const {
    c.maxHorizontalAngle = maxHorizontalAngle;
    c.verticalStopThrottle = verticalStopThrottle;
    c.deadArea = deadArea;
    c.minAltitudeInput = minAltitudeInput;
    c.maxAltitudeInput = maxAltitudeInput;
    c.targetHeightAcc = targetHeightAcc;
    c.assistantHoveringVelocityThreshold = assistantHoveringVelocityThreshold;
    c.hoveringPositionAcceleration = hoveringPositionAcceleration;
    c.horizontalSmoothTime = horizontalSmoothTime;
    Apply(pidAngleToAngularVelocity, c.pidAngleToAngularVelocity);
    Apply(pidAngularVelocityToAcceleration, c.pidAngularVelocityToAcceleration);
    Apply(pidHeight1, c.pidHeight1);
    Apply(pidHeight2, c.pidHeight2);
    Apply(pidRudder, c.pidRudder);
    Apply(pidGV, c.pidGV);
    Apply(hoveringPid2D1, c.hoveringPid2D1);
    Apply(hoveringPid2D2, c.hoveringPid2D2);
    Apply(pidGpsP, c.pidGpsP);
    Apply(heightSetPid, c.heightSetPid);
    Apply(horizontalVelocityPid, c.horizontalVelocityPid);
    Apply(directionSetPid, c.directionSetPid);
    c.heightLimit = heightLimit;
    c.positionLimitMin = positionLimitMin;
    c.positionLimitMax = positionLimitMax;
}

void DroneTuning::ApplyTo(DroneAdvancedController& a) const {
    a.batteryFullPower = batteryFullPower;
    // Starts the drone on a full battery, so applying a tuning again in flight would recharge it.
    a.currentBatteryPower = batteryFullPower;
    a.rotorBatteryConsumption = rotorBatteryConsumption;
    a.minFlow = minFlow;
    a.flowBuffer = flowBuffer;
    // Clears the drain history to zeros. The guard keeps at least one slot and stops a negative
    // count from becoming a huge size in the cast.
    a.flowBufferList.assign(static_cast<size_t>(flowBuffer > 0 ? flowBuffer : 1), 0.0f);
}

// Gathers every broken rule rather than stopping at the first, and changes nothing; an empty
// result means that all of them hold.
std::vector<std::string> ValidateDroneTuning(const DroneTuning& t) {
    std::vector<std::string> errors;
    for (const auto& f : ScalarFields())
        if (!f.ok(t.*f.member)) errors.push_back(std::string(f.name) + ": " + f.rule);
    for (const auto& g : GainsFields())
        if (!GainsUsable(t.*g.member)) errors.push_back(std::string(g.name) + ": gains must be numbers and maxI 0 or more");
    CheckVectors(t, errors);
    return errors;
}

// Starts from the built-in values and overwrites only what the text gives in good form, so a
// partial file is fine and one bad entry does not cost the others. Messages are appended to
// `errors`, which is not cleared first.
DroneTuning LoadDroneTuning(const std::string& text, std::vector<std::string>& errors) {
    const DroneTuning defaults;
    DroneTuning t;
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // caught by the next test.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back("the drone tuning is not a JSON object; the built-in values are used");
        return t;
    }
    // Leaves `out` alone when the value is not a number, and a numeric string such as "5" does not
    // count as one.
    auto number = [](const nlohmann::json& v, float& out) {
        if (!v.is_number()) return false;
        out = v.get<float>();
        return true;
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        // Set by whichever group below recognises the key; if none does, the key is reported at
        // the end of the pass.
        bool known = false;
        for (const auto& f : ScalarFields()) {
            if (key != f.name) continue;
            known = true;
            // Read into a local first, so a refused value never reaches `t`.
            float x = 0;
            if (!number(v, x) || !f.ok(x))
                errors.push_back(key + ": " + f.rule + "; the built-in value is used");
            else
                t.*f.member = x;
        }
        for (const auto& g : GainsFields()) {
            if (key != g.name) continue;
            known = true;
            // Starting from the built-in set lets the file name just some gains: {"kp": 2} changes
            // kp and keeps the rest. The set is taken whole or not at all, so {"kp": 2, "ki": "x"}
            // leaves kp at its built-in value too.
            PidGains gains = defaults.*g.member;
            bool ok = v.is_object();
            if (ok) {
                for (auto [name, slot] : {std::pair{"kp", &gains.kp}, std::pair{"ki", &gains.ki}, std::pair{"kd", &gains.kd},
                                          std::pair{"kdd", &gains.kdd}, std::pair{"maxI", &gains.maxI}})
                    if (v.contains(name) && !number(v[name], *slot)) ok = false;
                if (v.contains("angle")) {
                    // Only true or false is accepted; 0 and 1 are refused and drop the whole set.
                    if (v["angle"].is_boolean())
                        gains.angle = v["angle"].get<bool>();
                    else
                        ok = false;
                }
            }
            if (!ok || !GainsUsable(gains))
                errors.push_back(key + ": gains must be numbers and maxI 0 or more; the built-in values are used");
            else
                t.*g.member = gains;
        }
        // A number written as 20.0 is refused because the parser stores it as floating point. The
        // range is tested on a long long, so a value too big for int is not cut down before the
        // test. The upper bound also limits memory, since ApplyTo allocates one slot per unit.
        if (key == "flowBuffer") {
            known = true;
            if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 100000)
                errors.push_back("flowBuffer: must be a whole number from 1 to 100000; the built-in value is used");
            else
                t.flowBuffer = v.get<int>();
        }
        // Does nothing unless the current key is `name`, so the calls below can simply be listed.
        // It checks the shape only; sizes and order are judged after the loop.
        auto vector = [&](const char* name, engine::Vector3& out) {
            if (key != name) return;
            known = true;
            engine::Vector3 r;
            if (!v.is_array() || v.size() != 3 || !number(v[0], r.x) || !number(v[1], r.y) || !number(v[2], r.z))
                errors.push_back(key + ": must be three numbers; the built-in value is used");
            else
                out = r;
        };
        vector("bodySize", t.bodySize);
        vector("wind", t.wind);
        vector("positionLimitMin", t.positionLimitMin);
        vector("positionLimitMax", t.positionLimitMax);
        if (!known) errors.push_back(key + ": not a drone tuning value; ignored");
    }
    // Rules that tie values together: the offending ones go back to the built-in values.
    std::vector<std::string> late;
    // This has to wait until all keys are read: a min and its max may come in either order, and
    // comparing them midway could test a file value against a built-in one that is about to be
    // replaced.
    CheckVectors(t, late);
    if (!late.empty()) {
        for (auto& e : late) errors.push_back(e + "; the built-in values are used");
        // Each group is tested again so that only the broken one is reset. One isfinite on the sum
        // is enough to catch a NaN or infinite side, since either carries through the addition.
        if (t.bodySize.x <= 0 || t.bodySize.y <= 0 || t.bodySize.z <= 0 || !std::isfinite(t.bodySize.x + t.bodySize.y + t.bodySize.z))
            t.bodySize = defaults.bodySize;
        if (!(t.positionLimitMin.x <= t.positionLimitMax.x && t.positionLimitMin.z <= t.positionLimitMax.z)) {
            // Both limits go back together, because mixing sources could leave them reversed
            // again: a built-in min of -100, say, beside a file max of -200.
            t.positionLimitMin = defaults.positionLimitMin;
            t.positionLimitMax = defaults.positionLimitMax;
        }
        // This can happen with a single key in the file: a minAltitudeInput that is fine by itself
        // may lie above the built-in maximum. Both then return to the built-in pair.
        if (t.minAltitudeInput > t.maxAltitudeInput) {
            t.minAltitudeInput = defaults.minAltitudeInput;
            t.maxAltitudeInput = defaults.maxAltitudeInput;
        }
    }
    return t;
}

// Edits to the file after the first call have no effect until the program restarts.
DroneTuning LoadDroneTuningAsset() {
    // Read and judged once per program: every drone spawned later flies by
    // the same values, and a refused value is reported once, not per drone.
    static const DroneTuning loaded = [] {
        const auto text = engine::ReadFile(engine::Application::AssetPath("drone/DroneTuning.json"));
        // A file that cannot be read is not reported as an error; the drone flies on the built-in
        // values.
        if (!text) return DroneTuning{};
        std::vector<std::string> errors;
        DroneTuning t = LoadDroneTuning(*text, errors);
        for (const auto& e : errors) engine::Log::Error("[DroneTuning] " + e);
        return t;
    }();
    // Returned by value, so a caller may adjust its copy without changing what later drones get.
    return loaded;
}

}  // namespace Tolvik::VavodIdudazore
