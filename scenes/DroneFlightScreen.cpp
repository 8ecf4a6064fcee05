// SPDX-License-Identifier: MIT
#include "scenes/DroneFlightScreen.h"

#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/drone/DroneAdvancedController.h"
#include "src/drone/DroneController.h"
#include "src/drone/input/SimuYoke.h"
#include "src/drone/input/SliderYoke.h"
#include "src/drone/input/YokeHandler.h"
#include "src/drone/input/YokeInput.h"
#include "src/drone/ui/BatteryDisplay.h"
#include "src/drone/ui/DroneAppUI.h"
#include "src/drone/ui/FlightStatusMonitor.h"
#include "src/drone/ui/GimbalIndicator.h"
#include "src/drone/ui/HUD.h"
#include "src/drone/ui/RadarAndAttitudeDisplay.h"
#include "src/drone/ui/RotorMonitor.h"
#include "src/drone/ui/WarningPopUp.h"
#include "src/drone/ui/ZoomController.h"
#include "src/drone/ui/ZoomLevelButton.h"
#include "src/input/touch/JoyStickPlatformCheck.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/widgets/BottomPromptBox.h"

namespace Velmara3D::Scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::Place;
using engine::ui::TextAnchor;
using UI::Basic::Localization::LocalizedText;
namespace drone = Tolvik::VavodIdudazore;

// The fourth number is the opacity: at 0.55 the view behind a panel stays visible through it.
constexpr Color kPanel{0.05f, 0.06f, 0.08f, 0.55f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCaption{0.75f, 0.78f, 0.82f, 1};
constexpr Color kAccent{1, 0.78f, 0.2f, 1};
constexpr Color kLine{1, 1, 1, 0.45f};
// Radius of the horizon disc; the home marker's farthest point (120 px) stays inside.
constexpr float kRadarRadius = 128;
// A white disc on clear: radial fills of it draw the round rings and dials.
constexpr const char* kDiscPicture = "icons/disc.png";

// Passes the same point as lower and upper anchor, so the box keeps its fixed size and hangs from
// one point of the parent whatever the screen size. The offset `at` runs from that anchor to the
// box's pivot, so a box in the top left corner uses {0, 1} for both and a negative y to move down.
Object* Box(Object& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 at,
            Color colour) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    Place(o, anchor, anchor, pivot, size, at);
    auto* image = o->AddComponent<engine::ui::Image>();
    image->color = colour;
    // Pictures made here let touches pass through. A control that has to be pressed or dragged
    // must switch this back on for its own image, as the sticks, the gimbal slider and the mode
    // button do.
    image->raycastTarget = false;
    return o;
}

// Same placement rules as Box but without a picture. Used for grouping, for parts that are moved
// or turned as a whole, and to give a Label its area.
Object* Empty(Object& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 at) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    Place(o, anchor, anchor, pivot, size, at);
    return o;
}

// The text fills its parent, so its position and size are set by choosing the parent box. Callers
// that need a margin call Stretch again with insets on the returned text's object.
engine::ui::Text* Label(Object& parent, const char* name, float fontSize, TextAnchor align, Color colour = kWhite) {
    Object* o = engine::ui::CreateUIObject(name, &parent);
    engine::ui::GetRectTransform(o)->Stretch();
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = align;
    text->color = colour;
    text->wrap = false;
    text->raycastTarget = false;
    return text;
}

// Puts the localizing component on the text's own object and points it at that text. Callers hand
// the result, not the plain Text, to the components that hold a LocalizedText.
LocalizedText* Localized(engine::ui::Text& text) {
    auto* localized = text.object().AddComponent<LocalizedText>();
    localized->textDisplay = &text;
    return localized;
}

// Centres the disc on its parent. `fill` is the drawn share of the full turn: 1 gives a whole
// disc, 0.25 a quarter sector. No hole is cut: a ring comes from laying a smaller disc over a
// larger one, so the order of the calls matters.
engine::ui::Image* Disc(Object& parent, const char* name, float diameter, Color colour, float fill = 1) {
    Object* o = Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {diameter, diameter}, {}, colour);
    auto* image = o->GetComponent<engine::ui::Image>();
    image->sprite = kDiscPicture;
    image->type = engine::ui::ImageType::Filled;
    image->fillMethod = engine::ui::FillMethod::Radial360;
    image->SetFillAmount(fill);
    return image;
}

