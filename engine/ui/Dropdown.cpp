// SPDX-License-Identifier: MIT
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace engine::ui {
namespace {

// Keeps a chosen index in step with its caption, and builds a temporary list of rows when the
// field is shown. Show creates the list, fills it, fits it on screen, starts the fade-in and puts
// a click blocker beneath it. A row's toggle or the blocker leads to Hide, which fades the list
// out and leaves its destruction to a routine. DestroyListNow is the common teardown: it drops the
// row references, subscriptions, fade and list together, so Show can start again from an empty
// state.
Object* FindDescendant(Object& o, std::string_view name) {
    for (Object* child : o.children()) {
        if (child->name() == name) return child;
        if (Object* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Keeps climbing after a match, so the topmost root canvas wins; null when there is none.
Object* RootCanvasObject(Object& o) {
    Object* found = nullptr;
    for (Object* cur = &o; cur; cur = cur->parent())
        if (auto* c = cur->GetComponent<Canvas>(); c && c->isRootCanvas()) found = cur;
    return found;
}

// Mirrors anchors, pivot and position of one axis around the parent's centre.
void MirrorAxis(RectTransform& rt, int axis) {
    Vector2 lo = rt.anchorMin(), hi = rt.anchorMax(), pivot = rt.pivot(),
            pos = rt.anchoredPosition();
    float& l = axis == 0 ? lo.x : lo.y;
    float& h = axis == 0 ? hi.x : hi.y;
    float oldL = l;
    // Both ends are flipped and swapped so that the low anchor stays low: 0..0.25 becomes 0.75..1.
    // The old low value is saved because this line overwrites it.
    l = 1 - h;
    h = 1 - oldL;
    (axis == 0 ? pivot.x : pivot.y) = 1 - (axis == 0 ? pivot.x : pivot.y);
    (axis == 0 ? pos.x : pos.y) = -(axis == 0 ? pos.x : pos.y);
    rt.SetAnchors(lo, hi);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(pos);
}

}  // namespace

void Dropdown::Start() {
    if (Image* img = captionImage.get()) img->SetEnabled(!img->sprite.empty());
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    int n = OptionCount();
    if (n == 0 || v == value_) return;
    int lowest = placeholder ? -1 : 0;
    int clamped = std::clamp(v, lowest, n - 1);
    // Clamping can land on the current value: with three options and value 2, a request for 9
    // becomes 2 and raises no event.
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = placeholder ? -1 : 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    int n = OptionCount();
    // The options can shrink below the stored value; the caption then shows the last one (value 5
    // of three options shows index 2) while value_ stays as it is.
    int shown = (n == 0 || value_ < 0) ? -1 : std::min(value_, n - 1);
    ShowCaption(shown);
    if (Graphic* p = placeholder.get()) p->SetEnabled(n == 0 || value_ == -1);
}

void Dropdown::ShowCaption(int index) {
    // The reference below may bind to this empty option, so it has to live until the end of the
    // method.
    const DropdownOption none;
    const DropdownOption& o =
        index >= 0 && index < static_cast<int>(options.size()) ? options[index] : none;
    if (Text* t = captionText.get()) t->SetText(o.text);
    if (Image* img = captionImage.get()) {
        img->sprite = o.image;
        img->SetEnabled(!o.image.empty());
    }
}

void Dropdown::ShowOption(DropdownItem& item, int index) {
    // The index is not checked here. BuildRows passes indices below OptionCount(), so a class that
    // counts something other than `options` has to override this method too.
    const DropdownOption& o = options[index];
    if (Text* t = item.text.get()) t->SetText(o.text);
    if (Image* img = item.image.get()) {
        img->sprite = o.image;
        img->SetEnabled(!o.image.empty());
    }
}

void Dropdown::OnPointerClick(PointerEventData& d) {
    if (d.button == PointerButton::Left) Show();
}

void Dropdown::Show() {
    // A list still fading out counts as expanded, so it is removed first; otherwise a click during
    // the fade would open nothing.
    if (pendingDestroy_) DestroyListNow();
    if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
    Object* root = RootCanvasObject(object());
    if (!root) {
        Log::Error("[Dropdown] \"" + object().name() +
                   "\" is not under a canvas; the list cannot open.");
        return;
    }
    Object* list = CreateDropdownList(object());
    if (!list) return;
    // Stored before the rows are built, because BuildRows resizes the list through list_ and
    // DestroyListNow needs it if a row fails.
    list_ = list;
    Object* content = FindDescendant(*list, kContentName);
    if (!BuildRows(content ? *content : *list)) {
        DestroyListNow();
        return;
    }
    // Has to follow BuildRows, since the list's final height is known only then.
    FitOnScreen(*list, *root);
    auto* group = list->GetComponent<CanvasGroup>();
    group->alpha = 0;
    fade_ = TweenAlpha(*group, 1, alphaFadeSpeed, TweenOptions{.clock = TweenClock::Real});
    blocker_ = CreateBlocker(*root);
}

bool Dropdown::BuildRows(Object& content) {
    items_.clear();
    itemSubs_.Clear();
    float y = 0;
    for (int i = 0; i < OptionCount(); ++i) {
        Object* row = CreateItem(content);
        auto* item = row ? row->GetComponent<DropdownItem>() : nullptr;
        auto* rt = GetRectTransform(row);
        if (!item || !item->toggle || !rt) {
            Log::Error("[Dropdown] The item template \"" + itemTemplate +
                       "\" must build an interface object with a DropdownItem that has a toggle.");
            return false;
        }
        // The template's height is read before the anchors change, as it depends on them. The row
        // is then pinned to the content's top edge and stretched across its width.
        float h = rt->rect().height;
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, h});
        rt->SetAnchoredPosition({0, -y});
        y += h;
        ShowOption(*item, i);
        Toggle* toggle = item->toggle.get();
        // Set silently and before subscribing, so that checking the current row does not count as
        // a choice and close the list.
        toggle->SetIsOnWithoutNotify(i == value_);
        itemSubs_ +=
            toggle->onValueChanged.Subscribe([this, toggle](bool) { OnSelectItem(*toggle); });
        items_.emplace_back(item);
    }
    // The list grows by what the rows need beyond the template's content.
    auto* c = GetRectTransform(&content);
    auto* l = GetRectTransform(list_.get());
    if (!c) return true;
    // With three rows of 20 and a template content of 20, y is 60 and extra is 40, so a list 30
    // high becomes 70. Fewer rows than the template allows for give a negative extra and shrink
    // it.
    float extra = y - c->rect().height;
    if (l && l != c) l->SetSizeWithCurrentAnchors(false, l->rect().height + extra);
    // Measured again because content stretched to the list may already have grown with it. When
    // the content is the list root, this is the only resize.
    if (c->rect().height != y) c->SetSizeWithCurrentAnchors(false, y);
    return true;
}

void Dropdown::FitOnScreen(Object& list, const Object& rootCanvas) {
    auto* rt = GetRectTransform(&list);
    auto* canvasRt = GetRectTransform(const_cast<Object*>(&rootCanvas));
    if (!rt || !canvasRt) return;
    auto screen = canvasRt->GetWorldCorners();
    for (int axis = 0; axis < 2; ++axis) {
        // Corners are read afresh for each axis, since mirroring the first may have moved the
        // list. The half-unit margin keeps rounding from flipping a list that just touches the
        // edge.
        auto c = rt->GetWorldCorners();
        float lo = axis == 0 ? c[0].x : c[0].y, hi = axis == 0 ? c[2].x : c[2].y;
        float sLo = axis == 0 ? screen[0].x : screen[0].y,
              sHi = axis == 0 ? screen[2].x : screen[2].y;
        if (lo < sLo - 0.5f || hi > sHi + 0.5f) MirrorAxis(*rt, axis);
    }
}

void Dropdown::OnSelectItem(Toggle& toggle) {
    // Clicking the row already chosen switches its toggle off; it is put back silently, and the
    // list still closes without a change event.
    if (!toggle.isOn()) toggle.SetIsOnWithoutNotify(true);
    int index = -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] && items_[i]->toggle.get() == &toggle) index = static_cast<int>(i);
    if (index < 0) return;
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    // A second call during the fade-out must not start another fade or routine.
    if (pendingDestroy_) return;
    if (Object* list = list_.get()) {
        auto& tweens = Tweens(runtime());
        // The fade-in may still be running, and two tweens would both write the group's alpha.
        tweens.Kill(fade_);
        if (auto* group = list->GetComponent<CanvasGroup>())
            fade_ = TweenAlpha(*group, 0, alphaFadeSpeed, TweenOptions{.clock = TweenClock::Real});
        if (object().activeInHierarchy())
            pendingDestroy_ = StartRoutine(DelayedDestroy());
        else
            DestroyListNow();
    }
    // The blocker goes without waiting for the fade, so it does not hold up clicks meant for what
    // lies beneath.
    DestroyBlocker(blocker_.get());
    blocker_.reset();
    Select();
}

