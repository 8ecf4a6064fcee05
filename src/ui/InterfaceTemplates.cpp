// SPDX-License-Identifier: MIT
#include "src/ui/InterfaceTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/FPSDisplay.h"
#include "src/ui/LoadingCanvas.h"
#include "src/ui/MessageBox.h"
#include "src/ui/TopPromptBox.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/localization/LocalizedText.h"
#include "src/ui/pages/PageAnimationManager.h"
#include "src/ui/widgets/ButtonExtension.h"

namespace Velmara3D::UI {
namespace {

using engine::Vector2;
using Basic::Localization::LocalizedText;
using Basic::PageAnimationManager;
using Basic::PageAnimationStyle;

using engine::ui::Place;

// Builds the hub's interface as object trees in code. A template builder fills the root object it
// is given and, where a component drives the piece, hands it pointers to its parts.
// RegisterInterfaceTemplates binds the builders to their ids, and CreateInterfaceHub relies on
// that at once, since it instantiates the loading panel itself; for boxes, prompts and tips the
// hub receives only an id. The hub's own canvas is built directly into its root, which stays
// inactive until everything is connected.
constexpr engine::Color kLoadingFillColor{0.11f, 0.33f, 0.56f, 1};

// A label: a Text with a LocalizedText beside it; the pointer passes through.
LocalizedText* AddLabel(engine::Object* parent, const char* name, float fontSize) {
    engine::Object* o = engine::ui::CreateUIObject(name, parent);
    // Fills the parent, so a caller sizes the label through the object it passes in. Under a
    // layout group, as in the message box, the group sets the size instead.
    engine::ui::GetRectTransform(o)->Stretch();
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->raycastTarget = false;
    return o->AddComponent<LocalizedText>();
}

void BuildMessageBox(engine::Object& root) {
    MakeInterfaceObject(root);
    engine::ui::GetRectTransform(&root)->Stretch();
    auto* box = root.AddComponent<MessageBox>();

    box->background = &BuildDimmedBackdrop(root)->object();

    // The frame allows moving and resizing; the box switches both off for itself.
    engine::Object* windowObject = engine::ui::CreateUIObject("Window", &root);
    WindowFrameParts frame = BuildWindowFrame(*windowObject, {.size = {520, 300}, .minSize = {320, 200}});
    box->window = frame.window;

    engine::Object* scroll = engine::ui::CreateUIObject("ScrollView", frame.content);
    // The bottom margin of 64 keeps the text clear of the option row, which spans 12 to 52 units
    // above the lower edge, and leaves a gap of 12.
    engine::ui::GetRectTransform(scroll)->Stretch({16, 64}, {16, 12});
    scroll->AddComponent<engine::ui::RectMask2D>();
    // A graphic of its own so that the wheel and drags over empty parts reach the view.
    scroll->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0};
    engine::Object* content = engine::ui::CreateUIObject("Content", scroll);
    // Anchored along the top edge with the pivot there too, so the content grows downwards and its
    // first line stays at the top. The height of 0 is only a start; the fitter below replaces it.
    Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
    auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    // The column reports the text's preferred height and the fitter makes it the content's height.
    // The scroll range comes from that height against the viewport's, so without the fitter long
    // text could not be scrolled.
    content->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(engine::ui::FitMode::PreferredSize);
    auto* view = scroll->AddComponent<engine::ui::ScrollRect>();
    view->content = content;
    // The scroll object is its own viewport, which is why the mask sits on it.
    view->viewport = scroll;
    view->horizontal = false;
    view->movementType = engine::ui::MovementType::Clamped;
    box->scrollRect = view;
    box->contentDisplay = AddLabel(content, "Text", 20);
    box->contentDisplay->GetComponent<engine::ui::Text>()->alignment = engine::ui::TextAnchor::UpperLeft;

    engine::Object* options = engine::ui::CreateUIObject("Options", frame.content);
    // On a stretched axis the size is added to the anchor span, so -32 leaves 16 units free on
    // either side, in line with the scroll view's side margins.
    Place(options, {0, 0}, {1, 0}, {0.5f, 0}, {-32, 40}, {0, 12});
    auto* row = options->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // The row places the buttons but leaves their size alone; the option template's height of 36
    // fits the row's 40.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    box->optionButtonTransformParent = options;
    box->optionButtonTemplate = kMessageBoxOptionTemplate;
}

void BuildMessageBoxOption(engine::Object& root) {
    MakeInterfaceObject(root);
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 36});
    // This graphic takes the pointer for the whole button. The icon and the label let it through,
    // so they do not get in the way of a click.
    root.AddComponent<engine::ui::Image>();
    root.AddComponent<engine::ui::Button>();
    auto* styled = root.AddComponent<Basic::ButtonExtension>();
    engine::Object* row = engine::ui::CreateUIObject("Content", &root);
    engine::ui::GetRectTransform(row)->Stretch();
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    styled->layoutRoot = row;
    engine::Object* icon = engine::ui::CreateUIObject("Icon", row);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {24, 24});
    styled->iconDisplay = icon->AddComponent<engine::ui::Image>();
    styled->iconDisplay->raycastTarget = false;
    // Not made with AddLabel, which would stretch it over the row: the row does not control child
    // sizes, so the label needs a size of its own.
    engine::Object* label = engine::ui::CreateUIObject("Label", row);
    Place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 36});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 18;
    text->raycastTarget = false;
    styled->textDisplay = label->AddComponent<LocalizedText>();
}

