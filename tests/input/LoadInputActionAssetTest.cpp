// SPDX-License-Identifier: MIT
#include <cstdlib>
#include <set>

#include "InputTestSupport.h"
#include "engine/input/LoadInputActionAsset.h"

namespace engine::input::testing {
namespace {

// Exercises the parsing and loading of action assets, from small inline JSON texts up to the real
// character action file. The inline tests check that a faulty text yields an error instead of an
// asset, and that a composite registered by the caller can be used by name. The ActionFileTest
// cases load the real file, compare its maps and action names with a fixed list, and then drive
// single controls through an InputSystem to compare action values. Each input frame runs in the
// order BeginFrame, inject, Update, and actions are read after that.
std::filesystem::path SourceDir() {
    // The environment variable wins when it is set. Otherwise the directory compiled in through
    // the macro of the same name is used, so the binary also runs without any setup.
    const char* dir = std::getenv("VELMARA_SOURCE_DIR");
    return dir ? dir : VELMARA_SOURCE_DIR;
}

// All ActionFileTest cases read this one file, so a change to its bindings can fail tests here.
std::filesystem::path ActionFile() { return SourceDir() / "assets/input/CharacterInput.json"; }

// Runs a table of faulty texts through the parser. Each must leave the asset empty and give an
// error that contains the listed reason. Only a part of the message is matched, so the wording
// around it may change.
TEST(LoadInputActionAssetTest, RefusesBrokenFilesWithAReason) {
    struct Case {
        const char* json;
        const char* reason;  // expected somewhere in the error text
    };
    // Each text is sound up to one fault, so that fault is the one reported. "Keyboard/f" lacks
    // the angle brackets around the layout, and "<Keyboard>/" names no control after the slash;
    // both count as malformed paths. Reasons with a quoted name also check that the message tells
    // which entry is wrong.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"([])", "object"},
        {R"({"maps": []})", "\"name\" is missing"},
        {R"({"name": "A", "maps": [{"name": "M"}, {"name": "M"}]})", "map \"M\" is listed twice"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "X"}, {"name": "X"}]}]})",
         "listed twice"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "X", "type": "toggle"}]}]})",
         "action \"X\": unknown action type"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "X", "bindings": [{"path": "Keyboard/f"}]}]}]})",
         "malformed binding path"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "X", "bindings": [{"path": "<Keyboard>/"}]}]}]})",
         "malformed binding path"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "X", "bindings": [
            {"composite": "3DVector", "parts": {}}]}]}]})",
         "unknown composite"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "X", "bindings": [
            {"composite": "1DAxis", "parts": {"up": "<Keyboard>/w"}}]}]}]})",
         "has no part \"up\""},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "X", "bindings": [
            {"composite": "1DAxis", "parameters": {"whichSideWins": "left"}, "parts": {}}]}]}]})",
         "whichSideWins"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "X", "bindings": [
            {"path": "<Mouse>/delta/x", "processors": [{"type": "blur"}]}]}]}]})",
         "unknown processor"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": 5}]}]})",
         "\"name\" is not a text"},
        {R"({"name": "A", "maps": [{"name": "M", "actions": [{"name": "X", "pressPoint": 0}]}]})",
         "pressPoint"},
    };
    // Nothing is registered here, yet the "1DAxis" cases expect complaints about a part and a
    // parameter. A new registry must therefore already know that composite, while "3DVector" must
    // stay unknown.
    CompositeRegistry composites;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        InputAssetLoadResult result = ParseInputActionAsset(c.json, composites);
        EXPECT_FALSE(result.asset);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
}

// A path that cannot be opened has to come back as an error text in the result, just like a parse
// fault. The test relies on no file called none.json in that folder.
TEST(LoadInputActionAssetTest, UnreadableFileIsAnError) {
    CompositeRegistry composites;
    InputAssetLoadResult result =
        LoadInputActionAsset(SourceDir() / "assets/input/none.json", composites);
    EXPECT_FALSE(result.asset);
    EXPECT_NE(result.error.find("cannot read"), std::string::npos);
}