// Builds two layers in one panel: the normal text, and over it an alarm box with its own text. The
// monitor is created first because the alarm box takes its colour from the monitor's
// errorBackground.
void StatusLine(Object& screen, drone::DroneAppUI& ui) {
    Object* line = Box(screen, "StatusLine", {0, 1}, {0, 1}, {380, 34}, {16, -56}, kPanel);
    auto* monitor = line->AddComponent<drone::FlightStatusMonitor>();
    engine::ui::Text* normal = Label(*line, "NormalText", 17, TextAnchor::MiddleLeft);
    engine::ui::GetRectTransform(&normal->object())->Stretch({12, 0}, {12, 0});
    monitor->normalText = Localized(*normal);
    // The zero size is a placeholder; the Stretch that follows makes the box cover the whole
    // status line.
    Object* alarm = Box(*line, "AlarmBox", {0, 0}, {0, 0}, {0, 0}, {}, monitor->errorBackground);
    engine::ui::GetRectTransform(alarm)->Stretch();
    monitor->alarmBox = alarm;
    monitor->alarmImage = alarm->GetComponent<engine::ui::Image>();
    engine::ui::Text* alarmText = Label(*alarm, "AlarmText", 17, TextAnchor::MiddleLeft);
    engine::ui::GetRectTransform(&alarmText->object())->Stretch({12, 0}, {12, 0});
    monitor->alarmText = Localized(*alarmText);
    // The alarm text is a child of this box, so switching the box on or off shows or hides
    // background and text together. It starts hidden, leaving the normal text visible.
    alarm->SetActive(false);
    ui.monitor = monitor;

    // Sits right of the status line with a gap of 8: the line starts at 16 and is 380 wide, so it
    // ends at 396, and the badge starts at 404.
    Object* badge = Box(screen, "SpeedModeBadge", {0, 1}, {0, 1}, {96, 34}, {404, -56}, {0.1f, 0.45f, 0.8f, 0.85f});
    ui.modeIndicator = Localized(*Label(*badge, "Text", 17, TextAnchor::MiddleCenter));
}

void PopUp(Object& screen, drone::DroneAppUI& ui) {
    Object* panel = Box(screen, "WarningPopUp", {0.5f, 1}, {0.5f, 1}, {440, 40}, {0, -100}, kPanel);
    // The component goes on the screen, not on the panel it controls. The panel is switched off
    // below, and a component on it would be switched off too.
    auto* popUp = screen.AddComponent<drone::WarningPopUp>();
    popUp->mainPanel = panel;
    Object* bar = Box(*panel, "BarLine", {0, 0.5f}, {0, 0.5f}, {6, 40}, {}, kAccent);
    popUp->barLine = bar->GetComponent<engine::ui::Image>();
    engine::ui::Text* text = Label(*panel, "Label", 17, TextAnchor::MiddleCenter);
    // The left inset of 14 is the 6 of the bar plus a gap of 8, matching the 8 on the right.
    engine::ui::GetRectTransform(&text->object())->Stretch({14, 0}, {8, 0});
    popUp->label = Localized(*text);
    panel->SetActive(false);
    ui.warningPopUp = popUp;
}

void Readouts(Object& screen, drone::DroneAppUI& ui) {
    Object* row = Box(screen, "Readouts", {0.5f, 0}, {0.5f, 0}, {600, 58}, {0, 24}, kPanel);
    // One row of the table below. `value` points at the reference inside DroneAppUI that receives
    // the cell's text, so the loop can fill four different fields with the same code.
    struct Cell {
        const char* caption;
        engine::Ref<engine::ui::Text>* value;
        // Set for the height cell alone: its caption text is also handed to DroneAppUI, while the
        // other captions stay fixed.
        bool heightCaption;
    };
    const Cell cells[] = {{"H.S", &ui.horizontalVel, false},
                          {"V.S", &ui.verticalVel, false},
                          {"H", &ui.verticalH, true},
                          {"D", &ui.horizontalD, false}};
    for (int i = 0; i < 4; ++i) {
        // Four cells of 150 fill the row's 600 exactly: they start at 0, 150, 300 and 450. A
        // further cell needs a wider row as well as a higher loop count.
        Object* cell = Empty(*row, cells[i].caption, {0, 0.5f}, {0, 0.5f}, {150, 58}, {150.0f * i, 0});
        Object* captionBox = Empty(*cell, "Caption", {0, 0.5f}, {0, 0.5f}, {44, 58}, {10, 0});
        engine::ui::Text* caption = Label(*captionBox, "Text", 15, TextAnchor::MiddleLeft, kCaption);
        caption->SetText(cells[i].caption);
        if (cells[i].heightCaption) ui.verticalHLabel = caption;
        Object* valueBox = Empty(*cell, "Value", {0, 0.5f}, {0, 0.5f}, {96, 58}, {50, 0});
        engine::ui::Text* value = Label(*valueBox, "Text", 22, TextAnchor::MiddleLeft);
        value->SetText("0m");
        *cells[i].value = value;
    }
}

