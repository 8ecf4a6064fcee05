// SPDX-License-Identifier: MIT
#include "src/ui/widgets/BriskoNumericSetter.h"

#include <cfenv>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brisko::BriskoUI {

// Keeps one number consistent between code, buttons, text field and slider. User input passes
// through Limited into `value`, and the edit event is raised at once; the change event waits for
// Update, which compares `value` with `_v`, the last value taken over. Show writes back to both
// widgets without notifying, so a redraw does not come back as input. Start limits and shows the
// value before the first Update.
float BriskoNumericSetter::Limited(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through clamp unchanged, so a non-finite input falls back to the last
    // accepted value.
    if (!std::isfinite(v)) v = _v;
    v = std::clamp(v, lo, hi);
    if (numberType == NumberType::Integar) v = std::trunc(v);
    return v;
}

std::string BriskoNumericSetter::FormatRounded(float v, int decimals) {
    decimals = std::clamp(decimals, 0, 9);
    // Worked in double so the scaling adds no float error: 2.125 with 2 decimals becomes 212.5,
    // rounds to 212 and gives 2.12.
    double scaled = static_cast<double>(v) * std::pow(10.0, decimals);
    // The default rounding mode of the floating-point unit rounds halves to even.
    double rounded = std::nearbyint(scaled) / std::pow(10.0, decimals);
    // Large enough for the widest float: a sign, 39 digits, the point, 9 decimals and the
    // terminator take 51 characters.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string s = buf;
    // The general number form: no trailing zeros after the point.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        // "3.00" has become "3." by now and ends as "3"; text without a point, such as "100",
        // keeps its zeros.
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.2 with 0 decimals prints as "-0".
    if (s == "-0") s = "0";
    return s;
}

std::optional<float> BriskoNumericSetter::Parse(const std::string& text) const {
    std::string t = text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.erase(t.begin());
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    // from_chars does not accept a leading plus sign.
    if (!t.empty() && t.front() == '+') t.erase(t.begin());
    if (t.empty()) return std::nullopt;
    const char* end = t.data() + t.size();
    if (numberType == NumberType::Integar) {
        long long n = 0;
        auto [p, ec] = std::from_chars(t.data(), end, n);
        // Requiring the whole text to be consumed refuses "12abc", and also "3.5" for a whole
        // number.
        if (ec != std::errc() || p != end) return std::nullopt;
        return static_cast<float>(n);
    }
    // Digits, one point, a sign and an exponent only: "nan" and "inf" are refused.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    double d = 0;
    auto [p, ec] = std::from_chars(t.data(), end, d);
    if (ec != std::errc() || p != end || !std::isfinite(d)) return std::nullopt;
    float f = static_cast<float>(d);
    // 1e39 is finite as a double but exceeds the float range.
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

void BriskoNumericSetter::Start() {
    value = Limited(value);
    // Recording the start value here keeps the first Update from reporting it as a change.
    _v = value;
    if (auto* field = textInput.get()) {
        field->contentType = numberType == NumberType::Integar
                                 ? engine::ui::ContentType::IntegerNumber
                                 : engine::ui::ContentType::DecimalNumber;
        endEdit_ = field->onEndEdit.Subscribe([this](const std::string&) { OnInputEnd(); });
    }
    FitSlider();
    if (auto* s = slider.get())
        slide_ = s->onValueChanged.Subscribe([this](float) { OnSlide(); });
    Show();
}

void BriskoNumericSetter::FitSlider() {
    auto* s = slider.get();
    if (!enableSlider || !s) return;
    // A range change may move the slider; that move is not the user's.
    adjustingSlider_ = true;
    if (s->minValue() != minValue || s->maxValue() != maxValue) s->SetRange(minValue, maxValue);
    bool whole = numberType == NumberType::Integar;
    if (s->wholeNumbers() != whole) s->SetWholeNumbers(whole);
    adjustingSlider_ = false;
}

void BriskoNumericSetter::Update() {
    value = Limited(value);
    FitSlider();
    if (value != _v) {
        _v = value;
        onValueChanged.Invoke(value);
        Show();
    }
}

void BriskoNumericSetter::Show() {
    if (auto* field = textInput.get()) field->SetTextWithoutNotify(FormatRounded(value, round));
    if (auto* s = slider.get()) s->SetValueWithoutNotify(value);
}

void BriskoNumericSetter::Edited(float v) {
    value = Limited(v);
    onValueEdited.Invoke(value);
}

void BriskoNumericSetter::Increase() { Edited(value + increasement); }
void BriskoNumericSetter::Decrease() { Edited(value - increasement); }

void BriskoNumericSetter::OnInputEnd() {
    if (auto* field = textInput.get())
        if (auto parsed = Parse(field->text())) Edited(*parsed);
    // Needed even after a successful edit: typing 150 when `value` is already at a maximum of 100
    // changes nothing, so Update would not redraw and the field would keep "150".
    Show();
}

void BriskoNumericSetter::OnSlide() {
    if (!enableSlider || adjustingSlider_) return;
    auto* s = slider.get();
    if (!s) return;
    value = Limited(s->value());
    // Without a press the move still sets `value`, so Update reports it as a change but not as a
    // user edit.
    if (isin) onValueEdited.Invoke(value);
}

}  // namespace Brisko::BriskoUI
