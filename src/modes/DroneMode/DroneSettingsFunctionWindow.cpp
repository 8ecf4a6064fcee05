// SPDX-License-Identifier: MIT
#include "src/modes/DroneMode/DroneSettingsFunctionWindow.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/drone/ui/DroneNumberFormat.h"
#include "src/drone/ui/ShowText.h"
#include "src/modes/DroneMode/DroneSimulationModeController.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizedText.h"

namespace Tolvik::VavodIdudazore {
namespace {

using engine::ui::Place;
using Velmara3D::UI::Basic::HorizontalSelector;
using SpeedMode = DroneAdvancedController::SpeedMode;

constexpr float kMaxGimbalSpeed = 90;  // degrees per second, the slider's end
constexpr float kMaxZoomSpeedSetting = 10;  // zoom per second, the slider's end

// An item's place in the list is its meaning: 0 to 2 are cast straight to SpeedMode and 3 is
// kAttitudeSelectorIndex. Reordering the items would select a different mode than the one shown.
const char* const kSpeedItems[] = {"mode-drone-speed-cine", "mode-drone-speed-normal", "mode-drone-speed-sport",
                                   "mode-drone-speed-atti"};
// The positions are cast to ViewMode, and those of the next list to SpeedDisplayType, so both
// lists must keep the order of their enum.
const char* const kViewItems[] = {"mode-drone-view-drone", "mode-drone-view-external"};
const char* const kUnitItems[] = {"mode-drone-unit-mps", "mode-drone-unit-kmh"};

// UpdateUI calls this every frame, so the selector is redrawn only when its index really changes.
// A missing selector is skipped.
void SetSelector(HorizontalSelector* selector, int index) {
    if (selector && selector->index != index) {
        selector->index = index;
        selector->UpdateUI();
    }
}

// A selector that already has items is left alone, so initializing the window again does not list
// them twice. The array's length is deduced, so adding an item needs no separate count.
template <size_t N>
void Fill(HorizontalSelector* selector, const char* const (&items)[N]) {
    if (!selector || !selector->itemList.empty()) return;
    for (const char* item : items) selector->CreateNewItem(item);
}

// Null stands for no screen, a number outside the screen's list and an empty entry alike. UpdateUI
// shows null as a toggle that is off, and OnLineToggled ignores it.
engine::Object* Line(DroneAppUI* ui, int line) {
    if (!ui || line < 0 || static_cast<size_t>(line) >= ui->lines.size()) return nullptr;
    return ui->lines[static_cast<size_t>(line)].get();
}

engine::ui::Text* Label(engine::Object& parent, const char* name, float fontSize) {
    engine::Object* o = engine::ui::CreateUIObject(name, &parent);
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    // The text must not catch the pointer, since it often lies on top of the button or toggle that
    // should get the click.
    text->raycastTarget = false;
    return text;
}

// The row hangs from the parent's top edge and stretches with its width, less 16, which leaves 8
// on each side. The caller gives top as a distance downwards, hence the minus sign.
engine::Object* Row(engine::Object& parent, const char* name, float top, float height) {
    engine::Object* o = engine::ui::CreateUIObject(name, &parent);
    Place(o, {0, 1}, {1, 1}, {0.5f, 1}, {-16, height}, {0, -top});
    return o;
}

// The offset x counts from the middle of the row. Selector uses 128 either way: its label reaches
// 100 from the middle and a 32 wide arrow there covers 112 to 144, leaving a gap of 12.
engine::ui::Button* Arrow(engine::Object& parent, const char* name, const char* glyph, float x) {
    engine::Object* arrow = engine::ui::CreateUIObject(name, &parent);
    Place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {32, 32}, {x, 0});
    arrow->AddComponent<engine::ui::Image>()->color = {0.3f, 0.34f, 0.4f, 1};
    auto* button = arrow->AddComponent<engine::ui::Button>();
    engine::ui::Text* text = Label(*arrow, "Glyph", 18);
    engine::ui::GetRectTransform(&text->object())->Stretch();
    text->SetText(glyph);
    return button;
}

HorizontalSelector* Selector(engine::Object& content, const char* name, float top) {
    engine::Object* row = Row(content, name, top, 36);
    auto* selector = row->AddComponent<HorizontalSelector>();
    selector->loopSelection = true;
    selector->enableIndicators = false;
    engine::ui::Text* text = Label(*row, "Label", 17);
    Place(&text->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 32});
    selector->label = text->object().AddComponent<Velmara3D::UI::Basic::Localization::LocalizedText>();
    // The click listeners hold a Ref and test it before use, so they do not depend on a raw
    // pointer to the selector staying valid.
    engine::Ref<HorizontalSelector> ref(selector);
    Arrow(*row, "Previous", "<", -128)->onClick.AddListener([ref] {
        if (ref) ref->PreviousClick();
    });
    Arrow(*row, "Next", ">", 128)->onClick.AddListener([ref] {
        if (ref) ref->ForwardClick();
    });
    return selector;
}