TEST(LoadInputActionAssetTest, RegisteredCompositeCanBeUsed) {
    // A composite that scales a stick by a multiplier part and a factor.
    class ScaledStick : public InputComposite {
      public:
        explicit ScaledStick(float factor) : factor_(factor) {}
        // The order of these names fixes the order of the values given to Evaluate: index 0 is the
        // stick and index 1 the multiplier.
        std::span<const std::string_view> PartNames() const override {
            // Static, because the returned span only points at the array and would dangle if the
            // array were local.
            static const std::string_view names[] = {"stick", "multiplier"};
            return names;
        }
        // The stick uses both components, while the trigger is a single number held in x. Swapping
        // the part names without swapping the indexes here would scale the trigger by the stick.
        InputValue Evaluate(std::span<const InputValue> parts) const override {
            return InputValue::Vector(parts[0].v * parts[1].v.x * factor_);
        }

      private:
        float factor_;
    };
    InputSystem input;
    // Registration has to come before the parse below, which looks up "ScaledStick" in this same
    // registry.
    input.Composites().Register(
        "ScaledStick", [](const nlohmann::ordered_json& parameters, std::string&) {
            // A binding without "scaleFactor" gets 1, which leaves the product unscaled; the text
            // below passes 2.
            return std::make_unique<ScaledStick>(parameters.value("scaleFactor", 1.0f));
        });
    InputAssetLoadResult result =
        ParseInputActionAsset(R"({"name": "A", "maps": [{"name": "M", "actions": [
        {"name": "Look", "controlType": "vector2", "bindings": [{"composite": "ScaledStick",
         "parameters": {"scaleFactor": 2}, "parts": {"stick": "<Gamepad>/rightStick", "multiplier": "<Gamepad>/rightTrigger"}}]}]}]})",
                              input.Composites());
    // ASSERT rather than EXPECT, since the next statement dereferences the asset.
    ASSERT_TRUE(result.asset) << result.error;
    input.AddAsset(std::move(*result.asset)).Enable();
    // The gamepad arrives after the asset was added and enabled, so the bindings must also pick up
    // devices that come later.
    Gamepad& pad = input.AddGamepad();
    input.BeginFrame();
    pad.InjectStick("rightStick", {0.5f, -0.25f});
    pad.InjectTrigger("rightTrigger", 0.5f);
    input.Update();
    // Stick times trigger times factor: 0.5 * 0.5 * 2 = 0.5 and -0.25 * 0.5 * 2 = -0.25. These
    // values are exact in binary floating point, so a plain comparison works.
    EXPECT_EQ(input.FindAction("Look")->ReadVector2(), Vector2(0.5f, -0.25f));
}

// Every map and action the program reads by name, with the control schemes.
TEST(ActionFileTest, HoldsEveryMapAndActionTheProgramReads) {
    // Maps each map name to its full set of action names. An empty list, as for "Drone", means the
    // map must exist but hold no actions. An action added to the file has to be added here too.
    const std::map<std::string, std::vector<std::string>> required = {
        {"Gameplay",
         {"Horizontal",
          "Vertical",
          "Mouse X",
          "Mouse Y",
          "Controller X",
          "Controller Y",
          "Fire1",
          "Fire2",
          "Jump",
          "Reload",
          "Change Speeds",
          "Crouch",
          "Action",
          "SecondaryUse",
          "Grenade",
          "Equip First Item",
          "Equip Second Item",
          "Equip Third Item",
          "Equip Fourth Item",
          "Equip Fifth Item",
          "Equip Sixth Item",
          "Equip Seventh Item",
          "Equip Eighth Item",
          "Equip Ninth Item",
          "Equip Tenth Item",
          "Equip Next Item",
          "Equip Previous Item",
          "Toggle Item Equip",
          "Drop",
          "Toggle Perspective",
          "Mouse ScrollWheel",
          "Lean",
          "Open Panel",
          "Close Panel",
          "Next",
          "Previous",
          "Cursor Lock",
          "Escape",
          "Throttle",
          "Rudder",
          "Roll",
          "Pitch",
          "Gimbal",
          "Zoom",
          "TakeOff",
          "Confirm",
          "Cancel",
          "Menu"}},
        {"OverviewMode", {"Look", "Scroll", "RightClick", "LeftClick"}},
        {"Drone", {}},
        {"MainInteraction", {}},
        {"UI",
         {"Navigate", "Submit", "Cancel", "Point", "Click", "ScrollWheel", "MiddleClick",
          "RightClick", "TrackedDevicePosition", "TrackedDeviceOrientation"}},
    };
    CompositeRegistry composites;
    InputAssetLoadResult result = LoadInputActionAsset(ActionFile(), composites);
    ASSERT_TRUE(result.asset) << result.error;
    const InputActionAsset& asset = *result.asset;
    EXPECT_EQ(asset.Name(), "CharacterInput");
    for (const char* scheme : {"Keyboard", "Gamepad", "Mobile"})
        EXPECT_TRUE(asset.FindControlScheme(scheme)) << scheme;
    // Equal counts, together with the lookup of each name below, rule out extra maps in the file.
    ASSERT_EQ(asset.Maps().size(), required.size());
    for (const auto& [mapName, actions] : required) {
        SCOPED_TRACE(mapName);
        const InputActionMap* map = asset.FindMap(mapName);
        ASSERT_TRUE(map);
        std::set<std::string> have;
        for (const InputAction& action : map->Actions()) have.insert(action.Name());
        // Comparing whole sets fails on a missing action as well as on an extra one, and ignores
        // their order in the file.
        EXPECT_EQ(have, std::set<std::string>(actions.begin(), actions.end()));
    }
}

