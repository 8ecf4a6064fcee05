// SPDX-License-Identifier: MIT
// The account bar: the network state and the account it shows, the sign-in
// dialog it opens, and the sign-out with and without a room to leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "src/accounts/AccountInfoBar.h"
#include "src/accounts/AccountInfoBarBuilder.h"
#include "src/accounts/SignOutHooks.h"
#include "src/ui/Hooks.h"
#include "tests/accounts/AccountsTestSupport.h"
#include "tests/signin/SignInFixture.h"

namespace {

using Velmara3D::AccountManagement::AccountInfoBar;
using Velmara3D::AccountManagement::SignOutHooks;
using Velmara3D::AccountManagement::UserAccount;
using Velmara3D::AccountManagement::UserLogin;
using Velmara3D::Multiplayer::NetworkMode;

// Reports whatever mode a test last stored in it. The bar asks through the hook, so a test can
// change the mode without building the bar again.
class FixedMode final : public Velmara3D::UI::INetworkModeHook {
  public:
    NetworkMode mode = NetworkMode::SinglePlayerHost;
    NetworkMode CurrentNetworkMode() const override { return mode; }
};

// Used both to register the scene and to tell the bar where sign-out leads, so the two cannot
// drift apart.
constexpr int kLoginScene = 1;

// Builds the bar in a menu scene on top of the sign-in services and records what sign-out does.
// Tests change the mode or the account, step the runtime so that the bar notices, then look at its
// texts, panels and recorded calls.
class AccountInfoBarTest : public velmara_test::SignInFixture {
  protected:
    AccountInfoBarTest() {
        Velmara3D::UI::Hooks::SetNetworkMode(&mode);
        // Both hooks write to one list, so a test can compare the order of the calls as well as
        // their number.
        SignOutHooks::SetMarkStartupDone([this] { calls.push_back("startup done"); });
        SignOutHooks::SetStopConnection([this] { calls.push_back("stop connection"); });
        rt.RegisterScene(0, "Menu", [](engine::Scene&, engine::Runtime&) {});
        rt.RegisterScene(kLoginScene, "Login",
                         [this](engine::Scene&, engine::Runtime&) { ++loginSceneBuilds; });
        // The menu scene has to be loaded for the sign-out test to show that it is gone
        // afterwards.
        rt.LoadSceneNow(0, engine::LoadSceneMode::Additive);
        engine::Object* canvas = engine::ui::CreateUIObject("MenuCanvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        bar = Velmara3D::AccountManagement::BuildAccountInfoBar(
            *canvas, Velmara3D::AccountManagement::kUserLoginTemplate);
        bar->loginSceneIndex = kLoginScene;
        rt.StepFrames(2);
    }
    // The hooks are static and hold pointers into this fixture. They are cleared here, before the
    // members they lead to are destroyed, so that no later test calls into a dead object.
    ~AccountInfoBarTest() override {
        Velmara3D::UI::Hooks::SetNetworkMode(nullptr);
        SignOutHooks::SetMarkStartupDone({});
        SignOutHooks::SetStopConnection({});
    }
    // Writes the signed-in state straight into the account manager, without a web request. The
    // avatar path is left empty, so a test that wants a picture sets it afterwards.
    void SignedInAs(const std::string& name) {
        accounts->isLogin = true;
        accounts->userToken = "tok";
        accounts->currentUserAccount = UserAccount{name, "1001", ""};
    }
    // Joins the text's id and its parameters with spaces, so one string checks both:
    // "menu-state-client" with the parameter "Room A" gives "menu-state-client Room A".
    std::string Status() const {
        const auto& text = bar->statusText->text;
        std::string shown = text.id.value_or("<none>");
        if (text.parameters)
            for (const auto& p : *text.parameters) shown += " " + p;
        return shown;
    }

    FixedMode mode;
    std::vector<std::string> calls;
    int loginSceneBuilds = 0;
    AccountInfoBar* bar = nullptr;
};

TEST_F(AccountInfoBarTest, ShowsTheNetworkState) {
    // The name is on offer in every case, yet only the client's text is expected to carry it.
    bar->connectedServerName = [] { return "Room A"; };
    struct Case {
        NetworkMode mode;
        const char* shown;
    } cases[] = {{NetworkMode::MultiplayerClient, "menu-state-client Room A"},
                 {NetworkMode::MultiplayerServer, "menu-state-server"},
                 {NetworkMode::MultiplayerHost, "menu-state-host"},
                 {NetworkMode::SinglePlayerHost, "menu-state-single"},
                 {NetworkMode::Disconnected, "menu-state-single"}};
    // One bar goes through all the modes in turn, so each case also checks that the text of the
    // one before is replaced, including the room name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        mode.mode = c.mode;
        rt.StepFrames(2);
        EXPECT_EQ(Status(), c.shown);
    }
}

TEST_F(AccountInfoBarTest, ShowsTheSignedInAccountAndFetchesItsAvatarOnce) {
    EXPECT_TRUE(bar->logoutState->activeSelf());
    EXPECT_FALSE(bar->loginState->activeSelf());
    // The capture starts before the account appears, so the first fetch is counted. Five frames
    // give a repeated fetch the chance to show.
    engine::ScopedLogCapture logs;
    SignedInAs("alice");
    rt.StepFrames(5);
    EXPECT_EQ(logs.Count("[AccountInfoBar] Getting Avatar"), 1);
    EXPECT_EQ(bar->nameText->text(), "alice");
    EXPECT_TRUE(bar->loginState->activeSelf());
    EXPECT_FALSE(bar->logoutState->activeSelf());
    EXPECT_FALSE(bar->iconImage->enabled()) << "no picture came: no empty picture box";
}

