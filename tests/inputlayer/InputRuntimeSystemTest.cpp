// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/input/LoadInputActionAsset.h"

namespace engine::input {
namespace {

// Checks how injected input reaches the actions, frame by frame. The fixture sets up a keyboard, a
// mouse and an enabled asset with a button and a vector action; Frame queues an injector and steps
// the runtime once, so the actions can be read right after it. The later tests cover the order of
// feeders and queued input, nested injections and one that throws.
constexpr double kDt = 1.0 / 60;

class InputRuntimeSystemTest : public ::testing::Test {
  protected:
    InputRuntimeSystemTest() : keyboard(Input(rt).AddKeyboard()), mouse(Input(rt).AddMouse()) {
        auto parsed = ParseInputActionAsset(
            R"({"name": "Test", "maps": [{"name": "Gameplay", "actions": [
                  {"name": "Jump", "type": "button", "bindings": [{"path": "<Keyboard>/space"}]},
                  {"name": "Look", "type": "value", "controlType": "vector2",
                   "bindings": [{"path": "<Mouse>/delta"}]}]}]})",
            Input(rt).Composites());
        EXPECT_TRUE(parsed.asset) << parsed.error;
        // The input system keeps the asset; jump and look point into this stored one, not into the
        // parse result.
        InputActionAsset& asset = Input(rt).AddAsset(std::move(*parsed.asset));
        asset.Enable();
        jump = asset.FindAction("Jump");
        look = asset.FindAction("Look");
    }
    // An empty injector queues nothing, so Frame() advances time with the devices as they were.
    void Frame(InputRuntimeSystem::Injector inject = {}) {
        if (inject) InputRuntime(rt).QueueInput(std::move(inject));
        rt.Step(kDt);
    }

    // Must stay ahead of keyboard and mouse: members are initialized in declaration order, and
    // both references come from this runtime.
    Runtime rt;
    Keyboard& keyboard;
    Mouse& mouse;
    InputAction* jump = nullptr;
    InputAction* look = nullptr;
};

TEST_F(InputRuntimeSystemTest, OneSystemPerRuntimeAddedOnFirstUse) {
    EXPECT_EQ(rt.GetSystem<InputRuntimeSystem>(), &InputRuntime(rt));
    EXPECT_EQ(&Input(rt), &InputRuntime(rt).system());
    Runtime other;
    EXPECT_NE(&Input(other), &Input(rt));
}

TEST_F(InputRuntimeSystemTest, QueuedPressHoldAndReleaseGiveEdgesInTheirFrames) {
    Frame([this](InputSystem&) { keyboard.Press("space"); });
    EXPECT_TRUE(jump->WasPressedThisFrame());
    EXPECT_TRUE(jump->IsPressed());
    Frame();
    EXPECT_FALSE(jump->WasPressedThisFrame());
    EXPECT_TRUE(jump->IsPressed());
    Frame([this](InputSystem&) { keyboard.Release("space"); });
    EXPECT_TRUE(jump->WasReleasedThisFrame());
    EXPECT_FALSE(jump->IsPressed());
}

TEST_F(InputRuntimeSystemTest, TapAndMotionWithinOneFrameCountForThatFrameOnly) {
    Frame([this](InputSystem&) {
        keyboard.Press("space");
        keyboard.Release("space");
        mouse.InjectMotion({10, 10}, {4, -2});
    });
    EXPECT_TRUE(jump->WasPressedThisFrame());
    EXPECT_TRUE(jump->WasReleasedThisFrame());
    EXPECT_EQ(look->ReadVector2(), Vector2(4, -2));
    // No new event arrives here, so the edge and the motion must both drop out by themselves.
    Frame();
    EXPECT_FALSE(jump->WasPressedThisFrame());
    EXPECT_EQ(look->ReadVector2(), Vector2(0, 0));
}

TEST_F(InputRuntimeSystemTest, FeedersRunEveryFrameBeforeQueuedInputUntilRemoved) {
    std::vector<std::string> order;
    const auto id = InputRuntime(rt).AddFeeder([&](InputSystem&) { order.push_back("feeder"); });
    Frame([&](InputSystem&) { order.push_back("queued"); });
    Frame();
    // Frame one gives feeder, then queued; frame two gives feeder alone, because queued input runs
    // once.
    EXPECT_EQ(order, (std::vector<std::string>{"feeder", "queued", "feeder"}));
    EXPECT_TRUE(InputRuntime(rt).RemoveFeeder(id));
    EXPECT_FALSE(InputRuntime(rt).RemoveFeeder(id));
    Frame();
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(InputRuntimeSystemTest, InputQueuedByAnInjectionWaitsForTheNextFrame) {
    Frame([this](InputSystem&) {
        // Runs while the queue is being worked off. If the inner injection ran in the same frame,
        // an injector that queues itself again would never let the frame end.
        InputRuntime(rt).QueueInput([this](InputSystem&) { keyboard.Press("space"); });
    });
    EXPECT_FALSE(jump->IsPressed());
    Frame();
    EXPECT_TRUE(jump->WasPressedThisFrame());
}

TEST_F(InputRuntimeSystemTest, AThrowingInjectionIsLoggedAndTheFrameGoesOn) {
    ScopedLogCapture log;
    Frame([](InputSystem&) { throw std::runtime_error("broken script"); });
    // A second frame shows that the throw has not stopped later injections.
    Frame([this](InputSystem&) { keyboard.Press("space"); });
    EXPECT_TRUE(log.Contains("broken script"));
    EXPECT_TRUE(jump->WasPressedThisFrame());
}

}  // namespace
}  // namespace engine::input
