// SPDX-License-Identifier: MIT
// The sign-in dialog against a scripted web API: the result codes and their
// messages, what remember-me leaves in the preference store, the automatic
// sign-in, the dialog's own time-out, and the dialog's widgets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/signin/SignInFixture.h"

namespace {

using engine::Preferences;
using engine::http::HttpError;
using Velmara3D::AccountManagement::Encryption;
using Velmara3D::AccountManagement::UserLogin;

// Adds one shortcut to the sign-in fixture. The usual order in the tests is to open a dialog,
// script the server's answer, sign in, and then look at the message boxes, the finish event and
// the preference store. The answer is scripted before the click because SignIn runs the frames in
// which it is needed.
class UserLoginTest : public velmara_test::SignInFixture {
  protected:
    // Fills the fields, clicks sign-in in code and runs the attempt's frames.
    void SignIn(UserLogin* login, const std::string& name, const std::string& password) {
        // The click handler is called directly, so no pointer is involved;
        // TheWidgetsDriveTheDialog covers the route through real clicks and typing.
        login->userNameInputField->SetText(name);
        login->passwordInputField->SetText(password);
        login->OnLoginButtonClicked();
        // The attempt runs over several frames. Without these steps the checks that follow would
        // see a sign-in still under way, with the button off and no result.
        rt.StepFrames(10);
    }
    int finished = 0;
};

TEST_F(UserLoginTest, EachResultCodeShowsItsMessage) {
    // 400 and 422 share one message, while 503 and 401 both end in the unknown-error text.
    struct Case {
        int code;
        const char* textId;  // null: no box, the dialog finishes
    } cases[] = {{200, nullptr},
                 {400, "acc-login-wrong"},
                 {422, "acc-login-wrong"},
                 {500, "acc-login-internal-error"},
                 {408, "acc-login-time-out"},
                 {503, "acc-login-unknown-error"},
                 {401, "acc-login-unknown-error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Boxes left by the previous pass are destroyed first, so the count of one below can only
        // mean the box of this code.
        for (auto* box : Boxes()) rt.DestroyImmediate(box->gameObject());
        UserLogin* login = OpenDialog();
        int finishes = 0;
        // The listener holds a reference to a local of this pass. The dialog is destroyed at the
        // end of the pass, before a later event could reach a counter that is gone.
        login->OnFinishLogin.AddListener([&finishes] { ++finishes; });
        AnswerSignIn(c.code);
        SignIn(login, "alice", "alice-demo-pass");

        const auto boxes = Boxes();
        if (!c.textId) {
            EXPECT_EQ(finishes, 1);
            EXPECT_TRUE(boxes.empty());
            EXPECT_FALSE(login->loginButton->interactable())
                << "the button stays off after a sign-in";
            EXPECT_TRUE(accounts->isLogin);
        } else {
            EXPECT_EQ(finishes, 0);
            // A fatal check, because boxes[0] is read right after it.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0]->properties.content.id, c.textId);
            EXPECT_EQ(boxes[0]->properties.title.id, "acc-login-fail");
            EXPECT_TRUE(login->loginButton->interactable())
                << "every failure enables the button again";
        }
        // MessageFor is also asked directly. For 200 it gives a success text, although the dialog
        // shows no box in that case.
        EXPECT_EQ(login->MessageFor(c.code), c.textId ? c.textId : "acc-login-success");
        rt.DestroyImmediate(login->gameObject());
        // The accounts object outlives the dialog, so the 200 pass would otherwise leave the later
        // codes starting as signed in.
        accounts->isLogin = false;
    }
}

// Here the request itself fails and no result code arrives, so the box carries the failure's own
// words as its content, under the same title as the coded failures.
TEST_F(UserLoginTest, AFailedSignInShowsTheFailuresOwnText) {
    UserLogin* login = OpenDialog();
    login->userNameInputField->SetText("alice");
    login->OnLoginButtonClicked();
    EXPECT_FALSE(login->loginButton->interactable()) << "off while the attempt runs";
    // The button goes off within the click, but the request is looked for only after these frames.
    // Fail(0, ...) then needs that first request to exist.
    rt.StepFrames(2);
    ASSERT_EQ(web->Sent().size(), 1u);
    web->Fail(0, HttpError::Network, "could not connect");
    rt.StepFrames(5);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->properties.content.id, "could not connect");
    EXPECT_EQ(boxes[0]->properties.title.id, "acc-login-fail");
    EXPECT_TRUE(login->loginButton->interactable());
}

TEST_F(UserLoginTest, RememberMeOnStoresTheCipheredCredentialsAndTheNextDialogSignsInAlone) {
    UserLogin* login = OpenDialog();
    // The toggle is set before the sign-in, since the credentials are stored as part of a
    // successful attempt.
    login->autoLoginToggle->SetIsOn(true);
    AnswerSignIn(200);
    SignIn(login, "alice", "alice-demo-pass");
    ASSERT_TRUE(accounts->isLogin);

    EXPECT_EQ(Preferences::GetInt("auto_login"), 1);
    const std::string name = Preferences::GetString("alun_1");
    const std::string password = Preferences::GetString("alup_2");
    // Comparing with a fresh Encrypt call works only while the same text and key give the same
    // cipher text. A random salt in the cipher would break these two checks, but not the Decrypt
    // check.
    EXPECT_EQ(name, Encryption::Encrypt("alice", Key()));
    EXPECT_EQ(password, Encryption::Encrypt("alice-demo-pass", Key()));
    EXPECT_EQ(Encryption::Decrypt(password, Key()), "alice-demo-pass");
    // Reads the file itself, not the values through Preferences. The password also contains
    // "alice", so this one search covers both the name and the password.
    EXPECT_EQ(std::string(engine::ReadFile(folder / "prefs.json").value_or("")).find("alice"),
              std::string::npos)
        << "nothing is stored in plain text";

    // The next start: the dialog fills itself, and AutoLogin needs no input.
    rt.DestroyImmediate(login->gameObject());
    // Together with destroying the first dialog, this imitates a new start: only the preference
    // store and the key carry over.
    accounts->isLogin = false;
    UserLogin* next = OpenDialog();
    EXPECT_TRUE(next->autoLoginToggle->isOn());
    EXPECT_EQ(next->userNameInputField->text(), "alice");
    EXPECT_EQ(next->passwordInputField->text(), "alice-demo-pass");
    int finishes = 0;
    next->OnFinishLogin.AddListener([&finishes] { ++finishes; });
    next->AutoLogin();
    rt.StepFrames(10);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(SentTo(velmara_test::kLoginUrl), 2);
    // Each successful sign-in sends two requests, so indexes 0 and 1 belong to the first dialog
    // and index 2 is the second dialog's login.
    const auto& post = web->Sent()[2].request;  // login, me, login, me
    EXPECT_EQ(post.url, velmara_test::kLoginUrl);
    // The body holds the deciphered password, not the stored cipher text. If the key were missing,
    // value() would give the empty default and the comparison would fail.
    EXPECT_EQ(nlohmann::json::parse(post.body).value("password", ""), "alice-demo-pass");
}

TEST_F(UserLoginTest, RememberMeOffForgetsTheCredentials) {
    Preferences::SetInt("auto_login", 1);
    Preferences::SetString("alun_1", *Encryption::Encrypt("bob", Key()));
    Preferences::SetString("alup_2", *Encryption::Encrypt("bob-demo-pass", Key()));
    UserLogin* login = OpenDialog();
    // The toggle takes its state from the stored auto_login when the dialog opens, so turning it
    // off next is a real change.
    ASSERT_TRUE(login->autoLoginToggle->isOn());
    login->autoLoginToggle->SetIsOn(false);
    AnswerSignIn(200);
    SignIn(login, "alice", "alice-demo-pass");
    ASSERT_TRUE(accounts->isLogin);
    // The default of -1 tells a stored 0 from a missing key: the flag is kept as 0 while both
    // credentials are removed.
    EXPECT_EQ(Preferences::GetInt("auto_login", -1), 0);
    EXPECT_FALSE(Preferences::HasKey("alun_1"));
    EXPECT_FALSE(Preferences::HasKey("alup_2"));
}

TEST_F(UserLoginTest, AFailedSignInLeavesTheRememberedCredentialsAlone) {
    Preferences::SetInt("auto_login", 1);
    const std::string stored = *Encryption::Encrypt("bob", Key());
    Preferences::SetString("alun_1", stored);
    Preferences::SetString("alup_2", stored);
    UserLogin* login = OpenDialog();
    // With the toggle off, a successful sign-in would clear bob's data. The 400 shows that the
    // store is touched only after success.
    login->autoLoginToggle->SetIsOn(false);
    AnswerSignIn(400);
    SignIn(login, "alice", "wrong");
    EXPECT_EQ(Preferences::GetInt("auto_login"), 1);
    EXPECT_EQ(Preferences::GetString("alun_1"), stored);
}

TEST_F(UserLoginTest, CredentialsThatDoNotDecipherStartNoSignIn) {
    Preferences::SetInt("auto_login", 1);
    Preferences::SetString("alun_1", *Encryption::Encrypt("alice", Key()));
    Preferences::SetString("alup_2", "garbage");
    // The capture has to exist before the dialog opens, because the automatic fill, and so its log
    // line, happens during opening.
    engine::ScopedLogCapture logs;
    UserLogin* login = OpenDialog();
    EXPECT_TRUE(logs.Contains("[UserLogin.AutoFill] Failed to auto fill in the login data."));
    // The name is deciphered and written before the password is tried, so a bad password leaves
    // the dialog half filled.
    EXPECT_EQ(login->userNameInputField->text(), "alice") << "a field already filled stays filled";
    EXPECT_EQ(login->passwordInputField->text(), "");
    EXPECT_FALSE(login->AutoFill());
    login->AutoLogin();
    // Gives a wrongly started sign-in the frames it would need to send its request; otherwise the
    // empty list would prove nothing.
    rt.StepFrames(5);
    EXPECT_TRUE(web->Sent().empty());
}

TEST_F(UserLoginTest, AReplacedKeyVoidsTheRememberedCredentials) {
    Preferences::SetString("alun_1", *Encryption::Encrypt("alice", Key()));
    Preferences::SetString("alup_2", *Encryption::Encrypt("alice-demo-pass", Key()));
    // The values must be ciphered before the key file is removed. Unlike the garbage password
    // above, this voids the name as well, so that field stays empty too.
    std::filesystem::remove(folder / Velmara3D::AccountManagement::CredentialKey::kFileName);
    UserLogin* login = OpenDialog();
    EXPECT_FALSE(login->AutoFill());
    EXPECT_EQ(login->userNameInputField->text(), "");
}

TEST_F(UserLoginTest, AStalledSignInEndsWithATimeOutAndItsLateResultIsDropped) {
    connection->timeoutSeconds = 60;  // the web client waits longer than the dialog
    UserLogin* login = OpenDialog();
    login->autoLoginToggle->SetIsOn(true);
    int finishes = 0;
    login->OnFinishLogin.AddListener([&finishes] { ++finishes; });
    login->userNameInputField->SetText("alice");
    login->passwordInputField->SetText("alice-demo-pass");
    login->OnLoginButtonClicked();
    // The two steps bracket the dialog's limit: nothing has happened at 9.9 seconds, and the box
    // is there at 10.1.
    rt.StepSeconds(9.9);
    EXPECT_TRUE(Boxes().empty()) << "still within the limit";
    EXPECT_FALSE(login->loginButton->interactable());
    rt.StepSeconds(0.2);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->properties.content.id, "acc-login-time-out");
    EXPECT_TRUE(login->loginButton->interactable());
    EXPECT_FALSE(login->loginInProgress());

