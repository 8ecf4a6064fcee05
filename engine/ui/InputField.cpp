// SPDX-License-Identifier: MIT
#include "engine/ui/InputField.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Has(const std::vector<char32_t>& v, char32_t c) {
    return std::find(v.begin(), v.end(), c) != v.end();
}

// The same vertical placement, at the right edge.
TextAnchor RightOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return TextAnchor::UpperRight;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return TextAnchor::MiddleRight;
        default: return TextAnchor::LowerRight;
    }
}

float WidthOf(const Text& t) {
    RectTransform* rt = GetRectTransform(t.gameObject());
    return rt ? rt->rect().width : 0;
}

// The character limit is counted in UTF-16 units, so a character outside the basic plane uses two
// of them, while caret_ counts whole code points.
size_t Units(const std::vector<char32_t>& v) {
    size_t n = 0;
    for (char32_t c : v) n += Utf16Units(c);
    return n;
}

}  // namespace

// Judges `c` against the text without it; `at` is where it would go. Set and Insert both pass
// through here, so assigned and typed text obey the same rules.
bool InputField::Accepts(const std::vector<char32_t>& cur, char32_t c, size_t at) const {
    if (c == '\n')
        return lineType == LineType::MultiLineNewline && contentType == ContentType::Standard;
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::IntegerNumber:
            // The minus may stand only in front, and nothing may be put before it: with the caret
            // at the start of "-5", a 3 is refused because it would give "3-5".
            return IsDigit(c) ? !(at == 0 && !cur.empty() && cur[0] == '-')
                              : c == '-' && at == 0 && !Has(cur, '-');
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return !(at == 0 && !cur.empty() && cur[0] == '-');
            if (c == '-') return at == 0 && !Has(cur, '-');
            // Point and comma both serve as the decimal separator, and only one of the two may
            // appear.
            return (c == '.' || c == ',') && !Has(cur, '.') && !Has(cur, ',');
        case ContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c);
        case ContentType::Name:
            // Everything beyond ASCII passes, so accented and non-Latin letters are accepted
            // without a table.
            return IsAsciiLetter(c) || c >= 0x80 || c == ' ' || c == '\'';
        case ContentType::EmailAddress:
            if (c == '@') return !Has(cur, '@');
            return IsAsciiLetter(c) || IsDigit(c) ||
                   std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) !=
                       std::u32string_view::npos;
    }
    return false;
}

void InputField::Set(std::string utf8, bool notify) {
    std::vector<char32_t> in = DecodeUtf8(utf8), kept;
    size_t units = 0;
    for (char32_t c : in) {
        // Each character is checked against those kept so far, as if typed at the end: "1a2" in an
        // integer field becomes "12".
        if (!Accepts(kept, c, kept.size())) continue;
        // Stops at the first character that does not fit, so the result is cut off and no later,
        // shorter character slips in.
        if (characterLimit > 0 && units + Utf16Units(c) > static_cast<size_t>(characterLimit))
            break;
        units += Utf16Units(c);
        kept.push_back(c);
    }
    std::string value = EncodeUtf8(kept);
    caret_ = std::min(caret_, static_cast<int>(kept.size()));
    if (focused_) caret_ = static_cast<int>(kept.size());
    // An unchanged text sends no event, although the caret has already moved to the end of a
    // focused field.
    if (value == text_) return;
    text_ = std::move(value);
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Insert(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8)) {
        // A validator or change handler may have ended the editing; the rest of the text is then
        // dropped.
        if (!focused_) return;
        if (c == '\r') c = '\n';
        // Outside the multi-line mode a line break acts as Enter. That ends the editing, so the
        // following characters are dropped unless a handler activates the field again.
        if (c == '\n' && lineType != LineType::MultiLineNewline) {
            HandleKey(EditKey::Enter);
            continue;
        }
        // The validator may replace the character or return 0 to drop it. Its answer still has to
        // pass Accepts and the limit below.
        if (onValidateInput) {
            c = onValidateInput(c, control_);
            if (c == 0 || !focused_) continue;
        }
        // Decoded anew for each character because the validator and the change handlers may have
        // changed the text or the caret.
        std::vector<char32_t> cps = DecodeUtf8(text_);
        size_t at = std::min(static_cast<size_t>(caret_), cps.size());
        if (!Accepts(cps, c, at)) continue;
        // Unlike in Set, only this character is skipped: with one unit left, a two-unit character
        // is refused but a letter after it still fits.
        if (characterLimit > 0 && Units(cps) + Utf16Units(c) > static_cast<size_t>(characterLimit))
            continue;
        cps.insert(cps.begin() + static_cast<std::ptrdiff_t>(at), c);
        text_ = EncodeUtf8(cps);
        // The caret moves before the callback, so a handler that sets the text has the last word
        // on it.
        caret_ = static_cast<int>(at) + 1;
        UpdateDisplay();
        onValueChanged.Invoke(text_);
    }
}

