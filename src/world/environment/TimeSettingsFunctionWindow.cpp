// SPDX-License-Identifier: MIT
#include "src/world/environment/TimeSettingsFunctionWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/Hooks.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/world/environment/TimeWindowRules.h"

namespace Velmara3D::World::Environment {
namespace {

using engine::ui::Place;
using UI::Basic::Localization::LocalizedString;
using UI::Basic::Localization::LocalizedText;

// Asked anew at each use, so a change of network mode takes effect without rebuilding the window.
NetworkMode Mode() { return UI::Hooks::NetworkMode().CurrentNetworkMode(); }

// Anchors and pivot are all the parent's top left corner, so `at` runs right and, with negative y,
// down.
engine::ui::Text* AddText(engine::Object& parent, const char* name, engine::Vector2 size,
                          engine::Vector2 at, int fontSize) {
    engine::Object* o = engine::ui::CreateUIObject(name, &parent);
    Place(o, {0, 1}, {0, 1}, {0, 1}, size, at);
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->raycastTarget = false;
    return text;
}

// The slider's own object is the track, with the fill and the handle as children. It stretches
// with the parent: a width of -150 and an offset of -59 leave 16 free on the left and 134 on the
// right, where the labels go.
engine::ui::Slider* AddSlider(engine::Object& parent, const char* name, float y, float min,
                              float max, bool whole) {
    engine::Object* o = engine::ui::CreateUIObject(name, &parent);
    Place(o, {0, 1}, {1, 1}, {0.5f, 1}, {-150, 18}, {-59, y});
    o->AddComponent<engine::ui::Image>()->color = {0.22f, 0.25f, 0.3f, 1};
    engine::Object* fill = engine::ui::CreateUIObject("Fill", o);
    engine::ui::GetRectTransform(fill)->Stretch();
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->color = {0.35f, 0.6f, 0.9f, 1};
    // Only the track takes the pointer. The fill and the handle let it through, so a press on any
    // of them lands on the object that carries the slider.
    fillImage->raycastTarget = false;
    engine::Object* handle = engine::ui::CreateUIObject("Handle", o);
    Place(handle, {0, 0}, {0, 1}, {0.5f, 0.5f}, {14, 8});
    auto* handleImage = handle->AddComponent<engine::ui::Image>();
    handleImage->color = engine::Color::White();
    handleImage->raycastTarget = false;
    auto* slider = o->AddComponent<engine::ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetWholeNumbers(whole);
    slider->SetRange(min, max);
    return slider;
}

std::string DateAndClock(const engine::env::SkyClock& clock) {
    double h = clock.TimeOfDay();
    // The remainder turns an hour of exactly 24 into 00:00:00, and rounding down shows a second
    // only once it is reached. An hour of 13.75 gives 49500 seconds, printed as 13:45:00.
    int seconds = static_cast<int>(std::floor(std::fmod(h, 24.0) * 3600));
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d:%02d", clock.Month(), clock.Day(),
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

// A null target, or one without a SceneSky, clears the model. The window then stays usable but
// inert: Blocked holds and UpdateUI stops before it touches the clock.
void TimeSettingsFunctionWindow::SetController(engine::Object* controlTarget) {
    timeController = engine::Ref<engine::Object>(controlTarget);
    auto* owner = controlTarget ? controlTarget->GetComponent<SceneSky>() : nullptr;
    environmentManager = owner ? owner->sky : nullptr;
}

// The one gate that each slider handler passes before it writes to the clock: there must be a sky,
// the network mode must permit changes, and the new value must not come from UpdateUI itself.
bool TimeSettingsFunctionWindow::Blocked() const {
    return !environmentManager || CannotModify(Mode()) || inSet;
}

void TimeSettingsFunctionWindow::OnTargetInitialize() {
    initialized_ = true;
    // Without a speed to offer, the speed slider has nothing to stand for.
    const bool speedsRefused = timeSpeedList.empty();
    if (speedsRefused)
        engine::Log::Error(
            "[TimeSettingsFunctionWindow] Refused: timeSpeedList is empty; the clock's speed "
            "cannot be set from this window.");
    // The sliders are brought in line with the clock before any handler is subscribed, so this
    // first pass cannot write back.
    UpdateUI();
    // The handlers hold a reference instead of `this`, and each tests it before use, so one that
    // fires after the window is gone does nothing.
    engine::Ref<TimeSettingsFunctionWindow> self(this);
    if (auto* s = dayTimeSlider.get())
        dayTime_ = s->onValueChanged.Subscribe([self](float v) {
            auto* w = self.get();
            if (!w || w->Blocked()) return;
            w->RefreshLabelDisplay();
            w->environmentManager->Clock().SetTimeOfDay(v);
        });
    if (auto* s = timeSpeedSlider.get(); s && !speedsRefused)
        speed_ = s->onValueChanged.Subscribe([self](float v) {
            auto* w = self.get();
            if (!w || w->Blocked()) return;
            w->RefreshLabelDisplay();
            // The slider gives a float, rounded here to an index. A negative value would turn into
            // a huge one, which the bounds check below also rejects.
            auto i = static_cast<size_t>(std::lround(v));
            if (i >= w->timeSpeedList.size()) return;
            float m = w->timeSpeedList[i];
            auto& clock = w->environmentManager->Clock();
            if (m > 0) {
                clock.SetSimulating(true);
                // The speed is in game minutes per real minute and a day has 1440 of them, so
                // speed 60 makes a day last 24 real minutes. Speed 0 takes the other branch: it
                // stops the clock and leaves the cycle length alone, which also avoids dividing by
                // zero.
                clock.SetDayCycleMinutes(1440.0f / m);
            } else {
                clock.SetSimulating(false);
            }
        });
    if (auto* s = daySlider.get())
        day_ = s->onValueChanged.Subscribe([self](float v) {
            auto* w = self.get();
            if (!w || w->Blocked()) return;
            w->RefreshLabelDisplay();
            w->environmentManager->Clock().SetDay(static_cast<int>(std::lround(v)));
        });
    if (auto* s = monthSlider.get())
        month_ = s->onValueChanged.Subscribe([self](float v) {
            auto* w = self.get();
            if (!w || w->Blocked()) return;
            w->RefreshLabelDisplay();
            int month = static_cast<int>(std::lround(v));
            w->environmentManager->Clock().SetMonth(month);
            // The day slider gets the new month's length at once instead of waiting for the next
            // UpdateUI.
            if (auto* d = w->daySlider.get())
                d->SetRange(1, static_cast<float>(DaysOfMonthForSlider(month)));
        });
}

void TimeSettingsFunctionWindow::Update() {
    // Nothing is drawn from the clock until OnTargetInitialize has run.
    if (initialized_) UpdateUI();
}

// Copies the clock into the controls, every frame once initialized. It is not purely a display
// step: on a single-player host it can also stop the clock, see below.
void TimeSettingsFunctionWindow::UpdateUI() {
    const NetworkMode mode = Mode();
    const bool single = ShowsSinglePlayerObjects(mode);
    for (auto& o : singlePlayerObjects)
        if (auto* obj = o.get()) obj->SetActive(single);
    if (auto* o = multiplayerObjects.get()) o->SetActive(!single);
    // The rows for the network mode are switched even without a sky; all that follows needs its
    // clock.
    if (!environmentManager) return;
    auto& clock = environmentManager->Clock();
    if (auto* t = timeHolder.get()) t->SetText(DateAndClock(clock));
    // From here until `inSet` is cleared, Blocked turns every slider handler away. An early return
    // in between would leave the window unable to change the clock until a later pass completes.
    inSet = true;
    if (auto* s = dayTimeSlider.get()) s->SetValue(static_cast<float>(clock.TimeOfDay()));
    if (auto* s = monthSlider.get()) s->SetValue(static_cast<float>(clock.Month()));
    if (auto* s = daySlider.get()) {
        // The range comes before the value, so that day 31 is not set against the limits of a
        // shorter month shown before.
        s->SetRange(1, static_cast<float>(DaysOfMonthForSlider(clock.Month())));
        s->SetValue(static_cast<float>(clock.Day()));
    }
    int i = SpeedIndex(timeSpeedList, clock.DayCycleMinutes(), clock.IsSimulating());
    // A negative index means that no entry stands for the clock's present pace. The slider then
    // falls back to entry 0, and a single-player host's clock is stopped to agree with it, as
    // entry 0 of the default list is speed 0. In other modes only the slider falls back.
    if (i < 0) {
        // An empty list was refused at load: it leaves the clock's pace alone.
        if (mode == NetworkMode::SinglePlayerHost && !timeSpeedList.empty())
            clock.SetSimulating(false);
        i = 0;
    }
    if (auto* picture = dayOrNight.get())
        if (auto* s = dayTimeSlider.get()) {
            // Chosen from the slider's value, so the picture agrees with the time text, which
            // RefreshLabelDisplay also takes from the slider.
            const std::string& sprite = ShowsNightPicture(s->value()) ? nightSprite : daySprite;
            if (picture->sprite != sprite) picture->sprite = sprite;
        }
    if (auto* s = timeSpeedSlider.get()) {
        // The size is unsigned, so an empty list is counted as one entry; 0 - 1 would wrap to a
        // huge maximum. The six default entries give 0 to 5.
        s->SetRange(0, static_cast<float>(std::max<size_t>(timeSpeedList.size(), 1) - 1));
        s->SetValue(static_cast<float>(i));
    }
    // This runs every frame, so a new localized string is assigned only when the month's id has
    // changed. The day below is treated alike.
    if (auto* d = monthDisplay.get())
        if (d->text.id != "months-" + std::to_string(clock.Month()))
            d->text = LocalizedString("months-" + std::to_string(clock.Month()));
    if (auto* d = dayDisplay.get())
        if (d->text.id != std::to_string(clock.Day()))
            d->text = LocalizedString(std::to_string(clock.Day()));
    inSet = false;
    // The handlers refresh the labels only after passing Blocked, which held during the writes
    // above, so the labels are brought up to date here.
    RefreshLabelDisplay();
}

// Builds the speed and time labels from the sliders and not from the clock, which is why the
// handlers may call it before they have written to the clock.
void TimeSettingsFunctionWindow::RefreshLabelDisplay() {
    auto* speed = timeSpeedSlider.get();
    if (speed && !timeSpeedList.empty()) {
        auto i = static_cast<size_t>(std::lround(speed->value()));
        // The index is capped at the last entry, in case the list has become shorter than the
        // slider's range.
        float m = timeSpeedList[std::min(i, timeSpeedList.size() - 1)];
        if (auto* d = timeSpeedDisplay.get()) {
            char number[32];
            // This format drops trailing zeros: 60 prints as "60" and 0.5 as "0.5".
            std::snprintf(number, sizeof number, "%g", m);
            std::string id = m != 0 ? "fw-time-settings-mul" : "fw-time-settings-static";
            // Every speed but 0 shares one id and differs only in its parameter, so the number
            // must be compared too; otherwise going from 10 to 60 would leave the old text. The
            // text for 0 has no parameter, so its id is enough.
            bool same = d->text.id == id && (m == 0 || (d->text.parameters &&
                                                        !d->text.parameters->empty() &&
                                                        (*d->text.parameters)[0] == number));
            if (!same)
                d->text = m != 0 ? LocalizedString(id, std::make_shared<std::vector<std::string>>(
                                                           std::vector<std::string>{number}))
                                 : LocalizedString(id);
        }
    }
    if (auto* t = timeDisplay.get())
        if (auto* s = dayTimeSlider.get()) t->SetText(ConvertToTimeString(s->value()));
}

void TimeSyncer::Update() {
    // Checked each frame, so an object that other code switches off is switched on again at the
    // next Update. Once the referenced object is gone, nothing happens.
    if (auto* o = environmentManager.get())
        if (!o->activeSelf()) o->SetActive(true);
}

std::shared_ptr<UI::FunctionUnit> TimeWindowUnit(engine::Runtime& rt) {
    // The loop returns in its first pass, so with several skies the first one found is used.
    for (SceneSky* sky : rt.FindObjectsOfType<SceneSky>()) {
        auto unit = std::make_shared<UI::FunctionUnit>();
        unit->icon = "icons/time.png";
        unit->functionName = LocalizedString(std::string("fw-time-settings"));
        unit->functionWindow = kTimeSettingsWindowTemplate;
        unit->buttonName = "TimeButton";
        // This is the object that carries the SceneSky, which is what SetController looks for on
        // its target.
        unit->controlTarget = &sky->object();
        return unit;
    }
    return nullptr;
}

void RegisterTimeSettingsWindowTemplate(engine::Runtime& rt) {
    // The builder only lays out the controls and wires them to the window's fields. The sky
    // arrives later through SetController, and the handlers through OnTargetInitialize.
    rt.RegisterTemplate(kTimeSettingsWindowTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = {360, 270}});
        engine::Object& c = *parts.content;
        auto* window = root.AddComponent<TimeSettingsFunctionWindow>();
        engine::Object* picture = engine::ui::CreateUIObject("DayOrNight", &c);
        Place(picture, {0, 1}, {0, 1}, {0, 1}, {28, 28}, {12, -8});
        window->dayOrNight = picture->AddComponent<engine::ui::Image>();
        window->dayOrNight->preserveAspect = true;
        window->dayOrNight->raycastTarget = false;
        window->timeDisplay = AddText(c, "TimeDisplay", {120, 28}, {48, -8}, 22);
        // The rows lie 44 apart. The ranges of the day and speed sliders are only starting values,
        // since UpdateUI sets them again from the month and from the length of the list.
        window->dayTimeSlider = AddSlider(c, "DayTimeSlider", -52, 0, 24, false);
        window->monthSlider = AddSlider(c, "MonthSlider", -96, 1, 12, true);
        window->daySlider = AddSlider(c, "DaySlider", -140, 1, 31, true);
        window->timeSpeedSlider = AddSlider(c, "TimeSpeedSlider", -184, 0, 5, true);
        auto label = [&](const char* name, float y) {
            // A label is 26 high and a slider 18, so starting 4 higher puts both centres 9 below
            // the slider's top edge.
            engine::ui::Text* t = AddText(c, name, {130, 26}, {222, y + 4}, 16);
            return t->object().AddComponent<LocalizedText>();
        };
        window->monthDisplay = label("MonthDisplay", -96);
        window->dayDisplay = label("DayDisplay", -140);
        window->timeSpeedDisplay = label("TimeSpeedDisplay", -184);
        // The speed row is for hosts only: a room's server paces its clock by
        // its own day and night lengths, which no entry of the list describes.
        window->singlePlayerObjects = {&window->timeSpeedSlider->object(),
                                       &window->timeSpeedDisplay->object()};
        // Everyone else sees, in the speed row's place, the room's date and
        // clock to the second and who sets them.
        engine::Object* multi = engine::ui::CreateUIObject("MultiplayerObjects", &c);
        // This box reaches from 170 to 226 below the top and so covers the speed row at 184. The
        // two must never show together, which UpdateUI ensures by switching them in opposite
        // directions.
        Place(multi, {0, 1}, {1, 1}, {0.5f, 1}, {-24, 56}, {0, -170});
        window->timeHolder = AddText(*multi, "TimeHolder", {320, 26}, {0, 0}, 18);
        engine::ui::Text* note = AddText(*multi, "Note", {320, 24}, {0, -30}, 15);
        note->object().AddComponent<LocalizedText>()->text =
            LocalizedString(std::string("fw-time-settings-server"));
        window->multiplayerObjects = multi;
    });
}

}  // namespace Velmara3D::World::Environment
