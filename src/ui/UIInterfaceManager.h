// SPDX-License-Identifier: MIT
#pragma once
// The interface hub: the one place through which every layer shows message boxes, top prompts,
// the global loading panel and custom dialogs.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "src/ui/LoadingCanvas.h"
#include "src/ui/LoadingPanelState.h"
#include "src/ui/MessageBoxProperties.h"
#include "src/ui/TopPromptBox.h"
#include "src/ui/widgets/FloatingTipHost.h"

namespace Velmara3D::UI {

class MessageBox;

// One persistent scene component, reached through `Instance`. When it wakes while another hub
// exists it destroys its own object and leaves `Instance` alone; the first hub survives scene
// loads. The hub owns only its list of live prompts; boxes and prompts destroy themselves.
// Templates are ids registered with the runtime (RegisterInterfaceTemplates). The live hub is
// also the host of the floating tips. Main thread only.
//
// The step-routine forms show nothing until the caller runs them (usually by co_await inside
// its own routine); their result arrives only through the callback, after the box has started
// closing.
class UIInterfaceManager : public engine::Component, public Basic::IFloatingTipHost {
public:
    using Parameters = Basic::Localization::LocalizedString::Parameters;
    using ResultCallback = std::function<void(int)>;

    static inline UIInterfaceManager* Instance = nullptr;

    engine::Ref<engine::ui::Canvas> uiCanvas;  // parent of boxes and custom dialogs
    engine::Ref<engine::Object> fpsDisplay;    // the frame-rate readout's object
    engine::Ref<LoadingCanvas> loadingCanvas;
    std::string messageBoxTemplate;
    engine::Color cancelColor = engine::Color::White();
    engine::Color noColor = engine::Color::White();
    engine::Color yesColor = engine::Color::White();
    std::string floatingTipTemplate;
    engine::Vector3 deltaPosition{60, -40, 0};  // hover tip offset from the pointer, canvas units
    std::string topPromptBox;                   // template id of one top prompt
    engine::Ref<engine::Object> topPromptRoot;
    float topPromptDistance = 20;  // canvas units from the container to the first prompt
    std::vector<engine::Ref<TopPromptBox>> _topPromptBoxes;  // oldest first

    // A box with the one option "确定" (white, no callback), no icon, default option 0.
    void SimpleMessageBox(std::string contentId, Parameters contentParameters, std::string titleId);
    // Shows a box under `canvas` (null: uiCanvas). Returns the box, or null when the template
    // is missing or has no MessageBox.
    UI::MessageBox* MessageBox(const MessageBoxProperties& properties, engine::ui::Canvas* canvas = nullptr);
    // Step routine: shows the box, waits until it has started closing, then calls `callback`
    // (if any) with the clicked index, or the default option when it closed without a click.
    engine::Routine MessageBoxCoroutine(MessageBoxProperties properties, ResultCallback callback,
                                        engine::Ref<engine::ui::Canvas> canvas = nullptr);
    // Step routines with the options No (0), Yes (1), and Cancel (0), No (1), Yes (2) in the
    // hub's colours, default option 0.
    engine::Routine YesNoMessageBoxCoroutine(std::string titleId, Parameters titleParameters, std::string contentId,
                                             Parameters contentParameters, std::string icon,
                                             ResultCallback callback);
    engine::Routine YesNoCancelMessageBoxCoroutine(std::string titleId, Parameters titleParameters,
                                                   std::string contentId, Parameters contentParameters,
                                                   std::string icon, ResultCallback callback);
    // Instantiates the template under uiCanvas and returns it (null for an unknown template);
    // the caller opens its dialog.
    engine::Object* ShowCustomDialog(const std::string& templateId);
    // A top prompt with the content text id and its parameters (null: none).
    void ShowTopPromptBox(std::string contentId, Parameters contentParameters = nullptr);
    void ShowLoadingPanel();
    void CloseLoadingPanel();
    // Closed when there is no loading panel.
    UI::LoadingPanelState LoadingPanelState() const;
    // Loads the scene registered under this name in place of the open ones behind the loading
    // panel. An unknown name is logged; the panel then closes again.
    void LoadScene(std::string sceneName);
    // The developer test box.
    void ShowDefaultMessageBox();

    // IFloatingTipHost: tips go under uiCanvas, from floatingTipTemplate, at deltaPosition.
    engine::Object* MainCanvas() override { return CanvasObject(nullptr); }
    std::string FloatingTipTemplate() const override { return floatingTipTemplate; }
    engine::Vector2 DeltaPosition() const override { return {deltaPosition.x, deltaPosition.y}; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Runs a box and hands the chosen option to `callback` after it closed.
    engine::Routine OptionsBoxCoroutine(MessageBoxProperties properties, ResultCallback callback);
    engine::Routine LoadSceneCoroutine(std::string sceneName);
    engine::Object* CanvasObject(engine::ui::Canvas* canvas) const;
    void StackTopPrompts();
};

}  // namespace Velmara3D::UI
