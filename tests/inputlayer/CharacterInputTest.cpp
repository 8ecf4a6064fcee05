// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/input/InputRuntimeSystem.h"
#include "src/input/CharacterInput.h"

namespace {

// Compares the built-in action text with the JSON file, and follows a CharacterInput wrapper from
// creation to Dispose inside a running runtime.
constexpr double kDt = 1.0 / 60;

TEST(CharacterInputTest, TheBuiltInTextIsTheActionFile) {
    // Binary mode keeps line endings as stored, because the texts must match byte for byte. Any
    // edit to the file needs the same edit in the built-in text.
    std::ifstream file(std::string(VELMARA_SOURCE_DIR) + "/assets/input/CharacterInput.json",
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(CharacterInput::Text(), text.str());
}

TEST(CharacterInputTest, APrivateCopyReadsApartFromOtherAssetsAndIsRemovedByDispose) {
    engine::Runtime rt;
    auto& input = engine::input::Input(rt);
    auto& mouse = input.AddMouse();
    // Counts are compared with this start value, so assets already present do not matter.
    const size_t assetsBefore = input.Assets().size();
    CharacterInput wrapper(input);
    ASSERT_NE(wrapper.asset(), nullptr);
    EXPECT_EQ(input.Assets().size(), assetsBefore + 1);
    ASSERT_EQ(wrapper.controlSchemes().size(), 3u);
    EXPECT_EQ(wrapper.controlSchemes()[2].name, "Mobile");
    EXPECT_NE(wrapper.Gameplay().FindAction("Jump"), nullptr);
    EXPECT_FALSE(wrapper.OverviewMode().enabled());

    wrapper.OverviewMode().Enable();
    // Queued input is delivered during the Step below; motion injected here directly would come
    // before that frame begins.
    engine::input::InputRuntime(rt).QueueInput([&mouse](auto&) {
        mouse.InjectMotion({5, 5}, {3, 4});
    });
    rt.Step(kDt);
    ASSERT_NE(wrapper.OverviewMode().Look(), nullptr);
    // Look follows the motion (3, 4), not the position (5, 5).
    EXPECT_EQ(wrapper.OverviewMode().Look()->ReadVector2(), engine::Vector2(3, 4));
    EXPECT_FALSE(wrapper.Gameplay().enabled());

    wrapper.Dispose();
    // A second Dispose must change nothing; afterwards the accessors give null or empty results.
    wrapper.Dispose();
    EXPECT_EQ(input.Assets().size(), assetsBefore);
    EXPECT_EQ(wrapper.OverviewMode().Get(), nullptr);
    EXPECT_TRUE(wrapper.Actions().empty());
}

}  // namespace
