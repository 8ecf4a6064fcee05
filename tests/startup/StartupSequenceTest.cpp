// SPDX-License-Identifier: MIT
// The start-up scenes on a manual clock against a scripted web API: the
// splash, the update check with its boxes and failures, the sign-in gate
// (automatic, visitor), the hand-over to the main scene, and the pass after a
// sign-out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FreshDataFolder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Runtime.h"
#include "engine/http/InMemoryHttpClient.h"
#include "engine/ui/PointerDriver.h"
#include "src/accounts/AccountManager.h"
#include "src/accounts/CredentialKey.h"
#include "src/accounts/Encryption.h"
#include "src/accounts/SignOutHooks.h"
#include "src/startup/LoadingPageManager.h"
#include "src/startup/ProgramStartManager.h"
#include "src/startup/StartupScenes.h"
#include "src/startup/StartupServices.h"
#include "src/ui/MessageBox.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/web/HttpSystem.h"

namespace {

using engine::http::HttpError;
using engine::http::HttpMethod;
using Velmara3D::AccountManagement::AccountManager;
using Velmara3D::AccountManagement::Encryption;
using Velmara3D::UI::Basic::Localization::LocalizationManager;
using Velmara3D::UI::LoadingScenes::LoadingPageManager;
using Velmara3D::UI::LoadingScenes::ProgramStartManager;
using Stage = LoadingPageManager::Stage;

// The fixture passes this root to SetWebApiAddress. The two URLs below repeat it in full because
// the tests compare whole request URLs, so all three must change together.
constexpr const char* kApiRoot = "http://api.test/";
constexpr const char* kUpdateUrl = "http://api.test/static/checkUpdate.json";
constexpr const char* kLoginUrl = "http://api.test/auth/login";

// Gives each test its own runtime with the three scenes and a web client that answers only as
// scripted. The initialized flag, web address, URL opener and preferences are shared by the whole
// process, so the constructor and destructor set and clear them around each test.
class StartupTest : public ::testing::Test {
  protected:
    StartupTest() {
        folder = velmara_test::UseFreshDataFolder("velmara-startup");
        // The flag is static, and an earlier test that got past the sign-in leaves it true; the
        // start-up would then skip the update check and the automatic sign-in.
        LoadingPageManager::IsInitialized = false;
        Velmara3D::UI::LoadingScenes::SetWebApiAddress(kApiRoot);
        // Records the pages instead of opening a browser. The lambda holds this, which is why the
        // destructor has to remove it.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        auto client = std::make_unique<engine::http::InMemoryHttpClient>();
        // Taken before the move below, which gives the client away; afterwards this pointer is the
        // tests' only way to script answers and read what was sent.
        web = client.get();
        Velmara3D::ServerConnection::HttpSystem::Install(rt, std::move(client));
        rt.RegisterScene(0, "Splash", Velmara3D::UI::LoadingScenes::BuildSplashScene);
        rt.RegisterScene(1, "Login", Velmara3D::UI::LoadingScenes::BuildLoginScene);
        // Takes the place of the real main scene: a marker object to find and a counter that shows
        // how often the scene was built.
        rt.RegisterScene(2, "Main", [this](engine::Scene&, engine::Runtime& r) {
            r.CreateObject("MainSceneMarker");
            ++mainSceneBuilds;
        });
    }
    ~StartupTest() override {
        engine::Application::SetUrlOpener(nullptr);
        Velmara3D::UI::LoadingScenes::SetWebApiAddress("");
        // Credentials written by Remember would otherwise sign the next test in by themselves.
        engine::Preferences::DeleteAll();
        // The overload with an error code does not throw on a failed removal, as an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    LoadingPageManager* Manager() const { return rt.FindObjectOfType<LoadingPageManager>(true); }
    // The manager disappears with the sign-in scene, so its absence reads as Done.
    Stage StageNow() const { return Manager() ? Manager()->stage() : Stage::Done; }
    std::vector<Velmara3D::UI::MessageBox*> Boxes() const {
        return rt.FindObjectsOfType<Velmara3D::UI::MessageBox>();
    }
    int SentTo(const std::string& url) const {
        int n = 0;
        for (const auto& sent : web->Sent()) n += sent.request.url == url ? 1 : 0;
        return n;
    }
    // Steps frames (at most `limit` seconds) until `done` holds.
    template <class F>
    bool StepUntil(F done, double limit = 10) {
        // The limit counts simulated seconds, not real ones: 10 means about 600 frames. The
        // condition is tested before each step, so one that already holds costs no frame.
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (done()) return true;
            rt.Step(1.0 / 60);
        }
        // The last step may have fulfilled the condition after the loop's own test.
        return done();
    }
    void AnswerUpdate(int status, const std::string& body) {
        web->Route(HttpMethod::Get, kUpdateUrl, status, body);
    }
    // Leaves behind what a remembered sign-in consists of: the flag and both encrypted values. The
    // key has to come from the fixture's data folder, where the program finds the same one to
    // decrypt them.
    void Remember(const std::string& name, const std::string& password) {
        const std::string key = Velmara3D::AccountManagement::CredentialKey::LoadOrCreate(folder);
        engine::Preferences::SetInt("auto_login", 1);
        engine::Preferences::SetString("alun_1", *Encryption::Encrypt(name, key));
        engine::Preferences::SetString("alup_2", *Encryption::Encrypt(password, key));
    }
    bool LoginWindowShown() const {
        auto* manager = Manager();
        // Being created is not enough, since the window may exist while it or a parent is still
        // inactive.
        return manager && manager->loginWindow &&
               manager->loginWindow->gameObject()->activeInHierarchy();
    }
    // Steps frames one by one (StepFrames stops once a quit was asked for).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0 / 60);
    }
    // Clicks the dialog's visitor button once its window has faded in.
    void ClickVisitor() {
        // 30 frames are half a second of simulated time.
        Frames(30);
        engine::Object* button =
            Manager()->userLogin->object().Find("Window/Content/VisitorButton");
        // ASSERT in a helper returns from the helper only; the calling test goes on, with the
        // failure recorded.
        ASSERT_NE(button, nullptr);
        pointer.Click(*button);
    }

