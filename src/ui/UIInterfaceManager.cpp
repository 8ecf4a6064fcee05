// SPDX-License-Identifier: MIT
#include "src/ui/UIInterfaceManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/MessageBox.h"
#include "src/ui/StackTopPrompts.h"

namespace Velmara3D::UI {
namespace {

// Instantiates `templateId` under `parent` and returns its `T`. A template that builds no `T`
// is a setup error: logged, and the object it built is destroyed rather than left behind.
template <class T>
T* InstantiateWith(engine::Runtime& rt, const std::string& templateId, engine::Object* parent,
                   const char* logPrefix, const char* componentName) {
    engine::Object* o = rt.Instantiate(templateId, parent);
    // A null object skips the lookup, so an unknown id and a template without the component both
    // end in the same log line and a null return. Callers therefore need only one null check.
    T* component = o ? o->GetComponent<T>() : nullptr;
    if (!component) {
        engine::Log::Error(std::string(logPrefix) + " The template \"" + templateId + "\" has no " +
                           componentName + ".");
        if (o) rt.DestroyImmediate(o);
    }
    return component;
}

}  // namespace

// The search counts this hub too, so a result above 1 means another one exists. The duplicate
// returns before it touches Instance or the tip host, which keeps the first hub registered in
// both.
void UIInterfaceManager::Awake() {
    if (runtime().FindObjectsOfType<UIInterfaceManager>().size() > 1) {
        runtime().Destroy(gameObject());
        return;
    }
    Instance = this;
    Basic::FloatingTipHost::Set(this);
}

// Passes the root of the object tree, so whatever shares that root with the hub is kept across
// scene loads as well. A duplicate waiting for its destruction is not marked.
void UIInterfaceManager::Start() {
    if (Instance == this) runtime().DontDestroyOnLoad(object().root());
}

// Each registration is cleared only if it still names this hub. Without the checks, a duplicate
// destroyed by Awake would unregister the first hub as it goes.
void UIInterfaceManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Basic::FloatingTipHost::Get() == this) Basic::FloatingTipHost::Set(nullptr);
}

// Restacks every frame because the prompts' tweens change fadeOutState between frames and
// destroyed prompts must leave the list.
void UIInterfaceManager::Update() { StackTopPrompts(); }

// A canvas passed by the caller wins over uiCanvas. With neither, the result is null and the
// template is instantiated without a parent.
engine::Object* UIInterfaceManager::CanvasObject(engine::ui::Canvas* canvas) const {
    if (canvas) return canvas->gameObject();
    return uiCanvas ? uiCanvas->gameObject() : nullptr;
}

// The two empty places in the properties are the title parameters and the icon. The box pointer is
// dropped, so a caller that needs the box or its result uses one of the other forms.
void UIInterfaceManager::SimpleMessageBox(std::string contentId, Parameters contentParameters, std::string titleId) {
    std::vector<MessageBoxOptionsProperties> options{{"确定", nullptr, nullptr}};
    MessageBox({std::move(contentId), std::move(contentParameters), std::move(titleId), nullptr, "",
                std::move(options), 0});
}

// The type is written UI::MessageBox because inside this class the plain name means this function.
// The box destroys itself, so a caller that keeps the result over several frames should hold it in
// an engine::Ref.
MessageBox* UIInterfaceManager::MessageBox(const MessageBoxProperties& properties, engine::ui::Canvas* canvas) {
    auto* box = InstantiateWith<UI::MessageBox>(runtime(), messageBoxTemplate, CanvasObject(canvas),
                                                "[UIInterfaceManager.MessageBox]", "MessageBox");
    if (!box) return nullptr;
    box->SetProperties(properties);
    box->Show(properties);
    return box;
}

