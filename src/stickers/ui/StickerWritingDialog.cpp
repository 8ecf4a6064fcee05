// SPDX-License-Identifier: MIT
#include "src/stickers/ui/StickerWritingDialog.h"

namespace Velmara3D::Multiplayer::Stickers {

namespace {
// Keeps the editor's two fields, counters and submit button in step by checking them in each
// Update rather than reacting to typing. Counter texts and active states are written only when
// they differ. SubmitButton hands the text to OnSubmit and closes; OpenWindow may fill the fields
// from a draft first.
void ShowCounter(engine::ui::Text* holder, const CounterView& view, engine::Color below, engine::Color exceeded) {
    if (!holder) return;
    engine::Object& o = holder->object();
    if (o.activeSelf() != view.shown) o.SetActive(view.shown);
    if (!view.shown) return;
    if (holder->text() != view.text) holder->SetText(view.text);
    holder->color = view.exceeded ? exceeded : below;
}
}  // namespace

std::string StickerWritingDialog::title() const {
    auto* f = titleInputField.get();
    return f ? f->text() : std::string();
}

std::string StickerWritingDialog::content() const {
    auto* f = contentInputField.get();
    return f ? f->text() : std::string();
}

void StickerWritingDialog::OpenWindow(const std::optional<Draft>& data) {
    // Without a draft the fields keep whatever they hold.
    if (data) {
        if (auto* f = titleInputField.get()) f->SetText(data->title.value_or(""));
        if (auto* f = contentInputField.get()) f->SetText(data->content);
    }
    OpenPages();
}

void StickerWritingDialog::SubmitButton() {
    const std::string t = title(), c = content();
    // Repeats the button's own test, since the button is only switched in Update; closing() also
    // stops a second submit.
    if (t.empty() || c.empty() || closing()) return;
    OnSubmit(BlogSubmitInfo{t, c});
    CloseWindow(false);
}

void StickerWritingDialog::Update() {
    if (auto* f = titleInputField.get()) f->characterLimit = maxTitleLength;
    if (auto* f = contentInputField.get()) f->characterLimit = maxContentLength;
    // A length is never negative, so a threshold of -1 shows the title's counter even at 0.
    ShowCounter(titleLengthHolder.get(), Counter(Utf16Length(title()), maxTitleLength, -1), normalColor,
                exceededColor);
    ShowCounter(contentLengthHolder.get(), Counter(Utf16Length(content()), maxContentLength, warningTextNeeded),
                warningColor, exceededColor);
    if (auto* b = submitButton.get()) {
        const bool usable = !title().empty() && !content().empty();
        if (b->interactable() != usable) b->SetInteractable(usable);
    }
}

}  // namespace Velmara3D::Multiplayer::Stickers