// The box bottom is at 94, which is 12 above the readouts, since those start at 24 and are 58 high
// (24 + 58 = 82).
void Prompt(Object& screen, drone::DroneAppUI& ui) {
    Object* box = Box(screen, "TakeOffPrompt", {0.5f, 0}, {0.5f, 0}, {540, 36}, {0, 94}, kPanel);
    // The prompt starts fully transparent while its object stays active, unlike the alarm box and
    // the warning panel, which start switched off.
    box->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
    auto* prompt = box->AddComponent<UI::Basic::BottomPromptBox>();
    Localized(*Label(*box, "Label", 17, TextAnchor::MiddleCenter));
    ui.takeOffPromptBox = prompt;
}

// Draws the ring as a stack of discs, each laid over the one before. The battery component is
// created before the coloured discs because they read their colours and limits from it.
void Battery(Object& screen, drone::DroneAppUI& ui) {
    Object* root = Empty(screen, "Battery", {0, 0}, {0, 0}, {120, 150}, {24, 24});
    Object* rings = Empty(*root, "Rings", {0.5f, 1}, {0.5f, 1}, {120, 120}, {});
    auto* battery = root->AddComponent<drone::BatteryDisplay>();
    Disc(*rings, "Track", 120, {0.05f, 0.06f, 0.08f, 0.6f});
    battery->greenRing = Disc(*rings, "GreenRing", 116, battery->green);
    // Yellow covers green up to `yellowline`, and red then covers yellow up to `redline`. With
    // redline below yellowline this leaves red, yellow and green sectors in that order, so the
    // three calls must keep their sequence.
    battery->yellowRing = Disc(*rings, "YellowRing", 116, battery->yellow, battery->yellowline);
    battery->redRing = Disc(*rings, "RedRing", 116, battery->red, battery->redline);
    // Covers the middle of the coloured discs and so makes them a ring: (116 - 92) / 2 = 12 wide.
    // The track of 120 shows as a rim of 2 outside it.
    engine::ui::Image* inner = Disc(*rings, "Inner", 92, {0.06f, 0.07f, 0.09f, 0.9f});
    engine::ui::Text* percent = Label(inner->object(), "Percentage", 28, TextAnchor::MiddleCenter);
    percent->SetText("100");
    battery->batteryPercentage = percent;
    Object* timeBox = Box(*root, "FlightTime", {0.5f, 0}, {0.5f, 0}, {110, 26}, {}, kPanel);
    engine::ui::Text* time = Label(*timeBox, "Text", 16, TextAnchor::MiddleCenter);
    time->SetText("00'00\"");
    // The battery display and DroneAppUI both refer to this one text, so a write through either
    // changes the same readout.
    battery->timeEstimation = time;
    ui.flightTimeEstimation = time;
    ui.batteryDisplay = battery;
}