void InputField::HandleKey(EditKey key) {
    std::vector<char32_t> cps = DecodeUtf8(text_);
    int n = static_cast<int>(cps.size());
    caret_ = std::clamp(caret_, 0, n);
    switch (key) {
        case EditKey::Backspace:
        case EditKey::Delete: {
            // In "abc" with the caret at 1, Backspace removes the a and leaves the caret at 0,
            // while Delete removes the b and leaves it at 1. At the matching end of the text
            // nothing happens and no event is sent.
            int at = key == EditKey::Backspace ? caret_ - 1 : caret_;
            if (at < 0 || at >= n) return;
            cps.erase(cps.begin() + at);
            text_ = EncodeUtf8(cps);
            caret_ = at;
            UpdateDisplay();
            onValueChanged.Invoke(text_);
            return;
        }
        case EditKey::Left:
            caret_ = std::max(0, caret_ - 1);
            return;
        case EditKey::Right:
            caret_ = std::min(n, caret_ + 1);
            return;
        case EditKey::Home:
            caret_ = 0;
            return;
        case EditKey::End:
            caret_ = n;
            return;
        case EditKey::Enter:
            if (lineType == LineType::MultiLineNewline) {
                // Goes through Insert so that the validator, the content type and the limit apply
                // to the line break too.
                Insert("\n");
                return;
            }
            // Editing ends first, so onEndEdit is sent before onSubmit.
            DeactivateInputField();
            onSubmit.Invoke(text_);
            return;
        case EditKey::Escape:
            // Set before the text is restored, so the flag already holds while the change and
            // end-edit handlers run.
            canceled_ = true;
            Set(originalText_, true);
            DeactivateInputField();
            return;
        case EditKey::Tab:
        case EditKey::None:
            return;
    }
}

