// SPDX-License-Identifier: MIT
#pragma once
// How the flight screen writes numbers: the decimal separator and the form of
// a percentage of the culture in use. The readouts never go through the C
// library's locale, so a machine locale cannot change what they show; the
// culture is chosen here. Main thread only.

#include <string>

namespace Tolvik::VavodIdudazore {

struct NumberCulture {
    std::string decimalSeparator = ".";
    // Written after a percentage's digits ("12.3%"; some cultures put a space before the sign).
    std::string percentSuffix = "%";

    // The culture the readouts use unless a caller passes another.
    static NumberCulture& Current();
};

}  // namespace Tolvik::VavodIdudazore
