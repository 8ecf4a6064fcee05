// SPDX-License-Identifier: MIT
// The headless client as a person uses it, against the local web API on
// loopback: what the splash, the sign-in dialog, a message box and the main
// scene look like, a sign-in through the dialog that ends in the main scene
// with its single-player host, the automatic sign-in with remembered
// credentials, the main scene's own parts (loading tips, account bar), and
// two programs sharing a room. Each test has its own web API (port 0) and
// its own folders.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "tests/support/FreeUdpPort.h"
#include "tests/e2e/ClientSession.h"
#include "tests/e2e/CredentialCipher.h"
#include "tests/e2e/LocaleTable.h"
#include "tests/webapi/WebApiDevProcess.h"

namespace velmara_test {
namespace {

// A demo account of the local web API's shipped data.
struct DemoUser {
    const char* name;
    const char* password;
    const char* id;
};
constexpr DemoUser kAlice{"alice", "alice-demo-pass", "1001"};
constexpr DemoUser kBob{"bob", "bob-demo-pass", "1002"};

// The interface language of a first start.
constexpr const char* kLanguage = "zh-CN";

// Log lines of a running single-player host that the signed-in user joined.
std::vector<std::string> HostLines(const DemoUser& user) {
    return {", target mode : SinglePlayerHost, current mode : ",
            "[MultiplayerManager.ConnectCoroutine] Starting single player host...",
            "[VelmaraNetworkManager.OnStartServer] Network manager says : On start server.",
            std::string("[VelmaraNetworkAuthenticator.OnAuthRequestMessage] Authentication "
                        "Request: ") +
                user.name + " (" + user.id + ")",
            "Authentication Response: 100 Success"};
}

class ClientEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        webApi_ = WebApiDevProcess::Start(WebApiDevProcess::DefaultDataDir(), false, &error);
        ASSERT_TRUE(webApi_) << error;
        auto table = LocaleTable::Load(LocaleTable::ShippedFile(), &error);
        ASSERT_TRUE(table) << error;
        table_ = std::move(*table);
        session_ = std::make_unique<ClientSession>(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    ProgramResult Run(const std::string& script, std::map<std::string, std::string> values = {},
                      bool findAssets = false) {
        return session_->Run(script, values, webApi_->BaseUrl(), findAssets);
    }

    // The text a person sees for `id` in the first start's language; a
    // failure (and the id itself) when the table has none.
    std::string Text(const std::string& id) {
        std::optional<std::string> text = table_.Text(id, kLanguage);
        if (!text)
            ADD_FAILURE() << "the localization table has no " << kLanguage << " text for \"" << id
                          << "\": a person sees the bare id";
        return text.value_or(id);
    }

    std::optional<Screenshot> Shot(const std::string& file) {
        std::string error;
        std::optional<Screenshot> shot = session_->Shot(file, &error);
        if (!shot) ADD_FAILURE() << error;
        return shot;
    }

    std::unique_ptr<WebApiDevProcess> webApi_;
    LocaleTable table_;
    std::unique_ptr<ClientSession> session_;
};

// When the run could not draw, the script should have failed at its first
// screenshot and nowhere before: what it checked until then still holds.
void ExpectOnlyAScreenshotFailed(const ProgramResult& run) {
    if (run.output.find("[Error] [script] ") == std::string::npos) return;
    const std::string line = ScriptFailure(run);
    EXPECT_NE(line.find("(screenshot): "), std::string::npos)
        << "the script failed before its first screenshot: " << line;
}

// Skips the rest of the test, loudly, when the run could not make an
// offscreen GL context (after checking what the script did until then).
#define SKIP_WITHOUT_DRAWING(result)                                                      \
    do {                                                                                  \
        std::string why = NoDrawingReason((result).output);                               \
        if (!why.empty()) {                                                               \
            ExpectOnlyAScreenshotFailed(result);                                          \
            GTEST_SKIP() << "NO OFFSCREEN GL ON THIS MACHINE; what a person sees is NOT " \
                            "tested: "                                                    \
                         << why;                                                          \
        }                                                                                 \
    } while (0)

void ExpectLines(const ProgramResult& run, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        EXPECT_NE(run.output.find(line), std::string::npos)
            << "the log has no line \"" << line << "\"; the log:\n"
            << run.output;
}

// Where the sign-in dialog's parts are on the screen, from the dialog
// template's layout: a 440 x 330 window in the middle of the screen, a
// 40-pixel caption bar, the fields and buttons in the content below it.
// Screen pixels, y up.
struct DialogLayout {
    static constexpr int cx = kScreenWidth / 2, cy = kScreenHeight / 2;
    static constexpr PixelRect caption{cx - 100, cy + 125, cx + 100, cy + 165};
    static constexpr PixelRect userName{cx - 196, cy + 61, cx + 196, cy + 101};
    static constexpr PixelRect password{cx - 196, cy + 5, cx + 196, cy + 45};
    static constexpr PixelRect rememberLabel{cx - 166, cy - 39, cx + 196, cy - 11};
    static constexpr PixelRect loginButton{cx + 10, cy - 145, cx + 160, cy - 105};
    static constexpr PixelRect visitorButton{cx - 160, cy - 145, cx - 10, cy - 105};
};

// The same for a message box: a 520 x 300 window in the middle, its text in
// a scroll view above a row of option buttons.
struct MessageBoxLayout {
    static constexpr int cx = kScreenWidth / 2, cy = kScreenHeight / 2;
    static constexpr PixelRect caption{cx - 100, cy + 110, cx + 100, cy + 150};
    static constexpr PixelRect text{cx - 244, cy - 86, cx + 244, cy + 98};
    static constexpr PixelRect option{cx - 60, cy - 136, cx + 60, cy - 100};
};

// Colours of the templates' images, 0..255.
constexpr Rgb kSplashColour{20, 26, 36};
constexpr Rgb kFieldColour{51, 56, 66};
constexpr Rgb kLoginButtonColour{56, 153, 219};
constexpr Rgb kVisitorButtonColour{140, 148, 158};
constexpr Rgb kLoadingPanelColour{13, 15, 20};
// How far a drawn colour may be from the template's (tints, blending).
constexpr int kColourTolerance = 45;

// A label is drawn in `rect`: the rectangle is mostly `background` (so the
// layout is where the template puts it) and holds at least `minInk` pixels
// of text across `minColumns` columns.
void ExpectLabel(const Screenshot& shot, const char* what, const PixelRect& rect,
                 std::optional<Rgb> background, int minInk, int minColumns, int threshold = 90) {
    RegionInk ink = shot.Ink(rect, threshold);
    SCOPED_TRACE(std::string(what) + " at " + rect.Describe() + ": " + ink.Describe());
    if (ink.inkPixels < minInk && ink.dominantShare > 0.98) {
        ADD_FAILURE() << what << " shows no text: the whole area is one flat colour "
                      << ink.dominant.Describe()
                      << ": its text is missing, covered or drawn in that same colour";
        return;
    }
    if (background) {
        EXPECT_LE(ink.dominant.DistanceTo(*background), kColourTolerance)
            << what << " is not where the layout puts it (expected its colour "
            << background->Describe() << ")";
        EXPECT_GE(ink.dominantShare, 0.4) << what << " is not a plain area with a label on it";
    }
    EXPECT_GE(ink.inkPixels, minInk) << "no legible text on " << what;
    EXPECT_GE(ink.inkColumns, minColumns) << "the text on " << what << " is too narrow to read";
    EXPECT_LE(ink.inkPixels, rect.width() * rect.height() * 6 / 10)
        << what << " is covered, not labelled";
}

TEST_F(ClientEndToEnd, ShowsTheSplashThenTheSignInDialogWithLegibleText) {
    ProgramResult run =
        Run("splash-and-dialog.json", {{"user", kAlice.name}, {"password", kAlice.password}});
    SKIP_WITHOUT_DRAWING(run);
    ASSERT_EQ(run.exitCode, 0) << run.Describe() << "\n" << run.output;

    std::optional<Screenshot> splash = Shot("splash.png");
    ASSERT_TRUE(splash);
    ASSERT_EQ(splash->width(), kScreenWidth);
    ASSERT_EQ(splash->height(), kScreenHeight);
    EXPECT_GE(splash->ColourCount(0.0002), 2u) << "the splash is one colour: nothing is shown";
    auto [splashColour, splashShare] = splash->Dominant(splash->Whole());
    EXPECT_LE(splashColour.DistanceTo(kSplashColour), kColourTolerance)
        << "the splash page is not on screen; the screen is mostly " << splashColour.Describe();
    // The product name in large letters across the middle.
    ExpectLabel(*splash, "the splash title",
                PixelRect::Centred(kScreenWidth / 2, kScreenHeight / 2, kScreenWidth, 120),
                kSplashColour, 400, 120);

    // Before typing: the labels and placeholders in the first start's language.
    std::optional<Screenshot> empty = Shot("dialog-empty.png");
    ASSERT_TRUE(empty);
    EXPECT_GE(empty->ColourCount(0.0002), 6u);
    ExpectLabel(*empty, "the user name placeholder", DialogLayout::userName, kFieldColour, 20, 15,
                60);
    ExpectLabel(*empty, "the password placeholder", DialogLayout::password, kFieldColour, 20, 15,
                60);
    ExpectLabel(*empty, "the sign-in button", DialogLayout::loginButton, kLoginButtonColour, 30,
                15);
    ExpectLabel(*empty, "the visitor button", DialogLayout::visitorButton, kVisitorButtonColour, 30,
                15);
    ExpectLabel(*empty, "the dialog's caption", DialogLayout::caption, std::nullopt, 30, 15);
    ExpectLabel(*empty, "the remember-me label", DialogLayout::rememberLabel, std::nullopt, 20, 15);

    // After typing: the user name in Latin letters, the password masked, in
    // the field that still has the keyboard.
    std::optional<Screenshot> typed = Shot("dialog-typed.png");
    ASSERT_TRUE(typed);
    ExpectLabel(*typed, "the typed user name", DialogLayout::userName, kFieldColour, 40, 25);
    ExpectLabel(*typed, "the password being typed", DialogLayout::password, kFieldColour, 40, 25);
}

// On an 800 x 600 window the interface scales down from its 1280 x 720 layout
// (by 0.625): the sign-in dialog fits inside the window with room around it,
// its caption is still text, and a user name longer than its field stays on
// one line inside it.
TEST_F(ClientEndToEnd, OnAnEightHundredBySixHundredWindowTheDialogFitsAndALongNameStaysOnOneLine) {
    session_->windowWidth = 800;
    session_->windowHeight = 600;
    ProgramResult run = Run("small-window-dialog.json",
                            {{"user", "alice with a rather long user name typed in by hand"}});
    SKIP_WITHOUT_DRAWING(run);
    ASSERT_EQ(run.exitCode, 0) << run.Describe() << "\n" << run.output;
    std::optional<Screenshot> shot = Shot("small-dialog.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 800);
    ASSERT_EQ(shot->height(), 600);
    // The dialog: 440 x 330 layout units, 275 x 206 pixels, in the middle.
    constexpr int cx = 400, cy = 300;
    for (const PixelRect& outside : {PixelRect{0, 0, cx - 142, 600}, PixelRect{cx + 142, 0, 800, 600},
                                     PixelRect{0, 0, 800, cy - 108}, PixelRect{0, cy + 108, 800, 600}}) {
        RegionInk ink = shot->Ink(outside, 40);
        EXPECT_EQ(ink.inkPixels, 0) << "something of the dialog lies outside it at " << outside.Describe()
                                    << ": " << ink.Describe();
    }
    ExpectLabel(*shot, "the dialog's caption", PixelRect{cx - 62, cy + 78, cx + 62, cy + 103}, std::nullopt, 15,
                10);
    const PixelRect field{cx - 122, cy + 39, cx + 122, cy + 62};
    ExpectLabel(*shot, "the long user name", field, kFieldColour, 60, 150);
    EXPECT_LE(shot->Ink(field, 90).inkRows, 17) << "the name takes more than one line";
    // Just below the field, above the password field: nothing spills out of it.
    EXPECT_EQ(shot->Ink(PixelRect{cx - 122, cy + 30, cx + 122, cy + 37}, 90).inkPixels, 0);
}

// The program started from a folder of its own (as a person's shortcut
// would) finds its assets by itself: the dialog speaks the table's language.
TEST_F(ClientEndToEnd, ShowsTheTablesTextsWhateverFolderItIsStartedFrom) {
    std::map<std::string, std::string> texts;
    for (const char* id : {"acc-login-title", "acc-login-username", "acc-login-password",
                           "acc-login-remember", "acc-login-button", "acc-login-visitor"})
        texts[id] = Text(id);
    ProgramResult run = Run("dialog-texts.json", texts, true);
    EXPECT_EQ(run.output.find("cannot be read"), std::string::npos)
        << "the program did not find its assets from " << session_->dir() << ":\n"
        << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.Describe() << ": " << ScriptFailure(run);
}

TEST_F(ClientEndToEnd, AWrongPasswordIsAnsweredWithAMessageBox) {
    ProgramResult run = Run("wrong-password.json", {{"user", kAlice.name},
                                                    {"password", "not-alices-password"},
                                                    {"content", Text("acc-login-wrong")},
                                                    {"title", Text("acc-login-fail")}});
    SKIP_WITHOUT_DRAWING(run);
    ASSERT_EQ(run.exitCode, 0) << run.Describe() << "\n" << run.output;

    std::optional<Screenshot> shot = Shot("message-box.png");
    ASSERT_TRUE(shot);
    // "用户名或密码错误": eight glyphs of 20 pixels.
    ExpectLabel(*shot, "the message box text", MessageBoxLayout::text, std::nullopt, 150, 100);
    ExpectLabel(*shot, "the message box caption", MessageBoxLayout::caption, std::nullopt, 60, 40);
    ExpectLabel(*shot, "the message box's option", MessageBoxLayout::option, std::nullopt, 20, 10);
    nlohmann::json prefs = session_->Preferences();
    EXPECT_FALSE(prefs.contains("alun_1")) << prefs.dump();
    EXPECT_FALSE(prefs.contains("alup_2")) << prefs.dump();
}

// The main scene: the site drawn from a camera, so sky (or the clear colour)
// and ground, roads and buildings in many colours.
void ExpectMainScene(const Screenshot& shot) {
    const size_t colours = shot.ColourCount(0.0005);
    const size_t large = shot.ColourCount(0.05);
    auto [most, mostShare] = shot.Dominant(shot.Whole());
    SCOPED_TRACE("the main scene: " + std::to_string(colours) + " colours, " +
                 std::to_string(large) + " of them on 5% of the screen or more, mostly " +
                 most.Describe() + " (" + std::to_string(int(mostShare * 100)) + "%)");
    EXPECT_GT(most.DistanceTo(kLoadingPanelColour), 12)
        << "the loading panel still covers the screen";
    EXPECT_GE(colours, 8u) << "the main scene shows no site: no ground, roads or buildings";
    EXPECT_GE(large, 2u) << "no large areas of sky and ground";
    EXPECT_LE(mostShare, 0.85) << "one colour fills the screen: no geometry is drawn";
}

TEST_F(ClientEndToEnd, SignsInThroughTheDialogAndReachesTheMainSceneWithItsSinglePlayerHost) {
    ProgramResult run = Run("sign-in.json", {{"user", kAlice.name}, {"password", kAlice.password}});
    ExpectLines(run, HostLines(kAlice));
    EXPECT_EQ(run.output.find("Host starting failed"), std::string::npos) << run.output;

    // Remember-me stayed off: nothing is remembered.
    nlohmann::json prefs = session_->Preferences();
    EXPECT_EQ(prefs.value("auto_login", -1), 0) << prefs.dump();
    EXPECT_FALSE(prefs.contains("alun_1")) << prefs.dump();
    EXPECT_FALSE(prefs.contains("alup_2")) << prefs.dump();

    SKIP_WITHOUT_DRAWING(run);
    ASSERT_EQ(run.exitCode, 0) << run.Describe() << "\n" << run.output;
    std::optional<Screenshot> shot = Shot("main.png");
    ASSERT_TRUE(shot);
    ExpectMainScene(*shot);
}

TEST_F(ClientEndToEnd, RemembersTheCredentialsAndSignsInAutomaticallyNextTime) {
    ProgramResult first =
        Run("sign-in-remembered.json", {{"user", kAlice.name}, {"password", kAlice.password}});
    ASSERT_EQ(first.exitCode, 0) << first.Describe() << "\n" << first.output;

    nlohmann::json prefs = session_->Preferences();
    EXPECT_EQ(prefs.value("auto_login", -1), 1) << prefs.dump();
    const std::string name = prefs.value("alun_1", ""), password = prefs.value("alup_2", "");
    EXPECT_EQ(name.find(kAlice.name), std::string::npos) << "the user name is stored in clear";
    EXPECT_EQ(password.find(kAlice.password), std::string::npos)
        << "the password is stored in clear";
    const std::string key = session_->CredentialKey();
    ASSERT_FALSE(key.empty()) << "no per-install key in " << session_->dataDir();
    EXPECT_EQ(CredentialCipher::Decrypt(name, key), kAlice.name) << name;
    EXPECT_EQ(CredentialCipher::Decrypt(password, key), kAlice.password);

    // The next start signs in by itself; the script only waits.
    ProgramResult second = Run("wait-for-main-scene.json");
    ASSERT_EQ(second.exitCode, 0) << "the remembered credentials did not sign in by themselves ("
                                  << second.Describe() << "):\n"
                                  << second.output;
    ExpectLines(second, HostLines(kAlice));
    EXPECT_EQ(second.output.find("[UserLogin.AutoFill] Failed"), std::string::npos)
        << second.output;
}

// A data folder prepared by hand: the preference file holds credentials
// enciphered, outside the program, with the key the first start made.
TEST_F(ClientEndToEnd, SignsInAutomaticallyWithCredentialsStoredUnderTheInstallKey) {
    ProgramResult first = Run("open-dialog.json");
    ASSERT_EQ(first.exitCode, 0) << first.Describe() << "\n" << first.output;
    const std::string key = session_->CredentialKey();
    ASSERT_FALSE(key.empty()) << "the sign-in dialog made no per-install key in "
                              << session_->dataDir();

    nlohmann::json prefs = session_->Preferences();
    prefs["auto_login"] = 1;
    prefs["alun_1"] = CredentialCipher::Encrypt(kBob.name, key).value_or("");
    prefs["alup_2"] = CredentialCipher::Encrypt(kBob.password, key).value_or("");
    ASSERT_NE(prefs["alun_1"], "") << "the key \"" << key << "\" is not 16, 24 or 32 bytes long";
    session_->WritePreferences(prefs);

    ProgramResult second = Run("wait-for-main-scene.json");
    ASSERT_EQ(second.exitCode, 0) << "the remembered credentials did not sign in by themselves ("
                                  << second.Describe() << "):\n"
                                  << second.output;
    ExpectLines(second, HostLines(kBob));
}

// Where the main scene's own parts are on the screen: the account bar in the
// top right corner (260 x 56, 12 pixels in), its name line above its
// network-state line; the loading panel's tip line across the lower screen;
// the first top prompt (480 x 30) 20 pixels below the top edge.
struct MainSceneLayout {
    static constexpr PixelRect barName{1066, 678, 1256, 706};
    static constexpr PixelRect barStatus{1066, 654, 1256, 678};
    static constexpr PixelRect tip{128, 160, 1152, 200};
    static constexpr PixelRect topPrompt{400, 670, 880, 700};
};

// A table text with its one parameter filled in.
std::string Format(std::string text, const std::string& parameter) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, parameter);
    return text;
}

// A signed-in user reaches the main scene through the loading panel, which
// shows one of the program's tips; the main scene has its account bar with
// the user's name and the network state, its camera over the site, its music
// and its input layer (which reads the keyboard: MainSceneInputLayerTest).
// Signing out through the bar leads back to the sign-in dialog.
TEST_F(ClientEndToEnd, TheMainSceneShowsTheAccountBarAfterALoadingPanelWithATip) {
    ProgramResult run = Run("main-scene-parts.json",
                            {{"user", kAlice.name},
                             {"password", kAlice.password},
                             {"loadingScene", Text("starting-load-loading-scene")},
                             {"single", Text("menu-state-single")}});
    for (const char* broken : {"[InputLayer]", "no active AudioListener", "music_intro.wav",
                               "music_loop.wav", "[Error] [script]"})
        EXPECT_EQ(run.output.find(broken), std::string::npos)
            << "the log reports a broken part (" << broken << "):\n"
            << run.output;
    SKIP_WITHOUT_DRAWING(run);
    ASSERT_EQ(run.exitCode, 0) << run.Describe() << ": " << ScriptFailure(run);

    std::optional<Screenshot> loading = Shot("loading.png");
    ASSERT_TRUE(loading);
    // A tip of 16 to 26 glyphs of 18 pixels on the panel's plain background.
    ExpectLabel(*loading, "the loading panel's tip", MainSceneLayout::tip, kLoadingPanelColour,
                300, 200);

    std::optional<Screenshot> main = Shot("main-bar.png");
    ASSERT_TRUE(main);
    ExpectMainScene(*main);
    ExpectLabel(*main, "the account bar's user name", MainSceneLayout::barName, std::nullopt, 40,
                20);
    // "单人模式": four glyphs of 14 pixels.
    ExpectLabel(*main, "the account bar's network state", MainSceneLayout::barStatus,
                std::nullopt, 40, 40);
}

// Two programs share a room on loopback: one hosts it on a free port, the
// other joins it there, both through the script steps that call the same
// entries as the menu. The host is told that the other joined; the joiner's
// account bar names the room it is in. The host runs until the test stops it
// (as Ctrl+C would) once the joiner is done.
TEST_F(ClientEndToEnd, ASecondClientJoinsAHostOnLoopbackAndBothShowTheRoom) {
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0) << "no free UDP port on loopback";
    const std::string portText = std::to_string(port);
    ClientSession joiner(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         "-joiner");
    std::string error;
    RunningProgram host = session_->Start(
        "host-room.json",
        {{"user", kAlice.name},
         {"password", kAlice.password},
         {"port", portText},
         {"single", Text("menu-state-single")},
         {"hosting", Text("menu-state-host")},
         {"joined", Format(Text("multiplayer-join-room"), kBob.name)}},
        webApi_->BaseUrl(), &error);
    ASSERT_GE(host.pid, 0) << error;
    const bool hosting = host.WaitForOutput(
        "[script] host-room.json: the network mode is MultiplayerHost", std::chrono::seconds(90));
    if (!hosting) {
        ProgramResult failed = WaitForProgram(host);
        FAIL() << "the host never hosted (" << failed.Describe() << "): " << ScriptFailure(failed)
               << "\n"
               << failed.output;
    }