void InputField::OnTextInput(const TextInputEvent& input) {
    if (!focused_ || !isActiveAndEnabled()) return;
    // Kept for the validator, and reset on each way out so that it holds only during this call.
    control_ = input.control;
    if (input.key != EditKey::None) {
        // A read-only field can still be left with Escape or Enter; the other keys and typed text
        // are ignored.
        if (readOnly && input.key != EditKey::Escape && input.key != EditKey::Enter) {
            control_ = false;
            return;
        }
        HandleKey(input.key);
    } else if (!readOnly) {
        Insert(input.text);
    }
    control_ = false;
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    auto& es = EventSystem::Of(runtime());
    // OnSelect calls this method again. The inner call finds the object selected and does the
    // set-up, and the outer one then stops at the focused_ check.
    if (es.selected() != gameObject()) es.SetSelected(gameObject());  // calls OnSelect
    if (focused_) return;
    focused_ = true;
    canceled_ = false;
    // The text that Escape brings back.
    originalText_ = text_;
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
    UpdateDisplay();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so onEndEdit is sent once per edit although DeactivateInputField
    // reaches this method a second time through OnDeselect.
    focused_ = false;
    UpdateDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::DeactivateInputField() {
    EndEdit();
    // GetSystem does not create an event system just to clear a selection.
    if (auto* es = runtime().GetSystem<EventSystem>(); es && es->selected() == gameObject())
        es->SetSelected(nullptr);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    EndEdit();
}

void InputField::OnPointerDown(PointerEventData& d) { Selectable::OnPointerDown(d); }

void InputField::OnPointerClick(PointerEventData& d) {
    if (d.button == PointerButton::Left && !focused_) ActivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    // Only direct children are searched, and a text that was already assigned is kept.
    if (!textComponent) {
        for (Object* child : object().children())
            if (auto* t = child->GetComponent<Text>()) {
                textComponent = t;
                break;
            }
    }
    Object* caret = object().Find(kCaretName);
    // A caret child that already exists is reused. A new one is left out of layout and cannot be
    // hit by the pointer, so it neither moves its siblings nor takes the field's clicks.
    if (!caret) {
        caret = CreateUIObject(kCaretName, gameObject());
        GetRectTransform(caret)->Stretch();
        caret->AddComponent<LayoutElement>()->ignore = true;
        caret->AddComponent<Image>()->raycastTarget = false;
    }
    caretObject_ = caret;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateDisplay();
}

void InputField::OnDisable() {
    // This ends the edit directly instead of waiting for OnDeselect, which Execute does not
    // deliver to a component that is no longer enabled.
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.get()) {
        std::string shown;
        // One star for each code point, so the masked text is as long as the typed one. Otherwise
        // rich text is escaped so that typed tags appear as plain characters.
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            shown.assign(DecodeUtf8(text_).size(), '*');
        else
            shown = t->richText ? EscapeRichText(text_) : text_;
        t->SetText(std::move(shown));
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
    if (lineType == LineType::SingleLine)
        KeepOnOneLine();
    else if (oneLine_.applied)
        LetLinesWrapAgain();
    if (Object* c = caretObject_.get())
        if (auto* img = c->GetComponent<Image>()) img->SetEnabled(focused_);
    // Comes last because the position depends on the text and the line mode set above.
    if (focused_) PlaceCaret();
}

void InputField::KeepOnOneLine() {
    Text* t = textComponent.get();
    auto* p = dynamic_cast<Text*>(placeholder.get());
    // Saved only on the first pass; a later one would record the values this method itself has
    // set. The mask is remembered only when it was added here, so a mask the object already had
    // survives LetLinesWrapAgain.
    if (!oneLine_.applied) {
        // What the texts were given, for a field that becomes multi-line later.
        oneLine_.applied = true;
        oneLine_.textWrap = t && t->wrap;
        oneLine_.placeholderWrap = p && p->wrap;
        if (t) oneLine_.alignment = t->alignment;
        if (!object().GetComponent<RectMask2D>()) oneLine_.mask = object().AddComponent<RectMask2D>();
    }
    if (p) p->wrap = false;
    if (!t) return;
    t->wrap = false;
    // Longer than the field: its end (where typing goes on) stays in view, the start is
    // clipped.
    const bool overflows = t->PreferredSize(0).x > WidthOf(*t);
    // Worked out from the saved alignment each time, so a text that fits again returns to where it
    // was.
    t->alignment = overflows ? RightOf(oneLine_.alignment) : oneLine_.alignment;
}

void InputField::LetLinesWrapAgain() {
    if (Text* t = textComponent.get()) {
        t->wrap = oneLine_.textWrap;
        t->alignment = oneLine_.alignment;
    }
    if (auto* p = dynamic_cast<Text*>(placeholder.get())) p->wrap = oneLine_.placeholderWrap;
    if (oneLine_.mask) runtime().DestroyImmediate(oneLine_.mask.get());
    // Also clears `applied`, so a later return to a single line saves the settings afresh.
    oneLine_ = {};
}

void InputField::PlaceCaret() {
    Object* c = caretObject_.get();
    RectTransform* crt = GetRectTransform(c);
    RectTransform* field = GetRectTransform(gameObject());
    Text* t = textComponent.get();
    if (!crt || !field) return;
    // Anchor and pivot sit at the left edge, halfway up, so the position set at the end is an
    // offset from that point of the field.
    crt->SetAnchors({0, 0.5f}, {0, 0.5f});
    crt->SetPivot({0, 0.5f});
    float height = t ? t->fontSize * 1.2f : field->rect().height * 0.7f;
    crt->SetSizeDelta({kCaretWidth, height});
    float x = 0, y = 0;
    if (t) {
        // localPosition is relative to the parent, so it can be used only when the text is a
        // direct child of the field; otherwise the offset stays 0.
        if (RectTransform* trt = GetRectTransform(t->gameObject()); trt && t->gameObject()->parent() == gameObject()) {
            Vector3 p = trt->localPosition();
            Rect tr = trt->rect(), fr = field->rect();
            // Distance between the two left edges: with the text at local x 0, its rect starting
            // at -90 and the field's at -100, the result is 10.
            x = p.x + tr.x - fr.x;
            y = p.y + tr.center().y - fr.center().y;
        }
        float shown = t->PreferredSize(0).x;
        // A text wider than its box is clipped with its end in view, so the caret stops at the
        // right edge: 250 pixels of text in a box of 180 count as 180.
        if (lineType == LineType::SingleLine) shown = std::min(shown, WidthOf(*t));
        x += shown;
        if (auto* img = c->GetComponent<Image>()) img->color = t->color;
    }
    crt->SetAnchoredPosition({x, y});
}

}  // namespace engine::ui
