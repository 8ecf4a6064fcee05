// SPDX-License-Identifier: MIT
#pragma once
// A runtime for the sign-in tests: a scripted web API behind the web client,
// the account manager, the localization table (English), the interface hub
// with the sign-in dialog's template, a pointer driver, and a private data
// folder holding the preference store and the credential key.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FreshDataFolder.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "engine/core/Runtime.h"
#include "engine/http/InMemoryHttpClient.h"
#include "engine/ui/PointerDriver.h"
#include "src/accounts/AccountManager.h"
#include "src/accounts/CredentialKey.h"
#include "src/accounts/Encryption.h"
#include "src/accounts/UserLogin.h"
#include "src/accounts/UserLoginTemplate.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/MessageBox.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/web/HttpSystem.h"
#include "src/web/ServerConnectionManager.h"

namespace velmara_test {

// Ends in a slash. The two addresses below must stay under this root, since the routes match the
// whole address.
inline constexpr const char* kApiRoot = "http://api.test/";
inline constexpr const char* kLoginUrl = "http://api.test/auth/login";
inline constexpr const char* kMeUrl = "http://api.test/user/me";
inline constexpr const char* kAliceMe = R"({"id":"1001","username":"alice","avatar_path":""})";

// The constructor brings every service up in order and runs the first frames, so a derived fixture
// or a test starts with a working, signed-out program. A test then scripts the answers, acts
// through a dialog or the pointer, and steps rt.
class SignInFixture : public ::testing::Test {
  protected:
    SignInFixture() {
        // The data folder is switched before any service exists, so preferences and the key are
        // never read from or written to the user's own folder.
        folder = velmara_test::UseFreshDataFolder("velmara-signin");

        auto client = std::make_unique<engine::http::InMemoryHttpClient>();
        // Keeps a plain pointer before ownership moves into the runtime, so tests can still add
        // routes and read what was sent. It does not own the client.
        web = client.get();
        Velmara3D::ServerConnection::HttpSystem::Install(rt, std::move(client));
        engine::Object* services = rt.CreateObject("Accounts");
        // Both components are added while the object is inactive, so the server's root path is set
        // before either of them starts.
        services->SetActive(false);
        connection = services->AddComponent<Velmara3D::ServerConnection::ServerConnectionManager>();
        connection->rootServerPath = kApiRoot;
        accounts = services->AddComponent<Velmara3D::AccountManagement::AccountManager>();
        services->SetActive(true);

        engine::Object* loc = rt.CreateObject("Localization");
        loc->SetActive(false);
        auto* manager =
            loc->AddComponent<Velmara3D::UI::Basic::Localization::LocalizationManager>();
        manager->currentLanguage = "en-US";
        // The path is built from the source folder, so the table is found whatever the working
        // folder is. An unreadable file gives an empty table and not an exception.
        manager->mainLocalesAsset = engine::ReadFile(std::string(VELMARA_SOURCE_DIR) +
                                                     "/assets/localization/MainLocales.csv")
                                        .value_or("");
        loc->SetActive(true);
        hub = Velmara3D::UI::CreateInterfaceHub(rt);
        Velmara3D::AccountManagement::RegisterUserLoginTemplate(rt);
        rt.StepFrames(2);
    }
    // This body runs before rt is destroyed, while the folder is still in use by the test. The
    // error code keeps a failed removal from throwing out of a destructor.
    ~SignInFixture() override {
        engine::Preferences::DeleteAll();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A new dialog under the hub's canvas, opened, its first frames run.
    Velmara3D::AccountManagement::UserLogin* OpenDialog() {
        engine::Object* o = hub->ShowCustomDialog(Velmara3D::AccountManagement::kUserLoginTemplate);
        auto* login = o->GetComponent<Velmara3D::AccountManagement::UserLogin>();
        // Opening takes time, so thirty frames pass before the dialog is handed to the test.
        login->OpenWindow();
        rt.StepFrames(30);
        return login;
    }
    // Answers the sign-in POST with `code` and, for 200, a token and the user.
    void AnswerSignIn(int code) {
        using engine::http::HttpMethod;
        // To be called before the sign-in is sent. A code other than 200 comes with an empty
        // object and so without a token. The user's address answers in both cases.
        web->Route(HttpMethod::Post, kLoginUrl, code,
                   code == 200 ? R"({"access_token":"tok"})" : "{}");
        web->Route(HttpMethod::Get, kMeUrl, 200, kAliceMe);
    }
    std::vector<Velmara3D::UI::MessageBox*> Boxes() {
        return rt.FindObjectsOfType<Velmara3D::UI::MessageBox>();
    }
    // Counts requests since the fixture began whose whole address is equal to url, whatever their
    // method, so a test can prove that something was not sent.
    int SentTo(const std::string& url) const {
        int n = 0;
        for (const auto& sent : web->Sent()) n += sent.request.url == url ? 1 : 0;
        return n;
    }
    // Reads the key that the program keeps in this folder, so a test can decipher what was stored.
    // If there is none yet, this call makes it.
    std::string Key() const {
        return Velmara3D::AccountManagement::CredentialKey::LoadOrCreate(folder);
    }

    std::filesystem::path folder;
    engine::Runtime rt;
    // Needs rt, so it has to stay declared below it. The plain pointers that follow are set by the
    // constructor and own nothing.
    engine::ui::PointerDriver pointer{rt};
    engine::http::InMemoryHttpClient* web = nullptr;
    Velmara3D::ServerConnection::ServerConnectionManager* connection = nullptr;
    Velmara3D::AccountManagement::AccountManager* accounts = nullptr;
    Velmara3D::UI::UIInterfaceManager* hub = nullptr;
};

}  // namespace velmara_test
