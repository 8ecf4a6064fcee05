// SPDX-License-Identifier: MIT
#include "src/app/AnimatorUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmara3D::Utility {
namespace {

// Stands in for a real animator by offering the currentStateName() that MatchStateName reads, so
// the comparison can be tested alone. Case and length both count.
struct FakeAnimator {
    std::string state;
    const std::string& currentStateName() const { return state; }
};

TEST(AnimatorUtility, MatchesTheCurrentStateByItsWholeExactName) {
    FakeAnimator fading{"Fade In"};
    EXPECT_TRUE(AnimatorUtility::MatchStateName(&fading, "Fade In"));
    EXPECT_FALSE(AnimatorUtility::MatchStateName(&fading, "Fade in"));
    EXPECT_FALSE(AnimatorUtility::MatchStateName(&fading, "Fade"));
    EXPECT_FALSE(AnimatorUtility::MatchStateName(&fading, "Idle 1"));
    // The type is spelled out because it cannot be deduced from nullptr; no animator means no
    // match.
    EXPECT_FALSE(AnimatorUtility::MatchStateName<FakeAnimator>(nullptr, "Fade In"));
}

}  // namespace
}  // namespace Velmara3D::Utility
