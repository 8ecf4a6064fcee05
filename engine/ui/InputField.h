// SPDX-License-Identifier: MIT
#pragma once
// A single- or multi-line text entry. Clicking it takes the keyboard focus
// (EventSystem selection); typed text then arrives from the event system's
// input source one piece at a time. Each accepted character raises
// onValueChanged with the whole text; leaving the field (focus lost, Enter
// on a single line, Escape) raises onEndEdit once. Escape first restores the
// text the edit started with.
//
// `characterLimit` counts UTF-16 code units (Utf16Length): a character that
// would pass the limit is refused whole (an emoji needs two units), and text
// set from code is cut at the last whole character that fits. `contentType`
// filters what may be typed; Password and Pin show one '*' per character.
// The shown text goes to `textComponent` (escaped when it takes rich text);
// the `placeholder` graphic is enabled while the text is empty. A child
// object named "Caret" (with a LayoutElement that ignores layout and an
// image that does not take the pointer) is created when the field wakes.
//
// A single-line field never wraps: its text and placeholder stay on one
// line, clipped to the field (a RectMask2D on it), and a text longer than the
// field is shown by its end, where the caret is.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

enum class ContentType {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
};
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
  public:
    static constexpr const char* kCaretName = "Caret";
    // Width of the caret bar in canvas units.
    static constexpr float kCaretWidth = 2;

    // Shows the text; when unset at wake, the first child with a Text.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    // 0: no limit. UTF-16 code units.
    int characterLimit = 0;
    bool readOnly = false;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    // Enter on a single line (or Submit type): after onEndEdit.
    Event<std::string> onSubmit;
    // Sees each character about to be typed, line breaks included (Enter on
    // a MultiLineNewline field types one), with whether Ctrl was held with
    // its key; returns the character to insert, or 0 to drop it. It may
    // change the text itself (a chat field sends and empties on Enter).
    // Unset: every character passes.
    std::function<char32_t(char32_t c, bool control)> onValidateInput;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit, filtered by the content type) and
    // raises onValueChanged when it changed.
    void SetText(std::string utf8) { Set(std::move(utf8), true); }
    void SetTextWithoutNotify(std::string utf8) { Set(std::move(utf8), false); }
    bool isFocused() const { return focused_; }
    // Caret position in characters (code points) from the start.
    int caretPosition() const { return caret_; }
    bool wasCanceled() const { return canceled_; }
    Object* caretObject() const { return caretObject_.get(); }

    // Takes the focus and starts editing (the caret goes to the end).
    void ActivateInputField();
    // Ends editing: raises onEndEdit and drops the focus.
    void DeactivateInputField();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& d) override;
    void OnPointerDown(PointerEventData& d) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const TextInputEvent& input) override;

  private:
    void Set(std::string utf8, bool notify);
    // True when the code point may be typed at character position `at` of `current`.
    bool Accepts(const std::vector<char32_t>& current, char32_t c, size_t at) const;
    void Insert(std::string_view utf8);
    void HandleKey(EditKey key);
    void UpdateDisplay();
    // Puts the caret bar after the shown text, in the text's colour.
    void PlaceCaret();
    void EndEdit();
    // Single line: no wrapping, clipped, the end in view when the text is too long.
    void KeepOnOneLine();
    // Back to what the texts were given, once the field is made multi-line.
    void LetLinesWrapAgain();

    std::string text_;
    std::string originalText_;
    int caret_ = 0;
    bool focused_ = false;
    bool canceled_ = false;
    bool control_ = false;  // Ctrl held with the input being handled
    Ref<Object> caretObject_;
    struct OneLine {
        bool applied = false;
        bool textWrap = true, placeholderWrap = true;
        TextAnchor alignment = TextAnchor::MiddleLeft;  // the text's own, used while it fits
        Ref<Component> mask;                            // the clip this field added
    } oneLine_;
};

}  // namespace engine::ui