TEST_F(AccountInfoBarTest, TheAvatarPictureIsShownUnderItsOwnId) {
    // Pictures need a render system to live in. The null renderer provides one without a display,
    // and it is added before the avatar can arrive.
    auto render = std::make_shared<engine::render::RenderSystem>(
        std::make_unique<engine::render::NullRenderer>());
    rt.AddSystem(render);
    // The root address ends in a slash and the avatar path begins with one. The route has a single
    // slash there, so the picture comes only if the two are joined without doubling it.
    web->Route(engine::http::HttpMethod::Get, "http://api.test/static/avatars/demo.png", 200,
               velmara_test::DemoPngBytes());
    SignedInAs("alice");
    // Set after SignedInAs, which leaves the path empty, and before any frame runs, so the bar
    // never sees the account without its picture.
    accounts->currentUserAccount->avatarPath = "/static/avatars/demo.png";
    rt.StepFrames(10);
    ASSERT_EQ(bar->iconImage->sprite, "avatar/1001");
    EXPECT_TRUE(bar->iconImage->enabled());
    const engine::render::Picture* shown = render->pictures().Get("avatar/1001");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->empty());
    rt.RemoveSystem(render.get());
}

TEST_F(AccountInfoBarTest, TheBoxOffersSignInToAVisitorAndTheDialogClosesWhenDone) {
    bar->OpenBox();
    rt.StepSeconds(0.5);
    EXPECT_FALSE(bar->openButton->interactable());
    EXPECT_TRUE(bar->unloggedInBox->gameObject()->activeSelf());
    EXPECT_FALSE(bar->loggedInBox->gameObject()->activeSelf());
    pointer.Click(*bar->unloggedInBox->object().Find("LoginButton"));
    auto dialogs = rt.FindObjectsOfType<UserLogin>();
    ASSERT_EQ(dialogs.size(), 1u);
    // A reference, because the dialog is destroyed during the test: it turns false then, while the
    // plain pointer in dialogs would dangle.
    engine::Ref<engine::Object> dialog(dialogs[0]->gameObject());
    EXPECT_TRUE(bar->openButton->interactable()) << "the box closed";

    // The answers are put in place before the click that sends the request.
    AnswerSignIn(200);
    dialogs[0]->userNameInputField->SetText("alice");
    dialogs[0]->OnLoginButtonClicked();
    rt.StepSeconds(1);
    EXPECT_TRUE(accounts->isLogin);
    EXPECT_FALSE(dialog) << "a finished dialog closes itself";
}

TEST_F(AccountInfoBarTest, SigningOutOfASinglePlayerHostAsksNothingAndReturnsToTheSignInScene) {
    SignedInAs("alice");
    rt.StepFrames(2);
    // The bar destroys itself at the end of the sign-out, so its end is watched through this
    // reference and bar is not used after the load.
    engine::Ref<engine::Object> barObject(bar->gameObject());
    bar->Logout();
    // A few frames are enough to clear the account and stop the connection. The scene change gets
    // its own two seconds below.
    rt.StepFrames(3);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"startup done", "stop connection"}));
    EXPECT_FALSE(accounts->isLogin);
    EXPECT_FALSE(accounts->currentUserAccount);
    EXPECT_EQ(accounts->userToken, "");
    rt.StepSeconds(2);
    EXPECT_EQ(loginSceneBuilds, 1);
    EXPECT_EQ(rt.GetSceneByBuildIndex(0), nullptr) << "the menu's scene is gone";
    EXPECT_FALSE(barObject) << "the bar destroys itself after the load";
}

TEST_F(AccountInfoBarTest, SigningOutOfARoomAsksFirstAndNoKeepsEverything) {
    mode.mode = NetworkMode::MultiplayerClient;
    SignedInAs("alice");
    rt.StepFrames(2);
    bar->Logout();
    rt.StepSeconds(0.5);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->properties.title.id, "acc-login-quit-server-ensure-title");
    pointer.Click(*boxes[0]->optionButtonTransformParent->GetChild(0));  // No
    rt.StepSeconds(0.5);
    // Startup is marked done before the question is asked, so a No does not take it back. The Yes
    // below adds a second mark, hence three calls in the final list.
    EXPECT_EQ(calls, (std::vector<std::string>{"startup done"}));
    EXPECT_TRUE(accounts->isLogin);
    EXPECT_FALSE(bar->loggingOut());

    // The refused attempt must have reset the signing-out state, or this second call could not
    // raise a new box.
    bar->Logout();
    rt.StepSeconds(0.5);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    pointer.Click(*boxes[0]->optionButtonTransformParent->GetChild(1));  // Yes
    rt.StepSeconds(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"startup done", "startup done", "stop connection"}));
    EXPECT_FALSE(accounts->isLogin);
    EXPECT_EQ(loginSceneBuilds, 1);
}

// The dedicated server is asked the question as well, but "stop connection" is missing from its
// calls even after a Yes. Nobody is signed in here, and the sign-in scene is loaded all the same.
TEST_F(AccountInfoBarTest, SigningOutOfTheDedicatedServerStopsNothing) {
    mode.mode = NetworkMode::MultiplayerServer;
    bar->Logout();
    rt.StepSeconds(0.5);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    pointer.Click(*boxes[0]->optionButtonTransformParent->GetChild(1));
    rt.StepSeconds(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"startup done"}));
    EXPECT_EQ(loginSceneBuilds, 1);
}

}  // namespace