// The arguments are taken by value because the routine's frame must own them while it is
// suspended; the caller's own objects may be gone by then.
engine::Routine UIInterfaceManager::MessageBoxCoroutine(MessageBoxProperties properties, ResultCallback callback,
                                                        engine::Ref<engine::ui::Canvas> canvas) {
    auto* box = InstantiateWith<UI::MessageBox>(runtime(), messageBoxTemplate, CanvasObject(canvas.get()),
                                                "[UIInterfaceManager.MessageBoxCoroutine]", "MessageBox");
    // Ends without calling the callback, so a caller that must hear something in this case has to
    // provide for it, as OptionsBoxCoroutine does.
    if (!box) co_return;
    box->SetProperties(properties);
    // Temporaries inside a co_await expression are avoided on purpose: the compiler in use
    // destroys some of them twice, so every argument is a named local first.
    auto result = std::make_shared<int>(0);
    // The function handed to the box owns a share of the int, so a write stays valid however long
    // the box keeps the function.
    std::function<void(int)> store = [result](int r) { *result = r; };
    engine::Routine show = box->Show(store, properties);
    co_await std::move(show);
    // After the wait only the routine's own locals are used. The box is already closing and may be
    // destroyed, so its pointer must not be used here.
    if (callback) callback(*result);
}

engine::Routine UIInterfaceManager::YesNoMessageBoxCoroutine(std::string titleId, Parameters titleParameters,
                                                             std::string contentId, Parameters contentParameters,
                                                             std::string icon, ResultCallback callback) {
    // The order of this list fixes the index that the callback receives: a click on Yes gives 1.
    // Reordering the entries would silently change the meaning for callers.
    std::vector<MessageBoxOptionsProperties> options{{"baseui-options-no", nullptr, nullptr, noColor},
                                                     {"baseui-options-yes", nullptr, nullptr, yesColor}};
    engine::Routine box = OptionsBoxCoroutine(
        MessageBoxProperties(std::move(contentId), std::move(contentParameters), std::move(titleId),
                             std::move(titleParameters), std::move(icon), std::move(options), 0),
        std::move(callback));
    co_await std::move(box);
}

engine::Routine UIInterfaceManager::YesNoCancelMessageBoxCoroutine(std::string titleId, Parameters titleParameters,
                                                                   std::string contentId,
                                                                   Parameters contentParameters, std::string icon,
                                                                   ResultCallback callback) {
    // Cancel comes first and moves the others up by one, so Yes is 2 here but 1 in the two-option
    // box. A callback written for one form misreads the other.
    std::vector<MessageBoxOptionsProperties> options{{"baseui-options-cancel", nullptr, nullptr, cancelColor},
                                                     {"baseui-options-no", nullptr, nullptr, noColor},
                                                     {"baseui-options-yes", nullptr, nullptr, yesColor}};
    engine::Routine box = OptionsBoxCoroutine(
        MessageBoxProperties(std::move(contentId), std::move(contentParameters), std::move(titleId),
                             std::move(titleParameters), std::move(icon), std::move(options), 0),
        std::move(callback));
    co_await std::move(box);
}

// Keeps the result in its own int and forwards it after the inner routine ends. If no box could be
// built, nothing is stored and the callback still runs with 0, which means No or Cancel for the
// two callers above.
engine::Routine UIInterfaceManager::OptionsBoxCoroutine(MessageBoxProperties properties, ResultCallback callback) {
    // The caller hears the result only once the box has closed.
    auto result = std::make_shared<int>(0);
    ResultCallback store = [result](int r) { *result = r; };
    engine::Routine box = MessageBoxCoroutine(std::move(properties), store);
    co_await std::move(box);
    if (callback) callback(*result);
}

// No particular component is required of the template, so this goes past InstantiateWith and logs
// nothing itself; the caller checks for null.
engine::Object* UIInterfaceManager::ShowCustomDialog(const std::string& templateId) {
    return runtime().Instantiate(templateId, CanvasObject(nullptr));
}

