// SPDX-License-Identifier: MIT
#include "src/modes/NavigationMode/NavigationFunctionWindow.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/NavigationMode/PersonNavigationModeController.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/function_bar/FunctionBarTemplates.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Modes::NavigationMode {
namespace {

using UI::Basic::Localization::LocalizationManager;

// Shows the length and destination of a navigation route in a tool window and offers a button that
// leaves the mode. The registered builder creates the texts and the button and hands them to the
// window component; SetController then ties that component to the mode's object. The window keeps
// no route data of its own: Update has both texts derived again from the mode, so a new route
// shows up without any notification. A missing mode or text is tested for and passed over.
std::string TextOf(const UI::Basic::Localization::LocalizedString& s) {
    return s.id ? LocalizationManager::GetText(*s.id) : std::string();
}

// A null caption adds no LocalizedText; the distance and destination lines are made that way
// because UpdateUI writes their text.
engine::ui::Text* AddLine(engine::Object& parent, const char* name, float y, float fontSize, const char* caption) {
    engine::Object* o = engine::ui::CreateUIObject(name, &parent);
    engine::ui::Place(o, {0, 1}, {1, 1}, {0.5f, 1}, {-16, 30}, {0, y});
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::ui::TextAnchor::MiddleLeft;
    text->raycastTarget = false;
    if (caption) o->AddComponent<UI::Basic::Localization::LocalizedText>()->text = caption;
    return text;
}

}  // namespace

void NavigationFunctionWindow::SetController(engine::Object* controlTarget) {
    controllerObject = controlTarget;
    // A null target, or one without the navigation component, leaves modeController null; the
    // window then shows "0m", no destination and a disabled button.
    modeController = controlTarget ? controlTarget->GetComponent<PersonNavigationModeController>() : nullptr;
}

std::string NavigationFunctionWindow::DistanceText(const PersonNavigationModeController* mode) {
    const float distance = mode ? mode->pathResult.GetDistance() : 0;
    // Converting NaN or infinity to an integer is undefined in C++, so such a distance counts as
    // 0. The fraction is cut, not rounded: 128.9 becomes "128m".
    const long metres = std::isfinite(distance) ? static_cast<long>(std::trunc(distance)) : 0;
    return std::to_string(metres) + "m";
}

std::string NavigationFunctionWindow::DestinationText(const PersonNavigationModeController* mode) {
    const Functions::Inspection::FocalPoint* point = mode ? mode->destinationFocalPoint.get() : nullptr;
    const std::string place = point ? TextOf(point->pointNameTextId) : std::string();
    const Functions::Inspection::IInspectable* belonging = mode ? mode->DestinationFocalPointBelonging.get() : nullptr;
    if (!belonging) return place;
    return TextOf(belonging->Name()) + kDestinationSeparator + place;
}

void NavigationFunctionWindow::UpdateUI() {
    const PersonNavigationModeController* mode = modeController.get();
    if (auto* t = distanceHolder.get()) t->SetText(DistanceText(mode));
    if (auto* t = destinationHolder.get()) t->SetText(DestinationText(mode));
}

void NavigationFunctionWindow::Update() {
    UpdateUI();
    if (auto* b = goBackButton.get()) {
        const PersonNavigationModeController* mode = modeController.get();
        // Evaluated at each update because another mode may be entered above this one, or left
        // again, while the window stays open.
        b->SetInteractable(mode && mode->IsLastMode());
    }
}

void NavigationFunctionWindow::QuitNavigation() {
    PersonNavigationModeController* mode = modeController.get();
    // Tested again at the click, since the button's state dates from the last Update and the mode
    // may have gone or been covered in between.
    if (mode && mode->IsLastMode()) mode->GoBack();
}

void RegisterNavigationWindowTemplate(engine::Runtime& rt) {
    rt.RegisterTemplate(kNavigationWindowTemplate, [](engine::Object& root) {
        UI::MakeInterfaceObject(root);
        UI::ToolWindowParts parts = UI::BuildToolWindow(root, {.size = {320, 200}});
        engine::Object* content = parts.content;
        auto* window = root.AddComponent<NavigationFunctionWindow>();
        AddLine(*content, "DistanceCaption", -8, 15, "nav-distance");
        window->distanceHolder = AddLine(*content, "Distance", -34, 22, nullptr);
        window->destinationHolder = AddLine(*content, "Destination", -68, 17, nullptr);
        engine::Object* back = engine::ui::CreateUIObject("GoBack", content);
        engine::ui::Place(back, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 36}, {0, 10});
        back->AddComponent<engine::ui::Image>()->color = {0.22f, 0.6f, 0.86f, 1};
        auto* button = back->AddComponent<engine::ui::Button>();
        // The listener holds a Ref instead of the raw pointer, so a click that outlives the window
        // finds null and does nothing.
        engine::Ref<NavigationFunctionWindow> self(window);
        button->onClick.AddListener([self] {
            if (auto* w = self.get()) w->QuitNavigation();
        });
        window->goBackButton = button;
        engine::Object* label = engine::ui::CreateUIObject("Text", back);
        engine::ui::GetRectTransform(label)->Stretch();
        auto* text = label->AddComponent<engine::ui::Text>();
        text->fontSize = 17;
        // The label is stretched over the whole button, so it leaves pointer hits to the button's
        // image beneath it.
        text->raycastTarget = false;
        label->AddComponent<UI::Basic::Localization::LocalizedText>()->text = "nav-quit";
    });
}

}  // namespace Velmara3D::Modes::NavigationMode
