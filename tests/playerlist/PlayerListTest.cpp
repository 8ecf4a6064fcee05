// SPDX-License-Identifier: MIT
// The player list's rows follow the game server manager's list; a name sign
// without camera or name stays invisible and goes with its mode.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/multiplayer/GameServerManager.h"
#include "src/multiplayer/NameSign.h"
#include "src/multiplayer/PlayerList.h"

using namespace Velmara3D::Multiplayer;
using Velmara3D::AccountManagement::UserAccount;

namespace {

// Drives the player list and the name signs through real frames and checks what the widgets hold
// afterwards. ListScene wires a server manager and a list panel into one runtime. SetPlayers
// replaces the manager's list, announces the change and steps, after which Names reads the text
// back from the rows. The sign test needs no server manager: it hands the panel functions for
// position and account, and changes the account between frames.
struct ListScene {
    engine::Runtime rt;
    GameServerManagement::GameServerManager* server = nullptr;
    UI::PlayerList* list = nullptr;
    ListScene() {
        server = rt.CreateObject("GameServerManager")->AddComponent<GameServerManagement::GameServerManager>();
        engine::Object* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* panel = engine::ui::CreateUIObject("PlayerList", canvas);
        list = panel->AddComponent<UI::PlayerList>();
        list->playerListCellTemplate = UI::BuildPlayerListCell;
        rt.Step(1.0 / 60);
    }
    void SetPlayers(GameServerManagement::GameServerManager::PlayerList players) {
        server->playerList = std::move(players);
        // The field is written directly, so the change has to be announced by hand, and only after
        // the new list is in place. The frames that follow let the rows settle before a test reads
        // them.
        server->PlayerListChanged();
        rt.Step(1.0 / 60);
        rt.Step(1.0 / 60);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& cell : list->_instances) out.push_back(cell->playerNameHolder->text());
        return out;
    }
};

}  // namespace

TEST(PlayerList, RowsAreReusedAndFollowTheListAVisitorShowsTheNotSignedInText) {
    ListScene scene;
    EXPECT_TRUE(scene.list->_instances.empty());
    // Three kinds of entry: a named account, an account whose name is empty, and no account at
    // all. The last two must end up with the same non-empty text.
    scene.SetPlayers({UserAccount{"ann", "1", ""}, UserAccount{"", "", ""}, std::nullopt});
    ASSERT_EQ(scene.list->_instances.size(), 3u);
    engine::Object* first = &scene.list->_instances[0]->object();
    const std::vector<std::string> names = scene.Names();
    EXPECT_EQ(names[0], "ann");
    EXPECT_EQ(names[1], names[2]) << "both rows without a name show the same text";
    EXPECT_NE(names[1], "");

    // Going from three entries to one must drop two rows and rewrite the text of the remaining
    // one, from "ann" to "bo", without building a new object for it.
    scene.SetPlayers({UserAccount{"bo", "2", ""}});
    ASSERT_EQ(scene.list->_instances.size(), 1u);
    EXPECT_EQ(&scene.list->_instances[0]->object(), first) << "the first row is kept";
    EXPECT_EQ(scene.Names(), (std::vector<std::string>{"bo"}));
}

TEST(NameSign, StaysInvisibleWithoutCameraOrNameAndGoesWithItsMode) {
    engine::Runtime rt;
    engine::Object* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<engine::ui::Canvas>();
    auto* panel = canvas->AddComponent<UI::PlayerSignsPanel>();
    engine::Object* modeObject = rt.CreateObject("Mode");
    auto* mode = modeObject->AddComponent<engine::Component>();
    std::optional<UserAccount> account;
    // The account is captured by reference, so the assignment further down reaches the sign
    // without another call; the variable must outlive the frames that read it.
    UI::PlayerSign* sign = panel->CreatePlayerSign(
        {engine::Ref<engine::Component>(mode), [] { return engine::Vector3{0, 2, 5}; }, [&] { return account; }});
    // With no camera at any time, the second alpha check shows that a name alone does not make the
    // sign visible.
    sign->activeCamera = [] { return nullptr; };
    // The Ref turns false once its object is destroyed, which makes it usable for the last check;
    // the raw sign pointer must not be touched after that.
    engine::Ref<engine::Object> signObject(&sign->object());
    for (int i = 0; i < 30; ++i) rt.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(sign->_canvasGroup->alpha, 0) << "no account yet";
    account = UserAccount{"ann", "1", ""};
    for (int i = 0; i < 30; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(sign->label->text(), "ann");
    EXPECT_FLOAT_EQ(sign->_canvasGroup->alpha, 0) << "no active camera, no sign";
    EXPECT_FALSE(sign->_canvasGroup->blocksRaycasts);

    // Only the mode's object is destroyed here, so the sign's removal has to come from its own
    // link to the mode.
    rt.Destroy(modeObject);
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_FALSE(signObject) << "the sign goes with its mode";
}
