// SPDX-License-Identifier: MIT
#pragma once
// Owns the scene's sky, time and weather model, ticks it once per frame with
// the frame's game-time delta, and keeps every client's sky in step with the
// room's server. Windows, add-ons, the server's clock driver and the status
// report reach the model through `Instance` or the component on the scene's
// "SkyTimeWeather" object.
//
// Keeping in step: the manager is a networked component on a scene-placed
// networked object (kSkyTimeWeatherSceneId). Its one synced value is the
// model's whole state (engine::env::SkyState), always written from the live
// model, so a late joiner's spawn carries the state of that moment. The server
// (a dedicated server or a host) sends it at the end of a frame in which the
// date or time was set, the clock's simulation, cycle or length factors
// changed, or the weather changed, and every kSkyResyncSeconds of real time
// while the clock or a weather transition runs. A client takes every state it
// receives and runs its clock and weather on by itself in between. A state
// with a value the model refuses (a date that does not exist, a factor of 0)
// changes nothing and is logged by the network layer as malformed.
//
// Wire form of the state (a struct record, fields in this order): year,
// month, day (int), hours (double), simulating (bool), dayCycleMinutes,
// dayLengthFactor, nightLengthFactor (float), weatherCurrent, weatherTarget
// (string), weatherBlend, weatherTransitionSeconds (float).
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/env/SkyState.h"
#include "engine/env/SkyTimeWeather.h"
#include "engine/env/Subscription.h"
#include "engine/replication/NetworkBehaviour.h"

namespace Velmara3D::Scenes {

// Scene id of the sky's networked object, the same on every peer.
inline constexpr uint64_t kSkyTimeWeatherSceneId = 0x536B795469576561;  // "SkyTiWea"
// Real seconds between two states sent while the clock runs; corrects the
// small drift of each client's own clock (frame times differ between peers).
inline constexpr double kSkyResyncSeconds = 5;

// The main scene's weather types, in the order the weather window lists them.
const std::vector<std::string>& MainSceneWeatherTypes();

class SkyTimeWeatherManager : public engine::net::NetworkBehaviour {
  public:
    static inline SkyTimeWeatherManager* Instance = nullptr;

    SkyTimeWeatherManager();

    engine::env::SkyTimeWeather& sky() { return sky_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The model's state as one synced value, read from and written to the
    // model itself rather than a stored copy.
    class StateSync : public engine::net::SyncObject {
      public:
        explicit StateSync(engine::env::SkyTimeWeather& sky) : sky_(sky) {}
        void MarkChanged() { MarkDirty(); }
        void WriteFull(engine::net::RecordWriter& w) const override;
        bool ReadFull(engine::net::RecordReader& r) override;
        void WriteDelta(engine::net::RecordWriter& w) const override { WriteFull(w); }
        bool ReadDelta(engine::net::RecordReader& r) override { return ReadFull(r); }

      private:
        engine::env::SkyTimeWeather& sky_;
    };

    // Server: marks the state for sending when it changed or is due again.
    void PublishState(double realDelta);

    engine::env::SkyTimeWeather sky_;
    StateSync state_{sky_};
    engine::env::SkyState lastSent_;
    double sinceSent_ = 0;
    bool timeSet_ = false;  // a setter moved the date or time since the last send
    engine::env::Subscription timeChanged_;
};

// Creates the scene's "SkyTimeWeather" object: its networked identity, the
// manager, and the main scene's weather types with the first one in place.
SkyTimeWeatherManager* BuildSkyTimeWeather(engine::Runtime& runtime);

}  // namespace Velmara3D::Scenes