    std::filesystem::path folder;
    // Declared before the pointer driver, which is built from it; members are constructed in this
    // order and destroyed in reverse.
    engine::Runtime rt;
    engine::ui::PointerDriver pointer{rt};
    // Not owned: the client belongs to the HttpSystem installed in the constructor.
    engine::http::InMemoryHttpClient* web = nullptr;
    std::vector<std::string> opened;
    int mainSceneBuilds = 0;
};

TEST_F(StartupTest, TheSplashHandsOverToTheSignInSceneAfterTwoSeconds) {
    rt.LoadSceneNow(0);
    rt.StepSeconds(1.9);
    EXPECT_EQ(rt.GetSceneByBuildIndex(1), nullptr);
    // Kept from before the hand-over, so that the comparison below can tell the surviving object
    // from a newly made one.
    auto* start = rt.FindObjectOfType<ProgramStartManager>();
    ASSERT_NE(start, nullptr);
    // Brings the total to 2.7 s, past the two seconds and with some room for the scene change.
    rt.StepSeconds(0.8);
    EXPECT_NE(rt.GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(rt.GetSceneByBuildIndex(0), nullptr);
    ASSERT_EQ(rt.FindObjectOfType<ProgramStartManager>(true), start)
        << "the start-up object outlives scene 0";
    EXPECT_TRUE(StepUntil([&] { return start->finished(); }, 2))
        << "the black screen fades out after the load";
    EXPECT_NE(AccountManager::Instance, nullptr);
    EXPECT_NE(Velmara3D::UI::UIInterfaceManager::Instance, nullptr);
}

TEST_F(StartupTest, APausedGameClockDoesNotHoldTheSplash) {
    rt.LoadSceneNow(0);
    // With the game clock at zero the splash can only end if it counts unscaled time. The 2.7 s
    // are the same total as in the test above.
    rt.time().timeScale = 0;
    rt.StepSeconds(2.7);
    EXPECT_NE(rt.GetSceneByBuildIndex(1), nullptr);
}

TEST_F(StartupTest, TheUpdateFileDecidesTheBox) {
    // Taken from the running program, so the "up to date" row stays true when the version number
    // changes.
    const std::string version = engine::Application::version();
    struct Case {
        const char* name;
        int status;  // 0: the request fails
        std::string body;
        int options;  // 0: no box
    } cases[] = {
        {"unreachable", 0, "", 0},  // first: later rows leave a route behind
        {"up to date", 200,
         R"({"latest":")" + version + R"(","min":")" + version + R"(","description":""})", 0},
        {"optional", 200, R"({"latest":"99.0","min":"0.0.1","description":"New <b>things</b>"})",
         2},
        {"forced", 200, R"({"latest":"99.0","min":"98","description":"Must"})", 1},
        {"not found", 404, "{}", 0},
        {"not json", 200, "<html>", 0},
        {"incomplete", 200, R"({"latest":"","min":"0.1"})", 0},
        {"not a number", 200, R"({"latest":"2.x","min":"0.1"})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime& r = rt;  // StepFrames and StepSeconds stop after the forced update's quit
        // All rows share one runtime and load the scene anew; without the reset, a later row might
        // skip the update check it is there to test.
        LoadingPageManager::IsInitialized = false;
        opened.clear();
        // Also the index of the request that this row is about to send, which Fail needs below.
        const size_t before = web->Sent().size();
        // With status 0 no route is set, so the request stays open until it is failed by hand
        // below.
        if (c.status) AnswerUpdate(c.status, c.body);
        engine::ScopedLogCapture logs;
        r.LoadSceneNow(1);
        Frames(3);
        ASSERT_EQ(web->Sent().size(), before + 1);
        EXPECT_EQ(web->Sent().back().request.url, kUpdateUrl);
        EXPECT_EQ(web->Sent().back().request.timeoutSeconds, 5.0) << "the web client's limit";
        if (!c.status) web->Fail(before, HttpError::Network, "unreachable");
        Frames(10);

        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), c.options ? 1u : 0u);
        if (c.options) {
            // The number of buttons tells the two boxes apart: a forced update offers only the
            // download, an optional one also a way to decline.
            const bool forced = c.options == 1;
            const auto& shown = boxes[0]->properties;
            EXPECT_EQ(shown.messageBoxOptions.size(), static_cast<size_t>(c.options));
            EXPECT_EQ(shown.title.id,
                      LocalizationManager::GetText(forced ? "version-force-update-title"
                                                          : "version-optional-update-title"));
            // The server's description follows the localized text on a new line. Its markup must
            // come out escaped, so that <b> is shown as written and not applied; "Must" contains
            // none and is compared as it is.
            EXPECT_EQ(
                *shown.content.id,
                LocalizationManager::GetText(forced ? "version-force-update"
                                                    : "version-optional-update") +
                    (forced ? "\nMust" : "\n" + engine::ui::EscapeRichText("New <b>things</b>")));
            EXPECT_EQ(StageNow(), Stage::CheckingUpdate) << "the sequence waits for the box";
            // The download button is the last one: child 1 of the optional box, child 0 of the
            // forced one.
            pointer.Click(*boxes[0]->optionButtonTransformParent->GetChild(
                static_cast<size_t>(c.options - 1)));
            Frames(30);
            EXPECT_EQ(opened, std::vector<std::string>{
                                  Velmara3D::UI::LoadingScenes::kDefaultDownloadPageUrl});
            // Both boxes open the download page, but only the forced update also asks the program
            // to quit.
            EXPECT_EQ(r.quitRequested(), forced);
        }
        // An empty "latest" is valid JSON and passes the parser, so this failure has a log line of
        // its own while the player sees no box.
        if (std::string(c.name) == "incomplete") {
            EXPECT_TRUE(logs.Contains("[检查更新失败]服务器返回数据不完整"));
        }
        // Whatever the outcome of the check, the sequence must reach the sign-in; a failed update
        // check may not lock anyone out.
        EXPECT_TRUE(StepUntil([&] { return StageNow() == Stage::SigningIn; }, 2));
        Frames(30);
        EXPECT_TRUE(LoginWindowShown());
        EXPECT_FLOAT_EQ(Manager()->loadingCanvas->loadingStatusBar->progress, 1);
        EXPECT_FALSE(Manager()->loadingPage->gameObject()->activeInHierarchy());
    }
}

