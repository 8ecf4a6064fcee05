// SPDX-License-Identifier: MIT
#include "tests/automation/ScriptTestScene.h"

namespace engine::automation::test {
namespace {

// Builds the sign-in screen that script tests play against and runs scripts on it. The constructor
// fixes the screen size before any interface object exists, adds the input actions, places the
// boxes and steps one frame, so that a script starts on a scene that has already been updated. Run
// parses the steps, adds a runner to the same runtime and steps until it finishes, leaving the
// results in the fixture's members.
input::InputAction ButtonAction(std::string name, std::string path) {
    input::InputAction action(std::move(name), input::ActionType::Button);
    input::InputBinding binding;
    binding.path = std::move(path);
    action.AddBinding(binding);
    return action;
}

void AddActions(Runtime& rt) {
    input::InputActionMap map("Gameplay");
    map.AddAction(ButtonAction("Jump", "<Keyboard>/space"));
    map.AddAction(ButtonAction("Fire", "<Gamepad>/buttonSouth"));
    input::InputActionAsset asset("Test");
    asset.AddMap(std::move(map));
    input::Input(rt).AddAsset(std::move(asset)).Enable();
}

}  // namespace

ScriptScene::ScriptScene() {
    Screen::width = 1280;
    Screen::height = 720;
    AddActions(rt);
    canvas = ui::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    loginWindow = Box("LoginWindow", {640, 360}, {600, 400}, canvas);
    Object* field = Box("Username", {300, 260}, {300, 40}, loginWindow);
    username = field->AddComponent<ui::InputField>();
    username->textComponent = Label("Text", {150, 20}, field);
    // Both subscriptions capture this. subs is declared after rt and endEdits, so it is destroyed
    // before them.
    subs += username->onEndEdit.Subscribe([this](const std::string& s) { endEdits.push_back(s); });
    Object* ok = Box("Ok", {300, 140}, {120, 40}, loginWindow);
    auto* button = ok->AddComponent<ui::Button>();
    Label("Label", {60, 20}, ok, "OK");
    status = Label("Status", {640, 100}, canvas);
    subs += button->onClick.Subscribe([this] { status->SetText("Hello, " + username->text()); });
    cover = Box("Cover", {640, 300}, {200, 100}, canvas);
    cover->SetActive(false);
    handle = Box("Handle", {100, 600}, {80, 40}, canvas)->AddComponent<DragRecorder>();
    Box("Bin", {1000, 600}, {100, 100}, canvas);
    popup = Box("Popup", {640, 650}, {200, 40}, canvas);
    popup->SetActive(false);
    actions = canvas->AddComponent<ActionRecorder>();
    rt.Step(1.0 / 60);
}

Object* ScriptScene::Box(std::string name, Vector2 center, Vector2 size, Object* parent,
                         bool image) {
    Object* o = ui::CreateUIObject(std::move(name), parent);
    auto* r = ui::GetRectTransform(o);
    // Anchoring to the parent's lower left corner makes positions plain pixel offsets, here of the
    // box's centre. LoginWindow starts at 640 - 300 = 340, 360 - 200 = 160, so Ok at 300, 140 is
    // centred on screen at 640, 300, just where Cover lies.
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(center);
    r->SetSizeDelta(size);
    if (image) o->AddComponent<ui::Image>();
    return o;
}

ui::Text* ScriptScene::Label(std::string name, Vector2 center, Object* parent, std::string text) {
    Object* o = Box(std::move(name), center, {100, 30}, parent, false);
    auto* label = o->AddComponent<ui::Text>();
    label->raycastTarget = false;
    label->SetText(std::move(text));
    return label;
}

ScriptRunner& ScriptScene::Run(const std::string& steps, int maxFrames) {
    ScriptParseResult parsed = ParseScript(R"({"steps": [)" + steps + "]}", "test.json");
    EXPECT_TRUE(parsed.script) << parsed.error;
    // After a parse error an empty Script runs instead, so the empty optional is not dereferenced
    // and callers still get a runner.
    runner = std::make_shared<ScriptRunner>(parsed.script ? std::move(*parsed.script) : Script{});
    rt.AddSystem(runner);
    for (framesRun = 0; framesRun < maxFrames && !runner->finished(); ++framesRun)
        rt.Step(1.0 / 60);
    return *runner;
}

}  // namespace engine::automation::test