// The display is a square of 256, twice kRadarRadius. Later children lie over earlier ones:
// background, horizon, ring, letters, home marker, then the aircraft mark.
void Radar(Object& screen, drone::DroneAppUI& ui) {
    const float d = kRadarRadius * 2;
    Object* root = Empty(screen, "Radar", {1, 0}, {1, 0}, {d, d}, {-24, 24});
    // Cuts off whatever leaves the square, such as a corner of the ground area when the horizon is
    // moved or tilted.
    root->AddComponent<engine::ui::RectMask2D>();
    auto* radar = root->AddComponent<drone::RadarAndAttitudeDisplay>();
    radar->uiManager = &ui;
    Disc(*root, "Background", d, {0.05f, 0.06f, 0.08f, 0.55f});
    Object* horizon = Empty(*root, "Horizon", {0.5f, 0.5f}, {0.5f, 0.5f}, {d * 0.8f, 3}, {});
    Box(*horizon, "Line", {0.5f, 0.5f}, {0.5f, 0.5f}, {d * 0.8f, 3}, {}, {0.4f, 0.85f, 1, 0.9f});
    // Anchored at the bottom of the horizon with its pivot at its own top edge, so the ground
    // hangs below the line. As a child of the horizon it moves and turns with it.
    Box(*horizon, "Ground", {0.5f, 0}, {0.5f, 1}, {d * 0.8f, kRadarRadius * 0.7f}, {}, {0.45f, 0.3f, 0.15f, 0.35f});
    radar->attitudeIndicator = horizon;
    radar->attitudeIndicatorSensitivity = 2;
    Disc(*root, "Ring", d * 0.72f, {1, 1, 1, 0.12f});
    // Laid over the disc before it, this leaves a thin ring: the diameters are 0.72 * 256 = 184.3
    // and 0.7 * 256 = 179.2, so about 2.6 stays visible all round.
    Disc(*root, "RingInner", d * 0.7f, {0.05f, 0.06f, 0.08f, 0.2f});
    // The letters circle at 128 - 14 = 114. Their boxes are 24 wide, so they reach 114 + 12 = 126
    // and stay inside the disc. N uses the same distance below, so change both together.
    radar->directionIndicatorRadius = kRadarRadius - 14;
    Object* north = Empty(*root, "NorthCenter", {0.5f, 0.5f}, {0.5f, 0.5f}, {d, d}, {});
    // The centre turns by the heading plus half a turn: north sits below it, so it shows on top when facing north.
    Object* n = Empty(*north, "N", {0.5f, 0.5f}, {0.5f, 0.5f}, {24, 24}, {0, -(kRadarRadius - 14)});
    Label(*n, "Text", 18, TextAnchor::MiddleCenter, {1, 0.35f, 0.3f, 1})->SetText("N");
    // N is carried round by turning this full-size parent. The other three letters are separate
    // references placed directly under the root, each created at the centre.
    radar->northIndicatorRotateCenter = north;
    // Pairs each letter with the address of the radar field that receives its object, so one loop
    // builds and stores all three.
    const std::pair<const char*, engine::Ref<Object>*> letters[] = {
        {"W", &radar->westIndicator}, {"S", &radar->southIndicator}, {"E", &radar->eastIndicator}};
    for (const auto& [letter, field] : letters) {
        Object* o = Empty(*root, letter, {0.5f, 0.5f}, {0.5f, 0.5f}, {24, 24}, {});
        Label(*o, "Text", 16, TextAnchor::MiddleCenter)->SetText(letter);
        *field = o;
    }
    Object* home = Empty(*root, "Home", {0.5f, 0.5f}, {0.5f, 0.5f}, {22, 22}, {});
    Disc(*home, "Dot", 22, kAccent);
    Label(*home, "Text", 14, TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.1f, 1})->SetText("H");
    radar->homeIndicator = home;
    Box(*root, "Aircraft", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 16}, {}, kWhite);
    radar->homeIndicatorMaxRealRadius = 20;
    // Tied to kRadarRadius: the mask cuts at 128 from the centre, so a larger value here needs a
    // larger radius there.
    radar->homeIndicatorMaxVirtualRadius = 120;
}