// Two controls come out of one call: the slider as the result and the text for its number through
// value, which the caller must store itself. The slider runs from 0 to max.
engine::ui::Slider* SliderRow(engine::Object& content, const char* name, const char* caption, float top, float max,
                              engine::ui::Text*& value) {
    engine::Object* row = Row(content, name, top, 30);
    engine::ui::Text* title = Label(*row, "Caption", 15);
    Place(&title->object(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {90, 28});
    title->alignment = engine::ui::TextAnchor::MiddleLeft;
    title->object().AddComponent<Velmara3D::UI::Basic::Localization::LocalizedText>()->text = caption;
    engine::Object* bar = engine::ui::CreateUIObject("Slider", row);
    Place(bar, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {140, 16}, {94, 0});
    bar->AddComponent<engine::ui::Image>()->color = {0.22f, 0.25f, 0.3f, 1};
    engine::Object* fill = engine::ui::CreateUIObject("Fill", bar);
    engine::ui::GetRectTransform(fill)->Stretch();
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->color = {0.35f, 0.6f, 0.9f, 1};
    // Fill and handle let the pointer through to the bar, whose object carries the slider
    // component, so a press anywhere on the bar reaches it.
    fillImage->raycastTarget = false;
    engine::Object* handle = engine::ui::CreateUIObject("Handle", bar);
    // Anchored over the bar's full height with 8 added, the handle is 24 tall on the 16 tall bar.
    Place(handle, {0, 0}, {0, 1}, {0.5f, 0.5f}, {12, 8});
    auto* handleImage = handle->AddComponent<engine::ui::Image>();
    handleImage->color = engine::Color::White();
    handleImage->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetRange(0, max);
    value = Label(*row, "Value", 15);
    Place(&value->object(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {60, 28});
    value->alignment = engine::ui::TextAnchor::MiddleRight;
    return slider;
}

engine::ui::Toggle* ToggleRow(engine::Object& parent, const char* name, const char* caption, float x) {
    engine::Object* o = engine::ui::CreateUIObject(name, &parent);
    Place(o, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {96, 28}, {x, 0});
    // The image is fully transparent. It is there to give the whole 96 by 28 area, caption
    // included, something the pointer can hit.
    o->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0};
    auto* toggle = o->AddComponent<engine::ui::Toggle>();
    engine::Object* box = engine::ui::CreateUIObject("Box", o);
    Place(box, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 22});
    auto* boxImage = box->AddComponent<engine::ui::Image>();
    boxImage->color = {0.2f, 0.22f, 0.26f, 1};
    engine::Object* mark = engine::ui::CreateUIObject("Checkmark", box);
    engine::ui::GetRectTransform(mark)->Stretch({4, 4}, {4, 4});
    auto* check = mark->AddComponent<engine::ui::Image>();
    check->color = {0.22f, 0.6f, 0.86f, 1};
    check->raycastTarget = false;
    // The check mark is the graphic tied to the toggle's on state, while the box around it is the
    // one that reacts to the pointer.
    toggle->graphic = check;
    toggle->targetGraphic = boxImage;
    engine::ui::Text* text = Label(*o, "Label", 15);
    engine::ui::GetRectTransform(&text->object())->Stretch({28, 0}, {0, 0});
    text->alignment = engine::ui::TextAnchor::MiddleLeft;
    text->object().AddComponent<Velmara3D::UI::Basic::Localization::LocalizedText>()->text = caption;
    return toggle;
}

}  // namespace

// A null target, or one without the simulation mode component, clears the reference. UpdateUI and
// the change handlers then do nothing, because each looks the mode up through controller when it
// runs.
void DroneSettingsFunctionWindow::SetController(engine::Object* controlTarget) {
    controller = engine::Ref<DroneSimulationModeController>(
        controlTarget ? controlTarget->GetComponent<DroneSimulationModeController>() : nullptr);
}

