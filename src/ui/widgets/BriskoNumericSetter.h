// SPDX-License-Identifier: MIT
#pragma once
// A number with minus and plus buttons, a text field and a slider. `value` may
// be written by code at any time; once per frame it is clamped to
// [minValue, maxValue] (and truncated toward zero for whole numbers) before a
// change is reported through onValueChanged and shown, so listeners never see
// a value outside the bounds. onValueEdited reports what the user did (the
// buttons, a text typed, a slider dragged), also clamped. Main thread only.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace Brisko::BriskoUI {

class BriskoNumericSetter : public engine::Component {
public:
    enum class NumberType { Integar = 0, Float = 1 };

    engine::Ref<engine::ui::InputField> textInput;
    engine::Ref<engine::ui::Slider> slider;
    float value = 0;
    float minValue = 0;
    float maxValue = 100;
    float increasement = 1;
    // Decimals shown in the text field.
    int round = 0;
    bool enableSlider = true;
    float _v = 0;
    engine::Event<float> onValueChanged;
    engine::Event<float> onValueEdited;
    NumberType numberType = NumberType::Integar;
    bool isin = false;

    void Increase();
    void Decrease();
    // Bound to the end of text editing: a number is taken, any other text
    // (empty, "NaN", "inf", words) is replaced by the current value.
    void OnInputEnd();
    // Bound to the slider's change; an edit only while the user presses it.
    void OnSlide();
    void onClick() { isin = true; }
    void onOut() { isin = false; }

    void Start() override;
    void Update() override;

    // `v` limited to the bounds (and truncated for whole numbers).
    float Limited(float v) const;
    // `v` with `decimals` decimals, midpoints to the even digit ("2.12" for 2.125).
    static std::string FormatRounded(float v, int decimals);
    // Parses a finite number of this setter's type; nullopt for anything else.
    std::optional<float> Parse(const std::string& text) const;

private:
    void Show();
    void FitSlider();
    void Edited(float v);

    engine::Subscription endEdit_, slide_;
    bool adjustingSlider_ = false;
};

}  // namespace Brisko::BriskoUI
