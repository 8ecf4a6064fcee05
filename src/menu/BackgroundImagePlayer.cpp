// SPDX-License-Identifier: MIT
#include "src/menu/BackgroundImagePlayer.h"

#include <random>

#include "engine/ui/UiTweens.h"

namespace Velmara3D::UI::Menu {
namespace {

// Cross-fades pictures with two displays: the temporary one fades in with the new picture, the
// main one then takes the same picture, and the temporary one turns transparent again. Update
// times the swaps and picks the index, and the Swap routine carries each one out. An empty list
// stops Start and Update before they reach Pick.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// Needs at least one picture, since 0 to n - 1 is no valid range for n = 0.
int BackgroundImagePlayer::Pick() {
    const int n = static_cast<int>(backgroundImages.size());
    if (randomIndex) return randomIndex(n);
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

void BackgroundImagePlayer::Start() {
    if (backgroundImages.empty()) {
        if (auto* image = mainImageDisplay.get()) image->object().SetActive(false);
        if (auto* box = tipBox.get()) box->alpha = 0;
        return;
    }
    currentImage = Pick();
    const ImageData& d = backgroundImages[static_cast<size_t>(currentImage)];
    if (auto* tip = tipText.get()) tip->text = d.textId;
    if (auto* box = tipBox.get()) box->alpha = Blank(d.textId) ? 0.0f : 1.0f;
    if (auto* image = mainImageDisplay.get()) image->sprite = d.image;
}

void BackgroundImagePlayer::Update() {
    if (backgroundImages.empty()) return;
    _accumulatedTime += static_cast<float>(runtime().time().deltaTime);
    if (_accumulatedTime < swapInterval) return;
    // The count restarts as the swap begins, so with 20 and 2 a picture stands alone for about 18
    // seconds.
    _accumulatedTime = 0;
    currentImage = Pick();
    StartRoutine(Swap(currentImage, swapDuration));
}

engine::Routine BackgroundImagePlayer::Swap(int index, float duration) {
    // Copied because it is used again after the wait, when the list may have changed.
    const ImageData d = backgroundImages[static_cast<size_t>(index)];
    if (auto* box = tipBox.get()) engine::ui::TweenAlpha(*box, 0, 1);
    if (auto* image = temporaryImageDisplay.get()) image->sprite = d.image;
    if (auto* group = temporaryImageCanvasGroup.get()) {
        group->alpha = 0;
        engine::ui::TweenAlpha(*group, 1, duration);
    }
    co_await engine::Seconds(duration);
    // With a duration of 2 the one-second fade-out is over by now, so the text changes unseen.
    if (auto* tip = tipText.get()) tip->text = d.textId;
    if (auto* box = tipBox.get()) engine::ui::TweenAlpha(*box, Blank(d.textId) ? 0.0f : 1.0f, 1);
    // Set before the temporary group is cleared, so that the old picture does not reappear.
    if (auto* image = mainImageDisplay.get()) image->sprite = d.image;
    if (auto* group = temporaryImageCanvasGroup.get()) group->alpha = 0;
}

}  // namespace Velmara3D::UI::Menu