TEST_F(StartupTest, TheVisitorEntersTheMainSceneBehindTheLoadingPanel) {
    AnswerUpdate(404, "");
    rt.LoadSceneNow(1);
    ASSERT_TRUE(StepUntil([&] { return LoginWindowShown(); }));
    ClickVisitor();
    EXPECT_TRUE(LoadingPageManager::IsInitialized);

    // Fetched through the hub, whose panel is still there after the sign-in scene and its manager
    // have gone.
    auto* hub = Velmara3D::UI::UIInterfaceManager::Instance;
    std::vector<float> progress;
    std::vector<std::string> states;
    // The condition doubles as a probe: StepUntil calls it before each frame, so it can note the
    // bar's states and progress on the way to its real question, whether scene 1 is gone.
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto& bar = *hub->loadingCanvas->loadingStatusBar;
            // Notes a text only when it changes, which turns many frames into the short list
            // compared below. Its first entry is the empty text from before the load begins.
            if (states.empty() || states.back() != bar.statusTextId)
                states.push_back(bar.statusTextId);
            // Progress counts only while this text is up, so values from other phases stay out of
            // the range check.
            if (Manager() && Manager()->stage() == Stage::LoadingMainScene &&
                bar.statusTextId == "starting-load-loading-scene")
                progress.push_back(bar.progress);
            return rt.GetSceneByBuildIndex(1) == nullptr;
        },
        5));
    EXPECT_EQ(mainSceneBuilds, 1);
    EXPECT_NE(rt.FindObject("MainSceneMarker"), nullptr);
    EXPECT_EQ(states, (std::vector<std::string>{"", "starting-load-loading-scene",
                                                "starting-load-initialize-internet"}));
    ASSERT_FALSE(progress.empty());
    // The load fills the part of the bar from 0.1 to 0.9; the rest belongs to the steps around it,
    // and the bar ends at 1.
    EXPECT_FLOAT_EQ(progress.front(), 0.1f);
    for (float p : progress) EXPECT_TRUE(p >= 0.1f && p <= 0.9f) << p;
    EXPECT_GT(progress.back(), 0.8f) << "the load's progress shows";
    EXPECT_FLOAT_EQ(hub->loadingCanvas->loadingStatusBar->progress, 1);
    EXPECT_EQ(hub->LoadingPanelState(), Velmara3D::UI::LoadingPanelState::Open)
        << "the panel stays for the connect road to hide";
    // Meanwhile the panel shows one of the program's tips.
    const auto& tips = hub->loadingCanvas->loadingTipData.loadingTips;
    ASSERT_FALSE(tips.empty());
    const int shown = hub->loadingCanvas->currentTip;
    // Checked before the index is cast to an unsigned type, where a negative value would become a
    // huge one.
    ASSERT_TRUE(shown >= 0 && shown < static_cast<int>(tips.size())) << shown;
    EXPECT_EQ(hub->loadingCanvas->tipText->text.id, tips[static_cast<size_t>(shown)].text);
    EXPECT_EQ(tips[static_cast<size_t>(shown)].text.rfind("loading-tip-", 0), 0u);
}