Routine Dropdown::DelayedDestroy() {
    // Waits in real time like the fade's clock, so a changed game time scale does not separate the
    // two.
    co_await RealSeconds(alphaFadeSpeed);
    DestroyListNow();
}

void Dropdown::DestroyListNow() {
    // Without this, a routine left from the previous list could wake later and destroy a newly
    // opened one.
    if (pendingDestroy_) pendingDestroy_.Stop();
    pendingDestroy_ = {};
    for (auto& item : items_)
        if (item) DestroyItem(item->gameObject());
    items_.clear();
    itemSubs_.Clear();
    // Ends the fade before its CanvasGroup goes away with the list.
    Tweens(runtime()).Kill(fade_);
    DestroyDropdownList(list_.get());
    list_.reset();
}

// Tears down at once instead of calling Hide, which would also select the widget being disabled.
void Dropdown::OnDisable() {
    DestroyListNow();
    DestroyBlocker(blocker_.get());
    blocker_.reset();
    Selectable::OnDisable();
}

Object* Dropdown::CreateDropdownList(Object& parent) {
    if (listTemplate.empty() || !runtime().HasTemplate(listTemplate)) {
        Log::Error("[Dropdown] \"" + object().name() + "\" has no list template \"" + listTemplate +
                   "\".");
        return nullptr;
    }
    Object* list = runtime().Instantiate(listTemplate, &parent);
    if (!list || !GetRectTransform(list)) {
        Log::Error("[Dropdown] The list template \"" + listTemplate +
                   "\" must build an interface object.");
        if (list) DestroyDropdownList(list);
        return nullptr;
    }
    list->SetActive(true);
    auto* canvas = list->GetComponent<Canvas>();
    if (!canvas) canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->SetSortingOrder(kListSortingOrder);
    // Show uses the group without a null check, so an override of this method must supply one as
    // well.
    if (!list->GetComponent<CanvasGroup>()) list->AddComponent<CanvasGroup>();
    return list;
}