// The items are filled in before UpdateUI so that the index it sets refers to an existing item.
// Filling and showing happen on each call, subscribing only on the first. A later change of target
// needs no new subscriptions, since the handlers read controller at the time of the event.
void DroneSettingsFunctionWindow::OnTargetInitialize() {
    Fill(speedModeSelector.get(), kSpeedItems);
    Fill(viewModeSelector.get(), kViewItems);
    Fill(speedUnitSelector.get(), kUnitItems);
    UpdateUI();
    if (subscribed_) return;
    subscribed_ = true;
    engine::Ref<DroneSettingsFunctionWindow> self(this);
    // Wraps each handler in two checks: the window must still exist, and UpdateUI must not be
    // writing the controls at that moment. The lambda is generic so that one wrapper serves the
    // int, float and bool events.
    auto when = [self](auto act) {
        return [self, act](auto value) {
            if (DroneSettingsFunctionWindow* w = self.get(); w && !w->_inSet) act(*w, value);
        };
    };
    if (auto* s = speedModeSelector.get())
        subscriptions_ += s->onSelectionChanged.Subscribe(when([](auto& w, int i) { w.OnSpeedSelected(i); }));
    if (auto* s = viewModeSelector.get())
        subscriptions_ += s->onSelectionChanged.Subscribe(when([](auto& w, int i) { w.OnViewSelected(i); }));
    if (auto* s = speedUnitSelector.get())
        subscriptions_ += s->onSelectionChanged.Subscribe(when([](auto& w, int i) { w.OnUnitSelected(i); }));
    if (auto* s = gimbalSpeedSlider.get())
        subscriptions_ += s->onValueChanged.Subscribe(when([](auto& w, float v) { w.OnGimbalSpeed(v); }));
    if (auto* s = zoomSpeedSlider.get())
        subscriptions_ += s->onValueChanged.Subscribe(when([](auto& w, float v) { w.OnZoomSpeed(v); }));
    const engine::Ref<engine::ui::Toggle> toggles[] = {lineToggle1, lineToggle2, lineToggle3};
    // The line number is captured by value, so each toggle keeps its own number after the loop has
    // moved on.
    for (int line = 0; line < 3; ++line)
        if (auto* t = toggles[line].get())
            subscriptions_ += t->onValueChanged.Subscribe(
                when([line](auto& w, bool shown) { w.OnLineToggled(line, shown); }));
}

// Copies the drone's values into the controls. Parts that are missing are skipped one by one, so a
// mode without a flight screen still shows its view and rates.
void DroneSettingsFunctionWindow::UpdateUI() {
    DroneSimulationModeController* mode = controller.get();
    DroneController* drone = mode ? mode->mainController.get() : nullptr;
    DroneAdvancedController* advanced = mode ? mode->advancedController.get() : nullptr;
    DroneAppUI* screen = mode ? mode->droneAppUI.get() : nullptr;
    if (!mode) return;
    // While this is set, the handlers ignore the change events that the writes below may raise;
    // otherwise showing a value would count as a user's change. A return added before the flag is
    // cleared would leave the controls without effect.
    _inSet = true;
    // Attitude flying takes precedence over the stored speed mode: with Sport (2) stored, the
    // selector shows 3 as long as attitude flying is on.
    if (drone && advanced)
        SetSelector(speedModeSelector.get(), drone->dronePositingMode == DronePositingMode::Attitude
                                                 ? kAttitudeSelectorIndex
                                                 : static_cast<int>(advanced->speedMode));
    if (screen) SetSelector(speedUnitSelector.get(), static_cast<int>(screen->speedDisplayType));
    SetSelector(viewModeSelector.get(), static_cast<int>(mode->viewMode));
    const engine::Ref<engine::ui::Toggle> toggles[] = {lineToggle1, lineToggle2, lineToggle3};
    for (int line = 0; line < 3; ++line)
        if (auto* t = toggles[line].get()) {
            engine::Object* shown = Line(screen, line);
            t->SetIsOn(shown && shown->activeSelf());
        }
    if (advanced) {
        if (auto* s = gimbalSpeedSlider.get()) s->SetValue(advanced->gimbalSpeed);
        if (auto* s = zoomSpeedSlider.get()) s->SetValue(advanced->maxZoomSpeed);
        SetLabel(gimbalSpeedText.get(), FormatFixed(advanced->gimbalSpeed, 0) + "°/s");
        SetLabel(zoomSpeedText.get(), FormatFixed(advanced->maxZoomSpeed, 1));
    }
    _inSet = false;
}

