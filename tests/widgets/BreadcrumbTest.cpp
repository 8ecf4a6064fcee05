// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "src/ui/widgets/ButtonExtension.h"
#include "src/ui/widgets/InteractionLogicIndicator.h"
#include "src/ui/widgets/ModePathSource.h"
#include "tests/uikit/UiTestScene.h"

namespace Velmara3D::UI::Basic {
namespace {

using engine::Object;
using Localization::LocalizedString;

// Checks that the breadcrumb row mirrors the current mode path, with one button for each name and
// an arrow between neighbours. A fake source holds the names and its event, and tests install it
// through the global ModePathSource. The indicator must follow it whether it is installed before
// or after the first frame. Changing the names raises no event, so a test invokes it itself.
class FakeModes : public IModePathSource {
  public:
    std::vector<LocalizedString> ModePathNames() const override { return names; }
    engine::Event<>& OnModePathChanged() override { return changed; }
    std::vector<LocalizedString> names;
    engine::Event<> changed;
};

class BreadcrumbTest : public engine::ui::test::UiScene {
  protected:
    BreadcrumbTest() {
        rt.RegisterTemplate("ModeIndicator", [](Object& root) {
            Object* b = engine::ui::CreateUIObject("Button", &root);
            b->AddComponent<engine::ui::Image>();
            b->AddComponent<engine::ui::Button>();
            b->AddComponent<ButtonExtension>();
        });
        rt.RegisterTemplate("Arrow", [](Object& root) { root.SetName("Arrow"); });
        Object* bar = Box("Breadcrumb", {300, 50}, {600, 40}, nullptr, false);
        row = engine::ui::CreateUIObject("Row", bar);
        row->AddComponent<engine::ui::HorizontalLayoutGroup>();
        indicator = bar->AddComponent<InteractionLogicIndicator>();
        indicator->modeIndicatorTemplate = "ModeIndicator";
        indicator->arrowTemplate = "Arrow";
        indicator->layoutParent = row;
    }
    // The global source points at the modes member, so it is cleared here, before that member is
    // destroyed.
    ~BreadcrumbTest() override { ModePathSource::Set(nullptr); }
    std::vector<std::string> Row() const {
        std::vector<std::string> out;
        for (Object* c : row->children()) {
            auto* b = c->GetComponentInChildren<ButtonExtension>(true);
            // Buttons are listed by their text id and objects without a ButtonExtension by name,
            // so two modes read as "Mode.Root", "Arrow", "Mode.Person".
            out.push_back(b ? b->text.id.value_or("") : c->name());
        }
        return out;
    }
    Object* row;
    InteractionLogicIndicator* indicator;
    FakeModes modes;
};

TEST_F(BreadcrumbTest, FollowsTheModePathOnceTheSourceIsInstalled) {
    rt.Step(1.0 / 60);
    EXPECT_EQ(InteractionLogicIndicator::instance, indicator);
    modes.names = {"Mode.Root", "Mode.Person", "Mode.Drone"};
    ModePathSource::Set(&modes);
    EXPECT_EQ(Row(), (std::vector<std::string>{"Mode.Root", "Arrow", "Mode.Person", "Arrow",
                                               "Mode.Drone"}));
    // Three names need two arrows, since none follows the last button.
    EXPECT_EQ(indicator->_indicators.size(), 3u);
    EXPECT_EQ(indicator->_arrows.size(), 2u);
    modes.names = {"Mode.Root"};
    modes.changed.Invoke();
    EXPECT_EQ(Row(), (std::vector<std::string>{"Mode.Root"}));
    rt.Step(1.0 / 60);
    // Counted after a frame step: the dropped buttons must be gone from the runtime, not just from
    // the row.
    EXPECT_EQ(rt.FindObjectsOfType<ButtonExtension>().size(), 1u);
    modes.names.clear();
    modes.changed.Invoke();
    EXPECT_TRUE(Row().empty());
}

TEST_F(BreadcrumbTest, ASourceInstalledBeforeStartIsFollowedAtStart) {
    modes.names = {"Mode.Root", "Mode.Person"};
    // No event is raised in this test, so the row can only come from the indicator reading the
    // path at its start.
    ModePathSource::Set(&modes);
    rt.Step(1.0 / 60);
    EXPECT_EQ(Row(), (std::vector<std::string>{"Mode.Root", "Arrow", "Mode.Person"}));
}

}  // namespace
}  // namespace Velmara3D::UI::Basic
