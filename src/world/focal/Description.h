// SPDX-License-Identifier: MIT
#pragma once
// The label of one focal point: a card with the point's name, joined to the
// point's screen position by a leader line, and a detail area that opens on
// a click. It sits on the root of the label template, under its layer
// (DescriptionManager), and is created by FocalPoint::Init. Each frame it
// follows the point, shows its texts and fades in or out:
//
//   visible point (GetIsObstructed) and inside the baseline and `display`
//   and the point active in the hierarchy   -> fades toward 1, else toward 0
//
// moving `fadeSpeed` of the remaining way per frame; it takes clicks only
// while its alpha is above kClickableAlpha. Main thread only.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/localization/LocalizedString.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Functions::Inspection {

class FocalPoint;
class LabelUIProjector;
class DescriptionManager;
class DescriptionLine;

// Shown as the detail when a point's detail id is empty or has no text.
inline constexpr const char* kUnknownDetailTextId = "fp-lb-ukn";
// A label takes clicks only above this alpha.
inline constexpr float kClickableAlpha = 0.1f;

class Description : public engine::Component {
  public:
    enum class DescriptionStyle { foldedLine = 0, singleLine = 1, upperLabel = 2, labelOnly = 3 };

    engine::Ref<FocalPoint> focalPoint;
    engine::Ref<LabelUIProjector> projector;
    engine::Ref<DescriptionManager> manager;
    engine::Ref<DescriptionLine> line;
    engine::Ref<engine::ui::CanvasGroup> fadeControl;
    engine::Ref<UI::Basic::Localization::LocalizedText> label;
    engine::ui::RectTransform* labelRT = nullptr;  // the name text's rect, taken at start
    float singleLineLength = 40;
    float upperLineLength = 0;  // not read
    bool display = true;
    // The clickable card (its Button takes sel1 / sel2).
    engine::Ref<engine::Object> button;
    std::function<void()> onCheckMoreDetail;
    DescriptionStyle descriptionStyle = DescriptionStyle::foldedLine;
    engine::Ref<UI::Basic::Localization::LocalizedText> detailText;
    int maxObstacleAllowed = 100;
    UI::Basic::Localization::LocalizedString displayTextId;
    UI::Basic::Localization::LocalizedString detailTextId;
    float fadeSpeed = 0.1f;
    engine::Ref<engine::Object> detailPanel;
    bool openDetail = false;
    engine::Ref<engine::ui::Image> back;  // not read
    engine::Ref<engine::Object> moreInfoButton;
    bool showMoreInfoButton = false;
    engine::ui::ColorBlock sel1;  // the card's button colours with the detail closed
    engine::ui::ColorBlock sel2;  // and open

    // Closes every other label of the layer, then opens this one.
    void OpenDetail();
    void CloseDetail() { openDetail = false; }
    // Runs onCheckMoreDetail when it has an action.
    void CheckMoreDetial();

    // The alpha the label fades toward this frame (0 or 1), from the table
    // in the class comment.
    float FadeTarget() const;
    // Sizes the card around its name (and, when open, its detail area).
    void RebuildCard();

    void Start() override;
    void Update() override;

  private:
    void Fade();
    std::string _cardText;  // the name the card was last sized for
};

}  // namespace Velmara3D::Functions::Inspection
