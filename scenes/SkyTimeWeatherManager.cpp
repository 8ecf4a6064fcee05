// SPDX-License-Identifier: MIT
#include "scenes/SkyTimeWeatherManager.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/replication/NetworkIdentity.h"

namespace Velmara3D::Scenes {

namespace {

using engine::env::SkyState;

// The values a client cannot work out by running its own clock: everything
// but the reading of the running clock and the blend of a running transition.
bool SameSettings(const SkyState& a, const SkyState& b) {
    // Exact float comparison fits here: both sides are captures of the same model, so a setting
    // nobody touched compares equal.
    return a.simulating == b.simulating && a.dayCycleMinutes == b.dayCycleMinutes &&
           a.dayLengthFactor == b.dayLengthFactor && a.nightLengthFactor == b.nightLengthFactor &&
           a.weatherCurrent == b.weatherCurrent && a.weatherTarget == b.weatherTarget &&
           a.weatherTransitionSeconds == b.weatherTransitionSeconds;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference may be
// kept. It must not become empty: BuildSkyTimeWeather takes its first entry.
const std::vector<std::string>& MainSceneWeatherTypes() {
    static const std::vector<std::string> kTypes = {"Clear", "Cloudy", "Overcast", "Fog",
                                                    "Rain",  "Storm",  "Snow"};
    return kTypes;
}

// ------------------------------------------------------------------ the synced state

void SkyTimeWeatherManager::StateSync::WriteFull(engine::net::RecordWriter& w) const {
    const SkyState s = SkyState::Capture(sky_);
    // The order and types here must match the ReadFields call in ReadFull. The date parts are cast
    // to int32_t to fix their width on the wire.
    engine::net::WriteFields(w, static_cast<int32_t>(s.year), static_cast<int32_t>(s.month),
                             static_cast<int32_t>(s.day), s.hours, s.simulating, s.dayCycleMinutes,
                             s.dayLengthFactor, s.nightLengthFactor, s.weatherCurrent,
                             s.weatherTarget, s.weatherBlend, s.weatherTransitionSeconds);
}

bool SkyTimeWeatherManager::StateSync::ReadFull(engine::net::RecordReader& r) {
    // Fields are read into a local state and reach the model only after the whole record was read,
    // so a truncated record leaves the sky as it was.
    SkyState s;
    int32_t year = 0, month = 0, day = 0;
    if (!engine::net::ReadFields(r, year, month, day, s.hours, s.simulating, s.dayCycleMinutes,
                                 s.dayLengthFactor, s.nightLengthFactor, s.weatherCurrent,
                                 s.weatherTarget, s.weatherBlend, s.weatherTransitionSeconds))
        return false;
    s.year = year;
    s.month = month;
    s.day = day;
    if (!s.ApplyTo(sky_)) return r.Fail(engine::net::RecordError::ValueOutOfRange);
    return true;
}

// ------------------------------------------------------------------ the manager

SkyTimeWeatherManager::SkyTimeWeatherManager() { RegisterSync(state_); }

void SkyTimeWeatherManager::Awake() {
    Instance = this;
    sky_.SetHandlerErrorSink([](std::string_view what) {
        engine::Log::Error(std::string("[SkyTimeWeatherManager] A sky change handler failed: ") +
                           std::string(what));
    });
    timeChanged_ = sky_.Clock().TimeChanged.Subscribe([this](engine::env::TimeChangeCause cause) {
        // Only an explicit set raises the flag; the clock's ordinary running does not, or each
        // frame would count as a change to send.
        if (cause == engine::env::TimeChangeCause::Set) timeSet_ = true;
    });
}

void SkyTimeWeatherManager::Update() {
    const engine::Time& time = runtime().time();
    // The tick uses scaled game time, while publishing below counts real time, so slowing the game
    // does not stretch the resend interval. Ticking first means the state compared and sent is
    // this frame's.
    sky_.Tick(time.deltaTime);
    if (isServer()) {
        PublishState(time.unscaledDeltaTime);
    } else {
        timeSet_ = false;  // a client's sets come from the server's state
        sinceSent_ = 0;
    }
}

void SkyTimeWeatherManager::PublishState(double realDelta) {
    const SkyState now = SkyState::Capture(sky_);
    sinceSent_ += realDelta;
    // Covers both things a client carries on by itself: the clock, and a transition whose current
    // and target weather differ.
    const bool running = now.simulating || now.weatherCurrent != now.weatherTarget;
    const bool due = running && sinceSent_ >= kSkyResyncSeconds;
    // The flag is needed because SameSettings ignores date and hours: moving a stopped clock from
    // 8 to 12 would otherwise go unsent. With nothing running and nothing changed, no state is
    // sent however long it lasts.
    if (!timeSet_ && !due && SameSettings(now, lastSent_)) return;
    // Marks the state only; its contents are captured again from the model when WriteFull runs.
    state_.MarkChanged();
    lastSent_ = now;
    sinceSent_ = 0;
    timeSet_ = false;
}

void SkyTimeWeatherManager::OnDestroy() {
    // The handler captures `this`, so it is dropped before the manager goes away.
    timeChanged_.Reset();
    // Another manager may have taken over Instance in its Awake; that one must stay reachable.
    if (Instance == this) Instance = nullptr;
}

SkyTimeWeatherManager* BuildSkyTimeWeather(engine::Runtime& runtime) {
    engine::Object* obj = runtime.CreateObject("SkyTimeWeather");
    obj->AddComponent<engine::net::NetworkIdentity>()->sceneId = kSkyTimeWeatherSceneId;
    auto* manager = obj->AddComponent<SkyTimeWeatherManager>();
    std::vector<engine::env::WeatherType> types;
    for (const std::string& name : MainSceneWeatherTypes()) types.push_back({name});
    engine::env::WeatherSystem& weather = manager->sky().Weather();
    weather.SetTypes(types);
    // Needs the types set above. The scene opens in "Clear" at once, without a transition.
    weather.SetImmediately(types.front());
    return manager;
}

}  // namespace Velmara3D::Scenes