// Splits the ladder in two: `dynamic` carries the rungs and horizon and is handed to the HUD to
// move, while the cross sits on `centre` and stays put. The mask on `centre` hides rungs that
// leave the 240 square.
void Ladder(Object& screen, drone::DroneAppUI& ui, const drone::DroneFlightParts& parts) {
    Object* centre = Empty(screen, "PitchLadder", {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 240}, {});
    centre->AddComponent<engine::ui::RectMask2D>();
    Object* dynamic = Empty(*centre, "Dynamic", {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 240}, {});
    auto* hud = screen.AddComponent<drone::HUD>();
    hud->dynamic = dynamic;
    hud->ku = 4;
    // The controller may be null; it must be checked here because object() is called on it. Other
    // builders only store the pointer.
    if (parts.controller) hud->drone = &parts.controller->object();
    for (int step : {-20, -10, 10, 20}) {
        // Rungs use the HUD's own scale `ku`, so the drawn spacing follows that value: with 4,
        // step 10 lies at 40 and step -20 at -80. Set `ku` before this loop.
        const float y = step * hud->ku;
        // The remainder picks the width: -20 and 20 give 0 and a rung of 80, while -10 and 10 give
        // a nonzero remainder and a rung of 50.
        Box(*dynamic, ("Rung" + std::to_string(step)).c_str(), {0.5f, 0.5f}, {0.5f, 0.5f}, {step % 20 ? 50.0f : 80.0f, 2},
            {0, y}, kLine);
    }
    Box(*dynamic, "Horizon", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 2}, {}, {1, 1, 1, 0.7f});
    Box(*centre, "CrossH", {0.5f, 0.5f}, {0.5f, 0.5f}, {22, 2}, {}, kAccent);
    // Centred 5 below the middle with a height of 10, so it runs from the middle down to -10 and
    // forms a T with the horizontal stroke.
    Box(*centre, "CrossV", {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 10}, {0, -5}, kAccent);

    // Guide lines: a centre cross, a rule-of-thirds grid and a level line; off until chosen.
    Object* cross = Empty(screen, "GuideCross", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {});
    engine::ui::GetRectTransform(cross)->Stretch();
    Box(*cross, "H", {0.5f, 0.5f}, {0.5f, 0.5f}, {1280, 1}, {}, kLine);
    Box(*cross, "V", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 720}, {}, kLine);
    Object* thirds = Empty(screen, "GuideThirds", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {});
    engine::ui::GetRectTransform(thirds)->Stretch();
    // The thirds come from the anchors, not from offsets, so the lines stay at one and two thirds
    // of the screen at any size.
    for (float f : {1.0f / 3, 2.0f / 3}) {
        Box(*thirds, "Row", {0.5f, f}, {0.5f, 0.5f}, {4000, 1}, {}, kLine);
        Box(*thirds, "Column", {f, 0.5f}, {0.5f, 0.5f}, {1, 4000}, {}, kLine);
    }
    Object* level = Box(screen, "GuideLevel", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 2}, {}, {0.4f, 0.85f, 1, 0.6f});
    for (Object* line : {cross, thirds, level}) {
        line->SetActive(false);
        // The order fixes the indices: 0 is the cross, 1 the thirds, 2 the level line. Reordering
        // the list changes which line an index selects.
        ui.lines.emplace_back(line);
    }
}

void RotorReadouts(Object& screen, const drone::DroneFlightParts& parts) {
    // Starts 10 below the status line, which begins at -56 and is 34 high, so it ends at -90.
    Object* panel = Box(screen, "RotorMonitor", {0, 1}, {0, 1}, {190, 108}, {16, -100}, kPanel);
    auto* monitor = panel->AddComponent<drone::RotorMonitor>();
    monitor->controller = parts.controller;
    for (int i = 0; i < 4; ++i) {
        // Rows step down by 24 from the top: -8, -32, -56 and -80. The last one is 22 high and
        // ends at -102, inside the panel's 108.
        const float y = -8 - 24.0f * i;
        Object* name = Empty(*panel, ("Name" + std::to_string(i)).c_str(), {0, 1}, {0, 1}, {28, 22}, {8, y});
        Label(*name, "Text", 14, TextAnchor::MiddleLeft, kCaption)->SetText("M" + std::to_string(i + 1));
        // Moved down by 7 to centre the bar of 8 in its row of 22 (7 + 8 + 7).
        Object* bar = Box(*panel, ("Bar" + std::to_string(i)).c_str(), {0, 1}, {0, 1}, {84, 8}, {36, y - 7},
                          {1, 1, 1, 0.15f});
        Object* fill = Box(*bar, "Fill", {0, 0}, {0, 0}, {0, 0}, {}, {0.4f, 0.85f, 1, 0.9f});
        engine::ui::GetRectTransform(fill)->Stretch();
        auto* slider = bar->AddComponent<engine::ui::Slider>();
        slider->fillRect = fill;
        // The slider serves as a gauge, so it takes no input; its fill shows the value.
        slider->SetInteractable(false);
        // Slot i of `s` and slot i of `t` belong to the same row, whose caption is numbered from
        // 1: slot 0 is M1.
        monitor->s[static_cast<size_t>(i)] = slider;
        Object* value = Empty(*panel, ("Value" + std::to_string(i)).c_str(), {0, 1}, {0, 1}, {62, 22}, {124, y});
        engine::ui::Text* text = Label(*value, "Text", 14, TextAnchor::MiddleRight);
        text->SetText("0.0%");
        monitor->t[static_cast<size_t>(i)] = text;
    }
}

