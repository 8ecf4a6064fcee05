// SPDX-License-Identifier: MIT
#include "src/world/focal/Description.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/world/focal/DescriptionLine.h"
#include "src/world/focal/DescriptionManager.h"
#include "src/world/focal/FocalPoint.h"
#include "src/world/focal/LabelUIProjector.h"

namespace Velmara3D::Functions::Inspection {
namespace {

using UI::Basic::Localization::LocalizationManager;
using UI::Basic::Localization::LocalizedString;

// Card padding and the width detail texts wrap at, canvas units.
constexpr float kCardPadding = 8;
// Also the least inner width of an open card: with a name 180 wide, the card becomes 260 + 2 * 8 =
// 276 wide.
constexpr float kDetailWidth = 260;
constexpr float kRowGap = 6;

// Covers a missing id, an empty id and an id whose lookup gives an empty string, so the caller
// needs only one fallback.
bool HasNoText(const LocalizedString& s) {
    return !s.id || s.id->empty() || LocalizationManager::GetText(*s.id).empty();
}

engine::Vector2 TextSize(const UI::Basic::Localization::LocalizedText* t, float maxWidth) {
    const auto* text = t ? t->GetComponent<engine::ui::Text>() : nullptr;
    // A missing text measures as zero, so RebuildCard can add it up without a special case.
    return text ? text->PreferredSize(maxWidth) : engine::Vector2{};
}

}  // namespace

void Description::OpenDetail() {
    // Closing comes first, since afterwards it could clear the flag of this label as well.
    if (DescriptionManager* m = manager.get()) m->CloseAllDetails();
    openDetail = true;
}

void Description::CheckMoreDetial() {
    if (onCheckMoreDetail) onCheckMoreDetail();
}

float Description::FadeTarget() const {
    FocalPoint* point = focalPoint.get();
    if (!point || !display || !point->object().activeInHierarchy()) return 0;
    // A label without a line skips the baseline test and depends on the point alone.
    if (const DescriptionLine* l = line.get(); l && l->outOfBaseline) return 0;
    // True counts as visible here, whatever the method's name suggests, so it makes the label fade
    // in.
    return point->GetIsObstructed() ? 1.0f : 0.0f;
}

void Description::Start() {
    if (auto* l = label.get()) labelRT = engine::ui::GetRectTransform(&l->object());
    // Gives the card a size before the first Update, which sizes it again once the shown name
    // differs from _cardText.
    RebuildCard();
    sel1.colorMultiplier = 1;
    sel2.colorMultiplier = 1;
}

// Runs in a fixed order: follow the point, pass on the text ids, switch the detail area, lay out
// the card, then fade. The layout depends on the texts and active states set before it.
void Description::Update() {
    FocalPoint* point = focalPoint.get();
    // Assigned every frame so that the projector gets null once the point is gone.
    if (auto* p = projector.get()) p->target = point ? &point->object() : nullptr;
    if (auto* l = label.get()) {
        l->text = displayTextId;
        // The card fits its name once the name is shown (a frame after it is set).
        const auto* shown = l->GetComponent<engine::ui::Text>();
        // Compares the shown text, not the id, so a new wording under the same id also resizes the
        // card.
        if (shown && shown->text() != _cardText) {
            _cardText = shown->text();
            RebuildCard();
        }
    }

    // Must come before the RebuildCard call below, which counts the detail area only if the panel
    // is active in the hierarchy.
    if (engine::Object* panel = detailPanel.get()) panel->SetActive(openDetail);
    if (openDetail) {
        if (auto* d = detailText.get()) d->text = HasNoText(detailTextId) ? LocalizedString(kUnknownDetailTextId) : detailTextId;
        if (engine::Object* more = moreInfoButton.get()) more->SetActive(showMoreInfoButton);
        object().SetAsLastSibling();
        // Repeated every frame while open, because the detail text or the visible buttons can
        // change while the name stays the same.
        RebuildCard();
    }
    if (engine::Object* card = button.get())
        if (auto* b = card->GetComponent<engine::ui::Button>()) b->colors = openDetail ? sel2 : sel1;
    Fade();
}

void Description::Fade() {
    engine::ui::CanvasGroup* group = fadeControl.get();
    if (!group) return;
    const float target = FadeTarget();
    // The step is a share of the remaining way and is taken per frame, not per second: from 0
    // toward 1 at speed 0.1, alpha runs 0.1, 0.19, 0.271. The clamp catches the overshoot of a
    // speed above 1.
    group->alpha = std::clamp(group->alpha + (target - group->alpha) * fadeSpeed, 0.0f, 1.0f);
    const bool clickable = group->alpha > kClickableAlpha;
    group->interactable = clickable;
    // Cleared along with interactable so that a faded label does not catch clicks meant for what
    // lies behind it.
    group->blocksRaycasts = clickable;
}

// The card is the name's parent: the name on top, the detail area (its text
// and its buttons in one row) below it while open.
void Description::RebuildCard() {
    auto* name = label.get();
    engine::Object* cardObject = name ? name->object().parent() : nullptr;
    engine::ui::RectTransform* card = engine::ui::GetRectTransform(cardObject);
    if (!card) return;
    const engine::Vector2 nameSize = TextSize(name, 0);
    float width = nameSize.x, height = nameSize.y;
    engine::Object* panel = detailPanel.get();
    // Tests the whole hierarchy, so a panel under an inactive parent adds no height.
    const bool open = panel && panel->activeInHierarchy();
    float detailHeight = 0;
    if (open) {
        const engine::Vector2 detail = TextSize(detailText.get(), kDetailWidth);
        // The buttons that show sit side by side from the left.
        float rowHeight = 0, x = 0;
        // Hidden children take up no room, and the detail text is left out because it is placed
        // separately below. Two visible buttons 80 and 60 wide land at x = 0 and x = 86.
        for (engine::Object* child : panel->children())
            if (child->activeSelf() && (!detailText || child != &detailText->object()))
                if (auto* r = engine::ui::GetRectTransform(child)) {
                    r->SetAnchoredPosition({x, 0});
                    x += r->sizeDelta().x + kRowGap;
                    rowHeight = std::max(rowHeight, r->sizeDelta().y);
                }
        // The gap is added only when there is a button row. A text 40 high over buttons 24 high
        // gives 40 + 6 + 24 = 70; with a name 20 high the content is 20 + 6 + 70 = 96 and the card
        // 112 high.
        detailHeight = detail.y + (rowHeight > 0 ? kRowGap + rowHeight : 0);
        width = std::max(width, kDetailWidth);
        height += kRowGap + detailHeight;
        if (auto* d = detailText.get())
            if (auto* r = engine::ui::GetRectTransform(&d->object())) {
                r->SetSizeDelta({kDetailWidth, detail.y});
                r->SetAnchoredPosition({0, 0});
            }
        if (auto* r = engine::ui::GetRectTransform(panel)) {
            r->SetSizeDelta({kDetailWidth, detailHeight});
            r->SetAnchoredPosition({kCardPadding, kCardPadding});
        }
    }
    card->SetSizeDelta({width + 2 * kCardPadding, height + 2 * kCardPadding});
    if (auto* r = engine::ui::GetRectTransform(name ? &name->object() : nullptr)) {
        // The name takes the full inner width, so it spans the detail area too when that is wider.
        r->SetSizeDelta({width, nameSize.y});
        r->SetAnchoredPosition({kCardPadding, -kCardPadding});
    }
}

}  // namespace Velmara3D::Functions::Inspection
