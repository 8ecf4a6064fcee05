// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "src/input/InputManager.h"
#include "tests/inputlayer/InputLayerFixture.h"

namespace Velmara3D::InputManagement::InputSystem::testing {
namespace {

// Tests how the input manager and its proxies turn key presses, forced presses from code and the
// current focus into button and axis values. Forced presses pass through three lists in the
// manager: held names, pending downs and pending ups. A hold stays readable until it is cancelled,
// whereas a pending down or up is used up by the first proxy in focus that reads it, or dropped
// when it gets too old. The remaining tests cover action lookup, enabling, the cursor, a second
// manager and the mouse position.
class InputManagerTest : public InputLayerFixture {};

TEST_F(InputManagerTest, AForcedTapIsSeenByTheFirstReaderOnly) {
    std::vector<bool> seen;
    for (const char* name : {"First", "Second"}) {
        auto* reader = engine::Object::Create(name)->AddComponent<FrameReader>();
        InputProxy* proxy = reader->object().AddComponent<InputProxy>();
        // Each reader polls in its own Update, in the order First, Second, and appends what it
        // saw.
        reader->onUpdate = [&seen, proxy] { seen.push_back(proxy->GetButtonDown("Action")); };
    }
    // A first frame gets the new components running; whatever they recorded in it is thrown away.
    rt.Step(kFrame);
    seen.clear();
    manager->SetButtonPressedLong("Action");
    rt.Step(kFrame);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    rt.Step(kFrame);
    // The button is still held in the second frame, but its down event was already used up, so
    // both readers add false.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false}));
}

TEST_F(InputManagerTest, AForcedHoldLastsUntilReleasedAndTheReleaseIsSeenOnce) {
    InputProxy* proxy = MakeProxy(InteractionType::Game);
    manager->SetButtonPressedLong("TakeOff");
    for (int frame = 0; frame < 5; ++frame) {
        rt.Step(kFrame);
        // Reading a hold does not use it up, unlike a down or up event.
        EXPECT_TRUE(proxy->GetButton("TakeOff")) << "frame " << frame;
    }
    manager->cancelButtonForceLong("TakeOff");
    // The release takes effect at once, with no frame in between. The first GetButtonUp takes the
    // event, so the second finds none.
    EXPECT_FALSE(proxy->GetButton("TakeOff"));
    EXPECT_TRUE(proxy->GetButtonUp("TakeOff"));
    EXPECT_FALSE(proxy->GetButtonUp("TakeOff"));
}

TEST_F(InputManagerTest, ReleasingTheEmptyNameReleasesEveryHeldButton) {
    InputProxy* proxy = MakeProxy(InteractionType::Game);
    manager->SetButtonPressedLong("Action");
    // The same name is held twice on purpose, to show that one cancel clears both entries.
    manager->SetButtonPressedLong("Action");
    manager->SetButtonPressedLong("TakeOff");
    manager->cancelButtonForceLong("Action");  // every copy of one name
    EXPECT_FALSE(proxy->GetButton("Action"));
    EXPECT_TRUE(proxy->GetButton("TakeOff"));
    // An empty name matches every held button, so "TakeOff" goes too.
    manager->cancelButtonForceLong("");
    EXPECT_FALSE(proxy->GetButton("TakeOff"));
    EXPECT_TRUE(manager->buttonForcePressed.empty());
}

TEST_F(InputManagerTest, AnUnreadTapWaitsForAReaderInFocusButNotLongerThanItsMaximumAge) {
    InputProxy* proxy = MakeProxy(InteractionType::Game);
    // With the focus on the menu a Game proxy may not read the tap, and must not use it up either.
    manager->currentInteractionType = InteractionType::Menu;
    manager->SetButtonPressedLong("Action");
    manager->cancelButtonForceLong("Action");
    rt.StepFrames(10);
    EXPECT_FALSE(proxy->GetButtonDown("Action"));  // out of focus: left queued
    manager->currentInteractionType = InteractionType::Game;
    EXPECT_TRUE(proxy->GetButtonDown("Action"));

    manager->SetButtonPressedLong("Action");
    manager->cancelButtonForceLong("Action");
    // Goes just past the maximum age with the focus on Game but nobody reading, so both the down
    // and the up must be gone.
    rt.StepSeconds(InputManager::kForcedPressMaxAgeSeconds + 0.1);
    EXPECT_TRUE(manager->buttonForceDown.empty());
    EXPECT_TRUE(manager->buttonForceUp.empty());
    EXPECT_FALSE(proxy->GetButtonDown("Action"));
    EXPECT_FALSE(proxy->GetButtonUp("Action"));
}

// Age alone must not drop a tap before a frame has had the chance to read it. Here a single frame
// lasts three times the maximum age, and its reader still gets the tap.
TEST_F(InputManagerTest, ATapIsStillSeenInTheNextFrameHoweverLongThatFrameIs) {
    auto* reader = engine::Object::Create("Reader")->AddComponent<FrameReader>();
    InputProxy* proxy = reader->object().AddComponent<InputProxy>();
    std::vector<bool> seen;
    reader->onUpdate = [&seen, proxy] { seen.push_back(proxy->GetButtonDown("Action")); };
    rt.Step(kFrame);
    seen.clear();
    manager->SetButtonPressedLong("Action");
    rt.Step(InputManager::kForcedPressMaxAgeSeconds * 3);  // a hitch
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

TEST_F(InputManagerTest, TapsNobodyReadsDoNotPileUp) {
    for (int i = 0; i < 600; ++i) {
        manager->SetButtonPressedLong("Grenade");
        manager->cancelButtonForceLong("Grenade");
        rt.Step(kFrame);
    }
    // One tap is added per frame, so the lists can hold about as many entries as frames fit into
    // the maximum age. The extra 2 leaves room for rounding and the frame in progress; without
    // expiry there would be 600.
    const auto bound = static_cast<size_t>(InputManager::kForcedPressMaxAgeSeconds / kFrame) + 2;
    EXPECT_LE(manager->buttonForceDown.size(), bound);
    EXPECT_LE(manager->buttonForceUp.size(), bound);
    EXPECT_TRUE(manager->buttonForcePressed.empty());
}

TEST_F(InputManagerTest, AMissingActionReadsNothingAndIsFoundAfterTheMapChanges) {
    InputProxy* proxy = MakeProxy(InteractionType::Game);
    // Repeats the lookup over several frames, as a miss must give the same empty answers each
    // time.
    for (int frame = 0; frame < 3; ++frame) {
        PressKey("space");
        EXPECT_FALSE(proxy->GetButton("Look"));
        EXPECT_FALSE(proxy->GetButtonDown("Look"));
        EXPECT_FALSE(proxy->GetButtonUp("Look"));
        EXPECT_FLOAT_EQ(proxy->GetAxis("Look", 5), 0);
        EXPECT_EQ(manager->GetBindingPath("Look"), "");
        EXPECT_EQ(manager->GetKeyCode("Look"), std::nullopt);
        ReleaseKey("space");
    }
    // "Look" belongs to this map and not to "Gameplay". Names are looked up in the current map, so
    // neither the earlier miss nor an earlier hit may outlive the switch.
    ASSERT_TRUE(player->SwitchCurrentActionMap("OverviewMode"));
    EXPECT_NE(manager->GetActionByName("Look"), nullptr);
    EXPECT_EQ(manager->GetActionByName("Jump"), nullptr);
    ASSERT_TRUE(player->SwitchCurrentActionMap("Gameplay"));
    EXPECT_NE(manager->GetActionByName("Jump"), nullptr);
}

TEST_F(InputManagerTest, KeyboardButtonsReadThroughTheirActiveControl) {
    InputProxy* proxy = MakeProxy(InteractionType::Game);
    PressKey("f");
    EXPECT_TRUE(proxy->GetButtonDown("Action"));
    EXPECT_TRUE(proxy->GetButton("Action"));
    rt.Step(kFrame);
    // The down event lasts for the frame of the press only, while the hold goes on until release.
    EXPECT_FALSE(proxy->GetButtonDown("Action"));
    EXPECT_TRUE(proxy->GetButton("Action"));
    ReleaseKey("f");
    EXPECT_TRUE(proxy->GetButtonUp("Action"));
    EXPECT_FALSE(proxy->GetButton("Action"));
    // Mouse motion is no button: the look axis has a value but is not held.
    MoveMouse({20, 0});
    // The mouse moves by 20 and the axis reads 10, so the value is halved on its way from device
    // to proxy.
    EXPECT_FLOAT_EQ(proxy->GetAxis("Mouse X"), 10);
    EXPECT_FALSE(proxy->GetButton("Mouse X"));
}

TEST_F(InputManagerTest, BindingPathAndKeyOfAnAction) {
    EXPECT_EQ(manager->GetBindingPath("Action"), "<Keyboard>/f");
    EXPECT_EQ(manager->GetKeyCode("Action"), "f");
    EXPECT_EQ(manager->GetBindingPath("Fire1"), "<Mouse>/leftButton");
    // The action has a binding path, but its control is a mouse button, so there is no key to
    // report.
    EXPECT_EQ(manager->GetKeyCode("Fire1"), std::nullopt);
    ASSERT_TRUE(engine::input::Input(rt).RemoveDevice(*keyboard));
    // Finding the key needs an attached keyboard; without one the result is empty.
    EXPECT_EQ(manager->GetKeyCode("Action"), std::nullopt);
}

TEST_F(InputManagerTest, PlayerInputRunsExactlyWhileInputIsEnabled) {
    InputProxy* proxy = MakeProxy(InteractionType::Game);
    manager->isInputEnabled = false;
    // This press is there to run a frame, in which the manager switches the player component off.
    PressKey("space");
    EXPECT_FALSE(player->enabled());
    // The key goes down while input is disabled and stays down, so it reads 0 now and 1 in the
    // first frame after enabling.
    PressKey("d");
    EXPECT_FLOAT_EQ(proxy->GetAxis("Horizontal", 5), 0);
    manager->EnableGameplayInput(true);
    EXPECT_TRUE(player->enabled());
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(proxy->GetAxis("Horizontal", 5), 1);
    // Disabling the manager itself must stop the player component too, although input was just
    // enabled.
    manager->SetEnabled(false);
    EXPECT_FALSE(player->enabled());
}

TEST_F(InputManagerTest, CursorLockAndReLockerAreOneFrameRequests) {
    auto& input = engine::input::Input(rt);
    auto* relocker = engine::Object::Create("ReLocker");
    manager->mouseReLockerCanvas = relocker;
    manager->isCursorLocked = true;
    manager->needReLocker = true;
    rt.Step(kFrame);
    EXPECT_EQ(input.Cursor().lockMode, engine::input::CursorLockMode::Locked);
    EXPECT_FALSE(input.Cursor().visible);
    EXPECT_TRUE(relocker->activeSelf());
    // Neither flag is set again, so this frame undoes the lock, shows the cursor and hides the
    // canvas.
    rt.Step(kFrame);
    EXPECT_EQ(input.Cursor().lockMode, engine::input::CursorLockMode::None);
    EXPECT_TRUE(input.Cursor().visible);
    EXPECT_FALSE(relocker->activeSelf());

    manager->currentInteractionType = InteractionType::InGameUI;
    manager->ReLockMouseToGame();
    EXPECT_EQ(manager->currentInteractionType, InteractionType::Game);
}

TEST_F(InputManagerTest, ASecondManagerRemovesItsOwnObject) {
    // The reference turns empty when its object is destroyed, which is what the check after the
    // frame relies on.
    engine::Ref<engine::Object> second = engine::Object::Create("Second");
    second->AddComponent<InputManager>();
    rt.Step(kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(InputManager::Instance, manager);
}

TEST_F(InputManagerTest, MousePositionWarnsOnceWhileThereIsNoPointer) {
    engine::ScopedLogCapture log;
    // With a mouse attached, (0, 0) is its real position and equals the fallback used without one.
    // Only the log count tells them apart: none for this call, and one in total for the two calls
    // after removal.
    EXPECT_EQ(manager->GetMousePosition(), engine::Vector2(0, 0));
    ASSERT_TRUE(engine::input::Input(rt).RemoveDevice(*mouse));
    EXPECT_EQ(manager->GetMousePosition(), engine::Vector2(0, 0));
    EXPECT_EQ(manager->GetMousePosition(), engine::Vector2(0, 0));
    EXPECT_EQ(log.Count("No mouse or touch input available."), 1);
}

}  // namespace
}  // namespace Velmara3D::InputManagement::InputSystem::testing