void ZoomAndGimbal(Object& screen, const drone::DroneFlightParts& parts) {
    Object* zoom = Empty(screen, "Zoom", {1, 0.5f}, {1, 0.5f}, {60, 180}, {-24, 40});
    auto* controller = zoom->AddComponent<drone::ZoomController>();
    controller->drone = parts.advanced;
    // Also the order from top to bottom and the order in the controller's button list. The marks
    // are centred at -30, -88 and -146; with discs of 52 and a step of 58 there is a gap of 6
    // between them.
    const float levels[] = {4, 2, 1};  // highest base level first
    for (int i = 0; i < 3; ++i) {
        Object* mark = Empty(*zoom, ("Zoom" + std::to_string(i)).c_str(), {0.5f, 1}, {0.5f, 0.5f}, {36, 36},
                             {0, -30 - 58.0f * i});
        Disc(*mark, "Back", 52, {0.05f, 0.06f, 0.08f, 0.55f});
        auto* button = mark->AddComponent<drone::ZoomLevelButton>();
        button->zoomBaseLevel = levels[i];
        button->rectTransform = mark;
        button->label = Label(*mark, "Label", 15, TextAnchor::MiddleCenter);
        controller->zoomLevelButtons.emplace_back(button);
    }

    // Between the readouts and the horizon disc.
    Object* gauge = Empty(screen, "GimbalGauge", {1, 0}, {1, 0}, {80, 170}, {-292, 30});
    auto* indicator = gauge->AddComponent<drone::GimbalIndicator>();
    indicator->display = gauge;
    indicator->targetDrone = parts.controller;
    Object* bar = Box(*gauge, "Bar", {1, 0.5f}, {1, 0.5f}, {6, 150}, {-8, 0}, {1, 1, 1, 0.25f});
    engine::ui::GetRectTransform(bar)->SetPivot({1, 0.5f});
    // The marker is anchored at the bottom middle of this bar, and its label is a child of the
    // marker, so the label travels along with it on its left side.
    indicator->parent = bar;
    Object* marker = Box(*bar, "Marker", {0.5f, 0}, {0.5f, 0.5f}, {18, 4}, {}, kAccent);
    indicator->indicator = marker;
    Object* labelBox = Empty(*marker, "Label", {0, 0.5f}, {1, 0.5f}, {52, 22}, {-6, 0});
    indicator->label = Label(*labelBox, "Text", 14, TextAnchor::MiddleRight);
}

// Builds a base plate and a knob that refer to each other: the knob's handler knows the stick, and
// the stick knows the knob. The finished stick is returned through `out`. Both pictures accept
// touches.
void Stick(Object& parent, const char* name, Vector2 anchor, Vector2 at, drone::SimuYoke*& out) {
    Object* base = Box(parent, name, anchor, {0.5f, 0.5f}, {200, 200}, at, {1, 1, 1, 0.12f});
    base->GetComponent<engine::ui::Image>()->raycastTarget = true;
    auto* stick = base->AddComponent<drone::SimuYoke>();
    stick->range = 80;
    Object* knob = Box(*base, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {72, 72}, {}, {1, 1, 1, 0.45f});
    knob->GetComponent<engine::ui::Image>()->raycastTarget = true;
    auto* handler = knob->AddComponent<drone::YokeHandler>();
    handler->simuYoke = stick;
    handler->magnetX = 6;
    handler->magnetY = 6;
    stick->handler = knob;
    out = stick;
}

