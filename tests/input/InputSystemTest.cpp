// SPDX-License-Identifier: MIT
#include <fstream>

#include "InputTestSupport.h"
#include "engine/input/InputSystem.h"

namespace engine::input::testing {
namespace {

// Covers the services of InputSystem around the actions themselves: finding maps and actions by
// name, legacy axes, the pointer position, cursor state and loading a folder of action files. The
// fixture tests use the asset below, in which both maps have an action called Cancel so that name
// lookup has to choose. The pointer, cursor and folder tests each build a bare InputSystem and add
// only what they need. The folder test also writes real files below the build directory.
constexpr const char* kAsset = R"({
  "name": "Lookup",
  "maps": [
    {"name": "Gameplay", "actions": [
      {"name": "Cancel", "type": "button", "bindings": [{"path": "<Keyboard>/backspace"}]}]},
    {"name": "UI", "actions": [
      {"name": "Cancel", "type": "button", "bindings": [{"path": "<Keyboard>/escape"}]},
      {"name": "Point", "type": "value", "controlType": "vector2", "bindings": [{"path": "<Mouse>/position"}]}]}
  ]
})";

// Keeps a non-owning pointer to the asset loaded for each test.
class InputSystemTest : public InputFixture {
  protected:
    InputSystemTest() { asset = &Load(kAsset); }
    InputActionAsset* asset = nullptr;
};

TEST_F(InputSystemTest, FindsActionsByMapAndNameOrNameAlone) {
    InputActionMap* gameplay = input.FindMap("Gameplay");
    InputActionMap* ui = input.FindMap("UI");
    ASSERT_TRUE(gameplay && ui);
    EXPECT_EQ(input.FindAction("Gameplay/Cancel"), gameplay->FindAction("Cancel"));
    EXPECT_EQ(input.FindAction("UI/Cancel"), ui->FindAction("Cancel"));
    // A bare name searches the maps in asset order, but enabled maps come first. With Gameplay
    // disabled the UI action is found, and with both disabled the search falls back to the first
    // map instead of failing.
    EXPECT_EQ(input.FindAction("Cancel"), gameplay->FindAction("Cancel")) << "first map wins";
    gameplay->Disable();
    EXPECT_EQ(input.FindAction("Cancel"), ui->FindAction("Cancel"))
        << "an enabled map is preferred";
    ui->Disable();
    EXPECT_EQ(input.FindAction("Cancel"), gameplay->FindAction("Cancel"));
}

