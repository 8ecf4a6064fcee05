// SPDX-License-Identifier: MIT
#pragma once
// The runtime's input system, run at the Input stage of every frame:
// BeginFrame(real time), then the feeders (the platform's event pump,
// automation scripts), then the injections queued for this frame, then
// Update(). Everything that reads actions later in the frame (fixed steps,
// Update, LateUpdate) sees this frame's values and edges.
//
// Devices keep their values between frames but lose their edges and motion at
// BeginFrame, so a test or a script that wants a press, a tap (press and
// release in one frame) or mouse motion to count for a frame injects it with
// QueueInput (or from a feeder), not between two Steps. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine::input {

class InputRuntimeSystem : public RuntimeSystem {
  public:
    using Injector = std::function<void(InputSystem&)>;

    InputSystem& system() { return system_; }
    const InputSystem& system() const { return system_; }

    // Runs `inject` once, at the next Input stage, between BeginFrame and
    // Update. Injections run in the order they were queued; one queued while
    // the queue runs waits for the following frame.
    void QueueInput(Injector inject);
    // Runs `feeder` at every Input stage, before the queued injections.
    // Returns an id for RemoveFeeder (never 0).
    std::uint64_t AddFeeder(Injector feeder);
    // False when no feeder has this id.
    bool RemoveFeeder(std::uint64_t id);

    void OnStage(FrameStage stage, Runtime& runtime) override;

  private:
    struct Feeder {
        std::uint64_t id;
        Injector feed;
    };
    static void RunGuarded(const Injector& inject, InputSystem& system, const char* what);

    InputSystem system_;
    std::vector<Feeder> feeders_;
    std::vector<Injector> queued_;
    std::uint64_t nextFeederId_ = 1;
};

// The runtime's input runtime system, created and added on first use.
InputRuntimeSystem& InputRuntime(Runtime& runtime);
// The runtime's input system (devices, assets, cursor), created on first use.
InputSystem& Input(Runtime& runtime);

}  // namespace engine::input
