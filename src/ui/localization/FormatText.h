// SPDX-License-Identifier: MIT
#pragma once
// Fills "{0}"-style placeholders of a localized text with parameters.

#include <string>
#include <string_view>
#include <vector>

namespace Velmara3D::UI::Basic::Localization {

// Returns `format` with every "{N}" (N decimal digits, N < parameters.size()) replaced by
// parameters[N], "{{" by "{" and "}}" by "}". Anything else is copied unchanged: a placeholder
// that is unterminated ("{x", "{0"), not a plain number ("{ 0}", "{0:N}") or beyond the given
// parameters ("{9}") stays literal, as does a lone "}". Never throws, so a bad table text can
// only show oddly, never stop the frame.
std::string FormatText(std::string_view format, const std::vector<std::string>& parameters);

}  // namespace Velmara3D::UI::Basic::Localization