// Gone at once for the pointer and for finding; freed at the end of the frame,
// so that a handler of the list that is still running is not cut off.
void Dropdown::DestroyDropdownList(Object* list) {
    if (!list) return;
    list->SetActive(false);
    runtime().Destroy(list);
}

Object* Dropdown::CreateItem(Object& content) {
    // Null makes BuildRows log the template error and Show discard the partly built list.
    if (!runtime().HasTemplate(itemTemplate)) return nullptr;
    Object* row = runtime().Instantiate(itemTemplate, &content);
    if (row) row->SetActive(true);
    return row;
}

Object* Dropdown::CreateBlocker(Object& rootCanvas) {
    Object* blocker = CreateUIObject("Blocker", &rootCanvas);
    GetRectTransform(blocker)->Stretch();
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    // One below the list (29999 against 30000), so rows get their own clicks and the blocker
    // catches those outside.
    canvas->SetSortingOrder(kListSortingOrder - 1);
    blocker->AddComponent<Image>()->color = Color::Clear();
    auto* button = blocker->AddComponent<Button>();
    button->transition = Transition::None;
    blockerSub_ = button->onClick.Subscribe([this] { Hide(); });
    return blocker;
}

void Dropdown::DestroyBlocker(Object* blocker) {
    // Dropped first, so the old button can no longer call Hide while it awaits destruction.
    blockerSub_.Reset();
    if (blocker) runtime().Destroy(blocker);
}

}  // namespace engine::ui