// Choosing attitude leaves the stored speed mode as it was; choosing 0, 1 or 2 switches back to
// GPS and stores that speed. From Sport, item 3 gives attitude with Sport still stored, and item 0
// then gives GPS with Cine. Other indices change nothing.
void DroneSettingsFunctionWindow::OnSpeedSelected(int index) {
    DroneSimulationModeController* mode = controller.get();
    DroneController* drone = mode ? mode->mainController.get() : nullptr;
    DroneAdvancedController* advanced = mode ? mode->advancedController.get() : nullptr;
    if (!drone) return;
    if (index == kAttitudeSelectorIndex) {
        drone->dronePositingMode = DronePositingMode::Attitude;
    } else if (index >= 0 && index < kAttitudeSelectorIndex) {
        drone->dronePositingMode = DronePositingMode::Gps;
        if (advanced) advanced->speedMode = static_cast<SpeedMode>(index);
    }
}

// The index is checked before the cast so that no value outside the two views is stored. The
// mode's own Update then switches the camera.
void DroneSettingsFunctionWindow::OnViewSelected(int index) {
    if (auto* mode = controller.get(); mode && (index == 0 || index == 1))
        mode->viewMode = static_cast<DroneSimulationModeController::ViewMode>(index);
}

void DroneSettingsFunctionWindow::OnUnitSelected(int index) {
    DroneSimulationModeController* mode = controller.get();
    if (DroneAppUI* screen = mode ? mode->droneAppUI.get() : nullptr; screen && (index == 0 || index == 1))
        screen->speedDisplayType = static_cast<DroneAppUI::SpeedDisplayType>(index);
}

// Only the drone's value is written here; the number beside the slider follows with the next
// UpdateUI.
void DroneSettingsFunctionWindow::OnGimbalSpeed(float value) {
    DroneSimulationModeController* mode = controller.get();
    if (auto* advanced = mode ? mode->advancedController.get() : nullptr) advanced->gimbalSpeed = value;
}

void DroneSettingsFunctionWindow::OnZoomSpeed(float value) {
    DroneSimulationModeController* mode = controller.get();
    if (auto* advanced = mode ? mode->advancedController.get() : nullptr) advanced->maxZoomSpeed = value;
}

// The line object's active flag is the only record of the choice, and UpdateUI reads the toggle
// back from it.
void DroneSettingsFunctionWindow::OnLineToggled(int line, bool shown) {
    DroneSimulationModeController* mode = controller.get();
    if (engine::Object* o = Line(mode ? mode->droneAppUI.get() : nullptr, line)) o->SetActive(shown);
}

// The template only builds and links the controls. The window has no drone until SetController is
// called and does not react to changes until OnTargetInitialize has subscribed its handlers.
void RegisterDroneSettingsWindowTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kDroneSettingsWindowTemplate, [](engine::Object& root) {
        Velmara3D::UI::MakeInterfaceObject(root);
        Velmara3D::UI::ToolWindowParts parts = Velmara3D::UI::BuildToolWindow(root, {.size = {340, 330}});
        engine::Object& content = *parts.content;
        auto* window = root.AddComponent<DroneSettingsFunctionWindow>();
        // The numbers are distances from the top of the content: each selector is 36 tall, so 8,
        // 50 and 92 leave gaps of 6 between them.
        window->speedModeSelector = Selector(content, "SpeedModeSelector", 8);
        window->viewModeSelector = Selector(content, "ViewModeSelector", 50);
        window->speedUnitSelector = Selector(content, "SpeedUnitSelector", 92);
        // SliderRow fills in plain pointers, while the window's members are Refs, so the texts
        // pass through these locals.
        engine::ui::Text* gimbalText = nullptr;
        engine::ui::Text* zoomText = nullptr;
        window->gimbalSpeedSlider =
            SliderRow(content, "GimbalSpeed", "mode-drone-gimbal-speed", 138, kMaxGimbalSpeed, gimbalText);
        window->zoomSpeedSlider =
            SliderRow(content, "ZoomSpeed", "mode-drone-zoom-speed", 174, kMaxZoomSpeedSetting, zoomText);
        window->gimbalSpeedText = gimbalText;
        window->zoomSpeedText = zoomText;
        engine::Object* lines = Row(content, "GuideLines", 214, 30);
        // Toggles are 96 wide, so offsets of 0, 104 and 208 leave 8 between them.
        window->lineToggle1 = ToggleRow(*lines, "Line1", "mode-drone-line-1", 0);
        window->lineToggle2 = ToggleRow(*lines, "Line2", "mode-drone-line-2", 104);
        window->lineToggle3 = ToggleRow(*lines, "Line3", "mode-drone-line-3", 208);
    });
}

}  // namespace Tolvik::VavodIdudazore
