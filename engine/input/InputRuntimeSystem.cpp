// SPDX-License-Identifier: MIT
#include "engine/input/InputRuntimeSystem.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Log.h"

namespace engine::input {

// Collects callbacks that write to the input system and runs them at the Input stage, each under a
// guard that logs what it throws, so the remaining ones and Update still run. Feeders stay until
// removed by id, while a queued injection is used up by one run. InputRuntime finds or creates
// this system for a runtime, and Input goes through it.
void InputRuntimeSystem::QueueInput(Injector inject) {
    if (inject) queued_.push_back(std::move(inject));
}

std::uint64_t InputRuntimeSystem::AddFeeder(Injector feeder) {
    // An empty feeder uses up an id too but is not stored, so RemoveFeeder returns false for it.
    const std::uint64_t id = nextFeederId_++;
    if (feeder) feeders_.push_back({id, std::move(feeder)});
    return id;
}

bool InputRuntimeSystem::RemoveFeeder(std::uint64_t id) {
    auto it = std::find_if(feeders_.begin(), feeders_.end(),
                           [id](const Feeder& f) { return f.id == id; });
    if (it == feeders_.end()) return false;
    feeders_.erase(it);
    return true;
}

void InputRuntimeSystem::RunGuarded(const Injector& inject, InputSystem& system, const char* what) {
    try {
        inject(system);
    } catch (const std::exception& e) {
        Log::Exception(what, e);
    } catch (...) {
        Log::Error(std::string(what) + ": unknown exception");
    }
}

void InputRuntimeSystem::OnStage(FrameStage stage, Runtime& runtime) {
    if (stage != FrameStage::Input) return;
    system_.BeginFrame(runtime.time().unscaledTime);
    // Copies, so that a feeder or injection may add or remove feeders and
    // queue further input without invalidating the loop.
    const std::vector<Feeder> feeders = feeders_;
    // Because the loop runs over the copy, a feeder removed by an earlier one still runs this
    // frame, and an added one starts with the next.
    for (const Feeder& f : feeders) RunGuarded(f.feed, system_, "InputRuntimeSystem feeder");
    std::vector<Injector> queued;
    // Taken only after the feeders have run, so input they queue still counts for this frame.
    queued.swap(queued_);
    for (const Injector& inject : queued)
        RunGuarded(inject, system_, "InputRuntimeSystem injection");
    system_.Update();
}

InputRuntimeSystem& InputRuntime(Runtime& runtime) {
    if (auto* existing = runtime.GetSystem<InputRuntimeSystem>()) return *existing;
    auto created = std::make_shared<InputRuntimeSystem>();
    runtime.AddSystem(created);
    return *created;
}

InputSystem& Input(Runtime& runtime) { return InputRuntime(runtime).system(); }

}  // namespace engine::input