void UIInterfaceManager::ShowTopPromptBox(std::string contentId, Parameters contentParameters) {
    auto* prompt = InstantiateWith<TopPromptBox>(runtime(), topPromptBox, topPromptRoot.get(),
                                                 "[UIInterfaceManager.ShowTopPromptBox]", "TopPromptBox");
    if (!prompt) return;
    // The text is set before the page opens, so the opening animation already shows the right
    // content. Label and page are both optional.
    if (prompt->textLabel)
        prompt->textLabel->text = Basic::Localization::LocalizedString(std::move(contentId), std::move(contentParameters));
    if (prompt->pageAnimationManager) prompt->pageAnimationManager->OpenPage();
    // Appending keeps the list oldest first. The prompt gets its vertical position from the next
    // StackTopPrompts, not here.
    _topPromptBoxes.emplace_back(prompt);
}

void UIInterfaceManager::StackTopPrompts() {
    // Destroyed prompts must go first, because the loops below dereference each entry without a
    // check. Erasing keeps the order of the rest.
    std::erase_if(_topPromptBoxes, [](const engine::Ref<TopPromptBox>& p) { return !p; });
    std::vector<TopPromptSlot> slots;
    slots.reserve(_topPromptBoxes.size());
    for (auto& p : _topPromptBoxes) slots.push_back({p->height, p->fadeOutState});
    // UI:: selects the free function, which this member's name would otherwise hide. The result is
    // read by the same index as the list, so slots must be built in list order with no entry
    // skipped.
    std::vector<float> ys = UI::StackTopPrompts(topPromptDistance, slots);
    for (size_t i = 0; i < _topPromptBoxes.size(); ++i) {
        auto* rt = engine::ui::GetRectTransform(_topPromptBoxes[i]->gameObject());
        // Only the vertical position is stacked; x keeps the value the prompt already has.
        if (rt) rt->SetAnchoredPosition({rt->anchoredPosition().x, ys[i]});
    }
}

void UIInterfaceManager::ShowLoadingPanel() {
    if (loadingCanvas) loadingCanvas->Show();
}

void UIInterfaceManager::CloseLoadingPanel() {
    if (loadingCanvas) loadingCanvas->Hide();
}

LoadingPanelState UIInterfaceManager::LoadingPanelState() const {
    return loadingCanvas ? loadingCanvas->GetState() : UI::LoadingPanelState::Closed;
}

// The routine runs on the hub, which Start keeps across scene loads, so it can still close the
// panel after the old scene has gone.
void UIInterfaceManager::LoadScene(std::string sceneName) {
    StartRoutine(LoadSceneCoroutine(std::move(sceneName)));
}

engine::Routine UIInterfaceManager::LoadSceneCoroutine(std::string sceneName) {
    ShowLoadingPanel();
    if (loadingCanvas) {
        loadingCanvas->SetState("正在加载场景");
        loadingCanvas->SetProgress(0);
    }
    engine::Ref<LoadingCanvas> panel = loadingCanvas;
    // Without a panel there is nothing to wait for.
    auto openOrGone = [panel] { return !panel || panel->GetState() == UI::LoadingPanelState::Open; };
    // The load begins only when the panel is fully open, so the change of scene happens behind it.
    // A panel destroyed during the wait ends the wait too.
    co_await engine::Until(openOrGone);
    auto op = runtime().LoadSceneAsync(sceneName);
    // A null operation skips the loop and goes straight to closing the panel. Otherwise the
    // progress is copied once per frame until the load is done.
    while (op && !op->isDone) {
        if (loadingCanvas) loadingCanvas->SetProgress(op->progress);
        co_await engine::NextFrame();
    }
    // The loop stops copying once the load is done, so the last value shown may be below 1; this
    // fills the bar before the panel hides.
    if (loadingCanvas) loadingCanvas->SetProgress(1);
    CloseLoadingPanel();
}

void UIInterfaceManager::ShowDefaultMessageBox() {
    if (auto* box = InstantiateWith<UI::MessageBox>(runtime(), messageBoxTemplate, CanvasObject(nullptr),
                                                    "[UIInterfaceManager.ShowDefaultMessageBox]", "MessageBox"))
        box->ShowTest();
}

}  // namespace Velmara3D::UI