TEST_F(StartupTest, RememberedCredentialsSignInWithoutInputOnTheFirstPass) {
    // Stored before the scene is loaded, so they are in place when the sign-in stage looks for
    // them.
    Remember("alice", "alice-demo-pass");
    AnswerUpdate(404, "");
    web->Route(HttpMethod::Post, kLoginUrl, 200, R"({"access_token":"tok"})");
    web->Route(HttpMethod::Get, "http://api.test/user/me", 200,
               R"({"id":"1","username":"alice","avatar_path":""})");
    rt.LoadSceneNow(1);
    // No click is made, so leaving the scene proves that the remembered credentials were enough.
    ASSERT_TRUE(StepUntil([&] { return rt.GetSceneByBuildIndex(1) == nullptr; }));
    EXPECT_EQ(SentTo(kLoginUrl), 1);
    EXPECT_TRUE(AccountManager::Instance->isLogin);
    EXPECT_EQ(mainSceneBuilds, 1);
}

TEST_F(StartupTest, APassAfterASignOutSkipsTheUpdateCheckAndTheAutomaticSignIn) {
    AnswerUpdate(404, "");
    rt.LoadSceneNow(1);
    ASSERT_TRUE(StepUntil([&] { return LoginWindowShown(); }));
    ClickVisitor();
    ASSERT_TRUE(StepUntil([&] { return rt.GetSceneByBuildIndex(1) == nullptr; }));

    // The sign-out marks the start-up as done through its hook.
    LoadingPageManager::IsInitialized = false;
    Velmara3D::AccountManagement::SignOutHooks::MarkStartupDone();
    EXPECT_TRUE(LoadingPageManager::IsInitialized);
    // With valid credentials at hand, the missing sign-in request can only come from the skipped
    // automatic sign-in.
    Remember("alice", "alice-demo-pass");
    const size_t sent = web->Sent().size();
    rt.LoadSceneNow(1);
    ASSERT_TRUE(StepUntil([&] { return LoginWindowShown(); }, 1));
    // Gives a late request another second to show itself before the count is compared.
    rt.StepSeconds(1);
    EXPECT_EQ(web->Sent().size(), sent) << "no update check, no sign-in";
    EXPECT_EQ(Manager()->stage(), Stage::SigningIn);
    EXPECT_EQ(Manager()->userLogin->userNameInputField->text(), "alice")
        << "the dialog still fills itself";
    ClickVisitor();
    ASSERT_TRUE(StepUntil([&] { return rt.GetSceneByBuildIndex(1) == nullptr; }));
    EXPECT_EQ(mainSceneBuilds, 2);
    EXPECT_EQ(rt.FindObjectsOfType<AccountManager>().size(), 1u)
        << "the first pass's services are kept";
}

}  // namespace