    // The request is still waiting, as its own limit is 60 seconds. Its answer must not fire the
    // finish event, add a second box or store anything, even though remember-me is on.
    AnswerSignIn(200);  // the sign-in succeeds in the background after all
    rt.StepFrames(10);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(Preferences::HasKey("auto_login"));
    EXPECT_FALSE(Preferences::HasKey("alun_1"));
}

TEST_F(UserLoginTest, TheWidgetsDriveTheDialog) {
    UserLogin* login = OpenDialog();
    AnswerSignIn(200);
    int finishes = 0;
    login->OnFinishLogin.AddListener([&finishes] { ++finishes; });
    pointer.Click(*login->userNameInputField->gameObject());
    pointer.Type("alice");
    pointer.Click(*login->passwordInputField->gameObject());
    pointer.Type("alice-demo-pass");
    // The toggle starts off in a dialog with nothing stored, so a single click turns it on.
    pointer.Click(*login->autoLoginToggle->gameObject());
    EXPECT_TRUE(login->autoLoginToggle->isOn());
    pointer.Click(*login->loginButton->gameObject());
    rt.StepFrames(10);
    EXPECT_EQ(finishes, 1);
    ASSERT_GE(web->Sent().size(), 1u);
    const auto body = nlohmann::json::parse(web->Sent()[0].request.body);
    EXPECT_EQ(body.value("username", ""), "alice");
    EXPECT_EQ(body.value("password", ""), "alice-demo-pass");
    EXPECT_EQ(Preferences::GetInt("auto_login"), 1);

    // The visitor button finishes the dialog without a request.
    UserLogin* other = OpenDialog();
    int visitorFinishes = 0;
    other->OnFinishLogin.AddListener([&visitorFinishes] { ++visitorFinishes; });
    // Counted after the second dialog has opened, so the comparison below covers the visitor click
    // alone.
    const size_t sent = web->Sent().size();
    pointer.Click(*other->object().Find("Window/Content/VisitorButton"));
    EXPECT_EQ(visitorFinishes, 1);
    EXPECT_EQ(web->Sent().size(), sent);
}

TEST_F(UserLoginTest, CloseWindowDestroysTheDialogOnceBothPagesAreClosed) {
    UserLogin* login = OpenDialog();
    // A Ref turns false once its object is destroyed, whereas the raw login pointer would dangle
    // and could not be tested.
    engine::Ref<engine::Object> dialog(login->gameObject());
    login->CloseWindow();
    rt.StepFrames(2);
    EXPECT_TRUE(dialog) << "the pages are still closing";
    rt.StepSeconds(0.5);
    EXPECT_FALSE(dialog);
}

}  // namespace