void BuildTopPrompt(engine::Object& root) {
    MakeInterfaceObject(root);
    Place(&root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {480, 30});
    root.AddComponent<engine::ui::CanvasGroup>();
    auto* page = root.AddComponent<PageAnimationManager>();
    page->openingAnimationStyle = PageAnimationStyle::SimpleFade;
    page->closingAnimationStyle = PageAnimationStyle::SimpleFade;
    auto* image = root.AddComponent<engine::ui::Image>();
    image->color = {0.1f, 0.11f, 0.13f, 0.85f};
    // The icon and the text are no pointer targets either, so a prompt on screen does not block
    // clicks on what lies under it.
    image->raycastTarget = false;
    auto* prompt = root.AddComponent<TopPromptBox>();
    prompt->pageAnimationManager = page;
    engine::Object* icon = engine::ui::CreateUIObject("Icon", &root);
    Place(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 22}, {6, 0});
    prompt->iconImage = icon->AddComponent<engine::ui::Image>();
    prompt->iconImage->raycastTarget = false;
    // The label spans the whole prompt, including the strip from 6 to 28 units from the left that
    // the icon occupies.
    prompt->textLabel = AddLabel(&root, "Text", 18);
}

void BuildLoadingCanvas(engine::Object& root) {
    MakeInterfaceObject(root);
    // CreateInterfaceHub puts this object beside UICanvas, not under it, so this is a root canvas
    // with its own sorting order and scaler.
    root.AddComponent<engine::ui::Canvas>()->SetSortingOrder(kLoadingCanvasSortingOrder);
    ScaleWithScreen(root);
    root.AddComponent<engine::ui::CanvasGroup>();
    auto* animator = root.AddComponent<LoadingPanelAnimator>();
    auto* panel = root.AddComponent<LoadingCanvas>();
    panel->animator = animator;

    engine::Object* background = engine::ui::CreateUIObject("Background", &root);
    engine::ui::GetRectTransform(background)->Stretch();
    // Opaque and left as a pointer target, so the interface behind it can be neither seen nor
    // clicked while the panel shows.
    background->AddComponent<engine::ui::Image>()->color = {0.05f, 0.06f, 0.08f, 1};

    engine::Object* statusObject = engine::ui::CreateUIObject("StatusBar", &root);
    // Spans the middle 80 percent of the width, 1024 units at the reference width of 1280, and
    // lies 60 to 150 units above the bottom. Inside it the status line takes the top 30 units (120
    // to 150) and the bar lies at 80 to 110.
    Place(statusObject, {0.1f, 0}, {0.9f, 0}, {0.5f, 0}, {0, 90}, {0, 60});
    auto* status = statusObject->AddComponent<LoadingStatusBar>();
    engine::Object* statusLine = engine::ui::CreateUIObject("Status", statusObject);
    Place(statusLine, {0, 1}, {1, 1}, {0.5f, 1}, {0, 30});
    status->statusText = AddLabel(statusLine, "Text", 20);

    // The percentage sits on the bar: white on the dark track and on the fill alike, so the
    // fill is a dark blue (a light fill would swallow the text once it passes the middle).
    engine::Object* bar = engine::ui::CreateUIObject("LoadingBar", statusObject);
    Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 20});
    bar->AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0.15f};
    engine::Object* fill = engine::ui::CreateUIObject("Fill", bar);
    engine::ui::GetRectTransform(fill)->Stretch();
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->color = kLoadingFillColor;
    fillImage->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    // The slider moves the edge of this rectangle with its value; the full stretch above only
    // makes it start out matching the bar.
    slider->fillRect = fill;
    slider->SetInteractable(false);  // shows progress; not for the user to drag
    status->progressBar = slider;
    status->progressText = AddLabel(bar, "Percent", 20);
    status->progressText->GetComponent<engine::ui::Text>()->color = engine::Color::White();
    panel->loadingStatusBar = status;
    panel->loadingBar = bar;

    engine::Object* tipBar = engine::ui::CreateUIObject("TipBar", &root);
    // Lies 160 to 200 units above the bottom, 10 above the status bar's upper edge at 150.
    // Changing the height or position of either one has to keep that gap.
    Place(tipBar, {0.1f, 0}, {0.9f, 0}, {0.5f, 0}, {0, 40}, {0, 160});
    engine::Object* tipImage = engine::ui::CreateUIObject("TipImage", tipBar);
    Place(tipImage, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {36, 36});
    panel->tipImage = tipImage->AddComponent<engine::ui::Image>();
    panel->tipText = AddLabel(tipBar, "TipText", 18);
    panel->tipBar = tipBar;
}