TEST_F(InputSystemTest, MissingNamesGiveNone) {
    // A slash makes the name a map and action pair, and both halves must be present and match. A
    // missing half or a third segment finds nothing, and the bare name is not tried as a fallback.
    for (const char* name : {"Jump", "", "/", "Gameplay/", "/Cancel", "Nowhere/Cancel", "UI/Jump",
                             "Gameplay/Cancel/x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(input.FindAction(name), nullptr);
    }
    EXPECT_EQ(input.FindMap("Drone"), nullptr);
    EXPECT_FALSE(input.EnableMap("Drone"));
    Frame();  // updating with lookups that failed is harmless
}

TEST_F(InputSystemTest, LegacyMouseAxesScaleTheFramesMotion) {
    // Motion adds up within the frame. Moving to (100, 50) from the origin counts as that much
    // motion, and the second injection adds its own delta of (10, -5), for a total of (110, 45).
    // Its first argument is the new position.
    Frame([&] {
        mouse.InjectMoveTo({100, 50});
        mouse.InjectMotion({110, 45}, {10, -5});
        mouse.InjectScroll({0, 2});
    });
    EXPECT_FLOAT_EQ(input.LegacyAxis("Mouse X"),
                    (100 + 10) * InputSystem::kLegacyMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input.LegacyAxis("Mouse Y"), (50 - 5) * InputSystem::kLegacyMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input.LegacyAxis("Mouse ScrollWheel"),
                    2 * InputSystem::kLegacyScrollAxisPerNotch);
    // A frame without input clears motion and scroll, but the position is lasting state and
    // remains.
    Frame();
    EXPECT_FLOAT_EQ(input.LegacyAxis("Mouse X"), 0) << "motion is per frame";
    EXPECT_FLOAT_EQ(input.LegacyAxis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(mouse.Position(), Vector2(110, 45)) << "position stays";
    EXPECT_EQ(input.FindAction("Point")->ReadVector2(), Vector2(110, 45));
    // An unknown axis name reads as 0.
    EXPECT_FLOAT_EQ(input.LegacyAxis("Mouse Z"), 0);
}

TEST_F(InputSystemTest, LegacyMoveAxesFromKeysOrStick) {
    // The asset has no Horizontal or Vertical action, so these axes come from the devices
    // directly. Right and up are positive, so d gives 1 and s gives -1.
    Frame([&] {
        keyboard.Press("d");
        keyboard.Press("s");
    });
    EXPECT_FLOAT_EQ(input.LegacyAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(input.LegacyAxis("Vertical"), -1);
    // d is still held from the frame before, so leftArrow cancels it.
    Frame([&] { keyboard.Press("leftArrow"); });
    EXPECT_FLOAT_EQ(input.LegacyAxis("Horizontal"), 0) << "opposite keys cancel";
    // All keys must be up before the stick is checked, or they would still contribute to the axes.
    Frame([&] {
        for (const char* key : {"d", "s", "leftArrow"}) keyboard.Release(key);
        gamepad.InjectStick("leftStick", {-0.5f, 0.25f});
    });
    EXPECT_FLOAT_EQ(input.LegacyAxis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(input.LegacyAxis("Vertical"), 0.25f);
}

TEST(InputSystemPointerTest, MouseThenPrimaryTouchThenNone) {
    InputSystem input;
    // Without a mouse or touchscreen there is no position at all, which is an empty optional and
    // not (0, 0).
    EXPECT_FALSE(input.PointerPosition());
    Touchscreen& touch = input.AddTouchscreen();
    input.BeginFrame(0);
    EXPECT_FALSE(input.PointerPosition()) << "no finger down";
    // The 7 identifies the finger, so the Ended call below must use the same number to lift it. No
    // Update() is needed, because the position reads the devices directly.
    touch.InjectTouch(7, TouchPhase::Began, {30, 40});
    EXPECT_EQ(input.PointerPosition(), Vector2(30, 40));
    touch.InjectTouch(7, TouchPhase::Ended, {30, 40});
    EXPECT_FALSE(input.PointerPosition());
    Mouse& mouse = input.AddMouse();
    mouse.InjectMoveTo({5, 6});
    EXPECT_EQ(input.PointerPosition(), Vector2(5, 6));
}

TEST(InputSystemCursorTest, KeepsLockAndVisibility) {
    InputSystem input;
    EXPECT_EQ(input.Cursor(), (CursorState{CursorLockMode::None, true}));
    input.SetCursorLockMode(CursorLockMode::Locked);
    input.SetCursorVisible(false);
    // A full frame must leave both cursor settings as they were set.
    input.BeginFrame();
    input.Update();
    EXPECT_EQ(input.Cursor(), (CursorState{CursorLockMode::Locked, false}));
}

TEST(InputSystemFolderTest, LoadsEveryActionFileAndReportsBadOnes) {
    std::filesystem::path dir = std::filesystem::path(VELMARA_BINARY_DIR) / "input-folder-test";
    // Clears what an earlier run may have left. A failed ASSERT returns before the cleanup at the
    // end, and stale files would change the counts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // they are loaded. b.json is written first on purpose for the order check below.
    std::ofstream(dir / "b.json") << R"({"name": "B", "maps": [{"name": "M2"}]})";
    std::ofstream(dir / "a.json") << R"({"name": "A", "maps": [{"name": "M1"}]})";
    std::ofstream(dir / "broken.json") << "{";
    std::ofstream(dir / "notes.txt") << "not an action file";
    InputSystem input;
    std::vector<std::string> errors;
    // The result counts loaded files only. The broken file adds an error without stopping the
    // others, and notes.txt is passed over without one.
    EXPECT_EQ(input.LoadAssetFolder(dir, &errors), 2);
    ASSERT_EQ(input.Assets().size(), 2u);
    // A comes first although it was written second, so loading follows the file names and not the
    // order of creation.
    EXPECT_EQ(input.Assets()[0]->Name(), "A");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.json"), std::string::npos);
    // A missing folder loads nothing and does not throw.
    EXPECT_EQ(input.LoadAssetFolder(dir / "missing", &errors), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::input::testing
