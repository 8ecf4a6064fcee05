// SPDX-License-Identifier: MIT
#include "src/menu/MenuMainTabPages.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Velmara3D::UI::Menu {

// Moves the menu from page `last` to page `now`. Tweens of an earlier change are stopped first,
// then pages outside the new change are hidden, the old page is sent out and the new one brought
// in. The four handles cover slide and fade of each page, so a quick second tab change can
// interrupt the first. An index outside the list gives no page, and that half of the change is
// skipped.
void MenuMainTabPages::OnSetActivePage(int last, int now) {
    engine::TweenManager& tweens = engine::ui::Tweens(runtime());
    for (engine::TweenHandle* t : {&t1, &t2, &t3, &t4}) {
        tweens.Kill(*t);
        *t = {};
    }
    auto pageAt = [this](int i) -> engine::Object* {
        return i >= 0 && i < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(i)].get() : nullptr;
    };
    engine::Object* oldPage = last != now ? pageAt(last) : nullptr;
    // Pages left half-way by a stopped change are put to rest first.
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        if (engine::Object* p = pageAt(i); p && i != now && p != oldPage) p->SetActive(false);
    if (oldPage) {
        auto* rt = engine::ui::GetRectTransform(oldPage);
        // Going from tab 0 to tab 2, the old page ends at x = -120 and the new one starts at 120;
        // going back mirrors both.
        const float x = last < now ? -size : size;
        t1 = engine::ui::TweenAnchoredPosition(*oldPage, {x, rt->anchoredPosition().y}, durationA);
        if (auto* group = oldPage->GetComponent<engine::ui::CanvasGroup>()) {
            engine::Ref<engine::Object> ref(oldPage);
            engine::TweenOptions options;
            options.onComplete = [ref] {
                if (engine::Object* p = ref.get()) {
                    auto* r = engine::ui::GetRectTransform(p);
                    // Back to x 0 before hiding. The alpha stays at 0, which is harmless because a
                    // page's alpha is set again whenever it is shown.
                    r->SetAnchoredPosition({0, r->anchoredPosition().y});
                    p->SetActive(false);
                }
            };
            t2 = engine::ui::TweenAlpha(*group, 0, durationA, options);
        } else {
            // The fade's completion is what hides the page, so without a group it must be hidden
            // here.
            oldPage->SetActive(false);
        }
    }
    engine::Object* newPage = pageAt(now);
    if (!newPage) return;
    newPage->SetActive(true);
    auto* rt = engine::ui::GetRectTransform(newPage);
    auto* group = newPage->GetComponent<engine::ui::CanvasGroup>();
    // No change of tab: the page is put in its final place at once, without tweens.
    if (last == now) {
        rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
        if (group) group->alpha = 1;
        return;
    }
    if (group) group->alpha = 0;
    rt->SetAnchoredPosition({last < now ? size : -size, rt->anchoredPosition().y});
    engine::TweenOptions delayed;
    delayed.delay = bDelay;
    t3 = engine::ui::TweenAnchoredPosition(*newPage, {0, rt->anchoredPosition().y}, durationB, delayed);
    if (group) t4 = engine::ui::TweenAlpha(*group, 1, durationB, delayed);
}

}  // namespace Velmara3D::UI::Menu