void BuildFloatingTip(engine::Object& root) {
    MakeInterfaceObject(root);
    // The pivot is the upper-left corner, so placing the tip at a point makes it extend to the
    // right and downwards from there.
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {220, 32});
    auto* image = root.AddComponent<engine::ui::Image>();
    image->color = {0.1f, 0.11f, 0.13f, 0.92f};
    // A tip that took the pointer could end the hover of the control it belongs to as soon as it
    // appeared over it.
    image->raycastTarget = false;
    AddLabel(&root, "Text", 16);
}

void BuildHubCanvas(engine::Object& root, UIInterfaceManager& hub) {
    engine::Object* canvasObject = engine::ui::CreateUIObject("UICanvas", &root);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(kInterfaceCanvasSortingOrder);
    ScaleWithScreen(*canvasObject);
    hub.uiCanvas = canvas;

    engine::Object* prompts = engine::ui::CreateUIObject("TopPromptRoot", canvasObject);
    // A container of zero size is enough: the prompt template anchors to its parent's top centre,
    // which here is the top centre of the canvas.
    Place(prompts, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0});
    hub.topPromptRoot = prompts;

    engine::Object* fps = engine::ui::CreateUIObject("FPSDisplay", canvasObject);
    // The y axis points up, so -8 moves the readout down from the top edge; it covers 8 to 128
    // units from the left.
    Place(fps, {0, 1}, {0, 1}, {0, 1}, {120, 28}, {8, -8});
    auto* text = fps->AddComponent<engine::ui::Text>();
    text->raycastTarget = false;
    text->alignment = engine::ui::TextAnchor::UpperLeft;
    // Setting the display here spares FPSDisplay::Start its search for a Text on the same object.
    fps->AddComponent<FPSDisplay>()->display = text;
    fps->SetActive(false);
    hub.fpsDisplay = fps;
}

}  // namespace

void ScaleWithScreen(engine::Object& canvasObject) {
    auto* scaler = canvasObject.GetComponent<engine::ui::CanvasScaler>();
    // Reuses a scaler that is already there, so calling this again on the same canvas adds no
    // second one.
    if (!scaler) scaler = canvasObject.AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = kReferenceResolution;
    // Expand takes the smaller of the width and height ratios, so the canvas never gets smaller
    // than the reference on either axis. A 2560 by 1080 screen gives min(2, 1.5) = 1.5 and a
    // canvas of about 1707 by 720 units.
    scaler->screenMatchMode = engine::ui::ScreenMatchMode::Expand;
    // Comes last so that the scale is worked out from the two values just set.
    scaler->Refresh();
}

void RegisterInterfaceTemplates(engine::Runtime& rt) {
    // Registering only binds a builder to its id; the objects are built when a template is
    // instantiated, so the order of these calls does not matter.
    rt.RegisterTemplate(kMessageBoxTemplate, BuildMessageBox);
    rt.RegisterTemplate(kMessageBoxOptionTemplate, BuildMessageBoxOption);
    rt.RegisterTemplate(kTopPromptTemplate, BuildTopPrompt);
    rt.RegisterTemplate(kLoadingCanvasTemplate, BuildLoadingCanvas);
    rt.RegisterTemplate(kFloatingTipTemplate, BuildFloatingTip);
}

UIInterfaceManager* CreateInterfaceHub(engine::Runtime& rt) {
    RegisterInterfaceTemplates(rt);
    engine::Object* root = rt.CreateObject("UIInterfaceManager");
    // Inactive while it is assembled, so the hub's start-up code runs only at SetActive(true),
    // with the template ids, colours, canvas and loading panel already in place. Activating
    // earlier would let it start with unset fields.
    root->SetActive(false);
    auto* hub = root->AddComponent<UIInterfaceManager>();
    hub->messageBoxTemplate = kMessageBoxTemplate;
    hub->topPromptBox = kTopPromptTemplate;
    hub->floatingTipTemplate = kFloatingTipTemplate;
    hub->cancelColor = {0.85f, 0.33f, 0.31f, 1};
    hub->noColor = {0.55f, 0.58f, 0.62f, 1};
    hub->yesColor = {0.22f, 0.6f, 0.86f, 1};
    BuildHubCanvas(*root, *hub);
    // Needs the registration above. If no object comes back, the hub goes on without a loading
    // panel and loadingCanvas stays unset.
    if (engine::Object* loading = rt.Instantiate(kLoadingCanvasTemplate, root))
        hub->loadingCanvas = loading->GetComponent<LoadingCanvas>();
    root->SetActive(true);
    // Not the local pointer: when another hub already existed, the one built here is the duplicate
    // about to go away.
    return UIInterfaceManager::Instance;
}

}  // namespace Velmara3D::UI