// The keys and pad controls users rely on, through the real file.
TEST(ActionFileTest, KeysAndPadControlsDriveTheirActions) {
    struct Case {
        const char* action;
        const char* layout;  // "Keyboard", "Mouse" or "Gamepad"
        const char* control;
        float value;  // the action's value with that control down
    };
    // Names carry the map prefix because some, such as "Cancel", exist in more than one map. The
    // values also pin the scale of each key: "e" moves Throttle by only 0.3 while "x" gives the
    // full -1, and "w" drives Vertical to 1 and Gimbal to -0.3.
    const Case cases[] = {
        {"Gameplay/Action", "Keyboard", "f", 1},
        {"Gameplay/Action", "Gamepad", "buttonEast", 1},
        {"Gameplay/Confirm", "Keyboard", "enter", 1},
        {"Gameplay/Cancel", "Keyboard", "backspace", 1},
        {"Gameplay/Escape", "Keyboard", "escape", 1},
        {"Gameplay/Menu", "Keyboard", "tab", 1},
        {"Gameplay/TakeOff", "Keyboard", "space", 1},
        {"Gameplay/Jump", "Gamepad", "buttonSouth", 1},
        {"Gameplay/Horizontal", "Keyboard", "a", -1},
        {"Gameplay/Vertical", "Keyboard", "w", 1},
        {"Gameplay/Throttle", "Keyboard", "e", 0.3f},
        {"Gameplay/Throttle", "Keyboard", "x", -1},
        {"Gameplay/Rudder", "Keyboard", "g", 1},
        {"Gameplay/Roll", "Keyboard", "semicolon", 1},
        {"Gameplay/Pitch", "Keyboard", "k", -0.3f},
        {"Gameplay/Pitch", "Keyboard", "9", 1},
        {"Gameplay/Gimbal", "Keyboard", "w", -0.3f},
        {"Gameplay/Gimbal", "Gamepad", "leftTrigger", 1},
        {"Gameplay/Zoom", "Keyboard", "p", 1},
        {"Gameplay/Fire1", "Mouse", "leftButton", 1},
        {"Gameplay/Equip Tenth Item", "Keyboard", "0", 1},
        {"OverviewMode/LeftClick", "Mouse", "leftButton", 1},
        {"UI/Cancel", "Keyboard", "escape", 1},
        {"UI/Submit", "Gamepad", "buttonSouth", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " <" + c.layout + ">/" + c.control);
        // Every case gets its own input system, so a control held down in one case cannot leak
        // into the next.
        InputSystem input;
        ASSERT_TRUE(input.LoadAsset(ActionFile()));
        input.FindAsset("CharacterInput")->Enable();
        Keyboard& keyboard = input.AddKeyboard();
        Mouse& mouse = input.AddMouse();
        Gamepad& pad = input.AddGamepad();
        // The casts give the conditional operator one common type, which three different device
        // classes would not have. Any layout text other than "Keyboard" or "Mouse" selects the
        // gamepad.
        InputDevice& device = std::string(c.layout) == "Keyboard"
                                  ? static_cast<InputDevice&>(keyboard)
                              : std::string(c.layout) == "Mouse" ? static_cast<InputDevice&>(mouse)
                                                                 : static_cast<InputDevice&>(pad);
        input.BeginFrame();
        // A refused injection stops the whole test here, so it does not show up as a wrong action
        // value further down.
        ASSERT_TRUE(device.InjectControl(c.control, 1));
        input.Update();
        InputAction* action = input.FindAction(c.action);
        ASSERT_TRUE(action);
        // The tolerance is for values such as 0.3, which have no exact float form.
        EXPECT_NEAR(action->ReadFloat(), c.value, 1e-6f);
    }
}

// Two inversions cancel out, so a stick at y = 0.5 reads as Pitch 0.5. With both triggers fully
// down Gimbal stays at 1, the value of the left trigger alone in the table above, instead of the
// two cancelling to 0.
TEST(ActionFileTest, PitchStickIsInvertedTwiceAndGimbalPositiveWins) {
    InputSystem input;
    ASSERT_TRUE(input.LoadAsset(ActionFile()));
    input.FindAsset("CharacterInput")->Enable();
    Gamepad& pad = input.AddGamepad();
    input.BeginFrame();
    pad.InjectStick("rightStick", {0, 0.5f});
    pad.InjectTrigger("leftTrigger", 1);
    pad.InjectTrigger("rightTrigger", 1);
    input.Update();
    // The short names are enough here, since "Pitch" and "Gimbal" each occur in a single map.
    EXPECT_FLOAT_EQ(input.FindAction("Pitch")->ReadFloat(), 0.5f);
    EXPECT_FLOAT_EQ(input.FindAction("Gimbal")->ReadFloat(), 1.0f);
}

}  // namespace
}  // namespace engine::input::testing