void TouchSticks(Object& screen, const drone::DroneFlightParts& parts) {
    Object* sticks = Empty(screen, "TouchSticks", {0, 0}, {0, 0}, {0, 0}, {});
    engine::ui::GetRectTransform(sticks)->Stretch();
    // On the sticks' object: hidden with them on a desktop, where it would write their zeros over the keyboard.
    auto* input = sticks->AddComponent<drone::YokeInput>();
    // Like the other builders, stores the parts as given, without a null check.
    input->drone = parts.controller;
    input->advancedController = parts.advanced;
    drone::SimuYoke* left = nullptr;
    drone::SimuYoke* right = nullptr;
    Stick(*sticks, "LeftStick", {0, 0}, {300, 210}, left);
    Stick(*sticks, "RightStick", {1, 0}, {-300, 210}, right);
    input->yokeL = left;
    input->yokeR = right;
    Object* bar = Box(*sticks, "GimbalSlider", {0, 0.5f}, {0.5f, 0.5f}, {28, 200}, {40, 40}, {1, 1, 1, 0.12f});
    // The bar takes the touches, and the slider component sits on it; the handle's own picture
    // keeps ignoring them.
    bar->GetComponent<engine::ui::Image>()->raycastTarget = true;
    Object* handle = Box(*bar, "Handle", {0.5f, 0}, {0.5f, 0.5f}, {36, 18}, {}, {1, 1, 1, 0.5f});
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->handleRect = handle;
    slider->direction = engine::ui::SliderDirection::BottomToTop;
    // Zero lies at the middle of the travel, with negative values below it and positive ones
    // above.
    slider->SetRange(-1, 1);
    auto* yoke = bar->AddComponent<drone::SliderYoke>();
    yoke->slider = slider;
    // The input reads the slider through the SliderYoke wrapper, so both must be linked: the
    // wrapper to the slider and the input to the wrapper.
    input->slider = yoke;
    Object* mode = Box(*sticks, "ModeButton", {0, 0.5f}, {0.5f, 0.5f}, {56, 40}, {40, -110}, {0.1f, 0.45f, 0.8f, 0.85f});
    mode->GetComponent<engine::ui::Image>()->raycastTarget = true;
    // The click handler keeps a checked reference instead of the raw pointer, so a click after the
    // input component is gone does nothing.
    engine::Ref<drone::YokeInput> ref(input);
    mode->AddComponent<engine::ui::Button>()->onClick.AddListener([ref] {
        if (ref) ref->SwapMode();
    });
    engine::ui::Text* label = Label(*mode, "Label", 18, TextAnchor::MiddleCenter);
    label->SetText("N");
    input->modeLabel = label;
    // The sticks write their values over the keyboard's every frame: touch platforms only.
    screen.AddComponent<JoyStickPlatformCheck>()->mobileControls = sticks;
}

}  // namespace

// Creates the canvas and DroneAppUI first, because the section builders store their texts and
// components in it. The sections are then added from back to front. The returned component lives
// on the screen object, so the pointer is valid only as long as that object.
drone::DroneAppUI* BuildFlightScreen(Object& parent, const drone::DroneFlightParts& parts,
                                     InputManagement::InputSystem::InputProxy* proxy) {
    Object* screen = engine::ui::CreateUIObject("FlightScreen", &parent);
    screen->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kFlightScreenSortingOrder);
    UI::ScaleWithScreen(*screen);
    auto* ui = screen->AddComponent<drone::DroneAppUI>();
    ui->drone = parts.controller;
    ui->advancedController = parts.advanced;
    ui->inputProxy = proxy;
    // The height readouts blink twice a second near the height cap.
    ui->blinkCurve = engine::AnimationCurve({{0, 1, 0, 0}, {0.25f, 0.25f, 0, 0}, {0.5f, 1, 0, 0}});
    // Repeats the half-second curve without end. Its first and last keys are both 1, with the dip
    // to 0.25 halfway, so there is no jump where it starts over.
    ui->blinkCurve.postWrapMode = engine::WrapMode::Loop;
    // Comes first so that the ladder and the guide lines, which can cross the whole screen, lie
    // beneath the panels.
    Ladder(*screen, *ui, parts);
    StatusLine(*screen, *ui);
    PopUp(*screen, *ui);
    RotorReadouts(*screen, parts);
    ZoomAndGimbal(*screen, parts);
    Readouts(*screen, *ui);
    Prompt(*screen, *ui);
    Battery(*screen, *ui);
    Radar(*screen, *ui);
    // Comes last, placing the sticks above the other sections.
    TouchSticks(*screen, parts);
    return ui;
}

}  // namespace Velmara3D::Scenes
