// SPDX-License-Identifier: MIT
#include "src/startup/StartupServices.h"

#include <filesystem>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "src/accounts/AccountManager.h"
#include "src/accounts/UserLoginTemplate.h"
#include "src/startup/LoadingTips.h"
#include "src/ui/InterfaceTemplates.h"
#include "src/ui/UIInterfaceManager.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/web/ServerConnectionManager.h"

namespace Velmara3D::UI::LoadingScenes {
namespace {

using Basic::Localization::LocalizationManager;

// Creates the localization manager, the interface hub and the account manager where none exists
// yet, and registers the sign-in template. CreateStartupServices is the entry point, called by
// both scene builders, and it fixes the order of the steps. The web API address is shared state in
// a function-local static; it is read when the account object is built, so it has to be set before
// that.
std::string& Address() {
    static std::string address = kDefaultWebApiAddress;
    return address;
}

// The shipped table, from the program's assets folder.
std::string ReadLocalesTable() {
    const std::filesystem::path file =
        engine::Application::AssetPath("localization/MainLocales.csv");
    // A table that cannot be read is logged and replaced by empty text, so start-up continues
    // without it.
    if (auto text = engine::ReadFile(file)) return *text;
    engine::Log::Error("[StartupServices] The localization table " + file.string() +
                       " cannot be read.");
    return {};
}

void CreateLocalization(engine::Runtime& runtime) {
    if (LocalizationManager::instance) return;
    engine::Object* o = runtime.CreateObject("LocalizationManager");
    // The object stays inactive while it is set up, so that the manager wakes with its language
    // and table already in place.
    o->SetActive(false);
    auto* manager = o->AddComponent<LocalizationManager>();
    manager->currentLanguage = kDefaultLanguage;
    manager->mainLocalesAsset = ReadLocalesTable();
    o->SetActive(true);
}

void CreateAccounts(engine::Runtime& runtime) {
    if (AccountManagement::AccountManager::Instance) return;
    // The web client sits on the account manager's object, which survives
    // loads: the main scene's lobby and avatars use it after scene 1 is gone.
    engine::Object* o = runtime.CreateObject("AccountManager");
    // Inactive for the same reason: the server path is set and both components are present before
    // either wakes.
    o->SetActive(false);
    o->AddComponent<ServerConnection::ServerConnectionManager>()->rootServerPath = WebApiAddress();
    o->AddComponent<AccountManagement::AccountManager>();
    o->SetActive(true);
}

}  // namespace

// Apart from the empty case the text is stored as given; a missing final "/" is not added.
void SetWebApiAddress(std::string address) {
    Address() = address.empty() ? kDefaultWebApiAddress : std::move(address);
}

const std::string& WebApiAddress() { return Address(); }

void CreateStartupServices(engine::Runtime& runtime) {
    CreateLocalization(runtime);
    if (!UIInterfaceManager::Instance) CreateInterfaceHub(runtime);
    // Must follow the hub's creation, because it searches the runtime for existing hubs.
    ConfigureLoadingTips(runtime);
    AccountManagement::RegisterUserLoginTemplate(runtime);
    CreateAccounts(runtime);
}

}  // namespace Velmara3D::UI::LoadingScenes
