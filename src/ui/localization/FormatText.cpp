// SPDX-License-Identifier: MIT
#include "src/ui/localization/FormatText.h"

#include <optional>

namespace Velmara3D::UI::Basic::Localization {

namespace {

// Index of the placeholder whose "{" is at `open`, and the position of its "}", when the text
// there is "{digits}" naming an existing parameter.
struct Placeholder {
    size_t index;
    size_t close;
};

std::optional<Placeholder> ReadPlaceholder(std::string_view text, size_t open, size_t count) {
    size_t index = 0;
    size_t i = open + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        index = index * 10 + static_cast<size_t>(text[i] - '0');
        if (index >= count) return std::nullopt;  // also stops overflow on long digit runs
    }
    if (i == open + 1 || i >= text.size() || text[i] != '}') return std::nullopt;
    return Placeholder{index, i};
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<std::string>& parameters) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == ch;
        if ((ch == '{' || ch == '}') && doubled) {
            out.push_back(ch);
            ++i;
            continue;
        }
        if (ch == '{') {
            if (auto p = ReadPlaceholder(format, i, parameters.size())) {
                out += parameters[p->index];
                i = p->close;
                continue;
            }
        }
        out.push_back(ch);
    }
    return out;
}

}  // namespace Velmara3D::UI::Basic::Localization
