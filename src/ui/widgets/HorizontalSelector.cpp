// SPDX-License-Identifier: MIT
#include "src/ui/widgets/HorizontalSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/ui/widgets/UiObjects.h"

namespace Velmara3D::UI::Basic {
namespace {
// Moves an index through itemList and keeps the label, indicators and events in step with it. Step
// handles the arrows: it changes the index, writes the label and raises the events. Update
// compares index with _index, the value seen last frame, and redraws on a difference, which covers
// both steps and direct writes. ClampIndex runs before the index is used to draw or step.
void ShowOnOff(engine::Object& indicator, bool on) {
    if (engine::Object* o = indicator.Find("On")) o->SetActive(on);
    if (engine::Object* o = indicator.Find("Off")) o->SetActive(!on);
}
}  // namespace

bool HorizontalSelector::ClampIndex() {
    int n = static_cast<int>(itemList.size());
    if (n == 0) return false;
    if (index >= 0 && index < n) return true;
    // With 3 items, index -2 becomes 0 and index 7 becomes 2.
    int fixed = index < 0 ? 0 : n - 1;
    engine::Log::Warning("[HorizontalSelector] \"" + object().name() + "\": index " +
                         std::to_string(index) + " is outside its " + std::to_string(n) +
                         " items; showing item " + std::to_string(fixed) + ".");
    index = fixed;
    return true;
}

void HorizontalSelector::ShowCurrentTitle() {
    if (!ClampIndex()) return;
    if (auto* l = label.get()) l->text = itemList[index].itemTitle;
}

void HorizontalSelector::Start() {
    _selectorAnimator = GetComponent<AnimationStatePlayer>();
    ShowCurrentTitle();
    if (ClampIndex())
        if (auto* h = labelHelper.get()) h->text = itemList[index].itemTitle;
    RebuildIndicators();
    // Recorded before the events, so an index changed by a listener still differs at the next
    // Update and is redrawn.
    _index = index;
    if (invokeAtStart && ClampIndex()) {
        onSelectionChanged.Invoke(index);
        if (auto& e = itemList[index].onValueSelected) e->Invoke();
    }
}

void HorizontalSelector::Update() {
    if (index != _index) UpdateUI();
    // Taken after UpdateUI, which may have clamped the index; the corrected value then causes no
    // second redraw.
    _index = index;
}

void HorizontalSelector::UpdateUI() {
    ShowCurrentTitle();
    if (enableIndicators) RebuildIndicators();
}

void HorizontalSelector::RebuildIndicators() {
    engine::Object* parent = indicatorParent.get();
    if (!parent) return;
    if (!enableIndicators) {
        // Reached from Start only, as UpdateUI skips the rebuild while indicators are off. The
        // parent itself goes, not just its children.
        runtime().Destroy(parent);
        return;
    }
    DestroyChildren(*parent);
    if (indicatorObject.empty()) return;
    for (size_t i = 0; i < itemList.size(); ++i) {
        engine::Object* o = runtime().Instantiate(indicatorObject, parent);
        if (!o) return;
        o->transform().SetLocalPosition({0, 0, 0});
        o->SetName(itemList[i].itemTitle.id.value_or(""));
        ShowOnOff(*o, static_cast<int>(i) == index);
    }
}

void HorizontalSelector::RefreshIndicators() {
    engine::Object* parent = indicatorParent.get();
    if (!enableIndicators || !parent) return;
    // Bounded by both counts, because the list can change before the indicators are rebuilt.
    for (size_t i = 0; i < itemList.size() && i < parent->childCount(); ++i)
        ShowOnOff(*parent->GetChild(i), static_cast<int>(i) == index);
}

void HorizontalSelector::Step(int direction, const char* animation) {
    int n = static_cast<int>(itemList.size());
    if (ClampIndex()) {
        bool atEnd = direction < 0 ? index == 0 : index == n - 1;
        if (loopSelection || !atEnd) {
            // Must run before the label is overwritten below, or the outgoing title would be lost.
            if (auto* h = labelHelper.get(); h && label) h->text = label->text;
            // Adding n keeps a step back from the first item non-negative: with 4 items, (0 - 1 +
            // 4) % 4 = 3.
            index = (index + direction + n) % n;
            if (auto* l = label.get()) l->text = itemList[index].itemTitle;
            onSelectionChanged.Invoke(index);
            // A listener may have changed the list; the item is looked up again.
            if (index >= 0 && index < static_cast<int>(itemList.size()))
                if (auto e = itemList[index].onValueSelected) e->Invoke();
            if (auto* a = _selectorAnimator.get()) a->Play(animation);
        }
    }
    RefreshIndicators();
}

// The animations are named after the slide's direction, so they cross the buttons' names.
void HorizontalSelector::PreviousClick() { Step(-1, "Forward"); }
void HorizontalSelector::ForwardClick() { Step(+1, "Previous"); }

void HorizontalSelector::CreateNewItem(std::string title) {
    // Copied first, since the next line moves title away.
    _newItemTitle = title;
    itemList.push_back(Item{Localization::LocalizedString(std::move(title)), nullptr});
}

}  // namespace Velmara3D::UI::Basic