    ProgramResult client = joiner.Run(
        "join-room.json",
        {{"user", kBob.name},
         {"password", kBob.password},
         {"port", portText},
         {"single", Text("menu-state-single")},
         {"connected", Format(Text("menu-state-client"), "127.0.0.1")}},
        webApi_->BaseUrl());
    // The host keeps the room open until the joiner has seen it.
    const bool hostWasTold = host.WaitForOutput("[script] screenshot written to host.png",
                                                std::chrono::seconds(30));
    host.Stop();
    ProgramResult hostRun = WaitForProgram(host);
    EXPECT_TRUE(hostWasTold) << "the host never showed that bob joined: " << ScriptFailure(hostRun);
    EXPECT_EQ(client.exitCode, 0) << client.Describe() << ": " << ScriptFailure(client) << "\n"
                                  << client.output;
    EXPECT_EQ(hostRun.exitCode, 0) << hostRun.Describe() << ": " << ScriptFailure(hostRun) << "\n"
                                   << hostRun.output;
    ExpectLines(hostRun,
                {"target mode : MultiplayerHost",
                 "[VelmaraNetworkAuthenticator.OnAuthRequestMessage] Authentication Request: bob "
                 "(1002)"});
    ExpectLines(client, {"Start connecting to 127.0.0.1:" + portText +
                             ", target mode : MultiplayerClient",
                         "Authentication Response: 100 Success",
                         "[script] join-room.json: the network mode is MultiplayerClient"});

    SKIP_WITHOUT_DRAWING(client);
    std::optional<Screenshot> joined = Shot("host.png");
    ASSERT_TRUE(joined);
    ExpectMainScene(*joined);
    // "bob 加入了房间": three letters and five glyphs of 18 pixels.
    ExpectLabel(*joined, "the host's prompt that bob joined", MainSceneLayout::topPrompt,
                std::nullopt, 80, 60);
    ExpectLabel(*joined, "the host's network state", MainSceneLayout::barStatus, std::nullopt, 40,
                40);
    std::string shotError;
    std::optional<Screenshot> connected = joiner.Shot("client.png", &shotError);
    ASSERT_TRUE(connected) << shotError;
    ExpectMainScene(*connected);
    // "已连接到 127.0.0.1".
    ExpectLabel(*connected, "the joiner's network state", MainSceneLayout::barStatus,
                std::nullopt, 60, 80);
    ExpectLabel(*connected, "the joiner's user name", MainSceneLayout::barName, std::nullopt, 25,
                15);
}

}  // namespace
}  // namespace velmara_test
