// SPDX-License-Identifier: MIT
#include "src/startup/VersionChecker.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Velmara3D::UI::LoadingScenes {
namespace {

// The parts as numbers; none when a part is not a number: an empty part
// ("1..2", "1."), anything but digits, or a value past the int range.
std::optional<std::vector<int>> Parts(std::string_view v) {
    std::vector<int> out;
    size_t start = 0;
    // Runs once for each dot and once more for the tail, so "1." reaches an empty last part and is
    // refused.
    while (true) {
        size_t dot = v.find('.', start);
        std::string_view part = v.substr(start, dot == std::string_view::npos ? dot : dot - start);
        int n = 0;
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        // from_chars stops at the first character that is not a digit without reporting an error,
        // so the end pointer is checked as well: "1a" reads 1 and stops at the "a". It also
        // accepts a minus sign, hence the test for negative values.
        if (part.empty() || ec != std::errc() || p != part.data() + part.size() || n < 0)
            return std::nullopt;
        out.push_back(n);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}

}  // namespace

bool VersionChecker::IsNumericVersion(std::string_view version) { return Parts(version).has_value(); }

int VersionChecker::CompareVersions(std::string_view version1, std::string_view version2) {
    // Empty means unknown rather than lowest, so an update record without "min" or "latest" asks
    // for no update.
    if (version1.empty() || version2.empty()) return 0;
    auto a = Parts(version1), b = Parts(version2);
    if (!a || !b) {
        engine::Log::Warning("[VersionChecker.CompareVersions] \"" + std::string(!a ? version1 : version2) +
                             "\" is not a version of numbers; it counts as the lowest version.");
        if (!a && !b) return 0;
        return a ? 1 : -1;
    }
    // Parts that the shorter version lacks count as 0: "1.2" against "1.2.1" ties on 1 and 2, then
    // 0 < 1 gives -1.
    size_t n = std::max(a->size(), b->size());
    for (size_t i = 0; i < n; ++i) {
        int x = i < a->size() ? (*a)[i] : 0, y = i < b->size() ? (*b)[i] : 0;
        if (x > y) return 1;
        if (x < y) return -1;
    }
    return 0;
}

UpdateStatus VersionChecker::CheckUpdateStatus(std::string_view current, std::string_view min, std::string_view latest) {
    // The minimum is tested first because a version below it is usually below the latest too: 1.0
    // with min 1.2 and latest 1.3 is forced, not optional.
    if (CompareVersions(current, min) < 0) return UpdateStatus::ForceUpdate;
    if (CompareVersions(current, latest) < 0) return UpdateStatus::OptionalUpdate;
    return UpdateStatus::UpToDate;
}

}  // namespace Velmara3D::UI::LoadingScenes
